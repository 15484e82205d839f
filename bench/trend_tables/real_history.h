#pragma once

// The real history as a store view for the trend table benchmarks.
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/data/shipped_types.h"
#include "tests/support/real_history.h"

namespace duzuvad::bench {

inline DrawView real_history_view() {
    const std::vector<DrawRecord>& slots = test_data::real_history_slots();
    const int count = static_cast<int>(slots.size()) - 1;
    return DrawView{slots.data(), count, count};
}

}  // namespace duzuvad::bench
