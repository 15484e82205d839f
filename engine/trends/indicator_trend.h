#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/indicators/indicator_values.h"
#include "engine/trends/zsd_statistics.h"

namespace duzuvad {

// The second message of a failed indicator series, shown after "公式有误:" and the error.
inline constexpr const char* kTrendUnsupportedMessage =
    "该指标或它的指标特征在本软件中暂不支持，请选择其他指标或其他指标特征进行分析。";

// Draws done and draws in all; answering false stops the series.
using TrendProgress = std::function<bool(std::int64_t, std::int64_t)>;

struct TrendSeries {
    std::vector<ZsdPoint> points{ZsdPoint{}};  // 1-based, one per draw; empty on failure
    std::string message;                       // "公式有误:" + the error; empty on success
    bool stopped = false;

    bool ok() const { return message.empty() && !stopped; }
    int last() const { return static_cast<int>(points.size()) - 1; }
};

// |v|, the most negative value saturating to the largest.
std::int32_t trend_absolute(std::int64_t v);

// The absolute values of an indicator over every draw: a catalogue or composite code through its
// value column, anything else read as a formula. The first failing draw gives its message.
TrendSeries indicator_trend_series(const IndicatorContext& ctx, const DrawView& history,
                                   std::string_view expression, const TrendProgress& progress = {});

enum class TrendFeatureKind : std::uint8_t {
    parity,          // 奇偶
    prime,           // 质合
    mod3,            // 012路
    tail,            // 尾数
    swing,           // 振幅
    omission,        // 遗漏
    omission_swing,  // 遗漏振幅
    remainder,       // 除 n
    size,            // 大小, middle value n
};

struct TrendFeature {
    TrendFeatureKind kind = TrendFeatureKind::parity;
    int n = 0;  // the divisor (4..20) or the middle value (1..1000)

    bool operator==(const TrendFeature&) const = default;
};

// "奇偶" … "遗漏振幅", "除N" (N 4..20) or "大小M" (M 1..1000); nothing for anything else.
std::optional<TrendFeature> trend_feature_of(std::string_view text);
// The feature's part of the chart title: "奇偶", "除4余数", "大小".
std::string trend_feature_title(const TrendFeature& feature);
// The label of each feature value from 1, empty for an unlabelled feature.
std::vector<std::string> trend_feature_labels(const TrendFeature& feature);

// The feature value at every point of the indicator series.
std::vector<ZsdPoint> trend_feature_series(std::span<const ZsdPoint> indicator,
                                           const TrendFeature& feature);
// zsd_value_omission at every point in one pass.
std::vector<int> trend_omission_column(std::span<const ZsdPoint> points);

// The page's view of the series: the leftmost point and how many points fit.
struct TrendView {
    int first_shown = 0;  // 0: not chosen yet, the newest page is shown
    int points_shown = 61;

    bool operator==(const TrendView&) const = default;
};
// An unchosen first shown becomes the newest page, never before point 1.
void trend_settle_view(TrendView& view, int last);
// "放大": five points fewer, moving right, while five remain right of first shown.
bool trend_zoom_in(TrendView& view, int last);
// "缩小": five points more, moving left, while first shown stays above 1.
bool trend_zoom_out(TrendView& view);
// "扩至" a points a page (2..last, else ignored); first shown keeps the last point in place and
// never moves below 1.
bool trend_extend_to(TrendView& view, int a, int last);
// The last point in view.
int trend_last_in_view(const TrendView& view, int last);

enum class TrendYMode : std::uint8_t { regular = 0, compact = 1, limited = 2 };
// The y range of a chart: all points, the points in view (a flat view widened by the main count
// minus one), or all points up to the limit. A labelled chart runs from 0 to labels + 1.
ZsdMinMax trend_y_range(std::span<const ZsdPoint> points, TrendYMode mode, const TrendView& view,
                        int limit, int main_count, int label_count);

// The chosen statistics range from two issues: reversed issues are ordered, an issue that is gone
// falls on the nearest point within the series.
ZsdRange trend_chosen_range(std::span<const ZsdPoint> points, std::int32_t from_issue,
                            std::int32_t to_issue);
// The memo line of one chart over the range.
std::string trend_statistics_line(std::span<const ZsdPoint> points, const std::string& title,
                                  ZsdRange range);
// "（统计范围：从" first issue "至" last issue "）".
std::string trend_range_line(std::span<const ZsdPoint> points, ZsdRange range);

}  // namespace duzuvad
