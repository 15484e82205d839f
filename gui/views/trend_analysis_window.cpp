/*
 * Hosts a tabbed trend window whose pages are created on first use. The constructor makes one
 * empty sheet and one scroll timer per kPages entry, and build_page fills a sheet with its page
 * when that sheet first becomes active. Each Page keeps refresh, scroll and reset callbacks, which
 * refresh_active, scroll_tick and FormShow call only once they are set. Two context menus control
 * display mode, auto-scroll, picks and the predict draw. quiet_ is raised around bulk changes to
 * the issue list and page selections, and a single refresh of the active page follows.
 */
#include "gui/views/trend_analysis_window.h"

#include <QVBoxLayout>

#include "engine/trends/predict_draw.h"
#include "gui/views/data_tables_page.h"
#include "gui/views/main_omission_page.h"
#include "gui/views/special_omission_page.h"
#include "gui/views/tail_omission_page.h"
#include "gui/views/trend_page.h"
#include "gui/widgets/menu_choices.h"

namespace duzuvad::gui {
namespace {

// Describes one tab: the Tf_fxd member that receives its sheet, the sheet's object name and its
// caption. The order of kPages is both the tab order and the index order of pages_.
struct PageEntry {
    QWidget* Tf_fxd::*sheet;
    const char* name;
    const char* caption;
};

const PageEntry kPages[] = {
    {&Tf_fxd::ts_hns, "ts_hns", "行列式"},
    {&Tf_fxd::ts_zbzs, "ts_zbzs", "指标走势"},
    {&Tf_fxd::ts_cgd, "ts_cgd", "常规数据表"},
    {&Tf_fxd::ts_fbd, "ts_fbd", "主号分布图"},
    {&Tf_fxd::ts_zhyltb, "ts_zhyltb", "主号遗漏图表"},
    {&Tf_fxd::ts_fqyltb, "ts_fqyltb", "蓝号遗漏图表"},
    {&Tf_fxd::ts_ws_zqyltb, "ts_ws_zqyltb", "尾数遗漏图表"},
    {&Tf_fxd::ts_zhb, "ts_zhb", "转换法杀号"},
    {&Tf_fxd::ts_extend, "ts_extend", "扩展系列一"},
    {&Tf_fxd::ts_extend2, "ts_extend2", "扩展系列二"},
    {&Tf_fxd::ts_zbzhfx, "ts_zbzhfx", "指标组合"},
    {&Tf_fxd::ts_zbzhxt, "ts_zbzhxt", "形态走势"},
    {&Tf_fxd::ts_zhxtdb, "ts_zhxtdb", "形态图表"},
    {&Tf_fxd::ts_zbzhdb, "ts_zbzhdb", "指标拼图"},
    {&Tf_fxd::ts_ysd, "ts_ysd", "主号余数图"},
    {&Tf_fxd::ts_jgd, "ts_jgd", "间隔分析"},
    {&Tf_fxd::ts_dgqzylzs, "ts_dgqzylzs", "主号遗漏走势"},
    {&Tf_fxd::ts_fhylzs, "ts_fhylzs", "副号遗漏走势"},
    {&Tf_fxd::ts_average, "ts_average", "离中量"},
};

// Milliseconds between scroll ticks, indexed by the chosen speed menu entry.
constexpr int kSpeedIntervals[] = {1000, 800, 500, 200};  // "慢速", "中速", "快速", "特快"

}  // namespace

Tf_fxd::Tf_fxd(AppContext& context, QWidget* parent)
    : QWidget(parent),
      ctx(context),
      issue_list(new IssueListModel(this)),
      balls_(load_ball_strips(context.ws.app_dir)) {
    setWindowTitle(QStringLiteral("走势分析"));
    pc_redfxd = new QTabWidget;
    pc_redfxd->setObjectName(QStringLiteral("pc_redfxd"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pc_redfxd);

    for (const PageEntry& entry : kPages) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(entry.name));
        auto* sheet_layout = new QVBoxLayout(sheet);
        sheet_layout->setContentsMargins(0, 0, 0, 0);
        // Stores the sheet in its named member through the pointer-to-member, so other code can
        // identify sheets such as ts_zhyltb by pointer.
        this->*entry.sheet = sheet;
        pc_redfxd->addTab(sheet, QString::fromUtf8(entry.caption));
        Page page;
        page.sheet = sheet;
        page.timer = new QTimer(this);
        page.timer->setInterval(scroll_interval_);
        const int index = static_cast<int>(pages_.size());
        // The tick passes the page index, which equals the tab index because the tabs and pages_
        // grow together.
        connect(page.timer, &QTimer::timeout, this, [this, index] { scroll_tick(index); });
        pages_.push_back(std::move(page));
    }
    // "主号遗漏图表" is the page of the first show; nothing is built before that.
    pc_redfxd->setCurrentWidget(ts_zhyltb);
    // Connected after the initial tab is set, so neither adding the tabs nor this selection builds
    // a page during construction.
    connect(pc_redfxd, &QTabWidget::currentChanged, this, &Tf_fxd::pc_redfxdChange);
    build_menus();
}

