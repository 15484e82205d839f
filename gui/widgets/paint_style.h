#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <cstdint>

namespace duzuvad::gui {

// Colours are kept as 32-bit RGB values; the alpha byte is ignored, so 0 is black.
using Colour = QRgb;

inline constexpr Colour rgb(int r, int g, int b) {
    return qRgb(r, g, b);
}
inline QColor to_qcolor(Colour c) {
    return QColor(QRgb(c | 0xff000000u));
}

// The heading row of the program's tables: its text on the heading colour, in black.
QVariant grid_heading_data(const QString& text, int role);

// Pen styles as the program stores them (8 bits).
enum PenStyle : std::uint8_t {
    pen_solid = 0,
    pen_dash = 1,
    pen_dot = 2,
    pen_dash_dot = 3,
    pen_dash_dot_dot = 4,
    pen_clear = 5,
    pen_inside_frame = 6,
};
Qt::PenStyle to_qt_pen_style(std::uint8_t style);

// A rectangle by its edges, right and bottom exclusive, as the painters' geometry is written.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    QRect to_qrect() const { return QRect(left, top, width(), height()); }
    static PixelRect from_qrect(const QRect& r) {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    bool operator==(const PixelRect&) const = default;
};

// The default face of the program's texts. Any other name is used as given; Chinese text falls
// back to an installed CJK face.
inline constexpr const char* kDefaultFontName = "MS Sans Serif";

// The platform's window-text colour (black without a running application).
Colour window_text_colour();

// The platform's user-interface font at the given size in points.
QFont ui_font(int point_size = 8);

// Nearest integer, ties to even, clamped to a range every painter can draw safely.
int round_px(double v);
// Truncated towards zero, clamped the same way.
int trunc_px(double v);

}  // namespace duzuvad::gui
