#include "engine/formula/formula_code.h"
#include "engine/formula/formula_messages.h"

namespace duzuvad::formula_detail {

Op op_of(char c) {
    switch (c) {
        case '+':
            return Op::add;
        case '-':
            return Op::sub;
        case '*':
            return Op::mul;
        case '/':
            return Op::div;
        case '%':
            return Op::mod;
        case '!':
            return Op::fold;
        case '&':
            return Op::both;
        case '#':
            return Op::either;
        case '>':
            return Op::greater;
        case '<':
            return Op::less;
        case '=':
            return Op::equal;
        default:
            return Op::none;
    }
}

Applied apply_op(Op op, std::int32_t left, std::int32_t right) {
    // Worked out in 64 bits and wrapped to 32, so no operator overflows into undefined behaviour
    // (the quotient of the smallest value by -1 wraps to itself).
    const std::int64_t l = left;
    const std::int64_t r = right;
    auto wrap = [](std::int64_t v) { return Applied{static_cast<std::int32_t>(v), nullptr}; };
    switch (op) {
        case Op::none:
            return wrap(r);
        case Op::add:
            return wrap(l + r);
        case Op::sub:
            return wrap(l - r);
        case Op::mul:
            return wrap(l * r);
        case Op::div:
            if (r == 0) return Applied{0, formula_messages::kDivideByZero};
            return wrap(l / r);
        case Op::mod:
            if (r == 0) return Applied{0, formula_messages::kDivideByZero};
            return wrap(l % r);
        case Op::fold:
            // "While R < L, subtract R from L", without the loop: for R > 0 a larger L lands in
            // 1..R. For R <= 0 the subtraction would never end unless L <= R from the start.
            if (l <= r) return wrap(l);
            if (r <= 0) return Applied{0, formula_messages::kFoldNotPositive};
            return wrap((l - 1) % r + 1);
        // Both operands non-zero, not their product: 65536&65536 would wrap to 0.
        case Op::both:
            return wrap(l != 0 && r != 0);
        case Op::either:
            return wrap(l != 0 || r != 0);
        case Op::greater:
            return wrap(l > r);
        case Op::less:
            return wrap(l < r);
        case Op::equal:
            return wrap(l == r);
    }
    return wrap(r);
}

}  // namespace duzuvad::formula_detail
