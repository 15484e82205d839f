#include "engine/filter/condition_ranges.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/indicators/indicator_catalogue.h"
#include "engine/indicators/indicator_values.h"
#include "engine/indicators/partition.h"

namespace duzuvad {
namespace {

struct Shape {
    int k;       // numbers in a combination
    int lowest;  // smallest number
    int top;     // largest number
    int span() const { return top - lowest; }
};

TypeRange reached(int from, int to) {
    return {{from, to}, true};
}
TypeRange bound(int from, int to) {
    return {{from, to}, false};
}

// Sums of a weight over the numbers: the k lightest and the k heaviest numbers are the ends.
TypeRange weight_sum(const Shape& s, const std::function<int(int)>& w) {
    std::vector<int> ws;
    for (int x = s.lowest; x <= s.top; ++x)
        ws.push_back(w(x));
    std::sort(ws.begin(), ws.end());
    int lo = 0, hi = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(s.k); ++i) {
        lo += ws[i];
        hi += ws[ws.size() - 1 - i];
    }
    return reached(lo, hi);
}

TypeRange number_sum(const Shape& s) {
    return weight_sum(s, [](int x) { return x; });
}

// The fewest and most different last digits among k numbers.
TypeRange distinct_tails(const Shape& s) {
    std::array<int, 10> per_digit{};
    for (int x = s.lowest; x <= s.top; ++x)
        ++per_digit[static_cast<std::size_t>(x % 10)];
    std::sort(per_digit.rbegin(), per_digit.rend());
    int fewest = 0, covered = 0;
    while (covered < s.k)
        covered += per_digit[static_cast<std::size_t>(fewest++)];
    const auto digits =
        std::count_if(per_digit.begin(), per_digit.end(), [](int n) { return n > 0; });
    return reached(fewest, std::min(s.k, static_cast<int>(digits)));
}

// Number of different distances between two numbers, less k − 1. At most k(k−1)/2 distances
// fit, and no more than the span allows; both bounds are met for k ≤ 4 and, once a ruler of k
// marks with all distances different fits, for larger k.
TypeRange ac_range(const Shape& s) {
    constexpr int kShortestRuler[] = {0, 0, 1, 3, 6, 11, 17, 25};
    const int pairs = s.k * (s.k - 1) / 2;
    const int most = std::min(pairs, s.span()) - (s.k - 1);
    const bool met = s.k <= 4 || (s.k <= 7 && s.span() >= kShortestRuler[s.k]);
    return {{0, most}, met};
}

// Different gaps: m different gaps cost at least 1 + 2 + … + m, the others at least 1 each.
TypeRange gap_kinds(const Shape& s) {
    if (s.k < 3) return reached(1, 1);
    int m = 1;
    while (m + 1 <= s.k - 1 && (m + 1) * (m + 2) / 2 + (s.k - 2 - m) <= s.span())
        ++m;
    return reached(1, m);
}

// The longest run of consecutive numbers: runs of at most r need a gap between them.
TypeRange longest_run(const Shape& s) {
    int r = 1;
    while (s.k + (s.k + r - 1) / r - 1 > s.span() + 1)
        ++r;
    return reached(r, s.k);
}

std::optional<TypeRange> base_range(const CompiledIndicator& ci, const TypeNumbers& t) {
    const Shape s{t.count, t.lowest(), t.top};
    const int k = s.k, a = ci.a, b = ci.b;
    PartitionTables parts;
    parts.build(t.top);
    const int half = parts.bounds[2][1];
    const int third = parts.bounds[3][1], two_thirds = parts.bounds[3][2];
    const auto sum_if = [&](auto keep) {
        return weight_sum(s, [keep](int x) { return keep(x) ? x : 0; });
    };
    const auto count_if = [&](auto keep) {
        return weight_sum(s, [keep](int x) { return keep(x) ? 1 : 0; });
    };
    const auto odd = [](int x) { return x % 2 != 0; };
    const auto prime = [](int x) { return is_prime(x); };
    switch (ci.base_id) {
        case Base::num:
            return reached(s.lowest + a - 1, s.top - k + a);
        case Base::xh:
            return reached(2 * s.lowest + a + b - 2, 2 * (s.top - k) + a + b);
        case Base::xc:
            return reached(a - b, s.span() - k + 1 + a - b);
        case Base::hz:
            return number_sum(s);
        case Base::hw: {
            // Every sum between the smallest and the largest is reached.
            const ValueRange sums = number_sum(s).range;
            if (sums.to - sums.from >= 9) return reached(0, 9);
            int lo = 9, hi = 0;
            for (int v = sums.from; v <= sums.to; ++v) {
                lo = std::min(lo, v % 10);
                hi = std::max(hi, v % 10);
            }
            return reached(lo, hi);
        }
        case Base::aver: {
            const ValueRange sums = number_sum(s).range;
            const auto average = [k](int sum) {
                return static_cast<int>(static_cast<double>(sum) / k + 0.5);
            };
            return reached(average(sums.from), average(sums.to));
        }
        case Base::wh:
            return weight_sum(s, [](int x) { return x % 10; });
        case Base::gwhe:
            return weight_sum(s, [](int x) { return x % 10 >= 5 ? x % 10 : 0; });
        case Base::jshe:
            return sum_if(odd);
        case Base::oshe:
            return sum_if([odd](int x) { return !odd(x); });
        case Base::zshe:
            return sum_if(prime);
        case Base::hshe:
            return sum_if([prime](int x) { return !prime(x); });
        case Base::dxqdshe:
            return sum_if([half](int x) { return x > half; });
        case Base::dxqxshe:
            return sum_if([half](int x) { return x <= half; });
        case Base::dzxqxshe:
            return sum_if([third](int x) { return x <= third; });
        case Base::dzxqzshe:
            return sum_if([=](int x) { return third < x && x <= two_thirds; });
        case Base::dzxqdshe:
            return sum_if([two_thirds](int x) { return x > two_thirds; });
        case Base::cyshe:
            if (a <= 0) return std::nullopt;
            return weight_sum(s, [a](int x) { return x % a; });
        case Base::lhe:
            return sum_if([a](int x) { return x % 3 == a; });
        case Base::gwgs:
            return count_if([](int x) { return x % 10 >= 5; });
        case Base::dsgs: {
            const int big = (t.top - t.from + 1) / 2;
            return count_if([big](int x) { return x > big; });
        }
        case Base::jsgs:
            return count_if(odd);
        case Base::zsgs:
            return count_if(prime);
        case Base::cy:
            if (a <= 0) return std::nullopt;
            return count_if([a, b](int x) { return x % a == b; });
        case Base::fq3:
            if (a < 1 || a > 3) return std::nullopt;
            return count_if([&parts, a](int x) {
                return parts.bounds[3][a - 1] < x && x <= parts.bounds[3][a];
            });
        case Base::wzgs:
            return distinct_tails(s);
        case Base::lmzs:
            return reached(std::max(0, 2 * k - 2 - s.span()), k - 1);
        case Base::ac:
            return ac_range(s);
        case Base::zdjj:
            return k < 2 ? reached(1, 1) : reached(1, s.span() - k + 2);
        case Base::zxjj:
            return k < 2 ? reached(999, 999) : reached(1, s.span() / (k - 1));
        case Base::jjgs:
            return gap_kinds(s);
        case Base::maxlh:
            return longest_run(s);
        case Base::sd:
            return k < 2 ? reached(255, 255) : reached(1, s.span() - k + 2);
        // Pairs of neighbours of one kind: at most every neighbouring pair.
        case Base::jhlx:
        case Base::ohlx:
        case Base::zhlx:
        case Base::hhlx:
            return bound(0, k - 1);
        // Counts against the previous draw or the cold and hot window.
        case Base::cmgs:
        case Base::nmzs:
        case Base::lwr:
            return bound(0, k);
        // The farthest a number can be from the nearest of k numbers of the previous draw.
        case Base::pd:
            return bound(0, s.span() - k + 1);
        default:
            return std::nullopt;
    }
}

}  // namespace

