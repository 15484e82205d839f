/*
 * Wraps a value dialog's helper request to the analysis opener in a callable, or returns an empty
 * function when there is no opener or the expression is blank.
 */
#include "gui/filter/filter_helper.h"

namespace duzuvad::gui {

std::function<void()> value_helper(AnalysisOpener* analysis, QWidget* dialog,
                                   const QString& expression, const QString& name, int from,
                                   int to) {
    if (analysis == nullptr || expression.trimmed().isEmpty()) return {};
    return [=] {
        analysis->analyse(expression, name + QStringLiteral("（过滤助手）"),
                          AnalysisOpener::Range{from, to}, dialog);
    };
}

}  // namespace duzuvad::gui
