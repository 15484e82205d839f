#pragma once

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "engine/filter/filter_conditions.h"
#include "engine/trends/matrix_order.h"
#include "gui/services/app_context.h"
#include "gui/views/cross_hair.h"
#include "gui/views/issue_list_model.h"
#include "gui/views/omission_cell_delegate.h"
#include "gui/widgets/ball_drawer.h"

namespace duzuvad::gui {

class OmissionTablePage;
class MainOmissionPage;
class SpecialOmissionPage;
class TailOmissionPage;
class DataTablesPage;
class TrendPage;

// "走势分析": the page control of the trend tables and charts, and what its pages share: the
// issue lists, the display mode, the scroll timers, the pop-up menus, the predict draw and the
// cross-hair. A page's content is built the first time the page is active.
class Tf_fxd : public QWidget {
    Q_OBJECT
public:
    explicit Tf_fxd(AppContext& ctx, QWidget* parent = nullptr);
    ~Tf_fxd() override;

    // Showing the window (not a tab switch of the main window) runs FormShow.
    void setVisible(bool visible) override;

    // Services of the pages.
    const BallStrips& balls() const { return balls_; }
    // True while the window moves the issue lists itself; pages then do not rebuild.
    bool quiet() const { return quiet_ > 0; }
    void popup_pm1(const QPoint& global);
    void popup_pm2(OmissionTablePage* page, const QPoint& global);
    // The distribution chart's selection row: how to read and how to clear its picks.
    void popup_pm2(std::function<std::vector<int>()> picks, std::function<void()> clear,
                   const QPoint& global);
    // A page's content, null until the page was first active.
    QWidget* content_of(QWidget* sheet) const;
    bool scrolling(QWidget* sheet) const;

    AppContext& ctx;
    IssueListModel* issue_list;  // every issue list of the window shows this
    DisplayMode display_mode = DisplayMode::ball_number;
    CrossHair cross_hair;

    QTabWidget* pc_redfxd;
    QWidget* ts_hns;
    QWidget* ts_zbzs;
    QWidget* ts_cgd;
    QWidget* ts_fbd;
    QWidget* ts_zhyltb;
    QWidget* ts_fqyltb;
    QWidget* ts_ws_zqyltb;
    QWidget* ts_zhb;
    QWidget* ts_extend;
    QWidget* ts_extend2;
    QWidget* ts_zbzhfx;
    QWidget* ts_zbzhxt;
    QWidget* ts_zhxtdb;
    QWidget* ts_zbzhdb;
    QWidget* ts_ysd;
    QWidget* ts_jgd;
    QWidget* ts_dgqzylzs;
    QWidget* ts_fhylzs;
    QWidget* ts_average;

    // The hand-over to the combination filter: a number group, a tail group, a custom indicator
    // with its values as typed and parsed and what the filter says once it took it (each true
    // when added), and the custom-indicator page opened with a code (true when opened). The last
    // two take the given order as the filter's only when they succeed. Unset where there is no
    // filter.
    std::function<bool(const std::vector<int>& numbers, const ValueList& counts, bool tolerant)>
        export_group;
    std::function<bool(const std::vector<int>& digits, const ValueList& counts, bool tolerant,
                       bool once)>
        export_tail_group;
    std::function<bool(const std::string& code, const ValueList& values, bool tolerant,
                       const std::string& typed, const MatrixOrder& order, const std::string& done)>
        export_custom;
    std::function<bool(const QString& code, const MatrixOrder& order)> open_custom;

    // The three code edits of "形态走势" and "形态图表" mirror each other through these texts. A
    // page reports its own change here; the other page takes the text without reporting back.
    std::array<QString, 3> pattern_codes{QStringLiteral("z_num1_w"), QStringLiteral("z_num2_w"),
                                         QStringLiteral("z_num3_w")};
    void set_pattern_code(int index, const QString& text, QWidget* source);

    MainOmissionPage* zhyltb = nullptr;
    SpecialOmissionPage* fqyltb = nullptr;
    TailOmissionPage* ws_zqyltb = nullptr;
    DataTablesPage* cgd = nullptr;  // "常规数据表"

    QMenu* pm1;
    std::vector<QAction*> n_display_modes;  // "球+数字", "球", "方块+数字", "方块"
    QAction* n_startscroll;
    QAction* n_stopscroll;
    QAction* n_scrolldown;
    QAction* n_scrollup;
    std::vector<QAction*> n_speeds;  // "慢速", "中速", "快速", "特快"
    QAction* n_filtercond;
    QMenu* pm2;
    QAction* n_clearselect;
    QAction* n_importpredict;
    QAction* n_clearpredict;

public Q_SLOTS:
    void FormShow();
    void pc_redfxdChange(int index);
    void n_startscrollClick();
    void n_stopscrollClick();
    void n_filtercondClick();
    void n_clearselectClick();
    void n_importpredictClick();
    void n_clearpredictClick();

Q_SIGNALS:
    // "过滤条件": the main window opens the combination filter.
    void filter_conditions_requested();
    // Code edit `index` changed on the page `source`.
    void pattern_code_changed(int index, QWidget* source);

private:
    struct Page {
        QWidget* sheet = nullptr;
        QWidget* content = nullptr;
        std::function<void()> refresh;
        std::function<void(bool down)> scroll;
        std::function<void()> reset;  // what FormShow resets
        QTimer* timer = nullptr;
    };

    void build_menus();
    void build_page(Page& page);  // the page factory
    void use_omission_page(Page& page, OmissionTablePage* content);
    TrendPage* trend_page(QWidget* sheet);
    void refresh_active();
    void set_display_mode(DisplayMode mode);
    void set_scroll_interval(int ms);
    void scroll_tick(int index);
    Page* active_page();

    std::vector<Page> pages_;
    BallStrips balls_;
    int quiet_ = 0;
    OmissionTablePage* pm2_page_ = nullptr;
    std::function<std::vector<int>()> pm2_picks_;  // set while pm2 serves the chart
    std::function<void()> pm2_clear_;
    bool scroll_down_ = true;
    int scroll_interval_ = 1000;
};

}  // namespace duzuvad::gui
