/*
 * Keeps an off-screen RGB32 image, each side kept within 1..4096, and copies the exposed part of
 * it to the widget on each paint event.
 */
#include "gui/widgets/image_canvas.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace duzuvad::gui {

ImageCanvas::ImageCanvas(QWidget* parent) : QWidget(parent) {
    // The widget paints its whole exposed rectangle itself, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    set_image_size(QSize(1, 1));
}

void ImageCanvas::set_image_size(const QSize& size) {
    const QSize clamped(std::clamp(size.width(), 1, kMaxSide),
                        std::clamp(size.height(), 1, kMaxSide));
    image_ = QImage(clamped, QImage::Format_RGB32);
    clear();
    updateGeometry();
}

void ImageCanvas::clear() {
    image_.fill(Qt::white);
    update();
}

void ImageCanvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // The window colour is filled first so any exposed area beyond the image shows the palette
    // background.
    p.fillRect(event->rect(), palette().window());
    p.drawImage(event->rect().topLeft(), image_, event->rect());
}

}  // namespace duzuvad::gui
