/*
 * Checks the per-value omission footers, the omission distribution table with its column orders
 * and text grid, the occurrence bars and the omission ranking. A slow walk back from each draw
 * serves as the reference, and the table's cells and footers must agree with it. Figures that no
 * ended omission supplies read 9999.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/analysis/omission_statistics.h"
#include "tests/support/analysis_series.h"

namespace duzuvad {
namespace {

// Fixes the first issue number at 2024001, which GridRowsAndFooters expects to see in its issue
// column.
AnalysisSeries series_of(std::vector<std::int32_t> values, std::int32_t low, std::int32_t high) {
    return test_data::series_of(std::move(values), low, high, 2024001);
}

// The figures of one value by walking back from each draw of the range, the slow way. A hit in
// the range's first draw counts but ends no omission, as in the trend tables.
OmissionFooter walk_back(const std::vector<std::int32_t>& v, int from, int to, std::int32_t value) {
    // count includes a hit in the range's first draw, but the steps stop at from, so only later
    // hits end an omission. Until one does, max, min and last keep the footer's defaults.
    OmissionFooter f;
    std::int64_t sum = 0;
    int completed = 0;
    for (int i = from; i <= to; ++i) {
        if (v[static_cast<std::size_t>(i)] != value) continue;
        ++f.count;
        if (i == from) continue;
        int steps = 0;
        for (int j = i - 1; j >= from && v[static_cast<std::size_t>(j)] != value; --j)
            ++steps;
        sum += steps;
        f.max = completed ? std::max(f.max, steps) : steps;
        f.min = completed ? std::min(f.min, steps) : steps;
        f.last = steps;
        ++completed;
    }
    // The average divides by count, not by the number of omissions ended, and std::nearbyint under
    // the default rounding mode ties to even. For 3 at rows 0, 2 and 5 this gives (1 + 2) / 3 = 1.
    if (completed)
        f.average = static_cast<std::int32_t>(
            std::nearbyint(static_cast<double>(sum) / static_cast<double>(f.count)));
    int current = 0;
    // current counts the draws back from to until a hit or until it passes from, so a hit at to
    // gives 0.
    for (int j = to; j >= from && v[static_cast<std::size_t>(j)] != value; --j)
        ++current;
    f.current = current;
    return f;
}

void expect_same(const OmissionFooter& a, const OmissionFooter& b, std::int32_t value) {
    EXPECT_EQ(a.count, b.count) << value;
    EXPECT_EQ(a.max, b.max) << value;
    EXPECT_EQ(a.min, b.min) << value;
    EXPECT_EQ(a.average, b.average) << value;
    EXPECT_EQ(a.last, b.last) << value;
    EXPECT_EQ(a.current, b.current) << value;
}

TEST(ValueOmissions, CaseTable) {
    // rows:      0  1  2  3  4  5  6
    const auto s = series_of({3, 5, 3, 7, 5, 3, 9}, 0, 20);
    struct Case {
        int from, to;
        std::int32_t value;
        OmissionFooter want;  // count, max, min, average, last, current
    };
    // From row 1, 5 hits at rows 1 and 4. Rows 2 and 3 make one omission of 2, the average is 2
    // over a count of 2, which is 1, and rows 5 and 6 make current 2.
    const Case cases[] = {
        // Never came: 9999 for maximum, minimum, average and last; the whole range is current.
        {0, 6, 4, {0, kNoOmission, kNoOmission, kNoOmission, kNoOmission, 7}},
        // Came only in the first draw: counted, no omission ended.
        {1, 6, 5, {2, 2, 2, 1, 2, 2}},
        // 3 at rows 0, 2, 5: omissions 1 and 2, average (1 + 2) / 3 rounds to 1.
        {0, 6, 3, {3, 2, 1, 1, 2, 1}},
        // The range ends at row 5, where 3 came: current 0, not the earlier omission + 1.
        {0, 5, 3, {3, 2, 1, 1, 2, 0}},
        // A reversed range: the draws between.
        {5, 0, 3, {3, 2, 1, 1, 2, 0}},
        // 5 at rows 1 and 4 from row 1: one draw as the whole figure, current 2.
        {1, 6, 5, {2, 2, 2, 1, 2, 2}},
        // Ties to even: 7 came at row 3 only, omission 3 from row 0, average 3 / 1.
        {0, 6, 7, {1, 3, 3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        const ValueOmissions o = value_omissions(s, c.from, c.to);
        expect_same(o.of(c.value), c.want, c.value);
    }
}

TEST(ValueOmissions, AverageTiesToEven) {
    // The divisor is count, which includes a hit in the first draw: in c, the hit at row 0 adds no
    // omission but raises the divisor to 3.
    const auto a = value_omissions(series_of({9, 1, 9, 9, 1}, 0, 9), 0, 4);
    EXPECT_EQ(a.of(1).average, 2);  // omissions 1 and 2: 3 / 2 = 1.5 → 2
    const auto b = value_omissions(series_of({9, 1, 1, 9, 9, 9, 9, 1}, 0, 9), 0, 7);
    EXPECT_EQ(b.of(1).average, 2);  // 1, 0, 4: 5 / 3 → 2; no tie
    const auto c = value_omissions(series_of({1, 9, 1, 9, 9, 9, 9, 9, 1}, 0, 9), 0, 8);
    EXPECT_EQ(c.of(1).average, 2);  // 1 and 5 over 3 counts: 2
    const auto d = value_omissions(series_of({9, 1, 9, 9, 9, 9, 1, 9, 1}, 0, 9), 0, 8);
    EXPECT_EQ(d.of(1).average, 2);  // 1, 4, 1: 6 / 3 = 2
    const auto e = value_omissions(series_of({9, 9, 1, 1, 9, 1}, 0, 9), 0, 5);
    EXPECT_EQ(e.of(1).average, 1);  // 2, 0, 1: 3 / 3
    const auto f = value_omissions(series_of({9, 1, 1}, 0, 9), 0, 2);
    EXPECT_EQ(f.of(1).average, 0);  // 1, 0 over 2: 0.5 → 0
}

// Random small series, narrow (a dense pass) and wide (a sorted pass), against the walk back;
// the distribution table's footers and cells agree with both.
TEST(ValueOmissions, MatchesWalkBackOnRandomSeries) {
    std::mt19937 rng(17);
    for (int round = 0; round < 300; ++round) {
        const int n = 1 + static_cast<int>(rng() % 40);
        // In every third round the values are multiplied by 1000003, which spreads them far apart,
        // and the distribution table is skipped for those rounds.
        const bool wide = round % 3 == 0;
        const int spread = 1 + static_cast<int>(rng() % 12);
        std::vector<std::int32_t> v;
        for (int i = 0; i < n; ++i) {
            const auto x = static_cast<std::int32_t>(rng() % static_cast<unsigned>(spread)) - 3;
            v.push_back(wide ? x * 1000003 : x);
        }
        // from and to are drawn independently, so about half of the ranges are reversed.
        const int from = static_cast<int>(rng() % static_cast<unsigned>(n));
        const int to = static_cast<int>(rng() % static_cast<unsigned>(n));
        const auto s = series_of(v, wide ? -3 * 1000003 : -3, wide ? 12 * 1000003 : 8);
        const ValueOmissions o = value_omissions(s, from, to);
        const int a = std::min(from, to);
        const int b = std::max(from, to);
        EXPECT_EQ(o.draws, b - a + 1);
        // Probing −4 … 12 includes values that never come and, in narrow rounds, values outside
        // the range.
        for (std::int32_t x = -4; x <= 12; ++x) {
            const std::int32_t value = wide ? x * 1000003 : x;
            expect_same(o.of(value), walk_back(v, a, b, value), value);
        }
        if (wide) continue;
        const OmissionDistribution t = omission_distribution(s, from, to, kRegularOrder, 3);
        ASSERT_TRUE(t.message.empty());
        for (int c = 0; c < t.columns(); ++c) {
            const std::int32_t value = t.layout.columns[static_cast<std::size_t>(c)];
            expect_same(t.footers[static_cast<std::size_t>(c)], o.of(value), value);
            // last_hit starts at −1, so a miss before any hit counts r + 1 draws from the start of
            // the range.
            int last_hit = -1;
            for (int r = 0; r < t.rows(); ++r) {
                const OmissionCell& cell = t.cell(r, c);
                if (v[static_cast<std::size_t>(a + r)] == value) {
                    EXPECT_EQ(cell.kind, CellKind::hit);
                    last_hit = r;
                } else {
                    EXPECT_EQ(cell.kind, CellKind::miss);
                    EXPECT_EQ(cell.omission, r - last_hit);
                }
            }
        }
    }
}

TEST(OmissionDistribution, WidthCheckInSixtyFourBits) {
    struct Case {
        std::int32_t low, high;
        bool built;
    };
    // A width high − low + 1 of up to 200 is built, and 201 is refused.
    const Case cases[] = {
        {1, 200, true},
        {1, 201, false},
        {-100, 99, true},
        // high − low + 1 wraps to a small number in 32 bits.
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), false},
        {std::numeric_limits<std::int32_t>::max() - 199, std::numeric_limits<std::int32_t>::max(),
         true},
    };
    for (const Case& c : cases) {
        const auto t = omission_distribution(series_of({c.low, c.high}, c.low, c.high), 0, 1,
                                             kRegularOrder, 3);
        EXPECT_EQ(t.message.empty(), c.built) << c.low << ".." << c.high;
        // columns() equals the width when the table is built and 0 when it is refused.
        EXPECT_EQ(t.columns(), c.built ? c.high - c.low + 1 : 0);
    }
    EXPECT_EQ(std::string(kTooWideMessage),
              "该指标取值范围太宽,不宜用图表显示，请选择取值范围小于200的指标");
}

TEST(OmissionDistribution, OrdersGroupNegativeValuesByRemainder) {
    const auto s = series_of({-4, 2}, -4, 4);
    // "按除3余数": remainders 0, 1, 2 of −4 … 4 taken 0 … 2, each group ascending.
    const auto t = omission_distribution(s, 0, 1, 3, 3);
    EXPECT_EQ(t.layout.columns, (std::vector<int>{-3, 0, 3, -2, 1, 4, -4, -1, 2}));
    EXPECT_EQ(t.layout.group, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2}));
    // "按奇偶": even first.
    EXPECT_EQ(omission_distribution(s, 0, 1, kParityOrder, 3).layout.columns,
              (std::vector<int>{-4, -2, 0, 2, 4, -3, -1, 1, 3}));
    // "按质合": 1 counts as prime, negatives as composite.
    EXPECT_EQ(omission_distribution(s, 0, 1, kPrimeOrder, 3).layout.columns,
              (std::vector<int>{1, 2, 3, -4, -3, -2, -1, 0, 4}));
    // A value outside the range hits no column.
    const auto u = omission_distribution(series_of({9, 2}, 0, 3), 0, 1, kRegularOrder, 2);
    for (int c = 0; c < u.columns(); ++c)
        EXPECT_EQ(u.cell(0, c).kind, CellKind::miss);
}

TEST(OmissionDistribution, GridRowsAndFooters) {
    auto s = series_of({1, 3, 1}, 1, 3);
    // Marking draw 2 with kPredictIssue puts 预测区 in place of its issue number.
    s.issues[2] = kPredictIssue;
    const auto t = omission_distribution(s, 0, 2, kRegularOrder, 3);
    const auto grid = distribution_grid(t, {"a", "b", "c"});
    // Hit cells show the value and misses show the draws since the last hit. A 选号区 row repeats the
    // column values, followed by count, maximum, average, last and current. Value 3 came only at
    // row 1, after one miss, so its maximum, average and last are all 1.
    const std::vector<std::vector<std::string>> want = {
        {"期号", "开奖号", "指标值", "1", "2", "3"},
        {"2024001", "a", "1", "1", "1", "1"},
        {"2024002", "b", "3", "1", "2", "3"},
        {"预测区", "c", "1", "1", "3", "1"},
        {"选号区", "", "", "1", "2", "3"},
        {"出现次数", "", "", "2", "0", "1"},
        {"最大遗漏", "", "", "1", "9999", "1"},
        {"平均遗漏", "", "", "0", "9999", "1"},  // 1 over 2 counts ties to 0
        {"上次遗漏", "", "", "1", "9999", "1"},
        {"本次遗漏", "", "", "0", "3", "1"},
    };
    EXPECT_EQ(grid, want);
}

TEST(DrawNumbersText, MainThenSpecial) {
    // Numbers sit at 1-based places. The first two are main numbers and one special follows after
    // a bar, each written in two digits and followed by a space.
    DrawRecord r{};
    r[1] = 3;
    r[2] = 15;
    r[3] = 7;
    EXPECT_EQ(draw_numbers_text(r, 2, 1), "03 15 | 07 ");
}

TEST(OccurrenceCounts, OnlyZeroToThousandCounted) {
    // Bars cover only the values 0 … 1000 that lie within the range, while draws counts every
    // draw, including −1 and 1001.
    const auto s = series_of({-1, 0, 0, 1000, 1001, 5}, -3, 1003);
    const OccurrenceCounts c = occurrence_counts(s, 0, 5);
    EXPECT_EQ(c.draws, 6);
    ASSERT_EQ(c.bars.size(), 1001U);
    EXPECT_EQ(c.bars.front().value, 0);
    EXPECT_EQ(c.bars.front().count, 2);
    EXPECT_EQ(c.bars[5].count, 1);
    EXPECT_EQ(c.bars.back().value, 1000);
    EXPECT_EQ(c.bars.back().count, 1);
    // A range wholly outside 0 … 1000 has no bars.
    EXPECT_TRUE(occurrence_counts(series_of({-5}, -9, -1), 0, 0).bars.empty());
    // The last draws.
    EXPECT_EQ(last_draws(s, 2), (std::pair<int, int>{4, 5}));
    EXPECT_EQ(last_draws(s, 0), (std::pair<int, int>{0, 5}));
    EXPECT_EQ(last_draws(s, 60), (std::pair<int, int>{0, 5}));
}

TEST(OccurrenceCounts, OrderingsAreStable) {
    // The counts are 2, 0, 2 and 1. Ties keep value order, so 1 precedes 3 in both directions, and
    // sorting by value undoes a sort by count.
    const std::vector<ValueCount> bars = {{1, 2}, {2, 0}, {3, 2}, {4, 1}};
    const auto values = [](const std::vector<ValueCount>& b) {
        std::vector<int> out;
        for (const auto& x : b)
            out.push_back(x.value);
        return out;
    };
    EXPECT_EQ(values(ordered_counts(bars, BarOrder::ascending)), (std::vector<int>{2, 4, 1, 3}));
    EXPECT_EQ(values(ordered_counts(bars, BarOrder::descending)), (std::vector<int>{1, 3, 4, 2}));
    EXPECT_EQ(values(ordered_counts(ordered_counts(bars, BarOrder::descending), BarOrder::value)),
              (std::vector<int>{1, 2, 3, 4}));
}

// The ranking without a list of every value agrees with sorting the whole list.
TEST(OmissionRanking, MatchesSortingEveryValue) {
    std::mt19937 rng(5);
    for (int round = 0; round < 100; ++round) {
        std::vector<std::int32_t> v;
        const int n = 1 + static_cast<int>(rng() % 20);
        for (int i = 0; i < n; ++i)
            v.push_back(static_cast<std::int32_t>(rng() % 15) - 2);
        // low lies in −3 … 1 and high up to 15 above it, so some drawn values fall outside the
        // range and many values in it never come.
        const std::int32_t low = static_cast<std::int32_t>(rng() % 5) - 3;
        const std::int32_t high = low + static_cast<std::int32_t>(rng() % 16);
        const auto s = series_of(v, low, high);
        const ValueOmissions o = value_omissions(s, 0, n - 1);
        for (const BarOrder order : {BarOrder::value, BarOrder::ascending, BarOrder::descending}) {
            std::vector<std::pair<std::int32_t, std::int32_t>> all;  // (value, current)
            // The reference lists every value from low to high with its current omission and sorts
            // stably, so ties stay in value order.
            for (std::int32_t x = low; x <= high; ++x)
                all.emplace_back(x, o.of(x).current);
            if (order == BarOrder::ascending)
                std::stable_sort(all.begin(), all.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
            if (order == BarOrder::descending)
                std::stable_sort(all.begin(), all.end(),
                                 [](const auto& a, const auto& b) { return a.second > b.second; });
            const OmissionRanking ranking(o, low, high, order);
            ASSERT_EQ(ranking.size(), static_cast<std::int64_t>(all.size()));
            for (std::size_t i = 0; i < all.size(); ++i)
                EXPECT_EQ(ranking.value_at(static_cast<std::int64_t>(i)), all[i].first);
        }
    }
}

TEST(OmissionRanking, MillionValuesCostWhatTheDrawsCost) {
    const auto s = series_of({5, 999999, 5}, 0, 999999);
    const ValueOmissions o = value_omissions(s, 0, 2);
    // values holds only the distinct values that came, in ascending order.
    EXPECT_EQ(o.values, (std::vector<std::int32_t>{5, 999999}));
    const OmissionRanking desc(o, 0, 999999, BarOrder::descending);
    EXPECT_EQ(desc.size(), 1000000);
    // Sorted by current, descending, the 999998 values that never came share current 3 and come
    // first in value order, skipping 5, so position 5 holds 6. Next comes 999999 with current 1,
    // and 5 comes last.
    EXPECT_EQ(desc.value_at(0), 0);
    EXPECT_EQ(desc.value_at(5), 6);
    EXPECT_EQ(desc.value_at(999997), 999998);
    EXPECT_EQ(desc.value_at(999998), 999999);  // current 1
    EXPECT_EQ(desc.value_at(999999), 5);       // current 0
}

TEST(OmissionOverdue, CurrentAboveMaximum) {
    // A value is overdue when its current omission exceeds its maximum, and a value that never
    // came is not overdue.
    const auto o = value_omissions(series_of({1, 2, 1, 2, 2, 2}, 0, 3), 0, 5);
    EXPECT_TRUE(omission_overdue(o.of(1)));   // max 1, current 3
    EXPECT_FALSE(omission_overdue(o.of(2)));  // current 0
    EXPECT_FALSE(omission_overdue(o.of(3)));  // never came
}

}  // namespace
}  // namespace duzuvad
