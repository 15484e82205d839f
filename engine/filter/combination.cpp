/*
 * Builds, prints and ranks combinations: a plain binomial coefficient, a conversion from an
 * ascending list, the result-file line, and the unranking that inverts combination_rank by reading
 * the shared binomial table.
 */
#include "engine/filter/combination.h"

#include <algorithm>

#include "engine/data/lottery_type.h"

namespace duzuvad {
namespace {

const combination_detail::Binomials& table() {
    return combination_detail::kBinomials;
}

}  // namespace

std::uint64_t binomial(int n, int k) {
    if (n < 0 || k < 0 || k > n) return 0;
    std::uint64_t r = 1;
    // Multiplying before dividing keeps each partial result the exact binomial C(n−k+i, i), so the
    // division never leaves a remainder: C(5, 2) goes 1·4/1 = 4, then 4·5/2 = 10.
    for (int i = 1; i <= k; ++i)
        r = r * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
    return r;
}

Combination make_combination(const std::vector<int>& ascending) {
    Combination c;
    c.count = static_cast<int>(std::min<std::size_t>(ascending.size(), kMaxPick));
    for (int i = 0; i < c.count; ++i)
        c.n[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(ascending[static_cast<std::size_t>(i)]);
    return c;
}

std::string combination_line(const Combination& c) {
    std::string out;
    for (int i = 0; i < c.count; ++i)
        out += two_digit(c.n[static_cast<std::size_t>(i)]) + " ";
    return out;
}

Combination combination_at_rank(std::uint32_t rank, int count) {
    const auto& t = table().c;
    Combination c;
    c.count = count;
    int a = kMaxPickTop;  // candidate value minus one
    // Positions are filled from the highest down: a is lowered until C(a, i) ≤ rank, the number is
    // a + 1, and C(a, i) is taken off the rank. Rank 0 with count 2 stops at a = 1 (C(1, 2) = 0),
    // giving 2, then at a = 0, giving 1.
    for (int i = count; i >= 1; --i) {
        while (a > 0 && t[static_cast<std::size_t>(a)][static_cast<std::size_t>(i)] > rank)
            --a;
        rank -= t[static_cast<std::size_t>(a)][static_cast<std::size_t>(i)];
        c.n[static_cast<std::size_t>(i - 1)] = static_cast<std::uint8_t>(a + 1);
        --a;
    }
    return c;
}

}  // namespace duzuvad
