/*
 * Renders strips of square sprites into the bytes of a 24-bit BMP file held in memory.
 * make_ball_strip_bmp maps every pixel of every sprite to its centre in a unit square, then asks
 * ball_pixel for a shaded disc or tile_pixel for a flat shaded tile, using one colour of the
 * nine-entry palette per sprite. encode_bmp then writes the header and the bottom-up, padded rows.
 * No state is kept between calls.
 */
#include "tools/ball_strips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/data/file_io.h"

namespace duzuvad::tools {
namespace {

struct Rgb {
    double r, g, b;
};

constexpr std::array<Rgb, 9> kBallColours{{
    {220, 30, 40},    // red
    {30, 90, 210},    // blue
    {30, 160, 60},    // green
    {240, 140, 20},   // orange
    {140, 50, 180},   // purple
    {20, 170, 190},   // cyan
    {200, 170, 20},   // gold
    {230, 80, 160},   // pink
    {120, 120, 120},  // grey
}};

double clamp255(double v) {
    return std::clamp(v, 0.0, 255.0);
}

// Shade of a ball at (x, y) in a unit square, lit from the upper left; nothing outside the disc.
bool ball_pixel(const Rgb& c, double x, double y, Rgb& out) {
    // d is the distance from the centre scaled so the rim is 1. Pixels past 0.98 stay background.
    double dx = x - 0.5, dy = y - 0.5;
    double d = std::sqrt(dx * dx + dy * dy) / 0.5;
    if (d > 0.98) return false;
    // The highlight peaks at (0.35, 0.32) and fades to 0 at a distance of 0.28. Squared and added
    // to all three channels, it whitens that spot, while shade darkens the rim to 0.55 of the
    // colour.
    double hx = x - 0.35, hy = y - 0.32;
    double highlight = std::max(0.0, 1.0 - std::sqrt(hx * hx + hy * hy) / 0.28);
    double shade = 1.0 - 0.45 * d * d;
    out = {clamp255(c.r * shade + 255 * highlight * highlight * 0.85),
           clamp255(c.g * shade + 255 * highlight * highlight * 0.85),
           clamp255(c.b * shade + 255 * highlight * highlight * 0.85)};
    return true;
}

// A rounded tile for the stretched strips: the ball colour with a soft top-left light.
Rgb tile_pixel(const Rgb& c, double x, double y) {
    // light falls from 1.15 at the top-left corner to 0.8 at the bottom-right, and 30 is added
    // before clamping.
    double light = 1.15 - 0.35 * (x + y) / 2.0;
    return {clamp255(c.r * light + 30), clamp255(c.g * light + 30), clamp255(c.b * light + 30)};
}

std::string encode_bmp(int width, int height, const std::vector<Rgb>& pixels) {
    // Rows are padded to whole 4-byte words. For example, 18 pixels take 54 bytes, padded to 56.
    int row_bytes = (width * 3 + 3) / 4 * 4;
    int image_bytes = row_bytes * height;
    std::string out;
    out += "BM";
    // The 54 bytes are the 14-byte file header plus the 40-byte info header, as in the standard
    // BMP layout.
    put_i32(out, 54 + image_bytes);
    put_i32(out, 0);
    put_i32(out, 54);
    put_i32(out, 40);
    put_i32(out, width);
    put_i32(out, height);
    out += '\x01';
    out += '\0';
    out += '\x18';
    out += '\0';
    put_i32(out, 0);
    put_i32(out, image_bytes);
    put_i32(out, 2835);
    put_i32(out, 2835);
    put_i32(out, 0);
    put_i32(out, 0);
    // A positive height means rows are stored bottom-up, with each pixel written blue, green, red.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgb& p = pixels[static_cast<std::size_t>(y * width + x)];
            out += static_cast<char>(std::lround(p.b));
            out += static_cast<char>(std::lround(p.g));
            out += static_cast<char>(std::lround(p.r));
        }
        out.append(static_cast<std::size_t>(row_bytes - width * 3), '\0');
    }
    return out;
}

}  // namespace

std::string make_ball_strip_bmp(int size, bool masked) {
    int sprites = masked ? 10 : 9;
    int width = size * sprites;
    // The strip starts white, so a masked ball keeps white outside its disc.
    std::vector<Rgb> pixels(static_cast<std::size_t>(width * size), Rgb{255, 255, 255});
    for (int k = 0; k < sprites; ++k) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                double fx = (x + 0.5) / size, fy = (y + 0.5) / size;
                Rgb& px = pixels[static_cast<std::size_t>(y * width + k * size + x)];
                Rgb ball{};
                // k reaches 9 only on masked strips: a white disc on black, built from the same
                // disc test as the balls.
                if (k == 9) {
                    px = ball_pixel({0, 0, 0}, fx, fy, ball) ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
                } else if (masked) {
                    if (ball_pixel(kBallColours[static_cast<std::size_t>(k)], fx, fy, ball))
                        px = ball;
                } else {
                    px = tile_pixel(kBallColours[static_cast<std::size_t>(k)], fx, fy);
                }
            }
        }
    }
    return encode_bmp(width, size, pixels);
}

}  // namespace duzuvad::tools
