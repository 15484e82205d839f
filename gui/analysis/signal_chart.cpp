/*
 * Paints up to kSignalChartDraws derived values starting at index first, on a y axis from
 * chart_low to a top one step above the range. It fills every field of the view's tcoordinate
 * directly rather than through band_axes, labels every fifth draw with its issue, draws a dashed
 * middle line, then joins the points and writes each value above its point. The points are painted
 * a second time at the end so the joining lines do not cover them.
 */
#include "gui/analysis/signal_chart.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "engine/data/draw_record.h"
#include "gui/analysis/count_chart.h"
#include "gui/widgets/chart_axes_view.h"
#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {

void paint_signal_chart(ChartAxesView& view, const DerivedSeries& derived,
                        const std::vector<std::int32_t>& issues, int first) {
    const QSize size = view.image().size();
    const int count = static_cast<int>(derived.values.size());
    first = std::clamp(first, 0, std::max(count - 1, 0));
    const int shown = std::clamp(count - first, 0, kSignalChartDraws);
    const std::int64_t low = derived.chart_low;
    // A flat range has no scale; the chart then spans one unit.
    const std::int64_t high = std::max<std::int64_t>(derived.chart_high, low + 1);
    const std::int64_t span = high - low;
    // Nine steps cover the range and a tenth keeps the top values' labels clear of the title.
    const auto step = static_cast<std::int32_t>((span + 8) / 9);
    // For low 0 and high 45: span 45, step (45 + 8) / 9 = 5, top 50; rounding the step up means
    // nine steps always reach high, and the top is capped so it fits the 32-bit axis field.
    const std::int64_t top = std::min<std::int64_t>(low + 10 * std::int64_t{step}, INT32_MAX);

    tcoordinate& a = view.axes();
    a = tcoordinate{};
    const QFontMetrics fm(ui_font());
    // The y label width is measured on the top value's text.
    a.y_label_width = fm.horizontalAdvance(QString::number(top));
    a.origin_x = a.y_label_width + 15;
    a.origin_y = size.height() - 30;
    a.x_length = static_cast<float>(std::max(size.width() - a.origin_x - 40, 10));
    a.y_length = static_cast<float>(std::max(size.height() - 70, 10));
    a.x_min = 0;
    // x_max is one past the draw count so points placed at 1 to kSignalChartDraws stay inside the
    // axis.
    a.x_max = kSignalChartDraws + 1;
    a.y_min = static_cast<std::int32_t>(low);
    a.y_max = static_cast<std::int32_t>(top);
    a.x_minor_step = 1;
    a.x_label_step = 5;
    a.y_minor_step = a.y_label_step = step;
    a.minor_tick_length = 3;
    a.label_tick_length = 6;
    int x_labels = 0;
    // Label k sits at x position 5k and names the draw at first + 5k - 1; 23 shown draws give four
    // labels, at 5, 10, 15 and 20.
    for (int k = 1; 5 * k <= shown; ++k, ++x_labels)
        a.x_label(k) = QString::number(issues[static_cast<std::size_t>(first + 5 * k - 1)]);
    a.x_label_count = static_cast<std::uint16_t>(x_labels);
    label_issue_axes(a, low, step, top);

    QPainter& p = view.begin(QString::fromStdString(derived.title));
    QPen middle(QColor(128, 0, 128));
    middle.setStyle(Qt::DashLine);
    p.setPen(middle);
    // The dashed line sits half the span above the origin, midway between low and the clamped
    // high.
    const int mid_y = a.origin_y - round_px(static_cast<double>(span) / 2.0 * a.y_scale);
    p.drawLine(a.origin_x, mid_y, a.origin_x + round_px(a.x_length), mid_y);
    QPoint previous;
    for (int i = 0; i < shown; ++i) {
        const int n = first + i;
        // The value is clamped into low to high only for its position; the text drawn above the
        // point shows the unclamped value.
        const std::int64_t v =
            std::clamp<std::int64_t>(derived.values[static_cast<std::size_t>(n)], low, high);
        // Only the series' last value with kPredictIssue as its issue is drawn as a prediction.
        const bool predict = n == count - 1 && issues[static_cast<std::size_t>(n)] == kPredictIssue;
        const QPoint at = a.DrawPoint(p, i + 1, v, 5, predict);
        if (i > 0) {
            p.setPen(Qt::black);
            p.drawLine(previous, at);
        }
        p.setPen(Qt::black);
        const QString text = QString::number(derived.values[static_cast<std::size_t>(n)]);
        p.drawText(QRect(at.x() - 40, at.y() - 7 - fm.height(), 80, fm.height()),
                   Qt::AlignHCenter | Qt::AlignBottom, text);
        previous = at;
    }
    // Lines were drawn over the points: draw the points again on top.
    for (int i = 0; i < shown; ++i) {
        const int n = first + i;
        const std::int64_t v =
            std::clamp<std::int64_t>(derived.values[static_cast<std::size_t>(n)], low, high);
        a.DrawPoint(p, i + 1, v, 5, false);
    }
    view.finish();
}

}  // namespace duzuvad::gui
