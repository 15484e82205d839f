/*
 * Decides whether a candidate combination passes the filter conditions. The constructor turns each
 * enabled condition into a unit (a weighted sum, a feature with a table of outcomes, a slow
 * evaluation on the pseudo-draw, a range test, a switch or a continue-filter rule) whose members
 * each give a pass, a tolerated failure or a rejection. check() combines the unit outcomes: for a
 * warm-up stretch it asks every unit and counts its rejections, then reorders the units by
 * rejections per cost and stops at the first rejection. Custom formulas come last, memoised by the
 * values of the handles they read, and the total tolerance then bounds the failure count.
 */
#include "engine/filter/combination_check.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "engine/filter/combination_rules.h"
#include "engine/filter/formula_memo.h"

namespace duzuvad {
namespace {

// A value set spanning more values than this keeps a sorted vector instead of a bitmap.
constexpr std::uint64_t kMaxBitSpan = 1 << 16;
// A feature whose span reaches this gets no outcome table, so fill_outcome computes its outcome on
// every ask.
constexpr std::int64_t kMaxTableSpan = 1 << 20;
// The number of checks during which every unit is asked, before learn_order sets the order.
constexpr int kWarmUp = 512;

// Places in the fixed check order: ranges, the gap count, the 28 listed value-set conditions,
// the other value-set conditions by slot, self-set entries, tail entries, custom formulas.
constexpr int kOrderRanked = 3;
// The self-set, tail and custom places each begin one place past the end of the group before them.
constexpr int kOrderOthers = kOrderRanked + 28;
constexpr int kOrderSelf = kOrderOthers + kLastValueSlot + 1;
constexpr int kOrderTail = kOrderSelf + kMaxSelfEntries + 1;
constexpr int kOrderCustom = kOrderTail + kMaxTailEntries + 1;

// Standard deviation takes place 0, variation 1, the gap count 2, and a ranked row starts at 3, so
// check_rank 1 gives place 3.
int order_of(const ConditionSlot& row) {
    if (row.slot == kStdDevSlot) return 0;
    if (row.slot == kVariationSlot) return 1;
    if (row.slot == kGapCountSlot) return 2;
    if (row.check_rank > 0) return kOrderRanked + row.check_rank - 1;
    return kOrderOthers + row.slot;
}

// An outcome packs the verdict of some conditions on one combination: rejected, how many
// tolerated failures, and the latest check-order place among them (plus one; 0 for none).
using Outcome = std::uint32_t;
constexpr Outcome kPass = 0;
constexpr Outcome kReject = 1u << 31;
constexpr Outcome kUnknown = 0xFFFFFFFFu;
// One failure sits in bits 16..30 and the place plus one in the low 16 bits: order 5 gives
// 0x10006.
constexpr Outcome failed_at(int order) {
    return (1u << 16) | static_cast<Outcome>(order + 1);
}
int failures_of(Outcome o) {
    return static_cast<int>((o >> 16) & 0x7FFF);
}
int last_of(Outcome o) {
    return static_cast<int>(o & 0xFFFF);
}
// A reject wins over everything. Failures add up, capped at 15 bits so they never reach the reject
// bit, and the later place is kept: failed_at(2) with failed_at(7) gives 2 failures and last 8.
Outcome combine(Outcome a, Outcome b) {
    if ((a | b) & kReject) return kReject;
    int failures = std::min(failures_of(a) + failures_of(b), 0x7FFF);
    return (static_cast<Outcome>(failures) << 16) |
           static_cast<Outcome>(std::max(last_of(a), last_of(b)));
}

// The product is shifted down by 20 bits, dropping its low bits; callers mask the result to the
// table size.
std::uint64_t hash_mask(std::uint64_t m) {
    return (m * 0x9E3779B97F4A7C15ull) >> 20;
}

}  // namespace

// An empty list returns with nothing stored. The span is taken in 64 bits so that hi − lo cannot
// overflow 32 bits: {5, 9, 7} gives lo_ 5, span_ 5 and bits 0, 2 and 4 set in one word.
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
    // One bit per value counted from lo_, rounded up to whole 64-bit words.
    bits_.assign((span_ + 63) / 64, 0);
    for (std::int32_t v : values) {
        auto at = static_cast<std::uint64_t>(std::int64_t{v} - lo_);
        bits_[at >> 6] |= std::uint64_t{1} << (at & 63);
    }
}

