/*
 * Builds the program's main window. The constructor loads the workspace and collects startup
 * messages (FormCreate), hosts each component window in a hidden tab page (build_pages), builds
 * the menu and then creates the dialogs. open_page shows a page's tab after the open ones; pages
 * close by hiding their tabs, and page_count and open_pages() follow this. While tabs are
 * rearranged, quiet_ keeps currentChanged from rewriting the status. Messages gathered before the
 * window appears wait in pending_messages_ until the first show, when FormShow reports them,
 * refreshes the draw data and opens "综合分析".
 */
#include "gui/main/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

#include "engine/filter/restore_files.h"
#include "engine/trends/indicator_combos.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/analysis/indicator_management_window.h"
#include "gui/filter/combination_window.h"
#include "gui/main/cold_hot_dialog.h"
#include "gui/main/settings_window.h"
#include "gui/main/type_editor.h"
#include "gui/maintenance/data_transform_window.h"
#include "gui/maintenance/draw_database_window.h"
#include "gui/maintenance/notice_window.h"
#include "gui/schemes/banker_kill_window.h"
#include "gui/services/wait_message.h"
#include "gui/views/more_charts_window.h"
#include "gui/views/special_analysis_window.h"
#include "gui/views/statistics_window.h"
#include "gui/views/trend_analysis_window.h"

namespace duzuvad::gui {
namespace {

QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

// Puts a window into its page, filling it, and keeps it hidden until the page is opened.
void host(QWidget* page, QWidget* window) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(window);
    window->hide();
}

}  // namespace

Tf_main::Tf_main(AppContext& context, QWidget* parent) : QMainWindow(parent), ctx(context) {
    // Registers this window in the context; the destructor clears it only while it still points
    // here.
    ctx.analysis = this;
    // FormCreate opens the workspace first; build_menu reads its current type to enable "蓝球分析".
    FormCreate();
    build_pages();
    build_menu();
    // The other windows, each once, in the order the later ones rely on.
    f_gxsjq = new Tf_gxsjq(ctx, this);
    f_coldhotset = new Tf_coldhotset(ctx, this);
    f_informdownload = new Tf_informdownload(ctx, this);
    f_showpic = new Tf_showpic(this);
    // Both the notice window and the picture window must exist before the update window is given
    // them.
    f_gxsjq->set_online_update(f_informdownload, f_showpic);
    f_cpstyle = new Tf_cpstyle(ctx, this);
    f_bh = new Tf_bh(ctx, this);
}

Tf_main::~Tf_main() {
    if (ctx.analysis == this) ctx.analysis = nullptr;
}

void Tf_main::FormCreate() {
    ctx.ws.transform_style = 0;
    page_count = 0;
    analysis_components = default_analysis_components();
    for (int i = 0; i < 4; ++i) {
        // A missing picture leaves an empty image; the ball drawer then draws plain balls.
        const auto path = ctx.ws.data_path("pic/pic" + std::to_string(i + 1) + ".bmp");
        // Each of pic1.bmp to pic4.bmp goes into ball_pictures[0..3].
        ball_pictures[i].load(QString::fromStdString(path.string()));
    }
    // Messages are only queued here because the window is not shown yet; FormShow reports them.
    // The generic one is added only when no warning explains the failure.
    if (!ctx.ws.open() && ctx.ws.warnings().empty())
        pending_messages_ << QStringLiteral("无法读取历史数据");
    for (const std::string& w : ctx.ws.warnings())
        pending_messages_ << text_of(w);
    setWindowTitle(text_of(ctx.ws.current_row().name));
    // From here on, the draw data's messages go straight to the prompter.
    ctx.ws.s_dm.set_message_sink(
        [this](const std::string& text) { ctx.prompter.message(text_of(text)); });
    const QString settings_error = ctx.settings.load_cold_hot(ctx.ws.coldhot);
    if (!settings_error.isEmpty()) pending_messages_ << settings_error;
    // The combination pages' lists of common combinations exist from the first start on.
    for (const std::string& m : create_common_combination_files(ctx.ws.app_dir))
        pending_messages_ << text_of(m);
    xgzh_zh_mask = text_of(number_mask(ctx.ws.cur.cur_zhgs));
    xgzh_spec_mask = text_of(number_mask(ctx.ws.cur.cur_fhgs));
    xgzh_zh_label = text_of(ctx.ws.cur.zh_label);
    xgzh_spec_label = text_of(ctx.ws.cur.spec_label);
    move(0, 0);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // screen_width is kept for FormShow's resolution check.
        screen_width = screen->size().width();
        screen_height = screen->size().height();
        // The size to come back to from maximised, and what a desktop that cannot maximise shows;
        // room is left for the window frame.
        resize(screen->availableSize() * 9 / 10);
    }
}

