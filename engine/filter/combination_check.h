#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/filter/candidate_values.h"
#include "engine/filter/filter_conditions.h"
#include "engine/filter/run_indicator_source.h"
#include "engine/formula/compiled_formula.h"

namespace duzuvad {

// The allowed values of one condition, as a bit set over their span.
class ValueSet {
public:
    ValueSet() = default;
    explicit ValueSet(const ValueList& values);
    bool contains(std::int64_t v) const {
        if (!sorted_.empty()) return std::binary_search(sorted_.begin(), sorted_.end(), v);
        std::uint64_t at = static_cast<std::uint64_t>(v - lo_);
        return at < span_ && ((bits_[at >> 6] >> (at & 63)) & 1) != 0;
    }

private:
    std::int64_t lo_ = 0;
    std::uint64_t span_ = 0;
    std::vector<std::uint64_t> bits_;
    std::vector<std::int64_t> sorted_;  // used instead when the span is too wide for bits
};

struct CheckResult {
    bool pass = false;
    int failures = 0;           // tolerated failures
    int last_failure_slot = 0;  // slot of the last tolerated failure in the check order
};

struct CheckOptions {
    // The continue filter also requires every number to be selectable and exactly the defined
    // number of bankers.
    bool continued = false;
    // Rotation and random runs keep the last failure slot; other runs may skip tolerant
    // conditions when they cannot change the outcome.
    bool need_failure_slot = false;
};

// The conditions of the main page compiled for one history: checks a combination as if it were
// appended to the history as the newest draw. Conditions that share a feature of the combination
// (a sum, a count, the number at a position ...) share one table of outcomes over its values;
// the units are tried in the order that rejects soonest, learnt on the first combinations. The
// outcome, the failure count and the last failure slot are those of the fixed check order.
class CombinationCheck {
public:
    CombinationCheck(const FilterConditions& conditions, const IndicatorContext& ctx,
                     const DrawView& history, const CheckOptions& options);
    ~CombinationCheck();
    CombinationCheck(const CombinationCheck&) = delete;
    CombinationCheck& operator=(const CombinationCheck&) = delete;

    CheckResult check(const Combination& c);
    // True when no condition is set: every combination passes with no failure.
    bool passes_everything() const { return units_.empty() && custom_.empty() && !total_.enabled; }

    // Conditions that read only the m smallest numbers (m ≤ 3) can be settled once for every
    // group of m numbers; an enumeration then completes only the groups that pass. 0 when no
    // condition would reject anything that way.
    int low_positions() const { return low_positions_; }
    // The verdict of those conditions on the first m numbers of `c`.
    using Verdict = std::uint32_t;
    Verdict low_verdict(const Combination& c);
    bool low_verdict_passes(Verdict v) const;
    // The check of a combination whose first m numbers had verdict `low`.
    CheckResult check_rest(const Combination& c, Verdict low);

    struct Member;
    struct Unit;
    struct CustomTest;

private:
    // Planning: which units the conditions need, and the order they are tried in.
    Member member(int order, int slot, bool tolerant);
    bool skipped(const Member& m) const;
    void add_unit(Unit u);
    void plan_range(const ConditionSlot& row, const ValueCondition& v);
    void plan_value_set(const ConditionSlot& row, const ValueCondition& v);
    void plan_on_feature(int feature, Member m);
    void plan_entry(Unit u, int order, int slot, bool tolerant, const ValueList& counts);
    void plan_self_sets(const std::vector<SelfSetEntry>& entries);
    void plan_tails(const std::vector<TailEntry>& entries);
    void plan_switches(const FilterConditions& c, const DrawView& history, int k);
    void plan_candidates(const FilterConditions& c);
    void plan_low_positions(int k);
    void plan_order();
    void plan_custom(const std::vector<CustomEntry>& entries);

    std::uint32_t outcome(Unit& u, const Combination& c);
    CheckResult check_from(const Combination& c, std::uint32_t all, bool skip_low);
    std::uint32_t table_outcome(Unit& u, std::int64_t f);
    [[gnu::noinline]] std::uint32_t fill_outcome(Unit& u, std::int64_t f);
    bool in_history(std::uint64_t mask) const;
    void build_history_index(const DrawView& history, int k);
    void learn_order();

    CandidateValues values_;
    RunIndicatorSource source_;
    FormulaScratch scratch_;
    std::vector<Unit> units_;
    std::vector<std::size_t> order_;       // units by the order they are tried
    std::vector<std::size_t> order_rest_;  // the same without the low units
    std::vector<double> rejected_;         // per unit, while the order is learnt
    int warm_up_left_ = 0;
    int low_positions_ = 0;
    std::vector<CustomTest> custom_;
    std::vector<std::int32_t> key_;
    std::vector<int> slot_of_order_;
    TotalTolerance total_;
    bool keep_tolerant_ = false;
    std::vector<std::uint64_t> history_masks_;  // open addressing, 0 empty
    std::uint64_t history_slots_mask_ = 0;
};

}  // namespace duzuvad
