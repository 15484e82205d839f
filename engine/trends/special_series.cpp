/*
 * Derives the "蓝球分析" charts from one special position. special_values extracts that position's
 * number for every record. special_series and distance_counts then work on the 1-based store
 * positions first … last, which indexes_of turns into vector indexes. Averages, swings and
 * distances may reach draws before `first`, since the values cover the whole history. The
 * navigation helpers keep the last shown position in a range that fills a page.
 */
#include "engine/trends/special_series.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/data/draw_record.h"
#include "engine/trends/number_charts.h"

namespace duzuvad {

namespace {

// Averages the last `span` values ending at i, or fewer near the start. For example, i = 1 with
// span 3 averages values 0 and 1. The predict draw's value counts like any other.
double average_ending_at(const std::vector<int>& values, std::size_t i, int span) {
    const std::size_t from =
        i + 1 >= static_cast<std::size_t>(span) ? i + 1 - static_cast<std::size_t>(span) : 0;
    double sum = 0;
    for (std::size_t j = from; j <= i; ++j)
        sum += values[j];
    return sum / static_cast<double>(i + 1 - from);
}

// The shown store positions within the history, as value indexes.
struct IndexRange {
    std::size_t from = 0;
    std::size_t to = 0;  // one past the last
};

// Turns 1-based positions first … last into the half-open range [lo − 1, hi). For example, size 10
// with first 0 and last 12 gives {0, 10}. An empty overlap gives {0, 0}.
IndexRange indexes_of(std::size_t size, int first, int last) {
    const int lo = std::max(first, 1);
    const int hi = std::min(last, static_cast<int>(size));
    if (lo > hi) return {};
    return {static_cast<std::size_t>(lo - 1), static_cast<std::size_t>(hi)};
}

std::int32_t issue_at(const DrawView& history, std::size_t index) {
    return history.record_at(static_cast<int>(index) + 1)[0];
}

// snprintf truncates anything longer than 31 characters.
std::string formatted(const char* format, double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

}  // namespace

// A record without that position contributes 0, which keeps element i aligned with store position
// i + 1.
std::vector<int> special_values(const CurrentType& type, const DrawView& history, int position) {
    std::vector<int> out;
    if (position < 1 || position > type.cur_fhgs) return out;
    out.reserve(static_cast<std::size_t>(std::max(history.count, 0)));
    for (int r = 1; r <= history.count; ++r) {
        const std::vector<int> specials = special_numbers(type, history.record_at(r));
        out.push_back(static_cast<std::size_t>(position) <= specials.size()
                          ? specials[static_cast<std::size_t>(position - 1)]
                          : 0);
    }
    return out;
}

SpecialSeries special_series(const CurrentType& type, const DrawView& history, int position,
                             int first, int last) {
    SpecialSeries s;
    s.low = type.cur_spec_from;
    s.high = type.cur_spec_to;
    // Integer division; for example, B = 16 counts values above 8 as big.
    s.big_above = type.cur_spec_to / 2;
    const std::vector<int> values = special_values(type, history, position);
    const IndexRange range = indexes_of(values.size(), first, last);
    const int span = s.high - s.low;
    double jitter_sum = 0;
    int jitter_rows = 0;
    for (std::size_t i = range.from; i < range.to; ++i) {
        SpecialRow row;
        row.issue = issue_at(history, i);
        row.value = values[i];
        for (std::size_t a = 0; a < kAverageSpans.size(); ++a)
            row.averages[a] = average_ending_at(values, i, kAverageSpans[a]);
        for (std::size_t d = 0; d < kSpecialDivisors.size(); ++d)
            row.remainders[d] = row.value % kSpecialDivisors[d];
        row.odd = row.value % 2 != 0;
        row.big = row.value > s.big_above;
        // The swing is taken against the previous value in the history, even when that draw lies
        // before `first`.
        row.swing = i > 0 ? std::abs(row.value - values[i - 1]) : 0;
        row.tail = row.value % 10;
        // For example, a swing of 4 in an area of 1 … 16 (span 15) gives 26.67.
        row.jitter = span > 0 ? 100.0 * row.swing / span : 0;
        // The predict draw's special numbers are placeholders: it is drawn but not averaged.
        if (row.issue != kPredictIssue) {
            jitter_sum += row.jitter;
            ++jitter_rows;
        }
        s.rows.push_back(row);
    }
    if (jitter_rows > 0) s.jitter_mean = jitter_sum / static_cast<double>(jitter_rows);
    return s;
}

std::vector<int> distance_counts(const CurrentType& type, const DrawView& history, int position,
                                 int first, int last, int interval) {
    // A reversed area counts as span 0. Invalid intervals return the zeroed counts.
    const int span = std::max(type.cur_spec_to - type.cur_spec_from, 0);
    std::vector<int> counts(static_cast<std::size_t>(span) + 1, 0);
    if (interval < 1) return counts;
    const std::vector<int> values = special_values(type, history, position);
    const IndexRange range = indexes_of(values.size(), first, last);
    const auto k = static_cast<std::size_t>(interval);
    // Starting at k or above keeps i − k a valid index.
    for (std::size_t i = std::max(range.from, k); i < range.to; ++i) {
        // The predict draw's placeholder special numbers are no distance.
        if (issue_at(history, i) == kPredictIssue || issue_at(history, i - k) == kPredictIssue)
            continue;
        const int d = std::abs(values[i] - values[i - k]);
        if (d <= span) ++counts[static_cast<std::size_t>(d)];
    }
    return counts;
}

// Scans column by column. Cells equal to kEmptyMatrixCell never match, even when the value equals
// it.
int matrix_column_of(const MatrixOrder& style, int value) {
    for (int c = 0; c < style.cols; ++c)
        for (int r = 0; r < style.rows; ++r)
            if (style.at(r, c) == value && style.at(r, c) != kEmptyMatrixCell) return c + 1;
    return 0;
}

// For example, with count 30 and shown 10, a last of 5 becomes 10 and 40 becomes 30. With count 4
// and shown 10, last is pinned to 4.
int clamp_last_shown(int last, int shown, int count) {
    if (count <= 0) return 0;
    return std::clamp(last, std::clamp(shown, 1, count), count);
}

// For example, last 10 with shown 10 gives 1. It never goes below the first record.
int first_shown(int last, int shown) {
    return std::max(1, last - shown + 1);
}

int move_last_shown(int last, int step, int shown, int count) {
    return clamp_last_shown(last + step, shown, count);
}

// A linear scan that returns the first record holding the issue.
std::optional<int> position_of_issue(const DrawView& history, std::int32_t issue) {
    for (int r = 1; r <= history.count; ++r)
        if (history.record_at(r)[0] == issue) return r;
    return std::nullopt;
}

std::string average_text(double v) {
    return formatted("%.2f", v);
}

std::string percent_text(double v) {
    return formatted("%.1f", v) + "%";
}

}  // namespace duzuvad
