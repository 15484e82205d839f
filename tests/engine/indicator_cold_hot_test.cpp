/*
 * Tests two per-issue statistics over a small History. classify_cold_hot sorts every main and
 * special number into cold, warm and hot lists by how often it appears in a window of draws that
 * ends at the chosen issue. segment_statistic reduces field 10 over an inclusive range of issues
 * by a named statistic. When the issue is not in the view, both work from the view's current draw;
 * classify_cold_hot also signals this by returning false.
 */
#include <gtest/gtest.h>

#include "engine/indicators/cold_hot.h"
#include "engine/indicators/segment_statistic.h"
#include "tests/engine/indicator_test_support.h"

namespace duzuvad {
namespace {

using testing_support::History;
using List = std::vector<int>;

// Draws 1 and 3 share the mains 1..5, and the specials are 1,2 then 1,3 then 5,6.
History three_draws() {
    History h;
    h.add({1, 2, 3, 4, 5, 1, 2}, 2020001);
    h.add({2, 4, 6, 8, 10, 1, 3}, 2020002);
    h.add({1, 2, 3, 4, 5, 5, 6}, 2020003);
    return h;
}

TEST(IndicatorColdHot, ClassifiesBothAreasOverTheirWindows) {
    History h = three_draws();
    CurrentType type = testing_support::make_type(5, 10, 2, 6);
    ColdHotSettings settings{2, 0, 2, 3, 0, 2};
    ColdHotLists lists;
    // At 2020003, draws 2 and 3 show 2 and 4 twice and 7 and 9 never; over all three draws the
    // specials show 1 twice and 4 never.
    ASSERT_TRUE(classify_cold_hot(type, settings, h.view(1), 2020003, lists));
    EXPECT_EQ(lists.cold, (List{7, 9}));
    EXPECT_EQ(lists.warm, (List{1, 3, 5, 6, 8, 10}));
    EXPECT_EQ(lists.hot, (List{2, 4}));
    EXPECT_EQ(lists.f_cold, (List{4}));
    EXPECT_EQ(lists.f_warm, (List{2, 3, 5, 6}));
    EXPECT_EQ(lists.f_hot, (List{1}));

    // At the start of the history the window is shorter.
    ASSERT_TRUE(classify_cold_hot(type, settings, h.last(), 2020001, lists));
    // Only draw 1 lies in the window, so its five mains are warm and the other five are cold.
    EXPECT_EQ(lists.cold, (List{6, 7, 8, 9, 10}));
    EXPECT_EQ(lists.warm, (List{1, 2, 3, 4, 5}));
    EXPECT_TRUE(lists.hot.empty());
}

TEST(IndicatorColdHot, UnknownIssueClassifiesAtTheCurrentDraw) {
    History h = three_draws();
    CurrentType type = testing_support::make_type(5, 10, 2, 6);
    ColdHotLists at_first, fallback;
    classify_cold_hot(type, {2, 0, 2, 3, 0, 2}, h.view(1), 2020001, at_first);
    // 2099001 is not in the history, so the call returns false but still fills the lists as at
    // draw 1, the view's current draw.
    EXPECT_FALSE(classify_cold_hot(type, {2, 0, 2, 3, 0, 2}, h.view(1), 2099001, fallback));
    EXPECT_EQ(fallback.warm, at_first.warm);
    EXPECT_EQ(fallback.f_hot, at_first.f_hot);

    History empty;
    // An empty view with default settings also returns false.
    EXPECT_FALSE(classify_cold_hot(type, {}, empty.view(0), 2020001, fallback));
    EXPECT_EQ(fallback.cold.size(), 10u);  // nothing seen: every number is cold
}

// Field 10 of five draws: 3, 8, 8, 1, 4.
History field_ten() {
    History h;
    int values[] = {3, 8, 8, 1, 4};
    for (int k = 0; k < 5; ++k) {
        h.add({1, 2, 3, 4, 5}, 2020001 + k);
        h.record(k + 1)[10] = values[k];
    }
    return h;
}

TEST(IndicatorSegment, StatisticsOfTheWorkingField) {
    History h = field_ten();
    struct Case {
        std::int32_t first, last;
        const char* name;
        std::int32_t expected;
    };
    // Over 2020002..2020004, field 10 holds 8, 8, 1: the sum is 17, the mean 17 / 3 rounds to 6,
    // and the swings are 0 and 7. Over 2020004..2020005, 1 and 4 average 2.5 and swing 3. A single
    // draw has no swing, so it gives 0. The median name gives 0 here, although the middle of 3, 8,
    // 8, 1, 4 is 4.
    const Case cases[] = {
        {2020002, 2020004, "区段总和", 17},    {2020002, 2020004, "区段平均值", 6},
        {2020002, 2020004, "区段最大值", 8},   {2020002, 2020004, "区段最小值", 1},
        {2020002, 2020004, "区段平均振幅", 4},  // 7 / 2 = 3.5, half to even
        {2020002, 2020004, "相同个数", 2},     {2020004, 2020005, "区段平均值", 2},  // 2.5
        {2020004, 2020005, "区段平均振幅", 3}, {2020003, 2020003, "区段平均振幅", 0},
        {0, 2020005, "区段平均值", 5},  // back to the start: 24 / 5
        {2020001, 2020005, "区段中位数", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(segment_statistic(h.last(), c.first, c.last, c.name), c.expected)
            << c.name << " " << c.first << ".." << c.last;
}

TEST(IndicatorSegment, NegativeValuesAndFallbacks) {
    History h = field_ten();
    // Draws 4 and 5 become −1 and −4, which average −2.5; the mean rounds to the even −2.
    h.record(4)[10] = -1;
    h.record(5)[10] = -4;
    EXPECT_EQ(segment_statistic(h.last(), 2020004, 2020005, "区段平均值"), -2);  // -2.5
    // An unknown last issue starts the walk at the current draw.
    EXPECT_EQ(segment_statistic(h.view(2), 2020001, 2099001, "区段总和"), 11);
    History empty;
    // With no draws the statistic is 0.
    EXPECT_EQ(segment_statistic(empty.view(0), 2020001, 2020002, "区段平均值"), 0);
}

}  // namespace
}  // namespace duzuvad
