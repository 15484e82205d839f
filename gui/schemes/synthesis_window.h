#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/schemes/scheme_files.h"
#include "engine/schemes/scheme_synthesis.h"
#include "gui/schemes/synthesis_grid.h"
#include "gui/services/app_context.h"

class QProgressDialog;

namespace duzuvad::gui {

// What the scheme window hands to "方案综合" when it opens it.
struct SynthesisOpening {
    SchemeKind kind = SchemeKind::hmsh;  // the page it was opened from
    std::int32_t start_issue = 0;        // the page's start issue; 0 or unknown: 50th from the end
    CustomKillDefinition custom;         // the custom page's loaded definition, if any
};

// "方案综合": the selected schemes of one kind side by side per draw ("方案组合") or for one
// issue ("方案比较"). Formula count and list order are shared by the two pages; the store is
// only read.
class Tf_fazh : public QDialog {
    Q_OBJECT
public:
    // `sets` belongs to the scheme window and outlives this one.
    Tf_fazh(AppContext& ctx, const SchemeSets& sets, SynthesisOpening opening,
            QWidget* parent = nullptr);

    // "自设条件过滤" / "过滤条件" and "自定义指标过滤" hand over to the combination filter through
    // these; unset, the buttons say the filter is not at hand.
    std::function<bool()> add_self_condition;
    std::function<bool(const QString& expression, int from, int to)> add_custom_condition;
    // Sees the progress dialog of every build step (tests stop builds through it).
    std::function<void(QProgressDialog&)> progress_observer;

    const SchemeSelection& selection() const { return selection_; }
    // The last finished build of each page.
    const std::optional<Synthesis>& combination() const { return combination_; }
    const std::optional<Synthesis>& comparison() const { return comparison_; }

    QTabWidget* pc_fazh;
    QWidget* ts_fazh;
    QWidget* ts_fabj;
    QTableView* sg_fazh;
    QTableView* sg_fabj;
    SynthesisGridModel* fazh_model;
    SynthesisGridModel* fabj_model;
    QComboBox* cb_fazh_style;
    QComboBox* cb_fabj_style;
    QComboBox* cb_fazh_gsgs;
    QComboBox* cb_fabj_gsgs;
    QComboBox* cb_fazh_lbxs;
    QComboBox* cb_fabj_lbxs;
    QComboBox* cb_fazh_qsq;
    QComboBox* cb_fabj_ycq;
    QComboBox* cb_fazh_width;
    QComboBox* cb_fazh_lastwidth;
    QLineEdit* e_fabj_ycq;
    QLineEdit* e_fazh_zbm;
    QLineEdit* e_fabj_zbm;
    QLineEdit* e_fabj_zbz;
    QPushButton* b_fazh_update;  // "更新"
    QPushButton* b_fabj_update;
    QPushButton* b_fazh_set;  // "方案组合设置"
    QPushButton* b_fabj_set;
    QPushButton* b_fazh_selfcond;  // "自设条件过滤"
    QPushButton* b_fabj_selfcond;  // "过滤条件"
    QPushButton* b_fazh_selfzb;    // "自定义指标过滤"
    QPushButton* b_fabj_selfzb;

public Q_SLOTS:
    // Builds the page in view; the opener calls it once the window shows.
    void FormShow();
    void fazhStyleChange(int index);
    void fabjStyleChange(int index);
    void gsgsChange(int index);
    void lbxsChange(int index);
    void qsqChange(int index);
    void ycqChange(int index);
    void widthChange(int index);
    void updateClick();
    void setClick();
    void selfcondClick();
    void selfzbClick();

private:
    enum Page { combination_page = 0, comparison_page = 1 };
    struct PageControls {
        QComboBox* style;
        QComboBox* gsgs;
        QComboBox* lbxs;
        QLineEdit* zbm;
    };
    QWidget* build_combination_page();
    QWidget* build_comparison_page();
    PageControls controls(Page page) const;
    Page current_page() const;
    SchemeKind kind(Page page) const;
    const SchemeSet& set_of(SchemeKind kind) const;
    // Sets a page's kind selector, refusing "自定义杀号" without a loaded definition.
    void choose_kind(Page page, int index);
    void fill_counts(Page page);
    void fill_issues(std::int32_t start_issue);
    void build(Page page);
    void build_combination();
    void build_comparison();
    std::optional<Synthesis> run(SynthesisInput input);
    void size_combination_columns();
    void size_comparison_columns();
    void say_failure(const Synthesis& s);

    AppContext& ctx_;
    const SchemeSets& sets_;
    CustomKillDefinition custom_;
    SchemeSelection selection_;
    int count_ = 5;
    std::optional<Synthesis> combination_;
    std::optional<Synthesis> comparison_;
    bool stale_[2] = {true, true};
};

}  // namespace duzuvad::gui