TypeNumbers type_numbers(const CurrentType& type) {
    return {type.cur_zhgs, type.cur_zh_from, type.cur_zh_to};
}

int read_position(const ConditionSlot& row) {
    if (row.code.empty()) return 0;
    const CompiledIndicator ci = compile_indicator(row.code);
    if (ci.kind != CompiledIndicator::base) return 0;
    switch (ci.base_id) {
        case Base::num:
        case Base::num_w:
        case Base::xh:
        case Base::xc:
            return std::max<int>(ci.a, ci.b);
        default:
            return 0;
    }
}

bool slot_applies(const ConditionSlot& row, int count) {
    return read_position(row) <= count;
}

std::optional<TypeRange> type_value_range(const ConditionSlot& row, const TypeNumbers& t) {
    if (row.code.empty() || !slot_applies(row, t.count)) return std::nullopt;
    // A type that cannot make a combination has no values to offer.
    if (t.count < 1 || t.count > t.top - t.lowest() + 1) return std::nullopt;
    const CompiledIndicator ci = compile_indicator(row.code);
    if (ci.kind != CompiledIndicator::base) return std::nullopt;
    if (ci.series != Series::plain && ci.series != Series::amplitude) return std::nullopt;
    std::optional<TypeRange> r = base_range(ci, t);
    if (!r || ci.series == Series::plain) return r;
    // |this − previous|, the previous counting as 0 before the first draw.
    const ValueRange v = r->range;
    return bound(0, std::max({v.to - v.from, std::abs(v.from), std::abs(v.to)}));
}

ValueRange offered_range(const ConditionSlot& row, const TypeNumbers& t) {
    ValueRange r{row.from.at(t.count, t.top), row.to.at(t.count, t.top)};
    if (const std::optional<TypeRange> values = type_value_range(row, t)) {
        r.from = std::min(r.from, values->range.from);
        r.to = std::max(r.to, values->range.to);
    }
    r.to = std::max(r.to, r.from);
    return r;
}

std::string unusable_conditions_message(const FilterConditions& c, int count,
                                        std::string_view action) {
    std::string names;
    int found = 0;
    for (const ConditionSlot& row : main_condition_slots()) {
        const ValueCondition& v = c.condition(row.slot);
        // An enabled condition without values is not applied, so it cannot empty a run.
        if (!v.enabled || v.values.empty() || slot_applies(row, count)) continue;
        if (found++ > 0) names += "、";
        names += "“" + std::string(row.caption) + "”";
    }
    if (found == 0) return {};
    return "条件" + names + "不适用于当前彩种（每注只有" + std::to_string(count) + "个主号），" +
           (found == 1 ? "请先取消该条件再" : "请先取消这些条件再") + std::string(action);
}

}  // namespace duzuvad
