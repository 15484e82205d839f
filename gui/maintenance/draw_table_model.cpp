/*
 * Presents the draw store as a flat table for the grid. Rows come from the store's record_count
 * and columns from the headings that reset builds, and every cell is read from the store when the
 * view asks for it. Column 0 is coloured as the issue column and the other columns as numbers.
 */
#include "gui/maintenance/draw_table_model.h"

#include <QColor>

#include "engine/trends/data_tables.h"
#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {

DrawTableModel::DrawTableModel(const t_s_dm& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {}

void DrawTableModel::reset(const CurrentType& type) {
    // The begin and end reset calls make attached views re-read both the row count and the column
    // count, so new records in the store also appear.
    beginResetModel();
    headings_.clear();
    for (const std::string& h : draw_headings(type)) {
        // A record holds 50 numbers at most.
        if (headings_.size() == kDrawFields) break;
        headings_ << QString::fromStdString(h);
    }
    endResetModel();
}

int DrawTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent has no child rows.
    return parent.isValid() ? 0 : store_.record_count();
}

int DrawTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(headings_.size());
}

QVariant DrawTableModel::data(const QModelIndex& index, int role) const {
    // Requests past the last record or the last heading get an empty value instead of reading the
    // store.
    if (!index.isValid() || index.row() >= store_.record_count() || index.column() >= columnCount())
        return {};
    const bool issue_column = index.column() == 0;
    switch (role) {
        case Qt::DisplayRole: {
            // Records are numbered from 1, so row 0 reads record 1, and the column picks the field
            // within that record.
            const std::int32_t v = store_.record(index.row() + 1)[std::size_t(index.column())];
            if (issue_column)
                return v == kPredictIssue ? QStringLiteral("预测区") : QString::number(v);
            return QString::fromStdString(two_digit(v));
        }
        case Qt::BackgroundRole:
            return issue_column ? QColor(251, 232, 210) : QColor(206, 255, 255);
        case Qt::ForegroundRole:
            return issue_column ? QColor(Qt::blue) : QColor(Qt::black);
        default:
            return {};
    }
}

QVariant DrawTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal header has text; any other orientation or section gets nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= headings_.size()) return {};
    return grid_heading_data(headings_[section], role);
}

}  // namespace duzuvad::gui
