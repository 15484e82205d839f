/*
 * Builds the two sub-pages of the conversion page and moves data from the workspace's draw store
 * into three models. On the "转换表" tab the chosen indicator is compiled and its value is computed
 * for every record. The values go through conversion_table into a ConversionTableModel, together
 * with the row texts of records 1 to the end. On the kill tab, range_and_levels_ok turns the two
 * issue combos into record numbers, and a table is built from that slice of values.
 * conversion_kill then runs over it with a callback that pumps events, and the result is laid out
 * as rows for ConversionKillModel. The window w_ supplies the issue list, the workspace and the
 * prompter to every handler.
 */
#include "gui/views/conversion_page.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/data/lottery_type.h"
#include "engine/data/number_text.h"
#include "engine/indicators/indicator_values.h"
#include "engine/trends/conversion_texts.h"
#include "gui/maintenance/draw_grid_style.h"
#include "gui/views/trend_analysis_window.h"

namespace duzuvad::gui {
namespace {

// A kill run that takes longer than this shows its progress and can be stopped.
constexpr int kProgressAfterMs = 200;

// QString::fromStdString reads the bytes as UTF-8.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// The predict draw carries the kPredictIssue mark and is shown as "预测区". Every other issue is
// shown as its decimal number.
QString issue_text(std::int32_t issue) {
    return issue == kPredictIssue ? QStringLiteral("预测区") : QString::number(issue);
}

// The row texts of records first … last; `split` puts the special numbers in a column of their
// own instead of after a "-" in "开奖号".
std::vector<ConversionRowTexts> row_texts(const t_s_dm& store, const IndicatorContext& ctx,
                                          int first, int last, bool split) {
    // Record numbers are 1-based and both ends are included, so first=3 and last=5 give three
    // entries, for records 3, 4 and 5. When last < first, the reserve is clamped to 0, the loop
    // does not run and the result is empty.
    const int mains = ctx.main_count();
    const int specials = ctx.special_count();
    std::vector<ConversionRowTexts> rows;
    rows.reserve(static_cast<std::size_t>(std::max(0, last - first + 1)));
    for (int n = first; n <= last; ++n) {
        const DrawRecord& r = store.record(n);
        const ConversionDrawTexts texts = conversion_draw_texts(r, mains, specials, split);
        rows.push_back({issue_text(r[0]), q(texts.numbers), q(texts.specials)});
    }
    return rows;
}

// The object name is set from a Latin-1 literal, so it matches the page's field name for the grid.
FixedColumnsView* make_grid(QAbstractItemModel* model, const char* name) {
    FixedColumnsView* view = make_draw_grid(model);
    view->setObjectName(QString::fromLatin1(name));
    return view;
}

// With at most 20 visible items, a long list such as the conversion levels scrolls inside its
// popup.
QComboBox* make_list(const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxVisibleItems(20);
    return box;
}

// The items are added in the order of conversion_indicator_items(). table_indicator and
// kill_indicator index conversion_indicators() by the combo's current index, so the two lists must
// stay in step.
QComboBox* make_indicator_list(const char* name) {
    QComboBox* box = make_list(name);
    for (const std::string& item : conversion_indicator_items())
        box->addItem(q(item));
    box->setCurrentIndex(0);
    return box;
}

// The combo shares the window's issue_list model, so a combo row is an issue-list row.
// range_and_levels_ok maps it back with issue_at.
QComboBox* make_issue_list(Tf_fxd& w, const char* name) {
    QComboBox* box = make_list(name);
    box->setModel(w.issue_list);
    // Sizing by every issue of a long history would cost more than the whole table.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The width is set for 8 characters, whatever the items hold.
    box->setMinimumContentsLength(8);
    return box;
}

QPushButton* make_button(const char* caption, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(caption));
    b->setObjectName(QString::fromLatin1(name));
    // Without auto-default, the button does not claim the Enter key.
    b->setAutoDefault(false);
    return b;
}

// The record of an issue, 0 when the store has none.
int record_of(const t_s_dm& store, std::int32_t issue) {
    // The search is linear from record 1 upward and the first matching issue wins. 0 can mean "not
    // found" because records start at 1.
    for (int n = 1; n <= store.record_count(); ++n)
        if (store.record(n)[0] == issue) return n;
    return 0;
}

}  // namespace

