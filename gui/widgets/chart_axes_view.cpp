/*
 * Puts tcoordinate on an image canvas: begin opens a painter on the image and draws the axes, and
 * finish closes it and schedules a repaint.
 */
#include "gui/widgets/chart_axes_view.h"

#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {

ChartAxesView::ChartAxesView(QWidget* parent) : ImageCanvas(parent) {}

QPainter& ChartAxesView::begin(const QString& title) {
    // Any painter still open is ended first, because an image takes only one active painter.
    finish();
    image().fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&image());
    painter_->setFont(ui_font());
    axes_.DrawAxes(*painter_, title);
    return *painter_;
}

void ChartAxesView::finish() {
    painter_.reset();
    update();
}

}  // namespace duzuvad::gui
