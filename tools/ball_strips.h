#pragma once

#include <string>

namespace duzuvad::tools {

// A strip of square sprites as a 24-bit BMP file: sprites 0-8 are balls in nine colours; a masked
// strip adds sprite 9, a white disc on black, so that OR-ing the mask and AND-ing a sprite leaves
// a round ball on any background.
std::string make_ball_strip_bmp(int sprite_size, bool masked);

}  // namespace duzuvad::tools
