/*
 * Checks the pure combination rules special_runs, all_gaps_equal, std_dev and variation_per_mille,
 * with their range tests. Spot cases are used first, then exhaustive sweeps over every 5-of-35
 * combination compare the rules with independent integer arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/filter/combination_rules.h"

namespace duzuvad {
namespace {

Combination combo(std::vector<int> n) {
    return make_combination(n);
}

TEST(CombinationRules, SpecialRunsAndEqualGaps) {
    struct Case {
        std::vector<int> numbers;
        bool runs;
        bool equal_gaps;
    };
    // A lone pair such as {4, 5} already counts as a run; a single number has no gaps to compare.
    const Case cases[] = {
        {{1, 2, 3, 4, 9}, true, false},
        {{1, 2, 5, 6, 7}, true, false},
        {{1, 2, 3, 6, 7}, true, false},
        {{1, 2, 4, 5, 9}, false, false},
        {{3, 8, 13, 18, 23}, false, true},
        {{3, 8, 13, 18, 24}, false, false},
        {{1, 2, 3, 4, 10, 20}, true, false},  // six numbers: a run of four
        {{1, 2, 5, 6, 10, 11}, true, false},  // every number in a pair
        {{1, 2, 5, 6, 10, 20}, false, false},
        {{4, 5}, true, false},
        {{4}, false, false},
    };
    for (const Case& c : cases) {
        // The first number is streamed so a failure shows which case broke.
        EXPECT_EQ(special_runs(combo(c.numbers)), c.runs) << c.numbers[0];
        EXPECT_EQ(all_gaps_equal(combo(c.numbers)), c.equal_gaps) << c.numbers[0];
    }
}

// For five numbers the rule is the pair/triple and four-in-a-row test on d1 > ... > d5.
TEST(CombinationRules, SpecialRunsMatchTheFiveNumberRuleEverywhere) {
    // The nested ascending loops visit all C(35,5) = 324632 combinations exactly once with a < b <
    // c < d < e.
    for (int a = 1; a <= 31; ++a)
        for (int b = a + 1; b <= 32; ++b)
            for (int c = b + 1; c <= 33; ++c)
                for (int d = c + 1; d <= 34; ++d)
                    for (int e = d + 1; e <= 35; ++e) {
                        // The d-names run downward, so d1 is the largest number. For example, {1,
                        // 2, 3, 6, 7} gives d1 - d2 = 1 and d3 - d5 = 2, so the rule is true.
                        int d1 = e, d2 = d, d3 = c, d4 = b, d5 = a;
                        bool rule = (d1 - d2 == 1 && d3 - d5 == 2) ||
                                    (d1 - d3 == 2 && d4 - d5 == 1) || d1 - d4 == 3 || d2 - d5 == 3;
                        ASSERT_EQ(special_runs(combo({a, b, c, d, e})), rule);
                    }
}

// Standard deviation and coefficient of variation compare exactly at their bounds: a coefficient
// of exactly 0.300 is within 20..30 percent, and a standard deviation of exactly 2 is within 2..2.
TEST(CombinationRules, SpreadBoundsAreExact) {
    // For 1..5 the mean is 3 and the population standard deviation is sqrt(2). sqrt(2) / 3 =
    // 0.4714 rounds to 471 per mille.
    EXPECT_EQ(variation_per_mille(combo({1, 2, 3, 4, 5})), 471);  // sqrt(2) / 3
    EXPECT_NEAR(std_dev(combo({1, 2, 3, 4, 5})), std::sqrt(2.0), 1e-12);
    int exact_cv = 0, exact_sd = 0;
    for (int a = 1; a <= 31; ++a)
        for (int b = a + 1; b <= 32; ++b)
            for (int c = b + 1; c <= 33; ++c)
                for (int d = c + 1; d <= 34; ++d)
                    for (int e = d + 1; e <= 35; ++e) {
                        Combination x = combo({a, b, c, d, e});
                        long long s = a + b + c + d + e;
                        long long q = a * a + b * b + c * c + d * d + e * e;
                        // spread is 25 times the population variance, so std dev = sqrt(spread) /
                        // 5 and the coefficient = sqrt(spread) / s. For 1..5, s = 15 and q = 55,
                        // so spread = 275 - 225 = 50.
                        long long spread = 5 * q - s * s;
                        // sqrt(spread) / s == 0.3 squared and multiplied through gives 100 *
                        // spread == 9 * s * s, which keeps the check in exact integers.
                        if (100 * spread == 9 * s * s) {  // coefficient exactly 0.3
                            ++exact_cv;
                            ASSERT_EQ(variation_per_mille(x), 300);
                            ASSERT_TRUE(variation_within(x, 20, 30));
                            ASSERT_FALSE(variation_within(x, 31, 40));
                        }
                        // sqrt(spread) / 5 == 2 exactly when spread is 100.
                        if (spread == 100) {  // standard deviation exactly 2
                            ++exact_sd;
                            ASSERT_TRUE(std_dev_within(x, 2, 2));
                            ASSERT_FALSE(std_dev_within(x, 0, 1));
                            ASSERT_FALSE(std_dev_within(x, 3, 9));
                        }
                        long double cv = 1000.0L * std::sqrt(static_cast<long double>(spread)) / s;
                        long double frac = cv - std::floor(cv);
                        // Values within 1e-9 of a .5 fraction are skipped, because floating
                        // rounding could go either way there.
                        if (std::fabs(frac - 0.5L) > 1e-9L) {
                            ASSERT_EQ(variation_per_mille(x), static_cast<int>(std::llround(cv)));
                        }
                    }
    // Both counters must be non-zero, otherwise the exact-bound assertions above never ran.
    EXPECT_GT(exact_cv, 0);
    EXPECT_GT(exact_sd, 0);
}

}  // namespace
}  // namespace duzuvad
