/*
 * Checks the number chart helpers for a five-plus-two game: per-position remainders and gaps,
 * where the special numbers start, gap display styles and bars, and spread figures with their
 * labels. Omission entries are walked over a small history whose slot 0 is left empty. Further
 * tests cover a predict record at the end of the history, and the paging and axis step of the
 * omission chart.
 */
#include "engine/trends/number_charts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace duzuvad {
namespace {

// Five main numbers of 1..35 and two special numbers of 1..12.
CurrentType five_and_two() {
    CurrentType t;
    t.cur_zhgs = 5;
    t.cur_zh_from = 1;
    t.cur_zh_to = 35;
    t.cur_fhgs = 2;
    t.cur_spec_from = 1;
    t.cur_spec_to = 12;
    t.cur_hasspec = true;
    return t;
}

DrawRecord draw(std::int32_t issue, std::vector<int> numbers) {
    DrawRecord d{};
    d[0] = issue;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        d[i + 1] = numbers[i];
    return d;
}

// A history with slot 0 unused, as the store numbers its records.
struct History {
    std::vector<DrawRecord> slots{DrawRecord{}};
    DrawView view() const {
        return DrawView{slots.data(), static_cast<int>(slots.size()) - 1,
                        static_cast<int>(slots.size()) - 1};
    }
};

TEST(NumberCharts, RemaindersAndGapsPerPosition) {
    const CurrentType t = five_and_two();
    const DrawRecord d = draw(2007001, {22, 24, 29, 31, 35, 4, 11});
    // 22 24 29 31 35 taken mod 3 are 1 0 2 1 2, and taken mod 5 they are 2 4 4 1 0.
    EXPECT_EQ(remainders(t, d, 3), (std::vector<int>{1, 0, 2, 1, 2}));
    EXPECT_EQ(remainders(t, d, 5), (std::vector<int>{2, 4, 4, 1, 0}));
    // Gaps follow the sorted numbers whatever the field order.
    EXPECT_EQ(main_gaps(t, draw(1, {29, 22, 35, 24, 31})), (std::vector<int>{22, 2, 5, 2, 4}));
}

TEST(NumberCharts, SpecialNumbersFollowTheType) {
    CurrentType seven = five_and_two();
    seven.cur_zhgs = 7;
    seven.cur_fhgs = 1;
    const DrawRecord d = draw(1, {1, 2, 3, 4, 5, 6, 7, 9});
    // A 7-number game's specials start at field 8, not at the main numbers in fields 6 and 7.
    EXPECT_EQ(special_numbers(seven, d), (std::vector<int>{9}));
    EXPECT_EQ(special_numbers(five_and_two(), d), (std::vector<int>{6, 7}));
}

TEST(NumberCharts, GapStylesStopAtTheLastPosition) {
    const std::vector<std::string> five = gap_style_names(5);
    // After 全部显示 the spans are listed by width, then by upper position: 2_1 to 5_4, then 3_1 to
    // 5_3, and so on. That gives 1 + 10 names for five positions and 1 + 15 for six.
    EXPECT_EQ(five, (std::vector<std::string>{"全部显示", "2_1显示", "3_2显示", "4_3显示",
                                              "5_4显示", "3_1显示", "4_2显示", "5_3显示", "4_1显示",
                                              "5_2显示", "5_1显示"}));
    EXPECT_EQ(gap_style_names(6).size(), 16u);
    EXPECT_EQ(gap_span_of("5_3显示").a, 5);
    EXPECT_EQ(gap_span_of("5_3显示").b, 3);
    // The show-all style parses to a = 0.
    EXPECT_EQ(gap_span_of("全部显示").a, 0);
}

TEST(NumberCharts, GapBarsAndColours) {
    const std::vector<int> n{3, 10, 12};
    const std::vector<GapBar> all = gap_bars(n, {}, false);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].position, 3);  // the highest first
    EXPECT_EQ(all[0].low, 10);
    EXPECT_EQ(all[0].high, 12);
    // Each bar runs from the number one position below to its own number and is labelled with the
    // difference, 12 − 10 = 2; the lowest bar starts at 0 and is labelled 3.
    EXPECT_EQ(all[0].label, 2);
    EXPECT_EQ(all[2].low, 0);
    EXPECT_EQ(all[2].label, 3);
    // Passing true labels each bar with the number itself instead.
    EXPECT_EQ(gap_bars(n, {}, true)[0].label, 12);
    // Span {3, 1} draws one bar from 3 to 12, labelled 9; a span past the third number draws none.
    const std::vector<GapBar> span = gap_bars(n, {3, 1}, false);
    ASSERT_EQ(span.size(), 1u);
    EXPECT_EQ(span[0].low, 3);
    EXPECT_EQ(span[0].high, 12);
    EXPECT_EQ(span[0].label, 9);
    EXPECT_TRUE(gap_bars(n, {4, 1}, false).empty());
    EXPECT_EQ(gap_colour_index(1), 0);
    EXPECT_EQ(gap_colour_index(6), 5);
    EXPECT_EQ(gap_colour_index(7), 0);  // six colours: the seventh position reuses the first
}

