/*
 * Computes the series behind several chart pages from a vector of draw values: sliding sums turned
 * into averages in hundredths, a value range ordered into step groups with each value's position,
 * per-draw parity, prime and size levels, and per-draw change with last digit. Functions that take
 * a draw range pass it through clamped first, so a reversed or overreaching range is accepted and
 * an empty vector yields an empty result. Field layouts live in one GBK text file per row count,
 * ten layouts of `rows` lines in order; FieldRows scans a layout's texts once so each lookup is a
 * binary search.
 */
#include "engine/analysis/chart_series.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/indicators/indicator_values.h"

namespace duzuvad {
namespace {

// n ÷ d rounded half away from zero, d > 0.
inline std::int64_t divide_rounded(std::int64_t n, std::int64_t d) {
    // Adding d before dividing by 2d rounds the magnitude half up, and the sign is put back
    // afterwards, so halves go away from zero. Example: n = 200, d = 3 gives 403 / 6 = 67 for
    // 66.67; n = −15, d = 10 gives −2.
    const std::int64_t q = (2 * std::llabs(n) + d) / (2 * d);
    return n < 0 ? -q : q;
}

std::pair<int, int> clamped(int from, int to, std::size_t count) {
    // Reversed bounds are swapped, then cut to 0 … count − 1; with no values the upper bound is
    // −1, so callers see first > last and return empty.
    if (from > to) std::swap(from, to);
    return {std::max(from, 0), std::min(to, static_cast<int>(count) - 1)};
}

}  // namespace

std::vector<Averages> moving_averages(const std::vector<std::int32_t>& values, int from, int to) {
    const auto [first, last] = clamped(from, to, values.size());
    std::vector<Averages> out;
    if (first > last) return out;
    out.reserve(static_cast<std::size_t>(last - first + 1));
    // Ten zeros before the values stand for the draws that did not come yet, so every window is
    // full and the loop has no branch.
    constexpr int kPad = 10;
    // Only up to ten draws before first are copied, the longest window's reach; for first < 10 the
    // ten leading zeros stand in for draws before 0.
    const int start = std::max(first - kPad, 0);
    std::vector<std::int64_t> v(static_cast<std::size_t>(last - start + 1 + kPad), 0);
    for (int i = start; i <= last; ++i)
        v[static_cast<std::size_t>(i - start + kPad)] = values[static_cast<std::size_t>(i)];
    const std::int64_t* data = v.data();
    // shift maps draw numbers to indices in v, with draw start at kPad. With first = 0, start = 0
    // and x(−9) reads v[1], a padding zero.
    const int shift = kPad - start;
    auto x = [data, shift](int i) { return data[i + shift]; };  // draw i; i − 10 still readable
    std::int64_t s2 = 0, s3 = 0, s4 = 0, s5 = 0, s10 = 0;
    // Seeds each sum with draw first and the draws just before it: k = 1 is first itself, k = 10
    // is first − 9.
    for (int k = 1; k <= 10; ++k) {
        const std::int64_t before = x(first - k + 1);
        if (k <= 2) s2 += before;
        if (k <= 3) s3 += before;
        if (k <= 4) s4 += before;
        if (k <= 5) s5 += before;
        s10 += before;
    }
    for (int i = first;; ++i) {
        // 100 is a multiple of 2, 4, 5 and 10: only thirds need rounding.
        out.push_back({s2 * 50, divide_rounded(s3 * 100, 3), s4 * 25, s5 * 20, s10 * 10});
        // Leaving before sliding keeps x(last + 1), past the end of v, from being read.
        if (i == last) break;
        const std::int64_t next = x(i + 1);
        // Each window slides by one: the new draw enters and the oldest leaves, e.g. for the
        // 3-window draw i − 2 leaves as i + 1 enters.
        s2 += next - x(i - 1);
        s3 += next - x(i - 2);
        s4 += next - x(i - 3);
        s5 += next - x(i - 4);
        s10 += next - x(i - 9);
    }
    return out;
}

std::string hundredths_text(std::int64_t hundredths) {
    const std::int64_t a = std::llabs(hundredths);
    // Works on the magnitude so the remainder is never negative, and cents below 10 get a zero
    // pad. Example: −50 gives "-" + "0" + ".50".
    const std::int64_t cents = a % 100;
    return (hundredths < 0 ? "-" : "") + std::to_string(a / 100) + (cents < 10 ? ".0" : ".") +
           std::to_string(cents);
}

std::int64_t hundredths_to_tenths(std::int64_t hundredths) {
    // Example: 1235 gives (2470 + 10) / 20 = 124, i.e. 12.4; −1225 gives −123.
    return divide_rounded(hundredths, 10);
}

std::string distribution_refusal(std::int32_t min, std::int32_t max) {
    // Subtracting in 64 bits keeps max − min from overflowing for far-apart values such as
    // INT32_MAX and INT32_MIN.
    return std::int64_t{max} - min >= 100 ? kDistributionRangeMessage : "";
}

int DistributionLayout::position(std::int32_t v) const {
    // A refused or inverted layout has no positions, so every value lands at 1.
    if (values.empty()) return 1;
    if (v < min || v > max) return positions();
    const std::int64_t offset = std::int64_t{v} - min;
    // Group g holds min + g, min + g + step, …, and k is the place inside it. Example: min 1, max
    // 7, step 2 gives values 1 3 5 7 2 4 6 and group_starts {4}; v = 4 has offset 3, group 1, k 1,
    // so 4 + 1 + 1 = 6.
    const auto group = static_cast<int>(offset % step);
    const auto k = static_cast<int>(offset / step);
    const int before = group == 0 ? 0 : group_starts[static_cast<std::size_t>(group - 1)];
    return before + k + 1;
}

DistributionLayout distribution_layout(std::int32_t min, std::int32_t max, int style) {
    DistributionLayout d;
    // The step is set even when the layout is then refused; a negative style counts as 0.
    d.step = std::max(style, 0) + 2;
    if (!distribution_refusal(min, max).empty() || min > max) return d;
    d.min = min;
    d.max = max;
    // When max − min + 1 is below step only that many groups exist, so group_starts never names an
    // empty group.
    for (int r = 0; r < d.step && std::int64_t{min} + r <= max; ++r) {
        // Recorded before the group's values are added, so it is the group's first index in
        // values.
        if (r > 0) d.group_starts.push_back(d.positions());
        for (std::int64_t v = std::int64_t{min} + r; v <= max; v += d.step)
            d.values.push_back(static_cast<std::int32_t>(v));
    }
    return d;
}

std::filesystem::path field_layout_file(const std::filesystem::path& app_dir, int rows) {
    return app_dir / "database" / ("tyzsd" + std::to_string(rows) + ".txt");
}

std::vector<FieldLayout> default_field_layouts(int rows) {
    FieldLayout layout;
    for (int i = 1; i <= rows; ++i)
        layout.push_back(two_digit_text(i));
    return std::vector<FieldLayout>(kFieldLayouts, layout);
}

std::vector<FieldLayout> read_field_layouts(const std::filesystem::path& app_dir, int rows,
                                            bool* found) {
    const std::optional<std::string> bytes = read_file_bytes(field_layout_file(app_dir, rows));
    // Set before any parsing, so it reports the file's presence even when its content is short.
    if (found) *found = bytes.has_value();
    if (!bytes) return default_field_layouts(rows);
    const std::string text = gbk_to_utf8(*bytes);
    std::vector<FieldLayout> layouts(kFieldLayouts,
                                     FieldLayout(static_cast<std::size_t>(std::max(rows, 0))));
    std::size_t line = 0;
    std::size_t at = 0;
    const std::size_t wanted = static_cast<std::size_t>(kFieldLayouts) * layouts[0].size();
    while (at < text.size() && line < wanted) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string row = text.substr(at, end - at);
        if (!row.empty() && row.back() == '\r') row.pop_back();
        layouts[line / layouts[0].size()][line % layouts[0].size()] = std::move(row);
        ++line;
        // A last line without a newline leaves at at text.size() + 1; a trailing newline leaves it
        // at text.size(); either way the loop ends with no extra empty row.
        at = end + 1;
    }
    return layouts;
}

