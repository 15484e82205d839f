#pragma once

#include <array>
#include <cstdint>

namespace duzuvad {

// Up to 2001 values at positions 1..count; never allocates after construction.
class tseqlist {
public:
    static constexpr int kCapacity = 2001;

    // False, and nothing stored, when the list is full.
    bool add(std::int32_t v) {
        if (count_ >= kCapacity) return false;
        values_[static_cast<std::size_t>(count_++)] = v;
        return true;
    }
    int count() const { return count_; }
    // -1 for a position outside 1..count.
    std::int32_t get(int k) const {
        return k >= 1 && k <= count_ ? values_[static_cast<std::size_t>(k - 1)] : -1;
    }
    void clear() { count_ = 0; }

private:
    std::array<std::int32_t, kCapacity> values_{};
    int count_ = 0;
};

}  // namespace duzuvad
