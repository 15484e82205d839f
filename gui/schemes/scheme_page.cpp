/*
 * Builds and drives one scheme page: a grid of run results above selectors for the scheme, the
 * count of formulas in use, the slot, the start issue and the list order, plus the formula editor
 * and its buttons. Selector changes refill the slot list, show the chosen slot's formula from the
 * kind's SchemeSet (or from the loaded custom-kill definition on the selfsh page), and rerun the
 * analysis through run_scheme under a modal progress dialog that can stop it. A finished run is
 * kept in run_ and fills the grid model; presses on grid rows then drill down into m_hm, and
 * intersection counts come from the same run. The search and optimise windows are opened with the
 * current expression and start issue, and their results go into the editor or, when optimising,
 * into the scheme and its file.
 */
#include "gui/schemes/scheme_page.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/data/number_text.h"
#include "engine/schemes/scheme_synthesis.h"
#include "gui/formula/formula_assistant.h"
#include "gui/schemes/banker_kill_window.h"
#include "gui/schemes/formula_collection_window.h"
#include "gui/schemes/formula_search_window.h"
#include "gui/schemes/intersection_dialog.h"
#include "gui/schemes/scheme_cell_delegate.h"
#include "gui/schemes/scheme_optimise_window.h"

namespace duzuvad::gui {
namespace {

// Once a run has taken this long the user sees it and may stop it.
constexpr int kProgressAfterMs = 200;
// The start issue offered first: this many draws from the end.
constexpr int kDefaultSpan = 50;

// Shown by saving and analysing on the custom page while no definition file has been loaded.
const char* const kNotLoadedMessage = "请先载入自定义杀号文件。";

QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

// AdjustToContents lets each selector widen to its longest item, so the differing captions of each
// kind need no fixed width.
QComboBox* new_combo(const QString& name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

}  // namespace

// Object names are built from the kind's name (sg_<name>, pm_<name>, ts_<name>), so every kind's
// page gets distinct names. The delegate is handed the same model the view shows. cb_qsq stays
// empty until fill_issues is called.
SchemePage::SchemePage(AppContext& ctx, SchemeKind kind, SchemeSets& sets, const int& type_index,
                       QWidget* parent)
    : QWidget(parent), ctx_(ctx), kind_(kind), sets_(sets), type_index_(type_index) {
    const QString name = QString::fromLatin1(info().name);
    setObjectName(QStringLiteral("ts_") + name);
    grid_model = new SchemeGridModel(SchemeGridStyle::of(kind), this);
    sg = new QTableView;
    sg->setObjectName(QStringLiteral("sg_") + name);
    sg->setModel(grid_model);
    sg->setItemDelegate(new SchemeCellDelegate(*grid_model, sg));
    set_up_scheme_grid(sg);
    // Mouse presses reach the viewport, not the view, so the filter is installed there;
    // eventFilter turns each press into a drill-down.
    sg->viewport()->installEventFilter(this);
    pm = new QMenu(this);
    pm->setObjectName(QStringLiteral("pm_") + name);
    n_fazh = pm->addAction(QStringLiteral("方案综合"));
    n_fazh->setObjectName(QStringLiteral("n_fazh"));
    connect(n_fazh, &QAction::triggered, this, &SchemePage::fazhClick);
    sg->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested point is in viewport coordinates, so it is mapped to screen coordinates before
    // the menu pops up.
    connect(sg, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm->popup(sg->viewport()->mapToGlobal(at)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(sg, 1);
    // The controls box sits between two equal stretches, so it stays centred under the grid at its
    // own width.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(build_controls());
    row->addStretch(1);
    layout->addLayout(row);

    // fill_slots must run first: slot() reads cb_shgs's current index, and an empty combo gives
    // -1, which would make show_slot do nothing.
    fill_slots();
    show_slot();
}

// cb_gsgs offers counts 1..k.slots and starts at item default_count - 1; a default count of 3, for
// example, selects item "3".
QWidget* SchemePage::build_controls() {
    const QString name = QString::fromLatin1(info().name);
    const SchemeKindInfo& k = info();
    cb_fa = new_combo(QStringLiteral("cb_%1_fa").arg(name));
    for (int i = 0; i < kSchemesPerKind; ++i)
        cb_fa->addItem(text_of(scheme_caption(i)));
    cb_gsgs = new_combo(QStringLiteral("cb_%1_gsgs").arg(name));
    for (int g = 1; g <= k.slots; ++g)
        cb_gsgs->addItem(QString::number(g));
    cb_gsgs->setCurrentIndex(k.default_count - 1);
    // Banker kinds name the slot selector cb_<name>_tdgs and the others cb_<name>_shgs; its items
    // are added later by fill_slots.
    cb_shgs = new_combo(
        (k.banker ? QStringLiteral("cb_%1_tdgs") : QStringLiteral("cb_%1_shgs")).arg(name));
    cb_qsq = new_combo(QStringLiteral("cb_%1_qsq").arg(name));
    cb_qsq->setMaxVisibleItems(20);
    cb_lbxs = new_combo(QStringLiteral("cb_%1_lbxs").arg(name));
    cb_lbxs->addItems({QStringLiteral("常规显示"), QStringLiteral("按频率从低到高"),
                       QStringLiteral("按频率从高到低")});
    e_formula = new QLineEdit;
    e_formula->setObjectName(QStringLiteral("e_") + name);
    e_formula->setMinimumWidth(360);

    // Each button is named b_<name>_<role>, e.g. b_<name>_save for "确认修改".
    const auto button = [&name](const char* caption, const char* role) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QStringLiteral("b_%1_%2").arg(name, QString::fromLatin1(role)));
        return b;
    };
    b_fzsr = button("辅助输入", "fzsr");
    b_save = button("确认修改", "save");
    b_start = button("开始分析", "start");
    b_jq = button("交集统计", "jq");
    // Always shown: hidden behind a label's double-click nobody would find them.
    b_gsss = button("单个公式搜索", "gsss");
    b_ygsss = button("更优公式搜索", "ygsss");
    b_yhfa = button("优化当前方案", "yhfa");
    b_sjgs = button("收集当前公式", "sjgs");
    m_hm = new QPlainTextEdit;
    m_hm->setObjectName(QStringLiteral("m_%1_hm").arg(name));
    m_hm->setReadOnly(true);
    // Two lines of the current font plus 12 pixels of frame, so the drill-down line fits without
    // resizing the page.
    m_hm->setFixedHeight(QFontMetrics(m_hm->font()).height() * 2 + 12);
    pb = new QProgressBar;
    pb->setObjectName(QStringLiteral("pb_") + name);
    // Range 0..1 at value 0 shows an empty bar until run_analysis sets the run's step count.
    pb->setRange(0, 1);
    pb->setValue(0);

    auto* box = new QGroupBox;
    auto* grid = new QGridLayout(box);
    auto* selectors = new QHBoxLayout;
    selectors->addWidget(cb_fa);
    selectors->addSpacing(8);
    selectors->addWidget(new QLabel(QString::fromUtf8(k.count_caption)));
    selectors->addWidget(cb_gsgs);
    selectors->addSpacing(8);
    selectors->addWidget(new QLabel(QString::fromUtf8(k.slot_caption)));
    selectors->addWidget(cb_shgs);
    selectors->addSpacing(8);
    selectors->addWidget(new QLabel(QStringLiteral("起始期")));
    selectors->addWidget(cb_qsq);
    selectors->addSpacing(8);
    selectors->addWidget(cb_lbxs);
    selectors->addStretch(1);
    grid->addLayout(selectors, 0, 0, 1, 2);
    auto* formula = new QHBoxLayout;
    formula->addWidget(e_formula, 1);
    for (QPushButton* b : {b_fzsr, b_save, b_start, b_jq, b_gsss, b_ygsss, b_yhfa, b_sjgs})
        formula->addWidget(b);
    grid->addLayout(formula, 1, 0, 1, 2);
    // On the custom page row 2 holds the definition row, which pushes m_hm and pb down to row 3.
    int next = 2;
    if (kind_ == SchemeKind::selfsh) grid->addWidget(build_definition_row(), next++, 0, 1, 2);
    grid->addWidget(m_hm, next, 0);
    grid->addWidget(pb, next, 1, Qt::AlignBottom);
    // The text box takes three quarters of the width and the progress bar one quarter.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);

    // activated is emitted only for user choices, not for setCurrentIndex calls, so refilling or
    // resetting the selectors in code starts no reruns.
    connect(cb_fa, &QComboBox::activated, this, &SchemePage::faChange);
    connect(cb_gsgs, &QComboBox::activated, this, &SchemePage::gsgsChange);
    connect(cb_shgs, &QComboBox::activated, this, &SchemePage::shgsChange);
    connect(cb_qsq, &QComboBox::activated, this, &SchemePage::qsqChange);
    connect(cb_lbxs, &QComboBox::activated, this, &SchemePage::lbxsChange);
    connect(b_save, &QPushButton::clicked, this, &SchemePage::saveClick);
    connect(b_fzsr, &QPushButton::clicked, this, &SchemePage::fzsrClick);
    connect(b_start, &QPushButton::clicked, this, &SchemePage::startClick);
    connect(b_jq, &QPushButton::clicked, this, &SchemePage::jqClick);
    connect(b_gsss, &QPushButton::clicked, this, &SchemePage::gsssClick);
    connect(b_ygsss, &QPushButton::clicked, this, &SchemePage::ygsssClick);
    connect(b_yhfa, &QPushButton::clicked, this, &SchemePage::yhfaClick);
    connect(b_sjgs, &QPushButton::clicked, this, &SchemePage::sjgsClick);
    return box;
}

// The fields are filled by loadClick from the loaded definition.
QWidget* SchemePage::build_definition_row() {
    b_load = new QPushButton(QStringLiteral("载入自定义杀号"));
    b_load->setObjectName(QStringLiteral("b_selfsh_load"));
    e_zb = new QLineEdit;
    e_zb->setObjectName(QStringLiteral("e_selfsh_zb"));
    e_qzfrom = new QLineEdit;
    e_qzfrom->setObjectName(QStringLiteral("e_qzfrom"));
    e_qzto = new QLineEdit;
    e_qzto->setObjectName(QStringLiteral("e_qzto"));
    // The definition is changed in its file; these show what was loaded.
    for (QLineEdit* e : {e_zb, e_qzfrom, e_qzto})
        e->setReadOnly(true);
    e_qzfrom->setFixedWidth(90);
    e_qzto->setFixedWidth(90);
    connect(b_load, &QPushButton::clicked, this, &SchemePage::loadClick);

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(b_load);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("要杀号的指标:")));
    layout->addWidget(e_zb, 1);
    layout->addSpacing(8);
    layout->addWidget(e_qzfrom);
    layout->addWidget(new QLabel(QStringLiteral("<=指标取值范围<=")));
    layout->addWidget(e_qzto);
    return row;
}

