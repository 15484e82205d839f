/*
 * Shows three stacked charts over the shown window, one for the value, one for its absolute change
 * and one for its tail, all taken from one change_rows call. Each band is painted by paint_band
 * with the same issues, start, shown count and predict flag, and with its own title after the
 * caption.
 */
#include "gui/analysis/change_tail_page.h"

#include <QHBoxLayout>
#include <QLabel>

#include "engine/analysis/chart_series.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"

namespace duzuvad::gui {

ChangeTailPage::ChangeTailPage(Tf_zbpxz& window) : ChartPageBase(window) {
    l_change_legend = new QLabel(QStringLiteral("上:常规图;中:绝对振幅图;下:尾数图"));
    l_change_legend->setObjectName(QStringLiteral("l_change_legend"));
    auto* controls = new QHBoxLayout;
    controls->addWidget(l_change_legend);
    i_change = make_chart(QStringLiteral("i_change"));
    i_change_amp = make_chart(QStringLiteral("i_change_amp"));
    i_change_tail = make_chart(QStringLiteral("i_change_tail"));
    lay_out(controls, {i_change, i_change_amp, i_change_tail});
}

void ChangeTailPage::redraw() {
    const AnalysisSeries& s = w_.series();
    const int from = first();
    const int shown = shown_draws();
    // One row per shown draw, split below into a column for each band.
    const std::vector<ChangeRow> rows = change_rows(s.values, from, from + shown - 1);
    std::vector<std::int64_t> values, changes, tails;
    for (const ChangeRow& r : rows) {
        values.push_back(r.value);
        changes.push_back(r.change);
        tails.push_back(r.tail);
    }
    // Worked out once, so all three bands mark a predict draw the same way.
    const bool predict = shown > 0 && predict_at(from + shown - 1);
    const QString caption = QString::fromStdString(s.caption);
    // Each chart is paired with its data so that the loop paints every band with its own title.
    const std::pair<ChartAxesView*, std::vector<std::int64_t>*> bands[] = {
        {i_change, &values}, {i_change_amp, &changes}, {i_change_tail, &tails}};
    const QString titles[] = {QStringLiteral("常规图"), QStringLiteral("绝对振幅图"),
                              QStringLiteral("尾数图")};
    for (std::size_t b = 0; b < 3; ++b) {
        ChartAxesView& view = *bands[b].first;
        // Resizes the image whenever it differs from the widget size.
        if (view.image().size() != view.size()) view.set_image_size(view.size());
        paint_band(view, caption + titles[b], s.issues, from, sw->count(), *bands[b].second,
                   predict);
    }
}

}  // namespace duzuvad::gui
