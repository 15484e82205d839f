#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/filter/combination_check.h"

namespace duzuvad {

// Called now and then with the work done so far; returning false stops the run.
using Progress = std::function<bool(std::int64_t done, std::int64_t total)>;

// Checks every combination of `count` numbers that holds all the bankers and otherwise only
// numbers from `free_numbers` (ascending, bankers left out), in the engine's order, and hands
// each passing one to `keep`. When the check settles the smallest numbers on their own, every
// group of them is settled once and only the passing groups are completed, in the same order.
// Returns false when the progress function asked to stop.
bool check_all_combinations(CombinationCheck& check, const std::vector<int>& free_numbers,
                            const std::vector<int>& bankers, int count,
                            const std::function<void(const Combination&, const CheckResult&)>& keep,
                            const Progress& progress);

}  // namespace duzuvad
