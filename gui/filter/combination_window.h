#pragma once

#include <QWidget>
#include <functional>

#include "engine/analysis/indicator_analysis.h"
#include "engine/data/type_editing.h"
#include "engine/filter/filter_conditions.h"
#include "engine/filter/filter_run.h"
#include "engine/filter/restore_ring.h"
#include "engine/filter/result_store.h"
#include "engine/trends/matrix_order.h"
#include "gui/filter/condition_rows.h"
#include "gui/services/app_context.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressDialog;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace duzuvad::gui {

class ListConditionPage;
class SpecialAreaPage;
class ResultPageModel;
class Tf_qh;
class Tf_zq_lczh;
class Tf_condchoice;
class Tf_groupfilter;
class Tf_xgzh;

// The combination filter page: conditions, filter runs and the result list.
class Tf_zh : public QWidget {
    Q_OBJECT
public:
    explicit Tf_zh(AppContext& ctx, QWidget* parent = nullptr);
    ~Tf_zh() override;

    // Writes the current conditions to a condition file; empty on success.
    virtual QString save_conditions(const QString& path);
    // Rebuilds the controls that depend on the type's numbers.
    virtual void rebuild_number_controls();
    // Shows or hides the special-area filter pages.
    virtual void show_special_pages(const SpecialPages& pages);
    // Captions of the main-area and special-area filter pages.
    virtual void set_area_captions(const QString& main_area, const QString& special_area);
    // Refreshes the lists that follow the current type.
    virtual void refresh_lists();

    // Hand a condition over from another window; true when one was added. The custom indicator
    // takes its values from from..to.
    bool addforselfcond();
    bool addforselfzb(const QString& formula, int from, int to);
    // The matrix page's exports, added without a dialog: a number group as a self-set entry, a
    // tail group as a tail entry, a matrix code with its values as a custom indicator. Each says
    // what was added, or why not.
    bool add_matrix_group(const std::vector<int>& numbers, const ValueList& counts, bool tolerant);
    bool add_matrix_tail_group(const std::vector<int>& digits, const ValueList& counts,
                               bool tolerant, bool once);
    // The matrix codes read the filter's order: `order` becomes it only once the condition is
    // taken. The list line shows the values as they were typed; `done` is said once it is added.
    bool add_matrix_lines(const std::string& code, const ValueList& values, bool tolerant,
                          const std::string& typed, const MatrixOrder& order,
                          const std::string& done);
    // The custom-indicator page shown with the code in its formula edit, for the values to be
    // chosen there, `order` taken as the filter's; refused (and the order kept) when the custom
    // list is full.
    bool open_custom_formula(const QString& code, const MatrixOrder& order);
    // A custom indicator exported by the indicator analysis, values chosen there: added to the
    // main, blue or special list, which is then enabled, and confirmed; the list's refusal
    // otherwise.
    bool add_exported_custom(ExportList list, const CustomEntry& entry);

    const FilterConditions& conditions() const { return conditions_; }
    const ResultStore& results() const { return store_; }
    const QString& status_text() const { return status_; }
    // Called with the editor and the issue dialog before they open (tests fill them in here).
    std::function<void(Tf_xgzh&)> editor_hook;
    std::function<void(Tf_qh&)> issue_hook;
    std::function<void(Tf_condchoice&)> mode_hook;
    std::function<void(Tf_groupfilter&)> batch_hook;
    std::function<void(Tf_zq_lczh&)> removal_hook;
    // Called on every progress step of a run with its progress window (tests stop runs here).
    std::function<void(QProgressDialog&)> progress_observer;

    // Controls.
    QTabWidget* pc_zh;
    QTabWidget* pc_main;
    QWidget* ts_main;
    QWidget* ts_blue;
    QWidget* ts_fq;
    QWidget* ts_sqpp;
    ConditionRows* rows;
    SpecialAreaPage* special_area;
    ListConditionPage* page_selfzb;
    ListConditionPage* page_selfcond;
    ListConditionPage* page_wsset;
    QComboBox* cb_glqh;
    QLineEdit* m_zqkxhm;
    QLineEdit* m_zqdm;
    QPushButton* b_zqkxhm;
    QPushButton* b_zqdm;
    QCheckBox* cb_nothistory;
    QCheckBox* cb_notequaldist;
    QCheckBox* cb_specnext;
    QCheckBox* cb_rcnumlimit;
    QComboBox* combo_rcnum_from;
    QComboBox* combo_rcnum_to;
    QRadioButton* rb_cgzh;
    QRadioButton* rb_xzjz;
    QRadioButton* rb_jxzh;
    QComboBox* cb_xzjz;
    QLineEdit* me_jxzh;
    QPushButton* b_filter;
    QPushButton* b_xzsgl;
    QPushButton* b_contfilter;
    QPushButton* b_gl;
    QMenu* pm_gl;
    QPushButton* b_result;
    QMenu* pm_result;
    QTableView* sg_zqresult;
    QLabel* l_zhgl_tzresult;
    QLabel* l_zh_pageinfo;
    QPushButton* b_zh_firstpage;
    QPushButton* b_zh_priorpage;
    QPushButton* b_zh_nextpage;
    QPushButton* b_zh_lastpage;

Q_SIGNALS:
    void status_changed(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

public Q_SLOTS:
    void b_filterClick();
    void b_contfilterClick();
    void reset_conditions();
    void load_conditions_file();
    void save_conditions_file();
    void restore_conditions();
    void save_usual_conditions_file();
    void load_usual_conditions_file();
    void load_exit_conditions_file();
    void batch_filter();
    void check_conditions();
    void show_page(int page);
    void save_results();
    void load_results();
    void add_to_predict();
    void clear_predict();
    void delete_result();
    void edit_result(bool modify);
    void check_prize();
    void remove_listed_results();
    void print_results();
    // "恢复到原始投注结果": the results back from recoded to real numbers.
    void n_returntoysjgClick();

private:
    QWidget* build_main_conditions();
    QWidget* build_run_panel();
    void build_result_menu();
    void build_condition_menu();
    // The global index of the selected grid row, 0 when none is selected.
    int selected_result() const;
    int current_page() const;
    void choose_numbers(bool bankers);
    void kind_changed();
    void show_conditions();
    void take_controls();
    void open_progress(QProgressDialog& progress, const QString& status);
    RunSettings run_settings(QProgressDialog& progress);
    void finish_run(const RunOutcome& outcome, ResultStore fresh, bool ring);
    void set_status(const QString& text);
    NumberSpan number_span() const;
    void apply_loaded(const ConditionFileResult& r);
    ResultStore copy_of_results() const;

    AppContext& ctx_;
    FilterConditions conditions_;
    ResultStore store_;
    RestoreRing ring_;
    ResultPageModel* model_;
    QString status_;
    // Set once the results were mapped back to real numbers; a second mapping would scramble them.
    bool mapped_back_ = false;
};

}  // namespace duzuvad::gui
