#pragma once

#include <string>
#include <vector>

#include "engine/filter/filter_run.h"
#include "engine/filter/special_conditions.h"
#include "engine/filter/special_results.h"

namespace duzuvad {

// What became of one special number on the blue page.
struct BlueVerdict {
    int number = 0;
    bool kept = false;
    int failures = 0;
    int last_code = 0;  // condition code 1..13 of its last tolerated failure; 0 for none
};

struct SpecialOutcome {
    bool ran = false;
    std::string message;  // the refusal, or the line shown after the run
    std::vector<BlueVerdict> verdicts;
};

inline constexpr const char* kBluePredictMessage =
    "由于你未清除预测区，可能导至条件设置不对，现已将预测区清除，请重新设置条件，然后开始筛选。";

// "蓝号过滤": every special number 1..S put after the main numbers 1..K of a predict draw and
// checked; the kept numbers, ascending, become the special result.
SpecialOutcome run_blue_filter(Workspace& ws, const SpecialConditions& conditions,
                               SpecialResults& results);

// "副区过滤": every pair of selectable back-area numbers holding the back bankers, in the
// engine's order, checked as a pseudo-draw; the passing pairs become the special result.
// "副区偏度" has no slot in the condition file, so the page hands it over on its own; a page
// that shows a condition must not let it be ignored.
SpecialOutcome run_back_filter(Workspace& ws, const SpecialConditions& conditions,
                               SpecialResults& results, const SpecialCondition& skew = {});

// The blue list's "添加" and "删除".
void add_special_number(SpecialResults& results, int number);
std::string remove_special_result(SpecialResults& results, int index);  // 1-based

}  // namespace duzuvad
