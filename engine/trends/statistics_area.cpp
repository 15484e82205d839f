/*
 * Computes every figure of the statistics window for a stretch of draw history. It first resolves
 * the range to record indices, then makes one pass over each draw's main and special numbers, and
 * finally turns the counts into labelled figures with percentages and 70-wide bars. Draws whose
 * main numbers rise strictly within 1..top (top at most 63) take a route built on a 64-bit mask.
 * Other draws take the catalogue's spread_of and skew_of. Odd, big, prime, zone and remainder
 * shares are summed from per-number counts after the pass. Omissions and the cold/hot lists are
 * then taken at the range's last draw.
 */
#include "engine/trends/statistics_area.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/indicators/base_indicators.h"
#include "engine/indicators/indicator_values.h"

namespace duzuvad {
namespace {

// Numbers as bits (bit k for number k) when a draw's main numbers all lie in 1..63 and differ:
// the nearest-number distances of the skew and spread then take a few bit operations. Other
// draws take the catalogue's general functions.
struct NumberBits {
    std::uint64_t bits = 0;
    // Becomes false once any number falls outside 1..63 or repeats; the fast skew and spread are
    // used only while it stays true.
    bool usable = true;

    void add(std::int64_t x) {
        if (x < 1 || x > 63) {
            usable = false;
            return;
        }
        // Bit 0 is never set, because x is at least 1 here.
        const std::uint64_t bit = std::uint64_t{1} << x;
        if (bits & bit) usable = false;
        bits |= bit;
    }
};

// Bits set in x, by adding in parallel: std::popcount becomes a library call on targets built
// without a popcount instruction, and that call alone cost a seventh of the pass.
constexpr int bit_count(std::uint64_t x) {
    // Each step adds neighbouring bit fields into fields twice as wide; the final multiply sums
    // the eight byte counts into the top byte.
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}
static_assert(bit_count(0) == 0 && bit_count(~std::uint64_t{0}) == 64 && bit_count(0x8001) == 2);

// Distance from x (1..63) to the nearest number in a non-empty set of bits.
std::int64_t nearest_in(std::uint64_t bits, int x) {
    // The shift keeps bit x itself at position 0, so a number equal to x gives distance 0. For
    // bits {3, 10} and x = 7, above holds bit 3 (10 − 7) and below holds bit 3 (7 − 3 = 4), so the
    // result is 3.
    const std::uint64_t above = bits >> x;
    const std::uint64_t below = bits & ((std::uint64_t{1} << x) - 1);
    std::int64_t best = above ? std::countr_zero(above) : 64;
    // 63 − countl_zero(below) is the highest set bit under x, that is, the nearest number below
    // it.
    if (below) best = std::min<std::int64_t>(best, x - (63 - std::countl_zero(below)));
    return best;
}

// The skew of main numbers r[1..mains], each in 1..63, against the bits of the draw before.
std::int64_t fast_skew(const DrawRecord& r, int mains, const NumberBits& before) {
    // The largest, over this draw's numbers, of the distance to the nearest number of the draw
    // before; a number repeated from that draw counts 0.
    std::int64_t largest = 0;
    for (int i = 1; i <= mains; ++i)
        largest = std::max(largest, nearest_in(before.bits, r[i]));
    return largest;
}

std::int64_t fast_spread(const AreaNumbers& now, const NumberBits& bits) {
    // A lone number has no neighbour, so 255 is returned; the ordered route also adds 255 when
    // there is one main number.
    if (now.count == 1) return 255;
    std::int64_t largest = 0;
    for (int i = 0; i < now.count; ++i) {
        const int x = static_cast<int>(now.v[i]);
        // The number's own bit is cleared so the distance is to another number of the same draw;
        // usable bits are distinct, so this removes only x.
        largest = std::max(largest, nearest_in(bits.bits & ~(std::uint64_t{1} << x), x));
    }
    return largest;
}

// The full bar width; a share of total is scaled to 0..70, and paired bars are made to add up to
// it.
constexpr int kBarLength = 70;
// Indexed by divisor and by remainder, so it must reach the largest entry of kStatisticsDivisors.
constexpr const char* kDigitNames[] = {"零", "一", "二", "三", "四", "五", "六", "七"};

// The newest record that was drawn in the view.
int last_drawn(const DrawView& history) {
    int n = history.count;
    // Field 0 is the issue; records at or above kCandidateIssue are skipped from the end, and 0
    // means none was drawn.
    while (n > 0 && history.record_at(n)[0] >= kCandidateIssue)
        --n;
    return n;
}

int record_of(const DrawView& history, std::int32_t issue) {
    // Searches from the newest record, so with a repeated issue the newest record wins; 0 when the
    // issue is absent.
    for (int n = history.count; n >= 1; --n)
        if (history.record_at(n)[0] == issue) return n;
    return 0;
}

// num ÷ den scaled by 10^decimals and rounded, ties to even (den > 0, num >= 0).
std::int64_t rounded_scaled(std::int64_t num, std::int64_t den, int decimals) {
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const std::int64_t q = num * scale / den;
    const std::int64_t r = num * scale % den;
    // Rounds up past half, and on an exact half only when q is odd. For 3 ÷ 8 to 2 places, 300 ÷ 8
    // = 37 remainder 4, a tie with q odd, giving 38; for 1 ÷ 8 the result stays 12.
    if (2 * r > den || (2 * r == den && q % 2 != 0)) return q + 1;
    return q;
}

std::string shortest(std::int64_t scaled, int decimals) {
    std::string digits = std::to_string(scaled);
    if (decimals == 0) return digits;
    // Pads with leading zeros until an integer digit remains before the fraction: 5 with 3
    // decimals becomes "0005", then "0.005".
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<std::size_t>(decimals + 1 - static_cast<int>(digits.size())),
                      '0');
    // Drop the fraction's trailing zeros, then its point when nothing is left of it.
    const std::size_t point = digits.size() - static_cast<std::size_t>(decimals);
    std::size_t end = digits.size();
    // 2500 with 2 decimals trims to "25" with no point; 540 with 1 decimal trims to "54".
    while (end > point && digits[end - 1] == '0')
        --end;
    digits.resize(end);
    if (end > point) digits.insert(point, 1, '.');
    return digits;
}

int remainder_of(std::int64_t x, int d) {
    // Keeps the remainder in 0..d−1 for negative x: −1 with d = 3 gives 2.
    return static_cast<int>(((x % d) + d) % d);
}

// Running sum, maximum and minimum of a per-draw value.
struct Extreme {
    std::int64_t sum = 0;
    // The limits start inverted, so the first value sets both; extreme_figures shows 0 when
    // nothing was added.
    std::int64_t max = std::numeric_limits<std::int64_t>::min();
    std::int64_t min = std::numeric_limits<std::int64_t>::max();
    std::int64_t values = 0;