// The models are created first because build_table_page and build_kill_page hand them to their
// grids. The context-menu loop needs those grids, and reset needs the issue combos, so both come
// after the pages are built.
ConversionPage::ConversionPage(Tf_fxd& window) : TrendPage(window) {
    setObjectName(QStringLiteral("zhb"));
    table_model_ = new ConversionTableModel(false, this);
    kill_table_model_ = new ConversionTableModel(true, this);
    kill_model_ = new ConversionKillModel(this);

    pc_zhb = new QTabWidget;
    pc_zhb->setObjectName(QStringLiteral("pc_zhb"));
    pc_zhb->addTab(ts_zhb1 = build_table_page(), QStringLiteral("转换表"));
    pc_zhb->addTab(ts_zhb1sh = build_kill_page(), QStringLiteral("转换法杀号"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pc_zhb);

    // The window's menu (display, scrolling, filter conditions) on a right click.
    for (FixedColumnsView* grid : {sg_zhb1, sg_zhb1sh, sg_shaccozhb1}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            // The click point is in viewport coordinates and is mapped to global ones for the
            // window's popup menu.
            w_.popup_pm1(grid->viewport()->mapToGlobal(at));
        });
    }
    // Returning to the table tab rebuilds the table from the current store. The kill tab is
    // rebuilt only by Button55Click.
    connect(pc_zhb, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0 && isVisible()) build_table();
    });
    reset();
}

QWidget* ConversionPage::build_table_page() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ts_zhb1"));
    cb_zhb1_zb = make_indicator_list("cb_zhb1_zb");
    b_zhb1_sx = make_button("刷新", "b_zhb1_sx");
    b_zhb1_zbpx = make_button("指标剖析", "b_zhb1_zbpx");
    cb_zhb1_dc = make_list("cb_zhb1_dc");
    for (const std::string& name : conversion_column_names())
        cb_zhb1_dc->addItem(q(name));
    // The entry index doubles as the conversion level: the double-click handler below sets index =
    // level.
    cb_zhb1_dc->setCurrentIndex(1);  // "转换1"
    e_zhb1_ycqqz = new QLineEdit;
    e_zhb1_ycqqz->setObjectName(QStringLiteral("e_zhb1_ycqqz"));
    e_zhb1_ycqqz->setMinimumWidth(120);
    b_zhb1_js = make_button("计算对应值", "b_zhb1_js");
    e_zhb1_zbqz = new QLineEdit;
    e_zhb1_zbqz->setObjectName(QStringLiteral("e_zhb1_zbqz"));
    e_zhb1_zbqz->setReadOnly(true);
    e_zhb1_zbqz->setMinimumWidth(120);
    b_zhb1_dc = make_button("导出指定列", "b_zhb1_dc");
    sg_zhb1 = make_grid(table_model_, "sg_zhb1");

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("指标：")));
    top->addWidget(cb_zhb1_zb);
    top->addWidget(b_zhb1_sx);
    top->addWidget(b_zhb1_zbpx);
    top->addSpacing(16);
    top->addWidget(new QLabel(QStringLiteral("指定列：")));
    top->addWidget(cb_zhb1_dc);
    top->addWidget(b_zhb1_dc);
    top->addStretch();
    auto* back = new QHBoxLayout;
    back->addWidget(new QLabel(QStringLiteral("预测期取值：")));
    back->addWidget(e_zhb1_ycqqz);
    back->addWidget(new QLabel(QStringLiteral("（如有多个取值，中间加上空格，比如：0 1 2）")));
    back->addWidget(b_zhb1_js);
    back->addWidget(new QLabel(QStringLiteral("对应指标值：")));
    back->addWidget(e_zhb1_zbqz, 1);
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(4, 4, 4, 4);
    box->addLayout(top);
    box->addLayout(back);
    box->addWidget(sg_zhb1, 1);

    // Choosing another indicator rebuilds the table at once, the same as pressing "刷新".
    connect(cb_zhb1_zb, &QComboBox::currentIndexChanged, this, [this] { build_table(); });
    connect(b_zhb1_sx, &QPushButton::clicked, this, &ConversionPage::b_zhb1_sxClick);
    connect(b_zhb1_zbpx, &QPushButton::clicked, this, &ConversionPage::b_zhb1_zbpxClick);
    connect(b_zhb1_js, &QPushButton::clicked, this, &ConversionPage::b_zhb1_jsClick);
    connect(b_zhb1_dc, &QPushButton::clicked, this, &ConversionPage::b_zhb1_dcClick);
    // The level is the clicked grid column minus the value column. With the value in column 2, a
    // click on column 5 gives level 3 and selects entry 3. Clicks on the issue, numbers or value
    // columns give a level below 1 and are ignored.
    connect(sg_zhb1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const int level = index.column() - table_model_->value_column();
        if (level < 1) return;
        cb_zhb1_dc->setCurrentIndex(level);
        analyse_table_indicator();
    });
    return page;
}

