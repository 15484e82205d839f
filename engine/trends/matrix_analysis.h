#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analysis/indicator_analysis.h"
#include "engine/data/draw_record.h"
#include "engine/data/draw_view.h"
#include "engine/data/lottery_type.h"
#include "engine/filter/filter_conditions.h"
#include "engine/indicators/indicator_values.h"
#include "engine/trends/matrix_order.h"

namespace duzuvad {

// Which numbers of a draw mark its matrix: "主号", "副号", "主副号".
enum class MatrixShow : std::uint8_t { main, special, both };

// The numbers a draw marks: main, special or both by `show`; in tail mode their tails n mod 10.
std::vector<int> marked_numbers(const CurrentType& type, const DrawRecord& draw, MatrixShow show,
                                bool tails);

// The hits of one draw (or of the picks) on an order: per cell, per row and per column.
struct MatrixHits {
    std::array<bool, kMatrixCells> cells{};
    std::vector<bool> rows;  // R entries
    std::vector<bool> cols;  // C entries

    int empty_rows() const;
    int empty_cols() const;
};
// A cell is hit when it holds one of the numbers (empty cells never are).
MatrixHits matrix_hits(const MatrixOrder& order, const std::vector<int>& numbers);
// The selection matrix: position p (from 1, up to 50) is hit when picks[p − 1] is set.
inline constexpr int kMatrixPicks = 50;
using MatrixPicks = std::array<bool, kMatrixPicks>;
MatrixHits pick_hits(const MatrixOrder& order, const MatrixPicks& picks);
// The position (from 1) a click at (x, y) inside the selection matrix selects, given its top-left
// corner and cell size; 0 outside the matrix or beyond the 50 positions.
int picked_position(const MatrixOrder& order, int left, int top, int cell, int x, int y);

// One draw's line figures over an order, as `duzuvad-cli matrix-lines` prints them: empty rows,
// empty columns, their sum, and the row, column and row-then-column patterns (line k from 1 worth
// 2^(k − 1), wrapped to 32 bits as the indicator codes do).
struct MatrixLines {
    int empty_rows = 0;
    int empty_cols = 0;
    int empty_lines = 0;
    std::int32_t row_pattern = 0;
    std::int32_t col_pattern = 0;
    std::int32_t line_pattern = 0;
};
MatrixLines matrix_lines(const MatrixOrder& order, const MatrixHits& hits);

// Rows "一" … "十一" and columns "1" … "11" picked for an export, each from 1.
inline constexpr int kMatrixExportLines = 11;
struct MatrixLinePick {
    std::vector<int> rows;
    std::vector<int> cols;

    bool empty() const { return rows.empty() && cols.empty(); }
};
// The group of the picked lines: the numbers of their cells, without empty cells, nothing outside
// low … high, no repeats, ascending. Lines beyond R or C add nothing. In tail mode the cells'
// tails (cell mod 10) instead, low and high ignored.
std::vector<int> picked_group(const MatrixOrder& order, const MatrixLinePick& pick, int low,
                              int high, bool tails);
// The counts k in 0 … most whose digit occurs in the text ("1 2 4"; "10" gives 1 and 0).
ValueList counts_in_text(std::string_view text, int most);

// The three exports' texts.
inline constexpr const char* kPickLinesMessage = "请选择好行号或列号";
inline constexpr const char* kCountsMissingMessage = "请设置好出号个数。";
inline constexpr const char* kEmptyLinesTailMessage =
    "尾号暂不支持空行空列分析和过滤,如要使用此功能,请先取消尾号的选择";
inline constexpr const char* kPatternTailMessage =
    "尾号暂不支持行列形态的分析和过滤,如要使用此功能,请先取消尾号的选择";
inline constexpr const char* kEmptyLinesValuesMissingMessage = "请输入个数";
inline constexpr const char* kEmptyLinesExportedMessage =
    "空行空列设置现已成功导出到超强组号的自定义指标中";
inline constexpr const char* kNotMainNumbersMessage =
    "行列的过滤操作只针对以红码为内容的行列式，现在你选择的不是以红码为内容的行列式，"
    "因此上图不能作为参考。";
// "行列式过滤设置结果是：" + line + "。现已成功导出到超强组号的自设条件中".
std::string group_exported_message(const std::string& line);

// The line kinds of the two matrix codes: 0 rows, 1 columns, 2 both.
// "空行个数", "空列个数", "空行+空列个数" and "行组合形态", "列组合形态", "行列组合形态".
std::string empty_lines_name(int kind);
std::string line_pattern_name(int kind);
// "c_hnskhkn_<kind>_<cols>_<rows>" and "c_hnszhxt_<kind>_<cols>_<rows>".
std::string empty_lines_code(int kind, int cols, int rows);
std::string line_pattern_code(int kind, int cols, int rows);

// "过滤助手" of the group export: per draw of the view, how many of its main numbers fall in the
// group (in tail mode: its tails in the tail group, each tail once with count_once). The caption
// is the page's title ("行：一,三, 列：2, 的奖号出现个数走势图（过滤助手）" and the tail forms);
// low … high is 0 … the group's reach.
AnalysisSeries group_count_series(const CurrentType& type, const DrawView& history,
                                  const std::vector<int>& group, const MatrixLinePick& pick,
                                  bool tails, bool count_once);
// "过滤助手" of the other two exports: the code's values per draw over `order` (the context's
// matrix replaced by it), captioned name + "走势图（过滤助手）", the range from the smallest to
// the largest value (the largest raised to smallest + main count − 1 when they are equal).
AnalysisSeries matrix_code_series(const IndicatorContext& ctx, const DrawView& history,
                                  const MatrixOrder& order, const std::string& code,
                                  const std::string& name);

}  // namespace duzuvad
