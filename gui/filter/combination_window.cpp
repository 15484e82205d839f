/*
 * Builds and drives the combination filter window: condition tabs on the left, and on the right
 * the issue picker, number choices, run kind, run buttons and a paged result grid. Every control
 * edits the shared FilterConditions in conditions_. take_controls copies the widget state into it
 * before each run, and show_conditions copies it back out after a change. Each run fills a fresh
 * ResultStore under a modal progress window, and finish_run moves that store into store_ only when
 * the run completed. show_page is the one refresh point for the grid model, headers, page labels,
 * status and the continue button.
 */
#include "gui/filter/combination_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "engine/data/draw_record.h"
#include "engine/filter/condition_file.h"
#include "engine/filter/result_list.h"
#include "engine/filter/rotation.h"
#include "gui/filter/list_condition_page.h"
#include "gui/filter/memo_click.h"
#include "gui/filter/result_grid.h"
#include "gui/filter/result_page_model.h"
#include "gui/filter/special_area_page.h"

namespace duzuvad::gui {
namespace {

// Last entry of the issue list; choosing it leaves RunSettings::filter_issue at its default.
const QString kNotDrawn = QStringLiteral("未开奖期");

QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// store_ is sized to cur_zhgs before ResultPageModel binds to it. rebuild_number_controls runs
// only once rows, the list pages and special_area exist, because it calls into each of them.
Tf_zh::Tf_zh(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("超强组号"));
    store_.clear(ctx_.ws.cur.cur_zhgs);
    model_ = new ResultPageModel(store_, this);

    pc_zh = new QTabWidget;
    ts_main = new QWidget;
    auto* ml = new QVBoxLayout(ts_main);
    ml->setContentsMargins(2, 2, 2, 2);
    pc_main = new QTabWidget;
    pc_main->addTab(build_main_conditions(), QStringLiteral("常规条件"));
    // All three list pages edit the same conditions_, each through its own Kind.
    page_selfzb = new ListConditionPage(ListConditionPage::Kind::custom, conditions_, ctx_);
    page_selfcond = new ListConditionPage(ListConditionPage::Kind::self_set, conditions_, ctx_);
    page_wsset = new ListConditionPage(ListConditionPage::Kind::tail, conditions_, ctx_);
    pc_main->addTab(page_selfzb, QStringLiteral("自定义指标"));
    pc_main->addTab(page_selfcond, QStringLiteral("自设条件"));
    pc_main->addTab(page_wsset, QStringLiteral("尾数设置"));
    ml->addWidget(pc_main);
    pc_zh->addTab(ts_main, QStringLiteral("红号过滤"));
    ts_blue = new QWidget;
    ts_fq = new QWidget;
    ts_sqpp = new QWidget;
    pc_zh->addTab(ts_blue, QStringLiteral("蓝号过滤"));
    pc_zh->addTab(ts_fq, QStringLiteral("副区过滤"));
    pc_zh->addTab(ts_sqpp, QStringLiteral("双区匹配"));
    // The special area gets the three tab widgets and the same store_. Its status text is routed
    // through set_status, so status_ and status_changed also carry its messages.
    special_area = new SpecialAreaPage(ctx_, store_, ts_blue, ts_fq, ts_sqpp);
    connect(special_area, &SpecialAreaPage::status_changed, this, &Tf_zh::set_status);

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(pc_zh);
    split->addWidget(build_run_panel());
    // The condition tabs take three fifths of the spare width and the run panel two fifths.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(split);