QWidget* ConversionPage::build_kill_page() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ts_zhb1sh"));
    cb_zhb1sh_zb = make_indicator_list("cb_zhb1sh_zb");
    cb_zhb1sh_qsfrom = make_issue_list(w_, "cb_zhb1sh_qsfrom");
    cb_zhb1sh_qsto = make_issue_list(w_, "cb_zhb1sh_qsto");
    cb_zhb1sh_param1 = make_list("cb_zhb1sh_param1");
    cb_zhb1sh_param2 = make_list("cb_zhb1sh_param2");
    // Both level combos list 1 … kConversionLevels in order, so a level is its combo index + 1.
    // Button55Click relies on this.
    for (int level = 1; level <= kConversionLevels; ++level) {
        cb_zhb1sh_param1->addItem(QString::number(level));
        cb_zhb1sh_param2->addItem(QString::number(level));
    }
    cb_zhb1sh_param1->setCurrentIndex(0);   // "1"
    cb_zhb1sh_param2->setCurrentIndex(49);  // "50"
    cb_zhb1sh_shwidth = make_list("cb_zhb1sh_shwidth");
    // The widths run from 500 to 1200 in steps of 100, which makes eight entries.
    // size_kill_columns reads the chosen text back as an integer.
    for (int width = 500; width <= 1200; width += 100)
        cb_zhb1sh_shwidth->addItem(QString::number(width));
    cb_zhb1sh_shwidth->setCurrentIndex(0);  // "500"
    Button55 = make_button("刷新", "Button55");
    pb_zhb1sh = new QProgressBar;
    pb_zhb1sh->setObjectName(QStringLiteral("pb_zhb1sh"));
    // A range of 0..1 with value 0 is the idle state, the same one clear_kill_page restores.
    pb_zhb1sh->setRange(0, 1);
    pb_zhb1sh->setValue(0);
    pb_zhb1sh->setTextVisible(false);
    pb_zhb1sh->setMaximumWidth(200);
    sg_zhb1sh = make_grid(kill_table_model_, "sg_zhb1sh");
    sg_shaccozhb1 = make_grid(kill_model_, "sg_shaccozhb1");

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("指标：")));
    bar->addWidget(cb_zhb1sh_zb);
    bar->addSpacing(8);
    bar->addWidget(cb_zhb1sh_qsfrom);
    bar->addWidget(new QLabel(QStringLiteral("<=转换表使用范围<=")));
    bar->addWidget(cb_zhb1sh_qsto);
    bar->addSpacing(8);
    bar->addWidget(cb_zhb1sh_param1);
    bar->addWidget(new QLabel(QStringLiteral("<=分析期数<=")));
    bar->addWidget(cb_zhb1sh_param2);
    bar->addSpacing(8);
    bar->addWidget(new QLabel(QStringLiteral("杀号列的宽度：")));
    bar->addWidget(cb_zhb1sh_shwidth);
    bar->addWidget(Button55);
    bar->addWidget(pb_zhb1sh);
    bar->addStretch();
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(sg_zhb1sh);
    split->addWidget(sg_shaccozhb1);
    // The stretch factors 1:2 give the result grid two thirds of the splitter's height.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(4, 4, 4, 4);
    box->addLayout(bar);
    box->addWidget(split, 1);

    connect(Button55, &QPushButton::clicked, this, &ConversionPage::Button55Click);
    connect(cb_zhb1sh_shwidth, &QComboBox::currentIndexChanged, this,
            [this] { size_kill_columns(); });
    // A range or levels the user turns upside down is pointed out at once.
    for (QComboBox* box : {cb_zhb1sh_qsfrom, cb_zhb1sh_qsto, cb_zhb1sh_param1, cb_zhb1sh_param2})
        connect(box, &QComboBox::activated, this, [this] {
            int first = 0;
            int last = 0;
            range_and_levels_ok(first, last, true);
        });
    return page;
}