TEST(NumberCharts, SpreadFiguresAndLabels) {
    struct Case {
        std::vector<int> numbers;
        const char* mean;
        const char* deviation;
        const char* coefficient;
        int point;
    };
    // In the first case the mean is 141 / 5 = 28.2. The squared deviations sum to 110.8, and 110.8
    // / 5 = 22.16 gives a deviation of 4.707. Then 4.707 / 28.2 is 16.69%, labelled 16.7% and
    // rounded to point 17.
    const Case cases[] = {
        {{22, 24, 29, 31, 35}, "28.2", "4.7", "16.7%", 17},
        {{7, 7, 7, 7, 7}, "7.0", "0.0", "0.0%", 0},  // equal numbers: exactly 0, never NaN
        {{0, 0, 0, 0, 0}, "0.0", "0.0", "0.0%", 0},  // zero mean: coefficient 0
    };
    for (const Case& c : cases) {
        const Spread s = spread_of(c.numbers);
        EXPECT_EQ(mean_label(s), c.mean);
        EXPECT_EQ(deviation_label(s), c.deviation);
        EXPECT_EQ(coefficient_label(s), c.coefficient);
        EXPECT_EQ(coefficient_point(s), c.point);
    }
}

TEST(NumberCharts, OmissionEntries) {
    History h;
    h.slots.push_back(draw(101, {1, 2, 3, 4, 5, 6, 7}));
    h.slots.push_back(draw(102, {1, 8, 9, 10, 11, 6, 8}));
    h.slots.push_back(draw(103, {12, 13, 14, 15, 16, 1, 2}));
    h.slots.push_back(draw(104, {17, 18, 19, 20, 21, 3, 4}));
    const CurrentType t = five_and_two();
    struct Case {
        int number;
        bool special;
        std::vector<OmissionEntry> entries;
        int largest;
    };
    // Each entry gives an issue, the omission at that issue and the swing, which is the change
    // from the previous omission, starting from 0; largest is the highest omission.
    const Case cases[] = {
        // Consecutive draws: an omission of 0; the last draw lacks it: the current omission.
        {1, false, {{101, 0, 0}, {102, 0, 0}, {104, 2, 2}}, 2},
        // Only the first draw.
        {2, false, {{101, 0, 0}, {104, 3, 3}}, 3},
        // Never drawn: the last issue with every draw.
        {30, false, {{104, 4, 4}}, 4},
        // Drawn in the last draw only: no extra entry.
        {21, false, {{104, 3, 3}}, 3},
        // Special numbers come from the fields after the main ones.
        {8, true, {{102, 1, 1}, {104, 2, 1}}, 2},
        {6, true, {{101, 0, 0}, {102, 0, 0}, {104, 2, 2}}, 2},
    };
    for (const Case& c : cases) {
        const OmissionEntries e = omission_entries(t, h.view(), c.number, c.special);
        ASSERT_EQ(e.entries.size(), c.entries.size()) << c.number;
        for (std::size_t i = 0; i < e.entries.size(); ++i) {
            EXPECT_EQ(e.entries[i].issue, c.entries[i].issue) << c.number << " " << i;
            EXPECT_EQ(e.entries[i].omission, c.entries[i].omission) << c.number << " " << i;
            EXPECT_EQ(e.entries[i].swing, c.entries[i].swing) << c.number << " " << i;
        }
        EXPECT_EQ(e.largest, c.largest) << c.number;
    }
    // An empty history gives no entries.
    EXPECT_TRUE(omission_entries(t, History{}.view(), 1, false).entries.empty());
}

TEST(NumberCharts, ThePredictDrawEndsTheEntries) {
    History h;
    h.slots.push_back(draw(101, {1, 2, 3, 4, 5, 6, 7}));
    h.slots.push_back(draw(102, {8, 9, 10, 11, 12, 6, 8}));
    h.slots.push_back(draw(kPredictIssue, {1, 9, 20, 21, 22}));  // picks only, no specials
    const CurrentType t = five_and_two();
    // Main 1 misses 102 and reappears in the predict picks, which gives an entry with omission 1.
    const OmissionEntries main = omission_entries(t, h.view(), 1, false);
    ASSERT_EQ(main.entries.size(), 2u);
    EXPECT_EQ(main.entries[1].issue, kPredictIssue);
    EXPECT_EQ(main.entries[1].omission, 1);
    // The predict record has no specials, so special 6 ends there with omission 1 after being
    // drawn in 102.
    const OmissionEntries special = omission_entries(t, h.view(), 6, true);
    ASSERT_EQ(special.entries.size(), 3u);
    EXPECT_EQ(special.entries[2].issue, kPredictIssue);
    EXPECT_EQ(special.entries[2].omission, 1);
}

TEST(NumberCharts, OmissionPagingAndAxis) {
    EXPECT_EQ(first_shown_entry(10), 1);
    EXPECT_EQ(first_shown_entry(36), 1);
    // The last 36 entries are shown: 100 − 36 + 1 = 65, and any count up to 36 starts at entry 1.
    EXPECT_EQ(first_shown_entry(100), 65);
    EXPECT_EQ(omission_axis_step(23), 3);  // axis 0 … 30, the dashed line at 15
    EXPECT_EQ(omission_axis_step(9), 1);
}

}  // namespace
}  // namespace duzuvad
