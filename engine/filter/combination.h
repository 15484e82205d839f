#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace duzuvad {

inline constexpr int kMaxPick = 7;      // most main numbers a type may draw
inline constexpr int kMaxPickTop = 49;  // largest number a type may use

// A set of main numbers, kept ascending.
struct Combination {
    int count = 0;
    std::array<std::uint8_t, kMaxPick> n{};

    std::uint64_t mask() const {
        std::uint64_t m = 0;
        for (int i = 0; i < count; ++i)
            m |= std::uint64_t{1} << n[static_cast<std::size_t>(i)];
        return m;
    }
    bool contains(int x) const {
        for (int i = 0; i < count; ++i)
            if (n[static_cast<std::size_t>(i)] == x) return true;
        return false;
    }
    std::vector<int> numbers() const { return std::vector<int>(n.begin(), n.begin() + count); }
    bool operator==(const Combination&) const = default;
};

// Numbers 1..49, ascending and distinct, at most seven of them; nothing is checked here.
Combination make_combination(const std::vector<int>& ascending);

// "03 07 15 22 31": two-digit numbers each followed by one space (the result file's line).
std::string combination_line(const Combination& c);

namespace combination_detail {
struct Binomials {
    std::array<std::array<std::uint32_t, kMaxPick + 2>, kMaxPickTop + 2> c{};
    constexpr Binomials() {
        for (int n = 0; n <= kMaxPickTop + 1; ++n) {
            c[static_cast<std::size_t>(n)][0] = 1;
            for (int k = 1; k <= kMaxPick + 1; ++k)
                c[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] =
                    n == 0 ? 0
                           : c[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k - 1)] +
                                 c[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k)];
        }
    }
};
inline constexpr Binomials kBinomials{};
}  // namespace combination_detail

// The combinatorial number system: every set of k numbers from 1..49 has a rank below C(49, k),
// so a result fits in 27 bits whatever the type.
inline std::uint32_t combination_rank(const Combination& c) {
    std::uint32_t r = 0;
    for (int i = 0; i < c.count; ++i)
        r += combination_detail::kBinomials
                 .c[c.n[static_cast<std::size_t>(i)] - 1u][static_cast<std::size_t>(i + 1)];
    return r;
}
Combination combination_at_rank(std::uint32_t rank, int count);
std::uint64_t binomial(int n, int k);

}  // namespace duzuvad