ConversionIndicator ConversionPage::table_indicator() const {
    const auto& list = conversion_indicators();
    // The clamp turns -1 (nothing chosen) into the first indicator.
    return list[static_cast<std::size_t>(
        std::clamp(cb_zhb1_zb->currentIndex(), 0, static_cast<int>(list.size()) - 1))];
}

ConversionIndicator ConversionPage::kill_indicator() const {
    const auto& list = conversion_indicators();
    return list[static_cast<std::size_t>(
        std::clamp(cb_zhb1sh_zb->currentIndex(), 0, static_cast<int>(list.size()) - 1))];
}

void ConversionPage::refresh() {
    // While the window is quiet nothing is rebuilt. Only the table tab is rebuilt here; the kill
    // tab keeps its last run.
    if (w_.quiet()) return;
    if (pc_zhb->currentWidget() == ts_zhb1) build_table();
}

void ConversionPage::scroll_step(bool down) {
    // On the kill tab, the result grid scrolls, not the table grid above it.
    QTableView* grid = pc_zhb->currentWidget() == ts_zhb1 ? sg_zhb1 : sg_shaccozhb1;
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setValue(bar->value() + (down ? 1 : -1));
}

void ConversionPage::reset() {
    // An empty issue list (last = -1) leaves both combos without a selection. Otherwise the range
    // runs from the first issue to the last one.
    const int last = w_.issue_list->last_row();
    cb_zhb1sh_qsfrom->setCurrentIndex(last >= 0 ? 0 : -1);
    cb_zhb1sh_qsto->setCurrentIndex(last);
}

void ConversionPage::build_table() {
    const Workspace& ws = w_.ctx.ws;
    const IndicatorContext ctx = ws.indicator_context();
    const ConversionIndicator indicator = table_indicator();
    const DrawView history = ws.s_dm.view();
    // value_column gives one value per record of the whole history. The row texts cover records 1
    // … history.count and keep the specials inside "开奖号" (split false), so no special heading is
    // passed.
    const std::vector<std::int32_t> values =
        value_column(ctx, compile_indicator(indicator.code), history);
    table_model_->set_table(conversion_table(values),
                            row_texts(ws.s_dm, ctx, 1, history.count, false),
                            QString::fromUtf8(indicator.name), {});
    size_table_columns(sg_zhb1, *table_model_);
    select_last_row(sg_zhb1);
}