// The custom page reads its schemes from its own loaded definition; every other kind reads the
// window-owned sets_.
const SchemeSet& SchemePage::set() const {
    return kind_ == SchemeKind::selfsh ? definition_.schemes : sets_.of(kind_);
}

// Slot items run 1..count(); with 4 formulas in use the slots are 1..4 and slot 1 is selected. The
// blocker keeps the combo's signals quiet during the refill.
void SchemePage::fill_slots() {
    const QSignalBlocker quiet(cb_shgs);
    cb_shgs->clear();
    for (int s = 1; s <= count(); ++s)
        cb_shgs->addItem(QString::number(s));
    cb_shgs->setCurrentIndex(0);
}

void SchemePage::show_slot() {
    // Leaves the editor as it is when no scheme or slot is selected (index -1) or the slot lies
    // beyond the set's slots, e.g. slot index 4 of a set with 4 slots.
    if (scheme() < 0 || slot() < 0 || slot() >= set().slots()) return;
    e_formula->setText(text_of(set().formula(scheme(), slot())));
}

// Items are the first field of drawn records 1..count in order. The selection is count - 50: with
// 120 draws item 70 (the 71st issue) starts, with 30 draws the first.
void SchemePage::fill_issues() {
    const QSignalBlocker quiet(cb_qsq);
    cb_qsq->clear();
    SchemeRunInput shown;
    // The history is filled the same way run_analysis fills it, so combo position i is the run's
    // start issue i + 1.
    set_scheme_history(shown, ctx_.ws.s_dm.view());
    const DrawView drawn = shown.history;
    QStringList issues;
    issues.reserve(drawn.count);
    for (int i = 1; i <= drawn.count; ++i)
        issues << QString::number(drawn.record_at(i)[0]);
    cb_qsq->addItems(issues);
    cb_qsq->setCurrentIndex(std::max(0, drawn.count - kDefaultSpan));
}