void Tf_main::build_pages() {
    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    pagecontrol1 = new QTabWidget;
    pagecontrol1->setDocumentMode(true);
    layout->addWidget(pagecontrol1);
    setCentralWidget(client);

    f_tjq = new Tf_tjq(ctx);
    f_zh = new Tf_zh(ctx);
    f_fxd = new Tf_fxd(ctx);
    // These callbacks forward to f_zh, so f_zh must be created before f_fxd's exports are used.
    f_fxd->export_group = [this](const std::vector<int>& numbers, const ValueList& counts,
                                 bool tolerant) {
        return f_zh->add_matrix_group(numbers, counts, tolerant);
    };
    f_fxd->export_tail_group = [this](const std::vector<int>& digits, const ValueList& counts,
                                      bool tolerant, bool once) {
        return f_zh->add_matrix_tail_group(digits, counts, tolerant, once);
    };
    f_fxd->export_custom = [this](const std::string& code, const ValueList& values, bool tolerant,
                                  const std::string& typed, const MatrixOrder& order,
                                  const std::string& done) {
        return f_zh->add_matrix_lines(code, values, tolerant, typed, order, done);
    };
    // The combination page opens only when f_zh accepted the formula; otherwise false is returned
    // and nothing opens.
    f_fxd->open_custom = [this](const QString& code, const MatrixOrder& order) {
        if (!f_zh->open_custom_formula(code, order)) return false;
        n_zhClick();
        return true;
    };
    f_zbpx = new Tf_zbpx(ctx);
    f_zbpxz = new Tf_zbpxz(ctx);
    f_zbpxz->export_to_filter = [this](ExportList list, const CustomEntry& entry) {
        return f_zh->add_exported_custom(list, entry);
    };
    f_set = new Tf_set(ctx);
    f_tdsh = new Tf_tdsh(ctx);
    f_tdsh->add_self_condition = [this] { return f_zh->addforselfcond(); };
    f_tdsh->add_custom_condition = [this](const QString& expression, int from, int to) {
        return f_zh->addforselfzb(expression, from, to);
    };
    f_moredb = new Tf_moredb(ctx);
    f_bluefxd = new Tf_bluefxd(ctx);

    struct Page {
        QWidget** sheet;
        const char* caption;
        QWidget* window;
    };
    // This order is the initial tab order. Every tab is added hidden and appears only through
    // open_page.
    const Page pages[] = {
        {&ts_tjq, "统计区", f_tjq},
        {&ts_zh, "超强组号", f_zh},
        {&ts_fxd, " 综合分析", f_fxd},
        {&ts_moredb, "更多图表", f_moredb},
        {&ts_bluefxd, "蓝球分析", f_bluefxd},
        {&ts_zbpx, "指标管理", f_zbpx},
        {&ts_zbpxz, "指标剖析", f_zbpxz},
        {&ts_tdsh, "定胆杀号", f_tdsh},
        {&ts_set, "设置", f_set},
    };
    // Each window gets a bare sheet as its tab. hosted_ records the pair so that window_of can
    // find a sheet's window.
    for (const Page& p : pages) {
        *p.sheet = new QWidget;
        host(*p.sheet, p.window);
        hosted_.push_back({*p.sheet, p.window});
        pagecontrol1->setTabVisible(pagecontrol1->addTab(*p.sheet, QString::fromUtf8(p.caption)),
                                    false);
    }
    // The tab widget stays hidden while no page is open.
    pagecontrol1->hide();
    connect(pagecontrol1, &QTabWidget::currentChanged, this, &Tf_main::pagecontrol1Change);
    // Each tab's own close button does what "关闭当前页" does for that tab.
    pagecontrol1->setTabsClosable(true);
    connect(pagecontrol1, &QTabWidget::tabCloseRequested, this, &Tf_main::close_page);
    // The filter catches right-clicks on the tab bar to show pm1.
    pagecontrol1->tabBar()->installEventFilter(this);

    StatusBar1 = statusBar();
    status_panel = new QLabel;
    status_panel->setMinimumWidth(200);
    StatusBar1->addWidget(status_panel, 1);
    connect(f_zh, &Tf_zh::status_changed, status_panel, &QLabel::setText);
    connect(f_fxd, &Tf_fxd::filter_conditions_requested, this, &Tf_main::n_zhClick);
    connect(f_moredb, &Tf_moredb::filter_conditions_requested, this, &Tf_main::n_zhClick);
    zbpxz_status = new QLabel;
    zbpxz_status->setObjectName(QStringLiteral("zbpxz_status"));
    auto* zbpxz_bar = new QStatusBar;
    zbpxz_bar->setSizeGripEnabled(false);
    zbpxz_bar->addWidget(zbpxz_status, 1);
    // The sheet's layout is the QVBoxLayout made by host(), so the cast holds. f_zbpxz takes all
    // stretch, and its own status bar sits below it.
    auto* zbpxz_layout = static_cast<QVBoxLayout*>(ts_zbpxz->layout());
    zbpxz_layout->setStretchFactor(f_zbpxz, 1);
    zbpxz_layout->addWidget(zbpxz_bar);
    connect(f_zbpxz, &Tf_zbpxz::status_changed, zbpxz_status, &QLabel::setText);

    pm1 = new QMenu(this);
    mi_close = pm1->addAction(QStringLiteral("关闭当前页"));
    connect(mi_close, &QAction::triggered, this, &Tf_main::mi_closeClick);
}