    rebuild_number_controls();
    refresh_lists();
    // special_pages_for decides from cur_fhgs and spec_label which special tabs to show; showEvent
    // repeats this on every show.
    show_special_pages(special_pages_for(ctx_.ws.cur.cur_fhgs, ctx_.ws.cur.spec_label));
    // The captions stay at the built-in texts when the type has no main label.
    if (!ctx_.ws.cur.zh_label.empty())
        set_area_captions(text_of(ctx_.ws.cur.zh_label) + QStringLiteral("过滤"),
                          text_of(ctx_.ws.cur.spec_label) + QStringLiteral("过滤"));
    show_page(1);
}

Tf_zh::~Tf_zh() = default;

QWidget* Tf_zh::build_main_conditions() {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    // The rows edit conditions_ directly; use_dialogs hands them the prompter, the workspace and
    // the analysis for their value dialogs.
    rows = new ConditionRows(conditions_);
    rows->use_dialogs(ctx_.prompter, ctx_.ws, &ctx_.analysis);
    auto* scroll = new QScrollArea;
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    l->addWidget(scroll, 1);

    cb_nothistory = new QCheckBox(QStringLiteral("不允许所有主号与历史完全相同"));
    cb_nothistory->setObjectName(QStringLiteral("cb_nothistory"));
    cb_notequaldist = new QCheckBox(QStringLiteral("去除等间距组合"));
    cb_notequaldist->setObjectName(QStringLiteral("cb_notequaldist"));
    cb_specnext = new QCheckBox(QStringLiteral("去除特殊连号(全是连号或一组四连号以上)"));
    cb_specnext->setObjectName(QStringLiteral("cb_specnext"));
    auto* switches = new QHBoxLayout;
    for (QCheckBox* c : {cb_nothistory, cb_notequaldist, cb_specnext})
        switches->addWidget(c);
    switches->addStretch();
    l->addLayout(switches);

    cb_rcnumlimit = new QCheckBox(QStringLiteral("总容错"));
    combo_rcnum_from = new QComboBox;
    combo_rcnum_to = new QComboBox;
    // Both combos list 0..kMaxTotalTolerance, so any stored bound in that range can be selected.
    for (QComboBox* c : {combo_rcnum_from, combo_rcnum_to}) {
        for (int i = 0; i <= kMaxTotalTolerance; ++i)
            c->addItem(QString::number(i));
    }
    // These defaults last only until show_conditions, which the constructor reaches through
    // rebuild_number_controls and which sets both combos from conditions_.total.
    combo_rcnum_from->setCurrentText(QStringLiteral("0"));
    combo_rcnum_to->setCurrentText(QStringLiteral("3"));
    auto* total = new QHBoxLayout;
    total->addWidget(cb_rcnumlimit);
    total->addWidget(combo_rcnum_from);
    total->addWidget(new QLabel(QStringLiteral("至")));
    total->addWidget(combo_rcnum_to);
    total->addStretch();
    l->addLayout(total);
    return page;
}

QWidget* Tf_zh::build_run_panel() {
    auto* panel = new QWidget;
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(2, 2, 2, 2);

    auto* issue = new QHBoxLayout;
    issue->addWidget(new QLabel(QStringLiteral("过滤期号")));
    cb_glqh = new QComboBox;
    issue->addWidget(cb_glqh, 1);
    l->addLayout(issue);

    // The lambda captures l by reference and is used only while this method runs. Each row's edit
    // is read-only: the button and a click on the edit open the same picker, and bankers tells
    // choose_numbers which set to edit.
    auto number_row = [&](const char* caption, QLineEdit*& memo, QPushButton*& button,
                          bool bankers) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QString::fromUtf8(caption)));
        memo = new QLineEdit;
        memo->setReadOnly(true);
        button = new QPushButton(QStringLiteral("..."));
        button->setFixedWidth(26);
        row->addWidget(memo, 1);
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, bankers] { choose_numbers(bankers); });
        open_on_click(memo, [this, bankers] { choose_numbers(bankers); });
        l->addLayout(row);
    };
    number_row("可选号码", m_zqkxhm, b_zqkxhm, false);
    number_row("胆码", m_zqdm, b_zqdm, true);

    auto* kinds = new QHBoxLayout;
    rb_cgzh = new QRadioButton(QStringLiteral("常规组号"));
    rb_xzjz = new QRadioButton(QStringLiteral("旋转矩阵"));
    rb_jxzh = new QRadioButton(QStringLiteral("机选组号"));
    rb_cgzh->setChecked(true);
    auto* group = new QButtonGroup(panel);
    for (QRadioButton* b : {rb_cgzh, rb_xzjz, rb_jxzh}) {
        group->addButton(b);
        kinds->addWidget(b);
        // toggled also fires for the button that turns off; only the one that turns on calls
        // kind_changed, so one switch refreshes once.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) kind_changed();
        });
    }
    cb_xzjz = new QComboBox;
    cb_xzjz->addItems({QStringLiteral("中五保四"), QStringLiteral("中四保四")});
    me_jxzh = new QLineEdit;
    // Accepts at most five digits; b_filterClick falls back to 10 when the field is empty.
    me_jxzh->setInputMask(QStringLiteral("99999;"));
    me_jxzh->setMaximumWidth(60);
    kinds->addWidget(cb_xzjz);
    kinds->addWidget(me_jxzh);
    kinds->addStretch();
    l->addLayout(kinds);

    auto* buttons = new QHBoxLayout;
    b_filter = new QPushButton;
    b_xzsgl = new QPushButton;
    b_contfilter = new QPushButton(QStringLiteral("继续过滤"));
    b_gl = new QPushButton(QStringLiteral("过滤操作"));
    for (QPushButton* b : {b_filter, b_xzsgl, b_contfilter, b_gl})
        buttons->addWidget(b);
    l->addLayout(buttons);
    // b_filter and b_xzsgl share b_filterClick, which tells them apart through sender().
    connect(b_filter, &QPushButton::clicked, this, &Tf_zh::b_filterClick);
    connect(b_xzsgl, &QPushButton::clicked, this, &Tf_zh::b_filterClick);
    connect(b_contfilter, &QPushButton::clicked, this, &Tf_zh::b_contfilterClick);

    b_result = new QPushButton(QStringLiteral("结果处理"));
    buttons->addWidget(b_result);
    // The grid only views model_, which shows one page of store_ at a time.
    sg_zqresult = new QTableView;
    sg_zqresult->setModel(model_);
    keep_header_in_view(sg_zqresult);
    sg_zqresult->verticalHeader()->hide();
    sg_zqresult->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg_zqresult->setSelectionMode(QAbstractItemView::SingleSelection);
    sg_zqresult->verticalHeader()->setDefaultSectionSize(22);
    l->addWidget(sg_zqresult, 1);

    l_zhgl_tzresult = new QLabel;
    l_zh_pageinfo = new QLabel;
    auto* labels = new QHBoxLayout;
    // The labels take the spare width: a measured text width can fall short of the painted one.
    labels->addWidget(l_zhgl_tzresult, 1);
    labels->addWidget(l_zh_pageinfo, 1);
    l->addLayout(labels);
    auto* paging = new QHBoxLayout;
    b_zh_firstpage = new QPushButton(QStringLiteral("首页"));
    b_zh_priorpage = new QPushButton(QStringLiteral("上页"));
    b_zh_nextpage = new QPushButton(QStringLiteral("下页"));
    b_zh_lastpage = new QPushButton(QStringLiteral("尾页"));
    for (QPushButton* b : {b_zh_firstpage, b_zh_priorpage, b_zh_nextpage, b_zh_lastpage})
        paging->addWidget(b);
    l->addLayout(paging);
    // The page count is recomputed on each click, so the buttons follow store_ as it changes.
    const auto pages = [this] { return result_page_count(store_.count()); };
    connect(b_zh_firstpage, &QPushButton::clicked, this, [this] { show_page(1); });
    connect(b_zh_priorpage, &QPushButton::clicked, this, [this] {
        if (model_->page() > 1) show_page(model_->page() - 1);
    });
    connect(b_zh_nextpage, &QPushButton::clicked, this, [this, pages] {
        if (model_->page() < pages()) show_page(model_->page() + 1);
    });
    connect(b_zh_lastpage, &QPushButton::clicked, this,
            [this, pages] { show_page(std::max(1, pages())); });
    // Sets the starting button texts and enabled states for the default plain filter.
    kind_changed();
    build_condition_menu();
    // Built last because the result menu hooks b_result and sg_zqresult, which are created above.
    build_result_menu();
    return panel;
}

