/*
 * A table model that shows one page of the result store and reads every cell from the store on
 * demand. show_page resets the model to the page's first result index and row count. Row 0 is a
 * caption row, and headerData returns the same texts. The colours match the widget-based grids.
 */
#include "gui/filter/result_page_model.h"

#include <QBrush>
#include <QColor>

#include "engine/filter/result_list.h"
#include "gui/filter/result_grid.h"

namespace duzuvad::gui {

void ResultPageModel::show_page(int page, const QString& zh_label) {
    beginResetModel();
    page_ = page;
    zh_label_ = zh_label;
    const PageRows rows = result_page_rows(store_.count(), page);
    first_ = rows.first;
    // A page whose last is below its first has no rows. First 101 and last 150 give 50 rows.
    rows_ = rows.last >= rows.first ? rows.last - rows.first + 1 : 0;
    endResetModel();
}

int ResultPageModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_ + 1;
}

int ResultPageModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // The number columns follow column 0. The hits column exists only once prize_checked is set.
    return store_.numbers_per_result() + (store_.prize_checked ? 2 : 1);
}

QVariant ResultPageModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Column captions are row 0's texts.
    return data(index(0, section), role);
}

QVariant ResultPageModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int col = index.column();
    const int k = store_.numbers_per_result();
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role == Qt::BackgroundRole) {
        const int(&c)[3] = row == 0   ? kGridHeaderRgb
                           : col == 0 ? kGridFirstColumnRgb
                                      : kGridCellRgb;
        return QBrush(QColor(c[0], c[1], c[2]));
    }
    if (role == Qt::ForegroundRole)
        return QBrush(row > 0 && col == 0 ? QColor(Qt::blue) : QColor(Qt::black));
    if (role != Qt::DisplayRole) return {};
    if (row == 0) {
        if (col == 0) return QStringLiteral("序号");
        if (col <= k) return zh_label_ + QString::number(col);
        return QStringLiteral("中奖号个数");
    }
    // Row r shows result first_ + r - 1, so with first_ 101, row 1 is result 101.
    const int i = first_ + row - 1;
    if (col == 0) return QString::fromStdString(result_row_label(i));
    if (col <= k)
        return QStringLiteral("%1").arg(int(store_.at(i).n[static_cast<std::size_t>(col - 1)]), 2,
                                        10, QLatin1Char('0'));
    return store_.hits(i);
}

}  // namespace duzuvad::gui