// One condition inside a unit.
struct CombinationCheck::Member {
    // A handle of -1 makes the member compare the feature itself (self-set and tail entries; see
    // fill_outcome).
    int handle = -1;
    int order = 0;
    bool tolerant = false;
    ValueSet allowed;
    Outcome verdict(bool holds) const {
        return holds ? kPass : tolerant ? failed_at(order) : kReject;
    }
};

struct CombinationCheck::Unit {
    enum Kind : std::uint8_t {
        sum,          // Σ w[x]: sums and counts, self-set and tail entries included
        count,        // only while building: becomes a sum of 0/1 weights
        feature,      // value-set conditions on any other feature, through a table
        tail_digits,  // a tail entry counting each digit once
        slow,         // a value-set condition evaluated on the pseudo-draw
        std_dev,
        variation,
        equal_gaps,
        special_runs,
        history,
        selectable,
        bankers,
    };
    Kind kind = feature;
    double cost = 1;
    int reach = CandidateValues::kWholeCombination;  // highest position read
    // Set when the unit reads only the low positions; such units are combined by low_verdict and
    // left out of order_rest_.
    bool low = false;
    int feature_id = -1;
    std::uint64_t bits = 0;
    int from = 0;
    int to = 0;
    std::int64_t lo = 0;
    // Indexed by feature minus lo; kUnknown marks a cell not yet filled.
    std::vector<Outcome> table;  // over lo .. lo + size - 1, filled when first asked
    std::vector<Member> members;
    std::array<std::int32_t, 64> w{};
};

struct CombinationCheck::CustomTest {
    CompiledFormula formula;
    ValueSet allowed;
    bool tolerant = false;
    // The sorted, distinct handles the formula resolved while compiling; their values on the
    // candidate form the memo key.
    std::vector<int> key_handles;
    FormulaMemo memo;
};

namespace {

using Unit = CombinationCheck::Unit;

Unit unit_of(Unit::Kind kind, double cost) {
    Unit u;
    u.kind = kind;
    u.cost = cost;
    return u;
}

}  // namespace

// values_ must be built before source_, which is bound to it. Tolerated failures are kept when a
// total tolerance is on or the caller wants the last failure slot. The plan calls run in order:
// plan_low_positions needs every unit added, plan_order needs their low flags, and custom tests
// are not units. slot_of_order_ has one entry per check-order place, and the custom place always
// reports kCustomFailureSlot.
CombinationCheck::CombinationCheck(const FilterConditions& c, const IndicatorContext& ctx,
                                   const DrawView& history, const CheckOptions& options)
    : values_(ctx, history),
      source_(values_),
      total_(c.total),
      keep_tolerant_(c.total.enabled || options.need_failure_slot) {
    slot_of_order_.assign(kOrderCustom + 1, 0);
    slot_of_order_[kOrderCustom] = kCustomFailureSlot;
    for (const ConditionSlot& row : main_condition_slots()) {
        const ValueCondition& v = c.condition(row.slot);
        if (!v.enabled) continue;
        if (main_slot_kind(row.slot) == SlotKind::range)
            plan_range(row, v);
        else
            plan_value_set(row, v);
    }
    if (c.self_enabled) plan_self_sets(c.self_sets());
    if (c.tail_enabled) plan_tails(c.tails());
    plan_switches(c, history, ctx.main_count());
    if (options.continued) plan_candidates(c);
    plan_low_positions(ctx.main_count());
    plan_order();
    if (c.custom_enabled) plan_custom(c.custom.entries());
}

// Records which slot a check-order place reports as the last failure.
CombinationCheck::Member CombinationCheck::member(int order, int slot, bool tolerant) {
    slot_of_order_[static_cast<std::size_t>(order)] = slot;
    Member m;
    m.order = order;
    m.tolerant = tolerant;
    return m;
}

// Tolerated failures only matter to the total tolerance and the last failure slot; without
// either, a tolerant condition can neither reject nor be reported.
bool CombinationCheck::skipped(const Member& m) const {
    return m.tolerant && !keep_tolerant_;
}

// The unit is complete when it arrives: one whose only condition is skipped is left out, and
// nothing is set on a unit after it was added.
void CombinationCheck::add_unit(Unit u) {
    // Only a unit with a single member is dropped here; value-set members are tested earlier,
    // before they can join a shared feature unit.
    if (u.members.size() == 1 && skipped(u.members.front())) return;
    units_.push_back(std::move(u));
}

