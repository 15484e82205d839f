/*
 * Checks the helpers that summarise a 1-based series of issue and value points: runs of equal,
 * rising and falling neighbours, the maximum and minimum over a range, how long a value was absent
 * and how that and the value change between neighbouring points, and which range a statistics mode
 * selects. Each takes an index range or a single index, clamps it to the series and returns zeros
 * or sentinels when nothing is left to read.
 */
#include "engine/trends/zsd_statistics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace duzuvad {
namespace {

// A 1-based series: slot 0 is the unused point.
std::vector<ZsdPoint> series(const std::vector<std::int32_t>& values) {
    std::vector<ZsdPoint> pts(1);
    // Issues count up from 2008001, one per value.
    std::int32_t issue = 2008001;
    for (std::int32_t v : values)
        pts.push_back({issue++, v});
    return pts;
}

struct RunCase {
    const char* name;
    std::vector<std::int32_t> values;
    int from, to;
    ZsdRuns equal, rising, falling;
};

class RunsTest : public ::testing::TestWithParam<RunCase> {};

// In mixed, neighbours go up, up, level, down; the level pair counts both as equal and as falling,
// which is why falling shows a run of 2.
TEST_P(RunsTest, CountsRunsInPairs) {
    const RunCase& c = GetParam();
    std::vector<ZsdPoint> pts = series(c.values);
    EXPECT_EQ(zsd_equal_runs(pts, c.from, c.to), c.equal);
    EXPECT_EQ(zsd_rising_runs(pts, c.from, c.to), c.rising);
    EXPECT_EQ(zsd_falling_runs(pts, c.from, c.to), c.falling);
}

INSTANTIATE_TEST_SUITE_P(
    Zsd, RunsTest,
    ::testing::Values(
        // Equal neighbours count as falling; a broken run enters the minimum as 0.
        RunCase{"ties_fall", {3, 3, 2}, 1, 3, {0, 1, 0}, {0, 0, 0}, {2, 2, 2}},
        RunCase{"mixed", {1, 2, 3, 3, 1}, 1, 5, {0, 1, 0}, {0, 2, 0}, {2, 2, 0}},
        RunCase{"sub_range", {1, 2, 3, 3, 1}, 2, 4, {1, 1, 0}, {0, 1, 0}, {1, 1, 0}},
        RunCase{"unbroken_rise", {1, 2, 3, 4}, 1, 4, {0, 0, 0}, {3, 3, 3}, {0, 0, 0}},
        RunCase{"single_point", {7}, 1, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        // Indexes beyond the series are clamped instead of read.
        RunCase{"clamped", {1, 2, 3, 3, 1}, -4, 99, {0, 1, 0}, {0, 2, 0}, {2, 2, 0}},
        RunCase{"empty_series", {}, 1, 10, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZsdMinMax, RangesAndSentinels) {
    std::vector<ZsdPoint> pts = series({4, -2, 9, 0});
    struct {
        int from, to;
        std::int32_t max, min;
    } cases[] = {
        {1, 4, 9, -2},
        {3, 4, 9, 0},
        {2, 2, -2, -2},
        {3, 2, -9999999, 9999999},
        {0, 99, 9, -2},  // clamped to the series
        {5, 9, -9999999, 9999999},
    };
    for (const auto& c : cases) {
        ZsdMinMax r = zsd_min_max(pts, c.from, c.to);
        EXPECT_EQ(r.max, c.max) << c.from << ".." << c.to;
        EXPECT_EQ(r.min, c.min) << c.from << ".." << c.to;
    }
}

// Omission counts the points strictly between i and the last earlier point with the same value:
// point 6 (3) last saw 3 at point 2, giving 3. The omission swing is |omission(i) − omission(i −
// 1)| with points outside the series counting 0, so point 7 gives |0 − 3| = 3; the value swing is
// |value(i) − value(i − 1)|, e.g. |7 − 5| = 2 at point 5.
TEST(ZsdOmission, OmissionAndSwings) {
    std::vector<ZsdPoint> pts = series({5, 3, 5, 5, 7, 3});
    struct {
        int i;
        int omission, omission_swing;
        std::int32_t value_swing;
    } cases[] = {
        {1, 0, 0, 5},  // point 1: nothing before it, its own value as swing
        {2, 1, 1, 2},  // a value never seen before gives i - 1
        {3, 1, 0, 2}, {4, 0, 1, 0}, {5, 4, 4, 2}, {6, 3, 1, 4}, {0, 0, 0, 0},  // outside the series
        {7, 0, 3, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zsd_value_omission(pts, c.i), c.omission) << "point " << c.i;
        EXPECT_EQ(zsd_omission_swing(pts, c.i), c.omission_swing) << "point " << c.i;
        EXPECT_EQ(zsd_value_swing(pts, c.i), c.value_swing) << "point " << c.i;
    }
}

TEST(ZsdOmission, ValueSwingSaturatesInsteadOfOverflowing) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // hi − lo exceeds the int32 range, so the result is capped at the int32 maximum.
    EXPECT_EQ(zsd_value_swing(series({lo, hi}), 2), hi);
}

// all takes 1 … last; in_view takes shown points from first_shown, 20 + 61 − 1 = 80, capped at
// last so 60 gives 60 … 100; chosen takes from … to clamped to 1 … last.
TEST(ZsdStatisticsRange, ByMode) {
    using M = ZsdStatisticsMode;
    struct {
        M mode;
        int last, first_shown, shown, from, to;
        ZsdRange expected;
    } cases[] = {
        {M::all, 100, 40, 61, 5, 9, {1, 100}},      {M::in_view, 100, 20, 61, 5, 9, {20, 80}},
        {M::in_view, 100, 60, 61, 5, 9, {60, 100}},  // the view runs past the last point
        {M::chosen, 100, 40, 61, 5, 9, {5, 9}},     {M::chosen, 100, 40, 61, -3, 500, {1, 100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zsd_statistics_range(c.mode, c.last, c.first_shown, c.shown, c.from, c.to),
                  c.expected)
            << static_cast<int>(c.mode) << " " << c.first_shown;
}

}  // namespace
}  // namespace duzuvad
