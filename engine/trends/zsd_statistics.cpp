/*
 * Statistics over a series of ZsdPoint values used from index 1 onward, where index 0 is never
 * read by the range functions. These give the minimum and maximum over a range, run lengths of
 * equal, rising or falling steps, a value's omission, and swings of value or omission.
 * zsd_statistics_range picks the index range for a mode, and every range is clamped to 1..last
 * index.
 */
#include "engine/trends/zsd_statistics.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace duzuvad {
namespace {

int last_index(std::span<const ZsdPoint> points) {
    return points.empty() ? 0 : static_cast<int>(points.size()) - 1;
}

std::int32_t value_at(std::span<const ZsdPoint> points, int i) {
    return points[static_cast<std::size_t>(i)].value;
}

template <typename Continues>
ZsdRuns count_runs(std::span<const ZsdPoint> points, int from, int to, Continues continues) {
    from = std::max(from, 1);
    to = std::min(to, last_index(points));
    if (from > to) return {};
    // c is the length of the current run of steps that continue; when a step breaks it, c updates
    // max and min and restarts at 0.
    int c = 0, max = 0, min = 99999;
    std::int32_t prev = value_at(points, from);
    for (int i = from + 1; i <= to; ++i) {
        std::int32_t v = value_at(points, i);
        // Without branches: on a ragged series a branch guesses wrong half the time.
        const bool on = continues(prev, v);
        max = on ? max : std::max(max, c);
        min = on ? min : std::min(min, c);
        c = on ? c + 1 : 0;
        prev = v;
    }
    // The final run is included. For values 1, 2, 3, 2 with rising steps, the result is current 0,
    // max 2, min 0; a one-point range gives all zeros.
    return {c, std::max(max, c), std::min(min, c)};
}

}  // namespace

ZsdMinMax zsd_min_max(std::span<const ZsdPoint> points, int from, int to) {
    ZsdMinMax r;
    from = std::max(from, 1);
    to = std::min(to, last_index(points));
    for (int i = from; i <= to; ++i) {
        r.max = std::max(r.max, value_at(points, i));
        r.min = std::min(r.min, value_at(points, i));
    }
    return r;
}

ZsdRuns zsd_equal_runs(std::span<const ZsdPoint> points, int from, int to) {
    return count_runs(points, from, to, [](std::int32_t a, std::int32_t b) { return a == b; });
}

ZsdRuns zsd_rising_runs(std::span<const ZsdPoint> points, int from, int to) {
    return count_runs(points, from, to, [](std::int32_t a, std::int32_t b) { return a < b; });
}

ZsdRuns zsd_falling_runs(std::span<const ZsdPoint> points, int from, int to) {
    // Equal steps count as falling.
    return count_runs(points, from, to, [](std::int32_t a, std::int32_t b) { return a >= b; });
}

int zsd_value_omission(std::span<const ZsdPoint> points, int i) {
    if (i < 1 || i > last_index(points)) return 0;
    std::int32_t v = value_at(points, i);
    int k = i - 1;
    // Stops at index 1 without reading index 0. For values 4, 7, 7, 2, 4 at 1..5 and i = 5, the
    // match is at 1, giving 3; a value not found gives i − 1.
    while (k > 0 && value_at(points, k) != v)
        --k;
    return i - 1 - k;
}

int zsd_omission_swing(std::span<const ZsdPoint> points, int i) {
    // At index 1 or below, the omission is compared with 0.
    int before = i <= 1 ? 0 : zsd_value_omission(points, i - 1);
    return std::abs(zsd_value_omission(points, i) - before);
}

std::int32_t zsd_value_swing(std::span<const ZsdPoint> points, int i) {
    if (i < 1 || i > last_index(points)) return 0;
    // The first point has no predecessor, so its swing is its own value.
    if (i == 1) return value_at(points, 1);
    // The difference is taken in 64 bits and then capped at the int32 maximum.
    std::int64_t d = std::int64_t{value_at(points, i - 1)} - value_at(points, i);
    d = d < 0 ? -d : d;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(d, std::numeric_limits<std::int32_t>::max()));
}

ZsdRange zsd_statistics_range(ZsdStatisticsMode mode, int last, int first_shown, int points_shown,
                              int chosen_from, int chosen_to) {
    ZsdRange r;
    switch (mode) {
        case ZsdStatisticsMode::all:
            r = {1, last};
            break;
        case ZsdStatisticsMode::in_view:
            // Computed in 64 bits so that first_shown + points_shown cannot overflow int.
            r = {first_shown, static_cast<int>(std::min<std::int64_t>(
                                  last, std::int64_t{first_shown} + points_shown - 1))};
            break;
        case ZsdStatisticsMode::chosen:
            r = {chosen_from, chosen_to};
            break;
    }
    // Clamping can leave from after to for a chosen range; the functions above then treat it as
    // empty.
    r.from = std::max(r.from, 1);
    r.to = std::min(r.to, last);
    return r;
}

}  // namespace duzuvad
