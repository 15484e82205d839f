/*
 * Evaluates formulas for the tgs object and pre-checks formula text. Both evaluate overloads end
 * in take, which copies ok and value and replaces the error text only with a non-empty one;
 * check_formula touches no state.
 */
#include "engine/formula/tgs.h"

#include <algorithm>

#include "engine/formula/formula_messages.h"

namespace duzuvad {

bool tgs::evaluate(std::string_view text, const DrawView& view) {
    // The text is read into a temporary CompiledFormula on every call; a CompiledFormula the
    // caller keeps skips that.
    return evaluate(CompiledFormula(text, source_), view);
}

bool tgs::evaluate(const CompiledFormula& formula, const DrawView& view) {
    return take(formula.evaluate(view, source_, scratch_));
}

bool tgs::take(FormulaResult result) {
    ok_ = result.ok;
    value_ = result.value;
    if (!result.error.empty()) error_ = std::move(result.error);
    return ok_;
}

std::string check_formula(std::string_view text) {
    namespace msg = formula_messages;
    if (text.empty()) return msg::kCheckEmpty;
    // Only counts are compared, so ")(" passes the bracket test.
    auto count = [&](char c) { return std::count(text.begin(), text.end(), c); };
    std::string message;
    if (count(' ') > 0) message = msg::kCheckBlank;
    if (count('(') != count(')')) message = msg::kCheckParens;
    if (count('[') != count(']')) message = msg::kCheckBrackets;
    return message;
}

}  // namespace duzuvad
