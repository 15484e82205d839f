#pragma once

#include <cstdint>
#include <vector>

#include "engine/data/draw_record.h"
#include "engine/data/draw_view.h"

namespace duzuvad {

// A history with one more draw after it: a candidate combination (issue 9999998) or the coming
// draw (9999999), evaluated as if it had been appended to the store. The history is copied once;
// the extra record starts as zeros apart from its issue and can be rewritten for every candidate.
class PseudoDrawHistory {
public:
    PseudoDrawHistory(const DrawView& history, std::int32_t issue)
        : slots_(static_cast<std::size_t>(history.count) + 2) {
        for (int n = 1; n <= history.count; ++n)
            slots_[static_cast<std::size_t>(n)] = history.record_at(n);
        pseudo()[0] = issue;
    }

    DrawRecord& pseudo() { return slots_.back(); }
    // The view with the extra draw current; the real draws before it are its history.
    DrawView view() const {
        const int count = static_cast<int>(slots_.size()) - 1;
        return DrawView{slots_.data(), count, count};
    }

private:
    std::vector<DrawRecord> slots_;  // slot 0 spare, like the store
};

}  // namespace duzuvad
