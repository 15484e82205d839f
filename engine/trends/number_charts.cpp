/*
 * Derives the statistics the number charts plot from draw records: main and special numbers cut
 * from a record, their remainders, the gaps between sorted main numbers, gap bars, spread figures
 * with their labels, and omission runs over the history. Field 0 of a record is read as the issue;
 * the main numbers start at field 1 and the specials follow them. Every slice is clamped to
 * kDrawFields, so no count reads past the record.
 */
#include "engine/trends/number_charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace duzuvad {

namespace {

std::string one_decimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::vector<int> fields(const DrawRecord& draw, int first, int count) {
    std::vector<int> out;
    // A count running past the record is cut short, and a negative count gives an empty vector.
    count = std::clamp(count, 0, kDrawFields - first);
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(draw[static_cast<std::size_t>(first + i)]);
    return out;
}

bool holds(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

}  // namespace

std::vector<int> main_numbers(const CurrentType& type, const DrawRecord& draw) {
    return fields(draw, 1, type.cur_zhgs);
}

std::vector<int> special_numbers(const CurrentType& type, const DrawRecord& draw) {
    // The specials start right after the main numbers; a negative main count is taken as zero.
    return fields(draw, 1 + std::max(type.cur_zhgs, 0), type.cur_fhgs);
}

std::vector<int> remainders(const CurrentType& type, const DrawRecord& draw, int divisor) {
    std::vector<int> out = main_numbers(type, draw);
    // A zero or negative divisor returns the main numbers unchanged rather than dividing by zero.
    if (divisor <= 0) return out;
    for (int& n : out)
        n %= divisor;
    return out;
}

std::vector<int> main_gaps(const CurrentType& type, const DrawRecord& draw) {
    std::vector<int> n = main_numbers(type, draw);
    std::sort(n.begin(), n.end());
    std::vector<int> out(n.size());
    for (std::size_t k = 0; k < n.size(); ++k)
        out[k] = k == 0 ? n[k] : n[k] - n[k - 1];
    return out;
}

std::vector<std::string> gap_style_names(int main_count) {
    std::vector<std::string> out{"全部显示"};
    // By distance, then by the upper position.
    for (int d = 1; d <= 5; ++d)
        for (int a = d + 1; a <= 6; ++a)
            if (a <= main_count)
                out.push_back(std::to_string(a) + "_" + std::to_string(a - d) + "显示");
    return out;
}

GapSpan gap_span_of(const std::string& name) {
    const std::string tail = "显示";
    // Only the shape digit, underscore, digit, 显示 passes; anything else, 全部显示 included, gives a
    // default GapSpan.
    if (name.size() != 3 + tail.size() || name[1] != '_' || !name.ends_with(tail)) return {};
    const int a = name[0] - '0';
    const int b = name[2] - '0';
    // Any non-digit byte lands outside 1 ≤ b < a ≤ 9 and is rejected.
    if (b < 1 || a <= b || a > 9) return {};
    return {a, b};
}

std::vector<GapBar> gap_bars(const std::vector<int>& sorted, GapSpan span, bool label_numbers) {
    std::vector<GapBar> out;
    const int n = static_cast<int>(sorted.size());
    // at(k) is the k-th smallest number, and at(0) is zero.
    auto at = [&](int k) { return k == 0 ? 0 : sorted[static_cast<std::size_t>(k - 1)]; };
    if (span.a > 0) {
        // A single span gives one bar from position b to a: sorted 3, 8, 15 with span 3_1 spans 3
        // to 15, labelled 12 or 15.
        if (span.a > n) return out;
        out.push_back(
            {span.a, at(span.b), at(span.a), label_numbers ? at(span.a) : at(span.a) - at(span.b)});
        return out;
    }
    for (int k = n; k >= 1; --k)
        out.push_back({k, at(k - 1), at(k), label_numbers ? at(k) : at(k) - at(k - 1)});
    return out;
}

int gap_colour_index(int position) {
    // Six colours cycle: 1 gives 0, 6 gives 5, 7 gives 0 again.
    return position < 1 ? 0 : (position - 1) % 6;
}

Spread spread_of(const std::vector<int>& numbers) {
    Spread s;
    if (numbers.empty()) return s;
    const std::int64_t n = static_cast<std::int64_t>(numbers.size());
    std::int64_t sum = 0;
    std::int64_t squares = 0;
    for (int x : numbers) {
        sum += x;
        squares += static_cast<std::int64_t>(x) * x;
    }
    s.mean = static_cast<double>(sum) / static_cast<double>(n);
    // This equals n² times the variance, so the next line gives the population deviation: for 2, 4
    // it is 40 − 36 = 4, and √4 / 2 = 1.
    const std::int64_t spread = n * squares - sum * sum;  // never negative
    s.deviation = std::sqrt(static_cast<double>(spread)) / static_cast<double>(n);
    s.coefficient = s.mean == 0 ? 0 : s.deviation / s.mean;
    return s;
}

std::string mean_label(const Spread& s) {
    return one_decimal(s.mean);
}

std::string deviation_label(const Spread& s) {
    return one_decimal(s.deviation);
}

std::string coefficient_label(const Spread& s) {
    return one_decimal(100 * s.coefficient) + "%";
}

double deviation_point(const Spread& s) {
    return 10 * s.deviation;
}

int coefficient_point(const Spread& s) {
    return static_cast<int>(std::lround(100 * s.coefficient));
}

OmissionEntries omission_entries(const CurrentType& type, const DrawView& history, int number,
                                 bool special) {
    OmissionEntries out;
    // Hits at records 2 and 5 give omissions 1 and 2.
    int last_hit = 0;  // store position of the previous draw holding the number
    auto add = [&](std::int32_t issue, int omission) {
        // The third field is the change from the previous omission; the first entry is compared
        // with 0.
        const int before = out.entries.empty() ? 0 : out.entries.back().omission;
        out.entries.push_back({issue, omission, std::abs(omission - before)});
        out.largest = std::max(out.largest, omission);
    };
    for (int r = 1; r <= history.count; ++r) {
        const DrawRecord& draw = history.record_at(r);
        const std::vector<int> numbers =
            special ? special_numbers(type, draw) : main_numbers(type, draw);
        if (!holds(numbers, number)) continue;
        add(draw[0], r - last_hit - 1);
        last_hit = r;
    }
    // A trailing entry holds the current run: with 7 draws and the last hit at 5, omission 2.
    if (history.count >= 1 && last_hit != history.count)
        add(history.record_at(history.count)[0], history.count - last_hit);
    return out;
}

int first_shown_entry(int entries) {
    // At most the last 36 entries are shown; with 40 entries the first one shown is 5.
    return std::max(1, entries - 35);
}

int omission_axis_step(int largest) {
    // Largest 25 gives step 3.
    return std::max(largest, 0) / 10 + 1;
}

}  // namespace duzuvad
