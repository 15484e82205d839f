#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/analysis/analysis_components.h"
#include "engine/data/draw_view.h"
#include "engine/filter/filter_conditions.h"
#include "engine/filter/filter_enumeration.h"
#include "engine/indicators/indicator_values.h"

namespace duzuvad {

inline constexpr const char* kEmptyHistoryMessage = "历史数据为空，不能剖析";
inline constexpr const char* kFormulaErrorPrefix = "公式有误:";
inline constexpr const char* kEmptyRangeMessage = "取值范围不能为空";
inline constexpr const char* kRangeOrderMessage = "取值最小值不能大于最大值";
inline constexpr const char* kNotExportableMessage = "该指标不能转至过滤";
inline constexpr const char* kNothingKeptMessage = "没有符合条件的取值，未导出";
inline constexpr const char* kDivisorMessage = "除数不能小于1";
inline constexpr const char* kZoneCountMessage = "分区数不能小于1";
// More zones than this would only list empty ones; the memo refuses them.
inline constexpr int kMaxZoneCount = 1000;

// A range edit as typed: blanks are an empty bound, anything else must be a whole number
// (`message` says why not).
struct TypedBound {
    std::optional<std::int32_t> value;
    std::string message;
};
TypedBound read_range_edit(std::string_view text);

// One indicator's value at every draw of the history, oldest first (a stored predict draw, issue
// 9999999, included), and the range the analysis shows. Each analysis owns its series: nothing
// here reads field 10 or the store's cursor.
struct AnalysisSeries {
    std::vector<std::int32_t> issues;
    std::vector<std::int32_t> values;
    std::int32_t low = 0;
    std::int32_t high = 0;
    // The expression the values came from (a catalogue expression or a custom formula); empty
    // for a series handed over without one, which cannot be exported to the filter.
    std::string expression;
    std::string caption;  // the display name, the analysis window's caption

    int count() const { return static_cast<int>(values.size()); }
};

// What "开始剖析" is given: the expression (trimmed), the display name and the typed range;
// without both bounds the range comes from the values.
struct AnalysisRequest {
    std::string expression;
    std::string caption;
    std::optional<std::int32_t> from;
    std::optional<std::int32_t> to;
};

struct AnalysisOutcome {
    std::optional<AnalysisSeries> series;  // set on success only
    // "公式有误:" + the evaluator's message, "历史数据为空，不能剖析"; empty on success and when
    // the progress function stopped the run.
    std::string message;
    bool stopped = false;
};

// A formula's value at every draw of the history, oldest first. The first failure (in draw order)
// gives "公式有误:" + the evaluator's message and no values; `stopped` when progress said stop.
struct FormulaColumn {
    std::vector<std::int32_t> values;
    std::string message;
    bool stopped = false;
};
FormulaColumn formula_column(const IndicatorContext& ctx, const DrawView& history,
                             std::string_view expression, const Progress& progress = {});

// "开始剖析": the expression read once and evaluated at every draw; the first failure (in draw
// order) gives its message and no series. The range is the typed one, else the smallest and
// largest value (see data_range). A typed from above to is refused before anything is evaluated.
AnalysisOutcome start_analysis(const IndicatorContext& ctx, const DrawView& history,
                               const AnalysisRequest& request, const Progress& progress = {});

// The smallest and largest value; when equal, the largest becomes smallest + main_count - 1.
// An empty list gives 0 .. main_count - 1.
std::pair<std::int32_t, std::int32_t> data_range(const std::vector<std::int32_t>& values,
                                                 int main_count);

// "K线图类型".
enum class KLineKind { regular, amplitude, omission, omission_amplitude, tail, remainder };

struct KLine {
    KLineKind kind = KLineKind::regular;
    int divisor = 2;  // "除" N "余数", 2 … 20; used by remainder only

    bool operator==(const KLine&) const = default;
};

// The derived series of the signal page and the ranges that go with it.
struct DerivedSeries {
    std::vector<std::int32_t> values;  // one per draw of the series
    std::int32_t low = 0;              // derived range, widened as data_range does
    std::int32_t high = 0;
    std::int32_t chart_low = 0;  // the line chart's vertical range
    std::int32_t chart_high = 0;
    std::int32_t threshold = 0;  // the default of the big/small threshold for this kind
    std::string title;  // caption + "常规图", "尾数图", "除" N "余数图", "振幅图", …
    // kDivisorMessage for a remainder by less than 1, with no values; empty otherwise.
    std::string message;
};

// regular: v; amplitude, omission, omission_amplitude: the catalogue's column functions; tail and
// remainder keep the truncating "%" (the sign of v). y_limit replaces high of a regular chart and
// of the thresholds. The tail and remainder charts reach below 0 when some value is negative.
DerivedSeries derive_series(const AnalysisSeries& series, KLine kline, int main_count,
                            std::optional<std::int32_t> y_limit = std::nullopt);

// The exported expression: getzf(X), getylz(X), getylzzf(X), X%10, X%N, or X.
std::string wrapped_expression(const std::string& expression, KLine kline);

// The signal chart: marks in columns of at most five.
enum class SignalKind { rise, parity, prime, size };

struct SignalColumn {
    std::int32_t issue = 0;  // the draw that opened the column; 0 for an empty first column
    // The marks of a column are all alike, so a column is its mark and how many: no text to
    // build for each of the thousand-odd columns of a history.
    char mark = 'O';  // 'X' or 'O'
    int rows = 0;     // at most five

