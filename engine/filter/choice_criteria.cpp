/*
 * Filters a run of whole values by the criteria checked in the choice dialog, reading the typed
 * bound texts as real numbers and refusing with a message when a checked bounded criterion cannot
 * be read. It also gives the value of a condition's indicator at the workspace's newest drawn
 * record, and the quick choice list, where each item picks the numbers with one fixed remainder.
 */
#include "engine/filter/choice_criteria.h"

#include <charconv>
#include <cmath>

#include "engine/data/draw_record.h"
#include "engine/indicators/indicator_values.h"

namespace duzuvad {
namespace {

// A typed real number; nothing for an empty or unreadable box.
std::optional<double> real_of(const std::string& text) {
    // Only spaces are trimmed, from both ends; an empty text or one of spaces alone gives npos and
    // so no number. For "  2.5 ", a = 2 and b = 4, so "2.5" is parsed.
    std::size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
    if (a == std::string::npos) return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(text.data() + a, text.data() + b + 1, v);
    // The parse must use up every character through b, so "3x" stops at the x and is refused, as
    // is any text from_chars cannot read at all.
    if (ec != std::errc() || p != text.data() + b + 1) return std::nullopt;
    return v;
}

struct Bounds {
    double low = 0, high = 0;
};

// Both texts must read, or the whole criterion is refused; the pair is not reordered, so a low
// above the high lets no value through later.
std::optional<Bounds> bounds_of(const std::string& low, const std::string& high) {
    std::optional<double> lo = real_of(low), hi = real_of(high);
    if (!lo || !hi) return std::nullopt;
    return Bounds{*lo, *hi};
}

}  // namespace

ChoiceSelection select_by_criteria(int start, int end, int current, const ChoiceCriteria& c) {
    ChoiceSelection out;
    std::optional<Bounds> amplitude, range, mean;
    // Bounds are checked before any value, in the order amplitude, range, mean; the first checked
    // one without readable bounds returns its message and an empty list.
    if (c.amplitude && !(amplitude = bounds_of(c.amplitude_low, c.amplitude_high))) {
        out.message = "变化量未输入数据";
        return out;
    }
    if (c.range && !(range = bounds_of(c.range_low, c.range_high))) {
        out.message = "取值范围未输入数据";
        return out;
    }
    if (c.mean && !(mean = bounds_of(c.mean_low, c.mean_high))) {
        out.message = "二期均值未输入数据";
        return out;
    }
    for (int v = start; v <= end; ++v) {
        // An unset optional skips its test. Testing v % 2 != 0 rather than == 1 also counts
        // negative odd values, since -3 % 2 is -1.
        if (c.odd && ((v % 2 != 0) != *c.odd)) continue;
        if (c.prime && (is_prime(v) != *c.prime)) continue;
        bool ok = true;
        // Every checked modulus must hold v's remainder among its checked ones, so a modulus with
        // no checked remainder drops every value. The m > 0 test comes first and short-circuits,
        // so v % m is never taken for zero or a negative m.
        for (const auto& [m, rs] : c.remainders)
            ok = ok && m > 0 && rs.count(v % m) > 0;
        if (!ok) continue;
        // The last decimal digit is looked up in the typed digits text, e.g. v = 23 is kept only
        // if that text holds '3'.
        if (c.tail_digits &&
            c.tail_digits->find(static_cast<char>('0' + v % 10)) == std::string::npos)
            continue;
        if (amplitude) {
            // For current 10 and v 13, d = 3 and v is kept when low ≤ 3 ≤ high.
            double d = std::abs(v - current);
            if (d < amplitude->low || d > amplitude->high) continue;
        }
        if (range && (v < range->low || v > range->high)) continue;
        // (v + current) ÷ 2 has at most one decimal already.
        if (mean) {
            // For v 13 and current 10 the mean is 11.5.
            double m = (v + current) / 2.0;
            if (m < mean->low || m > mean->high) continue;
        }
        out.values.push_back(v);
    }
    return out;
}

// Gives 0 when the slot is unknown, has no code, or the workspace has no drawn record yet
// (last_drawn() returns 0).
std::int32_t current_value_for(const Workspace& ws, int slot) {
    const ConditionSlot* row = main_condition_slot(slot);
    if (!row || row->code.empty()) return 0;
    const int newest = ws.s_dm.last_drawn();
    if (newest == 0) return 0;
    return value(ws.indicator_context(), row->code, ws.s_dm.view_at(newest));
}

const std::vector<std::string>& quick_choice_items() {
    static const std::vector<std::string> items = {
        "除三余零数", "除三余一数", "除三余二数", "除四余零数", "除四余一数", "除四余二数",
        "除四余三数", "除五余零数", "除五余一数", "除五余二数", "除五余三数", "除五余四数"};
    return items;
}

// item indexes the two parallel tables; anything outside 0..11 gives an empty list. For item 4,
// kDivisor is 4 and kRest is 1, giving 1, 5, 9, ... up to top.
std::vector<int> quick_choice_numbers(int item, int top) {
    static const int kDivisor[] = {3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5};
    static const int kRest[] = {0, 1, 2, 0, 1, 2, 3, 0, 1, 2, 3, 4};
    std::vector<int> out;
    if (item < 0 || item >= 12) return out;
    for (int n = 1; n <= top; ++n)
        if (n % kDivisor[item] == kRest[item]) out.push_back(n);
    return out;
}

}  // namespace duzuvad
