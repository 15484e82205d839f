/*
 * Keeps a column-major grid of cells with fixed header rows and columns, lays them out, paints
 * them into one fixed-size bitmap, and copies a fixed band and a scrolled band of that bitmap to
 * the target. A window sets sizes and texts, calls SetArea to decide how many data rows fit, then
 * calls Paint, which runs Layout before drawing; HitTest relies on the positions Layout wrote.
 * Out-of-range access is absorbed: writes land in a scratch cell and reads return a default.
 * Column widths are read from row 0 and row heights from column 0.
 */
#include "gui/widgets/owner_drawn_grid.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdint>

namespace duzuvad::gui {
namespace {

// Layout sums stay far inside int even when a window writes absurd sizes.
constexpr std::int64_t kCoordinateLimit = 1 << 24;

// Values are clamped to plus or minus 16777216, so sums such as left + width still fit in int.
int clamp_coordinate(std::int64_t v) {
    return static_cast<int>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

QPen line_pen(Colour colour, int width, std::uint8_t style) {
    QPen pen(to_qcolor(colour));
    // A negative width becomes 0, which Qt draws as a one-pixel cosmetic line.
    pen.setWidth(std::max(width, 0));
    pen.setStyle(to_qt_pen_style(style));
    return pen;
}

}  // namespace

// The sizes are clamped before the vectors are built, so cells_ holds cols_ * rows_ cells and
// spare_ holds one cell per column.
t_s_grid::t_s_grid(int cols, int rows)
    : cols_(std::clamp(cols, 1, kMaxCols)),
      rows_(std::clamp(rows, 1, kMaxRows)),
      cells_(static_cast<std::size_t>(cols_ * rows_)),
      spare_(static_cast<std::size_t>(cols_)) {
    Reset();
}

bool t_s_grid::has_cell(int col, int row) const {
    return col >= 0 && col < cols_ && row >= 0 && row < rows_;
}

t_s_cell& t_s_grid::cell(int col, int row) {
    if (!has_cell(col, row)) {
        // An out-of-range write lands in a scratch cell that is reset on each such call, so the
        // grid is left unchanged.
        scratch_ = t_s_cell{};
        return scratch_;
    }
    // Column-major: with 5 rows, cell (2, 3) sits at index 13.
    return cells_[static_cast<std::size_t>(col * rows_ + row)];
}

const t_s_cell& t_s_grid::cell(int col, int row) const {
    // A function-local default answers out-of-range reads, so the const path never writes.
    static const t_s_cell kDefault;
    if (!has_cell(col, row)) return kDefault;
    return cells_[static_cast<std::size_t>(col * rows_ + row)];
}

const t_s_cell& t_s_grid::spare(int col) const {
    static const t_s_cell kDefault;
    if (col < 0 || col >= cols_) return kDefault;
    return spare_[static_cast<std::size_t>(col)];
}

void t_s_grid::Reset() {
    fixed_rows = 1;
    fixed_cols = 1;
    scroll = 0;
    first = 0;
    highlighted = 0;
    zone_count = 0;
    std::fill(cells_.begin(), cells_.end(), t_s_cell{});
    std::fill(spare_.begin(), spare_.end(), t_s_cell{});
    ClearCells();
}

// Unlike Reset, this keeps sizes, colours, borders and merges and clears only texts, marks, shapes
// and connectors, so contents can be refilled without rebuilding the layout.
void t_s_grid::ClearCells() {
    for (t_s_cell& c : cells_) {
        c.shape.kind = shape_none;
        c.connector_on = false;
        c.text.clear();
        c.selected = false;
    }
}

// used_cols is public and may hold anything; every loop goes through this clamped value.
int t_s_grid::clamped_used_cols() const {
    return std::clamp(used_cols, 0, cols_);
}

int t_s_grid::clamped_fixed_rows() const {
    return std::clamp(fixed_rows, 0, rows_);
}

int t_s_grid::clamped_fixed_cols() const {
    // There can be no more fixed columns than used columns.
    return std::clamp(fixed_cols, 0, clamped_used_cols());
}

int t_s_grid::fixed_width() const {
    std::int64_t w = 0;
    for (int i = 0; i < clamped_fixed_cols(); ++i)
        w += ColWidth(i);
    return clamp_coordinate(w);
}

// Fits data rows into the area height left after the fixed rows, treating every data row as tall
// as the first. With an area 200 tall, one fixed row of 20 and data rows of 18, (200 - 20) / 18
// gives 10 visible rows and used_rows_ = 11.
void t_s_grid::SetArea(const PixelRect& area) {
    area_ = area;
    const int fr = clamped_fixed_rows();
    std::int64_t fixed_height = 0;
    for (int j = 0; j < fr; ++j)
        fixed_height += RowHeight(j);
    // When every row is fixed, or the first data row has zero height, no data rows are shown.
    const int data_height = fr < rows_ ? RowHeight(fr) : 0;
    std::int64_t rows = 0;
    if (data_height > 0) rows = (std::int64_t{area.height()} - fixed_height) / data_height;
    rows = std::clamp<std::int64_t>(rows, 0, rows_ - fr);
    visible_rows_ = static_cast<int>(rows);
    used_rows_ = visible_rows_ + fr;
}

QString t_s_grid::GetText(int col, int row) const {
    return cell(col, row).text;
}

void t_s_grid::SetText(int col, int row, const QString& text) {
    // Only in-range cells are written, so the scratch cell stays untouched.
    if (has_cell(col, row)) cell(col, row).text = text;
}

int t_s_grid::ColWidth(int col) const {
    return cell(col, 0).width;
}

// Every row of the column gets the width, keeping row 0, which ColWidth reads, in step with the
// rest.
void t_s_grid::SetColWidth(int col, int pixels) {
    if (col < 0 || col >= cols_) return;
    for (int j = 0; j < rows_; ++j)
        cell(col, j).width = std::max(pixels, 0);
}

int t_s_grid::RowHeight(int row) const {
    return cell(0, row).height;
}

void t_s_grid::SetColColor(int col, Colour colour) {
    if (col < 0 || col >= cols_) return;
    for (int j = 0; j < rows_; ++j)
        cell(col, j).background = colour;
}

void t_s_grid::SetColBorders(int col, Colour colour, int width, std::uint8_t style) {
    if (col < 0 || col >= cols_) return;
    const CellBorder b{colour, width, style};
    for (int j = 0; j < rows_; ++j) {
        t_s_cell& c = cell(col, j);
        c.left_border = c.right_border = c.top_border = c.bottom_border = b;
    }
}

void t_s_grid::SetColVisible(int col, bool visible) {
    if (col < 0 || col >= cols_) return;
    for (int j = 0; j < rows_; ++j)
        cell(col, j).visible = visible;
}

void t_s_grid::SetColBordered(int col, bool bordered) {
    if (col < 0 || col >= cols_) return;
    for (int j = 0; j < rows_; ++j)
        cell(col, j).bordered = bordered;
}

// The later columns of the span are hidden and the head records where it ends; extent then
// stretches the head to that end cell.
void t_s_grid::MergeRight(int row, int first_col, int last_col) {
    if (!has_cell(first_col, row) || !has_cell(last_col, row)) return;
    for (int c = first_col + 1; c <= last_col; ++c)
        cell(c, row).visible = false;
    t_s_cell& head = cell(first_col, row);
    head.merged = true;
    head.merge_end = {last_col, row};
}

// Maps a widget point to (column, row). x is taken from the area's left, shifted by the scroll
// offset when it lies past the fixed columns, and matched against the row-0 cells; y is matched
// against the column-0 cells. Positions come from the last Layout, so a Paint must come first.
QPoint t_s_grid::HitTest(const QPoint& p) const {
    const int fixed = fixed_width();
    std::int64_t x = std::int64_t{p.x()} - area_.left;
    // Example: with a fixed width of 40 and a scroll of 100, a point 50 pixels into the area gives
    // x = 150.
    if (x >= fixed) x += scroll;
    const std::int64_t y = std::int64_t{p.y()} - area_.top;
    QPoint hit(-1, -1);
    for (int i = 0; i < clamped_used_cols(); ++i) {
        const t_s_cell& c = cell(i, 0);
        if (c.left <= x && x < std::int64_t{c.left} + c.width) {
            hit.setX(i);
            break;
        }
    }
    for (int j = 0; j < used_rows_; ++j) {
        const t_s_cell& c = cell(0, j);
        if (c.top <= y && y < std::int64_t{c.top} + c.height) {
            hit.setY(j);
            break;
        }
    }
    return hit;
}

// Only text, mark and shape are kept, so ClearCells followed by RestoreRowFromSpare brings a row
// back with its picks.
void t_s_grid::SaveRowToSpare(int row) {
    if (row < 0 || row >= rows_) return;
    for (int c = 0; c < cols_; ++c) {
        const t_s_cell& from = cell(c, row);
        t_s_cell& to = spare_[static_cast<std::size_t>(c)];
        to.text = from.text;
        to.selected = from.selected;
        to.shape = from.shape;
    }
}

void t_s_grid::RestoreRowFromSpare(int row) {
    if (row < 0 || row >= rows_) return;
    for (int c = 0; c < cols_; ++c) {
        const t_s_cell& from = spare_[static_cast<std::size_t>(c)];
        t_s_cell& to = cell(c, row);
        to.text = from.text;
        to.selected = from.selected;
        to.shape = from.shape;
    }
}

bool t_s_grid::add_zone(int first_col, int last_col) {
    // Once kMaxZones zones are in use, this returns false and leaves zones unchanged.
    if (zone_count < 0 || zone_count >= kMaxZones) return false;
    zones[static_cast<std::size_t>(zone_count++)] = {first_col, last_col};
    return true;
}

// Sets left for each used column and top for each row up to used_rows_ from the last SetArea,
// summing widths from row 0 and heights from column 0.
void t_s_grid::Layout() {
    const int uc = clamped_used_cols();
    std::int64_t x = 0;
    for (int i = 0; i < uc; ++i) {
        for (int j = 0; j < used_rows_; ++j)
            cell(i, j).left = clamp_coordinate(x);
        x += ColWidth(i);
    }
    total_width_ = clamp_coordinate(x);
    std::int64_t y = 0;
    for (int j = 0; j < used_rows_; ++j) {
        for (int i = 0; i < uc; ++i)
            cell(i, j).top = clamp_coordinate(y);
        y += RowHeight(j);
    }
    // 0 means no highlight; otherwise the row is highlighted - first past the fixed rows. With
    // first 30, highlighted 32 and one fixed row, row 3 gets kHighlight; if that row is not
    // visible, nothing changes.
    if (highlighted != 0) {
        const std::int64_t k = std::int64_t{highlighted} - first;
        if (k >= 0 && k < visible_rows_) {
            const int row = static_cast<int>(k) + clamped_fixed_rows();
            for (int i = 0; i < uc; ++i)
                cell(i, row).background = kHighlight;
        }
    }
}

PixelRect t_s_grid::extent(const t_s_cell& c) const {
    // A merged head reaches to the right and bottom edges of its end cell; an invalid end falls
    // back to the cell itself.
    const t_s_cell& end = c.merged && has_cell(c.merge_end.col, c.merge_end.row)
                              ? cell(c.merge_end.col, c.merge_end.row)
                              : c;
    return {c.left, c.top, clamp_coordinate(std::int64_t{end.left} + end.width),
            clamp_coordinate(std::int64_t{end.top} + end.height)};
}

void t_s_grid::paint_background(QPainter& p, const t_s_cell& c) const {
    const PixelRect e = extent(c);
    // A zero-size cell fills nothing, but its borders are still drawn.
    if (e.width() > 0 && e.height() > 0) p.fillRect(e.to_qrect(), to_qcolor(c.background));
    if (!c.bordered) return;
    const struct {
        const CellBorder& border;
        int x1, y1, x2, y2;
    } edges[] = {
        {c.left_border, e.left, e.top, e.left, e.bottom},
        {c.right_border, e.right, e.top, e.right, e.bottom},
        {c.top_border, e.left, e.top, e.right, e.top},
        {c.bottom_border, e.left, e.bottom, e.right, e.bottom},
    };
    // A right edge lies on the next column's left edge; cells are painted column by column, so the
    // neighbour's left border is drawn over this one.
    for (const auto& edge : edges) {
        p.setPen(line_pen(edge.border.colour, edge.border.width, edge.border.style));
        p.drawLine(edge.x1, edge.y1, edge.x2, edge.y2);
    }
}

void t_s_grid::paint_connector(QPainter& p, const t_s_cell& c) const {
    // The line runs from the centre of this cell's extent to the centre of the target cell itself,
    // not of the target's merged extent.
    if (!c.connector_on || !has_cell(c.connector_target.col, c.connector_target.row)) return;
    const t_s_cell& t = cell(c.connector_target.col, c.connector_target.row);
    const PixelRect e = extent(c);
    p.setPen(line_pen(c.connector_colour, c.connector_width, pen_solid));
    p.drawLine(e.left + e.width() / 2, e.top + e.height() / 2, t.left + t.width / 2,
               t.top + t.height / 2);
}

void t_s_grid::paint_content(QPainter& p, const t_s_cell& c, const BallStrips* strips) const {
    const PixelRect e = extent(c);
    const int cx = e.left + e.width() / 2;
    const int cy = e.top + e.height() / 2;
    const CellShape& s = c.shape;
    if (s.kind == shape_ball && strips != nullptr) {
        // A masked ball uses strip 4 and any other ball uses strip 1; without strips a ball draws
        // nothing.
        draw_ball(p, e.to_qrect(), s.ball_masked ? 4 : 1, s.ball_colour, *strips);
    } else if (s.kind == shape_ellipse || s.kind == shape_rect) {
        p.setPen(line_pen(s.pen_colour, s.pen_width, s.pen_style));
        p.setBrush(to_qcolor(s.fill));
        // Sizes are clamped to 0..65536 and halved, so an odd size loses a pixel: a width of 15
        // draws 14 wide.
        const int hw = std::clamp(s.width, 0, 1 << 16) / 2;
        const int hh = std::clamp(s.height, 0, 1 << 16) / 2;
        const QRect r(cx - hw, cy - hh, 2 * hw, 2 * hh);
        if (s.kind == shape_ellipse)
            p.drawEllipse(r);
        else
            p.drawRect(r);
        p.setBrush(Qt::NoBrush);
    }
    if (c.text.isEmpty()) return;
    p.setFont(to_qfont(c.font));
    p.setPen(to_qcolor(c.font.colour));
    const QFontMetrics fm = p.fontMetrics();
    const int x = cx - fm.horizontalAdvance(c.text) / 2;
    // The text is centred on the extent; adding the ascent turns its top into the baseline
    // drawText needs.
    const int y = cy - fm.height() / 2;
    p.drawText(x, y + fm.ascent(), c.text);
}

void t_s_grid::Paint(QPainter& target, const BallStrips* strips) {
    // Layout runs first, so the positions, the highlight and later hit tests all match what is
    // drawn.
    Layout();
    // One bitmap of the fixed size for the grid's life: edges drawn on the far side of the last
    // column or row still land, and nothing is drawn beyond it.
    if (bitmap_.isNull()) bitmap_ = QImage(kBitmapWidth, kBitmapHeight, QImage::Format_RGB32);
    bitmap_.fill(Qt::white);
    {
        QPainter p(&bitmap_);
        // Three passes draw all backgrounds, then the connectors, then shapes and text, so the
        // lines lie over every fill but under balls and numbers.
        const int uc = clamped_used_cols();
        for (int i = 0; i < uc; ++i)
            for (int j = 0; j < used_rows_; ++j)
                if (cell(i, j).visible) paint_background(p, cell(i, j));
        // Connectors are drawn from hidden cells too: a mark may sit under a merged header.
        for (int i = 0; i < uc; ++i)
            for (int j = 0; j < used_rows_; ++j)
                paint_connector(p, cell(i, j));
        for (int i = 0; i < uc; ++i)
            for (int j = 0; j < used_rows_; ++j)
                if (cell(i, j).visible) paint_content(p, cell(i, j), strips);
    }
    copy_to(target);
}

void t_s_grid::copy_to(QPainter& target) const {
    const int aw = area_.width();
    const int ah = area_.height();
    // An empty area copies nothing.
    if (aw <= 0 || ah <= 0) return;
    // Copies a band of the bitmap; what lies beyond the bitmap shows as white.
    auto band = [&](int dest_x, const QRect& src) {
        if (src.width() <= 0) return;
        // White is filled first, so any part of the band outside the bitmap shows white.
        target.fillRect(QRect(QPoint(dest_x, area_.top), src.size()), Qt::white);
        const QRect have = src & bitmap_.rect();
        if (!have.isEmpty())
            target.drawImage(QPoint(dest_x, area_.top) + (have.topLeft() - src.topLeft()), bitmap_,
                             have);
    };
    // The fixed band shows bitmap columns 0 up to the fixed width, cut to the area width.
    const int fixed = std::min(fixed_width(), aw);
    band(area_.left, QRect(0, 0, fixed, ah));
    // The fixed columns stay put; the rest moves with the scroll offset. The band starts one
    // pixel left of the fixed edge, as the grid has always shown it.
    const std::int64_t from = std::int64_t{fixed} + scroll - 1;
    // The scrolled band fills the remaining width from bitmap x = fixed + scroll - 1; with fixed
    // 40 and scroll 100 it reads from x = 139.
    band(area_.left + fixed, QRect(clamp_coordinate(from), 0, aw - fixed, ah));
}

}  // namespace duzuvad::gui
