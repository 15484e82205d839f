/*
 * Builds lottery game descriptions and draw histories for the indicator tests. History keeps its
 * draws in a vector whose slot 0 is an unused spare, so draw n sits at index n and count() is the
 * size minus one. view() passes that array, the count and a chosen current draw to DrawView. Draws
 * come from explicit number lists, from the real_history_slots store with its own slot 0 dropped,
 * or from a seeded generator so every run sees the same draws.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/data/draw_record.h"
#include "engine/data/draw_view.h"
#include "engine/data/lottery_type.h"
#include "tests/support/real_history.h"

namespace duzuvad::testing_support {

// Both number ranges start at 1, and a type with zero specials gets cur_hasspec false.
inline CurrentType make_type(int mains, int main_to, int specials, int spec_to,
                             std::string spec_label = "副号") {
    CurrentType t;
    t.cur_zhgs = mains;
    t.cur_zh_from = 1;
    t.cur_zh_to = main_to;
    t.cur_fhgs = specials;
    t.cur_spec_from = 1;
    t.cur_spec_to = spec_to;
    t.cur_hasspec = specials > 0;
    t.zh_label = "主号";
    t.spec_label = std::move(spec_label);
    return t;
}

// The home game: 5 of 1-35 and 2 of 1-12.
inline CurrentType dlt_type() {
    return home_game_type();
}

// Draws numbered from 1 like the store (slot 0 is the spare).
class History {
public:
    History() : slots_(1) {}
    explicit History(std::vector<DrawRecord> draws) : slots_(1) {
        for (auto& d : draws)
            slots_.push_back(d);
    }
    // Numbers go into fields 1, 2, ... in the order given.
    History& add(std::vector<int> numbers, std::int32_t issue = 0) {
        DrawRecord r{};
        // An issue of 0 means none was given, and the issue then counts on from 2020001 by the
        // draws already held: the first added draw gets 2020001 and the second 2020002.
        r[0] = issue ? issue : 2020001 + count();
        // Field 0 holds the issue, so the numbers start at field 1.
        for (std::size_t i = 0; i < numbers.size(); ++i)
            r[i + 1] = numbers[i];
        slots_.push_back(r);
        return *this;
    }
    // n is the draw number as in the store, and record(0) is the spare slot.
    DrawRecord& record(int n) { return slots_[static_cast<std::size_t>(n)]; }
    int count() const { return static_cast<int>(slots_.size()) - 1; }
    DrawView view(int current) const { return DrawView{slots_.data(), count(), current}; }
    DrawView last() const { return view(count()); }

private:
    std::vector<DrawRecord> slots_;
};

inline History real_history() {
    const std::vector<DrawRecord>& slots = test_data::real_history_slots();
    // Skips the store's slot 0 because the History constructor adds its own spare.
    return History(std::vector<DrawRecord>(slots.begin() + 1, slots.end()));
}

// Ascending distinct main numbers and any specials, drawn with a fixed seed.
inline History random_history(int draws, int mains, int main_to, int specials, int spec_to,
                              unsigned seed) {
    std::mt19937 rng(seed);
    History h;
    for (int d = 0; d < draws; ++d) {
        std::vector<int> pool;
        for (int x = 1; x <= main_to; ++x)
            pool.push_back(x);
        // Shuffling the whole pool and taking its first mains entries gives distinct main numbers.
        // The specials below are drawn one by one, so they may repeat.
        std::shuffle(pool.begin(), pool.end(), rng);
        std::vector<int> numbers(pool.begin(), pool.begin() + mains);
        std::sort(numbers.begin(), numbers.end());
        std::uniform_int_distribution<int> special_number(1, spec_to);
        for (int s = 0; s < specials; ++s)
            numbers.push_back(special_number(rng));
        h.add(numbers);
    }
    return h;
}

}  // namespace duzuvad::testing_support
