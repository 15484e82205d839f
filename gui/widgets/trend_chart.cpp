/*
 * Paints one t_s_zsd line chart into a white off-screen bitmap and copies it to the target at the
 * outer rectangle's corner. The client fills points, chooses first_shown and points_shown, and
 * sets the y range (directly or from MinMax). It must then call SetScales before Paint, because
 * every pixel mapping reads the steps and scales SetScales stores. The statistics methods forward
 * to the zsd_* functions over series(). Paint layers the title, grid, axes, plot frame, series and
 * predict box in that order, each over the last.
 */
#include "gui/widgets/trend_chart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/data/draw_record.h"

namespace duzuvad::gui {
namespace {

struct StepRow {
    std::int64_t up_to;
    int label_step;
    int tick_step;
};
// SetScales takes the first row whose up_to covers the y range. For a range of 150 that is the 200
// row: labels every 20, ticks every 4. The last row's bound is the int64 maximum, so some row
// always matches.
constexpr StepRow kYSteps[] = {
    {20, 1, 1},
    {50, 5, 1},
    {100, 10, 2},
    {200, 20, 4},
    {500, 50, 10},
    {2000, 100, 50},
    {std::numeric_limits<std::int64_t>::max(), 500, 250},
};

// Non-positive operands give 0, and the quotient is capped at the int maximum. For example, 61
// points at step 3 give (61 + 2) / 3 = 21.
int ceil_div(std::int64_t a, std::int64_t b) {
    if (a <= 0 || b <= 0) return 0;
    return static_cast<int>(
        std::min<std::int64_t>((a + b - 1) / b, std::numeric_limits<int>::max()));
}

QPen pen_of(Colour c, int width, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(to_qcolor(c));
    pen.setWidth(width);
    pen.setStyle(style);
    return pen;
}

// Text placed by its top-left corner, as the chart's geometry is written.
void text_at(QPainter& p, int left, int top, const QString& text) {
    // drawText places text by its baseline, so the ascent is added to turn the top edge into a
    // baseline.
    p.drawText(left, top + p.fontMetrics().ascent(), text);
}

}  // namespace

std::span<const ZsdPoint> t_s_zsd::series() const {
    // Index 0 is the unused slot, so last + 1 entries are taken. A negative last gives an empty
    // span, and a last beyond the stored points is cut to their count.
    const std::size_t n = std::clamp<std::int64_t>(std::int64_t{last} + 1, 0,
                                                   static_cast<std::int64_t>(points.size()));
    return std::span<const ZsdPoint>(points.data(), n);
}

QString t_s_zsd::label_of(std::int64_t v) const {
    // labels has kMaxLabels + 1 entries, so 1..100 index it safely; 0 and out-of-range values give
    // an empty string.
    if (v < 1 || v > kMaxLabels) return {};
    return labels[static_cast<std::size_t>(v)];
}

int t_s_zsd::last_in_view() const {
    // have is the highest usable index (-1 for an empty series). The sum is formed in 64 bits so a
    // large points_shown cannot overflow.
    const int have = static_cast<int>(series().size()) - 1;
    return static_cast<int>(
        std::min<std::int64_t>(have, std::int64_t{first_shown} + points_shown - 1));
}

ZsdMinMax t_s_zsd::MinMax(int from, int to) const {
    return zsd_min_max(series(), from, to);
}

ZsdRuns t_s_zsd::EqualRuns(int from, int to) const {
    return zsd_equal_runs(series(), from, to);
}

ZsdRuns t_s_zsd::RisingRuns(int from, int to) const {
    return zsd_rising_runs(series(), from, to);
}

ZsdRuns t_s_zsd::FallingRuns(int from, int to) const {
    return zsd_falling_runs(series(), from, to);
}

int t_s_zsd::ValueOmission(int i) const {
    return zsd_value_omission(series(), i);
}

int t_s_zsd::OmissionSwing(int i) const {
    return zsd_omission_swing(series(), i);
}

std::int32_t t_s_zsd::ValueSwing(int i) const {
    return zsd_value_swing(series(), i);
}

void t_s_zsd::SetScales() {
    if (y_max <= y_min) {
        // Lowering y_min first keeps y_min + 1 from overflowing when y_min is the int maximum.
        if (y_min == std::numeric_limits<int>::max()) --y_min;
        y_max = y_min + 1;
    }
    // Formed in 64 bits because y_max - y_min can exceed int.
    const std::int64_t range = std::int64_t{y_max} - y_min;
    for (const StepRow& row : kYSteps) {
        if (range <= row.up_to) {
            y_label_step = row.label_step;
            y_tick_step = row.tick_step;
            break;
        }
    }
    const int n = points_shown;
    // For example, 20 points give a label at every point, 61 give one every third, and 200 give
    // one every fifth.
    x_label_step = n <= 20 ? 1 : n <= 150 ? 3 : 5;
    x_tick_step = 1;

    // Pixels per value unit: a 300-pixel-high plot over a range of 150 gives 2.0, and a tick step
    // of 4 then gives 8 pixels per tick.
    y_scale = static_cast<float>(plot.height() / static_cast<double>(range));
    y_tick_spacing = static_cast<float>(y_tick_step * static_cast<double>(y_scale));
    // Fewer than two points in view would divide by zero; they are spread as two.
    x_scale = static_cast<float>(plot.width() / static_cast<double>(std::max(n - 1, 1)));

    // Both ends of the range are counted: a range of 150 holds 151 values, which at label step 20
    // gives 8 labels.
    y_label_count = ceil_div(range + 1, y_label_step);
    y_tick_count = ceil_div(range + 1, y_tick_step);
    x_label_count = ceil_div(n, x_label_step);
    x_tick_count = ceil_div(n, x_tick_step);
}

int t_s_zsd::x_of_offset(double offset) const {
    // The offset counts points from first_shown. It is scaled, truncated towards zero, then
    // shifted to the plot's left edge.
    return trunc_px(offset * static_cast<double>(x_scale)) + plot.left;
}

int t_s_zsd::y_of_value(std::int64_t v) const {
    // Pixel y grows downwards, so y_min lands on plot.bottom and larger values rise above it.
    return plot.bottom - trunc_px(static_cast<double>(v - y_min) * static_cast<double>(y_scale));
}

QPoint t_s_zsd::ToPixel(int i, std::int64_t v) const {
    return QPoint(x_of_offset(static_cast<double>(std::int64_t{i} - first_shown)), y_of_value(v));
}

template <typename F>
void t_s_zsd::for_each_y_multiple(int step, F f) const {
    if (step <= 0) return;
    // y_min itself is skipped because it lies on the bottom axis line. lo / step * step truncates
    // towards zero, so it is bumped up by one step when that falls below lo. For example, y_min 4
    // with step 4 gives lo 5, then 4, then 8; y_min -6 gives lo -5 and -4, which is kept.
    const std::int64_t lo = std::int64_t{y_min} + 1;
    std::int64_t v = lo / step * step;
    if (v < lo) v += step;
    int previous_y = std::numeric_limits<int>::min();
    for (; v <= y_max; v += step) {
        // Multiples closer than a pixel would only redraw the same line.
        const int y = y_of_value(v);
        if (y == previous_y) continue;
        previous_y = y;
        f(v, y);
    }
}

void t_s_zsd::paint_grid(QPainter& p) const {
    p.setPen(pen_of(grid_colour, 1));
    if (plot.width() > 0) {
        // Tick m sits at offset m - 1, so starting at 2 leaves offset 0 to the left axis. The loop
        // stops at the first tick past the right edge.
        for (int m = 2; m <= x_tick_count; ++m) {
            const int x = x_of_offset(m - 1);
            if (x > plot.right) break;
            p.drawLine(x, plot.top, x, plot.bottom);
        }
    }
    for_each_y_multiple(y_tick_step,
                        [&](std::int64_t, int y) { p.drawLine(plot.left, y, plot.right, y); });
}

void t_s_zsd::paint_axes(QPainter& p) const {
    const QPen axis = pen_of(axis_colour, 2);
    p.setPen(axis);
    p.drawLine(plot.left, plot.bottom, plot.right, plot.bottom);
    p.drawLine(plot.left, plot.top, plot.left, plot.bottom);
    const QFontMetrics fm = p.fontMetrics();
    const int th = fm.height();
    if (plot.width() > 0) {
        for (int m = 2; m <= x_tick_count; ++m) {
            const int x = x_of_offset(m - 1);
            if (x > plot.right) break;
            p.drawLine(x, plot.bottom, x, plot.bottom - 5);
        }
        // Issue numbers too wide for the label spacing are cut to their last four digits.
        const bool short_issues = x_label_step * static_cast<double>(x_scale) - 6 <
                                  fm.horizontalAdvance(QStringLiteral("2008001"));
        const int have = static_cast<int>(series().size()) - 1;
        for (int u = 2; u <= x_label_count; ++u) {
            const std::int64_t offset = std::int64_t{u - 1} * x_label_step;
            const int x = x_of_offset(static_cast<double>(offset));
            if (x > plot.right) break;
            // The pen is set again on every pass because drawing the previous label switched it to
            // the label colour.
            p.setPen(axis);
            p.drawLine(x, plot.bottom, x, plot.bottom - 10);
            const std::int64_t point = offset + first_shown;
            // Offsets past the stored points, or before index 1, still get a tick but no label.
            if (point < 1 || point > have) continue;
            const std::int32_t issue = points[static_cast<std::size_t>(point)].issue;
            QString text =
                issue == kPredictIssue ? QStringLiteral("预测区") : QString::number(issue);
            if (issue != kPredictIssue && short_issues) text = text.mid(3, 4);
            // Position 1 puts the labels below the plot; any other value puts them one text line
            // above it.
            const int top = x_label_position == 1 ? plot.bottom + 5 : plot.top - 5 - th;
            p.setPen(pen_of(x_label_colour, 1));
            text_at(p, x - fm.horizontalAdvance(text) / 2, top, text);
        }
    }
    p.setPen(axis);
    for_each_y_multiple(y_tick_step,
                        [&](std::int64_t, int y) { p.drawLine(plot.left, y, plot.left + 5, y); });
    for_each_y_multiple(y_label_step, [&](std::int64_t v, int y) {
        p.setPen(axis);
        p.drawLine(plot.left, y, plot.left + 10, y);
        const QString text = labelled ? label_of(v) : QString::number(v);
        p.setPen(pen_of(y_label_colour, 1));
        // The label is right-aligned 5 pixels left of the axis and centred vertically on its tick.
        text_at(p, plot.left - 5 - fm.horizontalAdvance(text), y - th / 2, text);
    });
}

void t_s_zsd::paint_series(QPainter& p) const {
    // Index 0 is the unused slot, so drawing starts at 1 or later. Lines join i to i + 1 only
    // while i < to, so n points in view give n - 1 segments.
    const int from = std::max(first_shown, 1);
    const int to = last_in_view();
    auto value = [&](int i) { return points[static_cast<std::size_t>(i)].value; };
    p.setPen(pen_of(line_colour, 1));
    for (int i = from; i < to; ++i)
        p.drawLine(ToPixel(i, value(i)), ToPixel(i + 1, value(i + 1)));

    // The radius is bounded so the 2 * r box sizes stay small.
    const int r = std::clamp(point_radius, 0, 1000);
    const QFontMetrics fm = p.fontMetrics();
    for (int j = from; j <= to; ++j) {
        const QPoint c = ToPixel(j, value(j));
        const QRect box(c.x() - r, c.y() - r, 2 * r, 2 * r);
        const bool hollow = point_shape == hollow_circle || point_shape == hollow_square;
        p.setPen(pen_of(point_colour, hollow ? 2 : 1));
        p.setBrush(hollow ? QColor(Qt::white) : to_qcolor(point_colour));
        // Shape values other than 1..4 draw no marker, yet the point can still get its value
        // label.
        if (point_shape == filled_circle || point_shape == hollow_circle)
            p.drawEllipse(box);
        else if (point_shape == filled_square || point_shape == hollow_square)
            p.drawRect(box);
        p.setBrush(Qt::NoBrush);
        if (!value_labels_on) continue;
        const QString text = labelled ? label_of(value(j)) : QString::number(value(j));
        p.setPen(pen_of(value_label_colour, 1));
        // The value label sits centred above the marker, 2 pixels clear of its top.
        text_at(p, c.x() - fm.horizontalAdvance(text) / 2, c.y() - r - fm.height() - 2, text);
    }
}

void t_s_zsd::paint_predict_box(QPainter& p) const {
    const int have = static_cast<int>(series().size()) - 1;
    // The box is drawn only when the declared last point is stored, in view, and carries the
    // predict issue.
    if (have < 1 || have != last) return;
    if (last < first_shown || std::int64_t{last} >= std::int64_t{first_shown} + points_shown)
        return;
    if (points[static_cast<std::size_t>(last)].issue != kPredictIssue) return;
    const int x = x_of_offset(last - first_shown);
    // The box is one x step wide, centred on the predict point, and spans the plot's height.
    const int half = trunc_px(static_cast<double>(x_scale) / 2);
    p.setPen(pen_of(rgb(255, 0, 0), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(x - half, plot.top, 2 * half, plot.height()));
}

void t_s_zsd::Paint(QPainter& target) {
    if (!enabled) return;
    // The bitmap is capped at kMaxBitmapSide per side and reallocated only when its size changes;
    // otherwise it is reused and cleared to white.
    const QSize size(std::min(outer.width(), kMaxBitmapSide),
                     std::min(outer.height(), kMaxBitmapSide));
    if (size.width() <= 0 || size.height() <= 0) return;
    if (bitmap_.size() != size) bitmap_ = QImage(size, QImage::Format_RGB32);
    bitmap_.fill(Qt::white);
    {
        QPainter p(&bitmap_);
        p.setFont(ui_font());
        if (!title.isEmpty()) {
            const QFontMetrics fm = p.fontMetrics();
            const int th = fm.height();
            // With issue labels above the plot, the title is raised by one more text line and 5
            // pixels to clear them.
            const int y = x_label_position == 1 ? plot.top - th - 5 : plot.top - 2 * th - 10;
            p.setPen(Qt::black);
            text_at(p, plot.left + (plot.width() - fm.horizontalAdvance(title)) / 2, y, title);
        }
        if (grid_on) paint_grid(p);
        if (axes_on) paint_axes(p);
        p.setPen(pen_of(axis_colour, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(plot.to_qrect());
        paint_series(p);
        paint_predict_box(p);
    }
    // Only the bitmap's top-left is placed at outer, so plot coordinates are relative to the
    // bitmap.
    target.drawImage(outer.left, outer.top, bitmap_);
}

}  // namespace duzuvad::gui
