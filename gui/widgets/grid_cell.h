#pragma once

#include <QFont>
#include <QString>

#include <cstdint>

#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {

struct t_s_font {
    QString name = QString::fromUtf8(kDefaultFontName);
    std::int32_t size = 8;  // points
    Colour colour = window_text_colour();
};
// The default name maps to the platform's user-interface font.
QFont to_qfont(const t_s_font& f);

struct CellBorder {
    Colour colour = 0;
    std::int32_t width = 0;  // 0 draws one pixel, like 1
    std::uint8_t style = pen_solid;
};

// A cell is addressed by (column, row) of its grid; -1 names no cell. Keeping coordinates rather
// than pointers lets a stale or foreign reference be checked instead of followed.
struct CellRef {
    int col = -1;
    int row = -1;

    bool operator==(const CellRef&) const = default;
};

enum ShapeKind : std::uint8_t { shape_none = 0, shape_ball = 1, shape_ellipse = 2, shape_rect = 3 };

// The part of a cell that the selection row keeps between refills.
struct CellShape {
    Colour fill = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    Colour pen_colour = 0;
    std::int32_t pen_width = 0;
    std::uint8_t pen_style = pen_solid;
    std::uint8_t kind = shape_none;
    bool ball_masked = false;      // square ball centred in the cell instead of a stretched tile
    std::uint8_t ball_colour = 0;  // sprite index in the strip

    bool operator==(const CellShape&) const = default;
};

class t_s_cell {
public:
    bool selected = false;  // a mark: a drawn number, or the user's pick in the selection row
    QString text;
    t_s_font font;
    CellBorder left_border, right_border, top_border, bottom_border;
    Colour connector_colour = 0;
    std::int32_t connector_width = 1;
    Colour background = rgb(255, 255, 255);
    std::int32_t left = 0;  // set by the grid's layout
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 20;
    bool connector_on = false;
    CellRef connector_target;
    CellShape shape;
    bool visible = true;
    bool bordered = true;
    bool merged = false;
    CellRef merge_end;
};

}  // namespace duzuvad::gui
