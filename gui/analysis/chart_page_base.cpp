/*
 * Ties a page's image charts to its ShownWindow: window moves, series changes, fresh showings and
 * chart resizes all end in the subclass's redraw, which uses first and shown_draws to pick the
 * draws. Charts made by make_chart must then go through lay_out, because eventFilter only answers
 * for charts recorded there. paint_band picks a four-step y range and has frame_axes lay out the
 * axes before it paints.
 */
#include "gui/analysis/chart_page_base.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/data/draw_record.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"
#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {

ChartPageBase::ChartPageBase(Tf_zbpxz& window) : AnalysisPage(window) {
    sw = new ShownWindow(*this, window);
    connect(sw, &ShownWindow::moved, this, [this] { redraw(); });
}

void ChartPageBase::lay_out(QBoxLayout* controls, const std::vector<ChartAxesView*>& charts,
                            QWidget* below) {
    // The shown-window count list goes at the end of the page's own controls, with a stretch
    // pushing both to the left.
    controls->addWidget(sw->cb_count);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(controls);
    for (ChartAxesView* chart : charts)
        layout->addWidget(chart, 1);
    if (below) layout->addWidget(below);
    layout->addWidget(sw->sb);
    charts_ = charts;
}

ChartAxesView* ChartPageBase::make_chart(const QString& name) {
    auto* chart = new ChartAxesView;
    chart->setObjectName(name);
    // Ignored lets the layout size the chart rather than its image; each resize then reaches
    // eventFilter, which resizes the image to match.
    chart->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    chart->setMinimumSize(300, 120);
    chart->installEventFilter(this);
    return chart;
}

void ChartPageBase::series_changed() {
    // Scrolling stops first so it does not go on over the newly reset window.
    sw->stop_scrolling();
    sw->reset(w_.series().count());
    redraw();
}

void ChartPageBase::page_shown(bool fresh) {
    // Built after the series came: start at its end like a new series.
    if (fresh) sw->reset(w_.series().count());
    redraw();
}

void ChartPageBase::stop_scrolling() {
    sw->stop_scrolling();
}

int ChartPageBase::first() const {
    // Keeps the window start within the series: with 100 draws, a stored first of 120 gives 100
    // and nothing shown; the max guards against a negative count.
    return std::clamp(sw->first(), 0, std::max(w_.series().count(), 0));
}

int ChartPageBase::shown_draws() const {
    // With 100 draws, first 95 and a list count of 30, only 5 draws show.
    return std::clamp(w_.series().count() - first(), 0, sw->count());
}

bool ChartPageBase::predict_at(int n) const {
    const AnalysisSeries& s = w_.series();
    // The issue is read only when n is the last draw, so no other n indexes issues.
    return n == s.count() - 1 && s.issues[static_cast<std::size_t>(n)] == kPredictIssue;
}

