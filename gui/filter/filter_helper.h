#pragma once

#include <QString>
#include <functional>

#include "gui/services/analysis_opener.h"

class QWidget;

namespace duzuvad::gui {

// The "过滤助手" of a value dialog: the dialog's own indicator (a slot's code or a formula) over
// the dialog's offered range, analysed in a window of its own over the dialog, captioned
// name + "（过滤助手）". Empty (the dialog then says the helper is missing) without an opener
// or an expression.
std::function<void()> value_helper(AnalysisOpener* analysis, QWidget* dialog,
                                   const QString& expression, const QString& name, int from,
                                   int to);

}  // namespace duzuvad::gui
