/*
 * Renders the chart onto the canvas image: cleared to white, painted once the painter closes, then
 * repaint scheduled.
 */
#include "gui/widgets/trend_chart_view.h"

#include <QPainter>

namespace duzuvad::gui {

TrendChartView::TrendChartView(QWidget* parent) : ImageCanvas(parent) {}

void TrendChartView::render() {
    image().fill(Qt::white);
    {
        QPainter p(&image());
        chart_.Paint(p);
    }
    update();
}

}  // namespace duzuvad::gui
