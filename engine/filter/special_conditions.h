#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/filter/condition_slots.h"
#include "engine/filter/filter_conditions.h"

namespace duzuvad {

// One condition of the blue or back-area page. Which fields count depends on the slot.
struct SpecialCondition {
    bool enabled = false;
    int choice = 0;  // blue choice conditions: the kept item (0 or 1)
    ValueList values;
    std::optional<double> low;  // blue mean conditions: the typed bounds
    std::optional<double> high;
    bool tolerant = false;
};

enum class SpecialPage : unsigned char { blue, back };

// The conditions of the "蓝号过滤" or "副区过滤" page.
class SpecialConditions {
public:
    explicit SpecialConditions(SpecialPage page) : page_(page) { reset(); }
    SpecialPage page() const { return page_; }

    // The page's "重置": every condition off and empty, custom formulas removed, every special
    // number selectable and no bankers.
    void reset();

    // Slots of the page's table (blue 1..13, back 1..8); others are ignored.
    const SpecialCondition& condition(int slot) const;
    void set_enabled(int slot, bool on);
    bool set_values(int slot, const ValueList& values);
    bool set_choice(int slot, int choice);
    bool set_bounds(int slot, std::optional<double> low, std::optional<double> high);
    bool set_tolerant(int slot, bool on);
    std::string values_text(int slot) const;

    TotalTolerance total;
    bool custom_enabled = false;
    CustomList custom{kMaxSpecialCustomEntries};

    // Back page: selectable and banker special numbers.
    const NumberFlags& selectable() const { return selectable_; }
    const NumberFlags& bankers() const { return bankers_; }
    void set_selectable(const NumberFlags& flags) { selectable_ = flags; }
    // More than two bankers clear them all and give the refusal message.
    EditOutcome set_bankers(const NumberFlags& flags);
    std::vector<int> selectable_numbers(int from, int top) const;
    std::vector<int> banker_numbers(int from, int top) const;

    bool operator==(const SpecialConditions&) const = default;

private:
    bool assigned(int slot) const;

    SpecialPage page_;
    std::array<SpecialCondition, 15> slots_{};
    NumberFlags selectable_{};
    NumberFlags bankers_{};
};

inline constexpr const char* kTooManyBackBankersMessage = "选择副区胆码不能大于2个";

}  // namespace duzuvad
