#pragma once

#include <array>
#include <string>

namespace duzuvad {

inline constexpr int kMinParts = 2;
inline constexpr int kMaxParts = 15;

// For k = 2..15 parts of the range 1..top, bounds[k][p] is the largest number of part p
// (bounds[k][0] = 0). The last (top mod k) parts are one number longer.
struct PartitionTables {
    std::array<std::array<int, kMaxParts + 1>, kMaxParts + 1> bounds{};
    int top = 0;

    void build(int cur_zh_to);
    // Part 1..k holding x, or 0 when x is outside 1..top or k is out of range.
    int part_of(int k, int x) const;
    int low(int k, int p) const { return bounds[k][p - 1] + 1; }
    int high(int k, int p) const { return bounds[k][p]; }
};

// "二" ... "十五".
std::string chinese_number(int n);

// The text of the settings page that explains the partitions, with LF line ends.
std::string partition_description(const PartitionTables& tables);

}  // namespace duzuvad
