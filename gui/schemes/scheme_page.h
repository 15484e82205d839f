#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <optional>

#include "engine/schemes/scheme_files.h"
#include "engine/schemes/scheme_run.h"
#include "gui/schemes/scheme_grid_model.h"
#include "gui/services/app_context.h"

class QAction;
class QMenu;
class QProgressDialog;

namespace duzuvad::gui {

// One page of "提胆与杀号": the run grid of one scheme kind above its selectors, the viewed
// formula and the buttons. The custom page ("自定义杀号") keeps its definition itself.
class SchemePage : public QWidget {
    Q_OBJECT
public:
    // `sets` and `type_index` belong to the window and outlive the page.
    SchemePage(AppContext& ctx, SchemeKind kind, SchemeSets& sets, const int& type_index,
               QWidget* parent = nullptr);

    SchemeKind kind() const { return kind_; }
    const SchemeKindInfo& info() const { return scheme_kind_info(kind_); }
    // The last finished run; nothing before the first.
    const std::optional<SchemeRun>& run() const { return run_; }
    const CustomKillDefinition& definition() const { return definition_; }

    // cb_<kind>_qsq from the store's draws: the 50th from the end selected.
    void fill_issues();
    // After the sets were (re)loaded: slot "1" of the current scheme, and no run of the old ones.
    void show_loaded_sets();

    QTableView* sg;  // sg_<kind>
    SchemeGridModel* grid_model;
    QComboBox* cb_fa;
    QComboBox* cb_gsgs;
    QComboBox* cb_shgs;  // cb_<kind>_tdgs on banker pages
    QComboBox* cb_qsq;
    QComboBox* cb_lbxs;
    QLineEdit* e_formula;  // e_<kind>
    QPushButton* b_fzsr;   // "辅助输入"
    QPushButton* b_save;   // "确认修改"
    QPushButton* b_start;  // "开始分析"
    QPushButton* b_jq;     // "交集统计"
    QPushButton* b_gsss;   // "单个公式搜索"
    QPushButton* b_ygsss;  // "更优公式搜索"
    QPushButton* b_yhfa;   // "优化当前方案"
    QPushButton* b_sjgs;   // "收集当前公式"
    QPlainTextEdit* m_hm;  // m_<kind>_hm
    QProgressBar* pb;
    // The custom page only; null elsewhere.
    QPushButton* b_load = nullptr;  // "载入自定义杀号"
    QLineEdit* e_zb = nullptr;      // e_selfsh_zb
    QLineEdit* e_qzfrom = nullptr;
    QLineEdit* e_qzto = nullptr;

    // Sees the progress dialog of every run step (tests stop runs through it).
    std::function<void(QProgressDialog&)> progress_observer;

    // pm_<kind>: the grid's pop-up menu, and its item "方案综合".
    QMenu* pm = nullptr;
    QAction* n_fazh = nullptr;

Q_SIGNALS:
    // "方案综合" was chosen; the window holding every kind's schemes opens it.
    void synthesis_requested();

public Q_SLOTS:
    void fazhClick();

public Q_SLOTS:
    void faChange(int index);
    void gsgsChange(int index);
    void shgsChange(int index);
    void qsqChange(int index);
    void lbxsChange(int index);
    void saveClick();
    void fzsrClick();
    void startClick();
    void jqClick();
    void loadClick();
    void gsssClick();
    void ygsssClick();
    void yhfaClick();
    void sjgsClick();
    // The analysis of the page's selectors; a stopped run keeps the grid it had.
    void run_analysis();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* build_controls();
    QWidget* build_definition_row();
    const SchemeSet& set() const;
    int scheme() const { return cb_fa->currentIndex(); }
    int slot() const { return cb_shgs->currentIndex(); }
    int count() const { return cb_gsgs->currentIndex() + 1; }
    void fill_slots();
    void show_slot();
    void size_columns();
    void grid_pressed(const QPoint& at);
    // What the search windows are opened with: the custom kill's indicator (empty on the other
    // pages; nothing, after saying so, when no definition is loaded) and the start issue.
    std::optional<std::string> search_expression();
    std::optional<std::int32_t> start_issue() const;
    // Formulas 1..n into the current scheme's slots and the kind's file rewritten once.
    void store_scheme(const std::vector<std::string>& formulas);

    AppContext& ctx_;
    SchemeKind kind_;
    SchemeSets& sets_;
    const int& type_index_;
    CustomKillDefinition definition_;
    std::optional<SchemeRun> run_;
};

}  // namespace duzuvad::gui
