#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/data/lottery_type.h"
#include "engine/filter/result_store.h"
#include "engine/filter/special_results.h"

namespace duzuvad {

// The numbers of a stored draw.
struct DrawNumbers {
    std::vector<int> main;
    std::vector<int> special;
};
DrawNumbers draw_numbers(const DrawRecord& record, const CurrentType& type);

// "对奖" on the main results: every result's hit count against the draw's main numbers, then the
// results ordered by hit count, highest first (equal counts keep their order).
void check_main_prize(ResultStore& store, const std::vector<int>& draw_main);

// Prize level of a paired entry from its main hits and special hits; 0 for no prize.
int paired_level(int main_hits, int special_hits);
std::string paired_level_text(int level);  // "一等奖" ... "八等奖", "未中奖"

// "对奖" on the paired page: levels, then winners first, best level first, stably.
void check_paired_prize(PairedResults& results, const DrawNumbers& draw);
// The memo under the paired grid: "一等奖:n个;" ... "未中奖:n个".
std::string paired_prize_memo(const PairedResults& results);

}  // namespace duzuvad
