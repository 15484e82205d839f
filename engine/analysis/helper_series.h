#pragma once

#include <vector>

#include "engine/analysis/indicator_analysis.h"
#include "engine/data/draw_view.h"

namespace duzuvad {

// The series the "过滤助手" of the group dialogs shows, one value per draw of the history, oldest
// first, with the range of counts a draw can reach. Neither has an expression: the group is no
// formula, so it cannot be exported to the filter.

// How many of the group's numbers each draw's main_count main numbers hold.
AnalysisSeries group_count_series(const DrawView& history, int main_count,
                                  const std::vector<int>& group);

// How many of the draw's main numbers end in one of the digits; with count_once every digit counts
// once however many numbers end in it (the filter's own tail rule).
AnalysisSeries tail_count_series(const DrawView& history, int main_count,
                                 const std::vector<int>& digits, bool count_once);

// "号码组：01 05 12 的出现奖号个数走势图（过滤助手）".
std::string group_count_caption(const std::vector<int>& group);
// "尾号组：0 3 的出现尾号个数走势图（过滤助手）".
std::string tail_count_caption(const std::vector<int>& digits);

}  // namespace duzuvad
