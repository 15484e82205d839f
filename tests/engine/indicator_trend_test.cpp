/*
 * Tests the trend module: feature series built from issue/value points, feature names and labels,
 * omission columns, saturating absolute values, zoom and extend rules for the shown window, y-axis
 * ranges, statistics text, chosen issue ranges, and series evaluated from indicator codes or
 * formulas. Point vectors keep index 0 empty. series() builds them with issues counting up from
 * 2008001, and values_of strips slot 0 again so results compare as plain value lists.
 */
#include "engine/trends/indicator_trend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/indicators/cold_hot.h"
#include "tests/engine/indicator_test_support.h"

namespace duzuvad {
namespace {

using testing_support::History;

// Slot 0 is left default so that point i holds the i-th value. Issues run 2008001, 2008002, and so
// on.
std::vector<ZsdPoint> series(const std::vector<std::int32_t>& values) {
    std::vector<ZsdPoint> pts(1);
    std::int32_t issue = 2008001;
    for (std::int32_t v : values)
        pts.push_back({issue++, v});
    return pts;
}

// Starts at 1 to skip the unused slot 0.
std::vector<std::int32_t> values_of(const std::vector<ZsdPoint>& pts) {
    std::vector<std::int32_t> out;
    for (std::size_t i = 1; i < pts.size(); ++i)
        out.push_back(pts[i].value);
    return out;
}

struct FeatureCase {
    const char* feature;
    std::vector<std::int32_t> values;
    std::vector<std::int32_t> expected;
};

TEST(IndicatorTrend, FeaturesOfASeries) {
    // Worked cases: 振幅 of {5, 8, 3, 3} gives 5 for the first point, then |8-5| = 3, |3-8| = 5 and
    // 0. 遗漏振幅 is the amplitude of the 遗漏 column {0, 1, 2, 2, 0}, which gives 0, 1, 1, 0, 2. For
    // 大小17, 16 is small (1) and 17 is already big (2).
    const FeatureCase cases[] = {
        {"奇偶", {0, 1, 2, 7}, {1, 2, 1, 2}},
        {"质合", {0, 1, 2, 9, 17}, {1, 2, 2, 1, 2}},
        {"012路", {3, 4, 5}, {1, 2, 3}},
        {"尾数", {141, 7, 30}, {1, 7, 0}},
        {"振幅", {5, 8, 3, 3}, {5, 3, 5, 0}},
        // 5 never seen before point 1, 2 and 3 give i - 1; 5 again at point 4 after 2 between.
        {"遗漏", {5, 8, 9, 5, 5}, {0, 1, 2, 2, 0}},
        {"遗漏振幅", {5, 8, 9, 5, 5}, {0, 1, 1, 0, 2}},
        {"除4", {9, 12, 7}, {1, 0, 3}},
        {"大小17", {16, 17, 40}, {1, 2, 2}},
    };
    for (const FeatureCase& c : cases) {
        const std::optional<TrendFeature> f = trend_feature_of(c.feature);
        ASSERT_TRUE(f) << c.feature;
        EXPECT_EQ(values_of(trend_feature_series(series(c.values), *f)), c.expected) << c.feature;
    }
}

TEST(IndicatorTrend, FeatureNamesTitlesAndLabels) {
    // Rejected names: the divisors 3 and 21, the thresholds 0, 1001 and -1, bare prefixes, and
    // names with trailing text.
    for (const char* bad : {"", "除", "除3", "除21", "大小0", "大小1001", "大小-1", "奇", "除4x"})
        EXPECT_FALSE(trend_feature_of(bad)) << bad;
    // 除N is titled with 余数 appended, while 大小N drops its threshold from the title.
    EXPECT_EQ(trend_feature_title(*trend_feature_of("除4")), "除4余数");
    EXPECT_EQ(trend_feature_title(*trend_feature_of("大小17")), "大小");
    EXPECT_EQ(trend_feature_title(*trend_feature_of("遗漏振幅")), "遗漏振幅");
    EXPECT_EQ(trend_feature_labels(*trend_feature_of("奇偶")),
              (std::vector<std::string>{"偶", "奇"}));
    // 尾数 has no fixed label list.
    EXPECT_TRUE(trend_feature_labels(*trend_feature_of("尾数")).empty());
}

// The one-pass column must match the per-point rule at every index. The second series uses
// negatives and 2000000000 so that no value could serve as a table index.
TEST(IndicatorTrend, OmissionColumnAgreesWithThePointwiseRule) {
    // Small values, and values no table could index.
    for (const std::vector<ZsdPoint>& pts : {series({3, 1, 3, 3, 7, 1, 9, 3, 7, 7, 1}),
                                             series({-4, 2000000000, -4, 5, 2000000000, 5, -4})}) {
        const std::vector<int> column = trend_omission_column(pts);
        for (int i = 1; i < static_cast<int>(pts.size()); ++i)
            EXPECT_EQ(column[static_cast<std::size_t>(i)], zsd_value_omission(pts, i)) << i;
    }
}

TEST(IndicatorTrend, AbsoluteValueSaturates) {
    EXPECT_EQ(trend_absolute(-5), 5);
    // The magnitude of the smallest int32 does not fit, so the result is expected to clamp to the
    // largest int32.
    EXPECT_EQ(trend_absolute(std::numeric_limits<std::int32_t>::min()),
              std::numeric_limits<std::int32_t>::max());
}

// Each case applies one operation to a view, given the last draw number. It then checks whether
// the view changed and what it looks like afterwards.
struct ViewCase {
    const char* what;
    TrendView before;
    int last;
    int extend;  // 0: zoom in, -1: zoom out, else 扩至
    bool changed;
    TrendView after;
};

TEST(IndicatorTrend, ViewRules) {
    // Zoom in and zoom out both keep the right end: 10+61-1 = 15+56-1 = 5+66-1 = 70. Extending
    // from {3, 20} by 80 would start at 22-80+1 = -57, so it clamps to 1.
    const ViewCase cases[] = {
        {"zoom in", {10, 61}, 100, 0, true, {15, 56}},
        {"zoom in, four points right of first", {96, 61}, 100, 0, false, {96, 61}},
        {"zoom in to one point", {10, 6}, 100, 0, false, {10, 6}},
        {"zoom out", {10, 61}, 100, -1, true, {5, 66}},
        {"zoom out at first shown 6", {6, 61}, 100, -1, false, {6, 61}},
        {"extend keeps the right end", {40, 61}, 100, 30, true, {71, 30}},
        {"extend larger clamps at 1", {3, 20}, 100, 80, true, {1, 80}},
        {"extend to 1 is ignored", {40, 61}, 100, 1, false, {40, 61}},
        {"extend past the draws is ignored", {40, 61}, 100, 101, false, {40, 61}},
    };
    for (const ViewCase& c : cases) {
        TrendView v = c.before;
        const bool changed = c.extend == 0    ? trend_zoom_in(v, c.last)
                             : c.extend == -1 ? trend_zoom_out(v)
                                              : trend_extend_to(v, c.extend, c.last);
        EXPECT_EQ(changed, c.changed) << c.what;
        EXPECT_EQ(v, c.after) << c.what;
    }
    // An unset first point settles so the view ends at the last draw: 100-61+1 = 40. With only 10
    // draws it cannot go below 1.
    TrendView unset{0, 61};
    trend_settle_view(unset, 100);
    EXPECT_EQ(unset.first_shown, 40);
    TrendView few{0, 61};
    trend_settle_view(few, 10);
    EXPECT_EQ(few.first_shown, 1);
}

TEST(IndicatorTrend, YRangeModes) {
    const std::vector<ZsdPoint> pts = series({4, 9, 6, 6, 6, 2});
    const TrendView view{3, 3};  // points 3..5, all 6
    // Regular mode spans the whole series (2 to 9), even though every point in the view is 6.
    EXPECT_EQ(trend_y_range(pts, TrendYMode::regular, view, 0, 5, 0).max, 9);
    EXPECT_EQ(trend_y_range(pts, TrendYMode::regular, view, 0, 5, 0).min, 2);
    // A flat view is widened by the main count minus one.
    EXPECT_EQ(trend_y_range(pts, TrendYMode::compact, view, 0, 5, 0).min, 6);
    EXPECT_EQ(trend_y_range(pts, TrendYMode::compact, view, 0, 5, 0).max, 10);
    // Limited mode takes its top from the limit passed in (100) and keeps the series minimum 2 as
    // its bottom.
    EXPECT_EQ(trend_y_range(pts, TrendYMode::limited, view, 100, 5, 0).max, 100);
    EXPECT_EQ(trend_y_range(pts, TrendYMode::limited, view, 100, 5, 0).min, 2);
    // "奇偶" runs from 0 to 3 whatever the mode.
    EXPECT_EQ(trend_y_range(pts, TrendYMode::compact, view, 0, 5, 2).min, 0);
    EXPECT_EQ(trend_y_range(pts, TrendYMode::compact, view, 0, 5, 2).max, 3);
}

TEST(IndicatorTrend, StatisticsMemo) {
    const std::vector<ZsdPoint> pts = series({3, 3, 2, 5, 7, 7});
    // Over points 1 to 6, the values 3, 3, 2, 5, 7, 7 give min 2 and max 7, and the expected
    // middle is 4, halfway between them rounded down. Repeats occur only as single steps (3 to 3,
    // 7 to 7), so the max and current 遗传 are both 1.
    EXPECT_EQ(trend_statistics_line(pts, "和值", {1, 6}),
              "和值统计结果：（最小值：2；最大值：7；中间值：4）；"
              "（最小遗传：0；最大遗传：1；当前遗传：1）；"
              "（最小升序：0；最大升序：2；当前升序：0）；"
              "（最小降序：0；最大降序：2；当前降序：1）；");
    // The range line names the issues of points 2 and 5.
    EXPECT_EQ(trend_range_line(pts, {2, 5}), "（统计范围：从2008002至2008005）");
}

TEST(IndicatorTrend, ChosenRangeIsOrderedAndClamped) {
    const std::vector<ZsdPoint> pts = series({1, 2, 3, 4, 5});  // 2008001 .. 2008005
    // Reversed bounds are put in order. Bounds outside the series clamp to its first and last
    // points, and a range wholly after the series collapses to the last point.
    EXPECT_EQ(trend_chosen_range(pts, 2008002, 2008004), (ZsdRange{2, 4}));
    EXPECT_EQ(trend_chosen_range(pts, 2008004, 2008002), (ZsdRange{2, 4}));
    EXPECT_EQ(trend_chosen_range(pts, 2007001, 2009001), (ZsdRange{1, 5}));
    EXPECT_EQ(trend_chosen_range(pts, 2009001, 2009005), (ZsdRange{5, 5}));
}

TEST(IndicatorTrend, SeriesOfACodeAndOfAFormula) {
    History h;
    h.add({1, 2, 3, 4, 5}).add({10, 11, 12, 13, 14}).add({2, 4, 6, 8, 35});
    const IndicatorContext ctx(testing_support::dlt_type(), ColdHotSettings{});
    // z_hz here sums the five main numbers: 1+2+3+4+5 = 15, 10+…+14 = 60 and 2+4+6+8+35 = 55.
    const TrendSeries code = indicator_trend_series(ctx, h.last(), "z_hz");
    ASSERT_TRUE(code.ok()) << code.message;
    EXPECT_EQ(values_of(code.points), (std::vector<std::int32_t>{15, 60, 55}));
    // Each point carries the issue stored in field 0 of its draw.
    EXPECT_EQ(code.points[2].issue, h.record(2)[0]);
    // Absolute values: 15 - 60 is charted as 45.
    const TrendSeries formula = indicator_trend_series(ctx, h.last(), "z_num1-z_hz");
    ASSERT_TRUE(formula.ok()) << formula.message;
    // Traced: 1-15 = -14 becomes 14, 10-60 becomes 50, and 2-55 becomes 53.
    EXPECT_EQ(values_of(formula.points), (std::vector<std::int32_t>{14, 50, 53}));
    // An unbalanced parenthesis must fail, with a message that starts with the formula-error
    // prefix.
    const TrendSeries bad = indicator_trend_series(ctx, h.last(), "z_hz+(");
    EXPECT_FALSE(bad.ok());
    EXPECT_TRUE(bad.message.starts_with("公式有误:")) << bad.message;
}

TEST(IndicatorTrend, AStoppedFormulaGivesNoSeries) {
    const testing_support::History h = testing_support::real_history();
    const IndicatorContext ctx(testing_support::dlt_type(), ColdHotSettings{});
    std::int64_t asked = 0;
    // The callback is asked once and returns false, which stops evaluation. The result is then
    // marked stopped, is not ok, and has no last value.
    const TrendSeries s =
        indicator_trend_series(ctx, h.last(), "getylz(z_hz)", [&](std::int64_t, std::int64_t) {
            ++asked;
            return false;
        });
    EXPECT_TRUE(s.stopped);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(s.last(), 0);
}

}  // namespace
}  // namespace duzuvad
