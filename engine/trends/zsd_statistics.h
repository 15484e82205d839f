#pragma once

#include <cstdint>
#include <span>

namespace duzuvad {

// One point of a trend series: the draw's issue and the charted value.
struct ZsdPoint {
    std::int32_t issue = 0;
    std::int32_t value = 0;

    bool operator==(const ZsdPoint&) const = default;
};

// The series functions below take the points 1-based like the draw store: points[0] is unused and
// the last point is points[points.size() - 1]. Indexes outside the series are clamped or give an
// empty answer; they never read past the span.

struct ZsdMinMax {
    std::int32_t max = -9999999;
    std::int32_t min = 9999999;
};
// Max and min of the values of points from..to; an empty range keeps the sentinels.
ZsdMinMax zsd_min_max(std::span<const ZsdPoint> points, int from, int to);

struct ZsdRuns {
    int current = 0;
    int max = 0;
    int min = 0;

    bool operator==(const ZsdRuns&) const = default;
};
// Runs are counted in neighbour pairs over points from..to: a single step is a run of 1 and a
// broken run enters the minimum as 0.
ZsdRuns zsd_equal_runs(std::span<const ZsdPoint> points, int from, int to);
ZsdRuns zsd_rising_runs(std::span<const ZsdPoint> points, int from, int to);
// Equal neighbours count as falling.
ZsdRuns zsd_falling_runs(std::span<const ZsdPoint> points, int from, int to);

// Points between point i and the previous point with the same value; a value never seen before
// gives i - 1.
int zsd_value_omission(std::span<const ZsdPoint> points, int i);
// |omission(i) - omission(i - 1)|, the previous omission taken as 0 for i <= 1.
int zsd_omission_swing(std::span<const ZsdPoint> points, int i);
// |value(i - 1) - value(i)|, at most INT32_MAX; point 1 answers its own value.
std::int32_t zsd_value_swing(std::span<const ZsdPoint> points, int i);

// Which points the run statistics cover.
enum class ZsdStatisticsMode : std::uint8_t { all = 0, in_view = 1, chosen = 2 };

struct ZsdRange {
    int from = 0;
    int to = 0;

    bool operator==(const ZsdRange&) const = default;
};
// The statistics range: all points, the points in view (first shown .. first shown + shown - 1,
// no further than the last point), or the chosen from..to.
ZsdRange zsd_statistics_range(ZsdStatisticsMode mode, int last, int first_shown, int points_shown,
                              int chosen_from, int chosen_to);

}  // namespace duzuvad
