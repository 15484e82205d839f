#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analysis/indicator_analysis.h"
#include "engine/data/draw_view.h"
#include "engine/data/lottery_type.h"
#include "engine/indicators/indicator_values.h"
#include "engine/trends/matrix_order.h"

// The six views of "更多图表": three tables and three distribution charts. Everything here is
// data; the window only fills its grids with it.
namespace duzuvad {

// Records first..last (1-based, inclusive) of the history between two issues, either order; the
// bounds fall on the nearest draw inside the history. Nothing for an empty history.
struct RecordSpan {
    int first = 1;
    int last = 0;
    int count() const { return last >= first ? last - first + 1 : 0; }
};
std::optional<RecordSpan> span_of_issues(const DrawView& history, std::int32_t from_issue,
                                         std::int32_t to_issue);
// The whole history, or its last n draws (n ≤ 0 or beyond the history: all of it).
RecordSpan last_draws(const DrawView& history, int n);

// ---------------------------------------------------------------------------------------------
// "综合形态"

enum class ZhxtFeatureKind : std::uint8_t {
    big_small,        // "大小"
    big_mid_small,    // "大中小"
    odd_even,         // "奇偶"
    prime_composite,  // "质合"
    remainder,        // "除三余数" … "除五余数", "除6" … "除10"
};

struct ZhxtFeature {
    ZhxtFeatureKind kind = ZhxtFeatureKind::big_small;
    int divisor = 0;  // remainder only: 3 … 10

    bool operator==(const ZhxtFeature&) const = default;
};

// "大小", "大中小", "奇偶", "质合", "除三余数" … "除五余数", "除N" (N 3 … 10); nothing otherwise.
std::optional<ZhxtFeature> zhxt_feature_of(std::string_view name);

// The colour of feature value 0 … 9 as 0xRRGGBB; values beyond use value mod 10.
std::uint32_t zhxt_feature_colour(int value);
inline constexpr std::uint32_t kMoreChartsHeaderColour = 0xFFCBB3;  // RGB(255,203,179)

struct ZhxtOptions {
    ZhxtFeature feature;
    bool tails = false;      // "尾号分析"
    bool hide_gaps = false;  // "隐掉间隔数"
};

struct ZhxtRow {
    std::int32_t issue = 0;
    std::string draw;        // "开奖号码"
    std::string gaps;        // "间隔数" (or "间隔数的尾")
    std::vector<int> codes;  // one per feature column, in heading order
};

struct ZhxtTable {
    // "期号", "开奖号码", "间隔数" (or "间隔数的尾"), then the position columns and the gap
    // columns (none when hidden).
    std::vector<std::string> headings;
    int feature_first = 3;  // the column of the first feature code
    std::vector<ZhxtRow> rows;
};

// The gaps of a draw's main numbers, gap N being the one round the end.
std::vector<int> zhxt_gaps(const CurrentType& type, const DrawRecord& draw);
// The feature code of a value (a number, a tail or a gap).
int zhxt_code(const PartitionTables& partitions, const ZhxtFeature& feature, bool tails, int value);
ZhxtTable build_zhxt(const IndicatorContext& ctx, const DrawView& history, RecordSpan span,
                     const ZhxtOptions& options);

// ---------------------------------------------------------------------------------------------
// "关联分析"

inline constexpr int kGlfxPositions = 7;
inline constexpr int kGlfxIndicators = 3;

struct GlfxIndicator {
    std::string formula;      // trimmed when matched
    std::vector<int> values;  // empty: any value
};

struct GlfxConditions {
    std::array<int, kGlfxPositions> positions{-1, -1, -1, -1, -1, -1, -1};  // -1: "all"
    int issue_tail = -1;                                                    // -1: "all"
    bool anywhere = false;                                                  // "主号不对位"
    std::vector<GlfxIndicator> indicators;                                  // the ticked ones
};

struct GlfxHalf {
    std::int32_t issue = 0;
    std::vector<int> numbers;                         // main, then special
    std::vector<std::optional<std::int32_t>> values;  // per indicator; empty cell on failure
};

struct GlfxRow {
    int record = 0;  // the matched draw's record
    GlfxHalf current;
    std::optional<GlfxHalf> next;  // none after the last draw
};

struct GlfxTable {
    // Both halves: "本期期号", the numbers, "指标1" …, then "下期期号" and the same again.
    std::vector<std::string> headings;
    int half_columns = 0;
    int main_count = 0;
    std::vector<GlfxRow> rows;
    int next_rows = 0;  // rows with a next draw
    // "公式有误:" + the reason when an indicator formula cannot be evaluated; empty otherwise.
    std::string message;