    void add(std::int64_t v) {
        sum += v;
        max = std::max(max, v);
        min = std::min(min, v);
        ++values;
    }
    // Several values at once, given their sum and extremes.
    void add(std::int64_t v_sum, std::int64_t v_max, std::int64_t v_min, std::int64_t count) {
        // Used by the ordered route, where a draw's gaps telescope, so their sum is the last
        // number minus the first.
        sum += v_sum;
        max = std::max(max, v_max);
        min = std::min(min, v_min);
        values += count;
    }
};

// Share figures: count, its percentage of total and its bar.
StatisticsFigure share(const std::string& label, std::int64_t v, std::int64_t total) {
    return {label + std::to_string(v), percent_text(v, total), bar_width(v, total)};
}

StatisticsFigure plain(const std::string& label, const std::string& value) {
    return {label + value, "", -1};
}

// Two complementary shares and their difference; the second bar fills the first to 70.
void two_way(const char* first_label, const char* second_label, std::int64_t first,
             std::int64_t total, StatisticsFigure& a, StatisticsFigure& b,
             StatisticsFigure& difference) {
    a = share(first_label, first, total);
    b = share(second_label, total - first, total);
    // Taking the second bar as 70 minus the first keeps the pair exactly 70 wide. With no total,
    // both bars stay 0.
    if (total > 0) b.bar = kBarLength - a.bar;
    // |total − 2·first| equals the difference between the two counts.
    difference = plain("个数差:", std::to_string(std::llabs(total - 2 * first)));
}

std::array<std::vector<StatisticsFigure>, 3> remainder_figures(
    const std::array<std::array<std::int64_t, 5>, 3>& counts, std::int64_t total) {
    std::array<std::vector<StatisticsFigure>, 3> out;
    for (std::size_t i = 0; i < kStatisticsDivisors.size(); ++i) {
        const int d = kStatisticsDivisors[i];
        // One row for each remainder 0..d−1 of each divisor, with counts indexed the same way.
        for (int r = 0; r < d; ++r)
            out[i].push_back(
                share(std::string("除") + kDigitNames[d] + "余" + kDigitNames[r] + "数:",
                      counts[i][static_cast<std::size_t>(r)], total));
    }
    return out;
}

// Rows first..last of a distribution ("2个尾数:12期"), and the average over every k.
std::vector<StatisticsFigure> distribution_rows(const std::vector<std::int32_t>& draws, int first,
                                                int last, const char* unit, int d) {
    std::vector<StatisticsFigure> rows;
    for (int k = first; k <= last; ++k) {
        // A k past the stored counts (more rows than main numbers) shows 0 draws.
        const std::int32_t v =
            k < static_cast<int>(draws.size()) ? draws[static_cast<std::size_t>(k)] : 0;
        rows.push_back({std::to_string(k) + unit + std::to_string(v) + "期", percent_text(v, d),
                        bar_width(v, d)});
    }
    return rows;
}

StatisticsFigure distribution_average(const char* label, const std::vector<std::int32_t>& draws,
                                      int d, const char* unit) {
    std::int64_t total = 0;
    for (std::size_t k = 0; k < draws.size(); ++k)
        total += static_cast<std::int64_t>(k) * draws[k];
    return plain(label, decimal_text(total, d, 1) + unit);
}

void extreme_figures(const Extreme& e, std::int64_t den, const char* average_label,
                     const char* max_label, const char* min_label, StatisticsFigure& average,
                     StatisticsFigure& max, StatisticsFigure& min) {
    // The average takes an explicit denominator, because the gaps divide by d × (mains − 1) rather
    // than by d.
    average = plain(average_label, decimal_text(e.sum, den, 2));
    max = plain(max_label, std::to_string(e.values > 0 ? e.max : 0));
    min = plain(min_label, std::to_string(e.values > 0 ? e.min : 0));
}

// Omission of each number 1..top at record `end`: draws since its latest appearance at or before
// it, 0 when never seen. The walk back stops once every number has been seen.
std::vector<std::int32_t> omissions_at(const DrawView& history, int end, int first_field, int width,
                                       int top) {
    std::vector<std::int32_t> omission(static_cast<std::size_t>(top) + 1, 0);
    std::vector<bool> seen(static_cast<std::size_t>(top) + 1, false);
    int unseen = top;
    // Stops early once all top numbers are found; an end of 0 leaves every omission at 0. A number
    // found in the record at end itself also gives 0.
    for (int n = end; n >= 1 && unseen > 0; --n)
        for (int i = first_field; i < first_field + width; ++i) {
            const std::int32_t x = history.record_at(n)[i];
            // Out-of-range values and numbers already found are skipped, so only the latest
            // appearance sets the omission.
            if (x < 1 || x > top || seen[static_cast<std::size_t>(x)]) continue;
            seen[static_cast<std::size_t>(x)] = true;
            omission[static_cast<std::size_t>(x)] = end - n;
            --unseen;
        }
    return omission;
}

NumberStatistics number_statistics(const std::vector<std::int32_t>& counts,
                                   const std::vector<std::int32_t>& omissions) {
    NumberStatistics out;
    // counts and omissions are both sized top + 1, and index 0 is left out.
    for (std::size_t x = 1; x < counts.size(); ++x)
        out.by_number.push_back({static_cast<int>(x), counts[x], omissions[x]});
    out.by_count = out.by_number;
    std::stable_sort(out.by_count.begin(), out.by_count.end(),
                     [](const auto& a, const auto& b) { return a.count < b.count; });
    out.by_omission = out.by_number;
    std::stable_sort(out.by_omission.begin(), out.by_omission.end(),
                     [](const auto& a, const auto& b) { return a.omission < b.omission; });
    return out;
}

std::string heat_list(const char* label, const std::vector<int>& numbers) {
    std::string s = label;
    for (int x : numbers)
        s += two_digit(x) + "  ";
    return s;
}

// The shares a number adds to: odd, big, prime, zones and remainders.
struct NumberTally {
    std::int64_t odd = 0, big = 0, prime = 0;
    std::array<std::int64_t, 3> zones{};
    std::array<std::int32_t, 7> seven{};
    std::array<std::array<std::int64_t, 5>, 3> rems{};

