/*
 * Memoizes results by fixed-length int32 keys in an open-addressing table whose keys lie flat in
 * keys_ (slot at starts at at × length_), beside the flags in filled_ and the values in results_.
 * find and insert both probe linearly from the hashed slot and mask by capacity - 1, which needs
 * the capacity to be a power of two: 64 at first, then doubled by grow.
 */
#include "engine/filter/formula_memo.h"

#include <algorithm>

namespace duzuvad {

std::uint64_t FormulaMemo::hash(const std::int32_t* key) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < length_; ++i) {
        h ^= static_cast<std::uint32_t>(key[i]);
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    return h;
}

const FormulaMemo::Result* FormulaMemo::find(const std::int32_t* key) const {
    const std::size_t capacity = filled_.size();
    if (capacity == 0) return nullptr;
    std::size_t at = hash(key) & (capacity - 1);
    while (filled_[at]) {
        if (std::equal(key, key + length_,
                       keys_.begin() + static_cast<std::ptrdiff_t>(at * length_)))
            return &results_[at];
        at = (at + 1) & (capacity - 1);
    }
    return nullptr;
}

void FormulaMemo::insert(const std::int32_t* key, Result result) {
    if (used_ >= kMaxEntries) return;  // a formula with this many keys gains nothing more
    // Keeps the table at most half full, so every probe reaches an empty slot. The first insert
    // allocates 64 slots, and the 33rd key doubles them to 128.
    if ((used_ + 1) * 2 > filled_.size()) grow();
    const std::size_t capacity = filled_.size();
    std::size_t at = hash(key) & (capacity - 1);
    while (filled_[at])
        at = (at + 1) & (capacity - 1);
    filled_[at] = 1;
    std::copy(key, key + length_, keys_.begin() + static_cast<std::ptrdiff_t>(at * length_));
    results_[at] = result;
    ++used_;
}

void FormulaMemo::grow() {
    const std::size_t old = filled_.size();
    std::vector<std::int32_t> keys = std::move(keys_);
    std::vector<Result> results = std::move(results_);
    std::vector<std::uint8_t> filled = std::move(filled_);
    const std::size_t capacity = old == 0 ? 64 : old * 2;
    keys_.assign(capacity * length_, 0);
    results_.assign(capacity, Result{});
    filled_.assign(capacity, 0);
    used_ = 0;
    // Reinserting through insert counts used_ up again and cannot grow a second time, because the
    // old entries fill at most half of the doubled capacity.
    for (std::size_t i = 0; i < old; ++i)
        if (filled[i]) insert(keys.data() + i * length_, results[i]);
}

}  // namespace duzuvad
