#include "gui/views/cross_hair.h"

namespace duzuvad::gui {
namespace {

// Inverts the colour bits and keeps alpha, so a second pass restores the pixel exactly.
constexpr QRgb kInvert = 0x00ffffffu;

void invert(QImage& image, int x, int y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    line[x] ^= kInvert;
}

bool pixels_are_32_bit(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            return true;
        default:
            return false;
    }
}

}  // namespace

void CrossHair::draw_pair(QImage& image, QPoint at) {
    if (at == kNone || image.isNull()) return;
    if (!pixels_are_32_bit(image)) image = image.convertToFormat(QImage::Format_RGB32);
    // A dotted pen: every other pixel, counted from the image's edge.
    if (at.x() >= 0 && at.x() < image.width())
        for (int y = 0; y < image.height(); y += 2)
            invert(image, at.x(), y);
    if (at.y() >= 0 && at.y() < image.height())
        for (int x = 0; x < image.width(); x += 2)
            invert(image, x, at.y());
}

void CrossHair::move(QImage& image, QPoint at) {
    draw_pair(image, at);
    draw_pair(image, last_);
    last_ = at;
}

}  // namespace duzuvad::gui
