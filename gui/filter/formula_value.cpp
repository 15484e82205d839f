/*
 * Evaluates a formula against the workspace's newest drawn record, running check_formula first,
 * and returns either the value or an error message with the display prefix.
 */
#include "gui/filter/formula_value.h"

#include "engine/formula/engine_indicator_source.h"
#include "engine/formula/formula_messages.h"
#include "engine/formula/tgs.h"

namespace duzuvad::gui {

FormulaValue formula_value_at_newest(const Workspace& ws, const QString& formula) {
    FormulaValue out;
    const std::string text = formula.trimmed().toStdString();
    if (text.empty()) return out;
    // The pre-check of every stored formula first, as the formula assistant does.
    if (const std::string fault = check_formula(text); !fault.empty()) {
        out.error =
            QString::fromUtf8(formula_messages::kShowPrefix) + QString::fromStdString(fault);
        return out;
    }
    const int newest = ws.s_dm.last_drawn();
    // With no draw yet (last_drawn gives 0) the result stays value 0 with no error, the same as a
    // blank formula.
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
