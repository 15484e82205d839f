#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/filter/condition_listing.h"
#include "engine/workspace.h"

namespace duzuvad {

// Which judged lines the report shows: 1 all, 2 only the right ones, 3 only the wrong ones;
// 0 (the choice dialog closed without "确定") shows the wrong ones. Unjudged lines always show.
enum class CheckDisplay : int { closed = 0, all = 1, only_right = 2, only_wrong = 3 };

struct ConditionCheckReport {
    bool ok = false;
    std::string message;  // why there is no report
    std::string text;     // UTF-8 with LF line ends
};

// "条件对错": every set condition judged on the stored draw with this issue, its values taken in
// place (looking back from that draw), each switch judged by the filter's own rule, so that
// "正确" means the filter would have kept the draw.
ConditionCheckReport condition_check(const Workspace& ws, const FilterConditions& conditions,
                                     std::int32_t issue, CheckDisplay display);

// Writes the report as "database/showcond.txt" (GBK, CR LF); empty on success.
std::string write_condition_check(const std::filesystem::path& app_dir,
                                  const ConditionCheckReport& report);

}  // namespace duzuvad
