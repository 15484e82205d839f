#include "engine/indicators/cold_hot.h"

#include <algorithm>

namespace duzuvad {
namespace {

// Counts how often each of 1..top occurs in the fields [first, first + width) of the draws
// [from, to], then sorts the numbers into the three lists.
void classify(const DrawView& history, int from, int to, int first, int width, int top, int coldcs,
              int hotcs, std::vector<int>& cold, std::vector<int>& warm, std::vector<int>& hot) {
    cold.clear();
    warm.clear();
    hot.clear();
    top = std::max(top, 0);
    std::vector<int> seen(static_cast<std::size_t>(top) + 1, 0);
    for (int n = from; n <= to; ++n)
        for (int i = first; i < first + width; ++i) {
            std::int32_t x = history.record_at(n)[i];
            if (x >= 1 && x <= top) ++seen[static_cast<std::size_t>(x)];
        }
    for (int x = 1; x <= top; ++x)
        add_by_heat(heat_of(seen[static_cast<std::size_t>(x)], coldcs, hotcs), x, cold, warm, hot);
}

// The first draw of a window of qs draws ending at last (none when qs is not positive).
int window_start(int last, int qs) {
    return qs <= 0 ? last + 1 : std::max(1, last - qs + 1);
}

}  // namespace

bool classify_cold_hot(const CurrentType& type, const ColdHotSettings& settings,
                       const DrawView& history, std::int32_t issue, ColdHotLists& lists) {
    int last = 0;
    for (int n = history.count; n >= 1 && last == 0; --n)
        if (history.record_at(n)[0] == issue) last = n;
    const bool found = last > 0;
    if (!found) last = history.valid() ? history.current : 0;

    // Damaged type rows must not reach past the number fields.
    const int mains = std::clamp(type.cur_zhgs, 0, 7);
    const int specials = std::clamp(type.cur_fhgs, 0, 7);
    classify(history, window_start(last, settings.qs), last, 1, mains, type.cur_zh_to,
             settings.coldcs, settings.hotcs, lists.cold, lists.warm, lists.hot);
    classify(history, window_start(last, settings.f_qs), last, 1 + mains, specials,
             type.cur_spec_to, settings.f_coldcs, settings.f_hotcs, lists.f_cold, lists.f_warm,
             lists.f_hot);
    return found;
}

}  // namespace duzuvad
