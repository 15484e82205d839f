/*
 * Implements the shared number-chart page: an image view with a cross-hair, a row of controls
 * above it and a horizontal scroll bar below. refresh calls rebuild and then redraw. redraw
 * matches the image to the view's size, resets the cross-hair, lets the subclass draw() and then
 * finishes the image. DrawChartPage adds a list of shown counts and treats the scroll bar value as
 * the first draw's store position. It stays on the latest draws unless the user has scrolled back.
 */
#include "gui/views/number_chart_page.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/data/draw_record.h"
#include "engine/trends/omission_table.h"
#include "engine/workspace.h"
#include "gui/services/app_context.h"
#include "gui/views/trend_analysis_window.h"

namespace duzuvad::gui {

NumberChartPage::NumberChartPage(Tf_fxd& window, const QString& image_name) : TrendPage(window) {
    controls_ = new QHBoxLayout;
    image_ = new ChartAxesView;
    image_->setObjectName(image_name);
    image_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    image_->setMinimumSize(400, 300);
    // Tracking makes mouse moves arrive without a pressed button, so the cross-hair follows the
    // pointer.
    image_->setMouseTracking(true);
    image_->installEventFilter(this);
    sb_ = new QScrollBar(Qt::Horizontal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(controls_);
    layout->addWidget(image_, 1);
    layout->addWidget(sb_);
}

DrawView NumberChartPage::history() const {
    return w_.ctx.ws.s_dm.view();
}

const CurrentType& NumberChartPage::type() const {
    return w_.ctx.ws.cur;
}

void NumberChartPage::refresh() {
    rebuild();
    redraw();
}

void NumberChartPage::scroll_step(bool down) {
    sb_->setValue(sb_->value() + (down ? 1 : -1));
}

void NumberChartPage::redraw() {
    if (image_->image().size() != image_->size()) image_->set_image_size(image_->size());
    w_.cross_hair.reset();
    draw();
    image_->finish();
}

bool NumberChartPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == image_) {
        // Redraws only when the view's size no longer matches the image, which skips redundant
        // repaints.
        if (event->type() == QEvent::Resize && image_->image().size() != image_->size()) {
            redraw();
        } else if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            w_.cross_hair.move(image_->image(), at);
            image_->update();
        }
    }
    return TrendPage::eventFilter(watched, event);
}

DrawChartPage::DrawChartPage(Tf_fxd& window, const QString& image_name)
    : NumberChartPage(window, image_name) {
    cb_count_ = new QComboBox;
    // Each item's data holds its count, which shown() reads.
    for (int n : {36, 45, 54, 60, 66})
        cb_count_->addItem(QStringLiteral("显示%1期").arg(n), n);
    controls_->addWidget(cb_count_);
    connect(cb_count_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    // Scrolling only redraws; the range is kept as it is.
    connect(sb_, &QScrollBar::valueChanged, this, [this] { redraw(); });
}

int DrawChartPage::shown() const {
    return cb_count_->currentData().toInt();
}

void DrawChartPage::rebuild() {
    // The last draws are shown until the user scrolls back.
    const int count = history().count;
    // With 100 draws and 36 shown, the last first position is 65, covering draws 65..100. With 20
    // draws it stays at 1.
    const int last_first = std::max(1, count - shown() + 1);
    // The first call, or a bar already at its maximum, follows new draws; otherwise the user's
    // position is kept, with setRange clamping it into the new range.
    const bool at_end = !placed_ || sb_->value() >= sb_->maximum();
    placed_ = true;
    // The blocker stops a redraw for each range change; refresh redraws once afterwards.
    const QSignalBlocker quiet(sb_);
    sb_->setRange(1, last_first);
    sb_->setPageStep(shown());
    if (at_end) sb_->setValue(last_first);
}

std::vector<int> DrawChartPage::shown_rows() const {
    std::vector<int> rows;
    const int count = history().count;
    for (int r = first(); r <= count && r < first() + shown(); ++r)
        if (r >= 1) rows.push_back(r);
    return rows;
}

void DrawChartPage::set_x_axis(tcoordinate& a, bool labelled) const {
    // A 30-pixel origin and a length of width minus 60 leave a 30-pixel margin on each side.
    a.origin_x = 30;
    a.x_length = static_cast<float>(image_->image().width() - 60);
    a.x_min = first();
    a.x_max = first() + shown();
    a.x_minor_step = 1;
    a.x_label_step = 3;
    a.minor_tick_length = 5;
    a.label_tick_length = 10;
    a.x_label_count = 0;
    if (!labelled) return;
    const DrawView h = history();
    // Labels every third draw after first, for at most kXLabels labels, while inside the history.
    // With first 65 and 100 draws, the labels fall on draws 68, 71 and so on up to 98, if kXLabels
    // allows that many.
    for (int k = 1; k <= tcoordinate::kXLabels && first() + 3 * k <= h.count; ++k) {
        a.x_label(k) = QString::number(h.record_at(first() + 3 * k)[0]);
        a.x_label_count = static_cast<std::uint16_t>(k);
    }
    QFontMetrics m(image_->font());
    // The label width is measured on a fixed seven-digit sample string.
    a.x_label_width = m.horizontalAdvance(QStringLiteral("2007001"));
    a.x_label_height = m.height();
}

}  // namespace duzuvad::gui
