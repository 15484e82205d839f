/*
 * Cuts the series into segments of a chosen length and offset, computes one figure per segment and
 * charts twenty segments at a time, moved by the scroll bar. rebuild recomputes segments_ and
 * figures_ whenever the length, offset or figure box changes and when the series changes, then
 * puts the scroll bar at its end and redraws. redraw only reads those cached vectors, so a scroll
 * or resize costs no recomputation. The x labels are the issue of each segment's last draw.
 */
#include "gui/analysis/segment_trend_page.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <span>

#include "engine/indicators/segment_statistic.h"
#include "gui/analysis/count_chart.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"

namespace duzuvad::gui {

SegmentTrendPage::SegmentTrendPage(Tf_zbpxz& window) : AnalysisPage(window) {
    cb_qdcd = new QComboBox;
    cb_qdcd->setObjectName(QStringLiteral("cb_qdcd"));
    // Lengths are listed from 50 down to 2.
    for (int n = 50; n >= 2; --n)
        cb_qdcd->addItem(QString::number(n));
    cb_qdcd->setCurrentText(QStringLiteral("5"));
    cb_wztj = new QComboBox;
    cb_wztj->setObjectName(QStringLiteral("cb_wztj"));
    // Offsets run from 10 down to -10, zero included.
    for (int n = 10; n >= -10; --n)
        cb_wztj->addItem(QString::number(n));
    cb_wztj->setCurrentText(QStringLiteral("1"));
    cb_xslr = new QComboBox;
    cb_xslr->setObjectName(QStringLiteral("cb_xslr"));
    for (const std::string& name : segment_figure_names())
        cb_xslr->addItem(QString::fromStdString(name));
    i_sjzfdzs = new ChartAxesView;
    i_sjzfdzs->setObjectName(QStringLiteral("i_sjzfdzs"));
    i_sjzfdzs->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    i_sjzfdzs->setMinimumSize(400, 220);
    i_sjzfdzs->installEventFilter(this);
    sb_sjzfdzs = new QScrollBar(Qt::Horizontal);
    sb_sjzfdzs->setObjectName(QStringLiteral("sb_sjzfdzs"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("区段长度：")));
    controls->addWidget(cb_qdcd);
    controls->addWidget(new QLabel(QStringLiteral("位置调节：")));
    controls->addWidget(cb_wztj);
    controls->addWidget(new QLabel(QStringLiteral("显示内容：")));
    controls->addWidget(cb_xslr);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(controls);
    layout->addWidget(i_sjzfdzs, 1);
    layout->addWidget(sb_sjzfdzs);
    for (QComboBox* box : {cb_qdcd, cb_wztj, cb_xslr})
        connect(box, &QComboBox::currentIndexChanged, this, &SegmentTrendPage::rebuild);
    connect(sb_sjzfdzs, &QScrollBar::valueChanged, this, &SegmentTrendPage::redraw);
    series_changed();
}

void SegmentTrendPage::series_changed() {
    rebuild();
}

void SegmentTrendPage::page_shown(bool /*fresh*/) {
    redraw();
}

void SegmentTrendPage::rebuild() {
    const AnalysisSeries& s = w_.series();
    segments_ =
        cut_segments(s.count(), cb_qdcd->currentText().toInt(), cb_wztj->currentText().toInt());
    // Reversed so the segments run oldest first, as segments() promises, which puts the newest at
    // the scroll bar's maximum.
    std::reverse(segments_.begin(), segments_.end());
    const std::vector<std::int32_t> figures =
        segment_figures(s.values, segments_, cb_xslr->currentText().toStdString());
    // Widened to 64 bits, the type the chart's y values use.
    figures_.assign(figures.begin(), figures.end());
    const int count = static_cast<int>(segments_.size());
    {
        // The newest twenty segments first.
        const QSignalBlocker block(sb_sjzfdzs);
        // With 53 segments the range is 0 to 33 and the value 33 shows segments 33 to 52, the
        // newest twenty; with 20 or fewer the range is 0 to 0 and all are shown.
        sb_sjzfdzs->setRange(0, std::max(count - kShownSegments, 0));
        // Signals are blocked here so neither setRange nor setValue triggers a redraw; the single
        // redraw follows below.
        sb_sjzfdzs->setValue(sb_sjzfdzs->maximum());
    }
    redraw();
}

void SegmentTrendPage::redraw() {
    if (i_sjzfdzs->image().size() != i_sjzfdzs->size())
        i_sjzfdzs->set_image_size(i_sjzfdzs->size());
    const AnalysisSeries& s = w_.series();
    const int first = sb_sjzfdzs->value();
    // shown is clamped to the segments left after first, between 0 and kShownSegments.
    const int shown = std::clamp(static_cast<int>(segments_.size()) - first, 0, kShownSegments);
    std::vector<std::int64_t> ys;
    std::vector<QString> labels;
    for (int k = first; k < first + shown; ++k) {
        ys.push_back(figures_[static_cast<std::size_t>(k)]);
        const Segment& seg = segments_[static_cast<std::size_t>(k)];
        // Each label is the issue of the segment's last draw.
        labels.push_back(QString::number(s.issues[static_cast<std::size_t>(seg.last)]));
    }
    std::int64_t low = 0;
    std::int64_t high = 1;
    // An empty chart falls back to 0 to 1; otherwise the bottom always includes 0 and the top is
    // the largest figure, so figures from -3 to 7 give -3 to 7 and figures from 2 to 9 give 0 to
    // 9.
    if (!ys.empty()) {
        low = std::min<std::int64_t>(0, *std::min_element(ys.begin(), ys.end()));
        high = *std::max_element(ys.begin(), ys.end());
    }
    const QRect band(0, 0, i_sjzfdzs->image().width(), i_sjzfdzs->image().height());
    // The axes are sized for kShownSegments points even when fewer are shown, so spacing is the
    // same at every scroll position.
    i_sjzfdzs->axes() = band_axes(band, low, high, kShownSegments, labels);
    QPainter& p = i_sjzfdzs->begin(QString::fromStdString(s.caption) + cb_xslr->currentText() +
                                   QStringLiteral("走势"));
    draw_line(p, i_sjzfdzs->axes(), ys, Qt::black, true);
    i_sjzfdzs->finish();
}

bool SegmentTrendPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == i_sjzfdzs && event->type() == QEvent::Resize &&
        i_sjzfdzs->image().size() != i_sjzfdzs->size())
        redraw();
    return AnalysisPage::eventFilter(watched, event);
}

}  // namespace duzuvad::gui