    // The text of a cell, column over both halves; issues as they are, numbers two-digit.
    std::string cell(int row, int column) const;
    bool is_issue_column(int column) const { return column % half_columns == 0; }
};

// The matched rows in store order. A draw whose indicator evaluation fails does not match; a
// formula that fails at every draw of the history cannot be read at all, and gives no rows and
// the message instead.
GlfxTable build_glfx(const IndicatorContext& ctx, const DrawView& history, RecordSpan span,
                     const GlfxConditions& conditions);
// "本期系列一共有" rows "条;" "下期系列一共有" next rows "条".
std::string glfx_label(const GlfxTable& table);
// "导出下期系列开奖数据": a line per row until the first one without a next draw, each cell
// followed by " ".
std::vector<std::string> glfx_export_lines(const GlfxTable& table, bool with_special);
// ".txt" appended when the chosen name lacks it.
std::string txt_file_name(const std::string& chosen);
// Writes the lines (GBK, CR LF) atomically; empty on success, else the reason naming the file.
std::string write_glfx_export(const std::filesystem::path& file,
                              const std::vector<std::string>& lines);
// The column handed to the indicator analysis on a double click: that half's issues and the
// cell's values, captioned with its header; the range from the smallest to the largest value.
// Nothing for an issue column or one without values.
std::optional<AnalysisSeries> glfx_column_series(const GlfxTable& table, int column);

// ---------------------------------------------------------------------------------------------
// "相生相克"

struct PairCounts {
    int lo = 1;
    int hi = 0;
    int draws = 0;
    std::vector<int> counts;  // (hi − lo + 1)², [a][b] with a < b filled

    int at(int a, int b) const;
    int numbers() const { return hi - lo + 1; }
};

PairCounts count_pairs(const CurrentType& type, const DrawView& history, RecordSpan span);

enum class PairKind : std::uint8_t { plain, sheng, ke };
// A count above `xs` is 相生, one below `xk` is 相克.
PairKind pair_kind(int count, int xs, int xk);
inline constexpr std::uint32_t kPairPlainColour = 0xD1FEFE;  // RGB(209,254,254)

// a ":" b "==>" count "次" for each pair a < b counted above `xs` (sheng) or below `xk` (ke).
std::vector<std::string> pair_lines(const PairCounts& counts, int threshold, bool sheng);
// "相生[" n "]" or "相克[" n "]".
std::string pair_label(bool sheng, int n);

// ---------------------------------------------------------------------------------------------
// The chart pages: grids of 92 columns; column 0 is the issue.

inline constexpr int kMoreChartColumns = 92;
inline constexpr int kIssueColumnWidth = 60;
inline constexpr int kMoreChartBallColours = 9;
inline constexpr std::uint32_t kHeaderRow0Colour = 0x1D6C67;   // RGB(29,108,103)
inline constexpr std::uint32_t kHeaderRow1Colour = 0x027AB9;   // RGB(2,122,185)
inline constexpr std::uint32_t kChartBorderColour = 0xA3CCCF;  // RGB(163,204,207)

enum class ChartKind : std::uint8_t {
    tail,       // 特性分布 "尾号"
    odd_even,   // "奇偶"
    prime,      // "质合"
    remainder,  // "除三余数" … "除九余数"
    counts,     // 扩展图表 "个数图"
    parts,      // "分区出号个数"
    sum,        // "和值分布"
    field,      // 田野走势图
};

struct ChartRequest {
    ChartKind kind = ChartKind::tail;
    int divisor = 3;     // remainder: 3 … 9
    int parts = 3;       // parts: 2 … 11
    MatrixOrder style;   // field: the style's matrix
    bool tails = false;  // field: "尾号分析"
};

// "尾号", "奇偶", "质合", "除N" (3 … 9), "个数图", "分区出号个数", "和值分布", "田野走势图".
std::optional<ChartKind> chart_kind_of(std::string_view name, int& divisor);

struct ChartZone {
    std::string name;  // row 0, merged over the zone
    int first = 0;     // grid column of the zone's first column
    // Header rows 1 … : one label per column (the field chart's R matrix rows).
    std::vector<std::vector<std::string>> labels;
    // Each column's label for a pick; empty when picks show no text.
    std::vector<std::string> pick_labels;
    int columns() const { return labels.empty() ? 0 : static_cast<int>(labels.front().size()); }
    int last() const { return first + columns() - 1; }
    bool holds(int column) const { return column >= first && column <= last(); }
};

// A fixed column between the issue and the zones ("开奖号", the sum).
struct ChartFixedColumn {
    std::string heading;
    int width = 0;           // pixels; 0: as wide as `width_text`
    std::string width_text;  // the text the column is measured on
};

struct ChartLayout {
    std::vector<int> widths;              // per used grid column, column 0 included
    std::vector<bool> visible;            // false for the separators
    std::vector<ChartFixedColumn> fixed;  // grid columns 1 …
    std::vector<ChartZone> zones;         // only what fits in the grid
    int fixed_columns = 1;
    int fixed_rows = 2;
    // Zones (or columns of a zone) the grid had no room for.
    bool clipped = false;

