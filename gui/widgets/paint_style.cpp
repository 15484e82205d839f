/*
 * Converts the program's stored pen styles, colours, font sizes and double coordinates into Qt
 * values for the painters. round_px and trunc_px both go through clamp_coordinate, so any double,
 * including NaN or infinity, becomes a defined int.
 */
#include "gui/widgets/paint_style.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace duzuvad::gui {
namespace {

// Far beyond any image the painters make, yet safe to convert and add to.
constexpr double kCoordinateLimit = 1 << 24;

// NaN becomes 0, and anything past ±2^24 is pinned there, so the int casts in round_px and
// trunc_px never overflow; for example 1e30 gives 16777216.
double clamp_coordinate(double v) {
    if (std::isnan(v)) return 0;
    return std::fmax(-kCoordinateLimit, std::fmin(kCoordinateLimit, v));
}

}  // namespace

Qt::PenStyle to_qt_pen_style(std::uint8_t style) {
    switch (style) {
        case pen_dash:
            return Qt::DashLine;
        case pen_dot:
            return Qt::DotLine;
        case pen_dash_dot:
            return Qt::DashDotLine;
        case pen_dash_dot_dot:
            return Qt::DashDotDotLine;
        case pen_clear:
            return Qt::NoPen;
        // pen_solid, pen_inside_frame and any value above 6 all land here as a solid line.
        default:
            return Qt::SolidLine;
    }
}

Colour window_text_colour() {
    // qobject_cast yields null both without an application and under a plain QCoreApplication, so
    // the palette is only read when a GUI application runs.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return rgb(0, 0, 0);
    return QGuiApplication::palette().color(QPalette::WindowText).rgb();
}

QFont ui_font(int point_size) {
    QFont f = QGuiApplication::font();
    // Zero or negative sizes fall back to 8 points.
    f.setPointSize(point_size > 0 ? point_size : 8);
    return f;
}

int round_px(double v) {
    return static_cast<int>(std::nearbyint(clamp_coordinate(v)));
}

int trunc_px(double v) {
    return static_cast<int>(std::trunc(clamp_coordinate(v)));
}

QVariant grid_heading_data(const QString& text, int role) {
    switch (role) {
        case Qt::DisplayRole:
            return text;
        case Qt::BackgroundRole:
            return QColor(255, 203, 179);
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        default:
            // Other roles get an empty QVariant, which Qt's item views treat as unset.
            return {};
    }
}

}  // namespace duzuvad::gui
