/*
 * Builds the charted series of an indicator and the views derived from it. indicator_trend_series
 * turns an expression into one absolute value per draw, either through a compiled code's value
 * column or through a formula column that can stop or fail. trend_feature_series then maps those
 * points onto a feature such as parity, remainder or omission, with trend_omission_column
 * supplying the gap counts. The TrendView functions move and resize the window of visible points,
 * and trend_y_range picks the vertical range from the mode and that window. The last three
 * functions turn issue numbers into a point range and format its statistics and range lines; every
 * point span is 1-based, and the loops skip index 0.
 */
#include "engine/trends/indicator_trend.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "engine/analysis/indicator_analysis.h"
#include "engine/data/number_text.h"
#include "engine/trends/omission_table.h"

namespace duzuvad {
namespace {

// Pairs a fixed feature name with its kind. trend_feature_of matches text against these names, and
// trend_feature_title maps a kind back to its name.
struct NamedFeature {
    std::string_view name;
    TrendFeatureKind kind;
};
constexpr NamedFeature kPlainFeatures[] = {{"奇偶", TrendFeatureKind::parity},
                                           {"质合", TrendFeatureKind::prime},
                                           {"012路", TrendFeatureKind::mod3},
                                           {"尾数", TrendFeatureKind::tail},
                                           {"振幅", TrendFeatureKind::swing},
                                           {"遗漏", TrendFeatureKind::omission},
                                           {"遗漏振幅", TrendFeatureKind::omission_swing}};

// Accepts only prefix followed by ASCII digits, at most five of them, with a value in lo..hi. For
// example ("除12", "除", 4, 20) gives 12, while "除3", "除" and "除1a" give nothing. Capping the digits
// at five keeps the number well inside int before parse_whole_number sees it.
std::optional<int> number_after(std::string_view text, std::string_view prefix, int lo, int hi) {
    if (!text.starts_with(prefix) || text.size() == prefix.size()) return std::nullopt;
    const std::string_view digits = text.substr(prefix.size());
    for (char ch : digits)
        if (ch < '0' || ch > '9') return std::nullopt;
    if (digits.size() > 5) return std::nullopt;
    const std::optional<int> n = parse_whole_number(digits);
    if (!n || *n < lo || *n > hi) return std::nullopt;
    return n;
}

// Treats a last below 1 as 1, so an empty series still gives index 1 rather than an inverted clamp
// range.
int clamp_index(int i, int last) {
    return std::clamp(i, 1, std::max(1, last));
}

}  // namespace

// Takes the magnitude in 64 bits and caps it at the int32 maximum. For example, -5 gives 5 and
// 3000000000 gives 2147483647.
std::int32_t trend_absolute(std::int64_t v) {
    const std::int64_t a = v < 0 ? -v : v;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(a, std::numeric_limits<std::int32_t>::max()));
}

// A known code is evaluated as a value column; anything else is evaluated as a formula column. On
// success, draw n in 1..count becomes a point whose issue is record field 0 and whose value is the
// absolute value. values must hold at least count entries.
TrendSeries indicator_trend_series(const IndicatorContext& ctx, const DrawView& history,
                                   std::string_view expression, const TrendProgress& progress) {
    TrendSeries out;
    const int count = history.count;
    std::vector<std::int32_t> values;
    const CompiledIndicator code = compile_indicator(expression);
    if (code.known()) {
        values = value_column(ctx, code, history);
    } else {
        FormulaColumn column = formula_column(ctx, history, expression, progress);
        // A stop from progress or any error message ends the series with only the placeholder
        // point, so callers test ok() before charting.
        if (column.stopped || !column.message.empty()) {
            out.stopped = column.stopped;
            out.message = std::move(column.message);
            return out;
        }
        values = std::move(column.values);
    }
    // The extra slot is for the placeholder point already at index 0.
    out.points.reserve(static_cast<std::size_t>(count) + 1);
    for (int n = 1; n <= count; ++n)
        out.points.push_back(
            {history.record_at(n)[0], trend_absolute(values[static_cast<std::size_t>(n - 1)])});
    return out;
}

