#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/draw_record.h"
#include "engine/data/draw_view.h"
#include "engine/filter/filter_enumeration.h"
#include "engine/indicators/indicator_values.h"
#include "engine/schemes/scheme_kinds.h"

namespace duzuvad {

// "常规显示", "按频率从低到高", "按频率从高到低": the order of a row's combined list.
enum class SchemeListOrder { regular = 0, rarest_first = 1, commonest_first = 2 };

// How a draw judged a formula's value. The predict row judges nothing; a formula that could not
// be evaluated is never right.
enum class SchemeVerdict : std::uint8_t { right, wrong, failed, open };

struct SchemeCell {
    std::int32_t value = -1;  // -1 for a failure
    SchemeVerdict verdict = SchemeVerdict::open;
};

struct SchemeRunInput;

// The drawn records of a store's view: the candidate and predict records after them left out.
DrawView drawn_history(const DrawView& store);

// Sets the input's history to the drawn records of a store's view (the candidate and predict
// records after them left out) and its predict row to a stored "预测区" placeholder's numbers.
void set_scheme_history(SchemeRunInput& input, const DrawView& store);

struct SchemeRunInput {
    SchemeKind kind = SchemeKind::hmsh;
    // The drawn records only; a predict placeholder stays out of it.
    DrawView history;
    // The numbers of the predict row: a user's placeholder when there is one, else zeros.
    std::optional<DrawRecord> predict;
    // The G formula texts in slot order.
    std::vector<std::string> formulas;
    // Record number (1..history.count) of the first analysed draw; D = count - start + 1.
    int start = 1;
    SchemeListOrder order = SchemeListOrder::regular;
    // selfsh: the indicator expression and the definition's value range.
    std::string expression;
    std::int32_t lower = 0;
    std::int32_t upper = 999;
};

struct SchemeFailure {
    int formula = 0;  // 1-based slot
    std::string message;
};

// One past draw (or the predict row, the last) of a run.
struct SchemeRow {
    std::int32_t issue = 0;     // kPredictIssue on the predict row
    std::vector<int> numbers;   // what column 2 shows: main, special or tail digits (selfsh: main)
    std::vector<int> specials;  // selfsh column 2 after the colon
    std::vector<SchemeCell> cells;          // one per formula
    std::optional<std::int32_t> indicator;  // selfsh past rows; empty when it failed
    std::vector<int> list;                  // the combined list in its order
    std::vector<int> wrong_formulas;        // 1-based, ascending
    std::vector<int> wrong_numbers;         // ascending
    int right = 0;
    bool predict = false;
};

struct SchemeRun {
    SchemeKind kind = SchemeKind::hmsh;
    CurrentType type;
    std::vector<std::string> formulas;
    std::string expression;
    std::int32_t lower = 0;
    std::int32_t upper = 999;
    SchemeListOrder order = SchemeListOrder::regular;
    int draws = 0;                  // D
    std::vector<SchemeRow> rows;    // D past rows, then the predict row
    std::vector<int> right_counts;  // per formula over the past rows
    // The failure shown after the run: the last in row order (predict row last), then slot
    // order. selfsh also reports its indicator expression's last failure.
    std::optional<SchemeFailure> failure;
    std::optional<std::string> indicator_failure;

    int formula_count() const { return static_cast<int>(formulas.size()); }
    // D + 4: header, past rows, predict row, header again, "正确率".
    int grid_rows() const { return draws + 4; }
    int grid_columns() const;
};

// Evaluates the scheme on the drawn records with the predict draw after them; the store is never
// touched. Nothing when `progress` asked to stop.
std::optional<SchemeRun> run_scheme(const SchemeRunInput& input, const IndicatorContext& context,
                                    const Progress& progress = {});

// The whole grid, rows 0..D+3, each cell exactly as the window shows it.
std::vector<std::vector<std::string>> scheme_grid(const SchemeRun& run);
std::vector<std::string> scheme_grid_headers(const SchemeRun& run);
std::string scheme_cell_text(const SchemeRun& run, int row, int column);
// The combined-list column and the wrong-count column (right of it) the painter looks at.
int scheme_list_column(const SchemeRun& run);

// "第N条公式有误：" + message, or "公式有误:" + message for the indicator; empty when none.
std::string scheme_failure_text(const SchemeRun& run);
std::string scheme_indicator_failure_text(const SchemeRun& run);

// The memo line of a click on grid row `row`: the row's values in the kind's domain, ascending,
// each followed by two blanks; an empty line on a header or statistics row. Nothing when the
// click does nothing (the row's column-4 cell is empty, or the row is outside the grid).
std::optional<std::string> scheme_drill_down(const SchemeRun& run, int row);

inline constexpr const char* kSelectRowMessage = "请先在上面图表中选中要统计的那一期所在行。";

// "交集统计" of grid row `row`: refused with the message outside 1..D+1.
struct SchemeIntersection {
    std::string message;   // non-empty: refused
    std::string by_value;  // "按数字序：" memo line
    std::string by_count;  // "按公式序：" memo line
    std::string caption;
};
SchemeIntersection scheme_intersection(const SchemeRun& run, int row);

// 正确率 of `right` of `draws`: per-mille rounded half to even, shown in tenths in shortest form.
std::string scheme_accuracy_text(int right, int draws);

}  // namespace duzuvad
