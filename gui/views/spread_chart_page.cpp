/*
 * Draws one chart over the shown draws of the main numbers' mean, standard deviation or
 * coefficient of variation, chosen in cb_average. Each choice has its own fixed y range, tick
 * steps and labels. A red dashed reference line is added only for the mean. Each point is joined
 * to the one before it and labelled with the figure's text.
 */
#include <algorithm>
#include <cmath>

#include "engine/data/draw_record.h"
#include "gui/views/number_chart_page.h"

namespace duzuvad::gui {

SpreadChartPage::SpreadChartPage(Tf_fxd& window)
    : DrawChartPage(window, QStringLiteral("i_average")) {
    cb_average = new QComboBox;
    cb_average->setObjectName(QStringLiteral("cb_average"));
    cb_average->addItems(
        {QStringLiteral("平均量"), QStringLiteral("标准差"), QStringLiteral("离散系数")});
    // Put first, ahead of the page's other controls.
    controls_->insertWidget(0, cb_average);
    controls_->addStretch();
    connect(cb_average, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
}

void SpreadChartPage::draw() {
    const int figure = cb_average->currentIndex();
    tcoordinate& a = image_->axes();
    a = tcoordinate{};
    set_x_axis(a, true);
    const int height = image_->image().height();
    a.origin_y = height - 40;
    a.y_length = static_cast<float>(height - 80);
    // Ranges, steps and labels per figure; mean and deviation are plotted ten times over so that
    // their points keep the first decimal.
    struct Scale {
        int min, max, minor, step, first_label, label_step;
        double reference;  // a red dashed line, or none below 0
    };
    const Scale scales[] = {
        {40, 320, 10, 40, 8, 4, 135}, {10, 210, 5, 20, 3, 2, -1}, {0, 100, 2, 10, 10, 10, 50}};
    // The clamp turns an index of -1 (nothing chosen) into the mean's scale.
    const Scale& s = scales[std::clamp(figure, 0, 2)];
    a.y_min = s.min;
    a.y_max = s.max;
    a.y_minor_step = s.minor;
    a.y_label_step = s.step;
    int labels = 0;
    // Label k sits at min + k·step and reads first_label + (k−1)·label_step; for the mean,
    // (320−40)/40 gives 7 labels 8, 12 … 32 at y 80, 120 … 320, which is the tenfold mean.
    for (int v = s.first_label; labels < (s.max - s.min) / s.step; v += s.label_step)
        a.y_label(++labels) = QString::number(v);
    a.y_label_count = static_cast<std::uint16_t>(labels);
    const QFontMetrics m(image_->font());
    a.y_label_width = m.horizontalAdvance(QStringLiteral("100"));
    a.y_label_height = m.height();
    QPainter& p = image_->begin(cb_average->currentText());
    if (s.reference >= 0) {
        // y_scale is read on the next line, so the scales are brought up to date first.
        a.UpdateScales();
        // For the mean, 135 lies at 13.5 on the plotted scale, 95 units above the axis minimum of
        // 40.
        const int y = a.origin_y - static_cast<int>(std::lround((s.reference - s.min) * a.y_scale));
        p.setPen(QPen(Qt::red, 1, Qt::DashLine));
        p.drawLine(a.origin_x, y, a.origin_x + static_cast<int>(a.x_length), y);
    }
    const DrawView h = history();
    QPoint before;
    bool any = false;
    for (int r : shown_rows()) {
        const DrawRecord& d = h.record_at(r);
        const Spread sp = spread_of(main_numbers(type(), d));
        const double value = figure == 0   ? 10 * sp.mean
                             : figure == 1 ? deviation_point(sp)
                                           : coefficient_point(sp);
        const QString text = QString::fromStdString(figure == 0   ? mean_label(sp)
                                                    : figure == 1 ? deviation_label(sp)
                                                                  : coefficient_label(sp));
        // Held within the axis: the painter mirrors a value below the minimum.
        const std::int64_t y = std::clamp<std::int64_t>(std::lround(value), s.min, s.max);
        // The last argument tells the point whether this row is the predicted issue.
        const QPoint at = a.DrawPoint(p, r, y, 5, d[0] == kPredictIssue);
        p.setPen(Qt::black);
        // The first point has no line to the left, because there is no earlier point to join.
        if (any) p.drawLine(before, at);
        p.drawText(at.x() - m.horizontalAdvance(text) / 2, at.y() - 7, text);
        before = at;
        any = true;
    }
}

}  // namespace duzuvad::gui
