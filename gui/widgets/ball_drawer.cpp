/*
 * Loads the four picture strips and draws one sprite from them, either stretched over a rectangle
 * or, for the masked strips, as a centred square combined through raster operations. Every draw
 * first checks that the strip really holds the requested sprite, so a short or missing image draws
 * nothing.
 */
#include "gui/widgets/ball_drawer.h"

#include <QPainter>

#include <algorithm>

namespace duzuvad::gui {
namespace {

// Sprite k fits when the strip is at least size tall and reaches x = (k + 1) * size; for size 18
// and k = 9 that needs a width of 180.
bool has_sprite(const QImage& strip, int size, int k) {
    return !strip.isNull() && k >= 0 && strip.height() >= size && (k + 1) * size <= strip.width();
}

QRect sprite_rect(int size, int k) {
    return QRect(k * size, 0, size, size);
}

}  // namespace

BallStrips load_ball_strips(const std::filesystem::path& app_dir) {
    BallStrips b;
    for (int i = 0; i < 4; ++i) {
        std::filesystem::path file = app_dir / "pic" / ("pic" + std::to_string(i + 1) + ".bmp");
        QImage img(QString::fromStdString(file.string()));
        // The raster operations of the masked modes work on 32-bit pixels.
        if (!img.isNull()) img = img.convertToFormat(QImage::Format_RGB32);
        b.strips[static_cast<std::size_t>(i)] = img;
    }
    return b;
}

void draw_ball(QPainter& p, const QRect& rect, int mode, int sprite, const BallStrips& strips) {
    if (mode < 1 || mode > 4 || rect.width() <= 0 || rect.height() <= 0) return;
    const auto m = static_cast<std::size_t>(mode - 1);
    const QImage& strip = strips.strips[m];
    const int size = BallStrips::kSpriteSizes[m];
    if (!has_sprite(strip, size, sprite)) return;

    if (!BallStrips::kMasked[m]) {
        p.drawImage(rect, strip, sprite_rect(size, sprite));
        return;
    }
    // Masked drawing also needs sprite 9 in the strip; without it nothing is drawn rather than an
    // unmasked ball.
    if (!has_sprite(strip, size, BallStrips::kMaskSprite)) return;
    // For a 30 by 20 rectangle the side is 20 and the square starts 5 pixels right of the left
    // edge.
    const int side = std::min(rect.width(), rect.height());
    const QRect square(rect.left() + (rect.width() - side) / 2,
                       rect.top() + (rect.height() - side) / 2, side, side);
    // The composition mode is restored so later drawing on the same painter is not OR-ed or
    // AND-ed.
    const QPainter::CompositionMode before = p.compositionMode();
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.drawImage(square, strip, sprite_rect(size, BallStrips::kMaskSprite));
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(square, strip, sprite_rect(size, sprite));
    p.setCompositionMode(before);
}

}  // namespace duzuvad::gui
