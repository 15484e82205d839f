/*
 * Helpers shared by the result grids. new_result_grid makes a QTableWidget with whole-row
 * selection and a styled column header. fill_result_grid writes a caption row 0 plus one row per
 * result in fixed colours. The caption row is also set as the column header and then hidden, so
 * the header shown is the one that stays in view while scrolling. size_result_columns measures
 * texts through the widget's style, so widths include its margins.
 */
#include "gui/filter/result_grid.h"

#include <QBrush>
#include <QColor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <algorithm>

#include "engine/filter/result_list.h"

namespace duzuvad::gui {
namespace {

// Turns one of the three-component colour arrays into a QColor.
QColor rgb(const int (&c)[3]) {
    return QColor(c[0], c[1], c[2]);
}

}  // namespace

// The width depends only on the font, not on the numbers shown.
int result_column_width(const QFontMetrics& metrics) {
    return metrics.horizontalAdvance(QStringLiteral(" 红号一 "));
}

namespace {

// The width a cell needs to paint `text` without eliding it: the text, the style's margins around
// it and the grid line.
int cell_width(const QTableView* grid, const QString& text) {
    // The option is set up as an item of this grid would be painted, so the style adds its real
    // margins to the text width.
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.font = grid->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignCenter;
    option.text = text;
    const QSize size =
        grid->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), grid);
    // One more pixel when the grid draws lines, for the line between cells.
    return size.width() + (grid->showGrid() ? 1 : 0);
}

// The label of the largest row with every digit turned into the font's widest digit, as wide as
// any label with that many digits.
QString widest_row_label(const QFontMetrics& metrics, int largest_row) {
    // The comparison is strict, so when digits tie the lowest one is kept.
    QChar widest = QLatin1Char('0');
    for (char d = '1'; d <= '9'; ++d)
        if (metrics.horizontalAdvance(QLatin1Char(d)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(d);
    // The row is at least 1, so an empty result still sizes column 0 for a one-digit label. Every
    // digit is then replaced by the widest one.
    QString label = QString::fromStdString(result_row_label(std::max(largest_row, 1)));
    for (QChar& c : label)
        if (c.isDigit()) c = widest;
    return label;
}

}  // namespace

void size_result_columns(QTableView* grid, const QStringList& header, int numbers,
                         int largest_row) {
    const QFontMetrics m = grid->fontMetrics();
    for (int c = 0; c < header.size(); ++c) {
        // For numbers 6, column 0 takes the wider of its caption and the row label. Columns 1..6
        // take the fixed number width even when the caption is wider, and column 7 onward takes
        // its caption's width.
        int w = cell_width(grid, header[c]);
        if (c == 0) w = std::max(w, cell_width(grid, widest_row_label(m, largest_row)));
        if (c >= 1 && c <= numbers) w = result_column_width(m);
        grid->setColumnWidth(c, w);
    }
}

QString two_digit(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QTableWidget* new_result_grid(const QString& name) {
    auto* grid = new QTableWidget;
    grid->setObjectName(name);
    grid->verticalHeader()->hide();
    // Rows are a fixed 22 pixels high.
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    keep_header_in_view(grid);
    return grid;
}

void keep_header_in_view(QTableView* grid) {
    QHeaderView* header = grid->horizontalHeader();
    header->show();
    // The header does not react to clicks.
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(8);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(%1, %2, %3); "
                       "color: black; border: none; "
                       "border-right: 1px solid rgb(160, 160, 160); "
                       "border-bottom: 1px solid rgb(160, 160, 160); }")
            .arg(kGridHeaderRgb[0])
            .arg(kGridHeaderRgb[1])
            .arg(kGridHeaderRgb[2]));
}

void hide_header_row(QTableView* grid) {
    // Row 0 holds the captions, which the header already shows. An empty model has no row to hide.
    if (grid->model() && grid->model()->rowCount() > 0) grid->setRowHidden(0, true);
}

void fill_result_grid(QTableWidget* grid, const QStringList& header,
                      const std::vector<QStringList>& rows) {
    // The old items are cleared before the row and column counts are reset. The +1 makes room for
    // the caption row.
    grid->clearContents();
    grid->setColumnCount(static_cast<int>(header.size()));
    grid->setRowCount(static_cast<int>(rows.size()) + 1);
    const auto put = [grid](int r, int c, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(r == 0   ? rgb(kGridHeaderRgb)
                            : c == 0 ? rgb(kGridFirstColumnRgb)
                                     : rgb(kGridCellRgb));
        item->setForeground(r > 0 && c == 0 ? QColor(Qt::blue) : QColor(Qt::black));
        grid->setItem(r, c, item);
    };
    for (int c = 0; c < header.size(); ++c)
        put(0, c, header[c]);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < header.size(); ++c)
            put(static_cast<int>(r) + 1, c, c < rows[r].size() ? rows[r][c] : QString());
    grid->setHorizontalHeaderLabels(header);
    hide_header_row(grid);
}

}  // namespace duzuvad::gui
