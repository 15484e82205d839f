/*
 * Presents an omission table to a view. Model rows are the table's draw rows, then the selection
 * row at index rows(), then five statistics rows. Columns are the issue, one per number in layout
 * order, and the draw text. Every cell comes from look(): data() maps it to the display,
 * background and foreground roles, and the delegate paints it. Picks are kept per number 0..49 and
 * survive set_table, which only resets the model.
 */
#include "gui/views/omission_table_model.h"

#include <utility>

#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {
namespace {

// Statistics rows alternate between these two colours by grid row.
const QColor kStatisticOdd(176, 240, 182);
const QColor kStatisticEven(236, 176, 240);
// Number columns alternate between these two colours by the parity of their layout group.
const QColor kFirstPart(255, 219, 247);
const QColor kSecondPart(231, 239, 255);
const QColor kHitText(252, 254, 216);
const QColor kMissText(53, 96, 142);
const QColor kIssueText(0, 0, 255);
const QColor kDrawText(0, 128, 0);

// Highest number that can be picked; picks_ has kMaxNumber + 1 slots, indexed by number.
constexpr int kMaxNumber = 49;

QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

OmissionTableModel::OmissionTableModel(OmissionArea area, QObject* parent)
    : QAbstractTableModel(parent),
      area_(area),
      picks_(kMaxNumber + 1, false),
      footer_names_(omission_footer_names()) {}

void OmissionTableModel::set_table(OmissionTable table, DrawTextShow show, int filter) {
    beginResetModel();
    table_ = std::move(table);
    show_ = show;
    filter_ = filter;
    endResetModel();
}

// Rows below rows() are draws, rows() itself is the selection row, and any later row is a
// statistic.
OmissionTableModel::RowKind OmissionTableModel::row_kind(int row) const {
    if (row < table_.rows()) return RowKind::draw;
    return row == table_.rows() ? RowKind::selection : RowKind::statistic;
}

int OmissionTableModel::number_of(int column) const {
    // Column 0 and the text column after the numbers give -1.
    if (column < 1 || column > table_.columns()) return -1;
    return table_.layout.columns[static_cast<std::size_t>(column - 1)];
}

QString OmissionTableModel::number_text(int number) const {
    return text_of(column_text(area_, number));
}

bool OmissionTableModel::toggle_pick(int column) {
    const int number = number_of(column);
    // Refuses the special area, non-number columns and numbers above kMaxNumber; a toggle repaints
    // only its own selection-row cell.
    if (!has_selection() || number < 0 || number > kMaxNumber) return false;
    picks_[static_cast<std::size_t>(number)] = !picks_[static_cast<std::size_t>(number)];
    const QModelIndex cell = index(selection_row(), column);
    Q_EMIT dataChanged(cell, cell);
    return true;
}

void OmissionTableModel::clear_picks() {
    picks_.assign(picks_.size(), false);
    // Repaints the whole selection row, every column.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(selection_row(), 0), index(selection_row(), columnCount() - 1));
}

bool OmissionTableModel::picked(int number) const {
    return number >= 0 && number <= kMaxNumber && picks_[static_cast<std::size_t>(number)];
}

std::vector<int> OmissionTableModel::picks() const {
    std::vector<int> out;
    for (int n = 0; n <= kMaxNumber; ++n)
        if (picks_[static_cast<std::size_t>(n)]) out.push_back(n);
    return out;
}

OmissionTableModel::Look OmissionTableModel::look(int row, int column) const {
    return row_kind(row) == RowKind::draw ? draw_look(row, column) : footer_look(row, column);
}

OmissionTableModel::Look OmissionTableModel::draw_look(int row, int column) const {
    const auto r = static_cast<std::size_t>(row);
    // Issue column: the issue's text in blue on white.
    if (column == 0) return {Qt::white, text_of(issue_text(table_.issues[r])), kIssueText};
    const int number = number_of(column);
    // Text column: the draw's text in green.
    if (number < 0) return {Qt::white, text_of(table_.texts[r]), kDrawText};
    const int group = table_.layout.group[static_cast<std::size_t>(column - 1)];
    Look l{group % 2 == 0 ? kFirstPart : kSecondPart, {}, kMissText};
    // A column hidden by the filter keeps its group colour but shows no text.
    if (!column_shown(filter_, number)) return l;
    const OmissionCell& cell = table_.cell(row, column - 1);
    // A miss shows its omission count. A hit shows the number on a ball: sprite 1 for a special
    // hit or any hit in the special table, else 0.
    if (cell.kind == CellKind::miss) {
        l.text = QString::number(cell.omission);
        return l;
    }
    l.text = number_text(number);
    l.text_colour = kHitText;
    l.ball = cell.kind == CellKind::special_hit || area_ == OmissionArea::special ? 1 : 0;
    return l;
}

OmissionTableModel::Look OmissionTableModel::footer_look(int row, int column) const {
    // Footer 1..5 are the statistics rows.
    const int footer = row - table_.rows();  // 0 is the selection row
    const int number = number_of(column);
    if (footer == 0) {
        // The selection row's first cell shows its footer name, or "期号" in the special table,
        // which has no selection.
        if (column == 0)
            return {Qt::white, has_selection() ? text_of(footer_names_[0]) : QStringLiteral("期号"),
                    kIssueText};
        Look l{Qt::white, {}, Qt::black};
        if (number < 0 || !column_shown(filter_, number)) return l;
        l.text = number_text(number);
        // A picked number is drawn in white on a ball, sprite 1 when the special numbers are
        // shown.
        if (has_selection() && picked(number)) {
            l.text_colour = Qt::white;
            l.ball = show_ == DrawTextShow::special ? 1 : 0;
        }
        return l;
    }
    // Grid row 0 is the header, so the statistics row at model row r is grid row r + 1.
    Look l{(row + 1) % 2 == 1 ? kStatisticOdd : kStatisticEven, {}, Qt::black};
    if (column == 0) {
        l.text = text_of(footer_names_[static_cast<std::size_t>(footer)]);
        return l;
    }
    if (number < 0 || !column_shown(filter_, number)) return l;
    // Footers are indexed by number column; footer rows 1..5 take count, max, average, last and
    // current in that order.
    const OmissionFooter& f = table_.footers[static_cast<std::size_t>(column - 1)];
    const std::int32_t values[] = {f.count, f.max, f.average, f.last, f.current};
    l.text = QString::number(values[footer - 1]);
    return l;
}

int OmissionTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: the children of any valid parent have no rows.
    return parent.isValid() ? 0 : table_.rows() + kFooterRows;
}

int OmissionTableModel::columnCount(const QModelIndex& parent) const {
    // The issue column, the number columns and the text column.
    return parent.isValid() ? 0 : table_.columns() + 2;
}

QVariant OmissionTableModel::data(const QModelIndex& index, int role) const {
    // Only these roles are looked up: the others would build a cell's look for nothing.
    if (!index.isValid() ||
        (role != Qt::DisplayRole && role != Qt::BackgroundRole && role != Qt::ForegroundRole))
        return {};
    return look_data(look(index.row(), index.column()), role);
}

QVariant look_data(const OmissionTableModel::Look& look, int role) {
    switch (role) {
        case Qt::DisplayRole:
            return look.text;
        case Qt::BackgroundRole:
            return look.background;
        case Qt::ForegroundRole:
            return look.text_colour;
        default:
            return {};
    }
}

QVariant OmissionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role != Qt::DisplayRole) return grid_heading_data({}, role);
    if (section == 0) return QStringLiteral("期号");
    const int number = number_of(section);
    // The text column's header is empty.
    return number < 0 ? QString() : number_text(number);
}

}  // namespace duzuvad::gui
