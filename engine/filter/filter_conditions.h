#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/filter/condition_slots.h"

namespace duzuvad {

inline constexpr int kMaxNumber = 49;  // largest number any lottery type may use

using ValueList = std::vector<std::int32_t>;
using NumberFlags = std::array<bool, kMaxNumber + 1>;  // index 1..49

// A value-set condition (or, with bounds, a range condition).
struct ValueCondition {
    bool enabled = false;
    ValueList values;  // ascending, no repeats
    bool tolerant = false;
    // Range conditions only: the typed bounds; empty when nothing was typed.
    std::optional<int> from;
    std::optional<int> to;
};

struct CustomEntry {
    std::string formula;
    ValueList values;
    bool tolerant = false;
    std::string line;  // as the list box shows it
};

struct SelfSetEntry {
    std::vector<int> numbers;  // ascending, distinct, 1..49
    ValueList counts;
    bool tolerant = false;
    std::string line;
};

struct TailEntry {
    std::vector<int> digits;  // ascending, distinct, 0..9
    ValueList counts;
    bool tolerant = false;
    bool count_once = true;
    std::string line;
};

struct TotalTolerance {
    bool enabled = false;
    int from = 0;
    int to = 3;
};

// Outcome of an editing operation: empty message when it was done.
struct EditOutcome {
    bool done = false;
    std::string message;
};

// The custom-indicator list of a page: formulas with their values, at most `capacity` entries.
class CustomList {
public:
    explicit CustomList(int capacity) : capacity_(capacity) {}
    const std::vector<CustomEntry>& entries() const { return entries_; }
    int size() const { return static_cast<int>(entries_.size()); }
    int capacity() const { return capacity_; }
    // "添加": nothing for a blank formula; refused when the list is full or the formula does not
    // fit the condition file.
    EditOutcome add(const std::string& formula, const ValueList& values, bool tolerant);
    EditOutcome remove(int index);  // 1-based
    EditOutcome modify(int index, const ValueList& values, bool tolerant);
    // The reset keeps the formulas and empties their values.
    void clear_values();
    void clear() { entries_.clear(); }
    // As a condition file holds them (clipped to the capacity).
    void load(std::vector<CustomEntry> entries);

    bool operator==(const CustomList&) const = default;

private:
    int capacity_;
    std::vector<CustomEntry> entries_;
};

// Every condition of the main page of the combination window.
class FilterConditions {
public:
    FilterConditions() { reset(); }

    // "重置": every number selectable, no bankers, every value-set, range and switch condition off
    // and empty, the self-set and tail lists emptied; the custom-indicator entries stay but lose
    // their values. The total tolerance and the group boxes keep their state.
    void reset();

    // Value-set and range conditions, by slot (1..133). Unchecking clears values and tolerance.
    const ValueCondition& condition(int slot) const;
    void set_enabled(int slot, bool on);
    // Only an enabled condition takes values; they are kept ascending without repeats.
    bool set_values(int slot, const ValueList& values);
    bool set_tolerant(int slot, bool on);
    bool set_bounds(int slot, std::optional<int> from, std::optional<int> to);
    // The edit beside a condition: each value followed by two spaces.
    std::string values_text(int slot) const;

    // Candidate and banker numbers.
    const NumberFlags& selectable() const { return selectable_; }
    const NumberFlags& bankers() const { return bankers_; }
    void set_selectable(const NumberFlags& flags) { selectable_ = flags; }
    // More than max_bankers numbers clear every banker and give the refusal message.
    EditOutcome set_bankers(const NumberFlags& flags, int max_bankers);
    std::vector<int> selectable_numbers(int top) const;
    std::vector<int> banker_numbers(int top) const;

    // Switches and total tolerance.
    bool no_history = false;
    bool no_equal_gaps = false;
    bool no_special_runs = false;
    TotalTolerance total;

    // Custom-indicator conditions.
    bool custom_enabled = false;
    CustomList custom{kMaxCustomEntries};

    // Self-set conditions.
    bool self_enabled = false;
    const std::vector<SelfSetEntry>& self_sets() const { return self_; }
    EditOutcome add_self_set(const std::vector<int>& numbers, const ValueList& counts,
                             bool tolerant);
    EditOutcome remove_self_set(int index);
    EditOutcome modify_self_set(int index, const std::vector<int>& numbers, const ValueList& counts,
                                bool tolerant);

    // Tail settings.
    bool tail_enabled = false;
    const std::vector<TailEntry>& tails() const { return tails_; }
    EditOutcome add_tail(const std::vector<int>& digits, const ValueList& counts, bool tolerant,
                         bool count_once);
    EditOutcome remove_tail(int index);
    EditOutcome modify_tail(int index, const std::vector<int>& digits, const ValueList& counts,
                            bool tolerant, bool count_once);

    // The loader sets entries as a condition file holds them, with the loader's list lines.
    void load_self_sets(std::vector<SelfSetEntry> entries) { self_ = std::move(entries); }
    void load_tails(std::vector<TailEntry> entries) { tails_ = std::move(entries); }

    bool operator==(const FilterConditions&) const = default;

private:
    ValueCondition* editable(int slot);

    std::array<ValueCondition, kLastValueSlot + 1> conditions_{};
    NumberFlags selectable_{};
    NumberFlags bankers_{};
    std::vector<SelfSetEntry> self_;
    std::vector<TailEntry> tails_;
};

// Values kept ascending without repeats, at most a value list's capacity.
ValueList normalized_values(const ValueList& values);

// "01  07  12": the memo of selectable or banker numbers.
std::string numbers_memo(const std::vector<int>& numbers);

// List lines of the entries, in the forms the window writes them.
std::string custom_added_line(const CustomEntry& e);
std::string custom_modified_line(const CustomEntry& e);
std::string custom_loaded_line(const CustomEntry& e);
std::string self_set_added_line(const SelfSetEntry& e);
std::string self_set_loaded_line(const SelfSetEntry& e);
std::string tail_added_line(const TailEntry& e);
std::string tail_loaded_line(const TailEntry& e);

// The refusals of the self-set and tail dialogs; empty when the entry may be added.
std::string check_self_set_dialog(const std::vector<int>& numbers, const ValueList& counts);
std::string check_tail_dialog(const std::vector<int>& digits, const ValueList& counts);

// The hints of the three add buttons.
std::string custom_capacity_hint(int capacity = kMaxCustomEntries);
std::string self_set_capacity_hint();
std::string tail_capacity_hint();

// The message shown when more bankers than allowed were picked.
inline constexpr const char* kTooManyBankersMessage = "选择主号胆码不能大于6个";
inline constexpr const char* kFormulaTooLongMessage = "公式太长，条件文件只能保存200字节以内的公式";

}  // namespace duzuvad