Tf_fxd::~Tf_fxd() = default;

void Tf_fxd::build_menus() {
    pm1 = new QMenu(this);
    n_display_modes = add_choices(pm1->addMenu(QStringLiteral("显示模式")), display_mode_names(), 0,
                                  [this](int i) { set_display_mode(static_cast<DisplayMode>(i)); });
    const auto run = add_choices(pm1, {QStringLiteral("开始滚动"), QStringLiteral("停止滚动")}, 1);
    n_startscroll = run[0];
    n_stopscroll = run[1];
    connect(n_startscroll, &QAction::triggered, this, &Tf_fxd::n_startscrollClick);
    connect(n_stopscroll, &QAction::triggered, this, &Tf_fxd::n_stopscrollClick);
    const auto direction = add_choices(pm1->addMenu(QStringLiteral("滚动方向")),
                                       {QStringLiteral("向下滚动"), QStringLiteral("向上滚动")}, 0,
                                       [this](int i) { scroll_down_ = i == 0; });
    n_scrolldown = direction[0];
    n_scrollup = direction[1];
    // The chosen index is used to index kSpeedIntervals, so speed_names must list at most four
    // entries, in the same order.
    n_speeds = add_choices(pm1->addMenu(QStringLiteral("滚动速度")), speed_names(), 0,
                           [this](int i) { set_scroll_interval(kSpeedIntervals[i]); });

    pm1->addSeparator();
    n_filtercond = pm1->addAction(QStringLiteral("过滤条件"));
    connect(n_filtercond, &QAction::triggered, this, &Tf_fxd::n_filtercondClick);

    pm2 = new QMenu(this);
    n_clearselect = pm2->addAction(QStringLiteral("清除选号区"));
    n_importpredict = pm2->addAction(QStringLiteral("将选号导入到预测区"));
    n_clearpredict = pm2->addAction(QStringLiteral("清除预测区"));
    connect(n_clearselect, &QAction::triggered, this, &Tf_fxd::n_clearselectClick);
    connect(n_importpredict, &QAction::triggered, this, &Tf_fxd::n_importpredictClick);
    connect(n_clearpredict, &QAction::triggered, this, &Tf_fxd::n_clearpredictClick);
}

void Tf_fxd::setVisible(bool visible) {
    // Read before the base call, which clears the hidden state. FormShow runs only on a change
    // from hidden to visible, not on repeated shows.
    const bool opening = visible && isHidden();
    QWidget::setVisible(visible);
    if (opening) FormShow();
    if (!visible) {
        // A hidden window scrolls nothing.
        for (Page& p : pages_)
            p.timer->stop();
        // Keeps the menu's stop entry in step with the stopped timers.
        n_stopscroll->setChecked(true);
    }
}

void Tf_fxd::use_omission_page(Page& page, OmissionTablePage* content) {
    page.content = content;
    page.refresh = [content] { content->refresh(); };
    page.scroll = [content](bool down) { content->scroll_step(down); };
    page.reset = [content] { content->reset_range_and_picks(); };
}

