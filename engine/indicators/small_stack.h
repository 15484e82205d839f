#pragma once

#include <array>
#include <cstdint>

namespace duzuvad {

// A stack of at most 11 values (the formula reader keeps two per open parenthesis).
class tmystack {
public:
    static constexpr int kCapacity = 11;

    void reset() { top_ = -1; }
    int count() const { return top_ + 1; }
    // False, and nothing stored, when the stack is full.
    bool push(std::int32_t v) {
        if (top_ + 1 >= kCapacity) return false;
        values_[static_cast<std::size_t>(++top_)] = v;
        return true;
    }
    // 0 from an empty stack, which stays empty.
    std::int32_t pop() {
        if (top_ < 0) return 0;
        return values_[static_cast<std::size_t>(top_--)];
    }

private:
    std::array<std::int32_t, kCapacity> values_{};
    int top_ = -1;
};

}  // namespace duzuvad