bool ChartPageBase::eventFilter(QObject* watched, QEvent* event) {
    auto* chart = qobject_cast<ChartAxesView*>(watched);
    if (chart && std::find(charts_.begin(), charts_.end(), chart) != charts_.end()) {
        // Only a real size change resizes the image and redraws, and the event still goes on to
        // the base filter.
        if (event->type() == QEvent::Resize && chart->image().size() != chart->size()) {
            chart->set_image_size(chart->size());
            redraw();
        } else if (event->type() == QEvent::ContextMenu) {
            sw->menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    }
    return AnalysisPage::eventFilter(watched, event);
}

void frame_axes(ChartAxesView& view, const std::vector<std::int32_t>& issues, int first, int shown,
                int slots, std::int64_t y_low, std::int64_t y_high, std::int32_t y_step,
                int y_label_width) {
    const QSize size = view.image().size();
    tcoordinate& a = view.axes();
    a = tcoordinate{};
    const QFontMetrics fm(ui_font());
    a.y_label_width = y_label_width;
    a.origin_x = y_label_width + 15;
    a.origin_y = size.height() - 22;
    a.x_length = static_cast<float>(std::max(size.width() - a.origin_x - 30, 10));
    a.y_length = static_cast<float>(std::max(size.height() - 50, 10));
    a.x_min = 0;
    // x runs from 0 to slots + 1, so slots 1 to slots sit inside the axis with a margin on each
    // side.
    a.x_max = slots + 1;
    a.y_min = static_cast<std::int32_t>(y_low);
    // The y range always spans at least one unit and the step is at least 1, so the labelled ticks
    // always advance.
    a.y_max = static_cast<std::int32_t>(std::max(y_high, y_low + 1));
    a.x_minor_step = 1;
    a.x_label_step = 3;
    a.y_minor_step = a.y_label_step = std::max(y_step, 1);
    a.minor_tick_length = 3;
    a.label_tick_length = 6;
    int x_labels = 0;
    // Label k names the 3k-th shown draw: with first 50 and 10 shown, labels 1 to 3 read
    // issues[52], [55] and [58]; the count stays below kXLabels.
    for (int k = 1; 3 * k <= shown && k < tcoordinate::kXLabels; ++k, ++x_labels)
        a.x_label(k) = QString::number(issues[static_cast<std::size_t>(first + 3 * k - 1)]);
    a.x_label_count = static_cast<std::uint16_t>(x_labels);
    a.x_label_width = fm.horizontalAdvance(QStringLiteral("2008001"));
    a.x_label_height = a.y_label_height = fm.height();
}

void paint_band(ChartAxesView& view, const QString& title, const std::vector<std::int32_t>& issues,
                int first, int slots, const std::vector<std::int64_t>& values, bool predict_last) {
    const int shown = static_cast<int>(values.size());
    std::int64_t low = 0;
    std::int64_t high = 1;
    if (!values.empty()) {
        const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        low = std::min<std::int64_t>(*lo, 0);
        high = std::max(*hi, low + 1);
    }
    // Four labelled steps cover a band.
    const auto step = static_cast<std::int32_t>(std::max<std::int64_t>((high - low + 3) / 4, 1));
    // The band always includes 0 and is raised to exactly four steps: values 3 to 17 give low 0,
    // step 5, high 20 and labels 5, 10, 15, 20; no values at all give step 1 and high 4.
    high = low + 4 * std::int64_t{step};
    const QFontMetrics fm(ui_font());
    frame_axes(view, issues, first, shown, slots, low, high, step,
               fm.horizontalAdvance(QString::number(high)));
    tcoordinate& a = view.axes();
    int y_labels = 0;
    for (int k = 1; k <= 4; ++k, ++y_labels)
        a.y_label(k) = QString::number(low + std::int64_t{k} * step);
    a.y_label_count = static_cast<std::uint16_t>(y_labels);
    QPainter& p = view.begin(title);
    QPoint previous;
    std::vector<QPoint> at(values.size());
    // The first pass places each point, boxing the last one when predict_last, and joins it to the
    // one before.
    for (int i = 0; i < shown; ++i) {
        at[static_cast<std::size_t>(i)] = a.DrawPoint(p, i + 1, values[static_cast<std::size_t>(i)],
                                                      3, predict_last && i == shown - 1);
        p.setPen(Qt::black);
        if (i > 0) p.drawLine(previous, at[static_cast<std::size_t>(i)]);
        previous = at[static_cast<std::size_t>(i)];
    }
    // The second pass draws the points again over the lines, without the box, and writes each
    // value just above its point.
    for (int i = 0; i < shown; ++i) {
        const QPoint pt = a.DrawPoint(p, i + 1, values[static_cast<std::size_t>(i)], 3, false);
        p.setPen(Qt::black);
        p.drawText(QRect(pt.x() - 30, pt.y() - 5 - fm.height(), 60, fm.height()),
                   Qt::AlignHCenter | Qt::AlignBottom,
                   QString::number(values[static_cast<std::size_t>(i)]));
    }
    view.finish();
}

}  // namespace duzuvad::gui
