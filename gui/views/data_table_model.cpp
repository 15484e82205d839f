/*
 * Presents one DataTable as a flat Qt table model. set_table swaps in the whole table inside a
 * model reset, so attached views drop their old rows and columns. The row and column counts come
 * from the table, and data and headerData derive text and colours from the cell's column.
 */
#include "gui/views/data_table_model.h"

#include <QColor>

#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {

void DataTableModel::set_table(DataTable table) {
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

int DataTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.rows();
}

int DataTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.columns();
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const {
    // An index outside the current table gets an empty QVariant and never reaches table_.cell.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(table_.cell(index.row(), column));
        case Qt::BackgroundRole:
            return column == 0 ? QColor(172, 253, 186) : QColor(Qt::white);
        case Qt::ForegroundRole:
            if (column == 0) return QColor(Qt::blue);
            // Columns 1 to main_columns are red, and the next special_columns are violet; with
            // main_columns 5 and special_columns 2, columns 1–5 are red, 6–7 violet and 8 black.
            if (column <= table_.main_columns) return QColor(Qt::red);
            if (column <= table_.main_columns + table_.special_columns) return QColor(223, 95, 245);
            return QColor(Qt::black);
        default:
            return {};
    }
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    return grid_heading_data(
        QString::fromStdString(table_.headings[static_cast<std::size_t>(section)]), role);
}

}  // namespace duzuvad::gui
