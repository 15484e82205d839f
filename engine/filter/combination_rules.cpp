/*
 * Decides the rules that look only at a combination's own numbers. A shared moments pass gives the
 * count, the sum and the integer spread, from which the standard-deviation and variation rules
 * decide their bounds exactly in integers. Gap scans over neighbouring entries decide the
 * gap-count, equal-gap and run rules.
 */
#include "engine/filter/combination_rules.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace duzuvad {
namespace {

struct Moments {
    std::int64_t k = 0;
    std::int64_t sum = 0;
    std::int64_t spread = 0;  // K·Σx² − (Σx)² = K² · variance
};

Moments moments(const Combination& c) {
    Moments m;
    std::int64_t squares = 0;
    for (int i = 0; i < c.count; ++i) {
        std::int64_t x = c.n[static_cast<std::size_t>(i)];
        m.sum += x;
        squares += x * x;
    }
    m.k = c.count;
    // For 1, 2, 3: K = 3, sum = 6, squares = 14, so spread = 42 − 36 = 6 and variance = 6 / 9.
    m.spread = m.k * squares - m.sum * m.sum;
    return m;
}

int gap(const Combination& c, int i) {
    return c.n[static_cast<std::size_t>(i)] - c.n[static_cast<std::size_t>(i - 1)];
}

}  // namespace

bool std_dev_within(const Combination& c, int from, int to) {
    Moments m = moments(c);
    // sqrt(spread)/K lies in from..to exactly when (from·K)² ≤ spread ≤ (to·K)². A bound of from ≤
    // 0 is always met. For 1, 2, 3 with 0..1: hi = 3, 6 ≤ 9 passes.
    if (m.k == 0 || to < 0) return false;
    std::int64_t lo = std::int64_t{from} * m.k;
    std::int64_t hi = std::int64_t{to} * m.k;
    return (from <= 0 || lo * lo <= m.spread) && m.spread <= hi * hi;
}

int variation_per_mille(const Combination& c) {
    Moments m = moments(c);
    if (m.sum <= 0 || m.spread <= 0) return 0;
    // The largest p with (2p − 1)·S ≤ 2000·sqrt(spread), i.e. ((2p − 1)·S)² ≤ 4e6·spread.
    auto fits = [&](std::int64_t p) {
        std::int64_t lhs = (2 * p - 1) * m.sum;
        return lhs <= 0 || lhs * lhs <= 4'000'000 * m.spread;
    };
    // The floating estimate of round(1000·sqrt(spread)/S) is only a start; the exact integer test
    // below settles it. For 1, 2, 3: fits(408) holds (4890² ≤ 24e6), fits(409) fails, so the
    // result is 408.
    auto p = static_cast<std::int64_t>(
        std::floor(1000.0 * std::sqrt(static_cast<double>(m.spread)) / m.sum + 0.5));
    while (fits(p + 1))
        ++p;
    while (p > 0 && !fits(p))
        --p;
    return static_cast<int>(p);
}

bool variation_within(const Combination& c, int from, int to) {
    std::int64_t p = variation_per_mille(c);
    // Percent bounds 40..41 accept 400..410 per mille.
    return std::int64_t{from} * 10 <= p && p <= std::int64_t{to} * 10;
}

double std_dev(const Combination& c) {
    Moments m = moments(c);
    return m.k == 0 ? 0.0 : std::sqrt(static_cast<double>(m.spread)) / static_cast<double>(m.k);
}

int distinct_gaps(const Combination& c) {
    if (c.count < 3) return 1;
    std::uint64_t seen = 0;
    for (int i = 1; i < c.count; ++i)
        seen |= std::uint64_t{1} << (gap(c, i) & 63);
    return std::popcount(seen);
}

bool all_gaps_equal(const Combination& c) {
    if (c.count < 3) return false;
    for (int i = 2; i < c.count; ++i)
        if (gap(c, i) != gap(c, 1)) return false;
    return true;
}

bool special_runs(const Combination& c) {
    bool every_in_run = c.count > 0;
    int run = 1;
    // The loop runs to i == count so the last run is closed too. For example, 1 2 5 6 gives two
    // runs of two, which is true; 1 2 3 4 9 holds a run of four, which is also true.
    for (int i = 1; i <= c.count; ++i) {
        if (i < c.count && gap(c, i) == 1) {
            ++run;
            continue;
        }
        if (run >= 4) return true;
        if (run == 1) every_in_run = false;
        run = 1;
    }
    return every_in_run;
}

}  // namespace duzuvad
