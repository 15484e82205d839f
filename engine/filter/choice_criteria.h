#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/filter/filter_conditions.h"
#include "engine/workspace.h"

namespace duzuvad {

// The criteria box of the value choice dialogs ("按条件选择"). Bounds are the typed texts.
struct ChoiceCriteria {
    std::optional<bool> odd;                  // "奇偶": true keeps odd values
    std::optional<bool> prime;                // "质合": true keeps primes (1 counts as prime)
    std::map<int, std::set<int>> remainders;  // "除m余数" checked: m → checked remainders
    std::optional<std::string> tail_digits;   // "尾数": the digits text beside it
    bool amplitude = false;                   // "振幅": |v − current| within the bounds
    std::string amplitude_low, amplitude_high;
    bool range = false;  // "取值范围"
    std::string range_low, range_high;
    bool mean = false;  // "二期均值": (v + current) ÷ 2 within the bounds
    std::string mean_low, mean_high;
};

struct ChoiceSelection {
    std::vector<int> values;  // ascending
    std::string message;      // a criterion without its bounds; nothing is selected then
};

// The values start..end that pass every checked criterion.
ChoiceSelection select_by_criteria(int start, int end, int current, const ChoiceCriteria& c);

// The value a condition's dialog is laid out around: its value at the newest real draw (a
// predict or candidate record at the end is passed over); 0 without a draw or an indicator.
std::int32_t current_value_for(const Workspace& ws, int slot);

// "快速选号" of the self-set dialog: item i (0-based) of the list below checks the numbers n of
// 1..top with n mod m = r.
const std::vector<std::string>& quick_choice_items();
std::vector<int> quick_choice_numbers(int item, int top);

}  // namespace duzuvad
