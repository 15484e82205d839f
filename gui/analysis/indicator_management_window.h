#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "engine/analysis/indicator_analysis.h"
#include "gui/services/app_context.h"

class QLineEdit;
class QListWidget;
class QProgressDialog;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace duzuvad::gui {

// "开始剖析" as every caller runs it: the expression evaluated at every draw behind a progress
// window the user can stop once the run takes a while (over `parent`). On success field 10 of
// every draw in memory holds the series; on a failure the message is shown and, like a stopped
// run, it leaves everything as it was. `observer` sees the progress window at every step.
std::optional<AnalysisSeries> run_analysis(
    AppContext& ctx, const AnalysisRequest& request, QWidget* parent,
    const std::function<void(QProgressDialog&)>& observer = {});

// "指标管理": choose a built-in indicator from the catalogue lists, a saved custom indicator or a
// typed formula, with an optional range and a display name, and open its analysis. It also keeps
// the saved custom indicators.
class Tf_zbpx : public QWidget {
    Q_OBJECT
public:
    explicit Tf_zbpx(AppContext& ctx, QWidget* parent = nullptr);

    // The catalogue lists in tab order, then the saved custom indicators.
    static constexpr int kCatalogueLists = 9;

    // Fills the built-in choice with this indicator, name and range (none: from the data) and
    // presses "开始剖析", as the blue-number menu entry does.
    void open_single_indicator(const QString& code, const QString& name,
                               std::optional<AnalysisOpener::Range> range = std::nullopt);

    QTabWidget* pc_lists;
    std::array<QListWidget*, kCatalogueLists> catalogue{};  // lb_cgxl … lb_lhxl
    QListWidget* lb_save;
    QPushButton* b_add;
    QPushButton* b_mod;
    QPushButton* b_delete;
    QRadioButton* rb_yyzb;
    QRadioButton* rb_selfzb;
    QLineEdit* e_yyzb;
    QLineEdit* e_selfzb;
    QPushButton* b_fzsr;
    QLineEdit* me_zbqzfrom;
    QLineEdit* me_zbqzto;
    QLineEdit* e_zbmm;
    QPushButton* b_ok;
    QPushButton* b_cancel;

    // Sees the progress window of "开始剖析" (tests stop the run through it).
    std::function<void(QProgressDialog&)> progress_observer;

public Q_SLOTS:
    // A click or double-click on an entry of any list.
    void lb_cgxlDblClick(QListWidget* list);
    void rb_yyzbClick();
    void b_fzsrClick();
    void b_addClick();
    void b_modClick();
    void b_deleteClick();
    void b_okClick();

private:
    void build_lists();
    // Rewrites the store from the saved list; a failure is said.
    void save_list();
    // The typed range, nothing when the data decides; false (message shown) on a refusal.
    bool typed_range(std::optional<AnalysisOpener::Range>& range);

    AppContext& ctx_;
};

}  // namespace duzuvad::gui