void SchemePage::show_loaded_sets() {
    // The old run is dropped, so the grid, drill-downs and intersection counts no longer refer to
    // the replaced schemes.
    run_.reset();
    grid_model->clear();
    m_hm->clear();
    fill_slots();
    show_slot();
}

void SchemePage::faChange(int) {
    show_slot();
    run_analysis();
}

// Every page shows the slot its selector names, so "确认修改" stores where the user looks.
void SchemePage::gsgsChange(int) {
    // A new count rebuilds the slot list, which selects slot 1 again.
    fill_slots();
    show_slot();
    run_analysis();
}

// The run depends on the scheme and its formulas in use, not on the viewed slot, so only the
// editor changes.
void SchemePage::shgsChange(int) {
    show_slot();
}

void SchemePage::qsqChange(int) {
    run_analysis();
}

// The chosen order is part of the run input, so the grid is rebuilt.
void SchemePage::lbxsChange(int) {
    show_slot();
    run_analysis();
}

void SchemePage::startClick() {
    run_analysis();
}

// Writes the editor text into the selected scheme and slot, either into the custom definition or
// into the kind's scheme file. A returned error is shown, and the analysis reruns in either case.
void SchemePage::saveClick() {
    std::string error;
    if (kind_ == SchemeKind::selfsh) {
        if (!definition_.loaded()) {
            ctx_.prompter.message(QString::fromUtf8(kNotLoadedMessage));
            return;
        }
        error = store_custom_kill_formula(definition_, scheme(), slot(),
                                          e_formula->text().toStdString());
    } else {
        error = store_scheme_formula(ctx_.ws.app_dir, type_index_, kind_, sets_, scheme(), slot(),
                                     e_formula->text().toStdString());
    }
    if (!error.empty()) ctx_.prompter.message(text_of(error));
    run_analysis();
}

