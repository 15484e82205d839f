#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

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

inline bool ascending(const AreaNumbers& n) {
    for (int i = 1; i < n.count; ++i)
        if (n.v[i] < n.v[i - 1]) return false;
    return true;
}

// "偏度": for every number the distance to the nearest number of the draw before; the largest (0
// when the draw before has none). Inline: the statistics pass calls it for every draw.
inline std::int64_t skew_of(const AreaNumbers& now, const AreaNumbers& before) {
    if (before.count == 0) return 0;
    std::int64_t largest = 0;
    if (ascending(now) && ascending(before)) {
        // Both in order: the nearest number of the draw before only moves forward.
        int j = 0;
        for (int i = 0; i < now.count; ++i) {
            const std::int64_t x = now.v[i];
            while (j + 1 < before.count && before.v[j + 1] <= x)
                ++j;
            std::int64_t nearest = std::llabs(x - before.v[j]);
            if (j + 1 < before.count) nearest = std::min(nearest, before.v[j + 1] - x);
            largest = std::max(largest, nearest);
        }
        return largest;
    }
    for (int i = 0; i < now.count; ++i) {
        std::int64_t nearest = std::llabs(now.v[i] - before.v[0]);
        for (int j = 1; j < before.count; ++j)
            nearest = std::min<std::int64_t>(nearest, std::llabs(now.v[i] - before.v[j]));
        largest = std::max(largest, nearest);
    }
    return largest;
}

// "散度": for every number the distance to its nearest other number (255 when alone); the largest.
inline std::int64_t spread_of(const AreaNumbers& n) {
    if (n.count == 0) return 0;
    if (n.count == 1) return 255;
    std::int64_t largest = 0;
    if (ascending(n)) {
        for (int i = 0; i < n.count; ++i) {
            std::int64_t nearest = i > 0 ? n.v[i] - n.v[i - 1] : n.v[i + 1] - n.v[i];
            if (i > 0 && i + 1 < n.count) nearest = std::min(nearest, n.v[i + 1] - n.v[i]);
            largest = std::max(largest, nearest);
        }
        return largest;
    }
    for (int i = 0; i < n.count; ++i) {
        std::int64_t nearest = -1;
        for (int j = 0; j < n.count; ++j) {
            if (j == i) continue;
            const std::int64_t d = std::llabs(n.v[i] - n.v[j]);
            if (nearest < 0 || d < nearest) nearest = d;
        }
        largest = std::max(largest, nearest);
    }
    return largest;
}

// The base quantity (no derived series) for the view's current draw, which must be valid.
std::int32_t base_value(const IndicatorContext& ctx, Base base, int a, int b, const DrawView& view);

// Draws passed, walking back from the previous draw, before one whose main numbers hold x; the
// number of earlier draws when none does.
std::int32_t global_omission(const IndicatorContext& ctx, const DrawView& view, std::int64_t x);

// How many of the draw's main numbers are cold (0), warm (1) or hot (2) over the qs draws before
// it.
std::int32_t heat_count(const IndicatorContext& ctx, const DrawView& view, int heat);

}  // namespace duzuvad
