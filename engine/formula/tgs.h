#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/draw_view.h"
#include "engine/formula/compiled_formula.h"
#include "engine/formula/indicator_source.h"

namespace duzuvad {

// The formula object: reads a formula and gives its value for one draw. Callers that get false
// show "公式有误:" and error(). The error text is only ever overwritten: a reading that stops
// without a message of its own (a formula that starts with "-") leaves the previous one.
class tgs {
public:
    explicit tgs(const IndicatorSource& source) : source_(source) {}

    // Reads the text afresh and evaluates it at the view's current draw.
    bool evaluate(std::string_view text, const DrawView& view);
    // The same for a formula read earlier.
    bool evaluate(const CompiledFormula& formula, const DrawView& view);

    bool ok() const { return ok_; }
    // The value; after a failure, the value reached when the reading stopped.
    std::int32_t value() const { return value_; }
    const std::string& error() const { return error_; }

private:
    bool take(FormulaResult result);

    const IndicatorSource& source_;
    FormulaScratch scratch_;
    bool ok_ = false;
    std::int32_t value_ = 0;
    std::string error_;
};

// The pre-check before a formula is stored: empty when it passes, else the one message to show.
// The tests run in order and the last failing one decides (an empty text stops at once).
std::string check_formula(std::string_view text);

}  // namespace duzuvad