void SchemePage::fzsrClick() {
    // A cancelled assistant returns nothing and leaves the editor as it was.
    if (const std::optional<QString> formula = Tf_fzsr::ask(ctx_, this))
        e_formula->setText(*formula);
}

void SchemePage::loadClick() {
    // The filter is the caption, "|*" and the suffix, and the dialog starts in the workspace's
    // save folder.
    const QString file =
        ctx_.prompter.open_file({QStringLiteral(" 打开自定义杀号存储文件"),
                                 QString::fromUtf8(kCustomKillFilter) + QStringLiteral("|*") +
                                     QString::fromUtf8(kCustomKillSuffix),
                                 QString::fromStdString(ctx_.ws.data_path("save").string()),
                                 {}});
    // An empty name means the dialog was cancelled; nothing changes.
    if (file.isEmpty()) return;
    CustomKillRead read = read_custom_kill_file(file.toStdString());
    // A failed read shows its error and keeps the previously loaded definition.
    if (!read.definition) {
        ctx_.prompter.message(text_of(read.error));
        return;
    }
    // The slot list and editor are refreshed from the new schemes before the rerun, so the run
    // uses the new formulas.
    definition_ = std::move(*read.definition);
    fill_slots();
    show_slot();
    run_analysis();
    e_zb->setText(text_of(definition_.indicator));
    e_qzfrom->setText(QString::number(definition_.lower));
    e_qzto->setText(QString::number(definition_.upper));
}