    void add(std::int64_t x, std::int64_t weight, std::int64_t big_above,
             const std::array<int, kMaxParts + 1>& b3, const std::array<int, kMaxParts + 1>& b7) {
        // Numbers never drawn add nothing.
        if (weight == 0) return;
        if (x % 2 != 0) odd += weight;
        if (x > big_above) big += weight;
        if (is_prime(x)) prime += weight;
        // b3[1] and b3[2] are the upper bounds of the first two zones; anything above them is zone
        // three.
        zones[x <= b3[1] ? 0 : x <= b3[2] ? 1 : 2] += weight;
        std::size_t z = 0;
        // Moves up while x exceeds the next bound, so z stays in 0..6.
        while (z < 6 && x > b7[z + 1])
            ++z;
        seven[z] += static_cast<std::int32_t>(weight);
        for (std::size_t k = 0; k < kStatisticsDivisors.size(); ++k)
            rems[k][static_cast<std::size_t>(remainder_of(x, kStatisticsDivisors[k]))] += weight;
    }
};

}  // namespace

std::string percent_text(std::int64_t v, std::int64_t total) {
    if (total <= 0 || v < 0) return "0%";
    // v ÷ total is scaled to thousandths, which is a percentage with one decimal: 1 of 3 gives
    // 333, shown as "33.3%".
    return shortest(rounded_scaled(v, total, 3), 1) + "%";
}

