/*
 * Compares results with a stored draw. draw_numbers splits a record into main and special numbers,
 * and check_main_prize counts each main result's hits and reorders the store by them.
 * check_paired_prize turns each paired entry's main and special hits into a level through
 * paired_level and puts winners first. paired_prize_memo counts the entries at each level.
 */
#include "engine/filter/prize_check.h"

#include <algorithm>
#include <bit>

namespace duzuvad {

DrawNumbers draw_numbers(const DrawRecord& record, const CurrentType& type) {
    DrawNumbers d;
    const int k = std::clamp(type.cur_zhgs, 0, kMaxPick);
    // Record slots 1..k hold the main numbers and the specials follow them, so f is clamped to
    // keep k + f within slot 9.
    const int f = std::clamp(type.cur_fhgs, 0, 9 - k);
    for (int i = 1; i <= k; ++i)
        d.main.push_back(record[static_cast<std::size_t>(i)]);
    for (int i = 1; i <= f; ++i)
        d.special.push_back(record[static_cast<std::size_t>(k + i)]);
    return d;
}

void check_main_prize(ResultStore& store, const std::vector<int>& draw_main) {
    std::uint64_t drawn = 0;
    // The draw becomes a bit set with bit x for number x, and numbers outside 1..kMaxPickTop are
    // dropped. A result's hits are then the popcount of its mask() ANDed with this set.
    for (int x : draw_main)
        if (x >= 1 && x <= kMaxPickTop) drawn |= std::uint64_t{1} << x;
    for (int i = 1; i <= store.count(); ++i)
        store.set_hits(i, std::popcount(store.at(i).mask() & drawn));
    store.sort_by_hits_descending();
    store.prize_checked = true;
}

int paired_level(int h, int s) {
    // For example, 4 main hits with 1 special hit give level 5, and 2 main hits alone give 0.
    // Fewer than 2 main hits win only with both specials, at level 8.
    if (h == 5) return s == 2 ? 1 : s == 1 ? 2 : 3;
    if (h == 4) return s == 2 ? 4 : s == 1 ? 5 : 6;
    if (h == 3) return s == 2 ? 6 : s == 1 ? 7 : 8;
    if (h == 2) return s == 2 ? 7 : s == 1 ? 8 : 0;
    return s == 2 ? 8 : 0;
}

std::string paired_level_text(int level) {
    static const char* const kTexts[] = {"未中奖", "一等奖", "二等奖", "三等奖", "四等奖",
                                         "五等奖", "六等奖", "七等奖", "八等奖"};
    return level >= 0 && level <= 8 ? kTexts[level] : kTexts[0];
}

void check_paired_prize(PairedResults& results, const DrawNumbers& draw) {
    for (PairedEntry& e : results.items) {
        int h = 0;
        for (int x : draw.main)
            if (e.main.contains(x)) ++h;
        int s = 0;
        for (int i = 0; i < e.special_count; ++i)
            if (std::find(draw.special.begin(), draw.special.end(),
                          e.special[static_cast<std::size_t>(i)]) != draw.special.end())
                ++s;
        e.level = paired_level(h, s);
    }
    // No prize ranks as 999, after every level from 1 to 8. The stable sort keeps the earlier
    // order within one level.
    auto rank = [](const PairedEntry& e) { return e.level == 0 ? 999 : e.level; };
    std::stable_sort(results.items.begin(), results.items.end(),
                     [&](const PairedEntry& a, const PairedEntry& b) { return rank(a) < rank(b); });
}

std::string paired_prize_memo(const PairedResults& results) {
    std::array<int, 9> c{};
    for (const PairedEntry& e : results.items)
        ++c[static_cast<std::size_t>(std::clamp(e.level, 0, 8))];
    auto n = [&](int level) { return std::to_string(c[static_cast<std::size_t>(level)]); };
    return "一等奖:" + n(1) + "个;" + "二等奖:" + n(2) + "个;三等奖:" + n(3) + "个;四等奖:" + n(4) +
           "个;" + "五等奖:" + n(5) + "个;六等奖:" + n(6) + "个;七等奖:" + n(7) +
           "个;八等奖:" + n(8) + "个;未中奖:" + n(0) + "个";
}

}  // namespace duzuvad
