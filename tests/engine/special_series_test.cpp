#include "engine/trends/special_series.h"

#include <gtest/gtest.h>

#include <vector>

namespace duzuvad {
namespace {

// Five main numbers and two special numbers of 1..12.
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

// Draws 2020001, 2020002, ... whose first special numbers are `firsts` (the second is 1).
struct History {
    std::vector<DrawRecord> slots{DrawRecord{}};
    explicit History(const std::vector<int>& firsts) {
        for (std::size_t i = 0; i < firsts.size(); ++i) {
            DrawRecord d{};
            d[0] = 2020001 + static_cast<std::int32_t>(i);
            for (int k = 1; k <= 5; ++k)
                d[static_cast<std::size_t>(k)] = k;
            d[6] = firsts[i];
            d[7] = 1;
            slots.push_back(d);
        }
    }
    DrawView view() const {
        const int n = static_cast<int>(slots.size()) - 1;
        return DrawView{slots.data(), n, n};
    }
};

TEST(SpecialSeries, AveragesUseFewerDrawsAtTheStartOfTheHistory) {
    const History h({4, 8, 6, 2, 10, 12, 1, 3, 5, 7, 9, 11});
    const SpecialSeries s = special_series(five_and_two(), h.view(), 1, 1, 12);
    ASSERT_EQ(s.rows.size(), 12u);
    // The first draw averages itself; the second its two draws, even for the 10-draw average.
    EXPECT_DOUBLE_EQ(s.rows[0].averages[4], 4.0);
    EXPECT_DOUBLE_EQ(s.rows[1].averages[1], 6.0);
    EXPECT_DOUBLE_EQ(s.rows[2].averages[0], 7.0);
    EXPECT_DOUBLE_EQ(s.rows[2].averages[1], 6.0);
    // From the tenth draw on the 10-draw average holds ten draws: 2 … 11 of the list.
    EXPECT_DOUBLE_EQ(s.rows[10].averages[4], (8 + 6 + 2 + 10 + 12 + 1 + 3 + 5 + 7 + 9) / 10.0);
    // A range later in the history still averages the draws before it.
    const SpecialSeries late = special_series(five_and_two(), h.view(), 1, 12, 12);
    ASSERT_EQ(late.rows.size(), 1u);
    EXPECT_EQ(late.rows[0].issue, 2020012);
    EXPECT_DOUBLE_EQ(late.rows[0].averages[0], 10.0);
    EXPECT_EQ(late.rows[0].swing, 2);
}

TEST(SpecialSeries, RemaindersBarsSwingsAndTails) {
    const History h({12, 7, 6, 11});
    const SpecialSeries s = special_series(five_and_two(), h.view(), 1, 1, 4);
    EXPECT_EQ(s.big_above, 6);
    struct Want {
        std::array<int, 3> remainders;
        bool odd;
        bool big;
        int swing;
    };
    const Want want[] = {
        {{0, 0, 2}, false, true, 0},  // the first draw of the history has no swing
        {{1, 3, 2}, true, true, 5},
        {{0, 2, 1}, false, false, 1},  // 6 = B div 2 is still small
        {{2, 3, 1}, true, true, 5},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.rows[i].remainders, want[i].remainders) << i;
        EXPECT_EQ(s.rows[i].odd, want[i].odd) << i;
        EXPECT_EQ(s.rows[i].big, want[i].big) << i;
        EXPECT_EQ(s.rows[i].swing, want[i].swing) << i;
    }
    EXPECT_EQ(s.rows[3].tail, 1);
    // The second position reads the second special number.
    EXPECT_EQ(special_series(five_and_two(), h.view(), 2, 1, 4).rows[0].value, 1);
    EXPECT_TRUE(special_series(five_and_two(), h.view(), 3, 1, 4).rows.empty());
}

TEST(SpecialSeries, JitterIsTheSwingOverTheSpanAndItsMean) {
    const History h({1, 12, 1, 12, 1});
    const SpecialSeries s = special_series(five_and_two(), h.view(), 1, 2, 3);
    // Span 11: each swing of 11 is 100 %.
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(s.rows[0].jitter, 100.0);
    EXPECT_DOUBLE_EQ(s.jitter_mean, 100.0);
    const SpecialSeries with_start = special_series(five_and_two(), h.view(), 1, 1, 2);
    EXPECT_DOUBLE_EQ(with_start.jitter_mean, 50.0);
    EXPECT_EQ(percent_text(100.0 / 3), "33.3%");
    // An area of one number has no span: no division, no jitter.
    CurrentType single = five_and_two();
    single.cur_spec_to = 1;
    EXPECT_DOUBLE_EQ(special_series(single, h.view(), 1, 1, 5).jitter_mean, 0.0);
    EXPECT_DOUBLE_EQ(special_series(five_and_two(), h.view(), 1, 9, 10).jitter_mean, 0.0);
}

TEST(SpecialSeries, DistancesCountEachShownDrawOnce) {
    const History h({3, 5, 3, 9, 3, 4});
    const CurrentType t = five_and_two();
    // k = 1 over draws 2 … 6: distances 2, 2, 6, 6, 1.
    std::vector<int> want(12, 0);
    want[1] = 1;
    want[2] = 2;
    want[6] = 2;
    EXPECT_EQ(distance_counts(t, h.view(), 1, 1, 6, 1), want);
    // k = 2 over draws 3 … 6 (the first two have no draw two before): 0, 4, 0, 5.
    std::vector<int> two(12, 0);
    two[0] = 2;
    two[4] = 1;
    two[5] = 1;
    EXPECT_EQ(distance_counts(t, h.view(), 1, 1, 6, 2), two);
    // A range late in the history reaches back before it: |4 − 9| two draws back.
    std::vector<int> late(12, 0);
    late[5] = 1;
    EXPECT_EQ(distance_counts(t, h.view(), 1, 6, 6, 2), late);
    EXPECT_EQ(distance_counts(t, h.view(), 1, 1, 2, 3), (std::vector<int>(12, 0)));
}

TEST(SpecialSeries, ThePredictDrawIsDrawnButNeitherCountedNorAveraged) {
    // 1, 12, 1 then the predict draw with the placeholder special number 1.
    History h({1, 12, 1, 1});
    h.slots.back()[0] = kPredictIssue;
    const CurrentType t = five_and_two();
    const SpecialSeries s = special_series(t, h.view(), 1, 2, 4);
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[2].issue, kPredictIssue);
    EXPECT_EQ(s.rows[2].value, 1);
    // Only the two real swings of 11 make the mean; the predict draw's 0 % would halve it.
    EXPECT_DOUBLE_EQ(s.jitter_mean, 100.0);
    EXPECT_DOUBLE_EQ(special_series(t, h.view(), 1, 4, 4).jitter_mean, 0.0);
    // k = 1: 11, 11 — the predict draw's 0 counts nowhere. k = 2: 0 from draw 3 only.
    std::vector<int> one(12, 0);
    one[11] = 2;
    EXPECT_EQ(distance_counts(t, h.view(), 1, 1, 4, 1), one);
    std::vector<int> two(12, 0);
    two[0] = 1;
    EXPECT_EQ(distance_counts(t, h.view(), 1, 1, 4, 2), two);
}

