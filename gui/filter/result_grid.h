#pragma once

#include <QStringList>
#include <vector>

class QFontMetrics;
class QTableView;
class QTableWidget;

namespace duzuvad::gui {

// The result grids' colours: header row, first column, the other cells.
inline constexpr int kGridHeaderRgb[3] = {255, 203, 179};
inline constexpr int kGridFirstColumnRgb[3] = {251, 232, 210};
inline constexpr int kGridCellRgb[3] = {206, 255, 255};

// The number columns of a result grid are as wide as " 红号一 " in the grid's font.
int result_column_width(const QFontMetrics& metrics);
// Sizes a result grid's columns: column 0 to its caption and to the label "第n条" of the largest
// row number it shows, columns 1..numbers by the rule above, later ones ("中奖号个数",
// "中奖情况") to their captions. Widths are those the grid needs to paint a text whole.
void size_result_columns(QTableView* grid, const QStringList& header, int numbers, int largest_row);

// Fills a result grid: row 0 is the header, then one row per result; colours as the main grid.
void fill_result_grid(QTableWidget* grid, const QStringList& header,
                      const std::vector<QStringList>& rows);

// A result grid with its header row inside the table, whole-row selection and fixed columns.
QTableWidget* new_result_grid(const QString& name);

// The header row stays in view on long pages: the grid's column header shows the same captions in
// the header colour. Call once when the grid is made, and hide_header_row after each fill.
void keep_header_in_view(QTableView* grid);
void hide_header_row(QTableView* grid);

// A number in two-digit form ("07").
QString two_digit(int n);

}  // namespace duzuvad::gui