void Tf_fxd::build_page(Page& page) {
    // A page that is already built is left as it is, so this can run on every activation.
    if (page.content) return;
    QWidget* sheet = page.sheet;
    if (sheet == ts_zhyltb) {
        use_omission_page(page, zhyltb = new MainOmissionPage(*this));
    } else if (sheet == ts_fqyltb) {
        use_omission_page(page, fqyltb = new SpecialOmissionPage(*this));
    } else if (sheet == ts_ws_zqyltb) {
        use_omission_page(page, ws_zqyltb = new TailOmissionPage(*this));
    } else if (sheet == ts_cgd) {
        // Its sub-pages rebuild themselves whenever they are shown.
        page.content = cgd = new DataTablesPage(ctx);
    } else {
        // Every other sheet has its page factory.
        TrendPage* content = trend_page(sheet);
        page.content = content;
        page.refresh = [content] { content->refresh(); };
        page.scroll = [content](bool down) { content->scroll_step(down); };
        page.reset = [content] { content->reset(); };
    }
    // The sheet's layout was created in the constructor.
    sheet->layout()->addWidget(page.content);
    // A layout shows a new child only later; the page takes changes as soon as it is active.
    page.content->show();
}

TrendPage* Tf_fxd::trend_page(QWidget* sheet) {
    // Factories are tried in turn and the first non-null page wins; make_number_chart_page handles
    // whatever sheet the others decline.
    if (TrendPage* p = make_indicator_trend_page(*this, sheet)) return p;
    if (TrendPage* p = make_distribution_chart_page(*this, sheet)) return p;
    if (TrendPage* p = make_matrix_page(*this, sheet)) return p;
    if (TrendPage* p = make_conversion_page(*this, sheet)) return p;
    if (TrendPage* p = make_combination_chart_page(*this, sheet)) return p;
    if (TrendPage* p = make_combination_table_page(*this, sheet)) return p;
    return make_number_chart_page(*this, sheet);
}

void Tf_fxd::set_pattern_code(int index, const QString& text, QWidget* source) {
    // Out-of-range indexes are ignored, and an unchanged code emits nothing, so a listener that
    // sets the same code back does not cause a loop.
    if (index < 0 || index >= static_cast<int>(pattern_codes.size())) return;
    if (pattern_codes[static_cast<std::size_t>(index)] == text) return;
    pattern_codes[static_cast<std::size_t>(index)] = text;
    Q_EMIT pattern_code_changed(index, source);
}

Tf_fxd::Page* Tf_fxd::active_page() {
    const int index = pc_redfxd->currentIndex();
    // currentIndex is -1 when there is no tab; otherwise it is also the pages_ index.
    return index < 0 ? nullptr : &pages_[static_cast<std::size_t>(index)];
}

QWidget* Tf_fxd::content_of(QWidget* sheet) const {
    for (const Page& p : pages_)
        if (p.sheet == sheet) return p.content;
    return nullptr;
}

bool Tf_fxd::scrolling(QWidget* sheet) const {
    for (const Page& p : pages_)
        if (p.sheet == sheet) return p.timer->isActive();
    return false;
}

void Tf_fxd::refresh_active() {
    Page* page = active_page();
    if (!page) return;
    build_page(*page);
    if (page->refresh) page->refresh();
}

void Tf_fxd::FormShow() {
    // Resets only pages that are already built and refills the issue list with quiet_ raised; the
    // active page is then built if needed and refreshed once.
    ++quiet_;
    issue_list->fill(ctx.ws.s_dm);
    for (Page& p : pages_)
        if (p.reset) p.reset();
    --quiet_;
    refresh_active();
}

void Tf_fxd::pc_redfxdChange(int) {
    // Switching tabs drops the cross hair, then builds and refreshes the newly active page.
    cross_hair.reset();
    refresh_active();
}

void Tf_fxd::set_display_mode(DisplayMode mode) {
    display_mode = mode;
    // Checks the matching menu entry, so a mode set from code also shows in the menu. Only the
    // active page is refreshed now; other pages refresh on their next activation.
    n_display_modes[static_cast<std::size_t>(mode)]->setChecked(true);
    refresh_active();
}

