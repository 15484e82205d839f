/*
 * Runs the "方案综合" window: a combination page and a comparison page, each with its own grid and
 * controls. The formula count, the list order and the scheme selection are shared by both pages,
 * while the kind and the issue are chosen per page. A change marks the affected pages stale,
 * rebuilds the current one at once, and leaves the other to be rebuilt when its tab is shown. Each
 * build takes the drawn records, fills a SynthesisInput and runs synthesise under a cancellable
 * progress dialog; a result replaces the page's cells and resizes its columns, while a stopped run
 * leaves the grid as it was. The filter buttons go through callbacks the opener sets, and the user
 * is told when none is set.
 */
#include "gui/schemes/synthesis_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "gui/schemes/scheme_cell_delegate.h"
#include "gui/schemes/synthesis_set_dialog.h"

namespace duzuvad::gui {
namespace {

// Once a build has taken this long the user sees it and may stop it.
constexpr int kProgressAfterMs = 200;
// The start issue offered when the opener named none: this many draws from the end.
constexpr int kDefaultSpan = 50;
// The width lists: "默认", then these many steps of this width.
constexpr int kWidthStep = 50;
// With a step of 50 the width lists read 默认, 50, 100 and so on up to 1000.
constexpr int kWidthSteps = 20;

const char* const kPredictItem = "预测期";
const char* const kNoFilterMessage = "超强组号窗口尚未打开，无法导出过滤条件。";

const char* const kStyleCaptions[] = {"红码杀号", "蓝码杀号", "红码提胆", "自定义杀号"};
// Row of "自定义杀号" in the style lists; choose_kind refuses it while no custom set is loaded.
constexpr int kSelfshIndex = 3;

// A style list's row i stands for kSynthesisKinds[i], as kind() reads it; a kind not in that table
// falls back to row 0.
int style_index(SchemeKind kind) {
    const auto* at = std::find(std::begin(kSynthesisKinds), std::end(kSynthesisKinds), kind);
    return at == std::end(kSynthesisKinds) ? 0 : static_cast<int>(at - std::begin(kSynthesisKinds));
}

QComboBox* new_combo(const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setMaxVisibleItems(20);
    return box;
}

QLineEdit* new_edit(const char* name, int width) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    // These boxes only show values the window writes; the user cannot type into them.
    e->setReadOnly(true);
    e->setMinimumWidth(width);
    return e;
}

QPushButton* new_button(const char* caption, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(caption));
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QTableView* new_grid(const char* name, SynthesisGridModel* model) {
    auto* sg = new QTableView;
    sg->setObjectName(QString::fromLatin1(name));
    sg->setModel(model);
    // The delegate is parented to the grid it paints and reads cells from the same model by
    // reference.
    sg->setItemDelegate(new SynthesisCellDelegate(*model, sg));
    set_up_scheme_grid(sg);
    return sg;
}

QComboBox* new_style_combo(const char* name) {
    QComboBox* box = new_combo(name);
    for (const char* caption : kStyleCaptions)
        box->addItem(QString::fromUtf8(caption));
    return box;
}

QComboBox* new_order_combo(const char* name) {
    QComboBox* box = new_combo(name);
    box->addItems({QStringLiteral("常规显示"), QStringLiteral("按频率从低到高"),
                   QStringLiteral("按频率从高到低")});
    return box;
}

QComboBox* new_width_combo(const char* name) {
    QComboBox* box = new_combo(name);
    box->addItem(QStringLiteral("默认"));
    for (int i = 1; i <= kWidthSteps; ++i)
        box->addItem(QString::number(i * kWidthStep));
    return box;
}

QHBoxLayout* labelled(const QString& caption, QWidget* w) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(new QLabel(caption));
    row->addWidget(w);
    return row;
}

// The drawn records of the store: a user's "预测区" placeholder stays out of the rows.
DrawView drawn_records(const AppContext& ctx) {
    return drawn_history(ctx.ws.s_dm.view());
}

// The widest text of a column over the given rows, with the grid's margin.
int widest(const SynthesisGridModel& model, const QFontMetrics& fm, int column) {
    // The widest cell of the column over every row plus 20 pixels of margin; a widest text of 64
    // gives 84.
    int w = 0;
    for (int r = 0; r < model.rowCount(); ++r)
        w = std::max(w, synthesis_text_width(model.cell(r, column), fm));
    return w + 20;
}

}  // namespace