int bar_width(std::int64_t v, std::int64_t total) {
    if (total <= 0 || v < 0) return 0;
    return static_cast<int>(rounded_scaled(kBarLength * v, total, 0));
}

std::string decimal_text(std::int64_t num, std::int64_t den, int decimals) {
    if (den <= 0) return "0";
    const bool negative = num < 0;
    const std::string s = shortest(rounded_scaled(std::llabs(num), den, decimals), decimals);
    // The sign is shown only when the rounded value is nonzero, so −0.004 to 2 places gives "0",
    // not "-0".
    return negative && s != "0" ? "-" + s : s;
}

StatisticsSpan resolve_statistics_range(const DrawView& history, const StatisticsRange& range) {
    const int newest = last_drawn(history);
    StatisticsSpan span;
    if (!range.custom) {
        if (newest == 0) return span;
        // With newest 250 and draws 100, the span is 151..250; a negative count is clamped to 0,
        // which gives an empty span.
        const int n = range.all ? newest : std::clamp(range.draws, 0, newest);
        if (n == 0) return span;
        return {newest - n + 1, newest, n};
    }
    int from = record_of(history, range.from_issue);
    int to = record_of(history, range.to_issue);
    // An issue that is not found stands for the newest drawn record; with no drawn records the
    // span stays empty.
    if (from == 0) from = newest;
    if (to == 0) to = newest;
    if (from == 0 || to == 0) return span;
    if (from > to) std::swap(from, to);
    return {from, to, to - from + 1};
}

