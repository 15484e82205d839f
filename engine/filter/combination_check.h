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
// appended to the history as the newest draw. Conditions are tried cheapest first; the outcome,
// the failure count and the last failure slot are those of the fixed check order.
class CombinationCheck {
public:
    CombinationCheck(const FilterConditions& conditions, const IndicatorContext& ctx,
                     const DrawView& history, const CheckOptions& options);
    ~CombinationCheck();
    CombinationCheck(const CombinationCheck&) = delete;
    CombinationCheck& operator=(const CombinationCheck&) = delete;

    CheckResult check(const Combination& c);

    struct Test;

private:
    struct CustomTest;
    bool holds(const Test& t, const Combination& c);
    bool in_history(std::uint64_t mask) const;
    void build_history_index(const DrawView& history, int k);

    CandidateValues values_;
    RunIndicatorSource source_;
    FormulaScratch scratch_;
    std::vector<Test> tests_;
    std::vector<CustomTest> custom_;
    TotalTolerance total_;
    std::vector<std::uint64_t> history_masks_;  // open addressing, 0 empty
    std::uint64_t history_slots_mask_ = 0;
};

}  // namespace duzuvad
