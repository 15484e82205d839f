#pragma once

#include <array>
#include <cstdint>

#include "engine/data/draw_view.h"
#include "engine/indicators/indicator_values.h"

namespace duzuvad {

// The numbers of one area of one draw, as the indicators read them. Values are widened so that
// sums and differences of damaged fields cannot overflow; results wrap to 32 bits at the end.
struct AreaNumbers {
    int count = 0;
    std::array<std::int64_t, kMaxMainNumbers> v{};
};

AreaNumbers main_numbers(const IndicatorContext& ctx, const DrawRecord& record);
AreaNumbers special_numbers(const IndicatorContext& ctx, const DrawRecord& record);

// "偏度": for every number the distance to the nearest number of the draw before; the largest (0
// when the draw before has none).
std::int64_t skew_of(const AreaNumbers& now, const AreaNumbers& before);
// "散度": for every number the distance to its nearest other number (255 when alone); the largest.
std::int64_t spread_of(const AreaNumbers& n);

// The base quantity (no derived series) for the view's current draw, which must be valid.
std::int32_t base_value(const IndicatorContext& ctx, Base base, int a, int b, const DrawView& view);

// Draws passed, walking back from the previous draw, before one whose main numbers hold x; the
// number of earlier draws when none does.
std::int32_t global_omission(const IndicatorContext& ctx, const DrawView& view, std::int64_t x);

// How many of the draw's main numbers are cold (0), warm (1) or hot (2) over the qs draws before
// it.
std::int32_t heat_count(const IndicatorContext& ctx, const DrawView& view, int heat);

}  // namespace duzuvad
