#include "engine/analysis/chart_series.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/indicators/indicator_values.h"

namespace duzuvad {
namespace {

// n ÷ d rounded half away from zero, d > 0.
std::int64_t divide_rounded(std::int64_t n, std::int64_t d) {
    const std::int64_t q = (2 * std::llabs(n) + d) / (2 * d);
    return n < 0 ? -q : q;
}

// v as at least two digits, a sign before negatives, into buf; the length.
std::size_t two_digits(std::int32_t v, std::array<char, 16>& buf) {
    std::size_t n = 0;
    if (v < 0) buf[n++] = '-';
    const std::int64_t a = std::llabs(std::int64_t{v});
    if (a < 10) buf[n++] = '0';
    const auto r = std::to_chars(buf.data() + n, buf.data() + buf.size(), a);
    return static_cast<std::size_t>(r.ptr - buf.data());
}

std::pair<int, int> clamped(int from, int to, std::size_t count) {
    if (from > to) std::swap(from, to);
    return {std::max(from, 0), std::min(to, static_cast<int>(count) - 1)};
}

}  // namespace

std::vector<Averages> moving_averages(const std::vector<std::int32_t>& values, int from, int to) {
    const auto [first, last] = clamped(from, to, values.size());
    std::vector<Averages> out;
    if (first > last) return out;
    out.reserve(static_cast<std::size_t>(last - first + 1));
    // Running sums of the last 2 … 10 values, carried from the window's start before `first`.
    std::array<std::int64_t, kAverageWindows.size()> sums{};
    const int start = std::max(first - kAverageWindows.back() + 1, 0);
    for (int i = start; i <= last; ++i) {
        for (std::size_t w = 0; w < kAverageWindows.size(); ++w) {
            sums[w] += values[static_cast<std::size_t>(i)];
            const int leaving = i - kAverageWindows[w];
            if (leaving >= start) sums[w] -= values[static_cast<std::size_t>(leaving)];
        }
        if (i < first) continue;
        Averages a{};
        for (std::size_t w = 0; w < kAverageWindows.size(); ++w)
            a[w] = divide_rounded(sums[w] * 100, kAverageWindows[w]);
        out.push_back(a);
    }
    return out;
}

std::string hundredths_text(std::int64_t hundredths) {
    const std::int64_t a = std::llabs(hundredths);
    const std::int64_t cents = a % 100;
    return (hundredths < 0 ? "-" : "") + std::to_string(a / 100) + (cents < 10 ? ".0" : ".") +
           std::to_string(cents);
}

std::int64_t hundredths_to_tenths(std::int64_t hundredths) {
    return divide_rounded(hundredths, 10);
}

std::string distribution_refusal(std::int32_t min, std::int32_t max) {
    return std::int64_t{max} - min >= 100 ? kDistributionRangeMessage : "";
}

int DistributionLayout::position(std::int32_t v) const {
    if (values.empty()) return 1;
    if (v < min || v > max) return positions();
    const std::int64_t offset = std::int64_t{v} - min;
    const auto group = static_cast<int>(offset % step);
    const auto k = static_cast<int>(offset / step);
    const int before = group == 0 ? 0 : group_starts[static_cast<std::size_t>(group - 1)];
    return before + k + 1;
}

DistributionLayout distribution_layout(std::int32_t min, std::int32_t max, int style) {
    DistributionLayout d;
    d.step = std::max(style, 0) + 2;
    if (!distribution_refusal(min, max).empty() || min > max) return d;
    d.min = min;
    d.max = max;
    for (int r = 0; r < d.step && std::int64_t{min} + r <= max; ++r) {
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
        at = end + 1;
    }
    return layouts;
}

std::string write_field_layouts(const std::filesystem::path& app_dir, int rows,
                                const std::vector<FieldLayout>& layouts) {
    std::string text;
    for (int k = 0; k < kFieldLayouts; ++k)
        for (int r = 0; r < rows; ++r) {
            const auto& layout = layouts[static_cast<std::size_t>(k)];
            if (static_cast<std::size_t>(r) < layout.size())
                text += layout[static_cast<std::size_t>(r)];
            text += '\n';
        }
    const std::filesystem::path file = field_layout_file(app_dir, rows);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    return write_file_atomically(file, lines_to_gbk_text(text));
}

std::string two_digit_text(std::int32_t v) {
    std::array<char, 16> buf{};
    return std::string(buf.data(), two_digits(v, buf));
}

int field_row(const FieldLayout& layout, std::int32_t v) {
    // A page of a million draws looks every value up: no string per value.
    std::array<char, 16> buf{};
    const std::string_view text(buf.data(), two_digits(v, buf));
    for (std::size_t r = 0; r < layout.size(); ++r)
        if (std::string_view(layout[r]).find(text) != std::string_view::npos)
            return static_cast<int>(r) + 1;
    return static_cast<int>(layout.size()) + 1;
}

FeatureLevels feature_levels(std::int32_t v, std::int32_t low, std::int32_t high) {
    FeatureLevels f;
    f.parity = v % 2 != 0 ? 2 : 1;
    f.prime = is_prime(v) ? 2 : 1;
    f.size = static_cast<double>(v) < (static_cast<double>(low) + high) / 2.0 ? 1 : 2;
    return f;
}

int tail_of(std::int32_t v) {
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
    if (start == first - 1) change.erase(change.begin());
    out.reserve(change.size());
    for (int i = first; i <= last; ++i) {
        const std::int32_t v = values[static_cast<std::size_t>(i)];
        out.push_back({v, change[static_cast<std::size_t>(i - first)], tail_of(v)});
    }
    return out;
}

}  // namespace duzuvad