void CombinationCheck::plan_range(const ConditionSlot& row, const ValueCondition& v) {
    if (!v.from || !v.to) return;  // the run refuses before it gets here
    // The standard deviation slot gets a std_dev unit and every other range slot a variation unit,
    // both at cost 4.
    Unit u = unit_of(row.slot == kStdDevSlot ? Unit::std_dev : Unit::variation, 4);
    u.from = *v.from;
    u.to = *v.to;
    u.members.push_back(member(order_of(row), row.slot, v.tolerant));
    add_unit(std::move(u));
}

void CombinationCheck::plan_value_set(const ConditionSlot& row, const ValueCondition& v) {
    if (v.values.empty()) return;
    Member m = member(order_of(row), row.slot, v.tolerant);
    // Tested before values_.add, so a skipped condition's code is never compiled.
    if (skipped(m)) return;
    m.handle = values_.add(row.code);
    m.allowed = ValueSet(v.values);
    const int feature = values_.feature(m.handle);
    if (feature >= 0) {
        plan_on_feature(feature, std::move(m));
        return;
    }
    // A cost of 200 against 1 to 4 for the others puts slow units last per rejection in
    // learn_order.
    Unit u = unit_of(Unit::slow, 200);
    u.members.push_back(std::move(m));
    add_unit(std::move(u));
}

// Conditions on one feature of the combination share a unit and its table of outcomes.
void CombinationCheck::plan_on_feature(int feature, Member m) {
    // A linear search; units without a feature hold -1 and never match, since feature is at least
    // 0 here.
    for (Unit& u : units_)
        if (u.feature_id == feature) {
            u.members.push_back(std::move(m));
            return;
        }
    // Cost 1 when the first member's value comes from the numbers alone, 2 otherwise.
    Unit u =
        unit_of(Unit::feature, values_.cost(m.handle) == CandidateValues::Cost::numbers ? 1 : 2);
    u.feature_id = feature;
    u.reach = values_.feature_reach(feature);
    CandidateValues::Additive additive = values_.additive(feature);
    // Additive features become sum units, which check_from adds up inline.
    if (additive.is_sum || additive.is_count) {
        u.kind = Unit::sum;
        u.w = additive.w;
    }
    CandidateValues::Span span = values_.feature_span(feature);
    u.lo = span.lo;
    // A span of kMaxTableSpan or more leaves the table empty, so no outcome is stored for it.
    if (span.hi - span.lo < kMaxTableSpan)
        u.table.assign(static_cast<std::size_t>(span.hi - span.lo + 1), kUnknown);
    u.members.push_back(std::move(m));
    add_unit(std::move(u));
}

// A self-set or tail entry: how many numbers (or digits) of the unit's bits the combination
// holds, against the allowed counts.
void CombinationCheck::plan_entry(Unit u, int order, int slot, bool tolerant,
                                  const ValueList& counts) {
    if (counts.empty()) return;
    // A count of at most 64 numbers or digits fits 64 cells starting at lo 0.
    u.table.assign(64, kUnknown);
    // A count becomes a sum with weight 1 for each number in bits: bits for {3, 7} give w[3] =
    // w[7] = 1, so {3, 5, 7} sums to 2.
    if (u.kind == Unit::count) {
        u.kind = Unit::sum;
        for (int x = 0; x < 64; ++x)
            u.w[static_cast<std::size_t>(x)] = static_cast<std::int32_t>((u.bits >> x) & 1);
    }
    Member m = member(order, slot, tolerant);
    m.allowed = ValueSet(counts);
    u.members.push_back(std::move(m));
    add_unit(std::move(u));
}

void CombinationCheck::plan_self_sets(const std::vector<SelfSetEntry>& entries) {
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const SelfSetEntry& e = entries[k];
        Unit u = unit_of(Unit::count, 1);
        for (int x : e.numbers)
            u.bits |= std::uint64_t{1} << x;
        plan_entry(std::move(u), kOrderSelf + static_cast<int>(k),
                   self_entry_slot(static_cast<int>(k) + 1), e.tolerant, e.counts);
    }
}

