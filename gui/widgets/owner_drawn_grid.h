#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <array>
#include <vector>

#include "gui/widgets/ball_drawer.h"
#include "gui/widgets/grid_cell.h"
#include "gui/widgets/paint_style.h"

class QPainter;

namespace duzuvad::gui {

// A table painter for the distribution charts: narrow number columns, balls and shapes, lines from
// one row's mark to the next, header cells spanning several columns, and a selection row whose
// picks survive a refill through the spare row. The owning window fills the cells for the draws
// in view and repaints; the grid keeps no draw data.
class t_s_grid {
public:
    static constexpr int kMaxCols = 100;
    static constexpr int kMaxRows = 150;
    static constexpr int kMaxZones = 40;
    static constexpr int kBitmapWidth = 3000;  // content beyond the off-screen bitmap is not drawn
    static constexpr int kBitmapHeight = 1000;
    static constexpr Colour kHighlight = rgb(0, 255, 128);
    static constexpr std::array<Colour, 7> kPalette{
        rgb(255, 228, 225), rgb(255, 202, 202), rgb(209, 221, 233), rgb(240, 254, 239),
        rgb(216, 156, 248), rgb(255, 228, 225), rgb(252, 235, 154)};

    struct Zone {
        int first = 0;
        int last = 0;
    };

    // Sizes are clamped to 1..100 columns and 1..150 rows.
    t_s_grid(int cols, int rows);

    int allocated_cols() const { return cols_; }
    int allocated_rows() const { return rows_; }

    // Any (column, row) is accepted: outside the allocated cells reads give a default cell and
    // writes land in a scratch cell that is never painted.
    t_s_cell& cell(int col, int row);
    const t_s_cell& cell(int col, int row) const;
    bool has_cell(int col, int row) const;
    const t_s_cell& spare(int col) const;

    void Reset();
    void ClearCells();
    // Visible data rows follow from the area's height; an area too short for them leaves only
    // the fixed rows.
    void SetArea(const PixelRect& area);
    // Lays out, paints into the off-screen bitmap and copies it onto the area of the target.
    void Paint(QPainter& target, const BallStrips* strips = nullptr);

    QString GetText(int col, int row) const;
    void SetText(int col, int row, const QString& text);
    int ColWidth(int col) const;
    void SetColWidth(int col, int pixels);
    int RowHeight(int row) const;
    void SetColColor(int col, Colour colour);
    void SetColBorders(int col, Colour colour, int width, std::uint8_t style);
    void SetColVisible(int col, bool visible);
    void SetColBordered(int col, bool bordered);
    // Cells first+1..last of the row stop painting; the first spans to (last, row).
    void MergeRight(int row, int first_col, int last_col);
    // (column, row) under a point of the target; -1 for either where there is no cell.
    QPoint HitTest(const QPoint& p) const;
    void SaveRowToSpare(int row);
    void RestoreRowFromSpare(int row);

    // Appends a zone; false when all 40 are in use.
    bool add_zone(int first_col, int last_col);

    // Set by the window before each repaint.
    int fixed_rows = 1;
    int fixed_cols = 1;
    int used_cols = 0;
    int scroll = 0;       // horizontal scroll offset in pixels
    int first = 0;        // store position of the draw in the first data row; 0 = not chosen
    int highlighted = 0;  // store position of the highlighted draw; 0 = none
    int record_count = 0;
    int zone_count = 0;
    std::array<Zone, kMaxZones> zones{};

    // Computed by SetArea and Paint.
    int visible_rows() const { return visible_rows_; }
    int used_rows() const { return used_rows_; }
    int total_width() const { return total_width_; }
    const PixelRect& area() const { return area_; }

private:
    int clamped_used_cols() const;
    int clamped_fixed_rows() const;
    int clamped_fixed_cols() const;
    int fixed_width() const;
    void Layout();
    // The painted extent of a cell: its own size, or up to its merge end.
    PixelRect extent(const t_s_cell& c) const;
    void paint_background(QPainter& p, const t_s_cell& c) const;
    void paint_connector(QPainter& p, const t_s_cell& c) const;
    void paint_content(QPainter& p, const t_s_cell& c, const BallStrips* strips) const;
    void copy_to(QPainter& target) const;

    int cols_;
    int rows_;
    std::vector<t_s_cell> cells_;  // column-major: (col, row) at col * rows_ + row
    std::vector<t_s_cell> spare_;
    t_s_cell scratch_;
    int visible_rows_ = 0;
    int used_rows_ = 0;
    int total_width_ = 0;
    PixelRect area_;
    QImage bitmap_;
};

}  // namespace duzuvad::gui
