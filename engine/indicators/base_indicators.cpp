/*
 * Computes the base indicator values of one draw from its record. Fields 1 to main_count hold the
 * main numbers and the special numbers follow; read_area copies them into AreaNumbers, which the
 * helpers reduce to sums, counts, gaps and spreads in 64 bits. base_value routes each Base to
 * special_value or main_value and truncates their result to 32 bits, or for test reads field 10
 * directly. The cases that look back reach earlier draws, numbered from 1 up to view.current,
 * through record_at: the previous draw, a number's last appearance, or a window of recent draws.
 */
#include "engine/indicators/base_indicators.h"

#include <algorithm>
#include <cmath>

namespace duzuvad {
namespace {

// Copies count consecutive fields from first_field on; field 0 belongs to neither area.
AreaNumbers read_area(const DrawRecord& record, int first_field, int count) {
    AreaNumbers a;
    a.count = count;
    for (int i = 0; i < count; ++i)
        a.v[i] = record[first_field + i];
    return a;
}

// Keeps the low 32 bits of the 64-bit result.
std::int32_t wrap(std::int64_t x) {
    return static_cast<std::int32_t>(x);
}

// The last decimal digit; C++ keeps the sign, so -13 gives -3.
std::int64_t tail(std::int64_t x) {
    return x % 10;
}
bool odd(std::int64_t x) {
    // The bit test also holds for negatives, so -3 counts as odd.
    return (x & 1) != 0;
}

// Small sets of at most 21 values (the pairs of seven numbers).
class SmallSet {
public:
    void insert(std::int64_t x) {
        // Linear search keeps values distinct; a repeat changes nothing.
        for (int i = 0; i < size_; ++i)
            if (items_[i] == x) return;
        items_[size_++] = x;
    }
    int size() const { return size_; }

private:
    std::array<std::int64_t, 21> items_{};
    int size_ = 0;
};

std::int64_t sum(const AreaNumbers& n) {
    std::int64_t s = 0;
    for (int i = 0; i < n.count; ++i)
        s += n.v[i];
    return s;
}

template <class Pred>
std::int64_t sum_if(const AreaNumbers& n, Pred pred) {
    std::int64_t s = 0;
    for (int i = 0; i < n.count; ++i)
        if (pred(n.v[i])) s += n.v[i];
    return s;
}

template <class Pred>
std::int64_t count_if(const AreaNumbers& n, Pred pred) {
    std::int64_t c = 0;
    for (int i = 0; i < n.count; ++i)
        if (pred(n.v[i])) ++c;
    return c;
}

// truncate(total / count + 0.5) in floating point; 0 for an empty area.
std::int64_t average(const AreaNumbers& n) {
    if (n.count == 0) return 0;
    return static_cast<std::int64_t>(static_cast<double>(sum(n)) / n.count + 0.5);
}

bool ascending(const AreaNumbers& n) {
    // Non-decreasing: equal neighbours still count, and zero or one number is ascending.
    for (int i = 1; i < n.count; ++i)
        if (n.v[i] < n.v[i - 1]) return false;
    return true;
}

bool contains(const AreaNumbers& n, std::int64_t x) {
    for (int i = 0; i < n.count; ++i)
        if (n.v[i] == x) return true;
    return false;
}

// Counts numbers of now with at least one number of before exactly 1 away, each once: now {5, 9}
// against {4, 6, 20} gives 1.
std::int64_t neighbours(const AreaNumbers& now, const AreaNumbers& before) {
    return count_if(now, [&](std::int64_t x) {
        for (int j = 0; j < before.count; ++j)
            if (std::llabs(x - before.v[j]) == 1) return true;
        return false;
    });
}

template <class Pred>
std::int64_t adjacent_pairs(const AreaNumbers& n, Pred both) {
    std::int64_t c = 0;
    for (int i = 1; i < n.count; ++i)
        if (both(n.v[i - 1]) && both(n.v[i])) ++c;
    return c;
}

// Gaps between neighbours in stored order, negative if the area is not ascending. Areas too short
// for a gap give 1 for zdjj and jjgs and 999 for zxjj. Example 3, 7, 11, 12 has gaps 4, 4, 1:
// largest 4, smallest 1, two distinct.
std::int64_t gap_value(const AreaNumbers& n, Base base) {
    if (base == Base::zdjj && n.count < 2) return 1;
    if (base == Base::zxjj && n.count < 2) return 999;
    if (base == Base::jjgs && n.count < 3) return 1;
    std::int64_t largest = 0, smallest = 0;
    SmallSet gaps;
    for (int i = 1; i < n.count; ++i) {
        std::int64_t g = n.v[i] - n.v[i - 1];
        // The first gap seeds both extremes, so all-negative gaps are handled.
        if (i == 1 || g > largest) largest = g;
        if (i == 1 || g < smallest) smallest = g;
        gaps.insert(g);
    }
    if (base == Base::zdjj) return largest;
    if (base == Base::zxjj) return smallest;
    return gaps.size();
}

// Longest stretch of steps of exactly +1, at least 1 even for an empty area: 3, 4, 5, 9, 10 gives
// 3.
std::int64_t longest_run(const AreaNumbers& n) {
    std::int64_t best = 1, run = 1;
    for (int i = 1; i < n.count; ++i) {
        run = n.v[i] - n.v[i - 1] == 1 ? run + 1 : 1;
        best = std::max(best, run);
    }
    return best;
}

// Distinct absolute differences over all pairs, minus count - 1: 1, 2, 4 has differences 1, 3, 2,
// so 3 - 2 = 1; an empty area gives 0 - (-1) = 1.
std::int64_t ac_value(const AreaNumbers& n) {
    SmallSet diffs;
    for (int i = 0; i < n.count; ++i)
        for (int j = i + 1; j < n.count; ++j)
            diffs.insert(std::llabs(n.v[i] - n.v[j]));
    return diffs.size() - (n.count - 1);
}

std::int64_t distinct_tails(const AreaNumbers& n) {
    SmallSet tails;
    for (int i = 0; i < n.count; ++i)
        tails.insert(tail(n.v[i]));
    return tails.size();
}

// The previous draw's numbers; the first draw stands for its own previous draw when asked to.
const DrawRecord* previous_record(const DrawView& view) {
    return view.current > 1 ? &view.record_at(view.current - 1) : nullptr;
}

std::int64_t main_value(const IndicatorContext& ctx, Base base, int a, int b,
                        const DrawView& view) {
    // Partitions bounds[2][1] is the top of the small half; bounds[3][1] and bounds[3][2] end the
    // first and second thirds.
    const AreaNumbers n = main_numbers(ctx, view.record());
    const auto& bounds = ctx.partitions.bounds;
    const std::int64_t half = bounds[2][1];
    const std::int64_t third = bounds[3][1], two_thirds = bounds[3][2];
    // a and b are 1-based positions; one outside 1..count makes num, num_w, xh and xc give 0.
    auto position = [&](int k) { return k >= 1 && k <= n.count; };
    switch (base) {
        case Base::num:
            return position(a) ? n.v[a - 1] : 0;
        case Base::num_w:
            return position(a) ? tail(n.v[a - 1]) : 0;
        case Base::xh:
            return position(a) && position(b) ? n.v[a - 1] + n.v[b - 1] : 0;
        case Base::xc:
            return position(a) && position(b) ? n.v[a - 1] - n.v[b - 1] : 0;
        case Base::hz:
            return sum(n);
        case Base::hw:
            return tail(sum(n));
        case Base::wh: {
            std::int64_t s = 0;
            for (int i = 0; i < n.count; ++i)
                s += tail(n.v[i]);
            return s;
        }
        case Base::jshe:
            return sum_if(n, odd);
        case Base::oshe:
            return sum_if(n, [](std::int64_t x) { return !odd(x); });
        case Base::zshe:
            return sum_if(n, is_prime);
        case Base::hshe:
            // is_prime counts 1 as prime, so a 1 is left out of this sum.
            return sum(n) - sum_if(n, is_prime);
        case Base::dxqdshe:
            return sum_if(n, [&](std::int64_t x) { return x > half; });
        case Base::dxqxshe:
            return sum(n) - sum_if(n, [&](std::int64_t x) { return x > half; });
        case Base::dzxqxshe:
            return sum_if(n, [&](std::int64_t x) { return x <= third; });
        case Base::dzxqzshe:
            return sum_if(n, [&](std::int64_t x) { return third < x && x <= two_thirds; });
        case Base::dzxqdshe:
            return sum_if(n, [&](std::int64_t x) { return x > two_thirds; });
        case Base::cyshe: {
            // Non-positive a gives 0 rather than a division by zero.
            if (a <= 0) return 0;
            std::int64_t s = 0;
            for (int i = 0; i < n.count; ++i)
                s += n.v[i] % a;
            return s;
        }
        case Base::lhe:
            // A outside 0..2 matches no number and gives 0.
            return sum_if(n, [&](std::int64_t x) { return x % 3 == a; });
        case Base::gwhe: {
            std::int64_t s = 0;
            for (int i = 0; i < n.count; ++i)
                if (tail(n.v[i]) >= 5) s += tail(n.v[i]);
            return s;
        }
        // The small and big halves are those of the two-part table, like the 大小区 sums.
        case Base::xjhe:
            return sum_if(n, [&](std::int64_t x) { return odd(x) && x <= half; });
        case Base::djhe:
            return sum_if(n, [&](std::int64_t x) { return odd(x) && x > half; });
        case Base::xohe:
            return sum_if(n, [&](std::int64_t x) { return !odd(x) && x <= half; });
        case Base::dohe:
            return sum_if(n, [&](std::int64_t x) { return !odd(x) && x > half; });
        case Base::xzhe:
            return sum_if(n, [&](std::int64_t x) { return is_prime(x) && x <= half; });
        case Base::dzhe:
            return sum_if(n, [&](std::int64_t x) { return is_prime(x) && x > half; });
        case Base::xhhe:
            return sum_if(n, [&](std::int64_t x) { return !is_prime(x) && x <= half; });
        case Base::dhhe:
            return sum_if(n, [&](std::int64_t x) { return !is_prime(x) && x > half; });
        case Base::gwgs:
            return count_if(n, [](std::int64_t x) { return tail(x) >= 5; });
        case Base::aver:
            return average(n);
        case Base::dsgs: {
            // Half the size of the current range, rounded down: 1..33 gives 16, so 17 to 33 count.
            const std::int64_t big = (ctx.type.cur_zh_to - ctx.type.cur_zh_from + 1) / 2;
            return count_if(n, [&](std::int64_t x) { return x > big; });
        }
        case Base::jsgs:
            return count_if(n, odd);
        case Base::zsgs:
            return count_if(n, is_prime);
        case Base::cy:
            // Counts numbers whose remainder by a is b; non-positive a gives 0.
            if (a <= 0) return 0;
            return count_if(n, [&](std::int64_t x) { return x % a == b; });
        case Base::fq3:
            // A picks a third: a = 2 counts numbers above bounds[3][1] up to bounds[3][2].
            if (a < 1 || a > 3) return 0;
            return count_if(
                n, [&](std::int64_t x) { return bounds[3][a - 1] < x && x <= bounds[3][a]; });
        case Base::cmgs: {
            const DrawRecord* prev = previous_record(view);
            // On draw 1 there is nothing to repeat, so 0.
            if (!prev) return 0;
            const AreaNumbers p = main_numbers(ctx, *prev);
            return count_if(n, [&](std::int64_t x) { return contains(p, x); });
        }
        case Base::nmzs: {
            const DrawRecord* prev = previous_record(view);
            // On draw 1 the draw is compared with itself, counting numbers that have a neighbour
            // within the same draw.
            return neighbours(n, prev ? main_numbers(ctx, *prev) : n);
        }
        case Base::pd: {
            const DrawRecord* prev = previous_record(view);
            return prev ? skew_of(n, main_numbers(ctx, *prev)) : 0;
        }
        case Base::sd:
            return spread_of(n);
        case Base::wzgs:
            return distinct_tails(n);
        case Base::lmzs: {
            std::int64_t c = 0;
            // Counts every +1 step in stored order, so 3, 4, 5 gives 2 where longest_run gives 3.
            for (int i = 1; i < n.count; ++i)
                if (n.v[i] - n.v[i - 1] == 1) ++c;
            return c;
        }
        case Base::ac:
            return ac_value(n);
        case Base::zdjj:
        case Base::zxjj:
        case Base::jjgs:
            return gap_value(n, base);
        case Base::jhlx:
            return adjacent_pairs(n, odd);
        case Base::ohlx:
            return adjacent_pairs(n, [](std::int64_t x) { return !odd(x); });
        case Base::zhlx:
            return adjacent_pairs(n, is_prime);
        case Base::hhlx:
            return adjacent_pairs(n, [](std::int64_t x) { return !is_prime(x); });
        case Base::maxlh:
            return longest_run(n);
        case Base::lwr:
            // A is taken as the heat class to count.
            return heat_count(ctx, view, a);
        case Base::ylhz: {
            std::int64_t s = 0;
            // Sum over the draw's numbers of the draws since each last appeared.
            for (int i = 0; i < n.count; ++i)
                s += global_omission(ctx, view, n.v[i]);
            return s;
        }
        default:
            return 0;
    }
}

std::int64_t special_value(const IndicatorContext& ctx, Base base, int a, const DrawView& view) {
    const AreaNumbers s = special_numbers(ctx, view.record());
    switch (base) {
        case Base::f_num:
            return a >= 1 && a <= s.count ? s.v[a - 1] : 0;
        case Base::f_hz:
            return sum(s);
        case Base::f_cz:
            // The second special number minus the first; fewer than two give 0.
            return s.count >= 2 ? s.v[1] - s.v[0] : 0;
        case Base::f_aver:
            return average(s);
        case Base::f_pd: {
            const DrawRecord* prev = previous_record(view);
            return prev ? skew_of(s, special_numbers(ctx, *prev)) : 0;
        }
        case Base::f_sd:
            return spread_of(s);
        default:
            return 0;
    }
}

}  // namespace

// 1 counts as prime, 0 and negatives do not; trial division up to the square root, so 9 fails at d
// = 3.
bool is_prime(std::int64_t x) {
    if (x == 1) return true;
    if (x < 2) return false;
    for (std::int64_t d = 2; d * d <= x; ++d)
        if (x % d == 0) return false;
    return true;
}

AreaNumbers main_numbers(const IndicatorContext& ctx, const DrawRecord& record) {
    return read_area(record, 1, ctx.main_count());
}

AreaNumbers special_numbers(const IndicatorContext& ctx, const DrawRecord& record) {
    return read_area(record, 1 + ctx.main_count(), ctx.special_count());
}

// Largest, over the numbers of now, of the distance to the nearest number of before; 0 when before
// is empty. Example now {1, 20}, before {5, 9}: 1 is 4 from 5, 20 is 11 from 9, so 11.
std::int64_t skew_of(const AreaNumbers& now, const AreaNumbers& before) {
    if (before.count == 0) return 0;
    std::int64_t largest = 0;
    if (ascending(now) && ascending(before)) {
        // Both in order: the nearest number of the draw before only moves forward.
        int j = 0;
        for (int i = 0; i < now.count; ++i) {
            const std::int64_t x = now.v[i];
            while (j + 1 < before.count && before.v[j + 1] <= x)
                ++j;
            std::int64_t nearest = std::llabs(x - before.v[j]);
            if (j + 1 < before.count) nearest = std::min(nearest, before.v[j + 1] - x);
            largest = std::max(largest, nearest);
        }
        return largest;
    }
    for (int i = 0; i < now.count; ++i) {
        std::int64_t nearest = std::llabs(now.v[i] - before.v[0]);
        for (int j = 1; j < before.count; ++j)
            nearest = std::min<std::int64_t>(nearest, std::llabs(now.v[i] - before.v[j]));
        largest = std::max(largest, nearest);
    }
    return largest;
}

// Largest, over the numbers, of the distance to the nearest other number of the same area; 0 when
// empty, 255 for one number. Example 2, 5, 6, 12: 3, 1, 1, 6, so 6.
std::int64_t spread_of(const AreaNumbers& n) {
    if (n.count == 0) return 0;
    if (n.count == 1) return 255;
    std::int64_t largest = 0;
    if (ascending(n)) {
        for (int i = 0; i < n.count; ++i) {
            // In order, the first and last numbers have one neighbour each; the rest take the
            // nearer side.
            std::int64_t nearest = i > 0 ? n.v[i] - n.v[i - 1] : n.v[i + 1] - n.v[i];
            if (i > 0 && i + 1 < n.count) nearest = std::min(nearest, n.v[i + 1] - n.v[i]);
            largest = std::max(largest, nearest);
        }
        return largest;
    }
    for (int i = 0; i < n.count; ++i) {
        std::int64_t nearest = -1;
        for (int j = 0; j < n.count; ++j) {
            if (j == i) continue;
            const std::int64_t d = std::llabs(n.v[i] - n.v[j]);
            if (nearest < 0 || d < nearest) nearest = d;
        }
        largest = std::max(largest, nearest);
    }
    return largest;
}

// Scans back from the draw before the current one: a number drawn there gives 0, one last seen at
// draw 7 when current is 10 gives 2. A number never seen gives the count of earlier draws, 0 on
// draw 1.
std::int32_t global_omission(const IndicatorContext& ctx, const DrawView& view, std::int64_t x) {
    for (int n = view.current - 1; n >= 1; --n)
        if (contains(main_numbers(ctx, view.record_at(n)), x)) return view.current - 1 - n;
    return view.current > 1 ? view.current - 1 : 0;
}

std::int32_t heat_count(const IndicatorContext& ctx, const DrawView& view, int heat) {
    const int qs = ctx.coldhot.qs;
    // Non-positive qs makes the window empty, so every number is seen 0 times; otherwise the last
    // qs draws, not before draw 1.
    const int first = qs <= 0 ? view.current : std::max(1, view.current - qs);
    const AreaNumbers now = main_numbers(ctx, view.record());
    std::int32_t matching = 0;
    for (int i = 0; i < now.count; ++i) {
        // Occurrences of this number among the main fields of each draw in the window.
        int seen = 0;
        for (int n = first; n < view.current; ++n)
            for (int j = 0; j < now.count; ++j)
                if (view.record_at(n)[1 + j] == now.v[i]) ++seen;
        // heat_of classifies the count with coldcs and hotcs; the result counts the draw's numbers
        // whose class equals heat.
        if (static_cast<int>(heat_of(seen, ctx.coldhot.coldcs, ctx.coldhot.hotcs)) == heat)
            ++matching;
    }
    return matching;
}

std::int32_t base_value(const IndicatorContext& ctx, Base base, int a, int b,
                        const DrawView& view) {
    switch (base) {
        case Base::f_num:
        case Base::f_hz:
        case Base::f_cz:
        case Base::f_aver:
        case Base::f_pd:
        case Base::f_sd:
            return wrap(special_value(ctx, base, a, view));
        case Base::test:
            // The raw field, not passed through wrap.
            return view.field(10);
        default:
            return wrap(main_value(ctx, base, a, b, view));
    }
}

}  // namespace duzuvad