// For 6 main numbers and 1 special without a special column, column 1 is sized for "00 00 00 00 00
// 00 -00 " plus 12 pixels.
void ConversionPage::size_table_columns(FixedColumnsView* view, const ConversionTableModel& model) {
    const QFontMetrics fm = view->fontMetrics();
    const int mains = w_.ctx.ws.indicator_context().main_count();
    const int specials = w_.ctx.ws.indicator_context().special_count();
    const int value = model.value_column();
    const int columns = model.columnCount();
    // A table without columns gets no fixed columns and no widths.
    if (columns == 0) {
        view->set_fixed_columns(0);
        return;
    }
    // Every conversion column gets the width of the widest heading, "转换200", plus padding.
    const int level_width = fm.horizontalAdvance(QStringLiteral("转换200")) + 12;
    for (int c = value + 1; c < columns; ++c)
        view->setColumnWidth(c, level_width);
    view->setColumnWidth(0, std::max(fm.horizontalAdvance(QStringLiteral("预测区")),
                                     fm.horizontalAdvance(QStringLiteral("0000000"))) +
                                16);
    QString numbers = QStringLiteral("00 ").repeated(mains);
    // A value column of 3 means the model has its own special column, column 2. That column gets
    // zero width when the lottery has no specials.
    if (value == 3) {
        view->setColumnWidth(
            2,
            specials > 0
                ? std::max(fm.horizontalAdvance(QStringLiteral("00 ").repeated(specials)),
                           fm.horizontalAdvance(model.headerData(2, Qt::Horizontal).toString())) +
                      12
                : 0);
    } else if (specials > 0) {
        numbers += QLatin1Char('-') + QStringLiteral("00 ").repeated(specials);
    }
    view->setColumnWidth(1, fm.horizontalAdvance(numbers) + 12);
    view->setColumnWidth(
        value,
        std::max(64,
                 fm.horizontalAdvance(model.headerData(value, Qt::Horizontal).toString()) + 12));
    // The draw and its value stay in view while the conversions scroll by.
    view->set_fixed_columns(value + 1);
}

void ConversionPage::select_last_row(FixedColumnsView* view) {
    const QAbstractItemModel* model = view->model();
    // The current cell is the first scrolling column of the last row. This is skipped when there
    // are no rows or no columns beyond the fixed ones.
    if (model->rowCount() == 0 || model->columnCount() <= view->fixed_columns()) return;
    const QModelIndex cell = model->index(model->rowCount() - 1, view->fixed_columns());
    view->setCurrentIndex(cell);
    view->scrollTo(cell);
}

void ConversionPage::b_zhb1_sxClick() {
    build_table();
}

void ConversionPage::analyse_table_indicator() {
    const ConversionIndicator indicator = table_indicator();
    // The analysis runs only when the window has an analysis view, and it is given no level.
    if (w_.ctx.analysis)
        w_.ctx.analysis->analyse(QString::fromUtf8(indicator.code),
                                 QString::fromUtf8(indicator.name), std::nullopt);
}

void ConversionPage::b_zhb1_zbpxClick() {
    analyse_table_indicator();
}

void ConversionPage::b_zhb1_jsClick() {
    // simplified() folds runs of whitespace, so "0   1 2" gives the words 0, 1 and 2.
    const QStringList words =
        e_zhb1_ycqqz->text().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        w_.ctx.prompter.message(
            QStringLiteral("请输入预测期的取值（如有多个取值，中间加上空格，比如：0 1 2）。"));
        return;
    }
    std::vector<std::int32_t> wanted;
    for (const QString& word : words) {
        const std::optional<int> v = parse_whole_number(word.toStdString());
        if (!v) {
            // The first word that is not a whole number is named in the message, and nothing is
            // computed.
            w_.ctx.prompter.message(
                QStringLiteral("预测期取值“") + word +
                QStringLiteral("”不是整数。多个取值之间用空格分开，比如：0 1 2"));
            return;
        }
        wanted.push_back(*v);
    }
    const std::optional<int> column = conversion_column_of(cb_zhb1_dc->currentText().toStdString());
    // No result is written, and no message is shown, when the column name is unknown or lies
    // beyond the table's levels.
    if (!column || *column > table_model_->table().levels()) return;
    e_zhb1_zbqz->setText(
        q(values_text(values_for_conversion(table_model_->table(), *column, wanted))));
}

