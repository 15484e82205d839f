#pragma once

#include <optional>

#include "engine/filter/combination.h"

namespace duzuvad {

// Rules that look at a combination's numbers alone.

// "标准差" within from..to, decided exactly: with K numbers of sum S and square sum Q the
// population standard deviation is sqrt(KQ - S²) / K, so the bounds compare in integers.
bool std_dev_within(const Combination& c, int from, int to);
// "离散系数(%)": standard deviation ÷ mean rounded to three decimals (halves up), as a whole
// number of per mille; the percent bounds compare against it times 10.
int variation_per_mille(const Combination& c);
bool variation_within(const Combination& c, int from, int to);
// The real values, for display.
double std_dev(const Combination& c);

// Distinct values among the K - 1 gaps (1 when K < 3).
int distinct_gaps(const Combination& c);
// "去除等间距组合": K ≥ 3 and every gap the same.
bool all_gaps_equal(const Combination& c);
// "去除特殊连号": a run of four or more consecutive numbers, or every number in a run of two or
// more. For five numbers this is the pair-and-triple / four-in-a-row rule.
bool special_runs(const Combination& c);

}  // namespace duzuvad
