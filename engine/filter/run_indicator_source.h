#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/filter/candidate_values.h"
#include "engine/formula/indicator_source.h"

namespace duzuvad {

// The indicator source of formulas during a filter run. A value at a history draw comes from the
// code's column, computed once per run; a value at the pseudo-draw comes from the candidate's
// quick path. Both equal value() on the history with the candidate appended.
class RunIndicatorSource : public IndicatorSource {
public:
    explicit RunIndicatorSource(CandidateValues& values) : values_(values) {}

    void set_candidate(const Combination* c) { candidate_ = c; }
    // Every code resolved while recording is added to the list (repeats included).
    void record_resolved(std::vector<int>* into) { recording_ = into; }

    IndicatorSlot resolve(std::string_view code) const override;
    std::int32_t value(const IndicatorSlot& slot, const DrawView& view) const override;

private:
    CandidateValues& values_;
    const Combination* candidate_ = nullptr;
    mutable std::map<std::string, int, std::less<>> handles_;
    std::vector<int>* recording_ = nullptr;
};

}  // namespace duzuvad