    std::string marks() const { return std::string(static_cast<std::size_t>(rows), mark); }
};

// Marks of the derived values, first draw to last. Odd is a remainder by 2 other than 0, so
// negative odd values count as odd. The first column starts with O as the mark
// before, so a first X leaves it empty.
std::vector<SignalColumn> signal_columns(const std::vector<std::int32_t>& derived,
                                         const std::vector<std::int32_t>& issues, SignalKind kind,
                                         std::int32_t threshold);

// A mark as the grid shows it: "X"/"O", or with words "升"/"降", "偶"/"奇", "合"/"质", "小"/"大".
std::string signal_text(SignalKind kind, char mark, bool words);

// The legend memo's lines.
std::vector<std::string> signal_legend();

// "过滤设置": the values low..high kept by the choices, against the last derived value. Refused
// (no entry) without a range, with from above to, when nothing is kept, and when more values are
// kept than a value list holds.
enum class RiseChoice { any, up, down };
enum class ParityChoice { any, odd, even };
enum class PrimeChoice { any, prime, composite };

struct ExportChoice {
    std::optional<std::int32_t> from;  // empty: "取值范围不能为空"
    std::optional<std::int32_t> to;
    RiseChoice rise = RiseChoice::any;
    ParityChoice parity = ParityChoice::any;
    PrimeChoice prime = PrimeChoice::any;
    bool tolerant = false;
};

struct ExportOutcome {
    std::optional<CustomEntry> entry;  // formula, kept values ascending, tolerance, list line
    std::string message;               // the refusal when there is no entry
};

ExportOutcome export_entry(const std::string& wrapped, const ExportChoice& choice,
                           std::int32_t last_derived);

// "该指标不能转至过滤" when the wrapped expression is empty or fails at the newest draw; else
// empty.
std::string export_refusal(const IndicatorContext& ctx, const DrawView& history,
                           const std::string& wrapped);

// The custom-indicator list of the combination filter an export goes to.
enum class ExportList { main, blue, special };

// The list of the second export button: blue with one special number, special with two; none
// otherwise (the button is disabled).
std::optional<ExportList> special_export_list(int special_count);

// "过滤设置成功。…" for the list, zh_label naming the main area.
std::string export_confirmation(ExportList list, const std::string& zh_label);

// Zones of low..high in `parts` parts: the upper bounds b1..bn (64-bit, so any 32-bit range
// works). parts below 1, or low above high, gives none.
std::vector<std::int64_t> zone_bounds(std::int32_t low, std::int32_t high, int parts);

// The memo of "取值范围及分区": every zone count 2 … 15, or only `parts`. Empty when
// zone_memo_refusal has something to say.
std::vector<std::string> zone_memo(std::int32_t low, std::int32_t high,
                                   std::optional<int> parts = std::nullopt);
std::string zone_memo_refusal(std::int32_t low, std::int32_t high, std::optional<int> parts);

// The thirty components in the order of the available list, each with its width.
std::vector<AnalysisComponent> all_analysis_components();

// The components by name in this order, first columns from 1 (unknown names and repeats are
// skipped).
tzbpxz_zj1 layout_components(const std::vector<std::string>& names);

// The category headers of a component ("0" … "9", "奇" "偶", "一" "二" …).
std::vector<std::string> component_headers(const AnalysisComponent& component);

// The category of v in a component (0-based), or -1 when none (a zone above high). Negative
// values stay inside their component: "尾号" takes the last digit of |v|, remainders are 0 … N−1.
int component_category(const AnalysisComponent& component, std::int32_t v, std::int32_t low,
                       std::int32_t high);

// The index of the draw with this issue in the series, or -1.
int index_of_issue(const AnalysisSeries& series, std::int32_t issue);

// The table's range when the window is shown: the 100th draw from the end (or the first) to the
// last, as indices; {0, -1} for an empty series.
std::pair<int, int> default_table_range(const AnalysisSeries& series);

// The characteristic table of the draws from index `from` to `to` (0-based in the series and kept
// within it, the draws between in series order when reversed).
struct CharacteristicRow {
    std::int32_t issue = 0;
    std::int32_t value = 0;
};

struct CharacteristicTable {
    tzbpxz_zj1 components;
    std::vector<std::vector<std::string>> headers;  // per component
    std::vector<CharacteristicRow> rows;
    // component_category of every row and component, row by row, in one block: a table of every
    // draw would otherwise cost an allocation per row.
    std::vector<int> categories;

    int category(std::size_t row, std::size_t component) const {
        return categories[row * components.rows.size() + component];
    }
};

CharacteristicTable characteristic_table(const AnalysisSeries& series, const tzbpxz_zj1& components,
                                         int from, int to);

// The table as grid text, a row per grid row: "期号", "指标值" and each component's name over
// empty cells; two empty cells and the category headers; per draw the issue ("预测区"), the value
// and the header text in each filled cell; "选号区", an empty cell and the headers.
std::vector<std::vector<std::string>> characteristic_grid(const CharacteristicTable& table);

}  // namespace duzuvad