void CombinationCheck::plan_tails(const std::vector<TailEntry>& entries) {
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const TailEntry& e = entries[k];
        std::uint64_t digits = 0, numbers = 0;
        for (int d : e.digits)
            digits |= std::uint64_t{1} << d;
        for (int x = 1; x <= kMaxNumber; ++x)
            if ((digits >> (x % 10)) & 1) numbers |= std::uint64_t{1} << x;
        // Counting each digit once looks at the digits; otherwise every number ending in one.
        Unit u = unit_of(e.count_once ? Unit::tail_digits : Unit::count, 1);
        u.bits = e.count_once ? digits : numbers;
        plan_entry(std::move(u), kOrderTail + static_cast<int>(k),
                   tail_entry_slot(static_cast<int>(k) + 1), e.tolerant, e.counts);
    }
}

void CombinationCheck::plan_switches(const FilterConditions& c, const DrawView& history, int k) {
    if (c.no_equal_gaps) add_unit(unit_of(Unit::equal_gaps, 2));
    if (c.no_special_runs) add_unit(unit_of(Unit::special_runs, 2));
    if (c.no_history) {
        // The index must be built before any check asks the history unit.
        build_history_index(history, k);
        add_unit(unit_of(Unit::history, 4));
    }
}

// The continue filter's own rules: only selectable numbers, and exactly the defined bankers.
void CombinationCheck::plan_candidates(const FilterConditions& c) {
    std::uint64_t unselectable = 0, bankers = 0;
    for (int n = 1; n <= kMaxNumber; ++n) {
        if (!c.selectable()[static_cast<std::size_t>(n)]) unselectable |= std::uint64_t{1} << n;
        if (c.bankers()[static_cast<std::size_t>(n)]) bankers |= std::uint64_t{1} << n;
    }
    Unit selectable = unit_of(Unit::selectable, 1);
    selectable.bits = unselectable;
    add_unit(std::move(selectable));
    Unit banker = unit_of(Unit::bankers, 1);
    banker.bits = bankers;
    // from holds how many bankers there are; since bits holds only the bankers, an equal popcount
    // means the combination holds every one of them.
    banker.from = std::popcount(bankers);
    add_unit(std::move(banker));
}

// The low positions: the highest position read by units that read only positions 1..3 and can
// reject. A type needs more numbers than that for the split to help.
void CombinationCheck::plan_low_positions(int k) {
    for (const Unit& u : units_) {
        if (u.feature_id < 0) continue;
        // With the total tolerance on, even a tolerated failure can reject by pushing the count
        // over the limit.
        bool rejecting = total_.enabled;
        for (const Member& m : u.members)
            rejecting = rejecting || !m.tolerant;
        if (u.reach <= 3 && rejecting) low_positions_ = std::max(low_positions_, u.reach);
    }
    // When the low positions reach k or beyond, the split is turned off by setting them to 0.
    if (low_positions_ >= k) low_positions_ = 0;
    for (Unit& u : units_)
        u.low = low_positions_ > 0 && u.feature_id >= 0 && u.reach <= low_positions_;
}

void CombinationCheck::plan_order() {
    order_.resize(units_.size());
    std::iota(order_.begin(), order_.end(), 0);
    // order_rest_ leaves out the low units, which check_rest has already had judged by
    // low_verdict.
    for (std::size_t u = 0; u < units_.size(); ++u)
        if (!units_[u].low) order_rest_.push_back(u);
    rejected_.assign(units_.size(), 0);
    // With a single unit there is no order to learn, so the warm-up is skipped.
    warm_up_left_ = units_.size() > 1 ? kWarmUp : 0;
}

void CombinationCheck::plan_custom(const std::vector<CustomEntry>& entries) {
    // An entry without values ends the custom checks, so nothing after it is ever asked.
    for (const CustomEntry& e : entries) {
        if (e.values.empty()) break;
        std::vector<int> handles;
        // Handles are recorded only while this formula compiles; recording is switched off right
        // after.
        source_.record_resolved(&handles);
        CompiledFormula formula(e.formula, source_);
        source_.record_resolved(nullptr);
        // Sorting and removing repeats fixes the key length the memo is made with.
        std::sort(handles.begin(), handles.end());
        handles.erase(std::unique(handles.begin(), handles.end()), handles.end());
        const int length = static_cast<int>(handles.size());
        custom_.push_back(CustomTest{std::move(formula), ValueSet(e.values), e.tolerant,
                                     std::move(handles), FormulaMemo(length)});
    }
    // Trailing tolerated entries cannot change the outcome when nobody counts them.
    if (!keep_tolerant_)
        while (!custom_.empty() && custom_.back().tolerant)
            custom_.pop_back();
}