TEST(SpecialSeries, NavigationStaysWithinTheHistory) {
    struct Case {
        int last, step, shown, count, want;
    };
    const Case cases[] = {
        {100, -36, 36, 100, 64}, {64, -36, 36, 100, 36},  // a page back, then the first page
        {40, -36, 36, 100, 36},  {90, 36, 36, 100, 100},  // never past either end
        {100, 1, 36, 100, 100},  {36, -1, 36, 100, 36},   // one draw, clamped
        {20, -1, 36, 20, 20},    {0, 0, 36, 0, 0},        // a short and an empty history
        {50, 1, 36, 100, 51},
    };
    for (const Case& c : cases)
        EXPECT_EQ(move_last_shown(c.last, c.step, c.shown, c.count), c.want)
            << c.last << " " << c.step << " " << c.count;
    EXPECT_EQ(first_shown(100, 36), 65);
    EXPECT_EQ(first_shown(20, 36), 1);
    const History h({1, 2, 3});
    EXPECT_EQ(position_of_issue(h.view(), 2020002), 2);
    EXPECT_FALSE(position_of_issue(h.view(), 2020009).has_value());
}

TEST(SpecialSeries, FieldColumnSearchesColumnByColumn) {
    MatrixOrder style;
    style.cols = 3;
    style.rows = 2;
    style.cells.fill(kEmptyMatrixCell);
    // Rows: 05 07 09 / 07 99 01 — 07 stands in columns 1 and 2; the first column wins.
    const int cells[] = {5, 7, 9, 7, 99, 1};
    for (std::size_t i = 0; i < 6; ++i)
        style.cells[i] = static_cast<std::uint8_t>(cells[i]);
    EXPECT_EQ(matrix_column_of(style, 7), 1);
    EXPECT_EQ(matrix_column_of(style, 1), 3);
    EXPECT_EQ(matrix_column_of(style, 12), 0);  // a style lacking the number marks nothing
    EXPECT_EQ(matrix_column_of(style, 99), 0);
}

}  // namespace
}  // namespace duzuvad