// Assembles a SchemeRunInput from the selectors and runs it synchronously on this thread; the
// progress callback keeps the UI responsive and lets the user stop.
void SchemePage::run_analysis() {
    if (kind_ == SchemeKind::selfsh && !definition_.loaded()) {
        ctx_.prompter.message(QString::fromUtf8(kNotLoadedMessage));
        return;
    }
    SchemeRunInput input;
    input.kind = kind_;
    set_scheme_history(input, ctx_.ws.s_dm.view());
    // Formulas come from the current scheme, as many as the count selector says.
    input.formulas = set().formulas_in_use(scheme(), count());
    // Combo index i is history issue i + 1; with no selection (-1) the run starts at 1.
    input.start = std::max(1, cb_qsq->currentIndex() + 1);
    // With no selection (-1) the first order is used.
    input.order = static_cast<SchemeListOrder>(std::max(0, cb_lbxs->currentIndex()));
    if (kind_ == SchemeKind::selfsh) {
        input.expression = definition_.indicator;
        input.lower = definition_.lower;
        input.upper = definition_.upper;
    }

    // The dialog counts in thousandths of the run. It appears only once the run outlasts
    // kProgressAfterMs; with autoClose and autoReset off, reaching the maximum neither hides it
    // nor clears wasCanceled.
    QProgressDialog progress(QStringLiteral("正在分析，请稍候"), QStringLiteral("停止"), 0, 1000,
                             this);
    progress.setWindowTitle(QString::fromUtf8(info().caption));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressAfterMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    pb->setValue(0);
    std::optional<SchemeRun> run =
        run_scheme(input, ctx_.ws.indicator_context(), [&](std::int64_t done, std::int64_t total) {
            // pb gets at least one step, so a total of 0 gives range 0..1 at value 0, and done is
            // capped at the step count.
            const int steps = static_cast<int>(std::max<std::int64_t>(total, 1));
            pb->setRange(0, steps);
            pb->setValue(static_cast<int>(std::min<std::int64_t>(done, steps)));
            // Done 250 of total 500 gives 500 thousandths; a total of 0 keeps the dialog at 0.
            progress.setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
            if (progress_observer) progress_observer(progress);
            // Processing events here is what lets the Stop button be pressed during the run;
            // returning false tells run_scheme to stop.
            QApplication::processEvents();
            return !progress.wasCanceled();
        });
    progress.hide();
    // No run comes back, as after a stop, so run_ and the grid keep the previous run.
    if (!run) return;
    run_ = std::move(run);
    grid_model->set_cells(scheme_grid(*run_));
    size_columns();
    // Selects the second column of the last row and scrolls to it, so the newest rows are in view.
    const QModelIndex last = grid_model->index(grid_model->rowCount() - 1, 1);
    sg->setCurrentIndex(last);
    sg->scrollTo(last);
    sg->setFocus();
    // Both texts are checked and each non-empty one is shown in its own message.
    for (const std::string& failure :
         {scheme_failure_text(*run_), scheme_indicator_failure_text(*run_)})
        if (!failure.empty()) ctx_.prompter.message(text_of(failure));
}

