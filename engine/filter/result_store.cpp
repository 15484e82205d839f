/*
 * Stores results as 32-bit words in chunks of 65536 words, each word holding a combination rank in
 * its low 27 bits and a hit count in the bits above. Result i (from 1) lives in chunk (i-1)>>16 at
 * offset (i-1)&65535. A parallel vector of 16-bit failure slots stays empty until some result gets
 * a nonzero slot; from then on remove, swap, replace_with_last, truncate and the sort keep it
 * aligned with the words. clear must run before results are appended, since at() decodes ranks
 * with the count it sets.
 */
#include "engine/filter/result_store.h"

#include <algorithm>
#include <array>

namespace duzuvad {

void ResultStore::clear(int numbers_per_result) {
    k_ = numbers_per_result;
    count_ = 0;
    chunks_.clear();
    slots_.clear();
    // shrink_to_fit gives back the slot memory, which bytes_used counts by capacity.
    slots_.shrink_to_fit();
    prize_checked = false;
}

void ResultStore::add_chunk() {
    // Words are left uninitialized; only words below count_ are ever read.
    chunks_.push_back(std::make_unique_for_overwrite<std::uint32_t[]>(kChunk));
}

void ResultStore::set_hits(int i, int hits) {
    std::uint32_t& w = word(i);
    // Only three bits sit above the rank, so hits are clamped to 0..7 (9 is stored as 7); the mask
    // keeps the rank bits.
    w = (w & kRankMask) | (static_cast<std::uint32_t>(std::clamp(hits, 0, 7)) << kHitShift);
}

int ResultStore::failure_slot(int i) const {
    return slots_.empty() ? 0 : slots_[static_cast<std::size_t>(i - 1)];
}

// append calls this only once a slot is needed, so slots_ is one short of count_ then and is
// resized; a zero slot while none exist keeps slots_ empty.
void ResultStore::keep_slot(int i, int slot) {
    if (slots_.empty()) {
        if (slot == 0) return;
        slots_.assign(static_cast<std::size_t>(count_), 0);
    } else if (slots_.size() < static_cast<std::size_t>(count_)) {
        slots_.resize(static_cast<std::size_t>(count_), 0);
    }
    slots_[static_cast<std::size_t>(i - 1)] = static_cast<std::uint16_t>(slot);
}

void ResultStore::set(int i, const Combination& c, int failure_slot) {
    // The whole word is overwritten, so the hit count goes back to 0.
    word(i) = combination_rank(c);
    keep_slot(i, failure_slot);
}

void ResultStore::remove(int i) {
    for (int j = i; j < count_; ++j)
        word(j) = word(j + 1);
    if (!slots_.empty()) slots_.erase(slots_.begin() + (i - 1));
    truncate(count_ - 1);
}

void ResultStore::swap(int i, int j) {
    std::swap(word(i), word(j));
    if (!slots_.empty())
        std::swap(slots_[static_cast<std::size_t>(i - 1)], slots_[static_cast<std::size_t>(j - 1)]);
}

void ResultStore::replace_with_last(int i) {
    word(i) = word(count_);
    if (!slots_.empty())
        slots_[static_cast<std::size_t>(i - 1)] = slots_[static_cast<std::size_t>(count_ - 1)];
    truncate(count_ - 1);
}

void ResultStore::truncate(int count) {
    count_ = std::clamp(count, 0, count_);
    // Rounds up to whole chunks: a count of 65537 keeps 2 chunks, a count of 0 keeps none.
    std::size_t chunks_needed = (static_cast<std::size_t>(count_) + kChunk - 1) >> kChunkBits;
    chunks_.resize(chunks_needed);
    if (slots_.size() > static_cast<std::size_t>(count_))
        slots_.resize(static_cast<std::size_t>(count_));
}

void ResultStore::sort_by_hits_descending() {
    // A counting sort over the eight possible hit counts, which keeps equal counts in their order.
    std::array<int, 8> first{};  // where each hit count starts in the sorted order
    for (int i = 1; i <= count_; ++i)
        ++first[static_cast<std::size_t>(hits(i))];
    int start = 0;
    // Offsets are laid out from 7 down, so higher counts come first: two results with 7 hits and
    // five with 3 give first[7]=0, first[3]=2.
    for (int h = 7; h >= 0; --h) {
        int n = first[static_cast<std::size_t>(h)];
        first[static_cast<std::size_t>(h)] = start;
        start += n;
    }
    std::vector<std::unique_ptr<std::uint32_t[]>> sorted(chunks_.size());
    for (auto& c : sorted)
        c = std::make_unique_for_overwrite<std::uint32_t[]>(kChunk);
    std::vector<std::uint16_t> sorted_slots(slots_.size());
    for (int i = 1; i <= count_; ++i) {
        auto to = static_cast<std::size_t>(first[static_cast<std::size_t>(hits(i))]++);
        sorted[to >> kChunkBits][to & (kChunk - 1)] = word(i);
        if (!slots_.empty()) sorted_slots[to] = slots_[static_cast<std::size_t>(i - 1)];
    }
    chunks_ = std::move(sorted);
    slots_ = std::move(sorted_slots);
}

std::size_t ResultStore::bytes_used() const {
    return chunks_.size() * kChunk * sizeof(std::uint32_t) +
           slots_.capacity() * sizeof(std::uint16_t);
}

}  // namespace duzuvad
