/*
 * Draws the feature chart as three bands stacked on a 0 … 9 y axis: parity on top, prime in the
 * middle, size at the bottom. feature_rows gives each shown draw one level per band, and the point
 * lands at the band's base plus that level. Points are collected per band, joined by black lines
 * within each band, then drawn again on top without highlight. Only the parity point carries the
 * predict_at highlight in the first pass.
 */
#include "gui/analysis/feature_page.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

#include "engine/analysis/chart_series.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"
#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {
namespace {

// The y labels from the bottom: size at 1 and 2, prime at 4 and 5, parity at 7 and 8.
const char* const kLevelNames[] = {"小数", "大数", "", "合数", "质数", "", "偶数", "奇数"};
// Three bands of three units each give a y axis of 0 … 9, with separators at 3 and 6.
constexpr int kBands = 3;
constexpr int kPointRadius = 4;

}  // namespace

FeaturePage::FeaturePage(Tf_zbpxz& window) : ChartPageBase(window) {
    l_tzd_legend = new QLabel(QStringLiteral("上：奇偶走势；  中：质合走势；  下：大小走势"));
    l_tzd_legend->setObjectName(QStringLiteral("l_tzd_legend"));
    auto* controls = new QHBoxLayout;
    controls->addWidget(l_tzd_legend);
    i_tzd = make_chart(QStringLiteral("i_tzd"));
    lay_out(controls, {i_tzd});
}

void FeaturePage::redraw() {
    if (i_tzd->image().size() != i_tzd->size()) i_tzd->set_image_size(i_tzd->size());
    const AnalysisSeries& s = w_.series();
    const int from = first();
    const int shown = shown_draws();
    const QFontMetrics fm(ui_font());
    // The margin fits "大数" plus 4 pixels.
    frame_axes(*i_tzd, s.issues, from, shown, sw->count(), 0, 3 * kBands, 1,
               fm.horizontalAdvance(QStringLiteral("大数")) + 4);
    tcoordinate& a = i_tzd->axes();
    // Labels 3 and 6 are empty, matching the separator heights.
    for (int k = 1; k <= 8; ++k)
        a.y_label(k) = QString::fromUtf8(kLevelNames[k - 1]);
    a.y_label_count = 8;
    QPainter& p = i_tzd->begin(QString::fromStdString(s.caption) + QStringLiteral("特征图"));
    QPen dashed(QColor(160, 160, 160));
    dashed.setStyle(Qt::DashLine);
    p.setPen(dashed);
    for (int band = 1; band < kBands; ++band) {
        // The separator sits at 3 × band: height 3 for band 1 and height 6 for band 2.
        const int y = a.origin_y - round_px(3.0 * band * a.y_scale);
        p.drawLine(a.origin_x, y, a.origin_x + round_px(a.x_length), y);
    }
    // Each band's base: the level sits at base + level.
    const int bases[kBands] = {6, 3, 0};
    // There is one entry per shown draw, over the inclusive range from … from + shown − 1, so
    // rows[i] belongs to draw from + i.
    const std::vector<FeatureLevels> rows =
        feature_rows(s.values, s.low, s.high, from, from + shown - 1);
    std::array<std::vector<QPoint>, kBands> points;
    for (int i = 0; i < shown; ++i) {
        const int n = from + i;
        const FeatureLevels& f = rows[static_cast<std::size_t>(i)];
        // This order matches bases, so a parity level of 2 lands at 6 + 2 = 8, the "奇数" label.
        const int levels[kBands] = {f.parity, f.prime, f.size};
        for (int b = 0; b < kBands; ++b)
            points[static_cast<std::size_t>(b)].push_back(
                a.DrawPoint(p, i + 1, bases[b] + levels[b], kPointRadius, b == 0 && predict_at(n)));
    }
    p.setPen(Qt::black);
    // Lines are drawn within each band only, so the three bands never connect to each other.
    for (const auto& band : points)
        for (std::size_t i = 1; i < band.size(); ++i)
            p.drawLine(band[i - 1], band[i]);
    // Points are redrawn over the lines with the highlight off.
    for (int i = 0; i < shown; ++i) {
        const FeatureLevels& f = rows[static_cast<std::size_t>(i)];
        const int levels[kBands] = {f.parity, f.prime, f.size};
        for (int b = 0; b < kBands; ++b)
            a.DrawPoint(p, i + 1, bases[b] + levels[b], kPointRadius, false);
    }
    i_tzd->finish();
}

}  // namespace duzuvad::gui