CombinationCheck::~CombinationCheck() = default;

void CombinationCheck::build_history_index(const DrawView& history, int k) {
    // The slot count is a power of two at least twice the number of draws, so the table is at most
    // half full and every probe ends at an empty slot: 100 draws give 256 slots.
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
        // Linear probing; a mask already present is found and written again rather than stored
        // twice.
        while (history_masks_[at] != 0 && history_masks_[at] != mask)
            at = (at + 1) & history_slots_mask_;
        history_masks_[at] = mask;
    }
}

bool CombinationCheck::in_history(std::uint64_t mask) const {
    std::uint64_t at = hash_mask(mask) & history_slots_mask_;
    // The search stops at the first empty slot; an empty index has 16 zero slots and finds
    // nothing.
    while (history_masks_[at] != 0) {
        if (history_masks_[at] == mask) return true;
        at = (at + 1) & history_slots_mask_;
    }
    return false;
}

Outcome CombinationCheck::table_outcome(Unit& u, std::int64_t f) {
    // A feature below lo wraps to a huge unsigned value and fails the size test, so an
    // out-of-range feature goes to fill_outcome with no cell.
    const std::uint64_t at = static_cast<std::uint64_t>(f - u.lo);
    if (at < u.table.size() && u.table[at] != kUnknown) [[likely]]
        return u.table[at];
    return fill_outcome(u, f);
}

Outcome CombinationCheck::fill_outcome(Unit& u, std::int64_t f) {
    const std::uint64_t at = static_cast<std::uint64_t>(f - u.lo);
    Outcome* cell = at < u.table.size() ? &u.table[at] : nullptr;
    Outcome o = kPass;
    for (const Member& m : u.members) {
        // A member without a handle compares the feature itself.
        std::int64_t v = m.handle >= 0 ? values_.value_from_feature(m.handle, f) : f;
        o = combine(o, m.verdict(m.allowed.contains(v)));
    }
    if (cell) *cell = o;
    return o;
}

Outcome CombinationCheck::outcome(Unit& u, const Combination& c) {
    const Member* m = u.members.empty() ? nullptr : &u.members.front();
    // A unit without members (switches and continue-filter rules) rejects outright when its test
    // fails; a range unit uses its member's tolerance.
    auto rule = [&](bool holds) { return holds ? kPass : m ? m->verdict(false) : kReject; };
    switch (u.kind) {
        case Unit::count:  // never left after building
        case Unit::sum: {
            std::int64_t s = 0;
            for (int i = 0; i < c.count; ++i)
                s += u.w[c.n[static_cast<std::size_t>(i)]];
            return table_outcome(u, s);
        }
        case Unit::feature:
            return table_outcome(u, values_.feature_value(u.feature_id, c));
        case Unit::tail_digits: {
            std::uint32_t digits = 0;
            for (int i = 0; i < c.count; ++i)
                digits |= 1u << (c.n[static_cast<std::size_t>(i)] % 10);
            // Counts the distinct last digits that are among the unit's digits: {3, 13, 25}
            // against digits {3, 5} gives 2.
            return table_outcome(u, std::popcount(digits & u.bits));
        }
        case Unit::slow:
            // A slow unit always holds exactly one member.
            return m->verdict(m->allowed.contains(values_.value(m->handle, c)));
        case Unit::std_dev:
            return rule(std_dev_within(c, u.from, u.to));
        case Unit::variation:
            return rule(variation_within(c, u.from, u.to));
        case Unit::equal_gaps:
            return rule(!all_gaps_equal(c));
        case Unit::special_runs:
            return rule(!special_runs(c));
        case Unit::history:
            return rule(!in_history(c.mask()));
        case Unit::selectable:
            return rule((c.mask() & u.bits) == 0);
        case Unit::bankers:
            return rule(std::popcount(c.mask() & u.bits) == u.from);
    }
    return kReject;
}

// Most rejections per unit of cost first; units that rejected nothing keep their place last.
void CombinationCheck::learn_order() {
    // By rejections per cost: 30 rejections at cost 2 (15) come before 100 at cost 200 (0.5). The
    // stable sort keeps units with equal ratios in their earlier order.
    auto sooner = [&](std::size_t a, std::size_t b) {
        return rejected_[a] / units_[a].cost > rejected_[b] / units_[b].cost;
    };
    std::stable_sort(order_.begin(), order_.end(), sooner);
    std::stable_sort(order_rest_.begin(), order_rest_.end(), sooner);
    // The counts are cleared because warm_up_left_ is now 0 and the warm-up loop does not run
    // again.
    rejected_.clear();
}

