#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/indicators/indicator_values.h"

// The pages that compose indicators from parameters or from other indicators: code builders,
// chart series, the pattern table, the indicator mosaic and their files. Nothing here paints.
namespace duzuvad {

// Draws done and draws in all; answering false stops the build.
using ComboProgress = std::function<bool(std::int64_t, std::int64_t)>;

// ---------------------------------------------------------------------------------------------
// Codes from parameters ("扩展系列一", "扩展系列二")

enum class ComboOption : std::uint8_t { lwr, same, ylz, gqch, fq, ys, cz, hz, xw_cz, xw_hz, twyc };

enum class ComboParamKind : std::uint8_t {
    number,     // "0" … "100"
    count,      // "1" … "100"
    style,      // "求奖号个数" 0, "求奖号和值" 1
    twyc_kind,  // "同位奇偶遗传" 0 … "同位尾数大中小遗传" 4
};

struct ComboParam {
    const char* control;  // "cb_c_lwr_1"
    const char* label;    // shown before the list ("期数", "第"); may be empty
    const char* suffix;   // shown after it ("分区", "<=遗漏值<="); may be empty
    ComboParamKind kind;
    const char* default_text;  // the list's text at start; a style list starts on its item 0
};

struct ComboOptionDef {
    ComboOption option;
    const char* caption;             // "次数相关："
    int page;                        // 1 "扩展系列一", 2 "扩展系列二"
    std::vector<ComboParam> params;  // in the order they enter the code
};

// Every option, page one's in caption order, then page two's.
const std::vector<ComboOptionDef>& combo_options();
const ComboOptionDef& combo_option_def(ComboOption option);
// The option of a caption, with or without its final "：".
std::optional<ComboOption> combo_option_of(std::string_view caption);
// The items of a parameter list: "0" … "100", "1" … "100", or the style or kind names.
std::vector<std::string> combo_param_items(ComboParamKind kind);

struct ComposedCode {
    std::string code;
    std::string message;  // why there is no code; empty on success

    bool ok() const { return message.empty(); }
};

// The option's code from its parameters' texts, in the order of its parameter list (trimmed). A
// style or kind list takes its item text or its index; every other parameter must be a whole
// number of 0 or more.
ComposedCode compose_code(ComboOption option, const std::vector<std::string>& texts);

// ---------------------------------------------------------------------------------------------
// Codes from other indicators ("指标组合", "形态走势", "形态图表")

inline constexpr int kZhfxCodeEdits = 7;
inline constexpr int kZhfxFeatures = 30;
// The first three code edits start with these.
inline constexpr const char* kDefaultComboCodes[3] = {"z_num1_w", "z_num2_w", "z_num3_w"};

// The thirty features of `lb_zbzhfx`, types 0 … 29, as listed ("除3除2个数" included).
const std::vector<std::string>& zhfx_feature_names();

// "getzb(c_zhfx:" + the edits up to the first empty one joined by "|" + ":" + feature + ")";
// nothing when the first edit is empty or the feature is outside 0 … 29. Edits are trimmed.
std::optional<std::string> zhfx_code(const std::vector<std::string>& edits, int feature);

inline constexpr int kPatternTypes = 14;         // 0 … 13, for two or three formulas
inline constexpr int kLastMorePatternType = 30;  // 14 … 30, three formulas only

// "单选奇偶" … "组选邻孤传" (types 0 … 13).
const std::vector<std::string>& pattern_type_names();
// The items of "更多组合指标" (`cb_morezhzb`): "ID值" … "同位重号个数", types 14 … 30.
const std::vector<std::string>& more_pattern_type_names();
// The name of any type 0 … 30; empty otherwise.
std::string pattern_type_name(int type);

// "c_2zbzh:" code 1 "|" code 2 ":" type, or "c_3zbzh:" with three codes (codes trimmed, empty
// ones kept empty). Any other number of codes gives an empty text.
std::string pattern_code(const std::vector<std::string>& codes, int type);

// The memo `m_zbzhxt`: a line per pattern value, six blanks, the value, "=  " and the name.
// Nothing for the numeric types.
std::vector<std::string> pattern_memo_lines(int formula_count, int type);

// The expression to evaluate for a page's code: the combination codes, which hold "|" and ":",
// wrapped in getzb(); anything else as it is (trimmed).
std::string combo_expression(std::string_view code);

// ---------------------------------------------------------------------------------------------
// The indicator chart

inline constexpr int kComboChartDraws = 70;

// A code's values over the whole history, computed once when the code changes; the chart only
// slices them. Combination codes are computed from their formulas' columns, so that a formula
// error is reported instead of charting the combination's stand-in value.
struct ComboChartData {
    std::string code;
    std::vector<std::int32_t> values;  // element n - 1 for draw n
    std::vector<std::int32_t> swing;   // |v(n) − v(n − 1)|, v(0) counting as 0
    // The names of the values of a pattern series (types 0 … 13 of "形态走势"); empty otherwise.
    std::vector<std::string> pattern_names;
    std::string message;  // "公式有误:" + the first failing draw's error
    bool stopped = false;

