/*
 * Counts how draws in a range fall into classes (odd/even, prime/composite, zones, remainders),
 * cuts draws into segments counted back from the latest and figures each with segment_statistic,
 * and derives omission series and remainder bands. item_counts builds the labels for the kind,
 * sizes counts to them, then runs one tally loop with a per-kind classifier; a negative class
 * leaves a value uncounted, so draws can fall short of the range length. cut_segments yields
 * segments newest first, and segment_figures turns them into one figure each.
 */
#include "engine/analysis/count_statistics.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/indicators/indicator_values.h"
#include "engine/indicators/segment_statistic.h"

namespace duzuvad {
namespace {

// The prime test's answers are kept for ranges up to this many values.
constexpr std::int64_t kMostRemembered = 4096;

}  // namespace

ItemCounts item_counts(const AnalysisSeries& series, int from, int to, ItemKind kind, int n) {
    ItemCounts out;
    // Without at least one zone or divisor there would be no labels; the message comes back with
    // labels and counts empty.
    if ((kind == ItemKind::zone || kind == ItemKind::remainder) && n < 1) {
        out.message = kind == ItemKind::zone ? kZoneCountMessage : kDivisorMessage;
        return out;
    }
    std::vector<std::int64_t> bounds;
    switch (kind) {
        case ItemKind::parity:
            out.labels = {"奇", "偶"};
            break;
        case ItemKind::prime:
            out.labels = {"质", "合"};
            break;
        case ItemKind::zone: {
            bounds = zone_bounds(series.low, series.high, n);
            const std::vector<std::string> memo = zone_memo(series.low, series.high, n);
            if (memo.size() > 1) out.memo = memo[1];
            for (int j = 1; j <= static_cast<int>(bounds.size()); ++j)
                out.labels.push_back(std::to_string(j));
            break;
        }
        case ItemKind::remainder:
            for (int j = 0; j < n; ++j)
                out.labels.push_back(std::to_string(j));
            break;
    }
    out.counts.assign(out.labels.size(), 0);
    // With no values or no labels every count stays 0, as does draws.
    if (series.values.empty() || out.labels.empty()) return out;
    const int last = series.count() - 1;
    // Clamped before swapping: from = 5, to = −3 over ten draws becomes 0 … 5.
    from = std::clamp(from, 0, last);
    to = std::clamp(to, 0, last);
    if (from > to) std::swap(from, to);
    const std::span<const std::int32_t> values(series.values.data() + from,
                                               static_cast<std::size_t>(to - from + 1));
    // One tight loop per kind: the class of a value is found without a switch per draw.
    auto tally = [&](auto class_of) {
        for (std::int32_t v : values) {
            const int at = class_of(v);
            if (at < 0) continue;
            ++out.counts[static_cast<std::size_t>(at)];
            ++out.draws;
        }
    };
    switch (kind) {
        case ItemKind::parity:
            // Index 0 is 奇; v % 2 is −1 for negative odd values, so those count as odd too.
            tally([](std::int32_t v) { return v % 2 != 0 ? 0 : 1; });
            break;
        case ItemKind::prime: {
            // Values repeat: over a narrow range each one is tested once.
            const std::int64_t span = std::int64_t{series.high} - series.low + 1;
            // span is 64-bit so high − low + 1 cannot overflow; a range wider than
            // kMostRemembered, or high < low, is tested value by value.
            if (span > 0 && span <= kMostRemembered) {
                // −1 marks an untested value; once tested it holds 0 (prime) or 1.
                std::vector<signed char> known(static_cast<std::size_t>(span), -1);
                tally([&](std::int32_t v) {
                    const std::int64_t k = std::int64_t{v} - series.low;
                    // A value outside low … high has no slot and is tested directly.
                    if (k < 0 || k >= span) return is_prime(v) ? 0 : 1;
                    signed char& c = known[static_cast<std::size_t>(k)];
                    if (c < 0) c = is_prime(v) ? 0 : 1;
                    return int{c};
                });
            } else {
                tally([](std::int32_t v) { return is_prime(v) ? 0 : 1; });
            }
            break;
        }
        case ItemKind::zone:
            // The first zone whose upper bound reaches v, as the characteristic table does.
            tally([&](std::int32_t v) {
                // lower_bound needs bounds ascending. Example: bounds {10, 20, 30}: 10 is zone 0
                // (label "1"), 11 zone 1, 31 no zone and uncounted.
                const auto it = std::lower_bound(bounds.begin(), bounds.end(), std::int64_t{v});
                return it == bounds.end() ? -1 : static_cast<int>(it - bounds.begin());
            });
            break;
        case ItemKind::remainder:
            // remainder_of is never negative, so the class lies in 0 … n − 1, one per label.
            tally([n](std::int32_t v) { return static_cast<int>(remainder_of(v, n)); });
            break;
    }
    return out;
}

std::vector<std::int32_t> segment_figures(std::span<const std::int32_t> values,
                                          const std::vector<Segment>& segments,
                                          std::string_view name) {
    std::vector<std::int32_t> figures;
    figures.reserve(segments.size());
    // Each segment's first and draws() must lie within values; subspan takes that slice.
    for (const Segment& seg : segments)
        figures.push_back(segment_statistic(values.subspan(static_cast<std::size_t>(seg.first),
                                                           static_cast<std::size_t>(seg.draws())),
                                            name));
    return figures;
}

std::vector<Segment> cut_segments(int count, int length, int position) {
    std::vector<Segment> out;
    if (length < 1 || count < 1) return out;
    // The newest segment holds (length − position) % length draws, or a full length when that is 0
    // or negative. Example: count 10, length 4, position 1 gives {7, 9}, {3, 6}, {0, 2}; the
    // oldest may be clipped at draw 0.
    int size = (length - position) % length;
    if (size <= 0) size = length;
    int last = count - 1;
    while (last >= 0) {
        const int first = std::max(last - size + 1, 0);
        out.push_back({first, last});
        last = first - 1;
        // Only the newest segment is shortened by position; every later one takes a full length.
        size = length;
    }
    return out;
}

std::vector<std::string> segment_figure_names() {
    return {"区段总和", "区段平均值", "区段最大值", "区段最小值", "区段平均振幅", "相同个数"};
}

OmissionTrend omission_trend(const std::vector<std::int32_t>& values) {
    OmissionTrend out;
    out.omission = omission_column(values);
    // The change column is the amplitude of the omission column, not of the values.
    out.change = amplitude_column(out.omission);
    return out;
}

SingleValueOmissions single_value_omissions(const std::vector<std::int32_t>& values,
                                            std::int32_t value, int end) {
    SingleValueOmissions out;
    if (values.empty()) return out;
    end = std::clamp(end, 0, static_cast<int>(values.size()) - 1);
    // One value's omissions are the gaps between its occurrences: no table of every value.
    int last = -1;
    for (int i = 0; i <= end; ++i) {
        if (values[static_cast<std::size_t>(i)] != value) continue;
        // The gap counts draws since the previous occurrence, or since the start: occurrences at 2
        // and 5 give gaps 2 and 2.
        out.occurrences.push_back({i, i - 1 - last});
        last = i;
    }
    // With no occurrence last stays −1, so current is end + 1.
    out.current = std::int64_t{end} - last;
    return out;
}

std::vector<std::string> remainder_style_names() {
    return {"除三、除四、除五余数", "除六、除七余数",     "除八、除九余数",
            "除十、除十一余数",     "除十二、除十三余数", "除十四、除十五余数"};
}

std::vector<int> remainder_divisors(int style) {
    if (style < 0 || style > 5) return {};
    if (style == 0) return {3, 4, 5};
    // Style s > 0 gives 2s + 4 and 2s + 5: style 1 is 6 and 7, style 5 is 14 and 15, matching
    // remainder_style_names.
    return {2 * style + 4, 2 * style + 5};
}

std::int32_t remainder_of(std::int32_t v, int divisor) {
    // % truncates toward zero, so −7 % 3 is −1 and adding the divisor gives 2; divisor must be
    // positive.
    const std::int32_t r = v % divisor;
    return r < 0 ? r + divisor : r;
}

namespace {

// A divisor known when compiling turns the division into a multiplication.
template <int D>
void fill_remainders(std::span<const std::int32_t> values, std::int32_t* out) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::int32_t r = values[i] % D;
        out[i] = r < 0 ? r + D : r;
    }
}

template <int... D>
bool fill_known(std::span<const std::int32_t> values, int divisor, std::int32_t* out,
                std::integer_sequence<int, D...>) {
    // Tries D + 2 for D = 0 … 13, divisors 2 … 15; || stops at the first match and the comma makes
    // the fill count as true. False means no loop ran.
    return ((divisor == D + 2 && (fill_remainders<D + 2>(values, out), true)) || ...);
}

}  // namespace

std::vector<std::int32_t> remainder_band(std::span<const std::int32_t> values, int divisor) {
    // A divisor below 1 returns empty, so remainder_of always gets a positive divisor here.
    if (divisor < 1) return {};
    std::vector<std::int32_t> out(values.size());
    // The styles' divisors 3 … 15 (and 2) each get their own loop.
    if (!fill_known(values, divisor, out.data(), std::make_integer_sequence<int, 14>{}))
        for (std::size_t i = 0; i < values.size(); ++i)
            out[i] = remainder_of(values[i], divisor);
    return out;
}

}  // namespace duzuvad