// Combines every low unit with no early stop; the caller passes the result to check_rest.
CombinationCheck::Verdict CombinationCheck::low_verdict(const Combination& c) {
    Outcome all = kPass;
    for (Unit& u : units_)
        if (u.low) all = combine(all, outcome(u, c));
    return all;
}

bool CombinationCheck::low_verdict_passes(Verdict v) const {
    // Only the upper total bound is applied here; the lower bound is left to check_from, since
    // more failures may still come from the other units.
    return !(v & kReject) && !(total_.enabled && failures_of(v) > total_.to);
}

CheckResult CombinationCheck::check(const Combination& c) {
    return check_from(c, kPass, false);
}

CheckResult CombinationCheck::check_rest(const Combination& c, Verdict low) {
    return check_from(c, low, true);
}

CheckResult CombinationCheck::check_from(const Combination& c, Outcome all, bool skip_low) {
    auto too_many = [&] { return total_.enabled && failures_of(all) > total_.to; };
    // The warm-up loop never stops early, so every unit's rate is counted; a tolerated failure
    // counts a quarter, and only when the total tolerance is on.
    if (warm_up_left_ > 0) {
        // Every unit is asked, to learn how often each one rejects.
        for (std::size_t u = 0; u < units_.size(); ++u) {
            if (skip_low && units_[u].low) continue;
            Outcome o = outcome(units_[u], c);
            if (o & kReject)
                rejected_[u] += 1;
            else if (total_.enabled && failures_of(o) > 0)
                rejected_[u] += 0.25;
            all = combine(all, o);
        }
        if (--warm_up_left_ == 0) learn_order();
        if ((all & kReject) || too_many()) return CheckResult{};
    } else {
        for (std::size_t u : skip_low ? order_rest_ : order_) {
            Unit& unit = units_[u];
            Outcome o;
            // Sum units are added up inline instead of going through outcome().
            if (unit.kind == Unit::sum) {
                std::int64_t s = 0;
                for (int i = 0; i < c.count; ++i)
                    s += unit.w[c.n[static_cast<std::size_t>(i)]];
                o = table_outcome(unit, s);
            } else {
                o = outcome(unit, c);
            }
            // A pass leaves all unchanged, so it is not combined.
            if (o == kPass) continue;
            all = combine(all, o);
            if ((all & kReject) || too_many()) return CheckResult{};
        }
    }
    if (!custom_.empty()) {
        // The candidate is set so the formula's lookups see this combination, and it is reset
        // before every return below.
        source_.set_candidate(&c);
        for (CustomTest& e : custom_) {
            key_.resize(e.key_handles.size());
            for (std::size_t i = 0; i < key_.size(); ++i)
                key_[i] = values_.value(e.key_handles[i], c);
            FormulaMemo::Result r;
            if (const FormulaMemo::Result* known = e.memo.find(key_.data())) {
                r = *known;
            } else {
                FormulaResult v = e.formula.evaluate(values_.pseudo_view(c), source_, scratch_);
                r = {v.ok, v.value};
                e.memo.insert(key_.data(), r);
            }
            // A formula that cannot be evaluated ends the custom checks without failing the
            // combination.
            if (!r.ok) break;
            if (e.allowed.contains(r.value)) continue;
            all = combine(all, e.tolerant ? failed_at(kOrderCustom) : kReject);
            if ((all & kReject) || too_many()) {
                source_.set_candidate(nullptr);
                return CheckResult{};
            }
        }
        source_.set_candidate(nullptr);
    }
    CheckResult r;
    r.failures = failures_of(all);
    // The failure count must lie within from..to, so too few tolerated failures fail as well.
    if (total_.enabled && (r.failures < total_.from || r.failures > total_.to))
        return CheckResult{};
    r.pass = true;
    // last_of holds the place plus one; 0 means no tolerated failure, and the slot is left as it
    // was.
    if (last_of(all) > 0)
        r.last_failure_slot = slot_of_order_[static_cast<std::size_t>(last_of(all) - 1)];
    return r;
}

}  // namespace duzuvad
