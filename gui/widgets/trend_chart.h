#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/trends/zsd_statistics.h"
#include "gui/widgets/paint_style.h"

class QPainter;

namespace duzuvad::gui {

// One line chart of an integer series over the draws: a point per draw joined by lines, axes,
// grid, value labels, a title and a dotted red box round the predict column. The client fills the
// points and the view, calls MinMax (or sets the y range), SetScales and Paint.
class t_s_zsd {
public:
    static constexpr int kMaxLabels = 100;
    // The off-screen bitmap is clipped to this size whatever the outer rectangle asks.
    static constexpr int kMaxBitmapSide = 4096;
    enum PointShape : std::uint8_t {
        filled_circle = 1,
        filled_square = 2,
        hollow_circle = 3,
        hollow_square = 4
    };
    enum YRangeMode : std::uint8_t { y_regular = 0, y_compact = 1, y_limited = 2 };

    std::vector<ZsdPoint> points{ZsdPoint{}};  // index 0 unused
    int last = 0;                              // index of the last point
    int first_shown = 0;                       // leftmost point in view; 0 = not chosen
    bool labelled = false;                     // values index the label table
    int label_count = 0;
    std::array<QString, kMaxLabels + 1> labels;  // label of value v at index v
    PixelRect plot;                              // the axes' box, in bitmap coordinates
    PixelRect outer;                             // where the chart goes on the target
    int point_radius = 4;

    int x_label_step = 1, y_label_step = 1, x_tick_step = 1, y_tick_step = 1;
    int x_tick_count = 0, y_tick_count = 0, x_label_count = 0, y_label_count = 0;
    float y_tick_spacing = 0, y_scale = 0, x_scale = 0;
    int y_max = 0, y_min = 0;

    int stat_from = 0, stat_to = 0;
    ZsdStatisticsMode stat_mode = ZsdStatisticsMode::all;
    int points_shown = 61;
    bool axes_on = true;
    bool grid_on = true;          // "网格"
    bool mouse_tracking = true;   // "鼠标跟踪": kept for the client
    bool value_labels_on = true;  // "标识"
    bool enabled = true;
    Colour y_label_colour = 0, x_label_colour = 0, value_label_colour = 0, line_colour = 0,
           axis_colour = 0, point_colour = rgb(0, 0, 255);
    Colour grid_colour = rgb(230, 230, 230);
    std::uint8_t point_shape = hollow_circle;
    std::uint8_t x_label_position = 1;  // 1 issues under the plot, 2 above it
    QString title;
    std::uint8_t y_range_mode = y_regular;
    int y_max_limit = 0;

    // Max and min of the values of points from..to (sentinels for an empty range).
    ZsdMinMax MinMax(int from, int to) const;
    // Steps, counts and scales from the y range, the points shown and the plot. A flat range
    // (y max <= y min) is widened to y min .. y min + 1.
    void SetScales();
    QPoint ToPixel(int i, std::int64_t v) const;
    void Paint(QPainter& target);

    ZsdRuns EqualRuns(int from, int to) const;
    ZsdRuns RisingRuns(int from, int to) const;
    ZsdRuns FallingRuns(int from, int to) const;
    int ValueOmission(int i) const;
    int OmissionSwing(int i) const;
    std::int32_t ValueSwing(int i) const;

    // The points the client declared, never more than it stored.
    std::span<const ZsdPoint> series() const;
    // labels[v] for 1..100, else empty.
    QString label_of(std::int64_t v) const;
    // The last point shown: min(last, first shown + points shown - 1).
    int last_in_view() const;

private:
    void paint_grid(QPainter& p) const;
    void paint_axes(QPainter& p) const;
    void paint_series(QPainter& p) const;
    void paint_predict_box(QPainter& p) const;
    int x_of_offset(double offset) const;
    int y_of_value(std::int64_t v) const;
    // The multiples of `step` in y min + 1 .. y max.
    template <typename F>
    void for_each_y_multiple(int step, F f) const;

    QImage bitmap_;
};

}  // namespace duzuvad::gui
