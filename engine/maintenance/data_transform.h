#pragma once

#include <vector>

#include "engine/data/draw_store.h"
#include "engine/data/lottery_type.h"

namespace duzuvad {

// Style 0 shows the real draws; styles 1-4 recode every main number as its rank in the list of
// numbers ordered by how recently they were drawn (styles 2-4 shuffle that list first).
inline constexpr int kTransformStyles = 5;

// The fixed shuffle: swap positions b and 1, then for t = 1..d-2 swap t+1 with
// 2 + ((value at t) - 1) mod (d - 1). Positions are 1-based; a b beyond the list swaps nothing.
void shuffle_numbers(std::vector<int>& list, int b);

// The recency lists of a history: lists[k] (k = 1..count; lists[0] unused) orders the main range
// by last appearance before draw k, each draw's numbers taken in shuffled field order; numbers
// never drawn close the list in ascending order. With style 2-4 every list is then shuffled.
std::vector<std::vector<int>> recency_lists(const t_s_dm& store, const CurrentType& type,
                                            int style);

// Replaces the main numbers of every draw after the first by their ranks in the previous draw's
// list, sorted ascending; specials are kept. The cursor stays where it was.
void recode_history(t_s_dm& store, const CurrentType& type,
                    const std::vector<std::vector<int>>& lists);

// A recoded number back to the real one (the number at that rank) and the other way round.
// Numbers outside the list are returned unchanged.
int real_number(const std::vector<int>& list, int recoded);
int recoded_number(const std::vector<int>& list, int real);

}  // namespace duzuvad
