#pragma once

#include "engine/data/lottery_type.h"

namespace duzuvad {

// The type table the program ships with: row 0 the home game "超级大乐透" (5 of 1-35 + 2 of
// 1-12), row 1 "双色球" (6 of 1-33 + 1 of 1-16), the other rows the defaults.
TypeTable shipped_type_table();

// The home game as the program sees it after start-up.
CurrentType home_game_type();

}  // namespace duzuvad
