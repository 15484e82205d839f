/*
 * Gives each formula code a handle in CandidateValues. Value lookups take the candidate's quick
 * path at the pseudo-draw, the per-run column at a history draw and a general lookup otherwise.
 */
#include "engine/filter/run_indicator_source.h"

namespace duzuvad {

IndicatorSlot RunIndicatorSource::resolve(std::string_view code) const {
    auto it = handles_.find(code);
    // A code is added to the values once; later resolves reuse its handle.
    if (it == handles_.end()) it = handles_.emplace(std::string(code), values_.add(code)).first;
    if (recording_) recording_->push_back(it->second);
    return IndicatorSlot{it->second, nullptr};
}

std::int32_t RunIndicatorSource::value(const IndicatorSlot& slot, const DrawView& view) const {
    const int handle = static_cast<int>(slot.id);
    const int h = values_.history_count();
    // The pseudo-draw is the view holding exactly one draw past history with the candidate set.
    if (candidate_ && view.count == h + 1 && view.current == h + 1)
        return values_.value(handle, *candidate_);
    if (view.current >= 1 && view.current <= h) return values_.history_value(handle, view.current);
    return values_.value_on(handle, view);
}

}  // namespace duzuvad
