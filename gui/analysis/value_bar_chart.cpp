/*
 * Paints bar charts for value pages and clamps their paging. paint_value_bars sizes the axes from
 * the image and the largest bar. The y axis gets ten label steps of `unit`, and the x axis gets
 * slots + 1 steps so bars sit one slot in from each end. Bars are then drawn as filled rectangles
 * with their text above them.
 */
#include "gui/analysis/value_bar_chart.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {

void paint_value_bars(ChartAxesView& view, const QString& title, const std::vector<ValueBar>& bars,
                      int slots) {
    const QSize size = view.image().size();
    slots = std::max(slots, 1);
    std::int64_t largest = 0;
    for (const ValueBar& b : bars)
        largest = std::max(largest, b.height);
    // unit is a tenth of the largest height plus one, so ten steps always cover it: largest 95
    // gives unit 10 and a y_max of 100, and no bars or all-zero heights give unit 1. The cap keeps
    // 10 * unit within int32.
    const auto unit = static_cast<std::int32_t>(std::min<std::int64_t>(largest / 10 + 1, 1 << 26));

    tcoordinate& a = view.axes();
    a = tcoordinate{};
    const QFontMetrics fm(ui_font());
    a.y_label_width = fm.horizontalAdvance(QString::number(10 * std::int64_t{unit}));
    a.origin_x = a.y_label_width + 15;
    a.origin_y = size.height() - 30;
    a.x_length = static_cast<float>(std::max(size.width() - a.origin_x - 30, 10));
    a.y_length = static_cast<float>(std::max(size.height() - 70, 10));
    a.x_min = 0;
    // slots + 1 steps put bar i's centre at step i + 1, leaving one slot of space before the first
    // bar and after the last.
    a.x_max = slots + 1;
    a.y_min = 0;
    a.y_max = 10 * unit;
    a.x_minor_step = a.x_label_step = 1;
    a.y_minor_step = a.y_label_step = unit;
    a.minor_tick_length = 3;
    a.label_tick_length = 6;
    // X labels are limited to the bars present and to tcoordinate::kXLabels.
    const int labels = std::min<int>(static_cast<int>(bars.size()), tcoordinate::kXLabels);
    for (int k = 1; k <= labels; ++k)
        a.x_label(k) = QString::number(bars[static_cast<std::size_t>(k - 1)].value);
    a.x_label_count = static_cast<std::uint16_t>(labels);
    for (int k = 1; k <= 10; ++k)
        a.y_label(k) = QString::number(std::int64_t{k} * unit);
    a.y_label_count = 10;
    a.x_label_width = fm.horizontalAdvance(QStringLiteral("0000"));
    a.x_label_height = a.y_label_height = fm.height();

    QPainter& p = view.begin(title);
    const double slot = static_cast<double>(a.x_length) / a.x_max;
    const double per_unit = static_cast<double>(a.y_length) / a.y_max;
    // Bars take 60% of a slot but never less than 2 pixels.
    const int width = std::max(round_px(slot * 0.6), 2);
    const int text_height = p.fontMetrics().height();
    // Bars beyond `slots` are not drawn.
    for (std::size_t i = 0; i < bars.size() && static_cast<int>(i) < slots; ++i) {
        const ValueBar& b = bars[i];
        const int centre = a.origin_x + round_px(slot * (static_cast<double>(i) + 1));
        const int h = round_px(static_cast<double>(b.height) * per_unit);
        const QColor colour = b.highlight ? QColor(Qt::red) : QColor(Qt::blue);
        p.fillRect(QRect(centre - width / 2, a.origin_y - h, width, h), colour);
        p.setPen(colour);
        // The text sits in a 60-pixel box centred on the bar, with its bottom one pixel above the
        // bar's top.
        p.drawText(QRect(centre - 30, a.origin_y - h - text_height - 1, 60, text_height),
                   Qt::AlignHCenter | Qt::AlignBottom, b.text);
    }
    view.finish();
}

// Clamps into 0 … bars - 1: first 40 with step 50 over 60 bars gives 59, first 5 with step -10
// gives 0, and 0 bars give 0.
std::int64_t paged(std::int64_t first, std::int64_t step, std::int64_t bars) {
    return std::clamp<std::int64_t>(first + step, 0, std::max<std::int64_t>(bars - 1, 0));
}

}  // namespace duzuvad::gui
