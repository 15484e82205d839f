#pragma once

#include <array>
#include <cstdint>

namespace duzuvad {

// Open-addressing set of 2^20 slots with a mark per key. The caller supplies the start slot
// (normally a hash of the key). The object holds its 5 MB itself: allocate it on the heap.
class thash {
public:
    static constexpr std::uint32_t kSlots = 1u << 20;
    static constexpr std::int32_t kEmpty = -1;  // a key that cannot be stored

    thash() { clear(); }

    void clear() {
        keys_.fill(kEmpty);
        states_.fill(0);
    }

    // The key's state (1 present, 2 marked), 0 when absent, -1 when every slot is taken by
    // other keys.
    int find(std::int32_t start, std::int32_t key) const {
        std::uint32_t slot = 0;
        return probe(start, key, slot);
    }
    // False when the key is present already, the table is full or the key is -1.
    bool insert(std::int32_t start, std::int32_t key) {
        if (key == kEmpty) return false;
        std::uint32_t slot = 0;
        if (probe(start, key, slot) != 0) return false;
        keys_[slot] = key;
        states_[slot] = 1;
        return true;
    }
    // Marks a present, unmarked key; false otherwise.
    bool mark(std::int32_t start, std::int32_t key) {
        std::uint32_t slot = 0;
        if (key == kEmpty || probe(start, key, slot) != 1) return false;
        states_[slot] = 2;
        return true;
    }

private:
    // Stops at the key or at the first empty slot, whose place it leaves in slot.
    int probe(std::int32_t start, std::int32_t key, std::uint32_t& slot) const {
        for (std::uint32_t i = 0; i < kSlots; ++i) {
            slot = (static_cast<std::uint32_t>(start) + i) & (kSlots - 1);
            if (keys_[slot] == key) return states_[slot];
            if (keys_[slot] == kEmpty) return 0;
        }
        return -1;
    }

    std::array<std::int32_t, kSlots> keys_;
    std::array<std::uint8_t, kSlots> states_;
};

}  // namespace duzuvad
