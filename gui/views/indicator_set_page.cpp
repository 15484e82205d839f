/*
 * Page that builds a table from the current indicator set (entries_) over an issue range picked in
 * two lists, and shows it in a grid. The constructor loads the set from the default file in the
 * data folder and takes a missing file as an empty set. set_file_ tracks the file the set came
 * from, and "修改" writes edits back to it. "创建" and "载入" switch both the set and the file, but only
 * once a save or read has succeeded. build turns the engine's ZbzTable into model rows, then
 * size_columns sets widths from the width list and from the texts the table supplies.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <filesystem>

#include "gui/views/combination_page_parts.h"
#include "gui/views/combination_table_pages.h"
#include "gui/views/indicator_set_dialog.h"

namespace duzuvad::gui {
namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Goes through UTF-16 so that non-ASCII path names reach Qt intact.
QString path_text(const std::filesystem::path& p) {
    return QString::fromStdU16String(p.u16string());
}

// lines_of and entries_of convert between the page's entries and the text lines Tf_zbzh_set edits,
// one line per entry in both directions.
std::vector<std::string> lines_of(const std::vector<ZbzEntry>& entries) {
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (const ZbzEntry& e : entries)
        lines.push_back(zbz_line(e));
    return lines;
}

std::vector<ZbzEntry> entries_of(const std::vector<std::string>& lines) {
    std::vector<ZbzEntry> entries;
    entries.reserve(lines.size());
    for (const std::string& line : lines)
        entries.push_back(split_zbz_line(line));
    return entries;
}

}  // namespace

IndicatorSetPage::IndicatorSetPage(Tf_fxd& window)
    : TrendPage(window), progress_after_ms(kProgressAfterMs) {
    setObjectName(QStringLiteral("zbzhdb"));
    model_ = new CombinationTableModel(CombinationTableModel::Look::set, this);

    b_zbzhdb_refresh = make_page_button("刷新", "b_zbzhdb_refresh");
    b_zbzhdb_modify = make_page_button("修改", "b_zbzhdb_modify");
    b_zbzhdb_create = make_page_button("创建", "b_zbzhdb_create");
    b_zbzhdb_load = make_page_button("载入", "b_zbzhdb_load");
    b_zbzhdb_default = make_page_button("将当前组合设为默认", "b_zbzhdb_default");
    cb_zbzhdb_width = make_page_list("cb_zbzhdb_width");
    for (const std::string& item : zbz_width_items())
        cb_zbzhdb_width->addItem(q(item));
    cb_zbzhdb_width->setCurrentText(QString::fromLatin1(kDefaultZbzWidth));
    cb_zbzhdb_startfrom = make_issue_range_list(w_, "cb_zbzhdb_startfrom");
    cb_zbzhdb_to = make_issue_range_list(w_, "cb_zbzhdb_to");
    sg_zbzhdb = make_draw_grid(model_);
    sg_zbzhdb->setObjectName(QStringLiteral("sg_zbzhdb"));
    use_window_menu(w_, sg_zbzhdb);

    auto* bar = new QHBoxLayout;
    for (QPushButton* b :
         {b_zbzhdb_refresh, b_zbzhdb_modify, b_zbzhdb_create, b_zbzhdb_load, b_zbzhdb_default})
        bar->addWidget(b);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("单元格宽度：")));
    bar->addWidget(cb_zbzhdb_width);
    bar->addSpacing(12);
    bar->addWidget(cb_zbzhdb_startfrom);
    bar->addWidget(new QLabel(QStringLiteral("<=分析区域<=")));
    bar->addWidget(cb_zbzhdb_to);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(sg_zbzhdb, 1);

    connect(b_zbzhdb_refresh, &QPushButton::clicked, this,
            &IndicatorSetPage::b_zbzhdb_refreshClick);
    connect(b_zbzhdb_modify, &QPushButton::clicked, this, &IndicatorSetPage::b_zbzhdb_modifyClick);
    connect(b_zbzhdb_create, &QPushButton::clicked, this, &IndicatorSetPage::b_zbzhdb_createClick);
    connect(b_zbzhdb_load, &QPushButton::clicked, this, &IndicatorSetPage::b_zbzhdb_loadClick);
    connect(b_zbzhdb_default, &QPushButton::clicked, this,
            &IndicatorSetPage::b_zbzhdb_defaultClick);
    connect(cb_zbzhdb_width, &QComboBox::currentIndexChanged, this, [this] { size_columns(); });
    for (QComboBox* box : {cb_zbzhdb_startfrom, cb_zbzhdb_to})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { range_changed(); });

    set_file_ = w_.ctx.ws.data_path(kDefaultZbzFile);
    // true here means a missing default file gives an empty set with no message.
    load(set_file_, true);
    // Fills the two issue-range lists. This must come before any build, which reads their current
    // indexes.
    reset();
}

void IndicatorSetPage::reset() {
    reset_issue_range(w_, cb_zbzhdb_startfrom, cb_zbzhdb_to);
}

void IndicatorSetPage::refresh() {
    // While the window is quiet, neither the range lists nor the table are touched.
    if (w_.quiet()) return;
    reset();
    build();
}

void IndicatorSetPage::scroll_step(bool down) {
    QScrollBar* bar = sg_zbzhdb->verticalScrollBar();
    // Moves the grid by one row: down adds 1 to the scroll value, up takes 1 away.
    bar->setValue(bar->value() + (down ? 1 : -1));
}

void IndicatorSetPage::range_changed() {
    // Range changes made while the page is hidden or the window is quiet do not build. The next
    // refresh or button press does.
    if (!w_.quiet() && isVisible()) build();
}

bool IndicatorSetPage::load(const std::filesystem::path& file, bool missing_is_empty) {
    const ZbzRead read = load_zbz(file);
    // A missing file is treated as empty only when the caller allows it. set_file_ is then left as
    // it was.
    if (read.missing && missing_is_empty) {
        entries_.clear();
        return true;
    }
    // On any other read failure, entries_ and set_file_ keep their old values.
    if (!read.ok()) {
        w_.ctx.prompter.message(q(read.message));
        return false;
    }
    entries_ = read.entries;
    // set_file_ moves only after a good read, so a later "修改" saves back to the file that was
    // actually loaded.
    set_file_ = file;
    // A notice is shown even though the read succeeded, and the load still returns true.
    if (!read.notice.empty()) w_.ctx.prompter.message(q(read.notice));
    return true;
}

bool IndicatorSetPage::write(const std::filesystem::path& file) {
    const std::string error = save_zbz(file, entries_);
    if (error.empty()) return true;
    w_.ctx.prompter.message(q(error));
    return false;
}

void IndicatorSetPage::build() {
    const Workspace& ws = w_.ctx.ws;
    const DrawView history = ws.s_dm.view();
    const IssueListModel& issues = *w_.issue_list;
    // The two issue-list positions are turned into history rows. When they give none, first 1 and
    // last 0 are passed on.
    const std::optional<std::pair<int, int>> rows =
        combo_issue_rows(history, issues.issue_at(cb_zbzhdb_startfrom->currentIndex()),
                         issues.issue_at(cb_zbzhdb_to->currentIndex()));
    BuildProgress progress(this, QStringLiteral("指标拼图"), progress_after_ms, progress_observer);
    const ZbzTable table =
        build_zbz_table(ws.indicator_context(), history, entries_, rows ? rows->first : 1,
                        rows ? rows->second : 0, std::ref(progress));
    // A build stopped through the progress dialog leaves the previous table shown, with no
    // message.
    if (table.stopped) return;
    if (!table.message.empty()) {
        // Nothing half-built: the grid shows no table until the set is mended.
        model_->clear();
        sg_zbzhdb->set_fixed_columns(0);
        w_.ctx.prompter.message(q(table.message));
        return;
    }
    QStringList headings;
    for (const std::string& h : table.headings)
        headings << q(h);
    std::vector<QStringList> cells;
    cells.reserve(static_cast<std::size_t>(table.rows()));
    // The engine's cells are copied row by row into QStringLists for the model.
    for (int r = 0; r < table.rows(); ++r) {
        QStringList line;
        for (int c = 0; c < table.columns(); ++c)
            line << q(table.cell(r, c));
        cells.push_back(std::move(line));
    }
    model_->set_table(std::move(headings), std::move(cells));
    // Kept so that size_columns can resize after a width change without rebuilding the table.
    width_texts_ = table.width_texts;
    size_columns();
    select_last_row(sg_zbzhdb, 2);
}

// Column 0 is sized for an issue, and column 1 is sized to the measured width_texts_[1] text, or
// to its heading when there is no such text. Every other column takes the number in the width
// list. For example, "40" makes columns 2 and up 40 pixels wide. The first two columns are fixed
// once the model has any columns.
void IndicatorSetPage::size_columns() {
    const QFontMetrics fm = sg_zbzhdb->fontMetrics();
    const int entry_width = cb_zbzhdb_width->currentText().toInt();
    for (int c = 0; c < model_->columnCount(); ++c) {
        int width = entry_width;
        if (c == 0) {
            width = issue_column_width(fm);
        } else if (c == 1) {
            const std::size_t k = static_cast<std::size_t>(c);
            width = fm.horizontalAdvance(k < width_texts_.size()
                                             ? q(width_texts_[k])
                                             : model_->headerData(c, Qt::Horizontal).toString());
        }
        sg_zbzhdb->setColumnWidth(c, width);
    }
    sg_zbzhdb->set_fixed_columns(model_->columnCount() > 0 ? 2 : 0);
}

void IndicatorSetPage::b_zbzhdb_refreshClick() {
    build();
}

void IndicatorSetPage::b_zbzhdb_modifyClick() {
    // The dialog works on text lines, and the accepted lines are split back into entries.
    Tf_zbzh_set dialog(w_.ctx, lines_of(entries_), this);
    if (dialog.exec() != QDialog::Accepted) return;
    entries_ = entries_of(dialog.entries());
    // The edited set stays even when it cannot be written: the message says so.
    write(set_file_);
    // The table is rebuilt even when the write failed, so the grid matches the edited set.
    build();
}

void IndicatorSetPage::b_zbzhdb_createClick() {
    AppContext& ctx = w_.ctx;
    const QString chosen = ctx.prompter.save_file({QStringLiteral("保存指标组合"),
                                                   QStringLiteral("指标组合格式文件(*.zbz)|*.zbz"),
                                                   path_text(ctx.ws.data_path("save")), QString()});
    if (chosen.isEmpty()) return;
    // zbz_path_of is applied to the name the user picked, and the result is the file that gets
    // written.
    const std::filesystem::path file = zbz_path_of(std::filesystem::path(chosen.toStdU16String()));
    // A new set starts from an empty list. Cancelling here leaves the page and the chosen file
    // untouched.
    Tf_zbzh_set dialog(ctx, {}, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::vector<ZbzEntry> entries = entries_of(dialog.entries());
    const std::string error = save_zbz(file, entries);
    if (!error.empty()) {
        // The page keeps its set and file.
        ctx.prompter.message(q(error));
        return;
    }
    // The page adopts the new set and its file only after save_zbz reports no error.
    entries_ = entries;
    set_file_ = file;
    build();
}

void IndicatorSetPage::b_zbzhdb_loadClick() {
    AppContext& ctx = w_.ctx;
    const QString chosen = ctx.prompter.open_file({QStringLiteral("载入指标组合"),
                                                   QStringLiteral("指标组合格式文件(*.zbz)|*.zbz"),
                                                   path_text(ctx.ws.data_path("save")), QString()});
    if (chosen.isEmpty()) return;
    // false makes a missing file an error message here. The table is rebuilt only after a
    // successful load.
    if (load(std::filesystem::path(chosen.toStdU16String()), false)) build();
}

void IndicatorSetPage::b_zbzhdb_defaultClick() {
    // Writes the current set over the default file but leaves set_file_ as it is, so later edits
    // still go to the file that was loaded.
    if (write(w_.ctx.ws.data_path(kDefaultZbzFile)))
        w_.ctx.prompter.message(QStringLiteral("已将当前组合设为默认。"));
}

}  // namespace duzuvad::gui
