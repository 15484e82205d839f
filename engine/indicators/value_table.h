#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace duzuvad {

// A map from any 32-bit value to a count or a draw number, dense for the small values that
// real draws produce and hashed for the rest. Missing entries read as the fallback.
class ValueTable {
public:
    explicit ValueTable(std::int32_t fallback) : fallback_(fallback), dense_(kDense, fallback) {}

    std::int32_t get(std::int64_t key) const {
        if (key >= 0 && key < kDense) return dense_[static_cast<std::size_t>(key)];
        auto it = sparse_.find(key);
        return it == sparse_.end() ? fallback_ : it->second;
    }
    std::int32_t& at(std::int64_t key) {
        if (key >= 0 && key < kDense) return dense_[static_cast<std::size_t>(key)];
        return sparse_.try_emplace(key, fallback_).first->second;
    }

private:
    static constexpr std::int64_t kDense = 2048;
    std::int32_t fallback_;
    std::vector<std::int32_t> dense_;
    std::unordered_map<std::int64_t, std::int32_t> sparse_;
};

}  // namespace duzuvad
