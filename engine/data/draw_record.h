#pragma once

#include <array>
#include <cstdint>

namespace duzuvad {

inline constexpr int kDrawFields = 51;
inline constexpr int kDrawRecordBytes = kDrawFields * 4;

// Field 0 is the issue, then the main numbers, then the special numbers.
using DrawRecord = std::array<std::int32_t, kDrawFields>;

// Reserved issues sort after every real draw.
inline constexpr std::int32_t kPredictIssue = 9999999;
inline constexpr std::int32_t kCandidateIssue = 9999998;

}  // namespace duzuvad
