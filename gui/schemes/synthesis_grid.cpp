/*
 * Turns a synthesis into rows of display cells and shows them through a Qt table model and a
 * painting delegate. combination_cells and comparison_cells start from the engine's text grids,
 * tint the header row, then turn the value-list cells into items, each value paired with whether
 * it came in its row. SynthesisGridModel holds the cells and answers the view's display,
 * background and foreground roles, while SynthesisCellDelegate reads the same cells back from the
 * model to paint lists value by value. synthesis_text_width measures a cell with the same slot and
 * gap arithmetic the delegate paints with, so columns sized from it fit what is drawn.
 */
#include "gui/schemes/synthesis_grid.h"

#include <QPainter>
#include <algorithm>

#include "gui/maintenance/draw_grid_style.h"

namespace duzuvad::gui {
namespace {

const QColor kHeaderBack(251, 183, 166);

// Keeps the list's order, one item per value, each flagged by synthesis_value_came for this row.
std::vector<std::pair<QString, bool>> list_items(const Synthesis& s, const SynthesisRow& row,
                                                 const std::vector<int>& list) {
    std::vector<std::pair<QString, bool>> items;
    items.reserve(list.size());
    for (const int v : list) {
        // The cell text of one value ends with its separating blank; the painter spaces them.
        QString shown = QString::fromStdString(synthesis_list_text(s, {v}));
        if (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
        items.emplace_back(shown, synthesis_value_came(s, row, v));
    }
    return items;
}

// Every text becomes a plain cell; only row 0, the header, gets the header background, and the
// other rows keep the white default.
SynthesisCells plain_cells(const std::vector<std::vector<std::string>>& grid) {
    SynthesisCells cells;
    cells.reserve(grid.size());
    for (std::size_t r = 0; r < grid.size(); ++r) {
        std::vector<SynthesisCell> out;
        out.reserve(grid[r].size());
        for (const std::string& text : grid[r]) {
            SynthesisCell c;
            c.text = QString::fromStdString(text);
            if (r == 0) c.background = kHeaderBack;
            out.push_back(std::move(c));
        }
        cells.push_back(std::move(out));
    }
    return cells;
}

void make_list(SynthesisCells& cells, std::size_t r, std::size_t c,
               std::vector<std::pair<QString, bool>> items) {
    // A position outside the grid is skipped, so a grid with fewer rows or columns than the lists
    // leaves those lists unmade instead of indexing past the end.
    if (r >= cells.size() || c >= cells[r].size()) return;
    cells[r][c].list = true;
    cells[r][c].items = std::move(items);
}

// Each value is right-aligned in the width of its digits, so the lists line up in columns.
int item_width(const QString& item, const QFontMetrics& fm) {
    // A string of zeros as long as the item is measured instead of the item itself, so "12" and
    // "47" get the same slot even in a proportional font.
    return fm.horizontalAdvance(QString(item.size(), QLatin1Char('0')));
}

int gap(const QFontMetrics& fm) {
    return fm.horizontalAdvance(QLatin1Char(' '));
}

}  // namespace

// A list counts each item's slot plus one blank's width, including the blank after the last item,
// exactly as paint advances x.
int synthesis_text_width(const SynthesisCell& cell, const QFontMetrics& fm) {
    if (!cell.list) return fm.horizontalAdvance(cell.text);
    int width = 0;
    for (const auto& item : cell.items)
        width += item_width(item.first, fm) + gap(fm);
    return width;
}

// Grid row r shows s.rows[r - 1]; with two schemes the scheme lists go in columns 3 and 4 and the
// combined list in column 5, and column 2 is drawn blue.
SynthesisCells combination_cells(const Synthesis& s) {
    SynthesisCells cells = plain_cells(combination_grid(s, 1));
    const std::size_t schemes = s.selection.schemes.size();
    // The loop stops at whichever runs out first, the grid's rows or the synthesis rows.
    for (std::size_t r = 1; r < cells.size() && r - 1 < s.rows.size(); ++r) {
        const SynthesisRow& row = s.rows[r - 1];
        if (cells[r].size() > 2) cells[r][2].colour = Qt::blue;
        for (std::size_t i = 0; i < schemes && i < row.lists.size(); ++i)
            make_list(cells, r, 3 + i, list_items(s, row, row.lists[i]));
        make_list(cells, r, 3 + schemes, list_items(s, row, row.combined));
    }
    return cells;
}

SynthesisCells comparison_cells(const Synthesis& s, const SynthesisRow& row) {
    // Row 1 + i holds scheme i's list in column 1 and row 1 + schemes the combined list; with
    // three schemes the combined list is row 4.
    SynthesisCells cells = plain_cells(comparison_grid(s, row));
    // The grid has a fifth column it never fills.
    for (std::size_t r = 0; r < cells.size(); ++r) {
        SynthesisCell spare;
        // The spare header cell copies the header's background so the header band runs unbroken
        // across the added column.
        if (r == 0) spare.background = cells[0][0].background;
        cells[r].push_back(std::move(spare));
    }
    const std::size_t schemes = s.selection.schemes.size();
    for (std::size_t i = 0; i < schemes && i < row.lists.size(); ++i)
        make_list(cells, 1 + i, 1, list_items(s, row, row.lists[i]));
    make_list(cells, 1 + schemes, 1, list_items(s, row, row.combined));
    return cells;
}

// The reset brackets the swap so attached views drop their old indexes before the rows change.
void SynthesisGridModel::set_cells(SynthesisCells cells) {
    beginResetModel();
    cells_ = std::move(cells);
    columns_ = 0;
    // columns_ is the longest row's length, so ragged rows are allowed; the short rows' missing
    // cells read as the blank cell below.
    for (const std::vector<SynthesisCell>& row : cells_)
        columns_ = std::max(columns_, static_cast<int>(row.size()));
    endResetModel();
}

const SynthesisCell& SynthesisGridModel::cell(int row, int column) const {
    // One shared empty cell answers every position outside the cells, so callers always get a
    // valid reference.
    static const SynthesisCell empty;
    if (row < 0 || row >= rowCount() || column < 0) return empty;
    const std::vector<SynthesisCell>& r = cells_[static_cast<std::size_t>(row)];
    return column < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(column)] : empty;
}

int SynthesisGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(cells_.size());
}

int SynthesisGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

// A list cell keeps the grid's text in the display role; the delegate paints its items instead and
// ignores that text.
QVariant SynthesisGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const SynthesisCell& c = cell(index.row(), index.column());
    switch (role) {
        case Qt::DisplayRole:
            return c.text;
        case Qt::BackgroundRole:
            return c.background;
        case Qt::ForegroundRole:
            return c.colour;
        default:
            return {};
    }
}

SynthesisCellDelegate::SynthesisCellDelegate(const SynthesisGridModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

void SynthesisCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    if (!index.isValid()) return;
    // The delegate reads the cell straight from the model it was built with, so the list items
    // reach it without a custom role.
    const SynthesisCell& c = model_.cell(index.row(), index.column());
    // Pen and font changes are undone by the restore below, so one cell's colours never carry into
    // the next cell painted.
    painter->save();
    painter->fillRect(option.rect, c.background);
    painter->setFont(option.font);
    const QRect text_rect = cell_text_rect(option.rect);
    if (c.list) {
        const QFontMetrics fm(option.font);
        int x = text_rect.left();
        // Values that came are red and the rest black; each is right-aligned in its slot, and x
        // moves by slot plus one blank.
        for (const auto& [item, came] : c.items) {
            painter->setPen(came ? QColor(Qt::red) : QColor(Qt::black));
            const int width = item_width(item, fm);
            painter->drawText(QRect(x, text_rect.top(), width, text_rect.height()),
                              Qt::AlignRight | Qt::AlignTop, item.trimmed());
            x += width + gap(fm);
        }
    } else {
        painter->setPen(c.colour);
        painter->drawText(text_rect, Qt::AlignHCenter | Qt::AlignTop, c.text);
    }
    // The base class's paint is never called, so the focus marker is drawn here as a dotted
    // rectangle.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

}  // namespace duzuvad::gui