// Linear search of hosted_; a widget that is not one of build_pages' sheets gives null.
QWidget* Tf_main::window_of(QWidget* page) const {
    for (const auto& [sheet, window] : hosted_)
        if (sheet == page) return window;
    return nullptr;
}

// The visible tabs, in their current tab order.
QList<QWidget*> Tf_main::open_pages() const {
    QList<QWidget*> open;
    for (int i = 0; i < pagecontrol1->count(); ++i)
        if (pagecontrol1->isTabVisible(i)) open << pagecontrol1->widget(i);
    return open;
}

void Tf_main::open_page(QWidget* page, const QString& status_text) {
    if (f_gxsjq->isVisible()) f_gxsjq->close();
    // quiet_ stops pagecontrol1Change from rewriting the status while tabs move and change; the
    // status is set once at the end.
    ++quiet_;
    if (QWidget* window = window_of(page)) window->show();
    const int index = pagecontrol1->indexOf(page);
    if (index >= 0 && !pagecontrol1->isTabVisible(index)) {
        // Right after the open pages, so tabs stand in the order they were opened even when one
        // in the middle was closed. Moved while hidden: showing it then lays out every tab.
        int last_open = -1;
        for (int i = 0; i < pagecontrol1->count(); ++i)
            if (pagecontrol1->isTabVisible(i)) last_open = i;
        // With open tabs at 0 and 1 and the page at 5: last_open is 1 and to is 2. With the page
        // at 0 and open tabs at 1 and 2: to is 2, and the move shifts them to 0 and 1. With no
        // open tab: to is 0.
        const int to = index < last_open ? last_open : last_open + 1;
        pagecontrol1->tabBar()->moveTab(index, to);
        pagecontrol1->setTabVisible(to, true);
        // Only a newly shown tab counts; opening a visible page just selects it.
        ++page_count;
    }
    pagecontrol1->show();
    pagecontrol1->setCurrentWidget(page);
    --quiet_;
    status_panel->setText(status_text);
}

