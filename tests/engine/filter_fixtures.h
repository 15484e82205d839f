/*
 * Builders shared by the filter tests: lottery types, real or random histories, sorted random
 * picks, and a view over a whole history. Every history keeps slot 0 spare, so slot n holds draw
 * n, and whole() counts slots.size() − 1 draws.
 */
#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "engine/data/draw_record.h"
#include "engine/data/draw_view.h"
#include "engine/data/lottery_type.h"
#include "engine/filter/combination.h"
#include "tests/support/real_history.h"

namespace duzuvad::filter_fixtures {

// With specials set to 0, the type has no special numbers at all.
inline CurrentType lottery(int k, int top, int specials = 2, int spec_top = 12) {
    CurrentType t;
    t.cur_zhgs = k;
    t.cur_zh_from = 1;
    t.cur_zh_to = top;
    t.cur_fhgs = specials;
    t.cur_spec_from = 1;
    t.cur_spec_to = spec_top;
    t.cur_hasspec = specials > 0;
    t.zh_label = "主号";
    t.spec_label = "副号";
    return t;
}

inline CurrentType super_lotto() {
    return lottery(5, 35);
}

// The real history, slot 0 spare like the store.
inline std::vector<DrawRecord> real_history() {
    return test_data::real_history_slots();
}

// Returns k distinct numbers from 1..top in ascending order; k must not exceed top.
inline std::vector<int> random_pick(std::mt19937& rng, int k, int top) {
    std::vector<int> all(static_cast<std::size_t>(top));
    for (int i = 0; i < top; ++i)
        all[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(all.begin(), all.end(), rng);
    std::vector<int> pick(all.begin(), all.begin() + k);
    std::sort(pick.begin(), pick.end());
    return pick;
}

// A history of `count` random draws of the type, issues 2020001 on; slot 0 spare.
inline std::vector<DrawRecord> random_history(std::mt19937& rng, const CurrentType& type,
                                              int count) {
    std::vector<DrawRecord> slots(static_cast<std::size_t>(count) + 1);
    for (int n = 1; n <= count; ++n) {
        DrawRecord& r = slots[static_cast<std::size_t>(n)];
        r[0] = 2020000 + n;
        std::vector<int> main = random_pick(rng, type.cur_zhgs, type.cur_zh_to);
        for (int i = 0; i < type.cur_zhgs; ++i)
            r[static_cast<std::size_t>(1 + i)] = main[static_cast<std::size_t>(i)];
        // The specials are stored right after the k main numbers, at 1 + k + i.
        std::vector<int> specials = random_pick(rng, type.cur_fhgs, type.cur_spec_to);
        for (int i = 0; i < type.cur_fhgs; ++i)
            r[static_cast<std::size_t>(1 + type.cur_zhgs + i)] =
                specials[static_cast<std::size_t>(i)];
    }
    return slots;
}

inline DrawView whole(const std::vector<DrawRecord>& slots) {
    // One less than the slot count, because slot 0 holds no draw.
    int count = static_cast<int>(slots.size()) - 1;
    return DrawView{slots.data(), count, count};
}

}  // namespace duzuvad::filter_fixtures
