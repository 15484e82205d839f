/*
 * Tests the conversion table and the kill run built on it. A cell of conversion k counts the
 * different values of conversion k−1 met scanning upward from the row above until one equal to the
 * row's own value, or to the top. The fast conversion_table and conversion_kill are checked
 * against their _literal counterparts on random series, over all columns and over a middle range.
 * Small hand-worked series then pin exact kills, verdicts, percentages, progress stopping,
 * candidate lookup and the indicator and column-name lists.
 */
#include "engine/trends/conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace duzuvad {
namespace {

// Copies column c of every row so a whole column compares in one assertion.
std::vector<std::int32_t> column(const ConversionTable& t, int c) {
    std::vector<std::int32_t> out;
    for (int r = 0; r < t.rows(); ++r)
        out.push_back(t.at(r, c));
    return out;
}

// Only every third row draws from 0 … top; the rest draw from 0 … 4, so even with top 70 most rows
// repeat among five values and kill runs still form.
std::vector<std::int32_t> random_series(unsigned seed, int rows, int top) {
    std::mt19937 gen(seed);
    // Small values come often, so conversions repeat and runs form.
    std::uniform_int_distribution<int> pick(0, top);
    std::uniform_int_distribution<int> low(0, 4);
    std::vector<std::int32_t> v;
    for (int i = 0; i < rows; ++i)
        v.push_back(i % 3 == 0 ? pick(gen) : low(gen));
    return v;
}

// Killed values are compared position by position, so their order must agree as well as their
// counts.
void expect_same_kill(const ConversionKill& a, const ConversionKill& b, int row) {
    SCOPED_TRACE(row);
    ASSERT_EQ(a.absolute.size(), b.absolute.size());
    for (std::size_t i = 0; i < a.absolute.size(); ++i) {
        EXPECT_EQ(a.absolute[i].value, b.absolute[i].value);
        EXPECT_EQ(a.absolute[i].count, b.absolute[i].count);
    }
    ASSERT_EQ(a.ordinary.size(), b.ordinary.size());
    for (std::size_t i = 0; i < a.ordinary.size(); ++i) {
        EXPECT_EQ(a.ordinary[i].value, b.ordinary[i].value);
        EXPECT_EQ(a.ordinary[i].count, b.ordinary[i].count);
    }
    EXPECT_EQ(a.absolute_columns, b.absolute_columns);
    EXPECT_EQ(a.ordinary_columns, b.ordinary_columns);
    EXPECT_EQ(a.right, b.right);
}

TEST(ConversionTable, RepeatGivesZeroAndUnseenValueCountsDistinctValuesAbove) {
    // Column 1: rows 0 and 1 give 0 (nothing above, then a repeat); row 2 (5) meets only 3 → 1;
    // row 3 (3) meets 5 then stops at 3 → 1; row 4 (7) meets 3 and 5 → 2. Column 2 repeats this on
    // 0 0 1 1 2.
    const ConversionTable t = conversion_table({3, 3, 5, 3, 7}, 2);
    EXPECT_EQ(column(t, 0), (std::vector<std::int32_t>{3, 3, 5, 3, 7}));
    EXPECT_EQ(column(t, 1), (std::vector<std::int32_t>{0, 0, 1, 1, 2}));
    EXPECT_EQ(column(t, 2), (std::vector<std::int32_t>{0, 0, 1, 0, 2}));
}

// Largest random values: up to 6, 15 and 16 different values (the small lists hold 15), and many.
constexpr int kTops[] = {5, 14, 15, 70};

TEST(ConversionTable, MatchesTheLiteralRescanOnRandomSeries) {
    for (int top : kTops)
        for (unsigned seed : {1u, 7u, 42u, 2024u}) {
            SCOPED_TRACE(testing::Message() << "top " << top << " seed " << seed);
            const std::vector<std::int32_t> values = random_series(seed, 400, top);
            const ConversionTable fast = conversion_table(values, kConversionLevels);
            const ConversionTable literal = conversion_table_literal(values, kConversionLevels);
            ASSERT_EQ(fast.rows(), literal.rows());
            ASSERT_EQ(fast.levels(), kConversionLevels);
            for (int c = 0; c < fast.columns(); ++c)
                ASSERT_EQ(column(fast, c), column(literal, c)) << "column " << c;
        }
}

TEST(ConversionKill, MatchesTheLiteralRunOnRandomSeries) {
    for (int top : kTops)
        for (unsigned seed : {3u, 11u, 99u}) {
            SCOPED_TRACE(testing::Message() << "top " << top << " seed " << seed);
            const ConversionTable t =
                conversion_table(random_series(seed, 50, top), kConversionLevels);
            const ConversionKillRun fast = conversion_kill(t, 1, kConversionLevels);
            const ConversionKillRun literal = conversion_kill_literal(t, 1, kConversionLevels);
            ASSERT_EQ(fast.kills.size(), literal.kills.size());
            int killing_rows = 0;
            for (std::size_t r = 0; r < fast.kills.size(); ++r) {
                expect_same_kill(fast.kills[r], literal.kills[r], static_cast<int>(r));
                if (!fast.kills[r].absolute.empty() || !fast.kills[r].ordinary.empty())
                    ++killing_rows;
            }
            // At least eleven rows must kill something, so two empty runs cannot pass the
            // comparison trivially.
            EXPECT_GT(killing_rows, 10);
            EXPECT_EQ(fast.judged, literal.judged);
            EXPECT_EQ(fast.right, literal.right);
        }
}

TEST(ConversionKill, MatchesTheLiteralRunOverAMiddleRangeOfColumns) {
    for (int top : kTops) {
        SCOPED_TRACE(top);
        const ConversionTable t = conversion_table(random_series(5, 90, top), 60);
        // The range 17 … 45 starts mid-table, so the first kill column need not be 1.
        const ConversionKillRun fast = conversion_kill(t, 17, 45);
        const ConversionKillRun literal = conversion_kill_literal(t, 17, 45);
        ASSERT_EQ(fast.kills.size(), literal.kills.size());
        for (std::size_t r = 0; r < fast.kills.size(); ++r)
            expect_same_kill(fast.kills[r], literal.kills[r], static_cast<int>(r));
    }
}

TEST(ConversionKill, RunsOfTwoAndThreeKillAndTheFourthRowKillsNothing) {
    // Column 1 of five 5s is all zeros: row 1 ends a run of two (ordinary kill), row 2 a run of
    // three (absolute kill), and rows 3 and 4 end runs of four and five, which kill nothing. The
    // candidate is 5, the only value whose conversion against the rows above is 0.
    const ConversionTable t = conversion_table({5, 5, 5, 5, 5}, 1);
    const ConversionKillRun run = conversion_kill(t, 1, 1);
    ASSERT_EQ(run.kills.size(), 5u);
    EXPECT_EQ(kill_values_text(run.kills[0]), "绝杀：普杀：");
    EXPECT_EQ(kill_values_text(run.kills[1]), "绝杀：普杀：5(1),");
    EXPECT_EQ(kill_columns_text(run.kills[1]), "绝杀位置：普杀位置：1,");
    EXPECT_EQ(kill_values_text(run.kills[2]), "绝杀：5(1),普杀：");
    EXPECT_EQ(kill_columns_text(run.kills[2]), "绝杀位置：1,普杀位置：");
    EXPECT_EQ(kill_values_text(run.kills[3]), "绝杀：普杀：");
    EXPECT_EQ(kill_values_text(run.kills[4]), "绝杀：普杀：");
    // A row without a kill is right; the predict kill has no verdict.
    const std::vector<std::string> verdicts{"正确", "", "", "正确", ""};
    for (std::size_t r = 0; r < verdicts.size(); ++r)
        EXPECT_EQ(kill_verdict_text(run.kills[r]), verdicts[r]) << r;
    EXPECT_FALSE(run.kills[4].right.has_value());
    // Rows 1 and 2 killed 5 and the next value was 5, so they are judged wrong and print an empty
    // verdict; 2 right of 4 judged gives 50%.
    EXPECT_EQ(run.judged, 4);
    EXPECT_EQ(run.right, 2);
    EXPECT_EQ(kill_percent_text(run), "50%");
}

TEST(ConversionKill, CountsColumnsPerKilledValue) {
    // Constant values: every conversion column is all zeros, so all columns kill the repeat.
    const ConversionTable t = conversion_table({9, 9, 9}, 4);
    const ConversionKillRun run = conversion_kill(t, 2, 4);
    // Each of columns 2, 3 and 4 kills 9, so 9 is counted three times and all three columns are
    // listed.
    EXPECT_EQ(kill_values_text(run.kills[1]), "绝杀：普杀：9(3),");
    EXPECT_EQ(kill_columns_text(run.kills[1]), "绝杀位置：普杀位置：2,3,4,");
    EXPECT_EQ(kill_values_text(run.kills[2]), "绝杀：9(3),普杀：");
}

TEST(ConversionKill, ValuesAboveFortyAreCandidates) {
    const ConversionTable t = conversion_table({65, 12, 65, 12, 3}, 1);
    // The candidate range ends one above the largest value, 65 + 1, so it reaches past 40.
    EXPECT_EQ(largest_candidate(t), 66);
    const ConversionKillRun run = conversion_kill(t, 1, 1);
    // Column 1 is 0, 1, 1, 1, 2; rank 1 is 12 after row 2 and 65 after row 3.
    EXPECT_EQ(kill_values_text(run.kills[2]), "绝杀：普杀：12(1),");
    // Row 2 kills 12 and the next value is 12, so it is wrong; row 3 kills 65 and the next value
    // is 3, so it is right.
    EXPECT_EQ(run.kills[2].right, false);
    EXPECT_EQ(kill_values_text(run.kills[3]), "绝杀：65(1),普杀：");
    EXPECT_EQ(run.kills[3].right, true);
}

TEST(ConversionKill, AColumnNoCandidateReachesKillsNothing) {
    // Only -1 repeats itself, and no candidate is negative.
    const ConversionTable t = conversion_table({-1, -1, -1}, 1);
    const ConversionKillRun run = conversion_kill(t, 1, 1);
    for (const ConversionKill& k : run.kills) {
        EXPECT_TRUE(k.absolute.empty());
        EXPECT_TRUE(k.ordinary.empty());
        EXPECT_TRUE(k.ordinary_columns.empty());
    }
    // With no kills, both judged rows count as right.
    EXPECT_EQ(run.right, 2);
    const ConversionKillRun literal = conversion_kill_literal(t, 1, 1);
    EXPECT_TRUE(literal.kills[1].ordinary.empty());
}

TEST(ConversionKill, PercentNeedsJudgedRows) {
    const ConversionKillRun one = conversion_kill(conversion_table({4}, 3), 1, 3);
    ASSERT_EQ(one.kills.size(), 1u);
    EXPECT_EQ(one.judged, 0);
    // A single row has no next value, so nothing is judged and both percent and its text stay
    // empty.
    EXPECT_FALSE(one.percent().has_value());
    EXPECT_EQ(kill_percent_text(one), "");
    EXPECT_TRUE(conversion_kill(ConversionTable(), 1, 50).kills.empty());

    ConversionKillRun run;
    run.judged = 3;
    run.right = 2;
    // 2 of 3 gives 66: the percentage is truncated, not rounded.
    EXPECT_EQ(run.percent(), 66);
}

TEST(ConversionKill, ProgressIsAskedPerRowAndStops) {
    const ConversionTable t = conversion_table(random_series(8, 20, 10), 50);
    int asked = 0;
    const ConversionKillRun run =
        conversion_kill(t, 1, 50, [&asked](std::int64_t done, std::int64_t total) {
            ++asked;
            EXPECT_EQ(done, asked);
            EXPECT_EQ(total, 20);
            return done < 3;
        });
    EXPECT_TRUE(run.stopped);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(run.kills.size(), 3u);
    EXPECT_FALSE(
        conversion_kill(t, 1, 50, [](std::int64_t, std::int64_t) { return true; }).stopped);
}

TEST(ValuesForConversion, FindsTheFirstCandidateForEachWantedValue) {
    // For each wanted conversion, in order, values_for_conversion returns the first candidate from
    // 0 upward whose conversion at that level, against the rows up to the given one (all by
    // default), equals it. A wanted value no candidate reaches, like 9 here, is dropped.
    const ConversionTable t = conversion_table({3, 3, 5, 3, 7}, 3);
    // After 3 3 5 3 7 the next value's conversion 1 is 0 for 7, 1 for 3, 2 for 5, 3 when new.
    EXPECT_EQ(values_for_conversion(t, 1, {0, 1, 2, 3, 9}),
              (std::vector<std::int32_t>{7, 3, 5, 0}));
    // Against the rows up to 3 3 5 only.
    EXPECT_EQ(values_for_conversion(t, 1, {2, 0, 1}, 2), (std::vector<std::int32_t>{0, 5, 3}));
    // Conversion 2: column 1 is 0 0 1 1 2, its recency list 2 1 0; 5 gives conversion 1 = 2,
    // which has rank 0, and 3 gives 1, rank 1.
    EXPECT_EQ(values_for_conversion(t, 2, {0, 1}), (std::vector<std::int32_t>{5, 3}));
    // values_text writes each value followed by a space.
    EXPECT_EQ(values_text(values_for_conversion(t, 1, {1, 0})), "3 7 ");
    // Level 4 lies beyond the table's 3 levels and yields nothing.
    EXPECT_TRUE(values_for_conversion(t, 4, {0}).empty());
}

TEST(ValuesForConversion, TheValueColumnReturnsTheWantedValues) {
    const ConversionTable t = conversion_table({3, 3, 45}, 2);
    // At level 0 a wanted value is its own candidate, kept only inside 0 … largest_candidate (45 +
    // 1 = 46), so 47 and -1 are dropped.
    EXPECT_EQ(values_for_conversion(t, 0, {0, 2, 40, 46, 47, -1}),
              (std::vector<std::int32_t>{0, 2, 40, 46}));
}

TEST(ValuesForConversion, AgreesWithTheKillRunsCandidate) {
    // The kill at a row names the same value "计算对应值" finds against that row.
    const ConversionTable t = conversion_table(random_series(21, 60, 50), 30);
    const ConversionKillRun run = conversion_kill(t, 1, 30);
    int checked = 0;
    for (int r = 0; r < t.rows(); ++r)
        for (std::size_t i = 0; i < run.kills[static_cast<std::size_t>(r)].ordinary_columns.size();
             ++i) {
            const int k = run.kills[static_cast<std::size_t>(r)].ordinary_columns[i];
            // For each ordinary kill at row r and column k, looking up that column's value at row
            // r must find exactly one candidate, and it must be among the values killed.
            const std::vector<std::int32_t> found = values_for_conversion(t, k, {t.at(r, k)}, r);
            ASSERT_EQ(found.size(), 1u);
            const auto& killed = run.kills[static_cast<std::size_t>(r)].ordinary;
            EXPECT_TRUE(std::any_of(killed.begin(), killed.end(),
                                    [&](const KilledValue& kv) { return kv.value == found[0]; }));
            ++checked;
        }
    EXPECT_GT(checked, 0);
}

TEST(ConversionLists, ItemsAndColumns) {
    const std::vector<std::string> items = conversion_indicator_items();
    // Each item is its code, padded, then its name; conversion_item_code returns the code.
    ASSERT_EQ(items.size(), 42u);
    EXPECT_EQ(items[0], "z_num1              主号一");
    EXPECT_EQ(conversion_item_code(items[8]), "xh51");
    EXPECT_EQ(conversion_item_code(items[41]), "z_hw");
    EXPECT_EQ(conversion_indicators()[41].name, std::string("和尾"));

    const std::vector<std::string> names = conversion_column_names();
    ASSERT_EQ(names.size(), 201u);
    EXPECT_EQ(names[0], "指标值");
    EXPECT_EQ(names[200], "转换200");
    EXPECT_EQ(conversion_column_of("指标值"), 0);
    EXPECT_EQ(conversion_column_of("转换1"), 1);
    EXPECT_EQ(conversion_column_of("转换200"), 200);
    // Only 转换 followed by 1 … 200 without leading zeros parses; zero, 201, padding, a missing or
    // non-digit suffix, a bare number and the empty string are refused.
    for (const char* bad : {"转换0", "转换201", "转换01", "转换", "转换x", "3", ""})
        EXPECT_FALSE(conversion_column_of(bad).has_value()) << bad;
}

}  // namespace
}  // namespace duzuvad