bool Tf_main::analyse(const QString& expression, const QString& caption, std::optional<Range> range,
                      QWidget* over) {
    AnalysisRequest request;
    // The expression is trimmed. Without a range, the request keeps its own from and to.
    request.expression = expression.trimmed().toStdString();
    request.caption = caption.toStdString();
    if (range) {
        request.from = range->first;
        request.to = range->second;
    }
    // The analysis is parented to `over` when given, else to this window; it gives no series on
    // failure or cancel.
    std::optional<AnalysisSeries> series = run_analysis(ctx, request, over ? over : this);
    if (!series) return false;
    show_series(std::move(*series), over);
    return true;
}

void Tf_main::show_series(AnalysisSeries series, QWidget* over) {
    const QString caption = QString::fromStdString(series.caption);
    // Without `over`, the shared page takes the series. Its tab reads "蓝号分析" for the caption "蓝号",
    // and "指标剖析" otherwise.
    if (over == nullptr) {
        pagecontrol1->setTabText(pagecontrol1->indexOf(ts_zbpxz), caption == QStringLiteral("蓝号")
                                                                      ? QStringLiteral("蓝号分析")
                                                                      : QStringLiteral("指标剖析"));
        f_zbpxz->show_series(std::move(series));
        open_page(ts_zbpxz, caption + QStringLiteral("的分析"));
        return;
    }
    // A window of its own, so the dialog it helps keeps its state and the page keeps its series.
    auto* window = new QWidget(over, Qt::Window);
    // Deleted on close and modal only to `over`'s window. The copied export callback lets this
    // window export to the filter too.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::WindowModal);
    window->setWindowTitle(caption);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* analysis = new Tf_zbpxz(ctx);
    analysis->export_to_filter = f_zbpxz->export_to_filter;
    auto* status = new QLabel;
    auto* bar = new QStatusBar;
    bar->addWidget(status, 1);
    connect(analysis, &Tf_zbpxz::status_changed, status, &QLabel::setText);
    layout->addWidget(analysis, 1);
    layout->addWidget(bar);
    analysis->show_series(std::move(series));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->resize(screen->availableSize() * 4 / 5);
    window->show();
}

void Tf_main::close_all_pages(bool keep_gxsjq) {
    // Whatever each window does on close, every tab ends hidden, page_count is 0 and the tab
    // widget is hidden. keep_gxsjq leaves the update window open.
    ++quiet_;
    // f_fxd is only hidden, not closed; its tab is made current first, as with f_moredb, f_tdsh
    // and f_tjq.
    if (!f_fxd->isHidden()) {
        pagecontrol1->setCurrentWidget(ts_fxd);
        f_fxd->hide();
    }
    if (!f_moredb->isHidden()) {
        pagecontrol1->setCurrentWidget(ts_moredb);
        f_moredb->close();
    }
    for (QWidget* w : {static_cast<QWidget*>(f_zh), static_cast<QWidget*>(f_zbpx),
                       static_cast<QWidget*>(f_zbpxz), static_cast<QWidget*>(f_bluefxd)})
        if (!w->isHidden()) w->close();
    if (!f_tdsh->isHidden()) {
        pagecontrol1->setCurrentWidget(ts_tdsh);
        f_tdsh->close();
    }
    if (!f_tjq->isHidden()) {
        pagecontrol1->setCurrentWidget(ts_tjq);
        f_tjq->close();
    }
    if (!keep_gxsjq && f_gxsjq->isVisible()) f_gxsjq->close();
    for (int i = 0; i < pagecontrol1->count(); ++i)
        pagecontrol1->setTabVisible(i, false);
    page_count = 0;
    pagecontrol1->hide();
    --quiet_;
}

void Tf_main::mi_closeClick() {
    close_page(pagecontrol1->currentIndex());
}

