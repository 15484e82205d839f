/*
 * Checks the counting helpers against worked tables and plain reference loops. It covers counts of
 * draws by item class, segments cut back from the newest draw with their figures, omissions of
 * single values and remainders of negative values. SCOPED_TRACE or the streamed inputs name each
 * case, so a failure points at the case that broke.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/analysis/count_statistics.h"
#include "engine/indicators/segment_statistic.h"
#include "engine/trends/statistics_area.h"
#include "tests/support/analysis_series.h"

namespace duzuvad {
namespace {

using test_data::series_of;

// Each row of the item table holds the series with its value range, the draw range, the item kind
// with its divisor or zone count n, and the expected labels, counts, counted draws and message. A
// refused n gives empty results together with a message.
struct ItemCase {
    const char* name;
    std::vector<std::int32_t> values;
    std::int32_t low, high;
    int from, to;
    ItemKind kind;
    int n;
    std::vector<std::string> labels;
    std::vector<std::int64_t> counts;
    std::int64_t draws;
    std::string message;
};

TEST(ItemCounts, Cases) {
    // Remainders lie in 0 … n − 1 even for negatives, so −7 mod 3 = 2. draws counts only the
    // values inside low … high, so the 11 above the zone range leaves 3.
    const ItemCase cases[] = {
        {"odd is v mod 2 other than 0",
         {-3, -4, 0, 7, 1},
         -5,
         10,
         0,
         4,
         ItemKind::parity,
         0,
         {"奇", "偶"},
         {3, 2},
         5,
         ""},
        {"1 counts as prime, negatives do not",
         {1, 2, 4, -7},
         -7,
         4,
         0,
         3,
         ItemKind::prime,
         0,
         {"质", "合"},
         {2, 2},
         4,
         ""},
        {"remainders 0 … n−1 for negatives",
         {-7, -3, 5, 6},
         -7,
         6,
         0,
         3,
         ItemKind::remainder,
         3,
         {"0", "1", "2"},
         {2, 0, 2},
         4,
         ""},
        {"a value above high counts nowhere",
         {1, 5, 11, 10},
         1,
         10,
         0,
         3,
         ItemKind::zone,
         3,
         {"1", "2", "3"},
         {1, 1, 1},
         3,
         ""},
        {"from after to: the draws between",
         {1, 2, 3, 4, 5},
         1,
         5,
         3,
         1,
         ItemKind::parity,
         0,
         {"奇", "偶"},
         {1, 2},
         3,
         ""},
        {"divisor below 1", {1}, 1, 1, 0, 0, ItemKind::remainder, 0, {}, {}, 0, "除数不能小于1"},
        {"zones below 1", {1}, 1, 1, 0, 0, ItemKind::zone, -1, {}, {}, 0, "分区数不能小于1"},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ItemCounts got =
            item_counts(series_of(c.values, c.low, c.high), c.from, c.to, c.kind, c.n);
        EXPECT_EQ(got.labels, c.labels);
        EXPECT_EQ(got.counts, c.counts);
        EXPECT_EQ(got.draws, c.draws);
        EXPECT_EQ(got.message, c.message);
    }
}

TEST(ItemCounts, ZoneMemoAndWideRanges) {
    const ItemCounts got = item_counts(series_of({1, 35}, 1, 35), 0, 1, ItemKind::zone, 3);
    // The 35 values split into zones of 11, 12 and 12, with the longer zones last.
    EXPECT_EQ(got.memo, "第1分区<1..11>;  第2分区<12..23>;  第3分区<24..35>;  ");
    // The whole 32-bit range in two zones: no overflow, no array over the range.
    const ItemCounts wide = item_counts(
        series_of({INT32_MIN, -1, 0, INT32_MAX}, INT32_MIN, INT32_MAX), 0, 3, ItemKind::zone, 2);
    // The 32-bit range splits at 0, so INT32_MIN and −1 fall in zone 1.
    EXPECT_EQ(wide.counts, (std::vector<std::int64_t>{2, 2}));
    // Nothing counted: "0%".
    const ItemCounts none = item_counts(series_of({50}, 1, 10), 0, 0, ItemKind::zone, 2);
    EXPECT_EQ(none.draws, 0);
    // When nothing is counted, the percentage is 0% rather than a division by zero.
    EXPECT_EQ(percent_text(none.counts[0], none.draws), "0%");
}

TEST(Segments, CutFromTheLastDrawBack) {
    struct Case {
        int count, length, position;
        std::vector<int> sizes;  // newest first
    };
    // Segment sizes are listed newest first. The first is (length − position) mod length, or a
    // whole length when that is 0 or negative; the rest are whole lengths back to draw 0, and the
    // oldest keeps whatever remains, as in 23 = 4 + 5 + 5 + 5 + 4.
    const Case cases[] = {
        {23, 5, 1, {4, 5, 5, 5, 4}},
        {23, 5, 5, {5, 5, 5, 5, 3}},      // (5 − 5) mod 5 = 0: a whole first segment
        {23, 5, -2, {2, 5, 5, 5, 5, 1}},  // (5 + 2) mod 5 = 2
        {10, 3, 10, {3, 3, 3, 1}},        // (3 − 10) mod 3 is negative: a whole one
        {3, 50, 1, {3}},
        {0, 5, 1, {}},
        {10, 0, 1, {}},  // a length below 1 never ends: refused
        {10, -4, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + "/" + std::to_string(c.length) + "/" +
                     std::to_string(c.position));
        std::vector<int> sizes;
        // The segments must touch end to end, from draw count − 1 down to draw 0.
        int next_last = c.count - 1;
        for (const Segment& s : cut_segments(c.count, c.length, c.position)) {
            EXPECT_EQ(s.last, next_last);
            next_last = s.first - 1;
            sizes.push_back(s.draws());
        }
        EXPECT_EQ(sizes, c.sizes);
        if (!sizes.empty()) {
            EXPECT_EQ(next_last, -1);
        }
    }
}

TEST(Segments, FiguresOfASpan) {
    struct Case {
        std::vector<std::int32_t> values;
        const char* name;
        std::int32_t figure;
    };
    // Averages round ties to even, so −1.5 gives −2. The amplitude averages the absolute steps
    // between neighbouring draws and is 0 for a single draw, and an empty span sums to 0.
    const Case cases[] = {
        {{3, 3, 5, 3}, "相同个数", 3},  {{3, 5, 3, 5, 7}, "相同个数", 4},
        {{1, 2}, "区段平均值", 2},  // 1.5: ties to even
        {{1, 4}, "区段平均值", 2},  // 2.5
        {{-1, -2}, "区段平均值", -2},   {{5}, "区段平均振幅", 0},
        {{1, 4, 2}, "区段平均振幅", 2},  // (3 + 2) ÷ 2 = 2.5
        {{4, -2, 9}, "区段最大值", 9},  {{4, -2, 9}, "区段最小值", -2},
        {{4, -2, 9}, "区段总和", 11},   {{}, "区段总和", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(segment_statistic(std::span<const std::int32_t>(c.values), c.name), c.figure);
    }
}

TEST(OmissionTrend, OmissionsAndTheirChanges) {
    // Each omission counts the draws since that value last came, or since the first draw if it had
    // not come yet, so 10 at draw 4 gives 4. change is the absolute step between neighbouring
    // omissions and starts at 0, so going from 5 to 0 gives 5.
    const OmissionTrend t = omission_trend({1, 3, 7, 1, 10, 6, 6});
    EXPECT_EQ(t.omission, (std::vector<std::int32_t>{0, 1, 2, 2, 4, 5, 0}));
    EXPECT_EQ(t.change, (std::vector<std::int32_t>{0, 1, 1, 0, 2, 1, 5}));
    EXPECT_TRUE(omission_trend({}).omission.empty());
}

TEST(SingleValueOmissions, CurrentOmissionIsZeroWhenTheValueCameAtTheEnd) {
    // 4 came at draws 1, 3 and 5 (0-based); a range ending at 3 gives 0, not the earlier
    // omission + 1.
    const std::vector<std::int32_t> v{2, 4, 9, 4, 2, 4};
    EXPECT_EQ(single_value_omissions(v, 4, 3).current, 0);
    EXPECT_EQ(single_value_omissions(v, 4, 4).current, 1);
    EXPECT_EQ(single_value_omissions(v, 7, 5).current, 6);  // never came
    // Each occurrence's omission counts the draws back to the previous hit or to draw 0, so the
    // first 4, at draw 1, has an omission of 1.
    const SingleValueOmissions at = single_value_omissions(v, 4, 5);
    ASSERT_EQ(at.occurrences.size(), 3u);
    EXPECT_EQ(at.occurrences[0].omission, 1);
    EXPECT_EQ(at.occurrences[1].omission, 1);
    EXPECT_EQ(at.occurrences[2].omission, 1);
}

// Against a plain walk back: the draws stepped over before reaching the value or passing the
// first draw, and the draws since it last came.
TEST(SingleValueOmissions, AgreeWithAWalkBack) {
    std::mt19937 rng(17);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::int32_t> v(static_cast<std::size_t>(1 + rng() % 30));
        for (auto& x : v)
            x = static_cast<std::int32_t>(rng() % 7) - 3;
        // end is any draw, and every value from −3 to 3 is probed, so some of them never come.
        const int end = static_cast<int>(rng() % v.size());
        for (std::int32_t value = -3; value <= 3; ++value) {
            std::vector<std::pair<int, std::int32_t>> expected;
            for (int i = 0; i <= end; ++i) {
                if (v[static_cast<std::size_t>(i)] != value) continue;
                int steps = 0;
                for (int j = i - 1; j >= 0 && v[static_cast<std::size_t>(j)] != value; --j)
                    ++steps;
                expected.push_back({i, steps});
            }
            std::int64_t current = 0;
            // current walks back from end to draw 0, so a value that never came gives end + 1.
            for (int j = end; j >= 0 && v[static_cast<std::size_t>(j)] != value; --j)
                ++current;
            const SingleValueOmissions got = single_value_omissions(v, value, end);
            std::vector<std::pair<int, std::int32_t>> seen;
            for (const ValueOccurrence& o : got.occurrences)
                seen.push_back({o.draw, o.omission});
            ASSERT_EQ(seen, expected);
            ASSERT_EQ(got.current, current);
        }
    }
}

TEST(Remainders, StylesAndNegativeValues) {
    EXPECT_EQ(remainder_style_names().size(), 6u);
    // Each style index from 0 to 5 selects a fixed list of divisors, and an index outside that
    // gives an empty list.
    EXPECT_EQ(remainder_divisors(0), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(remainder_divisors(1), (std::vector<int>{6, 7}));
    EXPECT_EQ(remainder_divisors(5), (std::vector<int>{14, 15}));
    EXPECT_TRUE(remainder_divisors(6).empty());
    EXPECT_TRUE(remainder_divisors(-1).empty());
    // remainder_of gives a non-negative remainder: −7 = −3 × 3 + 2.
    EXPECT_EQ(remainder_of(-7, 3), 2);
    EXPECT_EQ(remainder_of(7, 3), 1);
    EXPECT_EQ(remainder_of(INT32_MIN, 15), 7);  // −2147483648 = −143165577 × 15 + 7
    // Every divisor's band agrees with remainder_of, the compiled-in ones and the rest.
    const std::vector<std::int32_t> v{INT32_MIN, -16, -15, -1, 0, 1, 14, 29, INT32_MAX};
    for (int d = 1; d <= 40; ++d) {
        const std::vector<std::int32_t> band = remainder_band(v, d);
        ASSERT_EQ(band.size(), v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            EXPECT_EQ(band[i], remainder_of(v[i], d)) << v[i] << " mod " << d;
    }
    EXPECT_TRUE(remainder_band(v, 0).empty());
}

}  // namespace
}  // namespace duzuvad
