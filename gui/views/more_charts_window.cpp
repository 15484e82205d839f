/*
 * Builds the "更多图表" window as a tab widget with three table pages and three chart pages. Each
 * chart page keeps a GridView, a vertical and a horizontal scroll bar and a timer in charts_,
 * vbars_, hbars_ and timers_, indexed by Chart. Switching tabs, a non-spontaneous show and a
 * resize lead to refresh_active or draw_chart for the current page. Scroll bars, the mouse wheel
 * and the per-chart timers (started from the pm_zsd menu) each move the grid's first or scroll
 * field and then redraw. set_chart_bars raises updating_ while it writes the bars, so their
 * valueChanged handlers ignore those writes.
 */
#include "gui/views/more_charts_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

#include "gui/maintenance/draw_grid_style.h"
#include "gui/views/fixed_columns_view.h"
#include "gui/views/more_charts_models.h"
#include "gui/widgets/grid_view.h"
#include "gui/widgets/menu_choices.h"

namespace duzuvad::gui {
namespace {

// Column and row counts given to every chart page's GridView.
constexpr int kGridCols = 92;
constexpr int kGridRows = 40;
// Milliseconds, indexed by the speed menu's choice; index 0 is each timer's starting interval, so
// the order and count must match speed_names().
constexpr int kSpeedIntervals[] = {1000, 800, 500, 200};  // "慢速", "中速", "快速", "特快"

}  // namespace

Tf_moredb::Tf_moredb(AppContext& ctx, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      balls_(load_ball_strips(ctx.ws.app_dir)),
      state_(std::make_unique<MoreChartsState>()) {
    setWindowTitle(QStringLiteral("更多图表"));
    zhxt_model_ = new FeatureTableModel(this);
    glfx_model_ = new AssociationTableModel(this);
    xsxk_model_ = new PairCountModel(this);

    pc_moredb = new QTabWidget;
    pc_moredb->setObjectName(QStringLiteral("pc_moredb"));
    ts_zhxt = make_zhxt_page();
    ts_glfx = make_glfx_page();
    ts_xsxk = make_xsxk_page();
    // make_chart_page stores each page's view, bars and timer under its Chart index. The timer
    // handlers it connects use n_stopscroll, which build_menu sets further down; those handlers
    // only run once a timer has been started from that menu.
    ts_whfb = make_chart_page(whfb, make_whfb_options());
    ts_extend = make_chart_page(extend, make_extend_options());
    ts_tyzsd = make_chart_page(tyzsd, make_tyzsd_options());
    pc_moredb->addTab(ts_zhxt, QStringLiteral("综合形态"));
    pc_moredb->addTab(ts_glfx, QStringLiteral("关联分析"));
    pc_moredb->addTab(ts_xsxk, QStringLiteral("相生相克"));
    pc_moredb->addTab(ts_whfb, QStringLiteral("特性分布"));
    pc_moredb->addTab(ts_extend, QStringLiteral("扩展图表"));
    pc_moredb->addTab(ts_tyzsd, QStringLiteral("田野走势图"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pc_moredb);
    build_menu();
    // Every tab switch rebuilds or redraws the page that became current.
    connect(pc_moredb, &QTabWidget::currentChanged, this, [this] { refresh_active(); });
}

Tf_moredb::~Tf_moredb() = default;

void Tf_moredb::build_menu() {
    pm_zsd = new QMenu(this);
    const auto run =
        add_choices(pm_zsd, {QStringLiteral("开始滚动"), QStringLiteral("停止滚动")}, 1);
    n_startscroll = run[0];
    n_stopscroll = run[1];
    connect(n_startscroll, &QAction::triggered, this, [this] {
        const int c = active_chart();
        // Only the current chart's timer starts; on a table page active_chart is -1 and nothing
        // starts.
        if (c >= 0) timers_[static_cast<std::size_t>(c)]->start();
    });
    connect(n_stopscroll, &QAction::triggered, this, [this] {
        // All three timers stop, because the current page may have changed since a timer was
        // started.
        for (QTimer* t : timers_)
            t->stop();
    });
    n_directions = add_choices(pm_zsd->addMenu(QStringLiteral("滚动方向")),
                               {QStringLiteral("向下滚动"), QStringLiteral("向上滚动")}, 0,
                               [this](int i) { scroll_down_ = i == 0; });
    n_speeds =
        add_choices(pm_zsd->addMenu(QStringLiteral("滚动速度")), speed_names(), 0, [this](int i) {
            for (QTimer* t : timers_)
                t->setInterval(kSpeedIntervals[i]);
        });
    n_clearselect = pm_zsd->addAction(QStringLiteral("清除选号区"));
    connect(n_clearselect, &QAction::triggered, this, [this] {
        const int c = active_chart();
        // Table pages have no selection row, so nothing is cleared there.
        if (c >= 0) clear_picks(static_cast<Chart>(c));
    });
}

QWidget* Tf_moredb::make_chart_page(Chart c, QWidget* options) {
    const auto i = static_cast<std::size_t>(c);
    auto* view = new GridView(kGridCols, kGridRows);
    view->setObjectName(QString::fromLatin1(c == whfb     ? "i_whfb"
                                            : c == extend ? "i_extend"
                                                          : "i_tyzsd"));
    view->set_ball_strips(&balls_);
    // With Ignored, the view takes whatever space the layout gives rather than sizing the page to
    // its image.
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // These arrays back chart(), chart_vbar(), chart_hbar() and chart_timer().
    charts_[i] = view;
    if (c == whfb) i_whfb = view;
    if (c == extend) i_extend = view;
    if (c == tyzsd) i_tyzsd = view;
    auto* v = new QScrollBar(Qt::Vertical);
    auto* h = new QScrollBar(Qt::Horizontal);
    v->setPageStep(10);
    // Horizontal values use the grid's total_width units, so an arrow step moves 10 and a page
    // step moves 50.
    h->setSingleStep(10);
    h->setPageStep(50);
    vbars_[i] = v;
    hbars_[i] = h;
    auto* timer = new QTimer(this);
    timer->setInterval(kSpeedIntervals[0]);
    timers_[i] = timer;

    auto* chart = new QGridLayout;
    chart->setSpacing(0);
    chart->addWidget(view, 0, 0);
    chart->addWidget(v, 0, 1);
    chart->addWidget(h, 1, 0);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(options);
    layout->addLayout(chart, 1);

    connect(view, &GridView::cellClicked, this,
            [this, c](int col, int row, Qt::MouseButton b) { chart_click(c, col, row, b); });
    connect(v, &QScrollBar::valueChanged, this, [this, c, view](int value) {
        // While set_chart_bars is writing the bars, their own values come back here and must not
        // redraw again.
        if (updating_) return;
        view->grid().first = value;
        draw_chart(c);
    });
    connect(h, &QScrollBar::valueChanged, this, [this, c, view](int value) {
        if (updating_) return;
        // The bar counts from 1 and the grid scroll from 0, so bar value 1 means unscrolled;
        // set_chart_bars adds the 1 back.
        view->grid().scroll = value - 1;
        draw_chart(c);
    });
    connect(timer, &QTimer::timeout, this, [this, c] {
        // A timer only scrolls while its page is shown.
        if (active_chart() != c || !isVisible()) {
            timers_[static_cast<std::size_t>(c)]->stop();
            // Keeps the menu showing the stopped state when a timer stops itself.
            n_stopscroll->setChecked(true);
            return;
        }
        scroll_chart(c, scroll_down_);
    });
    return page;
}

GridView* Tf_moredb::chart(Chart c) const {
    return charts_[static_cast<std::size_t>(c)];
}
QScrollBar* Tf_moredb::chart_vbar(Chart c) const {
    return vbars_[static_cast<std::size_t>(c)];
}
QScrollBar* Tf_moredb::chart_hbar(Chart c) const {
    return hbars_[static_cast<std::size_t>(c)];
}
QTimer* Tf_moredb::chart_timer(Chart c) const {
    return timers_[static_cast<std::size_t>(c)];
}

// Compares page widgets, so the result does not depend on the tab order.
int Tf_moredb::active_chart() const {
    QWidget* page = pc_moredb->currentWidget();
    if (page == ts_whfb) return whfb;
    if (page == ts_extend) return extend;
    if (page == ts_tyzsd) return tyzsd;
    return -1;
}

void Tf_moredb::setVisible(bool visible) {
    // The lists and the style are ready before the page that shows first is built.
    if (visible && isHidden()) FormShow();
    QWidget::setVisible(visible);
    // Hiding stops every timer, as a tick would do anyway once it found the window hidden.
    if (!visible) {
        for (QTimer* t : timers_)
            t->stop();
        n_stopscroll->setChecked(true);
    }
}

void Tf_moredb::FormShow() {
    fill_issue_lists();
    load_styles();
    show_style();
}

void Tf_moredb::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Not when the window only comes back from being minimised.
    if (!event->spontaneous()) refresh_active();
}

void Tf_moredb::refresh_active() {
    QWidget* page = pc_moredb->currentWidget();
    if (page == ts_zhxt)
        build_zhxt();
    else if (page == ts_glfx)
        build_glfx();
    else if (page == ts_xsxk)
        build_xsxk();
    else if (active_chart() >= 0) {
        draw_chart(static_cast<Chart>(active_chart()));
    }
}

void Tf_moredb::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The chart's image follows the page; the tables lay themselves out.
    if (isVisible() && active_chart() >= 0)
        QTimer::singleShot(0, this, [this] {
            if (active_chart() >= 0) draw_chart(static_cast<Chart>(active_chart()));
        });
}

void Tf_moredb::wheelEvent(QWheelEvent* event) {
    const int c = active_chart();
    if (c < 0) {
        QWidget::wheelEvent(event);
        return;
    }
    // Deltas add up until a whole notch of 120 is reached. For example, 40, 40 and 50 give 130,
    // which is one notch with 10 left over; -130 gives -1 notch, because integer division
    // truncates, with -10 left over.
    wheel_rest_ += event->angleDelta().y();
    const int notches = wheel_rest_ / 120;
    wheel_rest_ -= notches * 120;
    for (int i = 0; i < std::abs(notches); ++i)
        scroll_chart(static_cast<Chart>(c), notches < 0);
    event->accept();
}

void Tf_moredb::scroll_chart(Chart c, bool down) {
    t_s_grid& g = chart(c)->grid();
    const int count = ctx_.ws.s_dm.view().count;
    // first stays within 1..count. max(count, 1) keeps the bounds ordered when there are no draws.
    // With count 500 and first 500, scrolling down gives 501, which is clamped back to 500.
    g.first = std::clamp(g.first + (down ? 1 : -1), 1, std::max(count, 1));
    draw_chart(c);
}

void Tf_moredb::set_chart_bars(Chart c) {
    t_s_grid& g = chart(c)->grid();
    // A counter rather than a flag, so nested calls keep the bars quiet until the outermost call
    // ends.
    ++updating_;
    QScrollBar* v = chart_vbar(c);
    v->setRange(1, std::max(ctx_.ws.s_dm.view().count, 1));
    v->setValue(g.first);
    const int over = g.total_width() - chart(c)->width();
    QScrollBar* h = chart_hbar(c);
    // When the grid is wider than the view, the bar may pass the edge by 30. For example, a total
    // of 1200 against a width of 1000 gives the range 1..230; a grid that fits pins the bar at 1.
    h->setRange(1, over > 0 ? over + 30 : 1);
    h->setValue(g.scroll + 1);
    --updating_;
}

}  // namespace duzuvad::gui
