#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/indicator_analysis.h"
#include "engine/data/draw_record.h"
#include "engine/trends/omission_table.h"

namespace duzuvad {

// The draws from..to (0-based, kept within the series; reversed, the draws between) as a
// non-empty pair, or {0, -1} for an empty series.
std::pair<int, int> clamp_draw_range(const AnalysisSeries& series, int from, int to);

// Per-value omission figures of a range, in one pass, by the trend tables' rule (OmissionTally):
// count, maximum, minimum, average (ties to even), last and current omission. Only values that
// came are kept, ascending, so a range of a million values costs what its draws cost.
struct ValueOmissions {
    int draws = 0;
    std::vector<std::int32_t> values;     // ascending, each came at least once
    std::vector<OmissionFooter> figures;  // per value

    // Any value: one that never came has count 0, 9999 for maximum, minimum, average and last,
    // and the whole range as its current omission.
    OmissionFooter of(std::int32_t v) const;
};
ValueOmissions value_omissions(const AnalysisSeries& series, int from, int to);

// "遗漏分布图表".
inline constexpr const char* kTooWideMessage =
    "该指标取值范围太宽,不宜用图表显示，请选择取值范围小于200的指标";
inline constexpr std::int64_t kMaxDistributionValues = 200;

struct OmissionDistribution {
    std::string message;  // kTooWideMessage, and nothing else built
    ColumnLayout layout;  // the values low … high in the chosen order, with their groups
    std::vector<std::int32_t> issues;  // per row; 9999999 "预测区"
    std::vector<std::int32_t> values;
    std::vector<OmissionCell> cells;      // rows × columns: hits and running omissions
    std::vector<OmissionFooter> footers;  // per column; current 0 where the last row hit

    int rows() const { return static_cast<int>(issues.size()); }
    int columns() const { return static_cast<int>(layout.columns.size()); }
    const OmissionCell& cell(int row, int column) const {
        return cells[static_cast<std::size_t>(row) * layout.columns.size() +
                     static_cast<std::size_t>(column)];
    }
};

// `order` as column_order_names(); `parts` the "常规顺序分区" groups of the regular order.
OmissionDistribution omission_distribution(const AnalysisSeries& series, int from, int to,
                                           int order, int parts);

// The draw text column: main numbers as two digits each followed by a blank, "| ", then the
// special numbers the same way.
std::string draw_numbers_text(const DrawRecord& record, int main_count, int special_count);

// The whole grid as text, a row per grid row: "期号", "开奖号", "指标值" and the values; the
// draws; the six footer rows. `texts` gives a row's draw text.
std::vector<std::vector<std::string>> distribution_grid(const OmissionDistribution& table,
                                                        const std::vector<std::string>& texts);

// The orderings of "出现次数统计图" and "遗漏次数统计图": "常规显示", "升序显示", "降序显示".
enum class BarOrder { value, ascending, descending };

// "出现次数统计图": the draws with each value of low … high within 0 … 1000 (values outside
// are never counted), ascending by value.
inline constexpr std::int32_t kMaxCountedValue = 1000;
struct ValueCount {
    std::int32_t value = 0;
    std::int32_t count = 0;
};
struct OccurrenceCounts {
    int draws = 0;  // the draws counted, for the percentages
    std::vector<ValueCount> bars;
};
OccurrenceCounts occurrence_counts(const AnalysisSeries& series, int from, int to);
// The last n draws of the series (all for n <= 0 or more than there are) as a range.
std::pair<int, int> last_draws(const AnalysisSeries& series, int n);
// Reordered by count, equal counts keeping their order.
std::vector<ValueCount> ordered_counts(std::vector<ValueCount> bars, BarOrder order);

// "遗漏次数统计图": the values low … high in an ordering by current omission, without a list of
// every value: the values that came are sorted, those that never came (all with the longest
// current omission) stay in value order after them (ascending) or before them (descending).
class OmissionRanking {
public:
    OmissionRanking(const ValueOmissions& omissions, std::int32_t low, std::int32_t high,
                    BarOrder order);
    std::int64_t size() const { return size_; }
    // The value at a position, 0 … size() − 1.
    std::int32_t value_at(std::int64_t position) const;

private:
    // The k-th value of low … high that never came (0-based).
    std::int32_t unseen_at(std::int64_t k) const;

    std::int32_t low_ = 0;
    std::int64_t size_ = 0;
    BarOrder order_ = BarOrder::value;
    std::vector<std::int32_t> seen_;    // the values in low … high that came, ascending
    std::vector<std::int32_t> ranked_;  // the same, by current omission (stable)
};

// The rows under the chart: "指标取值", "最大遗漏", "最小遗漏", "平均遗漏", "上次遗漏",
// "本次遗漏".
std::vector<std::string> omission_count_row_names();
// A current omission above the value's maximum: highlighted. Never for a value that never came.
bool omission_overdue(const OmissionFooter& f);

}  // namespace duzuvad
