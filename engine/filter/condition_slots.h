#pragma once

#include <span>
#include <string_view>

namespace duzuvad {

// Slot numbers under which conditions are saved, judged and reported as the last failure.
inline constexpr int kMainSlotCount = 1402;
inline constexpr int kSpecialSlotCount = 200;
inline constexpr int kLastValueSlot = 133;
inline constexpr int kStdDevSlot = 34;
inline constexpr int kVariationSlot = 35;
inline constexpr int kGapCountSlot = 14;
inline constexpr int kCustomGroupSlot = 500;
inline constexpr int kCustomFailureSlot = 134;  // any custom-indicator entry
inline constexpr int kSelectableSlot = 940;
inline constexpr int kBankerSlot = 941;
inline constexpr int kNoHistorySlot = 942;
inline constexpr int kNoEqualGapsSlot = 943;
inline constexpr int kNoSpecialRunsSlot = 944;
inline constexpr int kTotalToleranceSlot = 945;
inline constexpr int kSelfGroupSlot = 951;   // also entry 1
inline constexpr int kTailGroupSlot = 1351;  // also entry 1
inline constexpr int kMaxCustomEntries = 400;
inline constexpr int kMaxSelfEntries = 400;
inline constexpr int kMaxTailEntries = 50;
inline constexpr int kMaxSpecialCustomEntries = 50;
inline constexpr int kSpecialCustomGroupSlot = 150;
inline constexpr int kMaxValues = 2001;  // capacity of a value list
inline constexpr int kMaxCustomValue = 1000;
inline constexpr int kMaxTotalTolerance = 100;

inline constexpr int custom_entry_slot(int k) {
    return kCustomGroupSlot + k;
}
inline constexpr int self_entry_slot(int k) {
    return kSelfGroupSlot - 1 + k;
}
inline constexpr int tail_entry_slot(int k) {
    return kTailGroupSlot - 1 + k;
}

// What a slot of the main table holds.
enum class SlotKind : unsigned char {
    unassigned,
    value_set,
    range,
    custom_group,
    custom_entry,
    selectable,
    banker,
    switch_flag,
    total_tolerance,
    self_group_and_entry,
    self_entry,
    tail_group_and_entry,
    tail_entry,
};
SlotKind main_slot_kind(int slot);

// How the values of a condition are picked in the window.
enum class ChoiceDialog : unsigned char {
    cells,                // cell dialog without the criteria box
    cells_with_criteria,  // cell dialog with the criteria box and the current value
    check_list,           // the 0-2000 check list
    typed_bounds,         // two typed bounds
    choice_box,           // a two-item combo box (blue page)
};

// One end of an offered value range: base + per_count·K + per_top·top + per_from·from, where for
// the main area K is the count of main numbers and top the largest main number, and for the
// special pages top is the largest special number and from the smallest.
struct OfferedBound {
    int base = 0;
    int per_count = 0;
    int per_top = 0;
    int per_from = 0;
    constexpr int at(int count, int top, int from = 1) const {
        return base + per_count * count + per_top * top + per_from * from;
    }
};

struct ConditionSlot {
    int slot;
    std::string_view label;    // used by the summary and the history check
    std::string_view caption;  // the window's caption
    std::string_view stem;     // control names: cb_<stem>, e_<stem>, b_<stem>, cb_<stem>rc
    std::string_view code;     // indicator code; empty for range and choice conditions
    OfferedBound from;
    OfferedBound to;
    ChoiceDialog dialog;
    int check_rank;  // place in the fixed leading check order, 0 for the rest
};

// Value-set and range conditions of the main area, in slot order.
std::span<const ConditionSlot> main_condition_slots();
// The row of a value-set or range slot, or nullptr.
const ConditionSlot* main_condition_slot(int slot);

// Switches and list groups of the main area.
struct GroupSlot {
    int slot;
    std::string_view label;
    std::string_view caption;
};
std::span<const GroupSlot> main_group_slots();
const GroupSlot* main_group_slot(int slot);

// The blue page (one special number).
enum class BlueKind : unsigned char { choice, value_set, mean, total_tolerance, custom_group };
struct BlueSlot {
    int slot;
    std::string_view label;
    std::string_view stem;
    BlueKind kind;
    OfferedBound from;
    OfferedBound to;
    std::string_view first_choice;   // choice conditions: item 0 and item 1
    std::string_view second_choice;  //
    int period;                      // mean conditions: draws averaged
};
std::span<const BlueSlot> blue_slots();
const BlueSlot* blue_slot(int slot);

// The back-area page (a pair of special numbers). Slot 0 marks a condition the page shows but the
// file does not store.
struct BackSlot {
    int slot;
    std::string_view label;
    std::string_view stem;
    std::string_view code;
    OfferedBound from;
    OfferedBound to;
};
std::span<const BackSlot> back_slots();
const BackSlot* back_slot(int slot);
inline constexpr int kBlueTotalSlot = 14;
inline constexpr int kBackTotalSlot = 9;
inline constexpr int kBackSelectableSlot = 10;
inline constexpr int kBackBankerSlot = 11;

}  // namespace duzuvad
