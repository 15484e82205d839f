#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/filter/filter_enumeration.h"
#include "engine/indicators/indicator_values.h"
#include "engine/schemes/scheme_files.h"
#include "engine/schemes/scheme_run.h"

namespace duzuvad {

// The kinds "方案综合" combines: "红码杀号", "蓝码杀号", "红码提胆", "自定义杀号".
inline constexpr SchemeKind kSynthesisKinds[] = {SchemeKind::hmsh, SchemeKind::lmsh,
                                                 SchemeKind::hmtd, SchemeKind::selfsh};

// Which schemes take part and in which order: numbers 1..10, at least one, no repeats.
struct SchemeSelection {
    std::vector<int> schemes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
};
// "方案1" … "方案10" of the selection, in order.
std::vector<std::string> selection_items(const SchemeSelection& selection);
// The selection of a used list's items, each number taken from its last character ("0" is 10).
SchemeSelection selection_from_items(const std::vector<std::string>& items);

struct SynthesisInput {
    SchemeKind kind = SchemeKind::hmsh;
    DrawView history;                // the drawn records; the predict row comes after them
    const SchemeSet* set = nullptr;  // the kind's ten schemes (for selfsh the definition's)
    SchemeSelection selection;
    int count = 5;  // G: each scheme's first G formulas
    int start = 1;  // record number (1..history.count) of the first row of "方案组合"
    SchemeListOrder order = SchemeListOrder::regular;
    std::string expression;  // selfsh: the custom kill's indicator expression
};

struct SynthesisRow {
    std::int32_t issue = 0;
    bool predict = false;
    std::vector<int> numbers;               // main or special numbers (selfsh: none)
    std::optional<std::int32_t> indicator;  // selfsh: the indicator's value; empty if it failed
    std::vector<std::vector<int>> lists;    // per selected scheme, in its order
    std::vector<int> combined;              // "方案组合"
};

struct Synthesis {
    SchemeKind kind = SchemeKind::hmsh;
    SchemeSelection selection;
    SchemeListOrder order = SchemeListOrder::regular;
    std::string expression;
    std::vector<SynthesisRow> rows;  // past draws from the start, then the predict row
    std::string failure;  // the first formula failure, "方案N第M条公式有误：" + message
    // selfsh: the indicator expression's failure, "公式有误:" + message; empty when none.
    std::string indicator_failure;
};

// Evaluates the selected schemes on every drawn record (and a zeroed predict row); each list holds
// the distinct values its scheme's first G formulas gave, within the kind's range (cur_zh_from ..
// cur_zh_to, cur_spec_from .. cur_spec_to, 0 .. 999), ordered as `order` says. The store is never
// touched. Nothing when progress asked to stop.
std::optional<Synthesis> synthesise(const SynthesisInput& input, const IndicatorContext& context,
                                    const Progress& progress = {});

// "方案比较" of drawn record `record` (1..history.count), or of the predict row without one: the
// history ends at that draw and the rows start there, so the window and the CLI build the same
// rows and report the same failures. The compared row is then the first row built.
void set_comparison_rows(SynthesisInput& input, std::optional<int> record);

// "方案组合": the header, then one row per draw and the "预测期" row, cells as shown. The past
// rows are numbered from first_row_number on.
std::vector<std::vector<std::string>> combination_grid(const Synthesis& s,
                                                       int first_row_number = 1);
// Whether the value came in the row (its draw column): painted red.
bool synthesis_value_came(const Synthesis& s, const SynthesisRow& row, int value);
// The draw column's text: two-digit numbers each followed by a blank, or the indicator value.
std::string synthesis_draw_text(const Synthesis& s, const SynthesisRow& row);
// One list as the cell shows it: two-digit numbers (selfsh: three right-aligned characters), each
// followed by a blank.
std::string synthesis_list_text(const Synthesis& s, const std::vector<int>& list);

// "方案比较" for one row of the synthesis (a past draw or the predict row): one row per scheme and
// "方案组合"; the four used columns "方案", the list, its count and how many came ("未知" on the
// predict row). The header first; the window adds its unused fifth column.
std::vector<std::vector<std::string>> comparison_grid(const Synthesis& s, const SynthesisRow& row);
// e_fabj_ycq: "01 05 12 20 33 -03 08 " or "尚未开奖".
std::string comparison_draw_text(const DrawRecord& record, const IndicatorContext& context);
inline constexpr const char* kNotDrawnText = "尚未开奖";

inline constexpr const char* kSelfshNotLoadedMessage =
    "请返回到提胆杀号中的自定义杀号面版中载入自定义杀号，才能使用些功能。";
inline constexpr const char* kChooseSelfshFirstMessage = "请先在方案类型中选择自定义杀号";

}  // namespace duzuvad
