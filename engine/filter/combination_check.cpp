#include "engine/filter/combination_check.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/filter/combination_rules.h"

namespace duzuvad {
namespace {

constexpr std::uint64_t kMaxBitSpan = 1 << 16;

// Places in the fixed check order: ranges, the gap count, the 28 listed value-set conditions,
// the other value-set conditions by slot, self-set entries, tail entries, custom formulas.
constexpr int kOrderRanked = 3;
constexpr int kOrderOthers = kOrderRanked + 28;
constexpr int kOrderSelf = kOrderOthers + kLastValueSlot + 1;
constexpr int kOrderTail = kOrderSelf + kMaxSelfEntries + 1;
constexpr int kOrderCustom = kOrderTail + kMaxTailEntries + 1;

int order_of(const ConditionSlot& row) {
    if (row.slot == kStdDevSlot) return 0;
    if (row.slot == kVariationSlot) return 1;
    if (row.slot == kGapCountSlot) return 2;
    if (row.check_rank > 0) return kOrderRanked + row.check_rank - 1;
    return kOrderOthers + row.slot;
}

std::uint64_t hash_mask(std::uint64_t m) {
    return (m * 0x9E3779B97F4A7C15ull) >> 20;
}

}  // namespace

ValueSet::ValueSet(const ValueList& values) {
    if (values.empty()) return;
    auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    lo_ = *lo;
    span_ = static_cast<std::uint64_t>(std::int64_t{*hi} - *lo) + 1;
    if (span_ > kMaxBitSpan) {
        sorted_.assign(values.begin(), values.end());
        std::sort(sorted_.begin(), sorted_.end());
        return;
    }
    bits_.assign((span_ + 63) / 64, 0);
    for (std::int32_t v : values) {
        auto at = static_cast<std::uint64_t>(std::int64_t{v} - lo_);
        bits_[at >> 6] |= std::uint64_t{1} << (at & 63);
    }
}

struct CombinationCheck::Test {
    enum Kind : std::uint8_t {
        value,
        std_dev,
        variation,
        self_set,
        tail,
        tail_once,
        equal_gaps,
        special_runs,
        history,
        selectable,
        bankers,
    };
    Kind kind = value;
    int cost = 0;
    int order = 0;
    int slot = 0;
    bool tolerant = false;
    int handle = 0;
    std::uint64_t group = 0;
    int from = 0;
    int to = 0;
    ValueSet allowed;
};

namespace {
using Test = CombinationCheck::Test;
Test make_test(Test::Kind kind, int cost, int order = 0, int slot = 0, bool tolerant = false) {
    Test t;
    t.kind = kind;
    t.cost = cost;
    t.order = order;
    t.slot = slot;
    t.tolerant = tolerant;
    return t;
}
}  // namespace

struct CombinationCheck::CustomTest {
    CompiledFormula formula;
    ValueSet allowed;
    bool tolerant = false;
};

CombinationCheck::CombinationCheck(const FilterConditions& c, const IndicatorContext& ctx,
                                   const DrawView& history, const CheckOptions& options)
    : values_(ctx, history), source_(values_), total_(c.total) {
    // Tolerated failures only matter to the total tolerance and the last failure slot.
    const bool keep_tolerant = c.total.enabled || options.need_failure_slot;
    auto add = [&](Test t) {
        if (!t.tolerant || keep_tolerant) tests_.push_back(std::move(t));
    };
    for (const ConditionSlot& row : main_condition_slots()) {
        const ValueCondition& v = c.condition(row.slot);
        if (!v.enabled) continue;
        Test t;
        t.order = order_of(row);
        t.slot = row.slot;
        t.tolerant = v.tolerant;
        if (main_slot_kind(row.slot) == SlotKind::range) {
            if (!v.from || !v.to) continue;  // the run refuses before it gets here
            t.kind = row.slot == kStdDevSlot ? Test::std_dev : Test::variation;
            t.cost = 2;
            t.from = *v.from;
            t.to = *v.to;
        } else {
            if (v.values.empty()) continue;
            t.handle = values_.add(row.code);
            t.cost = 1 + static_cast<int>(values_.cost(t.handle));
            t.allowed = ValueSet(v.values);
        }
        add(std::move(t));
    }
    if (c.self_enabled) {
        for (std::size_t k = 0; k < c.self_sets().size(); ++k) {
            const SelfSetEntry& e = c.self_sets()[k];
            if (e.counts.empty()) continue;
            Test t = make_test(Test::self_set, 1, kOrderSelf + static_cast<int>(k),
                               self_entry_slot(static_cast<int>(k) + 1), e.tolerant);
            for (int x : e.numbers)
                t.group |= std::uint64_t{1} << x;
            t.allowed = ValueSet(e.counts);
            add(std::move(t));
        }
    }
    if (c.tail_enabled) {
        for (std::size_t k = 0; k < c.tails().size(); ++k) {
            const TailEntry& e = c.tails()[k];
            if (e.counts.empty()) continue;
            Test t = make_test(e.count_once ? Test::tail_once : Test::tail, 1,
                               kOrderTail + static_cast<int>(k),
                               tail_entry_slot(static_cast<int>(k) + 1), e.tolerant);
            for (int d : e.digits)
                t.group |= std::uint64_t{1} << d;
            t.allowed = ValueSet(e.counts);
            add(std::move(t));
        }
    }
    if (c.no_equal_gaps) add(make_test(Test::equal_gaps, 1));
    if (c.no_special_runs) add(make_test(Test::special_runs, 1));
    if (c.no_history) {
        build_history_index(history, ctx.main_count());
        add(make_test(Test::history, 5));
    }
    if (options.continued) {
        Test sel = make_test(Test::selectable, 0);
        Test bank = make_test(Test::bankers, 0);
        for (int n = 1; n <= kMaxNumber; ++n) {
            if (!c.selectable()[static_cast<std::size_t>(n)]) sel.group |= std::uint64_t{1} << n;
            if (c.bankers()[static_cast<std::size_t>(n)]) bank.group |= std::uint64_t{1} << n;
        }
        bank.from = std::popcount(bank.group);
        add(std::move(sel));
        add(std::move(bank));
    }
    // Rejecting conditions first, each group cheapest first, then in the fixed order.
    std::stable_sort(tests_.begin(), tests_.end(), [](const Test& a, const Test& b) {
        if (a.tolerant != b.tolerant) return !a.tolerant;
        if (a.cost != b.cost) return a.cost < b.cost;
        return a.order < b.order;
    });

    if (c.custom_enabled) {
        // An entry without values ends the custom checks, so nothing after it is ever asked.
        for (const CustomEntry& e : c.custom.entries()) {
            if (e.values.empty()) break;
            custom_.push_back(
                CustomTest{CompiledFormula(e.formula, source_), ValueSet(e.values), e.tolerant});
        }
        // Trailing tolerated entries cannot change the outcome when nobody counts them.
        if (!keep_tolerant)
            while (!custom_.empty() && custom_.back().tolerant)
                custom_.pop_back();
    }
}

CombinationCheck::~CombinationCheck() = default;

void CombinationCheck::build_history_index(const DrawView& history, int k) {
    std::size_t slots = 16;
    while (slots < static_cast<std::size_t>(std::max(history.count, 0)) * 2)
        slots *= 2;
    history_masks_.assign(slots, 0);
    history_slots_mask_ = slots - 1;
    for (int n = 1; n <= history.count; ++n) {
        std::uint64_t mask = 0;
        bool sound = true;
        for (int j = 1; j <= k; ++j) {
            std::int32_t x = history.record_at(n)[static_cast<std::size_t>(j)];
            if (x < 1 || x > kMaxNumber)
                sound = false;
            else
                mask |= std::uint64_t{1} << x;
        }
        // A draw with a repeated or impossible number equals no combination.
        if (!sound || std::popcount(mask) != k) continue;
        std::uint64_t at = hash_mask(mask) & history_slots_mask_;
        while (history_masks_[at] != 0 && history_masks_[at] != mask)
            at = (at + 1) & history_slots_mask_;
        history_masks_[at] = mask;
    }
}

bool CombinationCheck::in_history(std::uint64_t mask) const {
    std::uint64_t at = hash_mask(mask) & history_slots_mask_;
    while (history_masks_[at] != 0) {
        if (history_masks_[at] == mask) return true;
        at = (at + 1) & history_slots_mask_;
    }
    return false;
}

bool CombinationCheck::holds(const Test& t, const Combination& c) {
    switch (t.kind) {
        case Test::value:
            return t.allowed.contains(values_.value(t.handle, c));
        case Test::std_dev:
            return std_dev_within(c, t.from, t.to);
        case Test::variation:
            return variation_within(c, t.from, t.to);
        case Test::self_set:
            return t.allowed.contains(std::popcount(c.mask() & t.group));
        case Test::tail:
        case Test::tail_once: {
            int n = 0;
            std::uint32_t digits = 0;
            for (int i = 0; i < c.count; ++i) {
                int d = c.n[static_cast<std::size_t>(i)] % 10;
                if ((t.group >> d) & 1) {
                    ++n;
                    digits |= 1u << d;
                }
            }
            return t.allowed.contains(t.kind == Test::tail ? n : std::popcount(digits));
        }
        case Test::equal_gaps:
            return !all_gaps_equal(c);
        case Test::special_runs:
            return !special_runs(c);
        case Test::history:
            return !in_history(c.mask());
        case Test::selectable:
            return (c.mask() & t.group) == 0;
        case Test::bankers:
            return std::popcount(c.mask() & t.group) == t.from;
    }
    return false;
}

CheckResult CombinationCheck::check(const Combination& c) {
    CheckResult r;
    int last_order = -1;
    auto tolerate = [&](int order, int slot) {
        ++r.failures;
        if (order > last_order) {
            last_order = order;
            r.last_failure_slot = slot;
        }
        return !total_.enabled || r.failures <= total_.to;
    };
    for (const Test& t : tests_) {
        if (holds(t, c)) continue;
        if (!t.tolerant || !tolerate(t.order, t.slot)) return CheckResult{};
    }
    if (!custom_.empty()) {
        source_.set_candidate(&c);
        DrawView view = values_.pseudo_view(c);
        for (const CustomTest& e : custom_) {
            FormulaResult v = e.formula.evaluate(view, source_, scratch_);
            if (!v.ok) break;
            if (e.allowed.contains(v.value)) continue;
            if (!e.tolerant || !tolerate(kOrderCustom, kCustomFailureSlot)) {
                source_.set_candidate(nullptr);
                return CheckResult{};
            }
        }
        source_.set_candidate(nullptr);
    }
    if (total_.enabled && (r.failures < total_.from || r.failures > total_.to))
        return CheckResult{};
    r.pass = true;
    return r;
}

}  // namespace duzuvad
