/*
 * Draws the shown draws' values reduced by each divisor of the chosen style, one band per divisor
 * stacked down the chart view. The constructor builds the style box and the chart, then
 * series_changed resets the shown window to the series length and redraws. Style changes, window
 * moves and resizes of the view redraw as well, each time recomputing every band from the series.
 * Each band's y axis runs from 0 to its divisor minus one.
 */
#include "gui/analysis/remainder_trend_page.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <span>

#include "engine/data/draw_record.h"
#include "gui/analysis/count_chart.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"

namespace duzuvad::gui {

RemainderTrendPage::RemainderTrendPage(Tf_zbpxz& window) : AnalysisPage(window) {
    shown = new ShownWindow(*this, window);
    cb_ysstyle = new QComboBox;
    cb_ysstyle->setObjectName(QStringLiteral("cb_ysstyle"));
    for (const std::string& name : remainder_style_names())
        cb_ysstyle->addItem(QString::fromStdString(name));
    i_yszsd = new ChartAxesView;
    i_yszsd->setObjectName(QStringLiteral("i_yszsd"));
    i_yszsd->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    i_yszsd->setMinimumSize(400, 300);
    // The filter below handles resizes only; no context menu is opened from this chart.
    i_yszsd->installEventFilter(this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(shown->cb_count);
    controls->addWidget(cb_ysstyle);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(controls);
    layout->addWidget(i_yszsd, 1);
    layout->addWidget(shown->sb);
    connect(shown, &ShownWindow::moved, this, &RemainderTrendPage::redraw);
    connect(cb_ysstyle, &QComboBox::currentIndexChanged, this, &RemainderTrendPage::redraw);
    series_changed();
}

void RemainderTrendPage::series_changed() {
    // The window is reset to the new series length before drawing, so first and n below stay
    // inside the series.
    shown->reset(w_.series().count());
    redraw();
}

void RemainderTrendPage::page_shown(bool /*fresh*/) {
    redraw();
}

void RemainderTrendPage::stop_scrolling() {
    shown->stop_scrolling();
}

std::vector<int> RemainderTrendPage::divisors() const {
    return remainder_divisors(cb_ysstyle->currentIndex());
}

void RemainderTrendPage::redraw() {
    if (i_yszsd->image().size() != i_yszsd->size()) i_yszsd->set_image_size(i_yszsd->size());
    const AnalysisSeries& s = w_.series();
    const int count = s.count();
    // first is clamped to a real draw and n to the draws left; an empty series gives 0 and 0 and
    // empty bands.
    const int first = std::clamp(shown->first(), 0, std::max(count - 1, 0));
    const int n = std::clamp(count - first, 0, shown->count());
    // Only a window that reaches the series end, with kPredictIssue as the newest issue, marks its
    // last point as a prediction.
    const bool predict = n > 0 && first + n == count && s.issues.back() == kPredictIssue;
    std::vector<QString> labels;
    for (int i = first; i < first + n; ++i)
        labels.push_back(QString::number(s.issues[static_cast<std::size_t>(i)]));
    const std::vector<int> ds = divisors();
    const QString caption = QString::fromStdString(s.caption);
    const int width = i_yszsd->image().width();
    // The image height is split evenly by the divisor count: 300 pixels and three divisors give
    // bands of 100 pixels at 0, 100 and 200; pixels left by the integer division stay blank at the
    // bottom.
    const int height = i_yszsd->image().height() / static_cast<int>(ds.size());
    // The first band opens the painting through begin with the view's own axes; later bands reuse
    // that painter and draw their own axes on it.
    QPainter* p = nullptr;
    for (std::size_t b = 0; b < ds.size(); ++b) {
        const int d = ds[b];
        const std::vector<std::int32_t> band_values = remainder_band(
            std::span<const std::int32_t>(s.values.data() + first, static_cast<std::size_t>(n)), d);
        const std::vector<std::int64_t> ys(band_values.begin(), band_values.end());
        const QRect band(0, static_cast<int>(b) * height, width, height);
        // 0 to d - 1 covers every remainder of d, for example 0 to 4 for 5, and the axis stays
        // fixed whatever values are shown.
        tcoordinate axes = band_axes(band, 0, d - 1, shown->count(), labels, 3, true);
        const QString title = caption + QStringLiteral("除%1余数").arg(d);
        if (!p) {
            i_yszsd->axes() = axes;
            p = &i_yszsd->begin(title);
        } else {
            p->setPen(Qt::black);
            axes.DrawAxes(*p, title);
        }
        // Band 0 draws against the axes stored in the view, every later band against its local
        // copy.
        draw_line(*p, b == 0 ? i_yszsd->axes() : axes, ys, Qt::black, true, true, predict ? n : 0);
    }
    i_yszsd->finish();
}

bool RemainderTrendPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == i_yszsd && event->type() == QEvent::Resize &&
        i_yszsd->image().size() != i_yszsd->size())
        redraw();
    return AnalysisPage::eventFilter(watched, event);
}

}  // namespace duzuvad::gui