std::string write_field_layouts(const std::filesystem::path& app_dir, int rows,
                                const std::vector<FieldLayout>& layouts) {
    std::string text;
    // Exactly rows lines per layout are written so the file reads back line for line; layouts
    // needs kFieldLayouts entries, short layouts get empty lines and extra rows are dropped.
    for (int k = 0; k < kFieldLayouts; ++k)
        for (int r = 0; r < rows; ++r) {
            const auto& layout = layouts[static_cast<std::size_t>(k)];
            if (static_cast<std::size_t>(r) < layout.size())
                text += layout[static_cast<std::size_t>(r)];
            text += '\n';
        }
    const std::filesystem::path file = field_layout_file(app_dir, rows);
    std::error_code ec;
    // The error code is discarded; only the result of write_file_atomically is returned.
    std::filesystem::create_directories(file.parent_path(), ec);
    return write_file_atomically(file, lines_to_gbk_text(text));
}

std::string two_digit_text(std::int32_t v) {
    // Widened before llabs so INT32_MIN has a magnitude; 5 gives "05", −5 "-05", 123 "123".
    const std::int64_t a = std::llabs(std::int64_t{v});
    return (v < 0 ? "-" : "") + std::string(a < 10 ? "0" : "") + std::to_string(a);
}

FieldRows::FieldRows(const FieldLayout& layout) : below_(static_cast<int>(layout.size()) + 1) {
    // Every piece of a row that is some value's two-digit text: a sign or not, then two digits,
    // or more without a leading zero.
    for (std::size_t r = 0; r < layout.size(); ++r) {
        const std::string& row = layout[r];
        for (std::size_t i = 0; i < row.size(); ++i) {
            const bool negative = row[i] == '-';
            const std::size_t d0 = i + (negative ? 1 : 0);
            std::int64_t magnitude = 0;
            // Each prefix of the digit run from i is a candidate: "07 123" yields 7, then 12, 123
            // and 23, one-digit prefixes skipped. At most ten digits keep magnitude within 64
            // bits.
            for (std::size_t j = d0; j < row.size() && j - d0 < 10; ++j) {
                if (row[j] < '0' || row[j] > '9') break;
                magnitude = magnitude * 10 + (row[j] - '0');
                const std::size_t digits = j - d0 + 1;
                // A prefix of three or more digits with a leading zero, such as 012, is skipped;
                // "07" itself is kept.
                if (digits < 2 || (digits > 2 && row[d0] == '0')) continue;
                const std::int64_t v = negative ? -magnitude : magnitude;
                // "-00" is skipped since two_digit_text writes 0 as "00"; that 00 is still found
                // from the next start.
                if (v < INT32_MIN || v > INT32_MAX || (negative && magnitude == 0)) continue;
                rows_.emplace_back(static_cast<std::int32_t>(v), static_cast<int>(r) + 1);
            }
        }
    }
    // The first row that holds a value wins.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    // rows_ was filled row by row and stable_sort keeps that order among equal values, so unique
    // keeps each value's lowest row.
    rows_.erase(std::unique(rows_.begin(), rows_.end(),
                            [](const auto& x, const auto& y) { return x.first == y.first; }),
                rows_.end());
}