Tf_fazh::Tf_fazh(AppContext& ctx, const SchemeSets& sets, SynthesisOpening opening, QWidget* parent)
    : QDialog(parent), ctx_(ctx), sets_(sets), custom_(std::move(opening.custom)) {
    setObjectName(QStringLiteral("Tf_fazh"));
    setWindowTitle(QStringLiteral("方案综合"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(1100, 680);
    pc_fazh = new QTabWidget;
    pc_fazh->setObjectName(QStringLiteral("pc_fazh"));
    ts_fazh = build_combination_page();
    ts_fabj = build_comparison_page();
    pc_fazh->addTab(ts_fazh, QStringLiteral("方案组合"));
    pc_fazh->addTab(ts_fabj, QStringLiteral("方案比较"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(pc_fazh);

    for (QLineEdit* e : {e_fazh_zbm, e_fabj_zbm})
        e->setText(QString::fromStdString(custom_.indicator));
    fill_issues(opening.start_issue);
    // Both pages start on the opener's kind; a refusal is said once.
    choose_kind(combination_page, style_index(opening.kind));
    choose_kind(comparison_page, cb_fazh_style->currentIndex());

    connect(pc_fazh, &QTabWidget::currentChanged, this, [this](int index) {
        // Only a page marked stale is rebuilt when its tab is shown; a page built under the
        // current settings keeps its grid.
        if (index >= 0 && stale_[index]) build(static_cast<Page>(index));
    });
    connect(cb_fazh_style, &QComboBox::activated, this, &Tf_fazh::fazhStyleChange);
    connect(cb_fabj_style, &QComboBox::activated, this, &Tf_fazh::fabjStyleChange);
    for (QComboBox* box : {cb_fazh_gsgs, cb_fabj_gsgs})
        connect(box, &QComboBox::activated, this, &Tf_fazh::gsgsChange);
    for (QComboBox* box : {cb_fazh_lbxs, cb_fabj_lbxs})
        connect(box, &QComboBox::activated, this, &Tf_fazh::lbxsChange);
    connect(cb_fazh_qsq, &QComboBox::activated, this, &Tf_fazh::qsqChange);
    connect(cb_fabj_ycq, &QComboBox::activated, this, &Tf_fazh::ycqChange);
    for (QComboBox* box : {cb_fazh_width, cb_fazh_lastwidth})
        connect(box, &QComboBox::activated, this, &Tf_fazh::widthChange);
    for (QPushButton* b : {b_fazh_update, b_fabj_update})
        connect(b, &QPushButton::clicked, this, &Tf_fazh::updateClick);
    for (QPushButton* b : {b_fazh_set, b_fabj_set})
        connect(b, &QPushButton::clicked, this, &Tf_fazh::setClick);
    for (QPushButton* b : {b_fazh_selfcond, b_fabj_selfcond})
        connect(b, &QPushButton::clicked, this, &Tf_fazh::selfcondClick);
    for (QPushButton* b : {b_fazh_selfzb, b_fabj_selfzb})
        connect(b, &QPushButton::clicked, this, &Tf_fazh::selfzbClick);
}

QWidget* Tf_fazh::build_combination_page() {
    fazh_model = new SynthesisGridModel(this);
    sg_fazh = new_grid("sg_fazh", fazh_model);
    cb_fazh_style = new_style_combo("cb_fazh_style");
    cb_fazh_gsgs = new_combo("cb_fazh_gsgs");
    cb_fazh_lbxs = new_order_combo("cb_fazh_lbxs");
    cb_fazh_qsq = new_combo("cb_fazh_qsq");
    cb_fazh_width = new_width_combo("cb_fazh_width");
    cb_fazh_lastwidth = new_width_combo("cb_fazh_lastwidth");
    e_fazh_zbm = new_edit("e_fazh_zbm", 220);
    b_fazh_update = new_button("更新", "b_fazh_update");
    b_fazh_set = new_button("方案组合设置", "b_fazh_set");
    b_fazh_selfcond = new_button("自设条件过滤", "b_fazh_selfcond");
    b_fazh_selfzb = new_button("自定义指标过滤", "b_fazh_selfzb");

    auto* box = new QGroupBox;
    auto* grid = new QVBoxLayout(box);
    auto* first = new QHBoxLayout;
    first->addLayout(labelled(QStringLiteral("方案类型"), cb_fazh_style));
    first->addSpacing(8);
    first->addLayout(labelled(QStringLiteral("公式个数"), cb_fazh_gsgs));
    first->addSpacing(8);
    first->addWidget(cb_fazh_lbxs);
    first->addSpacing(8);
    first->addLayout(labelled(QStringLiteral("起始期"), cb_fazh_qsq));
    first->addSpacing(8);
    first->addLayout(labelled(QStringLiteral("指标名称："), e_fazh_zbm), 1);
    grid->addLayout(first);
    auto* second = new QHBoxLayout;
    second->addLayout(labelled(QStringLiteral("方案列宽"), cb_fazh_width));
    second->addSpacing(8);
    second->addLayout(labelled(QStringLiteral("组合列宽"), cb_fazh_lastwidth));
    second->addStretch(1);
    for (QPushButton* b : {b_fazh_update, b_fazh_set, b_fazh_selfcond, b_fazh_selfzb})
        second->addWidget(b);
    grid->addLayout(second);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ts_fazh"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sg_fazh, 1);
    layout->addWidget(box);
    return page;
}

QWidget* Tf_fazh::build_comparison_page() {
    fabj_model = new SynthesisGridModel(this);
    sg_fabj = new_grid("sg_fabj", fabj_model);
    cb_fabj_style = new_style_combo("cb_fabj_style");
    cb_fabj_gsgs = new_combo("cb_fabj_gsgs");
    cb_fabj_lbxs = new_order_combo("cb_fabj_lbxs");
    cb_fabj_ycq = new_combo("cb_fabj_ycq");
    e_fabj_ycq = new_edit("e_fabj_ycq", 200);
    e_fabj_zbm = new_edit("e_fabj_zbm", 220);
    e_fabj_zbz = new_edit("e_fabj_zbz", 80);
    b_fabj_update = new_button("更新", "b_fabj_update");
    b_fabj_set = new_button("方案组合设置", "b_fabj_set");
    b_fabj_selfcond = new_button("过滤条件", "b_fabj_selfcond");
    b_fabj_selfzb = new_button("自定义指标过滤", "b_fabj_selfzb");

    auto* box = new QGroupBox;
    auto* grid = new QVBoxLayout(box);
    auto* first = new QHBoxLayout;
    first->addLayout(labelled(QStringLiteral("方案类型"), cb_fabj_style));
    first->addSpacing(8);
    first->addLayout(labelled(QStringLiteral("公式个数"), cb_fabj_gsgs));
    first->addSpacing(8);
    first->addWidget(cb_fabj_lbxs);
    first->addSpacing(8);
    first->addLayout(labelled(QStringLiteral("期号"), cb_fabj_ycq));
    first->addWidget(e_fabj_ycq, 1);
    grid->addLayout(first);
    auto* second = new QHBoxLayout;
    second->addLayout(labelled(QStringLiteral("指标名称："), e_fabj_zbm), 1);
    second->addSpacing(8);
    second->addLayout(labelled(QStringLiteral("当前指标值："), e_fabj_zbz));
    second->addStretch(1);
    for (QPushButton* b : {b_fabj_update, b_fabj_set, b_fabj_selfcond, b_fabj_selfzb})
        second->addWidget(b);
    grid->addLayout(second);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ts_fabj"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sg_fabj, 1);
    layout->addWidget(box);
    return page;
}

Tf_fazh::PageControls Tf_fazh::controls(Page page) const {
    // The four controls of a page, so the shared handlers and builders act on either page alike.
    if (page == combination_page) return {cb_fazh_style, cb_fazh_gsgs, cb_fazh_lbxs, e_fazh_zbm};
    return {cb_fabj_style, cb_fabj_gsgs, cb_fabj_lbxs, e_fabj_zbm};
}

Tf_fazh::Page Tf_fazh::current_page() const {
    // Any index other than the comparison tab, including -1 for none, counts as the combination
    // page.
    return pc_fazh->currentIndex() == comparison_page ? comparison_page : combination_page;
}

SchemeKind Tf_fazh::kind(Page page) const {
    // Clamped, so no current row (-1) or an index past the table still names a valid kind.
    const int index = std::clamp(controls(page).style->currentIndex(), 0,
                                 static_cast<int>(std::size(kSynthesisKinds)) - 1);
    return kSynthesisKinds[index];
}

const SchemeSet& Tf_fazh::set_of(SchemeKind kind) const {
    // The custom kind's set comes from the opening; every other kind's from the shared scheme
    // sets.
    return kind == SchemeKind::selfsh ? custom_.schemes : sets_.of(kind);
}

void Tf_fazh::choose_kind(Page page, int index) {
    QComboBox* style = controls(page).style;
    // Without a loaded custom set the custom row is refused with a message and the first kind
    // chosen instead.
    if (index == kSelfshIndex && !custom_.loaded()) {
        ctx_.prompter.message(QString::fromUtf8(kSelfshNotLoadedMessage));
        index = 0;
    }
    // Signals are held back while the index is set here, so listeners on the box see no change the
    // user did not make.
    const QSignalBlocker quiet(style);
    style->setCurrentIndex(index);
    fill_counts(page);
}

// The count list holds the kind's slots; the shared count stays when the kind has it.
void Tf_fazh::fill_counts(Page page) {
    QComboBox* gsgs = controls(page).gsgs;
    // At least one slot, so the count list always holds "1" and the index set below is never -1.
    const int slots = std::max(1, set_of(kind(page)).slots());
    const QSignalBlocker quiet(gsgs);
    gsgs->clear();
    for (int g = 1; g <= slots; ++g)
        gsgs->addItem(QString::number(g));
    // count_ itself is left alone: with count_ 5 and a kind of 3 slots the list shows "3", and a
    // later kind of 6 slots shows "5" again.
    gsgs->setCurrentIndex(std::min(count_, slots) - 1);
}

void Tf_fazh::fill_issues(std::int32_t start_issue) {
    const DrawView drawn = drawn_records(ctx_);
    QStringList issues;
    issues.reserve(drawn.count);
    // The default start is 50 draws from the end: with 120 draws it is row 70, the issue of draw
    // 71; with fewer than 50 it is row 0.
    int start = std::max(0, drawn.count - kDefaultSpan);
    for (int i = 1; i <= drawn.count; ++i) {
        issues << QString::number(drawn.record_at(i)[0]);
        // A drawn issue equal to the opener's start overrides the default; the row is i - 1
        // because list rows count from 0 and draws from 1.
        if (drawn.record_at(i)[0] == start_issue) start = i - 1;
    }
    const QSignalBlocker quiet_qsq(cb_fazh_qsq);
    const QSignalBlocker quiet_ycq(cb_fabj_ycq);
    cb_fazh_qsq->clear();
    cb_fazh_qsq->addItems(issues);
    // An empty history leaves no start chosen.
    cb_fazh_qsq->setCurrentIndex(drawn.count > 0 ? start : -1);
    cb_fabj_ycq->clear();
    cb_fabj_ycq->addItems(issues);
    // The comparison list ends with the predict item and starts on it, so the window opens on the
    // next draw.
    cb_fabj_ycq->addItem(QString::fromUtf8(kPredictItem));
    cb_fabj_ycq->setCurrentIndex(cb_fabj_ycq->count() - 1);
}

void Tf_fazh::FormShow() {
    build(current_page());
}

void Tf_fazh::fazhStyleChange(int index) {
    choose_kind(combination_page, index);
    build(combination_page);
}

void Tf_fazh::fabjStyleChange(int index) {
    choose_kind(comparison_page, index);
    build(comparison_page);
}

void Tf_fazh::gsgsChange(int index) {
    // count_ counts from 1, the list's rows from 0.
    count_ = index + 1;
    for (const Page page : {combination_page, comparison_page}) {
        QComboBox* gsgs = controls(page).gsgs;
        const QSignalBlocker quiet(gsgs);
        // Each page's list is clamped to its own length, since the two kinds may hold different
        // numbers of slots.
        gsgs->setCurrentIndex(std::min(count_, gsgs->count()) - 1);
        // Both pages are marked stale but only the shown one is built now; the other is built when
        // its tab is shown.
        stale_[page] = true;
    }
    build(current_page());
}

void Tf_fazh::lbxsChange(int index) {
    for (const Page page : {combination_page, comparison_page}) {
        const QSignalBlocker quiet(controls(page).lbxs);
        controls(page).lbxs->setCurrentIndex(index);
        stale_[page] = true;
    }
    build(current_page());
}

void Tf_fazh::qsqChange(int) {
    // The start issue belongs to the combination page only, so the comparison page is neither
    // marked nor rebuilt.
    build(combination_page);
}

void Tf_fazh::ycqChange(int) {
    build(comparison_page);
}

void Tf_fazh::widthChange(int) {
    // A width change only resizes the combination columns; nothing is recomputed.
    size_combination_columns();
}

void Tf_fazh::updateClick() {
    // The comparison page's button always builds that page; any other sender builds whichever page
    // is shown.
    build(sender() == b_fabj_update ? comparison_page : current_page());
}

void Tf_fazh::setClick() {
    Tf_fazh_set dialog(selection_, this);
    // The result of exec is not checked because the dialog always closes accepted; its selection
    // replaces the shared one and both pages go stale.
    dialog.exec();
    selection_ = dialog.selection();
    stale_[combination_page] = stale_[comparison_page] = true;
    build(current_page());
}

void Tf_fazh::selfcondClick() {
    // add_self_condition is set by the opener; while it is empty the user is told the filter
    // window is not open.
    if (!add_self_condition) {
        ctx_.prompter.message(QString::fromUtf8(kNoFilterMessage));
        return;
    }
    add_self_condition();
}

void Tf_fazh::selfzbClick() {
    // The page follows the button pressed, falling back to the shown page for any other caller.
    const Page page = sender() == b_fabj_selfzb   ? comparison_page
                      : sender() == b_fazh_selfzb ? combination_page
                                                  : current_page();
    if (kind(page) != SchemeKind::selfsh) {
        ctx_.prompter.message(QString::fromUtf8(kChooseSelfshFirstMessage));
        return;
    }
    if (!add_custom_condition) {
        ctx_.prompter.message(QString::fromUtf8(kNoFilterMessage));
        return;
    }
    // Hands the custom indicator's name on with the fixed bounds 0 and 999.
    add_custom_condition(QString::fromStdString(custom_.indicator), 0, 999);
}

void Tf_fazh::build(Page page) {
    if (page == combination_page)
        build_combination();
    else
        build_comparison();
}

std::optional<Synthesis> Tf_fazh::run(SynthesisInput input) {
    // The shared settings are filled here for both pages; the count is capped at the kind's slots,
    // so count_ 5 with 3 slots gives 3.
    input.set = &set_of(input.kind);
    input.selection = selection_;
    input.count = std::min(count_, std::max(1, input.set->slots()));
    // The order is read from the combination page's box; lbxsChange keeps both boxes on the same
    // row.
    input.order = static_cast<SchemeListOrder>(std::max(0, cb_fazh_lbxs->currentIndex()));
    if (input.kind == SchemeKind::selfsh) input.expression = custom_.indicator;

    // The bar runs on a fixed scale of 0 to 1000 whatever the number of steps, and shows only once
    // a build has run for 200 ms.
    QProgressDialog progress(QStringLiteral("正在综合，请稍候"), QStringLiteral("停止"), 0, 1000,
                             this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressAfterMs);
    // Auto close and auto reset are off so that reaching the top of the scale does not hide or
    // reset the dialog before synthesise returns.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    std::optional<Synthesis> s =
        synthesise(input, ctx_.ws.indicator_context(), [&](std::int64_t done, std::int64_t total) {
            // Scaled to thousandths: 37 of 120 done gives 308; a total of 0 shows 0.
            progress.setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
            if (progress_observer) progress_observer(progress);
            // Processing events here is what lets the stop button be clicked mid-run; once it is,
            // the callback answers false.
            QApplication::processEvents();
            return !progress.wasCanceled();
        });
    progress.hide();
    return s;
}

void Tf_fazh::build_combination() {
    const DrawView drawn = drawn_records(ctx_);
    // With no drawn records the result and the grid are cleared instead of running a build.
    if (drawn.count == 0) {
        combination_.reset();
        fazh_model->set_cells({});
        return;
    }
    SynthesisInput input;
    input.kind = kind(combination_page);
    input.history = drawn;
    // The list row becomes a 1-based draw index, clamped: no row chosen (-1) starts at draw 1.
    input.start = std::clamp(cb_fazh_qsq->currentIndex() + 1, 1, drawn.count);
    std::optional<Synthesis> s = run(input);
    if (!s) return;  // stopped: the grid keeps what it showed
    combination_ = std::move(s);
    stale_[combination_page] = false;
    fazh_model->set_cells(combination_cells(*combination_));
    // Columns are sized after the new cells are in, since widths are measured from them.
    size_combination_columns();
    // Column 1 of the last row is selected and scrolled to, so the newest row is in view after
    // each build.
    const QModelIndex last = fazh_model->index(fazh_model->rowCount() - 1, 1);
    sg_fazh->setCurrentIndex(last);
    sg_fazh->scrollTo(last);
    say_failure(*combination_);
}

void Tf_fazh::build_comparison() {
    const DrawView drawn = drawn_records(ctx_);
    if (drawn.count == 0) {
        comparison_.reset();
        fabj_model->set_cells({});
        return;
    }
    // Only the chosen draw is needed: the history ends there, so it is the first row built.
    const int chosen = cb_fabj_ycq->currentIndex() + 1;
    // The predict item sits after every drawn issue, so with 120 draws its row 120 gives 121 and
    // counts as predict, as does no row chosen (0).
    const bool predict = chosen < 1 || chosen > drawn.count;
    SynthesisInput input;
    input.kind = kind(comparison_page);
    input.history = drawn;
    // The predict case passes no draw to set_comparison_rows.
    set_comparison_rows(input, predict ? std::nullopt : std::optional<int>(chosen));
    std::optional<Synthesis> s = run(input);
    // A stopped run or one with no rows leaves the page, its grid and its stale mark as they were.
    if (!s || s->rows.empty()) return;
    comparison_ = std::move(s);
    stale_[comparison_page] = false;
    const SynthesisRow& row = comparison_->rows.front();
    fabj_model->set_cells(comparison_cells(*comparison_, row));
    size_comparison_columns();
    e_fabj_ycq->setText(predict ? QString::fromUtf8(kNotDrawnText)
                                : QString::fromStdString(comparison_draw_text(
                                      drawn.record_at(chosen), ctx_.ws.indicator_context())));
    // The indicator value is shown only for the custom kind on a drawn issue whose row holds one;
    // otherwise the box is emptied.
    e_fabj_zbz->setText(comparison_->kind == SchemeKind::selfsh && !predict && row.indicator
                            ? QString::number(*row.indicator)
                            : QString());
    say_failure(*comparison_);
}

// A formula that failed is said once the grid shows what the others gave.
void Tf_fazh::say_failure(const Synthesis& s) {
    // The general failure is said before the indicator's, each only when not empty.
    for (const std::string& failure : {s.failure, s.indicator_failure})
        if (!failure.empty()) ctx_.prompter.message(QString::fromStdString(failure));
}

void Tf_fazh::size_combination_columns() {
    const QFontMetrics fm(sg_fazh->font());
    const int columns = fazh_model->columnCount();
    const auto chosen = [](const QComboBox* box) {
        // Row 0, "默认", gives 0, which means fit to content.
        return box->currentIndex() > 0 ? box->currentText().toInt() : 0;
    };
    const int scheme_width = chosen(cb_fazh_width);
    const int last_width = chosen(cb_fazh_lastwidth);
    for (int c = 0; c < columns; ++c) {
        int w = 0;
        // The last column holds the combined list: the chosen width if any, else the wider of its
        // widest cell and the width of " 00  " times ctx_.ws.cur.cur_zh_to.
        if (c == columns - 1)
            w = last_width > 0 ? last_width
                               : std::max(fm.horizontalAdvance(QStringLiteral(" 00  ")) *
                                              ctx_.ws.cur.cur_zh_to,
                                          widest(*fazh_model, fm, c));
        else if (c >= 3 && scheme_width > 0)
            w = scheme_width;
        else
            w = widest(*fazh_model, fm, c);
        sg_fazh->setColumnWidth(c, w);
    }
}

void Tf_fazh::size_comparison_columns() {
    const QFontMetrics fm(sg_fabj->font());
    for (int c = 0; c < fabj_model->columnCount(); ++c)
        sg_fabj->setColumnWidth(c, std::max(widest(*fabj_model, fm, c), 80));
}

}  // namespace duzuvad::gui