void ConversionPage::b_zhb1_dcClick() {
    const ConversionTable& table = table_model_->table();
    const std::optional<int> column = conversion_column_of(cb_zhb1_dc->currentText().toStdString());
    // Column 0 is the indicator value itself, so exporting it writes the raw values.
    if (table.rows() == 0 || !column || *column > table.levels()) {
        w_.ctx.prompter.message(QStringLiteral("转换表中没有数据，无法导出。"));
        return;
    }
    AppContext& ctx = w_.ctx;
    QString name = ctx.prompter.save_file(
        {QStringLiteral("导出转换结果"), QStringLiteral("转换结果(*.txt)|*.txt"),
         QString::fromStdU16String(ctx.ws.app_dir.u16string()), QString()});
    if (name.isEmpty()) return;
    // A name such as "out.TXT" is kept as it is; "out" becomes "out.txt".
    if (!name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) name += QStringLiteral(".txt");
    std::string text;
    // Each line is the row's issue text, four spaces and the cell, for example "123    7". The
    // whole text goes through lines_to_gbk_text before it is written.
    for (int r = 0; r < table.rows(); ++r)
        text += table_model_->row_texts(r).issue.toStdString() + "    " +
                std::to_string(table.at(r, *column)) + "\n";
    const std::string error = write_file_atomically(std::filesystem::path(name.toStdU16String()),
                                                    lines_to_gbk_text(text));
    // write_file_atomically reports success as an empty string.
    if (!error.empty())
        ctx.prompter.message(QStringLiteral("无法写入文件：") + QString::fromStdString(error));
}

bool ConversionPage::range_and_levels_ok(int& first_record, int& last_record, bool say) {
    const t_s_dm& store = w_.ctx.ws.s_dm;
    const IssueListModel& issues = *w_.issue_list;
    const auto refuse = [&](const char* text) {
        if (say) w_.ctx.prompter.message(QString::fromUtf8(text));
        return false;
    };
    const int from_row = cb_zhb1sh_qsfrom->currentIndex();
    const int to_row = cb_zhb1sh_qsto->currentIndex();
    // A combo without a selection, or an issue missing from the store, gives record 0. The checks
    // below refuse it. The out values are set even when the check fails.
    first_record = from_row >= 0 ? record_of(store, issues.issue_at(from_row)) : 0;
    last_record = to_row >= 0 ? record_of(store, issues.issue_at(to_row)) : 0;
    if (first_record == 0) return refuse("转换表使用范围的起始期不在开奖数据中，无法杀号。");
    if (last_record == 0) return refuse("转换表使用范围的结束期不在开奖数据中，无法杀号。");
    if (first_record > last_record)
        return refuse("转换表使用范围的起始期在结束期之后，请重新选择。");
    // The predict draw has no result: it is the draw the last kill is for, not a row to judge.
    last_record = std::min(last_record, store.last_drawn());
    if (first_record > last_record) return refuse("转换表使用范围内没有已开奖的期号。");
    // The levels are compared by index, so equal levels such as 5..5 are allowed.
    if (cb_zhb1sh_param1->currentIndex() > cb_zhb1sh_param2->currentIndex())
        return refuse("分析期数的起始值大于结束值，请重新选择。");
    return true;
}

void ConversionPage::clear_kill_page() {
    kill_table_model_->clear();
    kill_model_->clear();
    sg_zhb1sh->set_fixed_columns(0);
    pb_zhb1sh->setRange(0, 1);
    pb_zhb1sh->setValue(0);
}

