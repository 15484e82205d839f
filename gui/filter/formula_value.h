#pragma once

#include <QString>
#include <cstdint>

#include "engine/workspace.h"

namespace duzuvad::gui {

// A custom indicator's value at the newest real draw, the value its value dialog is laid out
// around. A blank formula reads as 0; a faulty one gives "公式有误:" and the message of the
// pre-check or of the evaluator.
struct FormulaValue {
    std::int32_t value = 0;
    QString error;
};
FormulaValue formula_value_at_newest(const Workspace& ws, const QString& formula);

}  // namespace duzuvad::gui