std::pair<std::int32_t, std::int32_t> default_custom_issues(const DrawView& history) {
    const int newest = last_drawn(history);
    if (newest == 0) return {0, 0};
    // 100 records inclusive: a newest of 250 gives 151..250.
    const int from = newest >= 100 ? newest - 99 : 1;
    return {history.record_at(from)[0], history.record_at(newest)[0]};
}

const std::vector<NumberStatistic>& in_order(const NumberStatistics& numbers, NumberOrder order) {
    switch (order) {
        case NumberOrder::count:
            return numbers.by_count;
        case NumberOrder::omission:
            return numbers.by_omission;
        case NumberOrder::number:
            // NumberOrder::number, like any other value, falls through to the order by number.
            break;
    }
    return numbers.by_number;
}

std::string cold_hot_line(const ColdHotLists& lists) {
    return heat_list("主区冷号:", lists.cold) + heat_list(";  主区温号:", lists.warm) +
           heat_list(";  红码热号:", lists.hot);
}

std::string f_cold_hot_line(const ColdHotLists& lists) {
    return heat_list("副区冷号:", lists.f_cold) + heat_list(";  副区温号:", lists.f_warm) +
           heat_list(";  副区热号:", lists.f_hot);
}

StatisticsArea compute_statistics_area(const CurrentType& type, const PartitionTables& partitions,
                                       const ColdHotSettings& coldhot, const DrawView& history,
                                       const StatisticsRange& range) {
    const IndicatorContext ctx(type, coldhot);
    const int mains = ctx.main_count();
    const int specials = ctx.special_count();
    // Clamped to 0 so the count vectors below can always be sized.
    const int top = std::max(type.cur_zh_to, 0);
    const int spec_top = std::max(type.cur_spec_to, 0);
    // Half the count of main numbers; a number above it is big. For 1..35 this is 17, so 18..35
    // are big.
    const std::int64_t big_above = (type.cur_zh_to - type.cur_zh_from + 1) / 2;
    const std::int64_t spec_big_above = type.cur_spec_to / 2;
    const auto& b3 = partitions.bounds[3];
    const auto& b7 = partitions.bounds[7];

    StatisticsArea out;
    out.span = resolve_statistics_range(history, range);
    const int d = out.span.draws;
    if (d > 0) {
        out.first_issue = history.record_at(out.span.first)[0];
        out.last_issue = history.record_at(out.span.last)[0];
    }
    // Always set, so an empty range shows a draw count of 0.
    out.draws_text = "共" + std::to_string(d) + "期";

    std::vector<std::int32_t> counts(static_cast<std::size_t>(top) + 1, 0);
    std::vector<std::int32_t> spec_counts(static_cast<std::size_t>(spec_top) + 1, 0);
    MainStatistics& m = out.main;
    // Draws by their count of tails, primes, repeats and runs (at most `mains` each), kept in
    // place during the pass.
    using PerDraw = std::array<std::int32_t, kMaxMainNumbers + 1>;
    // Indexed by the per-draw count; a count never exceeds mains, and keep copies entries
    // 0..mains.
    PerDraw tail_draws{}, prime_draws{}, repeat_draws{}, run_draws{};
    Extreme skew, spread, sums, gaps;

    // What a number adds to the shares depends on the number alone: the pass counts the numbers
    // and the shares are summed from the counts afterwards. Numbers outside the area's range (a
    // damaged record) are tallied as they come.
    NumberTally main_tally, spec_tally;
    // Both lambdas capture the tallies by reference, so calls during the pass and after it add to
    // the same totals.
    const auto main_kind = [&](std::int64_t x, std::int64_t weight) {
        main_tally.add(x, weight, big_above, b3, b7);
    };
    const auto spec_kind = [&](std::int64_t x, std::int64_t weight) {
        spec_tally.add(x, weight, spec_big_above, b3, b7);
    };
    // Per-number primality and tail digits counted by table, for draws taken by bits.
    std::array<std::uint8_t, 64> prime_of{};
    for (int x = 1; x <= 63; ++x)
        prime_of[static_cast<std::size_t>(x)] = is_prime(x) ? 1 : 0;
    // Entry k holds the number of distinct last digits set in a 10-bit digit mask.
    std::array<std::uint8_t, 1024> tails_in{};
    for (std::size_t digits = 0; digits < tails_in.size(); ++digits)
        tails_in[digits] = static_cast<std::uint8_t>(bit_count(digits));
    // The mask route needs every in-range number to fit a 64-bit word.
    const bool by_bits = mains > 0 && top <= 63;
    // The numbers 1..63 of the draw before, for the repeats; none before the first draw.
    std::uint64_t before_mask = 0;
    // Numbers outside 1..63 are left out of the mask, so they can never count as repeats.
    const auto mask_of = [&](const DrawRecord& r) {
        std::uint64_t mask = 0;
        for (int i = 1; i <= mains; ++i)
            if (r[i] >= 1 && r[i] <= 63) mask |= std::uint64_t{1} << r[i];
        return mask;
    };

    // The bits of the draw before, for the skew; the first draw of the history has none.
    NumberBits before_bits;
    // A span starting after record 1 compares its first draw with the record before it, so skew
    // and repeats match that draw's place in the whole history.
    if (d > 0 && out.span.first > 1) {
        const DrawRecord& r = history.record_at(out.span.first - 1);
        for (int i = 1; i <= mains; ++i)
            before_bits.add(r[i]);
        before_mask = mask_of(r);
    }
    for (int n = out.span.first; d > 0 && n <= out.span.last; ++n) {
        const DrawRecord& r = history.record_at(n);
        // Strictly rising numbers with the first at least 1 and the last at most top are all in
        // range and distinct, which the mask route needs.
        bool ordered = by_bits && r[1] >= 1 && r[mains] <= top;
        for (int i = 2; i <= mains; ++i)
            ordered &= r[i] > r[i - 1];
        NumberBits now_bits;
        std::uint64_t mask = 0;
        if (ordered) {
            // Numbers rising within the area: the tallies are bit counts and the nearest
            // neighbours are the gaps either side.
            std::int64_t sum = 0;
            int primes = 0, runs = 0;
            for (int i = 1; i <= mains; ++i) {
                const auto x = static_cast<std::size_t>(r[i]);
                mask |= std::uint64_t{1} << x;
                // In-range numbers are only counted here; their shares are added after the pass,
                // weighted by these counts.
                ++counts[x];
                sum += r[i];
                primes += prime_of[x];
            }
            // usable stays true; this is valid because ordered numbers are distinct and lie in
            // 1..63.
            now_bits.bits = mask;
            sums.add(sum);
            std::uint64_t tails = mask;
            // Folding by 10 moves bit x to x − 10k, so bit t of the low 10 bits marks a number
            // ending in t. For 3, 13 and 27, the low bits are {3, 7}, giving 2 tails.
            for (int shift = 10; shift < 64; shift += 10)
                tails |= mask >> shift;
            ++tail_draws[tails_in[tails & 0x3FF]];
            ++prime_draws[static_cast<std::size_t>(primes)];
            // The numbers shared with the draw before are the common bits of the two masks.
            ++repeat_draws[static_cast<std::size_t>(bit_count(mask & before_mask))];
            if (mains == 1) {
                spread.add(255);
            } else {
                std::int64_t gap_max = 0, gap_min = std::numeric_limits<std::int64_t>::max();
                // Each end number's nearest neighbour is its single gap. For each inner number it
                // is the smaller gap on either side; the spread is the largest of these. For 2, 5,
                // 6, 14 the gaps are 3, 1, 8, the ends give 3 and 8, the inner numbers give 1, and
                // the spread is 8.
                std::int64_t widest = std::max<std::int64_t>(r[2] - r[1], r[mains] - r[mains - 1]);
                for (int i = 1; i < mains; ++i) {
                    const std::int64_t gap = r[i + 1] - r[i];
                    // Counts adjacent pairs that differ by 1, so 4, 5, 6 adds 2.
                    runs += gap == 1;
                    gap_max = std::max(gap_max, gap);
                    gap_min = std::min(gap_min, gap);
                    if (i + 1 < mains) {
                        const std::int64_t next = r[i + 2] - r[i + 1];
                        widest = std::max(widest, std::min(gap, next));
                    }
                }
                // The gaps telescope, so their sum is r[mains] − r[1], and each draw adds mains −
                // 1 gaps.
                gaps.add(r[mains] - r[1], gap_max, gap_min, mains - 1);
                spread.add(widest);
            }
            ++run_draws[static_cast<std::size_t>(runs)];
        } else {
            std::int64_t sum = 0;
            int primes = 0, repeats = 0, runs = 0;
            unsigned tail_mask = 0;
            for (int i = 1; i <= mains; ++i) {
                const std::int32_t x = r[i];
                now_bits.add(x);
                sum += x;
                // Out-of-range numbers are tallied at once, since the count vector has no slot for
                // them.
                if (x >= 1 && x <= top)
                    ++counts[static_cast<std::size_t>(x)];
                else
                    main_kind(x, 1);
                tail_mask |= 1u << remainder_of(x, 10);
                primes += is_prime(x);
                // The repeat count looks at record n − 1 of the whole history, even at the start
                // of the span.
                if (n > 1)
                    for (int j = 1; j <= mains; ++j)
                        if (history.record_at(n - 1)[j] == x) {
                            ++repeats;
                            break;
                        }
                if (i < mains) {
                    // Gaps here are absolute differences in field order, added one by one, still
                    // mains − 1 per draw.
                    const std::int64_t gap = std::llabs(std::int64_t{x} - r[i + 1]);
                    runs += gap == 1;
                    gaps.add(gap);
                }
            }
            mask = mask_of(r);
            sums.add(sum);
            ++tail_draws[static_cast<std::size_t>(bit_count(tail_mask))];
            ++prime_draws[static_cast<std::size_t>(primes)];
            ++repeat_draws[static_cast<std::size_t>(repeats)];
            ++run_draws[static_cast<std::size_t>(runs)];
            const AreaNumbers now = main_numbers(ctx, r);
            // The fast spread needs distinct numbers in 1..63; any other draw goes to spread_of.
            spread.add(now_bits.usable && mains > 0 ? fast_spread(now, now_bits) : spread_of(now));
        }
        // The history's first draw has nothing before it, so its skew is 0.
        if (n == 1 || mains == 0)
            skew.add(0);
        else if (now_bits.usable && before_bits.usable)
            skew.add(fast_skew(r, mains, before_bits));
        else
            skew.add(skew_of(main_numbers(ctx, r), main_numbers(ctx, history.record_at(n - 1))));
        // Carried forward only after the skew is taken, so each draw is compared with the one
        // before it.
        before_bits = now_bits;
        before_mask = mask;

        // Special numbers follow the main ones, in fields mains + 1 through mains + specials.
        for (int i = mains + 1; i <= mains + specials; ++i) {
            const std::int32_t x = r[i];
            if (x >= 1 && x <= spec_top)
                ++spec_counts[static_cast<std::size_t>(x)];
            else
                spec_kind(x, 1);
        }
    }
    const auto keep = [&](const PerDraw& draws, std::vector<std::int32_t>& into) {
        into.assign(draws.begin(), draws.begin() + mains + 1);
    };
    keep(tail_draws, m.tail_draws);
    keep(prime_draws, m.prime_draws);
    keep(repeat_draws, m.repeat_draws);
    keep(run_draws, m.run_draws);
    // Adds each in-range number's shares once, weighted by how often it was drawn.
    for (int x = 1; x <= top; ++x)
        main_kind(x, counts[static_cast<std::size_t>(x)]);
    for (int x = 1; x <= spec_top; ++x)
        spec_kind(x, spec_counts[static_cast<std::size_t>(x)]);
    m.seven_zones = main_tally.seven;
    const std::int64_t odd = main_tally.odd, big = main_tally.big;
    const std::array<std::int64_t, 3>& zones = main_tally.zones;
    const auto& rems = main_tally.rems;
    const std::int64_t spec_odd = spec_tally.odd, spec_big = spec_tally.big,
                       spec_prime = spec_tally.prime;
    const auto& spec_rems = spec_tally.rems;

    // Main shares are out of every main number drawn, that is, draws × numbers per draw.
    const std::int64_t balls = std::int64_t{d} * mains;
    two_way("奇数个数:", "偶数个数:", odd, balls, m.odd, m.even, m.odd_even_difference);
    two_way("大数个数:", "小数个数:", big, balls, m.big, m.small, m.big_small_difference);
    const char* zone_labels[] = {"一区球数:", "二区球数:", "三区球数:"};
    for (std::size_t z = 0; z < 3; ++z)
        m.zones[z] = share(zone_labels[z], zones[z], balls);
    m.remainders = remainder_figures(rems, balls);
    m.tails = distribution_rows(m.tail_draws, 2, 6, "个尾数:", d);
    m.primes = distribution_rows(m.prime_draws, 0, 6, "个质数:", d);
    m.repeats = distribution_rows(m.repeat_draws, 0, 6, "个重号:", d);
    m.runs = distribution_rows(m.run_draws, 0, 5, "组连号:", d);
    m.tail_average = distribution_average("平均每期尾数个数:", m.tail_draws, d, "个");
    m.prime_average = distribution_average("平均每期质数个数:", m.prime_draws, d, "个");
    m.repeat_average = distribution_average("平均每期重号个数:", m.repeat_draws, d, "个");
    m.run_average = distribution_average("平均每期连号组数:", m.run_draws, d, "组");
    extreme_figures(skew, d, "平均偏度值:", "最大偏度值:", "最小偏度值:", m.skew_average,
                    m.skew_max, m.skew_min);
    extreme_figures(spread, d, "平均散度值:", "最大散度值:", "最小散度值:", m.spread_average,
                    m.spread_max, m.spread_min);
    extreme_figures(sums, d, "和值平均值:", "最大和值:", "最小和值:", m.sum_average, m.sum_max,
                    m.sum_min);
    // The denominator matches the mains − 1 gaps each draw adds in either route.
    extreme_figures(gaps, std::int64_t{d} * std::max(mains - 1, 0),
                    "间距平均值:", "最大间距:", "最小间距:", m.gap_average, m.gap_max, m.gap_min);

    SpecialStatistics& s = out.special;
    const std::int64_t spec_balls = std::int64_t{d} * specials;
    two_way("奇数个数:", "偶数个数:", spec_odd, spec_balls, s.odd, s.even, s.odd_even_difference);
    two_way("大数个数:", "小数个数:", spec_big, spec_balls, s.big, s.small, s.big_small_difference);
    two_way("质数个数:", "合数个数:", spec_prime, spec_balls, s.prime, s.composite,
            s.prime_composite_difference);
    s.remainders = remainder_figures(spec_rems, spec_balls);

    // With an empty range the end is 0, so omissions_at returns all zeros.
    const int end = d > 0 ? out.span.last : 0;
    out.main_numbers = number_statistics(counts, omissions_at(history, end, 1, mains, top));
    out.special_numbers =
        number_statistics(spec_counts, omissions_at(history, end, 1 + mains, specials, spec_top));

    const std::int32_t end_issue = d > 0 ? out.last_issue : 0;
    classify_cold_hot(type, coldhot, history.at(end), end_issue, out.coldhot);
    out.coldhot_line = cold_hot_line(out.coldhot);
    out.f_coldhot_line = f_cold_hot_line(out.coldhot);
    return out;
}

}  // namespace duzuvad