int FieldRows::row(std::int32_t v) const {
    const auto it = std::lower_bound(rows_.begin(), rows_.end(), v,
                                     [](const auto& x, std::int32_t w) { return x.first < w; });
    return it != rows_.end() && it->first == v ? it->second : below_;
}

int field_row(const FieldLayout& layout, std::int32_t v) {
    return FieldRows(layout).row(v);
}

namespace {

FeatureLevels levels_of(std::int32_t v, bool prime, double middle) {
    // With low 1 and high 10 (middle 5.5), 5 gets size 1 and 6 size 2; −3 is odd since −3 % 2 is
    // −1.
    return {v % 2 != 0 ? 2 : 1, prime ? 2 : 1, static_cast<double>(v) < middle ? 1 : 2};
}

double middle_of(std::int32_t low, std::int32_t high) {
    // Adding as doubles keeps low + high from overflowing and keeps the half.
    return (static_cast<double>(low) + high) / 2.0;
}

}  // namespace

FeatureLevels feature_levels(std::int32_t v, std::int32_t low, std::int32_t high) {
    return levels_of(v, is_prime(v), middle_of(low, high));
}

std::vector<FeatureLevels> feature_rows(const std::vector<std::int32_t>& values, std::int32_t low,
                                        std::int32_t high, int from, int to) {
    const auto [first, last] = clamped(from, to, values.size());
    std::vector<FeatureLevels> out;
    if (first > last) return out;
    out.reserve(static_cast<std::size_t>(last - first + 1));
    // The prime test divides; small values come again and again, so their answers are kept
    // (a fixed table of small numbers, whatever the range).
    std::array<signed char, 1024> known{};
    const double middle = middle_of(low, high);
    for (int i = first; i <= last; ++i) {
        const std::int32_t v = values[static_cast<std::size_t>(i)];
        bool prime;
        // known holds 0 for untested, 1 for not prime, 2 for prime; values outside 0 … 1023 are
        // tested every time.
        if (v >= 0 && v < static_cast<std::int32_t>(known.size())) {
            signed char& k = known[static_cast<std::size_t>(v)];
            if (k == 0) k = is_prime(v) ? 2 : 1;
            prime = k == 2;
        } else {
            prime = is_prime(v);
        }
        out.push_back(levels_of(v, prime, middle));
    }
    return out;
}

int tail_of(std::int32_t v) {
    // Example: −17 gives 7; widening first keeps INT32_MIN's magnitude representable.
    return static_cast<int>(std::llabs(std::int64_t{v}) % 10);
}

std::vector<ChangeRow> change_rows(const std::vector<std::int32_t>& values, int from, int to) {
    const auto [first, last] = clamped(from, to, values.size());
    std::vector<ChangeRow> out;
    if (first > last) return out;
    // The amplitude column's rule on the draw before the range and the range itself.
    const int start = std::max(first - 1, 0);
    const std::vector<std::int32_t> part(values.begin() + start, values.begin() + last + 1);
    std::vector<std::int32_t> change = amplitude_column(part);
    // The leading entry belongs to the draw before the range and is dropped, so change[i − first]
    // is draw i's. Example: first 5, last 7 takes part = draws 4 … 7 and keeps the entries after
    // the first.
    if (start == first - 1) change.erase(change.begin());
    out.reserve(change.size());
    for (int i = first; i <= last; ++i) {
        const std::int32_t v = values[static_cast<std::size_t>(i)];
        out.push_back({v, change[static_cast<std::size_t>(i - first)], tail_of(v)});
    }
    return out;
}

}  // namespace duzuvad