    int used_columns() const { return static_cast<int>(widths.size()); }
    // The zone holding a grid column, or -1.
    int zone_of(int column) const;
};

ChartLayout chart_layout(const CurrentType& type, const ChartRequest& request);

struct ChartMark {
    int column = -1;  // grid column; -1: nothing marked in this zone
    int colour = 0;   // ball colour 0 … 8
    std::string text;
};

struct ChartRow {
    int record = 0;
    std::int32_t issue = 0;
    std::vector<std::string> fixed;  // the fixed columns' texts
    std::vector<ChartMark> marks;    // one per zone of the layout
};

// The rows of records span.first … span.last. A value outside its zone marks nothing.
std::vector<ChartRow> chart_rows(const IndicatorContext& ctx, const DrawView& history,
                                 RecordSpan span, const ChartRequest& request,
                                 const ChartLayout& layout);

// The selection row's picks, one column per zone at most (-1: none). A click on a zone's column
// picks it, or clears it when it was picked; any other pick of that zone goes. False for a
// column outside every zone.
struct ChartPicks {
    std::vector<int> columns;  // per zone of the layout

    explicit ChartPicks(const ChartLayout& layout) : columns(layout.zones.size(), -1) {}
    bool click(const ChartLayout& layout, int column);
    bool picked(int column) const;
};

// The draw text of "扩展图表": main numbers each followed by " ", "- ", specials each followed
// by " ".
std::string extend_draw_text(const CurrentType& type, const DrawRecord& draw);

// ---------------------------------------------------------------------------------------------
// Field trend styles.

inline constexpr int kFieldStyles = 10;
inline constexpr int kFieldStyleMaxSide = 10;

// "田野走势图1" … "田野走势图10".
std::vector<std::string> default_field_style_names();
// "save/tyzsdstyle.txt".
std::string field_style_list_file();
// "save/mb_tyd<k>.jz", k from 0.
std::string field_style_file(int k);
// Reads the names, writing the default list when the file is missing; a short list is filled up
// with the default names. Empty on success, else the reason (out then holds the default).
std::string read_field_style_names(const std::filesystem::path& file,
                                   std::vector<std::string>& out);
// A new style's matrix: the name, 6 × 6, cells 01 … 36.
MatrixOrder default_field_style(const std::string& name);
// Empty when the matrix fits a field style (C and R 1 … 10, C × R ≤ 100), else the message.
std::string check_field_style(const MatrixOrder& order);

struct FieldStyleLoad {
    MatrixOrder order;
    std::string message;  // set when the default took the place of an unusable file
};
// Reads a style file ("载入"); empty on success, else the reason naming the file (out unchanged).
std::string read_field_style(const std::filesystem::path& file, MatrixOrder& out);
// Loads style file `file`, creating it with the default matrix under `name` when missing. An
// unreadable or unfit file gives its message and the default matrix (the file stays as it is).
FieldStyleLoad load_field_style(const std::filesystem::path& file, const std::string& name);
// Writes a style atomically after checking it; empty on success, else the reason.
std::string save_field_style(const std::filesystem::path& file, const MatrixOrder& order);

}  // namespace duzuvad