    bool ok() const { return message.empty() && !stopped; }
    bool pattern() const { return !pattern_names.empty(); }
};

ComboChartData combo_chart_data(const IndicatorContext& ctx, const DrawView& history,
                                std::string_view code, const ComboProgress& progress = {});

// The draws shown: from `first` (store position, kept within 1 … count) at most 70 draws.
struct ComboChartWindow {
    int first = 1;
    int count = 0;
};
ComboChartWindow combo_chart_window(int first, int history_count);

// Everything the axes painter and the points need, as numbers and texts.
struct ComboChartAxes {
    std::int32_t min = 0, max = 0;      // value range (max = min + N − 1 when flat)
    std::int32_t y_min = 0, y_max = 0;  // 10 × the range
    std::int32_t y_minor_step = 10, y_label_step = 10;
    std::vector<std::string> y_labels;  // at most 10: min + i × step ÷ 10, or pattern names
    std::int32_t x_min = 0, x_max = 0;  // store positions: first, first + count
    std::int32_t x_minor_step = 1, x_label_step = 3;
    // Label k of the x axis: the issue of draw first + 3k ("9999999" for the predict draw, which
    // the painter prints as "预测区").
    std::vector<std::string> x_labels;
    std::vector<std::int32_t> positions;    // store position of each shown draw
    std::vector<std::int32_t> values;       // each shown draw's value
    std::vector<std::string> point_labels;  // the value (or pattern name) over each point
    double middle = 0;                      // the dashed line, in value units: (max + min) ÷ 2
    // A pattern series: dotted lines half-way between pattern levels (value units).
    std::vector<double> pattern_lines;
};

// The chart of a column (values or swing) over the window. `fixed_range` replaces min and max
// (the swing chart runs from 0 to the code's max).
ComboChartAxes combo_chart_axes(
    const std::vector<std::int32_t>& column, const DrawView& history, ComboChartWindow window,
    int main_count, const std::vector<std::string>& pattern_names = {},
    std::optional<std::pair<std::int32_t, std::int32_t>> fixed_range = std::nullopt);

// Layout slot 0 … 5 of an image of this height: the x axis's height and the y axis's length,
// and whether the image is cleared first (slots 0, 1 and 3).
struct ComboChartSlot {
    int origin_y = 0;
    int y_length = 0;
    bool clears = false;
};
ComboChartSlot combo_chart_slot(int slot, int height);
// The x axis's length for an image of this width.
inline int combo_chart_x_length(int width) {
    return width - 60;
}

// Titles: the code, the swing's code + "振幅"; "当前指标组合的" + feature (+ "的振幅").
std::string combo_swing_title(std::string_view title);
std::string zhfx_chart_title(int feature, bool swing = false);

// ---------------------------------------------------------------------------------------------
// Draw ranges of the tables

// Store positions of the issues, from ≤ to (reversed issues are ordered); nothing when either
// issue is not in the history.
std::optional<std::pair<int, int>> combo_issue_rows(const DrawView& history, std::int32_t from,
                                                    std::int32_t to);
// When the page is shown: the 100th draw from the end (the first with 100 or fewer) to the last.
std::pair<int, int> combo_default_rows(const DrawView& history);

// The issue as shown: the number, or "预测区".
std::string combo_issue_text(std::int32_t issue);
// Main numbers as two digits each followed by " "; with special numbers then "-" and those the
// same way.
std::string combo_draw_text(const DrawRecord& record, int main_count, int special_count);

// The numbers of the rows' draws, kept as numbers: a row's text is made when it is shown.
struct ComboRowNumbers {
    int main_count = 0;
    int special_count = 0;
    std::vector<std::int32_t> numbers;  // rows × (main_count + special_count)

    void add(const DrawRecord& record);
    // combo_draw_text of the row's draw.
    std::string text(int row) const;
};

// ---------------------------------------------------------------------------------------------
// "形态图表"

inline constexpr int kPatternTableColumns = 7;  // 奇偶 … 邻孤传: types 0, 2, … 12

struct PatternTable {
    std::vector<std::string> headings;
    // The text whose width each column takes; empty for the issue column (the grid's default).
    std::vector<std::string> width_texts;
    int fixed_columns = 4;  // up to the last indicator column
    int formula_count = 2;
    std::vector<std::int32_t> issues;   // per row
    ComboRowNumbers draws;              // per row
    std::vector<std::int32_t> values;   // rows × formula_count; 0 where the formula failed
    std::vector<std::int8_t> patterns;  // rows × 7: the value, −1 (empty) where one failed
    bool stopped = false;

