/*
 * The count-family charts get per-band axes from band_axes, which sets the layout and x labels
 * and, through label_issue_axes, the y labels. draw_line and draw_bars then paint data at slots 1,
 * 2, … on those axes, with values clamped to the y range.
 */
#include "gui/analysis/count_chart.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {

tcoordinate band_axes(const QRect& band, std::int64_t low, std::int64_t high, int slots,
                      const std::vector<QString>& x_texts, int label_every, bool exact) {
    // A flat range still spans one unit; nine steps cover it and a tenth keeps labels clear.
    const std::int64_t span = std::max<std::int64_t>(high - low, 1);
    const std::int64_t step64 = exact ? (span + 9) / 10 : (span + 8) / 9;
    // Free axes take span/9 rounded up and run ten steps, leaving one step of headroom, so 0 to 45
    // gives step 5 and top 50. Exact axes take span/10 rounded up and end at high, so 0 to 45
    // gives step 5 and top 45. The top is capped at INT32_MAX to fit the int32 axes.
    const std::int64_t top =
        std::min<std::int64_t>(exact ? low + span : low + 10 * step64, INT32_MAX);
    const auto step = static_cast<std::int32_t>(step64);
    const QFontMetrics fm(ui_font());
    tcoordinate a;
    a.y_label_width = fm.horizontalAdvance(QString::number(top));
    a.origin_x = band.left() + a.y_label_width + 15;
    // The band's bottom keeps one text line plus 8 pixels for the x labels.
    a.origin_y = band.bottom() - fm.height() - 8;
    a.x_length = static_cast<float>(std::max(band.right() - a.origin_x - 30, 10));
    a.y_length = static_cast<float>(std::max(a.origin_y - band.top() - 30, 10));
    a.x_min = 0;
    a.x_max = slots + 1;
    a.y_min = static_cast<std::int32_t>(low);
    a.y_max = static_cast<std::int32_t>(top);
    a.x_minor_step = 1;
    a.x_label_step = label_every;
    a.y_minor_step = a.y_label_step = step;
    a.minor_tick_length = 3;
    a.label_tick_length = 6;
    int x_labels = 0;
    for (int k = 1;
         label_every * k <= static_cast<int>(x_texts.size()) && k < tcoordinate::kXLabels;
         ++k, ++x_labels)
        a.x_label(k) = x_texts[static_cast<std::size_t>(label_every * k - 1)];
    a.x_label_count = static_cast<std::uint16_t>(x_labels);
    label_issue_axes(a, low, step, top);
    return a;
}

void label_issue_axes(tcoordinate& a, std::int64_t low, std::int32_t step, std::int64_t top) {
    int y_labels = 0;
    // At most ten labels and none above top: exact axes from 0 to 45 with step 5 get labels 5 to
    // 45, nine in all.
    for (int k = 1; k <= 10 && low + std::int64_t{k} * step <= top; ++k, ++y_labels)
        a.y_label(k) = QString::number(low + std::int64_t{k} * step);
    a.y_label_count = static_cast<std::uint16_t>(y_labels);
    const QFontMetrics fm(ui_font());
    a.x_label_width = fm.horizontalAdvance(QStringLiteral("2008001"));
    a.x_label_height = a.y_label_height = fm.height();
}

void draw_line(QPainter& p, tcoordinate& a, const std::vector<std::int64_t>& ys,
               const QColor& color, bool labelled, bool blue_points, int predict_slot) {
    const QFontMetrics fm(p.font());
    std::vector<QPoint> at;
    at.reserve(ys.size());
    for (std::size_t i = 0; i < ys.size(); ++i) {
        // A value outside the axes is drawn at the nearest edge, while its label still shows the
        // real value.
        const std::int64_t y = std::clamp<std::int64_t>(ys[i], a.y_min, a.y_max);
        const int slot = static_cast<int>(i) + 1;
        // Placed first for the predict box; the point itself is drawn again above the lines.
        at.push_back(a.DrawPoint(p, slot, y, 0, slot == predict_slot));
    }
    p.setPen(QPen(color, 1));
    for (std::size_t i = 1; i < at.size(); ++i)
        p.drawLine(at[i - 1], at[i]);
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (blue_points) {
            a.DrawPoint(p, static_cast<int>(i) + 1,
                        std::clamp<std::int64_t>(ys[i], a.y_min, a.y_max), 4, false);
        } else {
            p.setPen(color);
            p.setBrush(color);
            p.drawEllipse(at[i], 3, 3);
            p.setBrush(Qt::NoBrush);
        }
        if (labelled) {
            // Black labels stay black, and any other colour takes a darker shade (factor 120).
            p.setPen(color == Qt::black ? QColor(Qt::black) : color.darker(120));
            // A point at the top keeps its label below it, clear of the title.
            const bool top = ys[i] >= a.y_max;
            p.drawText(QRect(at[i].x() - 40, top ? at[i].y() + 6 : at[i].y() - 6 - fm.height(), 80,
                             fm.height()),
                       Qt::AlignHCenter | Qt::AlignBottom, QString::number(ys[i]));
        }
    }
    p.setBrush(Qt::NoBrush);
}

void draw_bars(QPainter& p, tcoordinate& a, const std::vector<std::int64_t>& heights,
               const std::vector<QString>& texts, const QColor& color) {
    const QFontMetrics fm(p.font());
    // Each bar spans half pixels on either side of its slot, where half is 30% of the slot spacing
    // and at least 2.
    const int half = std::max(round_px(a.x_minor_spacing * 0.3), 2);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        // This uses the same mapping as the axes: origin plus (value − minimum) times scale, with
        // y counted upward from origin_y.
        const int x = a.origin_x + round_px(static_cast<double>(slot - a.x_min) * a.x_scale);
        const std::int64_t h = std::clamp<std::int64_t>(heights[i], a.y_min, a.y_max);
        const int y = a.origin_y - round_px(static_cast<double>(h - a.y_min) * a.y_scale);
        // The bar stops one pixel above the x axis line.
        p.fillRect(QRect(QPoint(x - half, y), QPoint(x + half, a.origin_y - 1)), color);
        p.setPen(Qt::black);
        // Bars beyond the texts given go unlabelled.
        if (i < texts.size())
            p.drawText(QRect(x - 50, y - 3 - fm.height(), 100, fm.height()),
                       Qt::AlignHCenter | Qt::AlignBottom, texts[i]);
    }
}

}  // namespace duzuvad::gui
