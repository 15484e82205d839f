#pragma once

#include "engine/data/draw_record.h"

namespace duzuvad {

// Read-only window on a history with a current position. Records are numbered from 1 like the
// draw store: slots[1] is the oldest draw, slots[count] the newest. Moving through the history
// means building another view, so evaluation never touches a shared cursor.
struct DrawView {
    const DrawRecord* slots = nullptr;
    int count = 0;
    int current = 0;

    bool valid() const { return current >= 1 && current <= count; }
    const DrawRecord& record() const { return slots[current]; }
    const DrawRecord& record_at(int n) const { return slots[n]; }
    std::int32_t field(int i) const { return slots[current][i]; }
    DrawView at(int n) const { return DrawView{slots, count, n}; }
    // The draw k places back, or an invalid view when that is before the first draw.
    DrawView back(int k) const { return DrawView{slots, count, current - k}; }
};

}  // namespace duzuvad
