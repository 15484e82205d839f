#include "gui/filter/formula_value.h"

#include "engine/data/draw_record.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/formula/formula_messages.h"
#include "engine/formula/tgs.h"

namespace duzuvad::gui {

FormulaValue formula_value_at_newest(const Workspace& ws, const QString& formula) {
    FormulaValue out;
    const std::string text = formula.trimmed().toStdString();
    if (text.empty()) return out;
    // A predict or candidate record at the end is not a drawn result.
    int newest = ws.s_dm.record_count();
    while (newest > 0 && ws.s_dm.record(newest)[0] >= kCandidateIssue)
        --newest;
    if (newest == 0) return out;
    const IndicatorContext context = ws.indicator_context();
    const EngineIndicatorSource source(context);
    tgs evaluator(source);
    if (evaluator.evaluate(text, ws.s_dm.view_at(newest)))
        out.value = evaluator.value();
    else
        out.error = QString::fromUtf8(formula_messages::kShowPrefix) +
                    QString::fromStdString(evaluator.error());
    return out;
}

}  // namespace duzuvad::gui
