/*
 * Tests value(ctx, code, view), which evaluates an indicator code for the current draw of a
 * DrawView under an IndicatorContext built from a game type and cold/hot settings. The cases cover
 * hand-worked values of the home game, look-back indicators such as omission and amplitude,
 * unknown codes, types with fewer numbers, pseudo draws evaluated as if appended, cold/warm/hot
 * counts, and the generic derived-column helpers. expect_values runs each code/value pair and tags
 * any failure with its code.
 */
#include "engine/indicators/indicator_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/indicators/base_indicators.h"
#include "engine/indicators/pseudo_draw.h"
#include "tests/engine/indicator_test_support.h"

namespace duzuvad {
namespace {

using testing_support::dlt_type;
using testing_support::History;
using testing_support::make_type;

struct Expected {
    const char* code;
    std::int32_t value;
};

// Every pair is checked even after a failure, and each failure names its code.
void expect_values(const IndicatorContext& ctx, const DrawView& view,
                   std::initializer_list<Expected> cases) {
    for (const Expected& c : cases)
        EXPECT_EQ(value(ctx, c.code, view), c.value) << c.code;
}

// Draws kept in order take a linear path; shuffled, the same numbers take the pairwise one.
TEST(IndicatorValues, SkewAndSpreadAgreeInAnyOrder) {
    // The seed is fixed so the 2000 trials repeat exactly. Counts run from 0 to 7, and numbers
    // from 1 to 40 may repeat within a set.
    std::mt19937 rng(7);
    for (int trial = 0; trial < 2000; ++trial) {
        AreaNumbers now, before;
        now.count = static_cast<int>(rng() % 8);
        before.count = static_cast<int>(rng() % 8);
        for (AreaNumbers* a : {&now, &before}) {
            for (int i = 0; i < a->count; ++i)
                a->v[static_cast<std::size_t>(i)] = 1 + static_cast<std::int64_t>(rng() % 40);
            std::sort(a->v.begin(), a->v.begin() + a->count);
        }
        AreaNumbers now_shuffled = now, before_shuffled = before;
        std::shuffle(now_shuffled.v.begin(), now_shuffled.v.begin() + now.count, rng);
        std::shuffle(before_shuffled.v.begin(), before_shuffled.v.begin() + before.count, rng);
        if (now.count > 1) std::swap(now_shuffled.v[0], now_shuffled.v[1]);
        EXPECT_EQ(skew_of(now, before), skew_of(now_shuffled, before_shuffled));
        EXPECT_EQ(spread_of(now), spread_of(now_shuffled));
    }
    // A single number has spread 255, and its skew against an empty set is 0.
    AreaNumbers one;
    one.count = 1;
    one.v[0] = 9;
    EXPECT_EQ(spread_of(one), 255);
    EXPECT_EQ(skew_of(one, AreaNumbers{}), 0);
}

TEST(IndicatorValues, ExampleDrawOfTheHomeGame) {
    IndicatorContext ctx(dlt_type(), {});
    History h;
    // Traced: z_hz is 3+7+11+20+35 = 76, and the odd sum is 3+7+11+35 = 56. Gaps of 4, 4, 9 and 15
    // give a largest gap of 15 and a smallest of 4. The specials 4 and 9 give f_hz 13 and f_cz 5.
    h.add({3, 7, 11, 20, 35, 4, 9});
    expect_values(ctx, h.last(),
                  {{"z_hz", 76},      {"z_hw", 6},        {"z_wh", 16},       {"z_jshe", 56},
                   {"z_oshe", 20},    {"z_zshe", 21},     {"z_hshe", 55},     {"z_ac", 5},
                   {"z_zdjj", 15},    {"z_zxjj", 4},      {"z_jjgs", 3},      {"z_maxlh", 1},
                   {"z_dsgs", 2},     {"z_gwgs", 2},      {"z_sd", 15},       {"z_aver", 15},
                   {"xh21", 10},      {"xc52", 28},       {"z_num3_w", 1},    {"z_dxqdshe", 55},
                   {"z_dxqxshe", 21}, {"z_dzxqxshe", 21}, {"z_dzxqzshe", 20}, {"z_dzxqdshe", 35},
                   {"z_c3yshe", 7},   {"z_c4yshe", 12},   {"z_c5yshe", 6},    {"z_0lhe", 3},
                   {"z_1lhe", 7},     {"z_2lhe", 66},     {"z_gwhe", 12},     {"z_jsgs", 4},
                   {"z_zsgs", 3},     {"z_c3y2", 3},      {"z_c5y0", 2},      {"z_3fq_1qgs", 3},
                   {"z_3fq_2qgs", 1}, {"z_3fq_3qgs", 1},  {"z_wzgs", 5},      {"z_lmzs", 0},
                   {"z_jhlx", 2},     {"z_ohlx", 0},      {"z_zhlx", 2},      {"z_hhlx", 1},
                   {"f_num1", 4},     {"f_num2", 9},      {"f_hz", 13},       {"f_cz", 5},
                   {"f_aver", 7},     {"f_sd", 5},        {"f_pd", 0},        {"z_cmgs", 0}});
}

// The halves are those of the two-part table (1-17, 18-35); 1 counts as prime.
TEST(IndicatorValues, HalfSumsByParityAndPrimality) {
    // Draw 2 {1, 4, 9, 18, 19}: small odd 1+9 = 10, small even 4, small prime 1 because 1 counts,
    // small composite 4+9 = 13, and big composite 18.
    IndicatorContext ctx(dlt_type(), {});
    History h;
    h.add({3, 7, 11, 20, 35});
    h.add({1, 4, 9, 18, 19});
    expect_values(ctx, h.view(1),
                  {{"z_xjhe", 21},
                   {"z_djhe", 35},
                   {"z_xohe", 0},
                   {"z_dohe", 20},
                   {"z_xzhe", 21},
                   {"z_dzhe", 0},
                   {"z_xhhe", 0},
                   {"z_dhhe", 55}});
    expect_values(ctx, h.view(2),
                  {{"z_xjhe", 10},
                   {"z_djhe", 19},
                   {"z_xohe", 4},
                   {"z_dohe", 18},
                   {"z_xzhe", 1},
                   {"z_dzhe", 19},
                   {"z_xhhe", 13},
                   {"z_dhhe", 18}});
}

TEST(IndicatorValues, OneCountsAsPrime) {
    IndicatorContext ctx(dlt_type(), {});
    History h;
    // The primes are 1 and 2, so the count is 2 and the sum 3. The composites sum to 4+6+9 = 19.
    h.add({1, 2, 4, 6, 9});
    expect_values(ctx, h.last(),
                  {{"z_zsgs", 2}, {"z_zshe", 3}, {"z_hshe", 19}, {"z_zhlx", 1}, {"z_hhlx", 2}});
    // 0 and negatives are not prime.
    for (auto [x, prime] : {std::pair{0, false},
                            {1, true},
                            {2, true},
                            {4, false},
                            {9, false},
                            {31, true},
                            {-3, false}})
        EXPECT_EQ(is_prime(x), prime) << x;
}

// Four draws whose values are worked out by hand.
History small_history() {
    History h;
    h.add({1, 2, 3, 4, 5, 1, 2});
    h.add({2, 4, 6, 8, 10, 1, 3});
    h.add({1, 2, 3, 4, 5, 5, 6});
    h.add({7, 8, 9, 10, 11, 1, 3});
    return h;
}

TEST(IndicatorValues, ValuesThatLookBack) {
    IndicatorContext ctx(dlt_type(), {});
    History h = small_history();
    // The first draw is its own previous draw for the neighbour count only.
    expect_values(ctx, h.view(1), {{"z_nmzs", 5}, {"z_cmgs", 0}, {"z_pd", 0}});
    // Draw 2 {2, 4, 6, 8, 10} against draw 1: it repeats 2 and 4, and its sum 30 moves 15 from 15.
    expect_values(
        ctx, h.view(2),
        {{"z_cmgs", 2}, {"z_nmzs", 3}, {"z_pd", 5}, {"f_pd", 1}, {"z_hzyl", 1}, {"z_hzzf", 15}});
    // Sum 15 was last seen at draw 1, with one draw between, so z_hzyl is 1. At draw 4 the sum 45
    // has never appeared, which gives 4 - 1 = 3.
    expect_values(ctx, h.view(3),
                  {{"z_hzyl", 1},
                   {"z_hzylzf", 0},
                   {"z_num1yl_toall", 1},
                   {"z_num2yl_toall", 0},
                   {"z_ylhz", 3},
                   {"z_num1yl", 1},
                   {"z_num1zf", 1}});
    expect_values(ctx, h.view(4),
                  {{"z_hzyl", 3},
                   {"z_hzylzf", 2},
                   {"z_num1yl_toall", 3},
                   {"f_num1yl", 1},
                   {"f_num2ylzf", 1},
                   {"z_ylhz", 11},
                   {"z_ylhzzf", 8}});
}

TEST(IndicatorValues, FirstDrawHasNoOmissionAndFullAmplitude) {
    IndicatorContext ctx(dlt_type(), {});
    History h = small_history();
    // Fields 6 and 7 hold the specials. Setting field 6 to 7 makes the specials 7 and 2, so f_cz
    // is negative.
    h.record(1)[6] = 7;  // f_cz becomes negative: its amplitude is the absolute value
    // base is the same code forced to the plain series. At draw 1, amplitude series must equal the
    // absolute plain value, and every other derived series must be 0.
    for (const CatalogueEntry& e : indicator_catalogue()) {
        CompiledIndicator base = compile_indicator(e.code);
        base.series = Series::plain;
        std::int32_t v = value(ctx, compile_indicator(e.code), h.view(1));
        switch (e.series) {
            case Series::plain:
                break;
            case Series::amplitude:
                EXPECT_EQ(v, std::abs(value(ctx, base, h.view(1)))) << e.code;
                break;
            default:
                EXPECT_EQ(v, 0) << e.code;
        }
    }
}

// Positions the type does not have read as 0, whatever the record holds beyond its numbers.
TEST(IndicatorValues, TypesWithFewerNumbersNeverReadOtherFields) {
    // Fields after the first are filled with values outside 1 to 10, so any stray read would show.
    // With one number, the smallest-gap and spread indicators give 999 and 255.
    IndicatorContext one(make_type(1, 10, 0, 0), {});
    History h;
    h.add({6, 99, 98, 97, 96, 95, 94, 93, 92});
    h.add({6, 91, 90, 89, 88, 87, 86, 85, 84});
    expect_values(one, h.last(),
                  {{"z_num1", 6},         {"z_num2", 0},   {"z_num7_w", 0}, {"xh21", 0},
                   {"xc71", 0},           {"z_hz", 6},     {"z_aver", 6},   {"z_zdjj", 1},
                   {"z_zxjj", 999},       {"z_jjgs", 1},   {"z_sd", 255},   {"z_maxlh", 1},
                   {"z_ac", 0},           {"z_lmzs", 0},   {"z_jhlx", 0},   {"z_cmgs", 1},
                   {"z_num1yl", 0},       {"z_num2yl", 0}, {"z_num2zf", 0}, {"z_num1yl_toall", 0},
                   {"z_num2yl_toall", 0}, {"z_ylhz", 0},   {"f_num1", 0},   {"f_hz", 0},
                   {"f_cz", 0},           {"f_aver", 0},   {"f_sd", 0},     {"f_num1yl", 0}});

    IndicatorContext seven(make_type(7, 35, 1, 12), {});
    History s;
    s.add({1, 5, 9, 13, 17, 21, 35, 8, 77});
    // 1+5+9+13+17+21+35 = 101. Field 8 is the single special, and field 9 (77) is never read.
    expect_values(seven, s.last(),
                  {{"z_num7", 35},
                   {"xh71", 36},
                   {"xc76", 14},
                   {"z_hz", 101},
                   {"f_num1", 8},
                   {"f_num2", 0},
                   {"f_cz", 0},
                   {"f_sd", 255}});

    // A damaged type row asking for 200 numbers reads seven of them.
    IndicatorContext damaged(make_type(200, 35, 200, 12), {});
    // f_hz 85 is 8 + 77, so this type also reads field 9 as a special.
    expect_values(damaged, s.last(), {{"z_hz", 101}, {"f_num1", 8}, {"f_hz", 85}});
}

TEST(IndicatorValues, UnknownCodesAndTheWorkingField) {
    IndicatorContext ctx(dlt_type(), {});
    History h;
    h.add({1, 2, 3, 4, 5, 1, 2});
    // Field 10 is the working field that the code "test" reads.
    h.record(1)[10] = 4242;
    // Codes are matched exactly: case, trailing space and positions the game lacks all give the
    // unknown value.
    for (const char* code : {"", "Z_HZ", "z_hz ", "z_num6ylzf", "xh76zf", "zz"})
        EXPECT_EQ(value(ctx, code, h.last()), kUnknownIndicatorValue) << code;
    EXPECT_FALSE(compile_indicator("z_hzz").known());
    EXPECT_EQ(value(ctx, "test", h.last()), 4242);
    // No current draw: nothing to read, and no value to invent.
    EXPECT_EQ(value(ctx, "z_hz", h.view(0)), 0);
    EXPECT_EQ(value(ctx, "nope", h.view(0)), kUnknownIndicatorValue);
}

TEST(IndicatorValues, PseudoDrawIsEvaluatedAsIfAppended) {
    IndicatorContext ctx(dlt_type(), {3, 0, 2, 20, 1, 5});
    History h = small_history();
    History first_three;
    // Copies fields 1 to 7 of each of the first three draws.
    for (int n = 1; n <= 3; ++n)
        first_three.add(std::vector<int>(&h.record(n)[1], &h.record(n)[8]));
    // The pseudo record starts with its numbers at 0. Filling it with draw 4's numbers must
    // reproduce every catalogue value of the real draw 4, while the record keeps kCandidateIssue
    // as its issue.
    PseudoDrawHistory candidate(first_three.last(), kCandidateIssue);
    EXPECT_EQ(candidate.pseudo()[6], 0);
    const std::vector<int> numbers = {7, 8, 9, 10, 11, 1, 3};
    for (std::size_t i = 0; i < numbers.size(); ++i)
        candidate.pseudo()[i + 1] = numbers[i];
    for (const CatalogueEntry& e : indicator_catalogue())
        EXPECT_EQ(value(ctx, e.code, candidate.view()), value(ctx, e.code, h.view(4))) << e.code;
    EXPECT_EQ(candidate.view().record()[0], kCandidateIssue);
}

// Window of qs = 2 draws before the draw; cold at most 0 times, hot at least 2 times.
TEST(IndicatorValues, ColdWarmHotCounts) {
    // Draw 3 looks back at draws 1 and 2: 2 and 4 appear twice (hot), 1, 3 and 5 once (warm). Draw
    // 4 looks back at draws 2 and 3: 8 and 10 once, and 7, 9 and 11 not at all.
    IndicatorContext ctx(dlt_type(), {2, 0, 2, 20, 1, 5});
    History h = small_history();
    expect_values(ctx, h.view(1), {{"z_lwr_lmgs", 5}, {"z_lwr_wmgs", 0}, {"z_lwr_rmgs", 0}});
    expect_values(ctx, h.view(3), {{"z_lwr_lmgs", 0}, {"z_lwr_wmgs", 3}, {"z_lwr_rmgs", 2}});
    expect_values(ctx, h.view(4), {{"z_lwr_lmgs", 3}, {"z_lwr_wmgs", 2}, {"z_lwr_rmgs", 0}});
    // A window of 0 sees no draws, so all five numbers are cold.
    IndicatorContext none(dlt_type(), {0, 0, 2, 20, 1, 5});
    expect_values(none, h.view(4), {{"z_lwr_lmgs", 5}});
}

TEST(IndicatorValues, DerivedSeriesOfAnyFunction) {
    History h;
    for (int x : {4, 7, 4, 4, 9, 7})
        h.add({x});
    // Reads field 1 of the current draw. Omission traced: 7 is new at draw 2 (2-1 = 1), 9 is new
    // at draw 5 (4), and 7 at draw 6 has three draws since draw 2. The view-based helpers must
    // agree with the columns at every draw.
    auto f = [](const DrawView& v) { return v.field(1); };
    const std::vector<std::int32_t> xs = {4, 7, 4, 4, 9, 7};
    const std::vector<std::int32_t> omission = {0, 1, 1, 0, 4, 3};
    const std::vector<std::int32_t> amplitude = {4, 3, 3, 0, 5, 2};
    EXPECT_EQ(omission_column(xs), omission);
    EXPECT_EQ(amplitude_column(xs), amplitude);
    EXPECT_EQ(omission_amplitude_column(xs), (std::vector<std::int32_t>{0, 1, 0, 1, 4, 1}));
    for (int n = 1; n <= h.count(); ++n) {
        EXPECT_EQ(omission_of(h.view(n), f), omission[n - 1]) << n;
        EXPECT_EQ(amplitude_of(h.view(n), f), amplitude[n - 1]) << n;
    }
}

}  // namespace
}  // namespace duzuvad