void ConversionPage::Button55Click() {
    int first_record = 0;
    int last_record = 0;
    if (!range_and_levels_ok(first_record, last_record, true)) {
        clear_kill_page();
        return;
    }
    const Workspace& ws = w_.ctx.ws;
    const IndicatorContext ctx = ws.indicator_context();
    const ConversionIndicator indicator = kill_indicator();
    const std::vector<std::int32_t> all =
        value_column(ctx, compile_indicator(indicator.code), ws.s_dm.view());
    // Records first … last are values all[first-1] … all[last-1]. For first=3 and last=5 that is
    // all[2], all[3] and all[4].
    const std::vector<std::int32_t> values(all.begin() + (first_record - 1),
                                           all.begin() + last_record);
    ConversionTable table = conversion_table(values);
    const int first_level = cb_zhb1sh_param1->currentIndex() + 1;
    const int last_level = cb_zhb1sh_param2->currentIndex() + 1;
    // Taken before the run: the run lets events through, and the grids must show the draws the
    // table was built from.
    const QString name = QString::fromUtf8(indicator.name);
    const QString special_heading = q(ws.cur.spec_label);
    std::vector<ConversionRowTexts> texts =
        row_texts(ws.s_dm, ctx, first_record, last_record, true);

    // The dialog counts in thousandths: done=250 of total=1000 shows 250. The product is taken in
    // 64 bits.
    QProgressDialog progress(QStringLiteral("正在计算杀号，请稍候"), QStringLiteral("停止"), 0,
                             1000, this);
    progress.setWindowTitle(QStringLiteral("转换法杀号"));
    // The history window is a top-level of its own: only an application-modal dialog keeps the
    // history from being changed while the run lets events through.
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(kProgressAfterMs);
    // Without auto close and auto reset, wasCanceled stays readable until the dialog is hidden.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    pb_zhb1sh->setRange(0, table.rows());
    pb_zhb1sh->setValue(0);
    // While the button is disabled, the events that processEvents lets through cannot start a
    // second run inside this one.
    Button55->setEnabled(false);
    const ConversionKillRun run =
        conversion_kill(table, first_level, last_level, [&](std::int64_t done, std::int64_t total) {
            // done is clamped into the bar's range of 0 … table rows.
            pb_zhb1sh->setValue(static_cast<int>(std::clamp<std::int64_t>(done, 0, table.rows())));
            progress.setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
            if (progress_observer) progress_observer(progress);
            QApplication::processEvents();
            // Returning false after "停止" ends the run, and run.stopped is then set.
            return !progress.wasCanceled();
        });
    progress.hide();
    Button55->setEnabled(true);
    // When the run was stopped the models are left untouched, so the grids keep the last finished
    // run.
    if (run.stopped) {
        // What the last finished run showed stays.
        pb_zhb1sh->setValue(0);
        return;
    }
    pb_zhb1sh->setValue(pb_zhb1sh->maximum());

    std::vector<ConversionKillModel::Row> rows;
    rows.reserve(texts.size() + 2);
    const auto put_kill = [](ConversionKillModel::Row& row, const ConversionKill& kill) {
        row.cells[ConversionKillModel::killed] = q(kill_values_text(kill));
        row.cells[ConversionKillModel::verdict] = q(kill_verdict_text(kill));
        row.cells[ConversionKillModel::positions] = q(kill_columns_text(kill));
        row.right = kill.right.value_or(false);
    };
    // Row 0 has no kill cells because no kill precedes it. Row r reads kills[r-1].
    for (int r = 0; r < table.rows(); ++r) {
        const ConversionRowTexts& t = texts[static_cast<std::size_t>(r)];
        ConversionKillModel::Row row;
        row.cells[ConversionKillModel::issue] = t.issue;
        row.cells[ConversionKillModel::numbers] = t.numbers;
        row.cells[ConversionKillModel::specials] = t.specials;
        row.cells[ConversionKillModel::value] = QString::number(table.at(r, 0));
        // Row r shows the kill the row before made for it.
        if (r > 0) put_kill(row, run.kills[static_cast<std::size_t>(r - 1)]);
        rows.push_back(std::move(row));
    }
    // The last kill is for the draw after the range. Its result is unknown, so it is never green
    // and its verdict is blank.
    ConversionKillModel::Row next;
    next.cells[ConversionKillModel::issue] = QStringLiteral("预测期");
    if (!run.kills.empty()) put_kill(next, run.kills.back());
    next.right = false;
    next.cells[ConversionKillModel::verdict].clear();
    rows.push_back(std::move(next));
    // With 3 table rows the grid has 5 rows: the draws at 0–2, "预测期" at 3 and "正确率" at 4.
    ConversionKillModel::Row percent;
    percent.cells[ConversionKillModel::issue] = QStringLiteral("正确率");
    percent.cells[ConversionKillModel::numbers] = q(kill_percent_text(run));
    rows.push_back(std::move(percent));

    // The texts are moved into the table model together with the table, so the rows and the texts
    // stay in step.
    kill_table_model_->set_table(std::move(table), std::move(texts), name, special_heading);
    size_table_columns(sg_zhb1sh, *kill_table_model_);
    select_last_row(sg_zhb1sh);
    kill_model_->set_rows(std::move(rows), name, special_heading);
    size_kill_columns();
    // The kill for the coming draw is what the run is for; the score is right below it.
    const int bottom = kill_model_->rowCount() - 1;
    // The cursor goes to the kill cell of "预测期" (bottom - 1). The view scrolls so that the "正确率"
    // row below it shows too.
    sg_shaccozhb1->setCurrentIndex(kill_model_->index(bottom - 1, ConversionKillModel::killed));
    sg_shaccozhb1->scrollTo(kill_model_->index(bottom, ConversionKillModel::killed));
}