void Tf_zh::kind_changed() {
    const bool rotation = rb_xzjz->isChecked();
    const bool random = rb_jxzh->isChecked();
    b_filter->setText(rotation ? QStringLiteral("旋转缩水")
                      : random ? QStringLiteral("机选组号")
                               : QStringLiteral("常规过滤 "));
    b_xzsgl->setText(random ? QStringLiteral("过滤后机选") : QStringLiteral("过滤后旋转"));
    // The second button only makes sense for rotation or random pick; plain filtering has no
    // second step.
    b_xzsgl->setEnabled(rotation || random);
    cb_xzjz->setEnabled(rotation);
    me_jxzh->setEnabled(random);
    // An empty count becomes 10 when random pick is chosen; a typed count is kept.
    if (random && me_jxzh->text().trimmed().isEmpty()) me_jxzh->setText(QStringLiteral("10"));
}

NumberSpan Tf_zh::number_span() const {
    return NumberSpan{1, ctx_.ws.cur.cur_zh_to};
}

void Tf_zh::set_status(const QString& text) {
    // status_ keeps the last text for status_text(); every change is also emitted.
    status_ = text;
    Q_EMIT status_changed(text);
}

void Tf_zh::choose_numbers(bool bankers) {
    const int top = ctx_.ws.cur.cur_zh_to;
    // NumberFlags is indexed by the number itself, so entry 0 is unused and 1..cur_zh_to are read.
    // The picker opens on the current set, and a cancel changes nothing.
    const NumberFlags& flags = bankers ? conditions_.bankers() : conditions_.selectable();
    ValueList chosen;
    for (int n = 1; n <= top; ++n)
        if (flags[static_cast<std::size_t>(n)]) chosen.push_back(n);
    const std::optional<ValueList> picked =
        open_value_dialog(ctx_.prompter, this, ValueRequest{nullptr, 1, top, chosen});
    if (!picked) return;
    NumberFlags next{};
    for (int n : *picked)
        if (n >= 1 && n <= kMaxNumber) next[static_cast<std::size_t>(n)] = true;
    if (bankers) {
        // set_bankers checks the bankers against cur_zhgs and may refuse with a message. The memos
        // are refreshed either way to show what conditions_ now holds.
        const EditOutcome outcome = conditions_.set_bankers(next, ctx_.ws.cur.cur_zhgs);
        if (!outcome.message.empty()) ctx_.prompter.message(text_of(outcome.message));
    } else {
        conditions_.set_selectable(next);
    }
    show_conditions();
}

