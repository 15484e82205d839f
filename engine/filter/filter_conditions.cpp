/*
 * Edits and checks the user's filter conditions: per-slot value conditions of the main area, the
 * selectable and banker number flags, the custom-indicator list, and the self-set and tail lists.
 * Each editor first checks the slot number or 1-based list index. It then normalizes value lists
 * to sorted distinct values and reports a refusal as an EditOutcome carrying the message to show.
 * Each list entry stores a ready-made display line built by one of the *_line functions. That line
 * is rebuilt whenever an editor changes the entry, and its spacing and colon depend on whether the
 * entry was added, modified or loaded. Slot-based editors rely on condition_slots to tell which
 * slots have rows and what kind they are.
 */
#include "engine/filter/filter_conditions.h"

#include <algorithm>

#include "engine/data/gbk.h"
#include "engine/data/lottery_type.h"

namespace duzuvad {
namespace {

// The limit is counted in GBK bytes after conversion, not in UTF-8 bytes or in characters.
constexpr std::size_t kFormulaBytes = 200;  // the text field of a condition record

// Strips spaces, tabs, CR and LF from both ends: "  a+b \n" becomes "a+b", and an all-blank string
// becomes empty.
std::string trimmed(const std::string& s) {
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Every item is followed by the separator, the last one included: {3, 7} with "  " gives "3  7  ",
// and an empty list gives "".
template <typename T>
std::string each_followed_by(const std::vector<T>& items, const char* sep) {
    std::string out;
    for (const auto& v : items)
        out += std::to_string(v) + sep;
    return out;
}

// Keeps values in lo..hi, sorted and without duplicates: {5, 0, 5, 36} with 1..35 gives {5}.
std::vector<int> distinct_in(const std::vector<int>& items, int lo, int hi) {
    std::vector<int> out;
    for (int v : items)
        if (v >= lo && v <= hi) out.push_back(v);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The refusal message may be empty, as when CustomList::add gets a blank formula.
EditOutcome refused(std::string message) {
    return EditOutcome{false, std::move(message)};
}
EditOutcome done() {
    return EditOutcome{true, {}};
}

// Messages returned when a list index is 0 or past the end.
constexpr const char* kPickCustomToDelete = "请先在自定义指标列表框中选择一项要删除的条件";
constexpr const char* kPickCustomToModify = "请先在自定义指标列表框中选择一项要修改的条件";
constexpr const char* kPickEntryToDelete = "请先在中间的列表框中选择一项要删除的数据";
constexpr const char* kPickEntryToModify = "请先在中间的列表框中选择一项要修改的数据";

// Indices are 1-based: index 1 is the first entry, and both 0 and size() + 1 are refused.
template <typename Entry>
bool valid_index(const std::vector<Entry>& list, int index) {
    return index >= 1 && index <= static_cast<int>(list.size());
}

}  // namespace

// Sorts ascending, drops duplicates and keeps at most kMaxValues (2001) of the smallest values;
// values are not clamped to any range. {5, 3, 5} becomes {3, 5}.
ValueList normalized_values(const ValueList& values) {
    ValueList out = values;
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    if (out.size() > static_cast<std::size_t>(kMaxValues)) out.resize(kMaxValues);
    return out;
}

// Puts two spaces between numbers and none at either end, unlike each_followed_by.
std::string numbers_memo(const std::vector<int>& numbers) {
    std::string out;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) out += "  ";
        out += two_digit(numbers[i]);
    }
    return out;
}

// Every number becomes selectable except index 0, no number is a banker, every slot's condition
// returns to its default, the switches go off, and the self-set and tail lists are emptied. Custom
// entries keep their formulas and only lose their values.
void FilterConditions::reset() {
    selectable_.fill(true);
    selectable_[0] = false;
    bankers_.fill(false);
    for (auto& c : conditions_)
        c = ValueCondition{};
    no_history = no_equal_gaps = no_special_runs = false;
    self_.clear();
    tails_.clear();
    custom.clear_values();
}

// A slot without a kMain row gets a shared static default instead of an indexed read; rows live at
// the index equal to their slot number.
const ValueCondition& FilterConditions::condition(int slot) const {
    static const ValueCondition kNone{};
    if (!main_condition_slot(slot)) return kNone;
    return conditions_[static_cast<std::size_t>(slot)];
}

ValueCondition* FilterConditions::editable(int slot) {
    if (!main_condition_slot(slot)) return nullptr;
    return &conditions_[static_cast<std::size_t>(slot)];
}

// Turning a condition off clears its values and its tolerance but leaves any range bounds as they
// were. Turning it on keeps whatever it already holds.
void FilterConditions::set_enabled(int slot, bool on) {
    ValueCondition* c = editable(slot);
    if (!c) return;
    c->enabled = on;
    if (!on) {
        c->values.clear();
        c->tolerant = false;
    }
}

// Refused for disabled conditions and for the range slots 34 and 35, which take bounds through
// set_bounds instead.
bool FilterConditions::set_values(int slot, const ValueList& values) {
    ValueCondition* c = editable(slot);
    if (!c || !c->enabled || main_slot_kind(slot) != SlotKind::value_set) return false;
    c->values = normalized_values(values);
    return true;
}

// Works for value-set and range slots alike, but only while the condition is enabled.
bool FilterConditions::set_tolerant(int slot, bool on) {
    ValueCondition* c = editable(slot);
    if (!c || !c->enabled) return false;
    c->tolerant = on;
    return true;
}

// Accepts only the two range slots and, unlike set_values, does not require the condition to be
// enabled. An empty optional is stored as given.
bool FilterConditions::set_bounds(int slot, std::optional<int> from, std::optional<int> to) {
    ValueCondition* c = editable(slot);
    if (!c || main_slot_kind(slot) != SlotKind::range) return false;
    c->from = from;
    c->to = to;
    return true;
}

// Each value is followed by two spaces, e.g. {3, 7} gives "3  7  ". A slot without values or
// without a row gives "".
std::string FilterConditions::values_text(int slot) const {
    return each_followed_by(condition(slot).values, "  ");
}

EditOutcome FilterConditions::set_bankers(const NumberFlags& flags, int max_bankers) {
    // Counting starts at index 1, so flag 0 never counts toward the limit.
    int count = static_cast<int>(std::count(flags.begin() + 1, flags.end(), true));
    if (count > max_bankers) {
        // The whole banker selection is cleared, not only the new one: with max_bankers 3 and four
        // flags set, no banker remains.
        bankers_.fill(false);
        return refused(kTooManyBankersMessage);
    }
    bankers_ = flags;
    // Index 0 is not a number, so it is forced off, as in reset.
    bankers_[0] = false;
    return done();
}

// Returns the ascending numbers in 1..min(top, kMaxNumber) whose flag is set; banker_numbers works
// the same way over the banker flags.
std::vector<int> FilterConditions::selectable_numbers(int top) const {
    std::vector<int> out;
    for (int n = 1; n <= std::min(top, kMaxNumber); ++n)
        if (selectable_[static_cast<std::size_t>(n)]) out.push_back(n);
    return out;
}

std::vector<int> FilterConditions::banker_numbers(int top) const {
    std::vector<int> out;
    for (int n = 1; n <= std::min(top, kMaxNumber); ++n)
        if (bankers_[static_cast<std::size_t>(n)]) out.push_back(n);
    return out;
}

// The checks run in this order: a formula that is empty after trimming is refused with no message;
// then capacity is checked, then GBK length. The trimmed formula is what gets stored.
EditOutcome CustomList::add(const std::string& formula, const ValueList& values, bool tolerant) {
    std::string f = trimmed(formula);
    if (f.empty()) return refused({});
    if (size() >= capacity_) return refused(custom_capacity_hint(capacity_));
    if (utf8_to_gbk(f).size() > kFormulaBytes) return refused(kFormulaTooLongMessage);
    CustomEntry e{f, normalized_values(values), tolerant, {}};
    e.line = custom_added_line(e);
    entries_.push_back(std::move(e));
    return done();
}

EditOutcome CustomList::remove(int index) {
    if (!valid_index(entries_, index)) return refused(kPickCustomToDelete);
    entries_.erase(entries_.begin() + (index - 1));
    return done();
}

// The formula stays as it was; values and tolerance are replaced, and the line is rebuilt in the
// modified format.
EditOutcome CustomList::modify(int index, const ValueList& values, bool tolerant) {
    if (!valid_index(entries_, index)) return refused(kPickCustomToModify);
    CustomEntry& e = entries_[static_cast<std::size_t>(index - 1)];
    e.values = normalized_values(values);
    e.tolerant = tolerant;
    e.line = custom_modified_line(e);
    return done();
}

// Every line is rebuilt in the added format, whatever format it had before.
void CustomList::clear_values() {
    for (auto& e : entries_) {
        e.values.clear();
        e.line = custom_added_line(e);
    }
}

// Keeps only the first capacity_ entries, and their lines are kept as given rather than rebuilt.
void CustomList::load(std::vector<CustomEntry> entries) {
    if (entries.size() > static_cast<std::size_t>(capacity_))
        entries.resize(static_cast<std::size_t>(capacity_));
    entries_ = std::move(entries);
}

// Numbers outside 1..kMaxNumber and duplicates are dropped without notice. A selection made only
// of such numbers leaves an empty group, which is then refused.
EditOutcome FilterConditions::add_self_set(const std::vector<int>& numbers, const ValueList& counts,
                                           bool tolerant) {
    if (self_.size() >= static_cast<std::size_t>(kMaxSelfEntries))
        return refused(self_set_capacity_hint());
    std::vector<int> group = distinct_in(numbers, 1, kMaxNumber);
    std::string why = check_self_set_dialog(group, counts);
    if (!why.empty()) return refused(why);
    SelfSetEntry e{group, normalized_values(counts), tolerant, {}};
    e.line = self_set_added_line(e);
    self_.push_back(std::move(e));
    return done();
}

EditOutcome FilterConditions::remove_self_set(int index) {
    if (!valid_index(self_, index)) return refused(kPickEntryToDelete);
    self_.erase(self_.begin() + (index - 1));
    return done();
}

// Replaces the whole entry and writes its line in the added format; a refused edit leaves the old
// entry untouched.
EditOutcome FilterConditions::modify_self_set(int index, const std::vector<int>& numbers,
                                              const ValueList& counts, bool tolerant) {
    if (!valid_index(self_, index)) return refused(kPickEntryToModify);
    std::vector<int> group = distinct_in(numbers, 1, kMaxNumber);
    std::string why = check_self_set_dialog(group, counts);
    if (!why.empty()) return refused(why);
    SelfSetEntry e{group, normalized_values(counts), tolerant, {}};
    e.line = self_set_added_line(e);
    self_[static_cast<std::size_t>(index - 1)] = std::move(e);
    return done();
}

// Digits are kept to 0..9 without duplicates; count_once is stored on the entry and shown in its
// line.
EditOutcome FilterConditions::add_tail(const std::vector<int>& digits, const ValueList& counts,
                                       bool tolerant, bool count_once) {
    if (tails_.size() >= static_cast<std::size_t>(kMaxTailEntries))
        return refused(tail_capacity_hint());
    std::vector<int> group = distinct_in(digits, 0, 9);
    std::string why = check_tail_dialog(group, counts);
    if (!why.empty()) return refused(why);
    TailEntry e{group, normalized_values(counts), tolerant, count_once, {}};
    e.line = tail_added_line(e);
    tails_.push_back(std::move(e));
    return done();
}

EditOutcome FilterConditions::remove_tail(int index) {
    if (!valid_index(tails_, index)) return refused(kPickEntryToDelete);
    tails_.erase(tails_.begin() + (index - 1));
    return done();
}

// Replaces the whole entry as modify_self_set does, with the line in the added format.
EditOutcome FilterConditions::modify_tail(int index, const std::vector<int>& digits,
                                          const ValueList& counts, bool tolerant, bool count_once) {
    if (!valid_index(tails_, index)) return refused(kPickEntryToModify);
    std::vector<int> group = distinct_in(digits, 0, 9);
    std::string why = check_tail_dialog(group, counts);
    if (!why.empty()) return refused(why);
    TailEntry e{group, normalized_values(counts), tolerant, count_once, {}};
    e.line = tail_added_line(e);
    tails_[static_cast<std::size_t>(index - 1)] = std::move(e);
    return done();
}

// For formula "a+b", tolerant, with values {1, 2}, this gives "a+b  容错  取值: 1  2  ".
std::string custom_added_line(const CustomEntry& e) {
    return e.formula + (e.tolerant ? "  容错" : "") + "  取值: " + each_followed_by(e.values, "  ");
}

// Uses single spaces around the marks where the added line uses two.
std::string custom_modified_line(const CustomEntry& e) {
    return e.formula + (e.tolerant ? " 容错 取值:" : " 取值:") + each_followed_by(e.values, "  ");
}

// Same spacing as the added line, but with a full-width colon.
std::string custom_loaded_line(const CustomEntry& e) {
    return e.formula + (e.tolerant ? "  容错" : "") + "  取值：" + each_followed_by(e.values, "  ");
}

// Numbers are printed with std::to_string, not two_digit: {3, 12} with counts {1} gives "号码组: 3
// 12  ;出现个数: 1  ".
std::string self_set_added_line(const SelfSetEntry& e) {
    return "号码组: " + each_followed_by(e.numbers, "  ") +
           ";出现个数: " + each_followed_by(e.counts, "  ") + (e.tolerant ? "容错" : "");
}

std::string self_set_loaded_line(const SelfSetEntry& e) {
    return "号码组合:" + each_followed_by(e.numbers, "  ") + "  出现个数" +
           each_followed_by(e.counts, "  ") + (e.tolerant ? "容错" : "");
}

std::string tail_added_line(const TailEntry& e) {
    return "尾号组: " + each_followed_by(e.digits, "  ") +
           ";出现个数: " + each_followed_by(e.counts, "  ") + (e.tolerant ? "容错" : "") +
           (e.count_once ? "(相同尾数仅计算一次)" : "");
}

std::string tail_loaded_line(const TailEntry& e) {
    return "尾号组:" + each_followed_by(e.digits, "  ") + "  出现个数" +
           each_followed_by(e.counts, "  ") + (e.tolerant ? "容错" : "") +
           (e.count_once ? "(相同尾数仅计算一次)" : "");
}

// Counts are checked before numbers, so when both are empty the counts message is returned;
// check_tail_dialog checks in the opposite order.
std::string check_self_set_dialog(const std::vector<int>& numbers, const ValueList& counts) {
    if (counts.empty()) return "未选择号码组应出现的次数";
    if (numbers.empty()) return "未选择号码";
    return {};
}

std::string check_tail_dialog(const std::vector<int>& digits, const ValueList& counts) {
    if (digits.empty()) return "未选择号码";
    if (counts.empty()) return "未选择尾号组应出现的次数";
    return {};
}

// Custom-list capacity is passed in, while the self-set and tail hints use the fixed limits of 400
// and 50.
std::string custom_capacity_hint(int capacity) {
    return "最多可添加" + std::to_string(capacity) + "注自定义指标条件";
}
std::string self_set_capacity_hint() {
    return "最多可添加" + std::to_string(kMaxSelfEntries) + "注自设条件";
}
std::string tail_capacity_hint() {
    return "最多可添加" + std::to_string(kMaxTailEntries) + "注尾数条件";
}

}  // namespace duzuvad