void ConversionPage::size_kill_columns() {
    // The two kill columns take the width chosen by the user. The specials column gets zero width
    // when there are no specials. The first three columns stay fixed while the value and kill
    // columns scroll.
    FixedColumnsView* view = sg_shaccozhb1;
    const QFontMetrics fm = view->fontMetrics();
    const IndicatorContext ctx = w_.ctx.ws.indicator_context();
    const int specials = ctx.special_count();
    const int kill_width = cb_zhb1sh_shwidth->currentText().toInt();
    const auto heading_width = [&](int column) {
        return fm.horizontalAdvance(kill_model_->headerData(column, Qt::Horizontal).toString()) +
               16;
    };
    view->setColumnWidth(ConversionKillModel::issue,
                         std::max(fm.horizontalAdvance(QStringLiteral("预测区")),
                                  fm.horizontalAdvance(QStringLiteral("0000000"))) +
                             16);
    view->setColumnWidth(
        ConversionKillModel::numbers,
        std::max(fm.horizontalAdvance(QStringLiteral("00 ").repeated(ctx.main_count())) + 12,
                 heading_width(ConversionKillModel::numbers)));
    view->setColumnWidth(
        ConversionKillModel::specials,
        specials > 0 ? std::max(fm.horizontalAdvance(QStringLiteral("00 ").repeated(specials)) + 12,
                                heading_width(ConversionKillModel::specials))
                     : 0);
    view->setColumnWidth(ConversionKillModel::value,
                         std::max(64, heading_width(ConversionKillModel::value)));
    view->setColumnWidth(ConversionKillModel::killed, kill_width);
    view->setColumnWidth(ConversionKillModel::verdict, heading_width(ConversionKillModel::verdict));
    view->setColumnWidth(ConversionKillModel::positions, kill_width);
    view->set_fixed_columns(3);
}

TrendPage* make_conversion_page(Tf_fxd& window, QWidget* sheet) {
    // A page is made only for the window's ts_zhb sheet; any other sheet gets nullptr.
    if (sheet != window.ts_zhb) return nullptr;
    return new ConversionPage(window);
}

}  // namespace duzuvad::gui
