/*
 * Paints its grid onto the canvas image on request and reports mouse presses as cell coordinates.
 */
#include "gui/widgets/grid_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace duzuvad::gui {

GridView::GridView(int cols, int rows, QWidget* parent) : ImageCanvas(parent), grid_(cols, rows) {}

void GridView::render() {
    {
        // The painter is scoped so it ends before update() asks for a repaint.
        QPainter p(&image());
        grid_.Paint(p, strips_);
    }
    update();
}

void GridView::mousePressEvent(QMouseEvent* event) {
    const QPoint hit = grid_.HitTest(event->position().toPoint());
    Q_EMIT cellClicked(hit.x(), hit.y(), event->button());
}

}  // namespace duzuvad::gui