// Exact names are tried first, then "除" with a divisor in 4..20, then "大小" with a middle value in
// 1..1000. For example, "大小25" gives size with n 25.
std::optional<TrendFeature> trend_feature_of(std::string_view text) {
    for (const NamedFeature& f : kPlainFeatures)
        if (text == f.name) return TrendFeature{f.kind, 0};
    if (auto n = number_after(text, "除", 4, 20))
        return TrendFeature{TrendFeatureKind::remainder, *n};
    if (auto n = number_after(text, "大小", 1, 1000))
        return TrendFeature{TrendFeatureKind::size, *n};
    return std::nullopt;
}

// Remainder titles carry their divisor ("除7余数"), size drops its middle value, and other kinds
// reuse their table name. A kind found nowhere gives an empty string.
std::string trend_feature_title(const TrendFeature& feature) {
    if (feature.kind == TrendFeatureKind::remainder)
        return "除" + std::to_string(feature.n) + "余数";
    if (feature.kind == TrendFeatureKind::size) return "大小";
    for (const NamedFeature& f : kPlainFeatures)
        if (f.kind == feature.kind) return std::string(f.name);
    return {};
}

// Labels follow the values trend_feature_series produces from 1. Parity gives 1 for even, so "偶"
// comes first; mod3 gives 1..3 for remainders 0..2. Kinds without small coded values get no
// labels.
std::vector<std::string> trend_feature_labels(const TrendFeature& feature) {
    switch (feature.kind) {
        case TrendFeatureKind::parity:
            return {"偶", "奇"};
        case TrendFeatureKind::prime:
            return {"合", "质"};
        case TrendFeatureKind::mod3:
            return {"0", "1", "2"};
        case TrendFeatureKind::size:
            return {"小", "大"};
        default:
            return {};
    }
}

// Gives, at each point from 1, the number of points since the last earlier point with the same
// value, or i − 1 if the value is new. For example, values 3, 5, 3 give 0, 1, 1. Point 0 stays 0.
std::vector<int> trend_omission_column(std::span<const ZsdPoint> points) {
    std::vector<int> out(points.size(), 0);
    const int last = static_cast<int>(points.size()) - 1;
    // Both lookups give the same result. With fewer than two points the map loop runs no
    // iterations, so the column stays all zeros.
    const ZsdMinMax range = zsd_min_max(points, 1, last);
    // Small non-negative values, as charted series have, index a table; others go through a map.
    if (last >= 1 && range.min >= 0 && range.max < (1 << 20)) {
        // Sized by the largest value so each value indexes its own slot; a slot holding 0 means
        // the value has no earlier point.
        std::vector<int> seen(static_cast<std::size_t>(range.max) + 1, 0);
        for (int i = 1; i <= last; ++i) {
            int& at = seen[static_cast<std::size_t>(points[static_cast<std::size_t>(i)].value)];
            out[static_cast<std::size_t>(i)] = i - at - 1;  // never seen: at is 0, giving i - 1
            at = i;
        }
        return out;
    }
    // A default-inserted 0 plays the same "not seen yet" role as the table's zero slots.
    std::unordered_map<std::int32_t, int> seen;  // value -> its latest point
    for (int i = 1; i <= last; ++i) {
        int& at = seen[points[static_cast<std::size_t>(i)].value];
        out[static_cast<std::size_t>(i)] = i - at - 1;
        at = i;
    }
    return out;
}

