#pragma once

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>

class QPainter;

namespace duzuvad::gui {

// Axes of the image charts: the caller fills origin, lengths, ranges, steps and label texts, draws
// the axes with DrawAxes and places values with DrawPoint, then joins the points itself. Ticks,
// axis lines and texts use the painter's current pen and font.
struct tcoordinate {
    static constexpr int kXLabels = 101;  // x labels at 1..101
    static constexpr int kYLabels = 100;  // y labels at 102..201

    std::int32_t origin_x = 0, origin_y = 0;
    std::int32_t x_minor_step = 0, x_label_step = 0, y_minor_step = 0, y_label_step = 0;
    float x_minor_spacing = 0, x_label_spacing = 0, y_minor_spacing = 0, y_label_spacing = 0;
    std::int32_t minor_tick_length = 0, label_tick_length = 0;
    std::int32_t x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    std::array<QString, 202> labels;  // index 0 unused
    std::uint16_t x_label_count = 0, y_label_count = 0;
    float x_length = 0, y_length = 0;
    float x_scale = 0, y_scale = 0;
    std::int32_t x_minor_count = 0, y_minor_count = 0, x_label_tick_count = 0,
                 y_label_tick_count = 0;
    std::int32_t x_label_width = 0, y_label_width = 0, x_label_height = 0, y_label_height = 0;

    QString& x_label(int k) { return labels[static_cast<std::size_t>(k)]; }
    QString& y_label(int k) { return labels[static_cast<std::size_t>(kXLabels + k)]; }

    // Pixel scales, spacings and tick counts from ranges and steps. A zero range has no scale
    // (0) and a step of 0 or less gives no ticks.
    void UpdateScales();
    void DrawAxes(QPainter& p, const QString& title);
    // Places a value: a blue circle with a black outline, the brush left white. On the predict
    // draw (the store's current draw is its last and is 9999999) a dotted red box marks its column
    // first.
    QPoint DrawPoint(QPainter& p, std::int64_t x_value, std::int64_t y_value, int radius,
                     bool on_predict_draw);
};

}  // namespace duzuvad::gui
