#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/filter/combination.h"

namespace duzuvad {

// Kept special numbers: single blue numbers or back-area pairs (smaller first).
struct SpecialResult {
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    bool operator==(const SpecialResult&) const = default;
};

struct SpecialResults {
    int per_result = 1;  // 1 blue number or 2 back-area numbers
    std::vector<SpecialResult> items;
    int count() const { return static_cast<int>(items.size()); }
};

// A paired entry: K main numbers, then the special numbers.
struct PairedEntry {
    Combination main;
    std::array<std::uint8_t, 2> special{};
    int special_count = 0;
    int level = 0;  // prize level after the paired prize check; 0 no prize
    bool operator==(const PairedEntry&) const = default;
};

inline constexpr int kMaxPairedEntries = 50000;

struct PairedResults {
    std::vector<PairedEntry> items;
    int count() const { return static_cast<int>(items.size()); }
};

}  // namespace duzuvad
