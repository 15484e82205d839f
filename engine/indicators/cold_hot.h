#pragma once

#include <cstdint>
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/data/lottery_type.h"

namespace duzuvad {

// Cold/hot limits; the program keeps them in its settings. A number seen at most coldcs times in
// the last qs draws is cold, at least hotcs times hot, warm in between.
struct ColdHotSettings {
    int qs = 20;
    int coldcs = 1;
    int hotcs = 5;
    int f_qs = 20;
    int f_coldcs = 1;
    int f_hotcs = 5;
};

// The six program-wide lists, each ascending.
struct ColdHotLists {
    std::vector<int> cold, warm, hot;        // main numbers 1..cur_zh_to
    std::vector<int> f_cold, f_warm, f_hot;  // special numbers 1..cur_spec_to
};

enum class Heat : std::uint8_t { cold, warm, hot };

inline Heat heat_of(int occurrences, int coldcs, int hotcs) {
    if (occurrences <= coldcs) return Heat::cold;
    if (occurrences >= hotcs) return Heat::hot;
    return Heat::warm;
}

// Appends x to the list of its heat.
inline void add_by_heat(Heat heat, int x, std::vector<int>& cold, std::vector<int>& warm,
                        std::vector<int>& hot) {
    (heat == Heat::cold ? cold : heat == Heat::hot ? hot : warm).push_back(x);
}

// Classifies every number over the window that ends at the draw with this issue (qs draws in
// all, fewer at the start of the history). When no draw has the issue the window ends at the
// view's current draw, where the shared cursor would have stayed. Returns whether the issue was
// found.
bool classify_cold_hot(const CurrentType& type, const ColdHotSettings& settings,
                       const DrawView& history, std::int32_t issue, ColdHotLists& lists);

}  // namespace duzuvad
