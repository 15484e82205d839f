#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analysis/indicator_analysis.h"

namespace duzuvad {

inline constexpr const char* kSegmentLengthMessage = "区段长度不能小于1";

// "分项统计": what the draws' values are counted by.
enum class ItemKind { parity, prime, zone, remainder };

struct ItemCounts {
    std::vector<std::string> labels;  // "奇" "偶", "质" "合", zone numbers from 1, remainders
    std::vector<std::int64_t> counts;
    std::int64_t draws = 0;  // draws counted (a zone count leaves values above high out)
    std::string memo;        // the zones' line for ItemKind::zone
    // kZoneCountMessage or kDivisorMessage for n below 1; nothing counted then.
    std::string message;
};

// Counts of the values of the draws from..to (0-based, kept within the series, reversed: the
// draws between). n is the zones or the divisor; parity and prime ignore it. Odd is v mod 2 ≠ 0,
// remainders run 0 … n−1 for negative values too, a value above high falls in no zone.
ItemCounts item_counts(const AnalysisSeries& series, int from, int to, ItemKind kind, int n);

// "按期数分段走势": one segment of draws, 0-based and both included.
struct Segment {
    int first = 0;
    int last = 0;
    int draws() const { return last - first + 1; }
};

// The series of `count` draws cut from the last draw backwards, newest first: the first segment
// has (length − position) mod length draws when that is positive, else length; every further one
// length; the oldest what remains. Empty for a length below 1 (refused: kSegmentLengthMessage).
std::vector<Segment> cut_segments(int count, int length, int position);

// The figures "区段总和", "区段平均值", "区段最大值", "区段最小值", "区段平均振幅", "相同个数".
std::vector<std::string> segment_figure_names();
// The figure `name` of each segment of the values, in the segments' order.
std::vector<std::int32_t> segment_figures(std::span<const std::int32_t> values,
                                          const std::vector<Segment>& segments,
                                          std::string_view name);

// "遗漏值走势": per draw the omission of its value (looking back over the whole series) and
// its absolute change from the draw before (0 at the first draw).
struct OmissionTrend {
    std::vector<std::int32_t> omission;
    std::vector<std::int32_t> change;
};
OmissionTrend omission_trend(const std::vector<std::int32_t>& values);

// "单个取值遗漏走势": every draw up to `end` where `value` came, with the omission before it (as
// omission_column counts it), and the current omission at `end`: the draws since the value last
// came, `end` included; 0 when it came at `end`, end + 1 when it never came.
struct ValueOccurrence {
    int draw = 0;  // 0-based
    std::int32_t omission = 0;
};
struct SingleValueOmissions {
    std::vector<ValueOccurrence> occurrences;
    std::int64_t current = 0;
};
SingleValueOmissions single_value_omissions(const std::vector<std::int32_t>& values,
                                            std::int32_t value, int end);

// "余数走势图": `cb_ysstyle` 0 … 5, "除三、除四、除五余数" … "除十四、除十五余数".
std::vector<std::string> remainder_style_names();
// The divisors of a style; none outside 0 … 5.
std::vector<int> remainder_divisors(int style);
// v mod divisor as 0 … divisor − 1 (negative values too); the divisor is at least 1.
std::int32_t remainder_of(std::int32_t v, int divisor);
// remainder_of of every value; empty for a divisor below 1.
std::vector<std::int32_t> remainder_band(std::span<const std::int32_t> values, int divisor);

}  // namespace duzuvad
