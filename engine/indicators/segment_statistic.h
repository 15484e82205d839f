#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/data/draw_view.h"

namespace duzuvad {

// A statistic of working field 10 over the draws from first_issue to last_issue (both
// included), walking back from last_issue to first_issue or to the start of the history. When
// no draw has last_issue the walk starts at the view's current draw, where the shared cursor
// would have stayed. Names: "区段总和", "区段平均值", "区段最大值", "区段最小值", "区段平均振幅",
// "相同个数"; any other name, and an empty segment, give 0. Averages round halves to even.
std::int32_t segment_statistic(const DrawView& history, std::int32_t first_issue,
                               std::int32_t last_issue, std::string_view name);

// The same statistic of a span of values (in either order); 0 for an empty span.
std::int32_t segment_statistic(std::span<const std::int32_t> values, std::string_view name);

}  // namespace duzuvad
