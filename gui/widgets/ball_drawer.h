#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <filesystem>

class QPainter;

namespace duzuvad::gui {

// The four ball picture strips: one row of square sprites each, sprite k at x = k * size.
// Sprites 0-8 are balls; the masked strips (modes 2 and 4) add sprite 9, a white disc on black.
struct BallStrips {
    static constexpr std::array<int, 4> kSpriteSizes{18, 46, 25, 18};
    static constexpr std::array<bool, 4> kMasked{false, true, false, true};
    static constexpr int kMaskSprite = 9;

    std::array<QImage, 4> strips;  // a null image where the file was missing or unreadable
};

// Reads pic/pic1.bmp .. pic/pic4.bmp under the data folder.
BallStrips load_ball_strips(const std::filesystem::path& app_dir);

// Draws sprite `sprite` of strip `mode` (1-4): modes 1 and 3 stretch it over the rectangle; modes
// 2 and 4 draw it in the centred square of side min(width, height), OR-ing the mask first and
// AND-ing the sprite after, so the ball sits round on whatever is beneath. The raster operations
// need a painter on a QImage. A missing strip, sprite or mode draws nothing.
void draw_ball(QPainter& p, const QRect& rect, int mode, int sprite, const BallStrips& strips);

}  // namespace duzuvad::gui
