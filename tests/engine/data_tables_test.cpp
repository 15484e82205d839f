/*
 * Tests the three grids of per-draw data tables built from a draw history and an IndicatorContext.
 * Each table has headings and one row per draw, including the predict draw, whose issue prints as
 * 预测区. Cells are read by heading through column_of rather than by index. The first grid derives
 * shape figures of the main numbers, the second zone and remainder ratios, and the third
 * cold/warm/hot classes judged by the previous draw. The last test checks that the sliding
 * cold/hot pass agrees with classifying each draw alone.
 */
#include "engine/trends/data_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/indicator_test_support.h"

namespace duzuvad {
namespace {

using testing_support::History;
using testing_support::make_type;

struct CellCase {
    int row;
    const char* heading;
    const char* expected;
};

// A missing heading records a failure and returns 0, so the remaining cases still run.
int column_of(const DataTable& t, const std::string& heading) {
    for (int c = 0; c < t.columns(); ++c)
        if (t.headings[static_cast<std::size_t>(c)] == heading) return c;
    ADD_FAILURE() << "no column " << heading;
    return 0;
}

void expect_cells(const DataTable& t, const std::vector<CellCase>& cases) {
    for (const CellCase& c : cases)
        EXPECT_EQ(t.cell(c.row, column_of(t, c.heading)), c.expected)
            << "row " << c.row << " " << c.heading;
}

// Single spaces with no trailing one, so a heading row compares as one string.
std::string joined(const std::vector<std::string>& parts) {
    std::string s;
    for (const std::string& p : parts)
        s += (s.empty() ? "" : " ") + p;
    return s;
}

// Home game draws: the first two are the edge cases of the tables, the third repeats 30 and
// has two tail groups; then the predict draw.
History three_draws_and_predict() {
    History h;
    h.add({1, 2, 3, 10, 11, 3, 7}, 2020001);
    h.add({5, 15, 25, 30, 35, 1, 12}, 2020002);
    h.add({2, 4, 12, 30, 34, 6, 9}, 2020003);
    // kPredictIssue makes this last row the predict draw.
    h.add({1, 2, 3, 4, 5, 1, 2}, kPredictIssue);
    return h;
}

IndicatorContext home_game() {
    // The home game has 5 main numbers from 1 … 35 and 2 specials, as the headings and zone cases
    // below show.
    return IndicatorContext(testing_support::dlt_type(), ColdHotSettings{});
}

TEST(DataTables, HeadingsOfTheNumberColumns) {
    EXPECT_EQ(joined(draw_headings(make_type(5, 35, 2, 12))),
              "期数 主号1 主号2 主号3 主号4 主号5 副号1 副号2");
    // With a single special, the heading is its label alone, without an index; zh_label renames
    // the main columns.
    CurrentType ssq = make_type(6, 33, 1, 16, "蓝号");
    ssq.zh_label = "红号";
    EXPECT_EQ(joined(draw_headings(ssq)), "期数 红号1 红号2 红号3 红号4 红号5 红号6 蓝号");
    // With no specials there are no special columns.
    EXPECT_EQ(joined(draw_headings(make_type(3, 10, 0, 0))), "期数 主号1 主号2 主号3");
}

TEST(DataTables, FirstTableShapesOfTheMainNumbers) {
    const History h = three_draws_and_predict();
    const DataTable t = build_data_table1(home_game(), h.last());
    // Row 1 (05 15 25 30 35) sums to 110, which is 2 mod 3, and its four 5-tails plus 30 give 2
    // tail groups. Row 2 repeats 30, and its 04 and 34 sit next to row 1's 05 and 35.
    ASSERT_EQ(t.rows(), 4);
    EXPECT_EQ(joined(t.headings),
              "期数 主号1 主号2 主号3 主号4 主号5 副号1 副号2 跨度 尾组个数 连号组数 重复号数 "
              "邻号组数 主区奇偶比 主区奇数号 主区偶数号 主区质合比 主区质数号 主区合数号 "
              "主区连续号 主区同尾号 主区邻位间距 最大邻位间距 最小邻位间距 邻位间距个数 和值 "
              "和值012路 尾和 尾和012路 邻位号");
    // The fixed columns are the issue plus the seven number columns, which main_columns and
    // special_columns split 5 and 2.
    EXPECT_EQ(t.fixed_columns, 8);
    EXPECT_EQ(t.main_columns, 5);
    EXPECT_EQ(t.special_columns, 2);
    // Row 0 is 01 02 03 10 11. Span 11 − 1 = 10; tails 1 2 3 0 1 give 4 groups; pairs 1-2, 2-3 and
    // 10-11 give 3 consecutive groups. Gaps 1 1 7 1 give max 7, min 1 and 2 distinct gaps. Sum 27
    // is 0 mod 3 and tail sum 7 is 1 mod 3.
    expect_cells(t, {
                        {0, "期数", "2020001"},
                        {0, "主号1", "01"},
                        {0, "副号2", "07"},
                        {0, "跨度", "10"},
                        {0, "尾组个数", "4"},
                        {0, "连号组数", "3"},
                        // The first draw: no repeats, neighbours within itself.
                        {0, "重复号数", "0"},
                        {0, "邻号组数", "5"},
                        {0, "邻位号", "01,02,03,10,11,"},
                        {0, "主区奇偶比", "3:2"},
                        {0, "主区奇数号", "01,03,11,"},
                        {0, "主区偶数号", "02,10,"},
                        {0, "主区质合比", "4:1"},  // 1 counts as prime
                        {0, "主区质数号", "01,02,03,11,"},
                        {0, "主区合数号", "10,"},
                        {0, "主区连续号", "01,02,03 | 10,11"},
                        {0, "主区同尾号", "01,11"},
                        {0, "主区邻位间距", "01,01,07,01,"},
                        {0, "最大邻位间距", "7"},
                        {0, "最小邻位间距", "1"},
                        {0, "邻位间距个数", "2"},
                        {0, "和值", "27"},
                        {0, "和值012路", "0"},
                        {0, "尾和", "7"},
                        {0, "尾和012路", "1"},
                        {1, "跨度", "30"},
                        {1, "尾组个数", "2"},
                        {1, "连号组数", "0"},
                        {1, "邻号组数", "0"},
                        {1, "主区连续号", ""},
                        {1, "主区同尾号", "05,15,25,35"},
                        {1, "主区邻位间距", "10,10,05,05,"},
                        {1, "主区质合比", "1:4"},
                        {1, "和值", "110"},
                        {1, "和值012路", "2"},
                        {1, "尾和", "20"},
                        {1, "邻位号", ""},
                        {2, "重复号数", "1"},
                        {2, "邻号组数", "2"},
                        {2, "邻位号", "04,34,"},
                        {2, "主区同尾号", "02,12 | 04,34"},
                        // The predict draw is a row like any other.
                        {3, "期数", "预测区"},
                        {3, "主区连续号", "01,02,03,04,05"},
                        {3, "重复号数", "2"},
                        {3, "邻位号", "01,03,05,"},
                    });
}

TEST(DataTables, SecondTableRatios) {
    const History h = three_draws_and_predict();
    const DataTable t = build_data_table2(home_game(), h.last());
    // Row 0's numbers are 1 2 0 1 2 mod 3 → 1:2:2, 1 2 3 2 3 mod 4 → 0:1:2:2 and 1 2 3 0 1 mod 5 →
    // 1:2:1:1:0. Row 1 is all multiples of 5 → 5:0:0:0:0.
    ASSERT_EQ(t.rows(), 4);
    EXPECT_EQ(joined(t.headings),
              "期数 主号1 主号2 主号3 主号4 主号5 副号1 副号2 小大比 三区比 五区比 七区比 "
              "除三余数比 除四余数比 除五余数比");
    // Big means above 17; the zones of 35 end at 11, 23 / 7, 14, ... / 5, 10, ...
    expect_cells(t, {
                        {0, "主号4", "10"},
                        {0, "小大比", "5:0"},
                        {0, "三区比", "5:0:0"},
                        {0, "五区比", "3:2:0:0:0"},
                        {0, "七区比", "3:1:1:0:0:0:0"},
                        {0, "除三余数比", "1:2:2"},
                        {0, "除四余数比", "0:1:2:2"},
                        {0, "除五余数比", "1:2:1:1:0"},
                        {1, "小大比", "2:3"},
                        {1, "三区比", "1:1:3"},
                        {1, "五区比", "1:0:1:1:2"},
                        {1, "七区比", "1:0:1:0:1:1:1"},
                        {1, "除三余数比", "2:1:2"},
                        {1, "除四余数比", "0:2:1:2"},
                        {1, "除五余数比", "5:0:0:0:0"},
                        {3, "期数", "预测区"},
                        {3, "小大比", "5:0"},
                    });
}

// 5 of 1-10 and 2 of 1-6; main heats over 2 draws (cold 0, hot 2 or more), special over 3.
TEST(DataTables, ThirdTableJudgesByThePreviousDraw) {
    History h;
    h.add({1, 2, 3, 4, 5, 1, 2}, 2020001);
    h.add({2, 4, 6, 8, 10, 1, 3}, 2020002);
    h.add({1, 2, 3, 4, 5, 5, 6}, 2020003);
    const IndicatorContext ctx(make_type(5, 10, 2, 6), ColdHotSettings{2, 0, 2, 3, 0, 2});
    // Row 1 uses the lists after draw 1: its 02 and 04 were warm and 06 08 10 cold → 3:2:0. After
    // draws 1 and 2, 02 and 04 appear twice and turn hot, while 07 and 09 are cold, so row 2 is
    // 0:3:2. Specials over draws 1 and 2 make 01 hot and 05 06 cold → 2:0:0.
    const DataTable t = build_data_table3(ctx, h.last());
    ASSERT_EQ(t.rows(), 3);
    EXPECT_EQ(joined(t.headings),
              "期数 主号冷温热比 主号本期开奖冷号 主号本期开奖温号 主号本期开奖热号 "
              "主号下期冷温热号 副号冷温热比 副号本期开奖冷号 副号本期开奖温号 "
              "副号本期开奖热号 副号下期冷温热号");
    // This table has the issue as its only fixed column and no number columns.
    EXPECT_EQ(t.fixed_columns, 1);
    EXPECT_EQ(t.main_columns + t.special_columns, 0);
    expect_cells(t,
                 {
                     // The first draw is judged by its own classification.
                     {0, "主号冷温热比", "0:5:0"},
                     {0, "主号本期开奖温号", "01,02,03,04,05,"},
                     {0, "主号本期开奖冷号", ""},
                     {0, "主号下期冷温热号", "冷号：06,07,08,09,10, 温号：01,02,03,04,05, 热号："},
                     {0, "副号冷温热比", "0:2:0"},
                     {0, "副号下期冷温热号", "冷号：03,04,05,06, 温号：01,02, 热号："},
                     {1, "主号冷温热比", "3:2:0"},
                     {1, "主号本期开奖冷号", "06,08,10,"},
                     {1, "主号本期开奖温号", "02,04,"},
                     {1, "主号下期冷温热号", "冷号：07,09, 温号：01,03,05,06,08,10, 热号：02,04,"},
                     {1, "副号冷温热比", "1:1:0"},
                     {1, "副号本期开奖冷号", "03,"},
                     {1, "副号本期开奖温号", "01,"},
                     {2, "主号冷温热比", "0:3:2"},
                     {2, "主号本期开奖温号", "01,03,05,"},
                     {2, "主号本期开奖热号", "02,04,"},
                     {2, "副号冷温热比", "2:0:0"},
                     {2, "副号本期开奖冷号", "05,06,"},
                     {2, "副号下期冷温热号", "冷号：04, 温号：02,03,05,06, 热号：01,"},
                 });
}

TEST(DataTables, EmptyHistoryGivesHeadingsOnly) {
    const History h;
    for (int grid : {1, 2, 3}) {
        // Grids 1 … 3 still give their headings with no rows; grid 4 gives an empty table.
        const DataTable t = build_data_table(grid, home_game(), h.last());
        EXPECT_EQ(t.rows(), 0) << grid;
        EXPECT_GT(t.columns(), 1) << grid;
    }
    EXPECT_EQ(build_data_table(4, home_game(), h.last()).columns(), 0);
}

// The sliding pass gives at every draw exactly what the classification of that draw alone
// gives, for windows shorter than, equal to and longer than the history, and no window at all.
TEST(DataTables, SlidingClassificationEqualsPerDrawClassification) {
    const History h = testing_support::real_history();
    ASSERT_GT(h.count(), 2000);
    const CurrentType type = testing_support::dlt_type();
    const ColdHotSettings cases[] = {
        {20, 1, 5, 20, 1, 5}, {1, 0, 1, 2, 0, 2}, {50, 6, 10, 10, 0, 3}, {0, 0, 1, 5000, 300, 500}};
    for (const ColdHotSettings& s : cases) {
        const ColdHotByDraw sliding(type, s, h.last());
        ASSERT_EQ(sliding.draws(), h.count());
        // slid is reused across draws, so each lists_at call has to leave exactly that draw's
        // lists in it.
        ColdHotLists slid;
        for (int d = 1; d <= h.count(); ++d) {
            ColdHotLists alone;
            // The per-draw classification is keyed by the draw's issue, field 0 of its record.
            ASSERT_TRUE(classify_cold_hot(type, s, h.last(), h.view(d).record()[0], alone));
            sliding.lists_at(d, slid);
            ASSERT_EQ(slid.cold, alone.cold) << "draw " << d << " qs " << s.qs;
            ASSERT_EQ(slid.warm, alone.warm) << "draw " << d << " qs " << s.qs;
            ASSERT_EQ(slid.hot, alone.hot) << "draw " << d << " qs " << s.qs;
            ASSERT_EQ(slid.f_cold, alone.f_cold) << "draw " << d << " f_qs " << s.f_qs;
            ASSERT_EQ(slid.f_warm, alone.f_warm) << "draw " << d << " f_qs " << s.f_qs;
            ASSERT_EQ(slid.f_hot, alone.f_hot) << "draw " << d << " f_qs " << s.f_qs;
        }
    }
}

}  // namespace
}  // namespace duzuvad
