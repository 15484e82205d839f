/*
 * Turns the value ranges and steps of tcoordinate into pixel scales and tick counts, draws ticks,
 * labels and axis lines, and places value points. DrawAxes recomputes the scales first, so
 * DrawPoint uses whatever the last DrawAxes or UpdateScales call produced. Ranges are taken as
 * 64-bit absolute differences, so reversed or extreme limits cannot overflow.
 */
#include "gui/widgets/chart_axes.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {
namespace {

// No axis is drawn with more ticks than this; beyond it they would merge into a bar anyway.
constexpr std::int64_t kMaxTicks = 1 << 16;

// Widened to 64 bits before subtracting, so from = INT32_MIN and to = INT32_MAX gives 4294967295
// instead of overflowing.
std::int64_t span_of(std::int32_t from, std::int32_t to) {
    return std::llabs(std::int64_t{to} - from);
}

// Pixels per value unit: a length of 400 over a range of 50 gives 8.
float scale_of(float length, std::int64_t range) {
    return range == 0 ? 0.0f : static_cast<float>(length / static_cast<double>(range));
}

// Whole ticks in the range: a range of 50 with step 7 gives 7, and a step of 0 or less gives none.
std::int32_t ticks_of(std::int64_t range, std::int32_t step) {
    if (step <= 0) return 0;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(range / step, std::numeric_limits<std::int32_t>::max()));
}

// A negative count runs no loop, and a count above 65536 is cut to 65536.
int loop_count(std::int32_t ticks) {
    return static_cast<int>(std::clamp<std::int64_t>(ticks, 0, kMaxTicks));
}

// drawText takes a baseline, so adding the ascent makes top the text's top edge.
void text_at(QPainter& p, int left, int top, const QString& text) {
    p.drawText(left, top + p.fontMetrics().ascent(), text);
}

}  // namespace

void tcoordinate::UpdateScales() {
    const std::int64_t xr = span_of(x_min, x_max);
    const std::int64_t yr = span_of(y_min, y_max);
    x_scale = scale_of(x_length, xr);
    y_scale = scale_of(y_length, yr);
    x_minor_spacing = static_cast<float>(x_minor_step * static_cast<double>(x_scale));
    x_label_spacing = static_cast<float>(x_label_step * static_cast<double>(x_scale));
    y_minor_spacing = static_cast<float>(y_minor_step * static_cast<double>(y_scale));
    y_label_spacing = static_cast<float>(y_label_step * static_cast<double>(y_scale));
    x_minor_count = ticks_of(xr, x_minor_step);
    y_minor_count = ticks_of(yr, y_minor_step);
    x_label_tick_count = ticks_of(xr, x_label_step);
    y_label_tick_count = ticks_of(yr, y_label_step);
}

void tcoordinate::DrawAxes(QPainter& p, const QString& title) {
    UpdateScales();
    const QFontMetrics fm = p.fontMetrics();
    const int ox = origin_x;
    const int oy = origin_y;
    text_at(p, round_px(x_length / 2.0) + ox - fm.horizontalAdvance(title) / 2,
            oy - round_px(y_length) - 20, title);

    // Ticks start at 1, so the origin itself gets none.
    for (int i = 1; i <= loop_count(x_minor_count); ++i) {
        const int x = round_px(double{x_minor_spacing} * i) + ox;
        p.drawLine(x, oy, x, oy - minor_tick_length);
    }
    for (int j = 1; j <= loop_count(y_minor_count); ++j) {
        const int y = oy - round_px(double{y_minor_spacing} * j);
        p.drawLine(ox, y, ox + minor_tick_length, y);
    }

    // Labelled ticks run up to the first tick that has no label, and stop there.
    const int x_labels = std::min<int>(x_label_count, kXLabels);
    for (int k = 1; k <= loop_count(x_label_tick_count); ++k) {
        const int x = round_px(double{x_label_spacing} * k) + ox;
        p.drawLine(x, oy, x, oy - label_tick_length);
        // Capping at kXLabels keeps k within labels 1..101, which are indexed by k directly.
        if (k > x_labels) break;
        QString text = labels[static_cast<std::size_t>(k)];
        if (text == QLatin1String("9999999")) text = QStringLiteral("预测区");
        text_at(p, x - x_label_width / 2, oy + 5, text);
    }
    const int y_labels = std::min<int>(y_label_count, kYLabels);
    for (int k = 1; k <= loop_count(y_label_tick_count); ++k) {
        const int y = oy - round_px(double{y_label_spacing} * k);
        p.drawLine(ox, y, ox + label_tick_length, y);
        if (k > y_labels) break;
        // Y label k is read from index kXLabels + k (102..201) and placed left of the axis,
        // vertically centred on its tick.
        text_at(p, ox - y_label_width - 7, y - y_label_height / 2,
                labels[static_cast<std::size_t>(kXLabels + k)]);
    }

    p.drawLine(ox, oy, ox, oy - round_px(y_length));
    p.drawLine(ox, oy, ox + round_px(x_length), oy);
}

QPoint tcoordinate::DrawPoint(QPainter& p, std::int64_t x_value, std::int64_t y_value, int radius,
                              bool on_predict_draw) {
    // The point sits at its distance from the minimum times the scale: with x_min 0 and scale 8,
    // value 3 lands 24 pixels right of the origin.
    const int x = origin_x + round_px(static_cast<double>(std::llabs(x_value - x_min)) * x_scale);
    const int y = origin_y - round_px(static_cast<double>(std::llabs(y_value - y_min)) * y_scale);
    if (on_predict_draw) {
        // The box is one minor spacing wide, centred on the point, and spans the full height of
        // the y axis.
        const int half = round_px(x_minor_spacing / 2.0);
        QPen dotted(Qt::red);
        dotted.setStyle(Qt::DotLine);
        p.setPen(dotted);
        p.setBrush(Qt::NoBrush);
        const int top = origin_y - round_px(y_length);
        p.drawRect(QRect(x - half, top, 2 * half, origin_y - top));
    }
    // The radius is clamped, so a negative radius draws a zero-size circle and a huge one stays
    // bounded.
    const int r = std::clamp(radius, 0, 1000);
    p.setPen(QPen(Qt::black));
    p.setBrush(Qt::blue);
    p.drawEllipse(QRect(x - r, y - r, 2 * r, 2 * r));
    p.setBrush(Qt::white);
    return QPoint(x, y);
}

}  // namespace duzuvad::gui
