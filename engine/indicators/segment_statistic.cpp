#include "engine/indicators/segment_statistic.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace duzuvad {
namespace {

// Segments up to this long count equal values without sorting.
constexpr std::size_t kFewValues = 16;

// total / count to the nearest integer, halves to even, in exact integer arithmetic.
std::int64_t rounded_quotient(std::int64_t total, std::int64_t count) {
    std::int64_t q = total / count, r = total % count;
    if (r < 0) {
        q -= 1;
        r += count;
    }
    if (2 * r > count || (2 * r == count && q % 2 != 0)) ++q;
    return q;
}

}  // namespace

std::int32_t segment_statistic(const DrawView& history, std::int32_t first_issue,
                               std::int32_t last_issue, std::string_view name) {
    int last = 0;
    for (int n = history.count; n >= 1 && last == 0; --n)
        if (history.record_at(n)[0] == last_issue) last = n;
    if (last == 0) last = history.valid() ? history.current : 0;

    // Field 10 of the segment, in walking order (from last_issue back).
    std::vector<std::int32_t> v;
    for (int n = last; n >= 1; --n) {
        v.push_back(history.record_at(n)[10]);
        if (history.record_at(n)[0] == first_issue) break;
    }
    return segment_statistic(std::span<const std::int32_t>(v), name);
}

std::int32_t segment_statistic(std::span<const std::int32_t> v, std::string_view name) {
    if (v.empty()) return 0;
    const auto count = static_cast<std::int64_t>(v.size());
    std::int64_t result = 0;
    if (name == "区段总和" || name == "区段平均值") {
        for (std::int64_t x : v)
            result += x;
        if (name == "区段平均值") result = rounded_quotient(result, count);
    } else if (name == "区段最大值") {
        result = *std::max_element(v.begin(), v.end());
    } else if (name == "区段最小值") {
        result = *std::min_element(v.begin(), v.end());
    } else if (name == "区段平均振幅") {
        if (count < 2) return 0;
        for (std::size_t k = 1; k < v.size(); ++k)
            result += std::llabs(std::int64_t{v[k - 1]} - v[k]);
        result = rounded_quotient(result, count - 1);
    } else if (name == "相同个数") {
        if (v.size() <= kFewValues) {
            // A short segment is compared pair by pair, with nothing to allocate.
            for (std::size_t i = 0; i < v.size(); ++i)
                for (std::size_t j = 0; j < v.size(); ++j)
                    if (i != j && v[i] == v[j]) {
                        ++result;
                        break;
                    }
            return static_cast<std::int32_t>(result);
        }
        // Sorted, each run of equal values longer than one counts whole.
        std::vector<std::int32_t> sorted(v.begin(), v.end());
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t k = 0; k < sorted.size();) {
            std::size_t end = k;
            while (end < sorted.size() && sorted[end] == sorted[k])
                ++end;
            if (end - k > 1) result += static_cast<std::int64_t>(end - k);
            k = end;
        }
    }
    return static_cast<std::int32_t>(result);
}

}  // namespace duzuvad
