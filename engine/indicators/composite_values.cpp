/*
 * Evaluates a compiled CompositeIndicator at the view's current draw. composite_value reads that
 * draw's main numbers through main_numbers and branches on the kind. The count and sum kinds
 * filter those numbers; some reduce the result to its low byte. The matrix kinds map hit numbers
 * onto rows and columns of the context's matrix. The combination kinds evaluate their formulas at
 * this draw, and where a type needs it one and two draws back, then pass the values to the pattern
 * functions. Earlier draws are reached through back, which stops at draw 1.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/formula/engine_indicator_source.h"
#include "engine/indicators/base_indicators.h"
#include "engine/indicators/composite_indicator.h"

namespace duzuvad {
namespace {

using Kind = CompositeIndicator::Kind;

std::int32_t low_byte(std::int64_t v) {
    // Keeps 0..255; -1 gives 255.
    return static_cast<std::int32_t>(v & 0xFF);
}

// The draw k back, stopping at the first draw.
DrawView back(const DrawView& view, int k) {
    return view.at(std::max(1, view.current - k));
}

bool holds(const AreaNumbers& n, std::int64_t x) {
    for (int i = 0; i < n.count; ++i)
        if (n.v[static_cast<std::size_t>(i)] == x) return true;
    return false;
}

// The count (s = 0) or the sum of the numbers that pass.
template <class Pass>
std::int64_t count_or_sum(std::int64_t s, const AreaNumbers& n, Pass pass) {
    std::int64_t total = 0;
    for (int i = 0; i < n.count; ++i) {
        const std::int64_t x = n.v[static_cast<std::size_t>(i)];
        // Any non-zero s sums: with passing numbers 3 and 8, s = 0 gives 2 and s = 1 gives 11.
        if (pass(x, i)) total += s == 0 ? 1 : x;
    }
    return total;
}

std::int64_t pairs(const AreaNumbers& a, const AreaNumbers& b, bool distinct, bool sum,
                   std::int64_t k) {
    std::int64_t n = 0;
    for (int i = 0; i < a.count; ++i)
        for (int j = distinct ? i + 1 : 0; j < b.count; ++j) {
            const std::int64_t x = a.v[static_cast<std::size_t>(i)];
            const std::int64_t y = b.v[static_cast<std::size_t>(j)];
            n += (sum ? x + y : std::llabs(x - y)) == k;
        }
    return n;
}

// The matrix codes over the context's order: cell (row i, column j) is matrix[i * cols + j]; a
// matrix larger than the order has only empty cells beyond it.
std::int32_t matrix_value(const MatrixCells& matrix, Kind kind, std::int64_t mode,
                          std::int64_t cols, std::int64_t rows, const AreaNumbers& n) {
    cols = std::max<std::int64_t>(cols, 0);
    rows = std::max<std::int64_t>(rows, 0);
    // Clamping sends cols of 0 to cells 0, so no division by zero follows; parameters read by
    // compile_composite are capped at 1'000'000'000, so the product fits in 64 bits.
    const std::int64_t cells = std::min<std::int64_t>(kMatrixCells, cols * rows);
    std::vector<std::int64_t> hit_rows, hit_cols;
    for (std::int64_t cell = 0; cell < cells; ++cell) {
        const std::uint8_t number = matrix[static_cast<std::size_t>(cell)];
        if (number == kEmptyMatrixCell || !holds(n, number)) continue;
        // Cells are laid out row by row.
        hit_rows.push_back(cell / cols);
        hit_cols.push_back(cell % cols);
    }
    for (auto* lines : {&hit_rows, &hit_cols}) {
        std::sort(lines->begin(), lines->end());
        // Duplicates are removed so the sizes equal the number of distinct lines hit.
        lines->erase(std::unique(lines->begin(), lines->end()), lines->end());
    }
    if (kind == Kind::hnskhkn) {
        const std::int64_t empty_rows = rows - static_cast<std::int64_t>(hit_rows.size());
        const std::int64_t empty_cols = cols - static_cast<std::int64_t>(hit_cols.size());
        // With cols 3, rows 2 and hits at cells 1 and 5, rows 0 and 1 and columns 1 and 2 are hit;
        // mode 2 then gives 0 empty rows plus 1 empty column, 1.
        return low_byte(mode == 0   ? empty_rows
                        : mode == 1 ? empty_cols
                        : mode == 2 ? empty_rows + empty_cols
                                    : 0);
    }
    // Line k (from 1) is worth 2 to the power k - 1, wrapped to 32 bits.
    std::uint32_t bits = 0;
    auto set = [&bits](std::int64_t line) {
        // Lines at index 32 and beyond are dropped.
        if (line < 32) bits |= std::uint32_t{1} << line;
    };
    if (mode == 0 || mode == 2)
        for (std::int64_t r : hit_rows)
            set(r);
    if (mode == 1)
        for (std::int64_t c : hit_cols)
            set(c);
    if (mode == 2)
        for (std::int64_t c : hit_cols)
            set(rows + c);
    return static_cast<std::int32_t>(bits);
}

// The values of the formulas at one draw; false when one cannot be evaluated.
bool formula_values(const CompositeIndicator& code, const IndicatorSource& source,
                    const DrawView& view, std::vector<std::int32_t>& values) {
    FormulaScratch scratch;
    values.clear();
    for (const CompiledFormula& f : code.formulas) {
        const FormulaResult r = f.evaluate(view, source, scratch);
        // values may be partly filled here; callers then return their failure value.
        if (!r.ok) return false;
        values.push_back(r.value);
    }
    return true;
}

template <std::size_t N>
std::array<std::int32_t, N> first(const std::vector<std::int32_t>& v) {
    std::array<std::int32_t, N> a{};
    // The caller must hold at least N values; compile_composite accepts zbzh2 only with exactly 2
    // formulas and zbzh3 only with exactly 3.
    std::copy_n(v.begin(), N, a.begin());
    return a;
}

std::int32_t combination_value(const IndicatorContext& ctx, const CompositeIndicator& code,
                               const DrawView& view) {
    const EngineIndicatorSource source(ctx);
    const int t = code.type;
    const bool two = code.kind == Kind::zbzh2;
    const bool three = code.kind == Kind::zbzh3;
    // A failure gives 0 for the pattern codes and -1 for zhfx.
    const std::int32_t invalid = two || three ? 0 : -1;
    std::vector<std::int32_t> now, back1, back2;
    if (!formula_values(code, source, view, now)) return invalid;
    if (code.kind == Kind::zhfx) {
        if (std::any_of(now.begin(), now.end(), [](std::int32_t v) { return v < 0; })) return -1;
        // Only types 5 and 6 need the draw before; for the others back1 stays empty.
        if ((t == 5 || t == 6) && !formula_values(code, source, back(view, 1), back1)) return -1;
        return several_formula_feature(t, now, back1);
    }
    // Types 10..13, and for three formulas 17 and 26..30, compare with earlier draws; one failing
    // earlier evaluation makes the whole value invalid.
    const bool looks_back = (t >= 10 && t <= 13) || (three && (t == 17 || (t >= 26 && t <= 30)));
    if (looks_back && !(formula_values(code, source, back(view, 1), back1) &&
                        formula_values(code, source, back(view, 2), back2)))
        return invalid;
    // Resizing zero-fills lists never evaluated, so first<N> always finds N values.
    back1.resize(now.size());
    back2.resize(now.size());
    if (two) return two_formula_pattern(t, first<2>(now), first<2>(back1), first<2>(back2));
    return three_formula_pattern(t, first<3>(now), first<3>(back1), first<3>(back2));
}

}  // namespace

std::int32_t composite_value(const IndicatorContext& ctx, const CompositeIndicator& code,
                             const DrawView& view) {
    const AreaNumbers n = main_numbers(ctx, view.record());
    const std::int64_t p0 = code.p[0], p1 = code.p[1], p2 = code.p[2];
    switch (code.kind) {
        case Kind::cz:
            return low_byte(pairs(n, n, true, false, p0));
        case Kind::hz:
            return low_byte(pairs(n, n, true, true, p0));
        case Kind::xw_cz:
        case Kind::xw_hz: {
            // The first draw is compared with itself.
            const AreaNumbers prev = main_numbers(ctx, back(view, 1).record());
            // Every number of this draw pairs with every number of the previous draw.
            return low_byte(pairs(n, prev, false, code.kind == Kind::xw_hz, p0));
        }
        case Kind::ylz:
            return low_byte(count_or_sum(p0, n, [&](std::int64_t x, int) {
                const std::int64_t g = global_omission(ctx, view, x);
                return p1 <= g && g <= p2;
            }));
        case Kind::fq: {
            // Part p of k: q numbers each, the last (top mod k) parts one more.
            const std::int64_t top = ctx.type.cur_zh_to, k = p1, part = p2;
            if (k < 1 || part < 1 || part > k) return 0;
            auto bound = [&](std::int64_t i) {
                // With top 10 and k 3 the bounds are 0, 3, 6, 10, giving parts 1..3, 4..6 and
                // 7..10.
                return i * (top / k) + std::max<std::int64_t>(0, i - (k - top % k));
            };
            return low_byte(count_or_sum(p0, n, [&](std::int64_t x, int) {
                return bound(part - 1) < x && x <= bound(part);
            }));
        }
        case Kind::hnskhkn:
        case Kind::hnszhxt:
            return matrix_value(ctx.matrix, code.kind, p0, p1, p2, n);
        case Kind::ys:
            // No number leaves a remainder by 0.
            if (p1 == 0) return 0;
            // C++ remainders take the sign of x, so for positive numbers only p2 in 0..|p1|-1 can
            // match.
            return low_byte(count_or_sum(p0, n, [&](std::int64_t x, int) { return x % p1 == p2; }));
        case Kind::zbzh2:
        case Kind::zbzh3:
        case Kind::zhfx:
            return combination_value(ctx, code, view);
        case Kind::lwr: {
            // How often each number came in the p0 draws before this one.
            const int first = static_cast<int>(std::max<std::int64_t>(1, view.current - p0));
            std::int64_t total = 0;
            for (int i = 0; i < n.count; ++i) {
                std::int64_t seen = 0;
                for (int d = first; d < view.current; ++d)
                    seen += holds(main_numbers(ctx, view.record_at(d)),
                                  n.v[static_cast<std::size_t>(i)]);
                total += p1 <= seen && seen <= p2;
            }
            // Counts numbers, without reducing to the low byte.
            return static_cast<std::int32_t>(total);
        }
        case Kind::same: {
            // Draws among the p1 before this one sharing at least p2 numbers with it.
            const int first = static_cast<int>(std::max<std::int64_t>(1, view.current - p1));
            std::int32_t draws = 0;
            for (int d = first; d < view.current; ++d) {
                const AreaNumbers other = main_numbers(ctx, view.record_at(d));
                const std::int64_t shared =
                    count_or_sum(0, n, [&](std::int64_t x, int) { return holds(other, x); });
                // A p2 of 0 or less counts every draw in the range.
                draws += shared >= p2;
            }
            return draws;
        }
        case Kind::gqch:
            // Numbers also drawn in a draw with p1 to p2 draws between it and this one.
            return static_cast<std::int32_t>(count_or_sum(p0, n, [&](std::int64_t x, int) {
                // Gap 0 is the draw just before; with current 10, p1 1 and p2 2, draws 8 and 7 are
                // read, and the walk never goes below draw 1.
                for (std::int64_t gap = std::max<std::int64_t>(p1, 0);
                     gap <= p2 && view.current - 1 - gap >= 1; ++gap)
                    if (holds(main_numbers(
                                  ctx, view.record_at(static_cast<int>(view.current - 1 - gap))),
                              x))
                        return true;
                return false;
            }));
        case Kind::twyc: {
            // Positions whose number keeps its class from the draw p2 + 1 back.
            const AreaNumbers prev = main_numbers(
                ctx, back(view, static_cast<int>(std::clamp<std::int64_t>(p2 + 1, 1, view.current)))
                         .record());
            // p1 selects parity, prime, remainder by 3, last digit above 4, or band; any other p1
            // puts every number in one class, so each position with a counterpart passes.
            auto class_of = [&](std::int64_t x) -> std::int64_t {
                const std::int64_t tail = std::llabs(x) % 10;
                switch (p1) {
                    case 0:
                        return x & 1;
                    case 1:
                        return is_prime(x);
                    case 2:
                        return (x % 3 + 3) % 3;
                    case 3:
                        return tail > 4;
                    case 4:
                        return tail <= 2 ? 0 : tail <= 5 ? 1 : 2;
                    default:
                        return 0;
                }
            };
            return static_cast<std::int32_t>(count_or_sum(p0, n, [&](std::int64_t x, int i) {
                // Positions beyond the earlier draw's count never pass.
                return i < prev.count &&
                       class_of(x) == class_of(prev.v[static_cast<std::size_t>(i)]);
            }));
        }
    }
    // Reached only for a kind value outside the enumerators.
    return kUnknownIndicatorValue;
}

}  // namespace duzuvad