// Copying the indicator keeps every issue, and only the values from index 1 are rewritten. An
// empty input still returns one placeholder point, and the loop never reads the empty indicator.
std::vector<ZsdPoint> trend_feature_series(std::span<const ZsdPoint> indicator,
                                           const TrendFeature& feature) {
    std::vector<ZsdPoint> out(indicator.begin(), indicator.end());
    if (out.empty()) out.push_back({});
    const std::size_t n = out.size();
    // One loop per feature, so the choice is not made again at every point.
    auto each = [&](auto f) {
        for (std::size_t i = 1; i < n; ++i)
            out[i].value = f(i, indicator[i].value);
    };
    switch (feature.kind) {
        case TrendFeatureKind::parity:
            each([](std::size_t, std::int32_t v) { return v % 2 == 0 ? 1 : 2; });
            break;
        case TrendFeatureKind::prime:
            each([](std::size_t, std::int32_t v) { return is_prime(v) ? 2 : 1; });
            break;
        case TrendFeatureKind::mod3:
            // Shifts remainders 0..2 to 1..3 so they line up with the labels "0", "1", "2".
            each([](std::size_t, std::int32_t v) { return v % 3 + 1; });
            break;
        case TrendFeatureKind::tail:
            // Gives the last digit, 0..9, for the non-negative values the series holds.
            each([](std::size_t, std::int32_t v) { return v % 10; });
            break;
        case TrendFeatureKind::swing:
            each([&](std::size_t i, std::int32_t) {
                return zsd_value_swing(indicator, static_cast<int>(i));
            });
            break;
        case TrendFeatureKind::omission:
        case TrendFeatureKind::omission_swing: {
            // The column is computed once for both kinds. omission_swing is the absolute change
            // from the previous omission value, and point 1 keeps its own omission, which is 0.
            const std::vector<int> omission = trend_omission_column(indicator);
            if (feature.kind == TrendFeatureKind::omission)
                each([&](std::size_t i, std::int32_t) { return omission[i]; });
            else
                each([&](std::size_t i, std::int32_t) {
                    return i <= 1 ? omission[i] : std::abs(omission[i] - omission[i - 1]);
                });
            break;
        }
        case TrendFeatureKind::remainder: {
            // Flooring the divisor at 1 means a default TrendFeature with n 0 never divides by
            // zero. Parsed features carry 4..20.
            const int d = std::max(1, feature.n);
            each([d](std::size_t, std::int32_t v) { return v % d; });
            break;
        }
        case TrendFeatureKind::size: {
            const int m = feature.n;
            // With m 25, a value of 24 gives 1 (small) and 25 gives 2 (big).
            each([m](std::size_t, std::int32_t v) { return v < m ? 1 : 2; });
            break;
        }
    }
    return out;
}

void trend_settle_view(TrendView& view, int last) {
    // Only an unset first_shown is replaced, with the start of the newest page. For example, last
    // 100 with 61 shown gives 40; a series shorter than a page gives 1.
    if (view.first_shown == 0) view.first_shown = std::max(1, last - view.points_shown + 1);
}

bool trend_zoom_in(TrendView& view, int last) {
    // Refuses when the page would drop to one point or fewer, or when last lies before first_shown
    // + 5. Moving the start by the same five keeps the right edge first + shown − 1 fixed: (40,
    // 61) becomes (45, 56).
    if (last < view.first_shown + 5 || view.points_shown - 5 <= 1) return false;
    view.points_shown -= 5;
    view.first_shown += 5;
    return true;
}

bool trend_zoom_out(TrendView& view) {
    // Refuses once first_shown − 5 would reach 1 or less, so a start of 6 cannot zoom out. The
    // right edge stays fixed: (45, 56) becomes (40, 61).
    if (view.first_shown - 5 <= 1) return false;
    view.points_shown += 5;
    view.first_shown -= 5;
    return true;
}

bool trend_extend_to(TrendView& view, int a, int last) {
    if (a <= 1 || a > last) return false;
    // Keeps the right edge where it was, then clamps so the page of a points fits within 1..last.
    // For example, first 40, shown 61, last 100 and a 80 give first 21.
    const int first = view.first_shown + view.points_shown - a;
    view.first_shown = std::clamp(first, 1, std::max(1, last - a + 1));
    view.points_shown = a;
    return true;
}

int trend_last_in_view(const TrendView& view, int last) {
    return std::min(last, view.first_shown + view.points_shown - 1);
}