void Tf_zh::show_conditions() {
    const int top = ctx_.ws.cur.cur_zh_to;
    m_zqkxhm->setText(text_of(numbers_memo(conditions_.selectable_numbers(top))));
    m_zqdm->setText(text_of(numbers_memo(conditions_.banker_numbers(top))));
    cb_nothistory->setChecked(conditions_.no_history);
    cb_notequaldist->setChecked(conditions_.no_equal_gaps);
    cb_specnext->setChecked(conditions_.no_special_runs);
    cb_rcnumlimit->setChecked(conditions_.total.enabled);
    combo_rcnum_from->setCurrentText(QString::number(conditions_.total.from));
    combo_rcnum_to->setCurrentText(QString::number(conditions_.total.to));
    rows->show_conditions();
    for (ListConditionPage* page : {page_selfzb, page_selfcond, page_wsset})
        page->show_entries();
}

void Tf_zh::take_controls() {
    // Must run before every filter run, because the runs read conditions_, not the widgets. The
    // number choices are not read here: choose_numbers writes them to conditions_ at once.
    rows->take_bounds();
    conditions_.no_history = cb_nothistory->isChecked();
    conditions_.no_equal_gaps = cb_notequaldist->isChecked();
    conditions_.no_special_runs = cb_specnext->isChecked();
    conditions_.total.enabled = cb_rcnumlimit->isChecked();
    // The combos hold only the digits 0..kMaxTotalTolerance, so toInt gets a valid number.
    conditions_.total.from = combo_rcnum_from->currentText().toInt();
    conditions_.total.to = combo_rcnum_to->currentText().toInt();
}

