#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/filter/combination.h"

namespace duzuvad {

// Every combination of `count` numbers that holds all the bankers and otherwise only numbers
// from `free_numbers` (ascending, bankers left out), in the engine's order: the free numbers are
// taken from the largest down, each first chosen and then left out, so for 1..35 the order is
// {31 32 33 34 35}, {30 32 33 34 35}, {29 32 33 34 35}, ... Each combination reaches `visit`
// ascending; `visit` returns false to stop. Returns false when stopped.
class CombinationEnumerator {
public:
    CombinationEnumerator(std::vector<int> free_numbers, std::vector<int> bankers, int count)
        : free_(std::move(free_numbers)), bankers_(std::move(bankers)), count_(count) {
        picks_ = count_ - static_cast<int>(bankers_.size());
    }

    // How many combinations there are.
    std::uint64_t total() const {
        if (picks_ < 0 || count_ < 1 || count_ > kMaxPick) return 0;
        return binomial(static_cast<int>(free_.size()), picks_);
    }

    template <class Visit>
    bool run(Visit&& visit) {
        if (total() == 0) return true;
        chosen_.assign(static_cast<std::size_t>(std::max(picks_, 0)), 0);
        return step(static_cast<int>(free_.size()), 0, visit);
    }

private:
    template <class Visit>
    bool step(int left, int chosen, Visit& visit) {
        if (chosen == picks_) return emit(visit);
        if (left + chosen < picks_) return true;
        chosen_[static_cast<std::size_t>(chosen)] = free_[static_cast<std::size_t>(left - 1)];
        if (!step(left - 1, chosen + 1, visit)) return false;
        return step(left - 1, chosen, visit);
    }

    // The picks are descending; merge them with the ascending bankers.
    template <class Visit>
    bool emit(Visit& visit) {
        Combination c;
        c.count = std::clamp(count_, 0, kMaxPick);
        int p = picks_ - 1, b = 0;
        const int nb = static_cast<int>(bankers_.size());
        for (std::size_t out = 0; out < static_cast<std::size_t>(c.count); ++out) {
            int next;
            if (b >= nb || (p >= 0 && chosen_[static_cast<std::size_t>(p)] <
                                          bankers_[static_cast<std::size_t>(b)]))
                next = chosen_[static_cast<std::size_t>(p--)];
            else
                next = bankers_[static_cast<std::size_t>(b++)];
            c.n[out] = static_cast<std::uint8_t>(next);
        }
        return visit(c);
    }

    std::vector<int> free_;
    std::vector<int> bankers_;
    int count_;
    int picks_;
    std::vector<int> chosen_;
};

}  // namespace duzuvad