// Formula columns start at column 4 on the custom page and 3 elsewhere. Each column gets the
// larger of a design width from a sample text and its widest sampled cell, each plus 20 pixels.
// The list column scales with the formula count: with 3 formulas on another page it is three
// widths of "000" plus 20.
void SchemePage::size_columns() {
    const QFontMetrics fm(sg->font());
    const int columns = grid_model->columnCount();
    const int list = grid_model->list_column();
    const bool custom = kind_ == SchemeKind::selfsh;
    const int first_formula = custom ? 4 : 3;
    const int formulas = run_ ? run_->formula_count() : 0;
    for (int c = 0; c < columns; ++c) {
        int design = 0;
        if (c >= first_formula && c < first_formula + formulas)
            design = fm.horizontalAdvance(custom ? QStringLiteral("00000000正确")
                                                 : QStringLiteral("0000正确")) +
                     20;
        else if (c == 2)
            design = fm.horizontalAdvance(custom ? QStringLiteral(" 11  11  11  11  11  11  11 11 ")
                                                 : QStringLiteral("01 02 03 04 05 06")) +
                     20;
        else if (c == list)
            design = fm.horizontalAdvance(custom ? QStringLiteral("0000") : QStringLiteral("000")) *
                         formulas +
                     20;
        // Other columns fit their header and the first, predict and rate rows; the lists of
        // the error columns may grow past their header, as the grid always showed them.
        int widest = 0;
        const int rows = grid_model->rowCount();
        // Samples rows 0, 1, rows - 3 and rows - 1; with 40 rows these are 0, 1, 37 and 39. The
        // list column skips them and keeps its design width.
        for (int r : {0, 1, rows - 3, rows - 1})
            if (c != list) widest = std::max(widest, fm.horizontalAdvance(grid_model->text(r, c)));
        sg->setColumnWidth(c, std::max(design, widest + 20));
    }
}

// Only watches presses on the grid's viewport; the base call leaves each event to the view, so
// presses still select cells.
bool SchemePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sg->viewport() && event->type() == QEvent::MouseButtonPress)
        grid_pressed(static_cast<QMouseEvent*>(event)->position().toPoint());
    return QWidget::eventFilter(watched, event);
}

// Presses outside any cell, before the first run, or on rows that have no detail leave m_hm as it
// was.
void SchemePage::grid_pressed(const QPoint& at) {
    const QModelIndex index = sg->indexAt(at);
    if (!index.isValid() || !run_) return;
    const std::optional<std::string> line = scheme_drill_down(*run_, index.row());
    if (!line) return;
    m_hm->setPlainText(text_of(*line));
}

void SchemePage::fazhClick() {
    // The page holds only its own kind, so it leaves synthesis to whoever connects to this signal.
    Q_EMIT synthesis_requested();
}

void SchemePage::jqClick() {
    // With no current cell the row is -1, and scheme_intersection decides what that means.
    const int row = sg->currentIndex().isValid() ? sg->currentIndex().row() : -1;
    if (!run_) {
        ctx_.prompter.message(QString::fromUtf8(kSelectRowMessage));
        return;
    }
    const SchemeIntersection counts = scheme_intersection(*run_, row);
    // A non-empty message from scheme_intersection replaces the counts and no dialog opens.
    if (!counts.message.empty()) {
        ctx_.prompter.message(text_of(counts.message));
        return;
    }
    Tf_resultjq dialog(this);
    dialog.show_counts(text_of(counts.caption), text_of(counts.by_value), text_of(counts.by_count));
    dialog.exec();
}

// Non-custom kinds get an empty expression; nothing is returned only when the custom page has no
// definition, after telling the user.
std::optional<std::string> SchemePage::search_expression() {
    if (kind_ != SchemeKind::selfsh) return std::string();
    if (!definition_.loaded()) {
        ctx_.prompter.message(QString::fromUtf8(kSelfshNotLoadedMessage));
        return std::nullopt;
    }
    return definition_.indicator;
}