RunSettings Tf_zh::run_settings(QProgressDialog& progress) {
    RunSettings s;
    // Any other entry is an issue number added by refresh_lists.
    if (cb_glqh->currentText() != kNotDrawn) s.filter_issue = cb_glqh->currentText().toInt();
    // The callback holds a reference to progress, so it is valid only while the caller's dialog
    // lives; both callers keep that dialog on the stack for the whole run.
    s.progress = [this, &progress](std::int64_t done, std::int64_t total) {
        // Progress is scaled to the dialog's 0..1000 range in 64-bit arithmetic: 3 of 7 done gives
        // 3*1000/7 = 428, and a total of 0 shows 0.
        progress.setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
        if (progress_observer) progress_observer(progress);
        // Handling events here lets the stop button be pressed; returning false asks the run to
        // stop.
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    return s;
}

// Shown before the run starts and painted at once: the run keeps the event loop busy.
void Tf_zh::open_progress(QProgressDialog& progress, const QString& status) {
    progress.setWindowTitle(QStringLiteral("超强组号"));
    // Window-modal, so the rest of the window cannot start another run while this one is going.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // One window for the whole run, even when a batch reaches the end of a file's run.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.show();
    progress.repaint();
    set_status(status);
    QApplication::processEvents();
}

void Tf_zh::b_filterClick() {
    take_controls();
    // True when the second button was pressed: filter first, then rotate or pick at random from
    // what is left.
    const bool filtered = sender() == b_xzsgl;
    QProgressDialog progress(QString::fromUtf8(kFilteringMessage), QStringLiteral("停止"), 0, 1000,
                             this);
    open_progress(progress, QStringLiteral("超强组号   正在过滤中,请稍候"));
    const RunSettings settings = run_settings(progress);
    // The run writes into a fresh store, so store_ stays as shown if the run is stopped or
    // refused.
    ResultStore fresh;
    RunOutcome outcome;
    if (rb_xzjz->isChecked()) {
        const Guarantee g =
            cb_xzjz->currentIndex() == 0 ? Guarantee::five_keeps_four : Guarantee::four_keeps_four;
        outcome = run_rotation(ctx_.ws, conditions_, fresh, settings, g, filtered,
                               [this](const std::string& title, const std::string& text) {
                                   return ctx_.prompter.ask(text_of(title), text_of(text),
                                                            Prompter::Buttons::ok_cancel) ==
                                          Prompter::Answer::ok;
                               });
    } else if (rb_jxzh->isChecked()) {
        bool ok = false;
        const int n = me_jxzh->text().trimmed().toInt(&ok);
        // An empty or unreadable count falls back to 10, the same default kind_changed fills in.
        outcome = run_random_pick(ctx_.ws, conditions_, fresh, settings, ok ? n : 10, filtered,
                                  default_random());
    } else {
        outcome = run_plain_filter(ctx_.ws, conditions_, fresh, settings);
    }
    // Hidden before finish_run, so any message it shows is not stuck under the modal progress
    // window.
    progress.hide();
    finish_run(outcome, std::move(fresh), true);
}

void Tf_zh::b_contfilterClick() {
    take_controls();
    QProgressDialog progress(QString::fromUtf8(kContinueFilteringMessage), QStringLiteral("停止"),
                             0, 1000, this);
    open_progress(progress, QStringLiteral("超强组号   正在筛选中,请稍候"));
    // Continued filtering narrows a copy of the current results, so a stopped run leaves store_ as
    // shown.
    ResultStore fresh = copy_of_results();
    const RunOutcome outcome =
        run_continue_filter(ctx_.ws, conditions_, fresh, run_settings(progress));
    progress.hide();
    finish_run(outcome, std::move(fresh), true);
    // The list's own count line follows the run's timing line here.
    if (outcome.status == RunOutcome::Status::done)
        set_status(text_of(main_result_status(store_.count())));
}

// A stopped or refused run leaves the shown results as they were.
void Tf_zh::finish_run(const RunOutcome& outcome, ResultStore fresh, bool ring) {
    if (outcome.status == RunOutcome::Status::refused) {
        // A run the user called off (the wide rotation's "取消") has nothing to say.
        if (!outcome.message.empty()) ctx_.prompter.message(text_of(outcome.message));
        set_status(text_of(main_result_status(store_.count())));
        return;
    }
    if (outcome.status == RunOutcome::Status::stopped) {
        set_status(QStringLiteral("超强组号  过滤已停止，保留原有结果"));
        return;
    }
    // Only a completed run gets here. Its results replace the old ones and start with no prize
    // check and no mapping back.
    store_ = std::move(fresh);
    store_.prize_checked = false;
    mapped_back_ = false;
    if (ring) {
        // ring_ keeps the run's conditions under app_dir. A failure is reported, but the new
        // results stay.
        const std::string error = ring_.save_run(ctx_.ws.app_dir, conditions_, number_span());
        if (!error.empty()) ctx_.prompter.message(text_of(error));
    }
    // show_page sets the count status; the run's own message then replaces it.
    show_page(1);
    set_status(text_of(outcome.message));
}

void Tf_zh::show_page(int page) {
    const QString zh = text_of(ctx_.ws.cur.zh_label);
    model_->show_page(page, zh);
    const int count = store_.count();
    const int k = store_.numbers_per_result();
    // The header has a 序号 column, one column per number and a hit-count column: with six numbers
    // and the label "红" it reads 序号, 红1 to 红6, 中奖号个数.
    QStringList header{QStringLiteral("序号")};
    for (int i = 1; i <= k; ++i)
        header << zh + QString::number(i);
    header << QStringLiteral("中奖号个数");
    // Column sizing uses the last row shown on this page, as given by result_page_rows.
    size_result_columns(sg_zqresult, header, k, result_page_rows(count, page).last);
    hide_header_row(sg_zqresult);
    l_zhgl_tzresult->setText(text_of(result_total_label(count)));
    l_zh_pageinfo->setText(text_of(result_page_label(page, result_page_count(count))));
    // Callers that want a different status set it after this call.
    set_status(text_of(main_result_status(count)));
    // Filtering again needs results to filter: a run or a load brings them.
    b_contfilter->setEnabled(count > 0);
}

// Copies entry by entry, keeping each result's failure slot and hits as well as prize_checked, so
// a continued run starts from the same state the grid shows.
ResultStore Tf_zh::copy_of_results() const {
    ResultStore out;
    out.clear(store_.numbers_per_result());
    for (int i = 1; i <= store_.count(); ++i) {
        out.append(store_.at(i), store_.failure_slot(i));
        out.set_hits(i, store_.hits(i));
    }
    out.prize_checked = store_.prize_checked;
    return out;
}

int Tf_zh::current_page() const {
    // The model is the only holder of the current page number.
    return model_->page();
}

void Tf_zh::rebuild_number_controls() {
    // Type changes reach the rows and list pages first; then the controls are refilled from
    // conditions_ and the special area is refreshed.
    rows->set_type(type_numbers(ctx_.ws.cur));
    for (ListConditionPage* page : {page_selfzb, page_selfcond, page_wsset})
        page->set_numbers(ctx_.ws.cur.cur_zhgs, ctx_.ws.cur.cur_zh_to);
    show_conditions();
    special_area->refresh_type();
}

void Tf_zh::show_special_pages(const SpecialPages& pages) {
    const auto apply = [this](QWidget* page, const std::optional<bool>& on) {
        // An empty optional leaves that tab as it is; only a set value shows or hides it.
        if (on) pc_zh->setTabVisible(pc_zh->indexOf(page), *on);
    };
    apply(ts_blue, pages.blue_filter);
    apply(ts_fq, pages.second_filter);
    apply(ts_sqpp, pages.both_match);
}

void Tf_zh::set_area_captions(const QString& main_area, const QString& special_area) {
    pc_zh->setTabText(pc_zh->indexOf(ts_main), main_area);
    // The blue and second-area tabs both take the special-area caption.
    pc_zh->setTabText(pc_zh->indexOf(ts_blue), special_area);
    pc_zh->setTabText(pc_zh->indexOf(ts_fq), special_area);
}

// Draws can arrive while the window is hidden (the start-up update, the database window): every
// show fits the pages to the type and refills the issue list, keeping a chosen issue that is
// still there.
void Tf_zh::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Read before refresh_lists clears the combo.
    const QString chosen = cb_glqh->currentText();
    show_special_pages(special_pages_for(ctx_.ws.cur.cur_fhgs, ctx_.ws.cur.spec_label));
    refresh_lists();
    const int at = cb_glqh->findText(chosen);
    if (at >= 0) cb_glqh->setCurrentIndex(at);
}

void Tf_zh::refresh_lists() {
    cb_glqh->clear();
    const t_s_dm& s = ctx_.ws.s_dm;
    for (int n = 1; n <= s.record_count(); ++n) {
        // Field 0 of each record is read as its issue number; values above 9999997 are not listed.
        const int issue = s.record(n)[0];
        if (issue <= 9999997) cb_glqh->addItem(QString::number(issue));
    }
    // Added last and selected, so by default a fresh list means filtering without a drawn issue.
    cb_glqh->addItem(kNotDrawn);
    cb_glqh->setCurrentIndex(cb_glqh->count() - 1);
}

}  // namespace duzuvad::gui