    int rows() const { return static_cast<int>(issues.size()); }
    int columns() const { return static_cast<int>(headings.size()); }
    std::int32_t value(int row, int k) const {
        return values[static_cast<std::size_t>(row * formula_count + k)];
    }
    int pattern(int row, int k) const {
        return patterns[static_cast<std::size_t>(row * kPatternTableColumns + k)];
    }
    // Any cell as shown; column 0 is the issue (or "预测区").
    std::string cell(int row, int column) const;
};

// Rows first … last (store positions, kept within the history) for two or three codes. The
// patterns come from the formulas' columns, a formula read once.
PatternTable build_pattern_table(const IndicatorContext& ctx, const DrawView& history,
                                 const std::vector<std::string>& codes, int first, int last,
                                 const ComboProgress& progress = {});

// The colour of one character (UTF-8) of a pattern cell.
enum class PatternColour : std::uint8_t { green, blue, red };
PatternColour pattern_colour(std::string_view character);

// ---------------------------------------------------------------------------------------------
// "指标拼图" and its *.zbz files

inline constexpr int kMaxZbzEntries = 50;
inline constexpr const char* kDefaultZbzFile = "database/zbzh.zbz";

struct ZbzEntry {
    std::string code;  // empty: a column with a name and no values
    std::string name;
};

// Split at the first blank; no blank: code and name at once; a leading blank: a name alone.
ZbzEntry split_zbz_line(std::string_view line);
// code + " " + name (a name alone keeps its leading blank).
std::string zbz_line(const ZbzEntry& entry);

struct ZbzRead {
    std::vector<ZbzEntry> entries;  // at most 50
    std::string message;            // the file could not be read (naming it); entries then empty
    std::string notice;             // more than 50 entries: only the first 50 were taken
    bool missing = false;           // the file does not exist (message says so too)
    bool ok() const { return message.empty(); }
};
// GBK; any line end; empty lines skipped.
ZbzRead load_zbz(const std::filesystem::path& file);
// Written atomically; at most 50 entries. Empty on success, else a message naming the file.
std::string save_zbz(const std::filesystem::path& file, const std::vector<ZbzEntry>& entries);
// ".zbz" appended when the name lacks it (any case).
std::filesystem::path zbz_path_of(const std::filesystem::path& chosen);

// The cell width list: "10" … "300" by tens; "100" at start.
std::vector<std::string> zbz_width_items();
inline constexpr const char* kDefaultZbzWidth = "100";

struct ZbzTable {
    std::vector<std::string> headings;     // "期数", "开奖号", each entry's name
    std::vector<std::string> width_texts;  // "期数" empty, "开奖号" its text, entries empty
    int entry_count = 0;
    std::vector<bool> has_code;        // per entry
    std::vector<std::int32_t> issues;  // per row
    ComboRowNumbers draws;             // per row
    std::vector<std::int32_t> values;  // rows × entry_count
    std::string message;               // "公式有误:" + the error; the table is then empty
    bool stopped = false;

    bool ok() const { return message.empty() && !stopped; }
    int rows() const { return static_cast<int>(issues.size()); }
    int columns() const { return static_cast<int>(headings.size()); }
    std::int32_t value(int row, int entry) const {
        return values[static_cast<std::size_t>(row * entry_count + entry)];
    }
    std::string cell(int row, int column) const;
};

// Rows first … last; entries beyond 50 are left out.
ZbzTable build_zbz_table(const IndicatorContext& ctx, const DrawView& history,
                         const std::vector<ZbzEntry>& entries, int first, int last,
                         const ComboProgress& progress = {});

// ---------------------------------------------------------------------------------------------
// Common combinations (save/zbzhfx.txt, save/zbzhxt.txt)

inline constexpr const char* kZhfxCombinationsFile = "save/zbzhfx.txt";
inline constexpr const char* kPatternCombinationsFile = "save/zbzhxt.txt";

struct CommonCombination {
    std::string name;
    std::vector<std::string> codes;
};

// name + eight blanks + the codes joined by " ".
std::string common_combination_line(const CommonCombination& combination);
// The name ends at the first blank; the rest, split at blanks, are the codes (so a name with a
// blank loses its tail to the codes).
CommonCombination split_common_combination_line(std::string_view line);
// Codes typed into one edit ("多个指标间请以空格隔开"), split at blanks.
std::vector<std::string> split_codes(std::string_view text);

struct CommonCombinationsRead {
    std::vector<CommonCombination> combinations;
    std::string message;  // the file could not be read (naming it); nothing then
    bool ok() const { return message.empty(); }
};
// A missing file is an empty list.
CommonCombinationsRead load_common_combinations(const std::filesystem::path& file);
// Written atomically, GBK with CR LF. Empty on success, else a message naming the file.
std::string save_common_combinations(const std::filesystem::path& file,
                                     const std::vector<CommonCombination>& combinations);
// At start-up: both files created empty under the data folder when missing. A message per file
// that could not be created.
std::vector<std::string> create_common_combination_files(const std::filesystem::path& app_dir);

}  // namespace duzuvad
