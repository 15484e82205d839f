#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/filter/combination.h"

namespace duzuvad {

// The main-area results of the combination window: up to every combination of the largest game
// (7 of 49, 85,900,584 results) at four bytes each. A result is its rank (27 bits) and its hit
// count (3 bits); last failure slots take two more bytes per result once any result has one.
// Results are numbered from 1.
class ResultStore {
public:
    ResultStore() = default;
    ResultStore(ResultStore&&) noexcept = default;
    ResultStore& operator=(ResultStore&&) noexcept = default;

    // Empties the store for results of `numbers_per_result` numbers.
    void clear(int numbers_per_result);
    int numbers_per_result() const { return k_; }
    int count() const { return count_; }

    void append(const Combination& c, int failure_slot = 0) {
        const auto at = static_cast<std::size_t>(count_);
        if ((at & (kChunk - 1)) == 0 && (at >> kChunkBits) >= chunks_.size()) add_chunk();
        chunks_[at >> kChunkBits][at & (kChunk - 1)] = combination_rank(c);
        ++count_;
        if (failure_slot != 0 || !slots_.empty()) keep_slot(count_, failure_slot);
    }
    Combination at(int i) const { return combination_at_rank(rank(i), k_); }
    int hits(int i) const { return static_cast<int>(word(i) >> kHitShift); }
    void set_hits(int i, int hits);
    int failure_slot(int i) const;
    void set(int i, const Combination& c, int failure_slot);
    // Deletes result i; the later ones move up.
    void remove(int i);
    void swap(int i, int j);
    // Overwrites result i with the last one and drops the last (the order changes).
    void replace_with_last(int i);
    void truncate(int count);
    // Orders the results by hit count, highest first; equal counts keep their order.
    void sort_by_hits_descending();

    // Shown with a hit-count column once the prize check ran; every run clears it.
    bool prize_checked = false;

    std::size_t bytes_used() const;

private:
    static constexpr int kChunkBits = 16;
    static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;
    static constexpr int kHitShift = 27;
    static constexpr std::uint32_t kRankMask = (std::uint32_t{1} << kHitShift) - 1;

    std::uint32_t& word(int i) {
        auto at = static_cast<std::size_t>(i - 1);
        return chunks_[at >> kChunkBits][at & (kChunk - 1)];
    }
    std::uint32_t word(int i) const {
        auto at = static_cast<std::size_t>(i - 1);
        return chunks_[at >> kChunkBits][at & (kChunk - 1)];
    }
    std::uint32_t rank(int i) const { return word(i) & kRankMask; }
    void keep_slot(int i, int slot);
    void add_chunk();

    int k_ = 0;
    int count_ = 0;
    std::vector<std::unique_ptr<std::uint32_t[]>> chunks_;
    std::vector<std::uint16_t> slots_;  // empty while every result's slot is 0
};

}  // namespace duzuvad