void Tf_fxd::set_scroll_interval(int ms) {
    scroll_interval_ = ms;
    // Every page's timer takes the new interval, including timers that are not running.
    for (Page& p : pages_)
        p.timer->setInterval(ms);
}

void Tf_fxd::n_startscrollClick() {
    n_startscroll->setChecked(true);
    // Only the active page scrolls.
    if (Page* page = active_page()) page->timer->start(scroll_interval_);
}

void Tf_fxd::n_stopscrollClick() {
    n_stopscroll->setChecked(true);
    if (Page* page = active_page()) page->timer->stop();
}

void Tf_fxd::scroll_tick(int index) {
    Page& page = pages_[static_cast<std::size_t>(index)];
    // A tick for a page that is no longer the current tab stops that page's timer, so switching
    // tabs ends auto-scroll at its next tick.
    if (pc_redfxd->currentIndex() != index) {
        page.timer->stop();
        n_stopscroll->setChecked(true);
        return;
    }
    if (page.scroll) page.scroll(scroll_down_);
}

void Tf_fxd::n_filtercondClick() {
    Q_EMIT filter_conditions_requested();
}

void Tf_fxd::popup_pm1(const QPoint& global) {
    pm1->popup(global);
}

void Tf_fxd::popup_pm2(OmissionTablePage* page, const QPoint& global) {
    // Remembering the table clears the callback source, so the clear and import actions act on
    // this table.
    pm2_page_ = page;
    pm2_picks_ = nullptr;
    pm2_clear_ = nullptr;
    // Only the main table's picks can become the predict draw.
    n_importpredict->setVisible(page == zhyltb);
    pm2->popup(global);
}

void Tf_fxd::popup_pm2(std::function<std::vector<int>()> picks, std::function<void()> clear,
                       const QPoint& global) {
    // Callbacks replace the table source; import is offered because the caller supplies its own
    // picks.
    pm2_page_ = nullptr;
    pm2_picks_ = std::move(picks);
    pm2_clear_ = std::move(clear);
    n_importpredict->setVisible(true);
    pm2->popup(global);
}

void Tf_fxd::n_clearselectClick() {
    // Callbacks take precedence over a remembered table.
    if (pm2_clear_)
        pm2_clear_();
    else if (pm2_page_)
        pm2_page_->model()->clear_picks();
}

void Tf_fxd::n_importpredictClick() {
    // Picks come from the callback when one is set, otherwise from the main omission table; with
    // neither available, nothing happens.
    if (!pm2_picks_ && !zhyltb) return;
    const std::string error = import_predict_draw(
        ctx.ws.s_dm, ctx.ws.cur, pm2_picks_ ? pm2_picks_() : zhyltb->model()->picks());
    // A non-empty error string means the import failed; the error is shown and nothing else
    // changes.
    if (!error.empty()) {
        ctx.prompter.message(QString::fromStdString(error));
        return;
    }
    ++quiet_;
    // Adds the predict issue row unless it is already the last row, then moves the main and tail
    // tables, where they exist, to that row.
    const int row = issue_list->append_unless_last(kPredictIssue);
    for (OmissionTablePage* page :
         {static_cast<OmissionTablePage*>(zhyltb), static_cast<OmissionTablePage*>(ws_zqyltb)})
        if (page) page->select_to(row);
    --quiet_;
    refresh_active();
}

void Tf_fxd::n_clearpredictClick() {
    // If there is nothing to remove, the list and the selections stay untouched.
    if (!remove_predict_draw(ctx.ws.s_dm)) return;
    ++quiet_;
    issue_list->remove_issue(kPredictIssue);
    for (OmissionTablePage* page :
         {static_cast<OmissionTablePage*>(zhyltb), static_cast<OmissionTablePage*>(ws_zqyltb)})
        if (page) page->select_to(issue_list->last_row());
    --quiet_;
    refresh_active();
}

}  // namespace duzuvad::gui
