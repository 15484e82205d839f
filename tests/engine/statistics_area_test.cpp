/*
 * Checks the statistics area computed over a range of draws: the percent, bar and decimal
 * formatting it uses, how recent and custom ranges map onto stored records and skip the predict
 * draw, the odd, even, prime, zone, remainder, tail, run, repeat and gap counts, per-number counts
 * and omissions with their stably sorted copies, and the cold/hot lines. Each test builds a
 * History, runs it through a Fixture holding a type, partition tables built for that type's main
 * range and cold/hot settings, and compares the text, percent and bar fields of the result.
 * Several tests compare against an independent count over the records rather than fixed numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/indicators/base_indicators.h"
#include "engine/indicators/indicator_values.h"
#include "engine/trends/statistics_area.h"
#include "tests/engine/indicator_test_support.h"

namespace duzuvad {
namespace {

using testing_support::History;

// Bundles what compute_statistics_area needs besides the draws; the partitions are built from the
// type's highest main number in the constructor, so a test that replaces type must rebuild them,
// as ColdHotLinesAtTheRangesEnd does.
struct Fixture {
    CurrentType type;
    PartitionTables partitions;
    ColdHotSettings coldhot;

    explicit Fixture(CurrentType t) : type(std::move(t)) { partitions.build(type.cur_zh_to); }
    // Runs on a view ending at the history's last record, which may be a predict draw; the range
    // decides which records are counted.
    StatisticsArea run(const History& h, const StatisticsRange& range) const {
        return compute_statistics_area(type, partitions, coldhot, h.last(), range);
    }
};

Fixture home() {
    return Fixture(testing_support::dlt_type());
}

TEST(StatisticsArea, PercentBarAndDecimalRounding) {
    struct Case {
        std::int64_t v, total;
        const char* percent;
        int bar;
    };
    // Bars are 70 wide: 27/50 of 70 is 37.8, giving 38, while 1/140 and 3/140 of 70 are exactly
    // 0.5 and 1.5 and round to the even 0 and 2. Percents keep one decimal and drop a trailing .0,
    // so 27/50 shows 54%, and a zero total gives 0% and no bar whatever the count.
    const Case cases[] = {
        {27, 50, "54%", 38}, {23, 50, "46%", 32}, {1, 3, "33.3%", 23}, {2, 3, "66.7%", 47},
        {1, 80, "1.2%", 1},                        // 1.25 to even, from the integers
        {3, 80, "3.8%", 3},  {1, 140, "0.7%", 0},  // bar 0.5 to even
        {3, 140, "2.1%", 2}, {0, 0, "0%", 0},     {5, 0, "0%", 0},     {40, 40, "100%", 70},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percent_text(c.v, c.total), c.percent) << c.v << "/" << c.total;
        EXPECT_EQ(bar_width(c.v, c.total), c.bar) << c.v << "/" << c.total;
    }
    // decimal_text(num, den, places) rounds num/den half to even and drops trailing zeros, so 12/4
    // shows as 3 and 1/20 at one place, 0.05, shows as 0; a zero denominator gives 0.
    EXPECT_EQ(decimal_text(5, 2, 1), "2.5");
    EXPECT_EQ(decimal_text(1, 8, 2), "0.12");  // 0.125 to even
    EXPECT_EQ(decimal_text(3, 8, 2), "0.38");  // 0.375 to even
    EXPECT_EQ(decimal_text(12, 4, 2), "3");
    EXPECT_EQ(decimal_text(1, 20, 1), "0");  // 0.05 to even
    EXPECT_EQ(decimal_text(7, 0, 2), "0");
}

// Ten draws of five numbers with 27 odd numbers among them.
History twenty_seven_odd() {
    // Six draws with four odd main numbers plus one with three make 27 of 50; the first seven
    // draws carry specials 2 3 and the last three 1 5, which the special area counts.
    History h;
    for (int k = 0; k < 6; ++k)
        h.add({1, 3, 5, 7, 10, 2, 3});  // four odd
    h.add({1, 3, 5, 6, 10, 2, 3});      // three
    for (int k = 0; k < 3; ++k)
        h.add({2, 4, 6, 8, 10, 1, 5});  // none
    return h;
}

// Main shares are over draws times main numbers, 10 × 5 = 50, so 27 odd is 54% and 23 even 46%;
// the difference row carries no percent.
TEST(StatisticsArea, SharesOverDrawsTimesNumbers) {
    const StatisticsArea a = home().run(twenty_seven_odd(), StatisticsRange::recent(100));
    EXPECT_EQ(a.span.draws, 10);
    EXPECT_EQ(a.draws_text, "共10期");
    const MainStatistics& m = a.main;
    EXPECT_EQ(m.odd.text, "奇数个数:27");
    EXPECT_EQ(m.odd.percent, "54%");
    EXPECT_EQ(m.odd.bar, 38);
    EXPECT_EQ(m.even.text, "偶数个数:23");
    EXPECT_EQ(m.even.percent, "46%");
    EXPECT_EQ(m.even.bar, 32);  // 70 - 38
    EXPECT_EQ(m.odd_even_difference.text, "个数差:4");
    EXPECT_EQ(m.odd_even_difference.percent, "");
    // Special area over D × S = 20: seven draws 2 3 and three draws 1 5.
    EXPECT_EQ(a.special.odd.text, "奇数个数:13");
    // 13 = seven 3s plus three draws holding both 1 and 5; 13 of 20 is 65%.
    EXPECT_EQ(a.special.odd.percent, "65%");
    EXPECT_EQ(a.special.prime.text, "质数个数:20");  // 1 counts as prime
    EXPECT_EQ(a.special.composite.percent, "0%");
    EXPECT_EQ(a.special.big.text, "大数个数:0");  // big is above 12 div 2
}

// Forty real draws plus a predict draw: a recent range asking for 100 shrinks to the 40 real ones
// starting at record 1, and the 200 counted main numbers are 40 × 5, so the predict draw's numbers
// are left out.
TEST(StatisticsArea, RecentRangeShorterThanAskedAndSkippingThePredictDraw) {
    History h = testing_support::random_history(40, 5, 35, 2, 12, 7);
    h.add({1, 2, 3, 4, 5, 1, 2}, kPredictIssue);
    const StatisticsArea a = home().run(h, StatisticsRange::recent(100));
    EXPECT_EQ(a.span.draws, 40);
    EXPECT_EQ(a.draws_text, "共40期");
    EXPECT_EQ(a.first_issue, h.record(1)[0]);
    EXPECT_EQ(a.last_issue, h.record(40)[0]);
    int counted = 0;
    for (const NumberStatistic& n : a.main_numbers.by_number)
        counted += n.count;
    EXPECT_EQ(counted, 200);
    // recent(15) starts 15 draws back from the last real record: 40 − 15 + 1 = 26.
    EXPECT_EQ(home().run(h, StatisticsRange::recent(15)).first_issue, h.record(26)[0]);
    EXPECT_EQ(home().run(h, StatisticsRange::recent_all()).span.draws, 40);
}

// between(from, to) maps each issue to a record and orders the two ends; an issue not found stands
// for the newest real record, 30 here and never the predict draw at 31, so an unknown from with to
// = i20 becomes 20 … 30.
TEST(StatisticsArea, CustomRanges) {
    History h = testing_support::random_history(30, 5, 35, 2, 12, 3);
    h.add({1, 2, 3, 4, 5, 1, 2}, kPredictIssue);
    const std::int32_t i5 = h.record(5)[0], i20 = h.record(20)[0], i30 = h.record(30)[0];
    struct Case {
        std::int32_t from, to;
        int first, last;
    };
    const Case cases[] = {
        {i5, i20, 5, 20},       {i20, i5, 5, 20},  // "from" after "to": the draws between
        {i5, 1999001, 5, 30},    // an issue no longer stored: the newest drawn record
        {1999001, i20, 20, 30},  // the same for "from"
        {i30, i30, 30, 30},
    };
    for (const Case& c : cases) {
        const StatisticsArea a = home().run(h, StatisticsRange::between(c.from, c.to));
        EXPECT_EQ(a.span.first, c.first) << c.from << ".." << c.to;
        EXPECT_EQ(a.span.last, c.last) << c.from << ".." << c.to;
        EXPECT_EQ(a.span.draws, c.last - c.first + 1);
    }
    // With 30 real draws the defaults span record 1 to the newest real one; with 150 they start at
    // record 51 = 150 − 100 + 1, covering the last 100.
    EXPECT_EQ(default_custom_issues(h.last()), std::make_pair(h.record(1)[0], i30));
    History longer = testing_support::random_history(150, 5, 35, 2, 12, 3);
    EXPECT_EQ(default_custom_issues(longer.last()),
              std::make_pair(longer.record(51)[0], longer.record(150)[0]));
}

// Omissions at the range's end, by walking back from it for each number alone.
std::int32_t walk_back(const History& h, int end, int first_field, int width, int x) {
    // Scans from the range's end back to record 1, not just to the range's start, and returns how
    // many records back x last appeared in the width fields from first_field; a number never found
    // gives 0, the same as one in the end draw.
    for (int n = end; n >= 1; --n)
        for (int i = first_field; i < first_field + width; ++i)
            if (h.last().record_at(n)[i] == x) return end - n;
    return 0;
}

// Ranges end at the newest record, at record 1500 and at record 3, each up to 100 draws long and
// starting no earlier than record 1; omissions must match walk_back, which reaches before the
// range's start.
TEST(StatisticsArea, OmissionsAgreeWithAWalkBackOnTheRealHistory) {
    History h = testing_support::real_history();
    const Fixture f = home();
    for (int end : {h.count(), 1500, 3}) {
        const StatisticsArea a = f.run(
            h, StatisticsRange::between(h.record(std::max(1, end - 99))[0], h.record(end)[0]));
        for (const NumberStatistic& n : a.main_numbers.by_number)
            EXPECT_EQ(n.omission, walk_back(h, end, 1, 5, n.number)) << end << " " << n.number;
        for (const NumberStatistic& n : a.special_numbers.by_number)
            EXPECT_EQ(n.omission, walk_back(h, end, 6, 2, n.number)) << end << " " << n.number;
    }
}

// Number 1 last came in record 1 and the range ends at record 301, so its omission is 300 even
// though the range holds only the last 10 draws; specials 1 and 2 appear in every draw.
TEST(StatisticsArea, OmissionsPast255AndNeverSeenNumbers) {
    History h;
    h.add({1, 2, 3, 4, 5, 1, 2});
    for (int k = 0; k < 300; ++k)
        h.add({6, 7, 8, 9, 10, 1, 2});
    const StatisticsArea a = home().run(h, StatisticsRange::recent(10));
    EXPECT_EQ(a.main_numbers.by_number[0].omission, 300);    // 32 bits: no wrap at 256
    EXPECT_EQ(a.main_numbers.by_number[34].omission, 0);     // 35 never came
    EXPECT_EQ(a.special_numbers.by_number[11].omission, 0);  // nor special 12
    EXPECT_EQ(a.main_numbers.by_number[5].omission, 0);      // 6 is in the last draw
}

// by_count sorts by count ascending and keeps number order among equal counts; 3 and 5, each seen
// in both draws and in the last one, close the list.
TEST(StatisticsArea, SortedCopiesAreStable) {
    History h;
    h.add({3, 5, 7, 9, 11, 1, 2});
    h.add({1, 3, 5, 12, 13, 2, 3});
    const StatisticsArea a = home().run(h, StatisticsRange::recent(100));
    const auto& c = a.main_numbers.by_count;
    ASSERT_EQ(c.size(), 35u);
    // Count 0 first in number order (2, 4, 6, ...), then count 1 (1, 7, 9, ...), then 3 and 5.
    EXPECT_EQ(c[0].number, 2);
    EXPECT_EQ(c[1].number, 4);
    EXPECT_EQ(c[33], (NumberStatistic{3, 2, 0}));
    EXPECT_EQ(c[34], (NumberStatistic{5, 2, 0}));
    // 7, 9 and 11 were last seen one draw back, the largest omission here; number order among them
    // puts 11 last.
    const auto& o = a.main_numbers.by_omission;
    // Omission 0: never seen and the last draw's numbers, by number.
    EXPECT_EQ(o[0].number, 1);
    EXPECT_EQ(o[1].number, 2);
    EXPECT_EQ(o[34].omission, 1);
    EXPECT_EQ(o[34].number, 11);
    // in_order with NumberOrder::count starts with the same entry as by_count, number 2.
    EXPECT_EQ(in_order(a.main_numbers, NumberOrder::count).front().number, 2);
}

// An empty history still yields 35 per-number rows, 0% and zero bars, and every average or extreme
// shows 0 rather than a sentinel.
TEST(StatisticsArea, EmptyStoreShowsZeros) {
    const StatisticsArea a = home().run(History(), StatisticsRange::recent(100));
    EXPECT_EQ(a.span.draws, 0);
    EXPECT_EQ(a.draws_text, "共0期");
    EXPECT_EQ(a.main.odd.text, "奇数个数:0");
    EXPECT_EQ(a.main.odd.percent, "0%");
    EXPECT_EQ(a.main.even.bar, 0);
    EXPECT_EQ(a.main.tails[0].text, "2个尾数:0期");
    EXPECT_EQ(a.main.tails[0].percent, "0%");
    for (const StatisticsFigure* f :
         {&a.main.tail_average, &a.main.skew_average, &a.main.skew_min, &a.main.spread_max,
          &a.main.sum_min, &a.main.gap_average, &a.main.gap_min})
        EXPECT_TRUE(f->text.ends_with(":0") || f->text.ends_with(":0个")) << f->text;
    EXPECT_EQ(a.main_numbers.by_number.size(), 35u);
    EXPECT_EQ(a.main_numbers.by_number[0].omission, 0);
}

TEST(StatisticsArea, NoSpecialsAndASingleMainNumber) {
    // One main number per draw and no specials: a draw has no pair of numbers, so gap figures are
    // 0, special shares are 0% with no rows, and the sum average is (4 + 7) / 2 = 5.5.
    Fixture f(testing_support::make_type(1, 10, 0, 0));
    History h;
    h.add({4});
    h.add({7});
    const StatisticsArea a = f.run(h, StatisticsRange::recent(100));
    EXPECT_EQ(a.main.gap_average.text, "间距平均值:0");
    EXPECT_EQ(a.main.gap_max.text, "最大间距:0");
    EXPECT_EQ(a.special.odd.percent, "0%");
    EXPECT_EQ(a.special.even.bar, 0);
    EXPECT_EQ(a.special.remainders[0][0].percent, "0%");
    EXPECT_EQ(a.main.sum_average.text, "和值平均值:5.5");
    EXPECT_TRUE(a.special_numbers.by_number.empty());
}

// tail_draws and run_draws are indexed by the number of distinct last digits and of neighbouring
// pairs one apart, so seven numbers need indexes up to 7; the displayed tails rows stop at 6.
TEST(StatisticsArea, SevenNumbersReachSevenTailsAndSixRuns) {
    Fixture f(testing_support::make_type(7, 35, 0, 0));
    History h;
    h.add({1, 2, 3, 4, 5, 6, 7});       // seven tails, six runs
    h.add({1, 11, 21, 31, 2, 12, 22});  // two tails, no run (|1-11| ... |31-2|)
    const StatisticsArea a = f.run(h, StatisticsRange::recent(100));
    ASSERT_EQ(a.main.tail_draws.size(), 8u);
    EXPECT_EQ(a.main.tail_draws[7], 1);
    EXPECT_EQ(a.main.run_draws[6], 1);
    EXPECT_EQ(a.main.tails.size(), 5u);  // rows 2..6 as the window shows them
    EXPECT_EQ(a.main.tails[0].text, "2个尾数:1期");
    EXPECT_EQ(a.main.runs.size(), 6u);
    EXPECT_EQ(a.main.tail_average.text, "平均每期尾数个数:4.5个");  // (7 + 2) / 2
    EXPECT_EQ(a.main.run_average.text, "平均每期连号组数:3组");     // (6 + 0) / 2
    EXPECT_EQ(a.main.repeat_draws[2], 1);                           // 1 and 2 again
}

// Main numbers 1 11 12 23 24 and 1 2 13 34 35 make ten in all, so zone one (1, 11, 1, 2) holds 4,
// which is 40%.
TEST(StatisticsArea, ZonesRemaindersAndDistributions) {
    History h;
    h.add({1, 11, 12, 23, 24, 3, 12});
    h.add({1, 2, 13, 34, 35, 5, 9});
    const StatisticsArea a = home().run(h, StatisticsRange::recent(100));
    const MainStatistics& m = a.main;
    // Three zones of 1-35: 1-11, 12-23, 24-35.
    EXPECT_EQ(m.zones[0].text, "一区球数:4");
    EXPECT_EQ(m.zones[0].percent, "40%");
    EXPECT_EQ(m.zones[1].text, "二区球数:3");
    EXPECT_EQ(m.zones[2].text, "三区球数:3");
    // Seven zones of five numbers each.
    EXPECT_EQ(m.seven_zones, (std::array<std::int32_t, 7>{3, 0, 3, 0, 2, 0, 2}));
    // remainders[0], [1] and [2] hold the rows for division by 3, 4 and 5, one row per remainder.
    ASSERT_EQ(m.remainders[1].size(), 4u);
    EXPECT_EQ(m.remainders[0][0].text, "除三余零数:2");  // 12, 24
    EXPECT_TRUE(m.remainders[2][4].text.starts_with("除五余四数:"));
    EXPECT_EQ(a.special.remainders[0][0].text, "除三余零数:3");  // 3, 12, 9
    EXPECT_EQ(a.special.remainders[2].size(), 5u);
    EXPECT_EQ(m.big.text, "大数个数:4");         // above 17
    EXPECT_EQ(m.primes[3].text, "3个质数:2期");  // 1 11 23 and 1 2 13
    // Only the second draw repeats a number, 1, from the draw before.
    EXPECT_EQ(m.repeats[1].text, "1个重号:1期");
    // Runs: 11 12 and 23 24 in the first draw, 1 2 and 34 35 in the second, so both draws have two
    // runs and the one-run row is empty.
    EXPECT_EQ(m.runs[1].text, "1组连号:0期");
    EXPECT_EQ(m.runs[2].text, "2组连号:2期");
    EXPECT_EQ(m.runs[2].percent, "100%");
    EXPECT_EQ(m.runs[2].bar, 70);
    // Gaps are taken between neighbouring positions: 10, 1, 11, 1 and 1, 11, 21, 1, so the largest
    // is 21 and the smallest 1.
    EXPECT_EQ(m.gap_max.text, "最大间距:21");
    EXPECT_EQ(m.gap_min.text, "最小间距:1");
    EXPECT_EQ(m.gap_average.text, "间距平均值:7.12");  // 57 / 8 = 7.125, to even
}

// Skew and spread must equal the catalogue indicators z_pd and z_sd evaluated at each of the last
// 100 records; averages divide the sums by 100 at two places.
TEST(StatisticsArea, SkewAndSpreadAreTheCatalogueValues) {
    History h = testing_support::real_history();
    const Fixture f = home();
    const StatisticsArea a = f.run(h, StatisticsRange::recent(100));
    const IndicatorContext ctx(f.type, f.coldhot);
    std::int64_t skew = 0, spread = 0;
    std::int32_t skew_max = 0, spread_min = 999;
    for (int n = h.count() - 99; n <= h.count(); ++n) {
        const std::int32_t pd = value(ctx, "z_pd", h.view(n));
        const std::int32_t sd = value(ctx, "z_sd", h.view(n));
        skew += pd;
        spread += sd;
        skew_max = std::max(skew_max, pd);
        spread_min = std::min(spread_min, sd);
    }
    EXPECT_EQ(a.main.skew_average.text, "平均偏度值:" + decimal_text(skew, 100, 2));
    EXPECT_EQ(a.main.spread_average.text, "平均散度值:" + decimal_text(spread, 100, 2));
    EXPECT_EQ(a.main.skew_max.text, "最大偏度值:" + std::to_string(skew_max));
    EXPECT_EQ(a.main.spread_min.text, "最小散度值:" + std::to_string(spread_min));
}

// The pass takes draws whose numbers rise within the area by bit counts and the rest one number
// at a time; both must give what a literal count over the records gives.
TEST(StatisticsArea, DistributionsAndExtremesAgreeWithALiteralCount) {
    History h = testing_support::real_history();
    for (int n = 3; n <= h.count(); n += 7)  // out of order
        std::swap(h.record(n)[1], h.record(n)[4]);
    for (int n = 5; n <= h.count(); n += 11)  // a repeated number
        h.record(n)[3] = h.record(n)[2];
    // Record count − 40 gets a fifth main number of 0 and record count − 39 a third of 99, both
    // outside 1 … 35.
    h.record(h.count() - 40)[5] = 0;  // damaged: outside the area
    h.record(h.count() - 39)[2] = 99;
    const Fixture f = home();
    const IndicatorContext ctx(f.type, f.coldhot);
    // The literal count mirrors the 1000-record range and compares each draw with the record
    // before it for repeats and skew.
    const int first = h.count() - 999;
    const StatisticsArea a = f.run(h, StatisticsRange::recent(1000));
    std::vector<std::int32_t> tails(6), primes(6), repeats(6), runs(6);
    std::int64_t gap_sum = 0, gap_max = 0, gap_min = 999, skew = 0, spread = 0;
    for (int n = first; n <= h.count(); ++n) {
        const DrawRecord& r = h.record(n);
        const DrawRecord& b = h.record(n - 1);
        std::set<int> digits;
        int p = 0, rep = 0, run = 0;
        for (int i = 1; i <= 5; ++i) {
            // Adding 10 before the second modulo keeps the last digit non-negative for negative
            // values.
            digits.insert(((r[i] % 10) + 10) % 10);
            p += is_prime(r[i]);
            // A number repeats if it equals any of the previous record's five main fields, b[1] …
            // b[5].
            rep += std::count(&b[1], &b[6], r[i]) > 0;
            if (i < 5) {
                // Gaps and runs use only the four neighbouring pairs in record order, so 1000
                // draws give 4000 gaps for the average.
                const std::int64_t gap = std::abs(r[i] - r[i + 1]);
                run += gap == 1;
                gap_sum += gap;
                gap_max = std::max(gap_max, gap);
                gap_min = std::min(gap_min, gap);
            }
        }
        ++tails[digits.size()];
        ++primes[static_cast<std::size_t>(p)];
        ++repeats[static_cast<std::size_t>(rep)];
        ++runs[static_cast<std::size_t>(run)];
        skew += skew_of(main_numbers(ctx, r), main_numbers(ctx, b));
        spread += spread_of(main_numbers(ctx, r));
    }
    EXPECT_EQ(a.main.tail_draws, tails);
    EXPECT_EQ(a.main.prime_draws, primes);
    EXPECT_EQ(a.main.repeat_draws, repeats);
    EXPECT_EQ(a.main.run_draws, runs);
    EXPECT_EQ(a.main.gap_average.text, "间距平均值:" + decimal_text(gap_sum, 4000, 2));
    EXPECT_EQ(a.main.gap_max.text, "最大间距:" + std::to_string(gap_max));
    EXPECT_EQ(a.main.gap_min.text, "最小间距:" + std::to_string(gap_min));
    EXPECT_EQ(a.main.skew_average.text, "平均偏度值:" + decimal_text(skew, 1000, 2));
    EXPECT_EQ(a.main.spread_average.text, "平均散度值:" + decimal_text(spread, 1000, 2));
}

// The type is replaced and the partitions rebuilt for a main range ending at 6, since the Fixture
// built them for the original type; the range ends at record 2, so the lines list only numbers 1 …
// 6.
TEST(StatisticsArea, ColdHotLinesAtTheRangesEnd) {
    History h;
    h.add({1, 2, 3, 4, 5, 1, 2});
    h.add({1, 2, 3, 4, 6, 1, 3});
    h.add({30, 31, 32, 33, 34, 11, 12});
    Fixture f = home();
    f.coldhot = {2, 0, 2, 2, 0, 2};
    f.type = testing_support::make_type(5, 6, 2, 3);
    f.partitions.build(6);
    const StatisticsArea a = f.run(h, StatisticsRange::between(h.record(1)[0], h.record(2)[0]));
    // Numbers are zero-padded to two digits, each followed by two spaces, and an empty group
    // leaves nothing after its colon.
    EXPECT_EQ(a.coldhot_line, "主区冷号:;  主区温号:05  06  ;  红码热号:01  02  03  04  ");
    EXPECT_EQ(a.f_coldhot_line, "副区冷号:;  副区温号:02  03  ;  副区热号:01  ");
}

}  // namespace
}  // namespace duzuvad
