#pragma once

#include <array>
#include <cstdint>
#include <utility>

namespace duzuvad {

// Up to 2001 keyed entries at positions 1..count. Each entry remembers the position it was added
// at, so after sort() it tells where it came from.
class tsortseqlist {
public:
    static constexpr int kCapacity = 2001;

    struct Entry {
        std::int32_t seq = 0;
        float key = 0.0f;
        std::int32_t datum = 0;
        bool operator==(const Entry&) const = default;
    };

    // The datum is whatever the slot held before. False, and nothing stored, when full.
    bool add(float key) {
        if (count_ >= kCapacity) return false;
        Entry& e = entries_[static_cast<std::size_t>(count_++)];
        e.seq = count_;
        e.key = key;
        return true;
    }
    bool add_with_data(std::int32_t datum, float key) {
        if (!add(key)) return false;
        entries_[static_cast<std::size_t>(count_ - 1)].datum = datum;
        return true;
    }
    int count() const { return count_; }
    void clear() { count_ = 0; }
    // (-1, -1.0, 0) for a position outside 1..count.
    Entry get(int k) const {
        if (k < 1 || k > count_) return {-1, -1.0f, 0};
        return entries_[static_cast<std::size_t>(k - 1)];
    }

    // Bubble sort with early exit; equal keys keep their order.
    void sort(bool descending) {
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int i = 1; i < count_; ++i) {
                Entry& a = entries_[static_cast<std::size_t>(i - 1)];
                Entry& b = entries_[static_cast<std::size_t>(i)];
                if (descending ? b.key > a.key : b.key < a.key) {
                    std::swap(a, b);
                    swapped = true;
                }
            }
        }
    }

private:
    std::array<Entry, kCapacity> entries_{};
    int count_ = 0;
};

}  // namespace duzuvad
