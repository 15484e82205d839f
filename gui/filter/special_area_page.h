#pragma once

#include <QWidget>
#include <functional>

#include "engine/filter/result_store.h"
#include "engine/filter/special_conditions.h"
#include "engine/filter/special_results.h"
#include "gui/services/app_context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace duzuvad {
struct PairingOutcome;
}

namespace duzuvad::gui {

class SpecialConditionPanel;
class Tf_checkreward;
class Tf_xgzh;

// The special-number side of the combination window: the blue and back-area pages with their
// conditions, runs and result lists, and the pairing of main and special results.
class SpecialAreaPage : public QObject {
    Q_OBJECT
public:
    SpecialAreaPage(AppContext& ctx, const ResultStore& main, QWidget* blue, QWidget* back,
                    QWidget* pairing);

    const SpecialResults& special_results() const { return special_; }
    const PairedResults& paired_results() const { return paired_; }
    const SpecialConditions& blue_conditions() const { return blue_conditions_; }
    const SpecialConditions& back_conditions() const { return back_conditions_; }
    // Rebuilds what follows the type's special numbers (the blue add box, the grids' captions).
    void refresh_type();

    // Called with the editor before it opens (tests fill it in here).
    std::function<void(Tf_xgzh&)> editor_hook;
    std::function<void(Tf_checkreward&)> reward_hook;

    // Page "蓝号过滤".
    SpecialConditionPanel* blue_panel;
    QPushButton* b_bluefilter;
    QPushButton* b_bluereset;
    QListWidget* lb_bluefilter;
    QLabel* l_bluefilter;
    QComboBox* cb_spec_add;
    QPushButton* b_spec_add;
    QPushButton* b_spec_delete;
    QMenu* pm_lhgl_result;
    // Page "副区过滤".
    SpecialConditionPanel* back_panel;
    QPushButton* b_fqgl_start;
    QPushButton* b_fqgl_reset;
    QPushButton* b_fqgl_result;
    QTableWidget* sg_fqresult;
    QLabel* l_fqgl_tzresult;
    QMenu* pm_fqgl_result;
    // Page "双区匹配".
    QComboBox* cb_sqzh_style;
    QPushButton* b_kszh;
    QLineEdit* me_zh_jxzh;
    QPushButton* b_zh_jxhm;
    QPushButton* b_sqgl_result;
    QPushButton* Button14;  // "对奖"
    QPushButton* b_zh_print;
    QTableWidget* sg_sqzh;
    QLabel* l_sqzh_zs;
    QPlainTextEdit* m_reward;
    QMenu* pm_sqgl;

Q_SIGNALS:
    void status_changed(const QString& text);

public Q_SLOTS:
    void run_blue();
    void run_back();
    void pair();
    void random_pairs_clicked();
    void take_pairs(const PairingOutcome& r, PairedResults next);
    void reset_blue();
    void reset_back();
    void add_blue_number();
    void delete_blue_number();
    // The predict-area commands of the three result views.
    void add_blue_to_predict();
    void add_back_to_predict();
    void add_paired_to_predict();
    void clear_predict();
    // The back-area and paired menus.
    void save_back_results();
    void load_back_results();
    void edit_back_result(bool modify);
    void delete_back_result();
    void save_paired_results();
    void load_paired_results();
    void edit_paired_result(bool modify);
    void delete_paired_result();
    // "对奖" and "打印" of the paired page.
    void check_paired_prize_clicked();
    void b_zh_printClick();
    // Condition files of the special pages ("*.lzh", "*.fzh").
    void save_special_conditions_file(bool blue);
    void load_special_conditions_file(bool blue);

private:
    void add_condition_file_buttons(QVBoxLayout* side, bool blue);
    void build_blue(QWidget* page);
    void build_back(QWidget* page);
    void build_pairing(QWidget* page);
    void show_blue();
    void show_back();
    void show_paired();
    // The paired entries changed: their prize levels no longer hold.
    void forget_paired_prize();
    int selected_row(const QTableWidget* grid, int count) const;
    QString open_results(const QString& title);
    QString save_results_name(const QString& title);

    AppContext& ctx_;
    const ResultStore& main_;
    SpecialConditions blue_conditions_{SpecialPage::blue};
    SpecialConditions back_conditions_{SpecialPage::back};
    SpecialResults special_;
    PairedResults paired_;
    bool paired_checked_ = false;  // the levels of the last "对奖" are shown
};

}  // namespace duzuvad::gui
