/*
 * Supplies what a run judges formulas against. `judged_numbers` picks, by kind, a draw's main
 * numbers, its special numbers or the tails of its main numbers, and `value_came` tests a value
 * against them, or against the custom indicator for `selfsh`. `HistoryColumnSource` serves
 * indicator values, computing each code's column over one history once and reusing it for views of
 * that same history.
 */
#include "engine/schemes/scheme_judging.h"

#include <algorithm>

namespace duzuvad {

std::vector<int> judged_numbers(SchemeKind kind, const IndicatorContext& ctx, const DrawRecord& r) {
    const int main = ctx.main_count();
    const int special = ctx.special_count();
    // Fields are read from 1: main numbers are fields 1..main, and specials follow at main +
    // 1..main + special.
    auto field = [&](int i) { return r[static_cast<std::size_t>(i)]; };
    std::vector<int> numbers;
    switch (kind) {
        case SchemeKind::hmsh:
        case SchemeKind::hmtd:
        case SchemeKind::selfsh:
            for (int i = 1; i <= main; ++i)
                numbers.push_back(field(i));
            break;
        case SchemeKind::lmsh:
        case SchemeKind::fqtd:
            for (int i = 1; i <= special; ++i)
                numbers.push_back(field(main + i));
            break;
        case SchemeKind::hmsw:
            for (int i = 1; i <= main; ++i)
                numbers.push_back((field(i) % 10 + 10) % 10);
            break;
    }
    return numbers;
}

bool value_came(SchemeKind kind, const std::vector<int>& numbers,
                const std::optional<std::int32_t>& indicator, std::int32_t v) {
    if (kind == SchemeKind::selfsh) return indicator && *indicator == v;
    if (kind == SchemeKind::hmsw && (v < 0 || v > 9)) return false;
    return std::find(numbers.begin(), numbers.end(), v) != numbers.end();
}

IndicatorSlot HistoryColumnSource::resolve(std::string_view code) const {
    auto it = ids_.find(code);
    if (it == ids_.end()) {
        // A new code's id is its position in `entries_`; its column stays uncomputed until the
        // first `value` call.
        it = ids_.emplace(std::string(code), static_cast<int>(entries_.size())).first;
        entries_.push_back(Entry{compile_indicator(code), {}, false});
    }
    return IndicatorSlot{it->second, nullptr};
}

std::int32_t HistoryColumnSource::value(const IndicatorSlot& slot, const DrawView& view) const {
    Entry& e = entries_[static_cast<std::size_t>(slot.id)];
    // Only a valid view with the stored history's slots and count is served from the cached
    // column; any other view is evaluated directly.
    if (view.slots != history_.slots || view.count != history_.count || !view.valid())
        return duzuvad::value(context_, e.code, view);
    if (!e.computed) {
        e.column = value_column(context_, e.code, history_);
        e.computed = true;
    }
    // `current` is 1-based, so draw 1 reads `column[0]`.
    return e.column[static_cast<std::size_t>(view.current - 1)];
}

}  // namespace duzuvad
