/*
 * Keeps the conditions of the blue or back-area page along with the flags for selectable and
 * banker special numbers. Every slot setter first asks assigned(), which looks the slot up in the
 * page's table. Blue slots of the total-tolerance or custom-group kinds are not edited here.
 * Setters return false for an unassigned or disabled slot, or for a slot of the wrong kind.
 */
#include "engine/filter/special_conditions.h"

#include <algorithm>

namespace duzuvad {

void SpecialConditions::reset() {
    for (auto& c : slots_)
        c = SpecialCondition{};
    total = TotalTolerance{};
    custom_enabled = false;
    custom.clear();
    selectable_.fill(true);
    // Flags are indexed by number, and index 0 is no number.
    selectable_[0] = false;
    bankers_.fill(false);
}

bool SpecialConditions::assigned(int slot) const {
    if (page_ == SpecialPage::blue) {
        const BlueSlot* row = blue_slot(slot);
        return row && row->kind != BlueKind::total_tolerance && row->kind != BlueKind::custom_group;
    }
    return back_slot(slot) != nullptr;
}

const SpecialCondition& SpecialConditions::condition(int slot) const {
    // An unassigned slot reads as a shared default: off, empty and without bounds.
    static const SpecialCondition kNone{};
    return assigned(slot) ? slots_[static_cast<std::size_t>(slot)] : kNone;
}

void SpecialConditions::set_enabled(int slot, bool on) {
    if (!assigned(slot)) return;
    SpecialCondition& c = slots_[static_cast<std::size_t>(slot)];
    c.enabled = on;
    // Turning a condition off drops its values and tolerance, so turning it back on starts empty.
    if (!on) {
        c.values.clear();
        c.tolerant = false;
    }
}

bool SpecialConditions::set_values(int slot, const ValueList& values) {
    if (!assigned(slot) || !slots_[static_cast<std::size_t>(slot)].enabled) return false;
    if (page_ == SpecialPage::blue && blue_slot(slot)->kind != BlueKind::value_set) return false;
    slots_[static_cast<std::size_t>(slot)].values = normalized_values(values);
    return true;
}

bool SpecialConditions::set_choice(int slot, int choice) {
    if (page_ != SpecialPage::blue || !assigned(slot)) return false;
    // Only the two items 0 and 1 exist.
    if (blue_slot(slot)->kind != BlueKind::choice || (choice != 0 && choice != 1)) return false;
    slots_[static_cast<std::size_t>(slot)].choice = choice;
    return true;
}

bool SpecialConditions::set_bounds(int slot, std::optional<double> low,
                                   std::optional<double> high) {
    if (page_ != SpecialPage::blue || !assigned(slot)) return false;
    if (blue_slot(slot)->kind != BlueKind::mean) return false;
    slots_[static_cast<std::size_t>(slot)].low = low;
    slots_[static_cast<std::size_t>(slot)].high = high;
    return true;
}

bool SpecialConditions::set_tolerant(int slot, bool on) {
    if (!assigned(slot) || !slots_[static_cast<std::size_t>(slot)].enabled) return false;
    slots_[static_cast<std::size_t>(slot)].tolerant = on;
    return true;
}

std::string SpecialConditions::values_text(int slot) const {
    std::string out;
    for (int v : condition(slot).values)
        out += std::to_string(v) + "  ";
    return out;
}

EditOutcome SpecialConditions::set_bankers(const NumberFlags& flags) {
    // Index 0 is not counted. Three or more flags clear every banker instead of keeping the old
    // ones.
    if (std::count(flags.begin() + 1, flags.end(), true) > 2) {
        bankers_.fill(false);
        return EditOutcome{false, kTooManyBackBankersMessage};
    }
    bankers_ = flags;
    bankers_[0] = false;
    return EditOutcome{true, {}};
}

std::vector<int> SpecialConditions::selectable_numbers(int from, int top) const {
    std::vector<int> out;
    // The range is clipped to 1..kMaxNumber, so a from of 0 starts at 1.
    for (int n = std::max(from, 1); n <= std::min(top, kMaxNumber); ++n)
        if (selectable_[static_cast<std::size_t>(n)]) out.push_back(n);
    return out;
}

std::vector<int> SpecialConditions::banker_numbers(int from, int top) const {
    std::vector<int> out;
    for (int n = std::max(from, 1); n <= std::min(top, kMaxNumber); ++n)
        if (bankers_[static_cast<std::size_t>(n)]) out.push_back(n);
    return out;
}

}  // namespace duzuvad