void Tf_main::close_page(int index) {
    // Nothing to close when no page is open.
    if (index < 0 || !pagecontrol1->isTabVisible(index) || page_count == 0) return;
    // Hiding the last open tab also hides the tab widget.
    pagecontrol1->setTabVisible(index, false);
    --page_count;
    if (open_pages().isEmpty()) pagecontrol1->hide();
}

void Tf_main::pagecontrol1Change(int index) {
    // Ignored while quiet_ is set and for hidden tabs, so the status shows only the page the user
    // switched to.
    if (quiet_ > 0 || index < 0 || !pagecontrol1->isTabVisible(index)) return;
    status_panel->setText(pagecontrol1->tabText(index));
}

bool Tf_main::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pagecontrol1->tabBar() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The menu opens 5 pixels right of the click. Returning true keeps the tab bar from
            // getting the press, so the clicked tab is not selected; "关闭当前页" then acts on the
            // current tab.
            pm1->popup(pagecontrol1->tabBar()->mapToGlobal(mouse->position().toPoint()) +
                       QPoint(5, 0));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tf_main::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // showEvent also fires when the window comes back from being minimised; FormShow must run only
    // once.
    if (shown_once_) return;
    shown_once_ = true;
    FormShow();
}

void Tf_main::FormShow() {
    setWindowState(windowState() | Qt::WindowMaximized);
    for (int i = 0; i < pagecontrol1->count(); ++i)
        pagecontrol1->setTabVisible(i, false);
    page_count = 0;
    // std::exchange empties the queue, so each startup message is shown once.
    for (const QString& text : std::exchange(pending_messages_, {}))
        ctx.prompter.message(text);

    // The picture window shows a wait message while the notice is updated and shown, then it is
    // hidden.
    f_showpic->show_text(QStringLiteral("请稍候，正在更新数据."));
    f_informdownload->update_from_notice();
    f_informdownload->show_notice();
    f_showpic->hide();

    t_s_dm& s_dm = ctx.ws.s_dm;
    // The prediction row is removed first, so last() reaches the newest real draw. latest_draw
    // takes its fields 1..7, and field 0 goes to the cold/hot classification.
    ctx.ws.remove_predict_draw();
    s_dm.last();
    for (int i = 0; i < 7; ++i)
        latest_draw[i] = static_cast<std::uint8_t>(s_dm.field(i + 1));
    ctx.ws.classify_cold_hot(s_dm.field(0));
    s_dm.last();
    // The draw cursor is left 12 rows before the last.
    s_dm.move_by(-12);

    if (screen_width < 1024)
        ctx.prompter.message(
            QStringLiteral("请将分辨率调至1024*768以上，否则某些页面不能完全显示"));
    // "综合分析" is the page open after startup.
    n_fxdClick();
}

void Tf_main::closeEvent(QCloseEvent* event) {
    // Any answer but yes ignores the event and keeps the window open. Both "退出" and the title
    // bar's close button come here.
    if (ctx.prompter.ask(QStringLiteral("退出提示"), QStringLiteral("是否退出本软件"),
                         Prompter::Buttons::yes_no) != Prompter::Answer::yes) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    // closed() is emitted only after the user confirmed and FormClose ran.
    Q_EMIT closed();
}

void Tf_main::FormClose() {
    const auto exitset = ctx.ws.data_path("exitset.zh");
    // The filter conditions are saved to exitset.zh under the data path. A save error is reported,
    // and the exit goes on.
    const QString error = f_zh->save_conditions(QString::fromStdString(exitset.string()));
    if (!error.isEmpty()) ctx.prompter.message(error);
    remove_restore_files(ctx.ws.app_dir);
    f_informdownload->open_pages_at_exit();
}

void Tf_main::show_warnings() {
    // Reports each warning the workspace currently holds, one message apiece.
    for (const std::string& w : ctx.ws.warnings())
        ctx.prompter.message(text_of(w));
}

}  // namespace duzuvad::gui