// The issue number comes from the combo's text, not its index, so a search window can look it up
// in its own issue list; text that is not a whole number gives nothing.
std::optional<std::int32_t> SchemePage::start_issue() const {
    const std::optional<int> issue = parse_whole_number(cb_qsq->currentText().toStdString());
    if (!issue) return std::nullopt;
    return *issue;
}

// Nothing is stored until "确认修改", as with the formula assistant.
void SchemePage::gsssClick() {
    // Opens the optimise window in single mode with K = 1 and puts its first formula into the
    // editor.
    const std::optional<std::string> expression = search_expression();
    if (!expression) return;
    Tf_scfa window(ctx_, Tf_scfa::Mode::single, kind_, *expression, 1, start_issue(), this);
    if (window.exec() != QDialog::Accepted) return;
    const std::vector<std::string> found = window.formulas();
    if (!found.empty()) e_formula->setText(text_of(found.front()));
}

void SchemePage::ygsssClick() {
    const std::optional<std::string> expression = search_expression();
    if (!expression) return;
    Tf_searchgs window(ctx_, kind_, *expression, start_issue(), this);
    // A cancelled window or an empty formula leaves the editor unchanged.
    if (window.exec() != QDialog::Accepted || window.formula().isEmpty()) return;
    e_formula->setText(window.formula());
}

void SchemePage::yhfaClick() {
    const std::optional<std::string> expression = search_expression();
    if (!expression) return;
    // K is the count in use capped by the set's slots: 5 in use with 4 slots gives 4.
    const int formulas = std::min(count(), set().slots());
    Tf_scfa window(ctx_, Tf_scfa::Mode::optimise, kind_, *expression, formulas, start_issue(),
                   this);
    if (window.exec() != QDialog::Accepted) return;
    const std::vector<std::string> found = window.formulas();
    // Only a result of exactly K formulas is stored; a shorter list is dropped and nothing
    // changes.
    if (static_cast<int>(found.size()) != formulas) return;
    store_scheme(found);
    show_slot();
    run_analysis();
}

// One write for the whole scheme; a failed write is said and the sets keep the formulas.
void SchemePage::store_scheme(const std::vector<std::string>& formulas) {
    // formulas[i] goes into slot i of the current scheme, so the first K slots are replaced in
    // order.
    SchemeSet& target = kind_ == SchemeKind::selfsh ? definition_.schemes : sets_.of(kind_);
    for (std::size_t i = 0; i < formulas.size(); ++i)
        target.set_formula(scheme(), static_cast<int>(i), formulas[i]);
    std::string error;
    if (kind_ == SchemeKind::selfsh) {
        error = write_custom_kill_file(definition_.file, definition_);
        if (!error.empty())
            error = "无法保存自定义杀号文件 " + definition_.file.string() + "：" + error;
    } else {
        // The file name comes from the kind and the window's type index, under the application
        // folder.
        const std::filesystem::path file = ctx_.ws.app_dir / scheme_file_name(kind_, type_index_);
        error = save_scheme_file(file, target);
        if (!error.empty()) error = "无法保存方案文件 " + file.string() + "：" + error;
    }
    if (!error.empty()) ctx_.prompter.message(text_of(error));
}

// The collection belongs to the scheme window, so every page adds to the same list.
void SchemePage::sjgsClick() {
    const QString formula = e_formula->text().trimmed();
    if (formula.isEmpty()) {
        ctx_.prompter.message(QStringLiteral("当前公式为空，没有可收集的公式"));
        return;
    }
    // Walks up the parents to the first Tf_tdsh; without one the page itself owns the collection.
    QWidget* owner = this;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<Tf_tdsh*>(w)) {
            owner = w;
            break;
        }
    Tf_collectgs::of(ctx_, owner).collect(formula);
}

}  // namespace duzuvad::gui
