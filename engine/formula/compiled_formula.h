#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/formula/indicator_source.h"

namespace duzuvad {

namespace formula_detail {
struct FormulaCode;
}

struct FormulaResult {
    bool ok = false;
    // The value; with ok false, the value reached when the reading stopped.
    std::int32_t value = 0;
    // Why it failed; empty on success and when the reading stopped without a message of its own.
    std::string error;
};

// Working memory of an evaluation: the open groups and the values of walked formulas per draw,
// so that nested getylz/getzf cost one evaluation per draw instead of one per path. Reusing one
// across evaluations saves allocations; one scratch serves one evaluation at a time.
class FormulaScratch {
public:
    FormulaScratch() = default;

private:
    friend class FormulaRunner;
    struct Remembered {
        std::int32_t value = 0;
        std::uint32_t stamp = 0;
    };
    std::vector<std::vector<Remembered>> remembered_;  // per program, per draw
    std::vector<std::int32_t> stack_;
    std::uint32_t stamp_ = 0;
};

// A formula read once and evaluated per draw. Reading decides every error the text holds; an
// evaluation runs the pieces left to right and stops where the reading stopped, with the same
// message and the value reached there. Evaluation only reads the view, so one formula may be
// evaluated on many views at once, each with its own scratch.
class CompiledFormula {
public:
    // Codes are resolved through the source; evaluation must use a source of the same kind.
    CompiledFormula(std::string_view text, const IndicatorSource& source);

    const std::string& text() const { return text_; }

    FormulaResult evaluate(const DrawView& view, const IndicatorSource& source,
                           FormulaScratch& scratch) const;
    FormulaResult evaluate(const DrawView& view, const IndicatorSource& source) const;

    // The results at draws 1..history.count (element n - 1 for draw n), equal to evaluate() at
    // each. Walked formulas are remembered across the whole column, so an omission costs lookups
    // instead of evaluations.
    std::vector<FormulaResult> evaluate_column(const DrawView& history,
                                               const IndicatorSource& source,
                                               FormulaScratch& scratch) const;
    // The same column, asking `progress` (draws done, draws in all) every few hundred draws and
    // after the last; nothing when it answered false.
    std::optional<std::vector<FormulaResult>> evaluate_column(
        const DrawView& history, const IndicatorSource& source, FormulaScratch& scratch,
        const std::function<bool(std::int64_t, std::int64_t)>& progress) const;

private:
    std::string text_;
    std::shared_ptr<const formula_detail::FormulaCode> code_;
};

}  // namespace duzuvad
