#pragma once

#include <cstdint>

#include "engine/filter/combination.h"

// Small helpers shared by the two halves of CandidateValues (set-up and per-combination features).
namespace duzuvad::candidate_arithmetic {

constexpr std::uint64_t bit(int x) {
    return std::uint64_t{1} << x;
}

inline std::int64_t tail(std::int64_t x) {
    return x % 10;
}

inline int number(const Combination& c, int i) {
    return c.n[static_cast<std::size_t>(i)];
}

}  // namespace duzuvad::candidate_arithmetic
