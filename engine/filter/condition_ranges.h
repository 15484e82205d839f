#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/data/lottery_type.h"
#include "engine/filter/filter_conditions.h"

namespace duzuvad {

// What the combinations of a type are made of: `count` numbers out of lowest()..top. `from` is
// the type's own smallest number, which the 大数 rule reads.
struct TypeNumbers {
    int count = 5;
    int from = 1;
    int top = 35;
    // The filter picks from 1..top whatever the type says; a type starting at 0 may hold 0 too.
    int lowest() const { return from < 1 ? 0 : 1; }
};
TypeNumbers type_numbers(const CurrentType& type);

struct ValueRange {
    int from = 0;
    int to = 0;
    bool operator==(const ValueRange&) const = default;
};

struct TypeRange {
    ValueRange range;
    // The type's combinations reach both ends; otherwise the range is only a bound (amplitudes
    // and other indicators that read the history, and a few counts of awkward shape).
    bool reached = false;
};

// The highest position a condition reads (主号六 and 红号六振幅 read 6, 差值7_5 reads 7); 0 for
// conditions over the whole combination.
int read_position(const ConditionSlot& row);
// False when the condition reads a position a draw of `count` numbers does not have: its value
// would not exist.
bool slot_applies(const ConditionSlot& row, int count);

// Every value the condition's indicator can take for a combination of the type lies in this
// range; amplitudes take the previous draw to be a draw of the same type. Nothing for indicators
// the history decides (omissions), for the range conditions and for conditions the type cannot
// evaluate.
std::optional<TypeRange> type_value_range(const ConditionSlot& row, const TypeNumbers& type);

// The values a condition's dialog offers: the table's range widened to type_value_range.
ValueRange offered_range(const ConditionSlot& row, const TypeNumbers& type);

// The refusal of a run (or, with action "检验", of a condition check) whose enabled conditions
// read positions the type does not have, naming them; empty when there are none.
std::string unusable_conditions_message(const FilterConditions& conditions, int count,
                                        std::string_view action = "过滤");

}  // namespace duzuvad