ZsdMinMax trend_y_range(std::span<const ZsdPoint> points, TrendYMode mode, const TrendView& view,
                        int limit, int main_count, int label_count) {
    // A labelled chart returns this fixed pair regardless of the points.
    if (label_count > 0) return {label_count + 1, 0};
    const int last = static_cast<int>(points.size()) - 1;
    if (mode == TrendYMode::compact) {
        ZsdMinMax r = zsd_min_max(points, view.first_shown, trend_last_in_view(view, last));
        // A flat view is widened upward. For example, all values 7 with a main count of 5 give
        // 7..11.
        if (r.min == r.max) r.max = r.min + main_count - 1;
        return r;
    }
    ZsdMinMax r = zsd_min_max(points, 1, last);
    // Limited mode replaces the maximum with limit even when the data run higher, and keeps the
    // series minimum.
    if (mode == TrendYMode::limited) r.max = limit;
    return r;
}

ZsdRange trend_chosen_range(std::span<const ZsdPoint> points, std::int32_t from_issue,
                            std::int32_t to_issue) {
    const int last = static_cast<int>(points.size()) - 1;
    // The start maps to the first point at or after its issue and the end to the last point at or
    // before its issue. When no point falls between them, they cross and are swapped back. For
    // example, with issues 10, 20, 30, the range 15..18 becomes points 1..2.
    if (from_issue > to_issue) std::swap(from_issue, to_issue);
    // The first point at or after the issue; a gone issue past the end falls on the last point.
    auto at_or_after = [&](std::int32_t issue) {
        for (int i = 1; i <= last; ++i)
            if (points[static_cast<std::size_t>(i)].issue >= issue) return i;
        return last;
    };
    auto at_or_before = [&](std::int32_t issue) {
        for (int i = last; i >= 1; --i)
            if (points[static_cast<std::size_t>(i)].issue <= issue) return i;
        return 1;
    };
    int from = clamp_index(at_or_after(from_issue), last);
    int to = clamp_index(at_or_before(to_issue), last);
    if (from > to) std::swap(from, to);
    return {from, to};
}

std::string trend_statistics_line(std::span<const ZsdPoint> points, const std::string& title,
                                  ZsdRange range) {
    const ZsdMinMax mm = zsd_min_max(points, range.from, range.to);
    const ZsdRuns eq = zsd_equal_runs(points, range.from, range.to);
    const ZsdRuns up = zsd_rising_runs(points, range.from, range.to);
    const ZsdRuns down = zsd_falling_runs(points, range.from, range.to);
    auto s = [](auto v) { return std::to_string(v); };
    // Adds in 64 bits so max + min cannot overflow int32; integer division truncates, so 3 and 10
    // give 6.
    const std::int64_t middle = (static_cast<std::int64_t>(mm.max) + mm.min) / 2;
    return title + "统计结果：" + "（最小值：" + s(mm.min) + "；最大值：" + s(mm.max) +
           "；中间值：" + s(middle) + "）；" + "（最小遗传：" + s(eq.min) + "；最大遗传：" +
           s(eq.max) + "；当前遗传：" + s(eq.current) + "）；" + "（最小升序：" + s(up.min) +
           "；最大升序：" + s(up.max) + "；当前升序：" + s(up.current) + "）；" + "（最小降序：" +
           s(down.min) + "；最大降序：" + s(down.max) + "；当前降序：" + s(down.current) + "）；";
}

std::string trend_range_line(std::span<const ZsdPoint> points, ZsdRange range) {
    const int last = static_cast<int>(points.size()) - 1;
    // An empty series gives the line with both issues blank.
    if (last < 1) return "（统计范围：从至）";
    // Clamping makes an out-of-bounds range name existing points instead of reading past the span.
    const int from = clamp_index(range.from, last);
    const int to = clamp_index(range.to, last);
    return "（统计范围：从" + issue_text(points[static_cast<std::size_t>(from)].issue) + "至" +
           issue_text(points[static_cast<std::size_t>(to)].issue) + "）";
}

}  // namespace duzuvad
