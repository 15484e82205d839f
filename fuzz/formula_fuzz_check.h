#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/shipped_types.h"
#include "engine/formula/compiled_formula.h"
#include "engine/formula/custom_indicator_store.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/formula/formula_messages.h"
#include "engine/formula/tgs.h"

namespace duzuvad::fuzz {

// The first nine Super Lotto draws and a candidate after them: enough history for every
// look-back, small enough that a deep omission stays cheap.
inline const std::vector<DrawRecord>& small_history() {
    static const std::vector<DrawRecord> history = [] {
        const std::array<std::array<int, 8>, 10> draws = {{
            {2007001, 22, 24, 29, 31, 35, 4, 11},
            {2007002, 15, 22, 31, 34, 35, 5, 12},
            {2007003, 3, 4, 18, 23, 32, 1, 6},
            {2007004, 6, 10, 16, 17, 25, 2, 4},
            {2007005, 1, 9, 19, 20, 30, 2, 11},
            {2007006, 1, 16, 20, 23, 28, 3, 6},
            {2007007, 14, 16, 25, 26, 35, 4, 9},
            {2007008, 2, 8, 11, 21, 23, 4, 7},
            {2007009, 1, 3, 9, 19, 34, 9, 12},
            {kCandidateIssue, 3, 9, 19, 21, 35, 4, 12},
        }};
        std::vector<DrawRecord> h(draws.size() + 1);  // slot 0 unused
        for (std::size_t d = 0; d < draws.size(); ++d)
            for (std::size_t i = 0; i < draws[d].size(); ++i)
                h[d + 1][i] = draws[d][i];
        return h;
    }();
    return history;
}

inline const IndicatorContext& super_lotto_context() {
    static const IndicatorContext context = [] {
        return IndicatorContext(home_game_type(), ColdHotSettings{});
    }();
    return context;
}

inline std::string describe(const FormulaResult& r) {
    return (r.ok ? "ok " : "error ") + std::to_string(r.value) + " " + r.error;
}

// Reads and evaluates one formula every way the program does and returns what went wrong, or an
// empty string. The fuzzer aborts on a non-empty answer; the corpus test expects none.
inline std::string check_formula_input(std::string_view text) {
    if (text.size() > 4096) text = text.substr(0, 4096);
    const EngineIndicatorSource source(super_lotto_context());
    const std::vector<DrawRecord>& h = small_history();
    const int count = static_cast<int>(h.size()) - 1;

    const CompiledFormula once(text, source);
    FormulaScratch scratch;
    tgs fresh(source);
    // Newest first and then oldest first, so a value remembered for one draw cannot pass for
    // another's.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            const int draw = pass == 0 ? count - i : i + 1;
            const DrawView view{h.data(), count, draw};
            const FormulaResult compiled = once.evaluate(view, source, scratch);
            const FormulaResult reread = CompiledFormula(text, source).evaluate(view, source);
            if (compiled.ok && !compiled.error.empty())
                return "ok with an error: " + compiled.error;
            if (describe(compiled) != describe(reread))
                return "draw " + std::to_string(draw) + ": compiled " + describe(compiled) +
                       ", read afresh " + describe(reread);
            const bool ok = fresh.evaluate(text, view);
            if (ok != reread.ok || fresh.value() != reread.value)
                return "draw " + std::to_string(draw) + ": tgs differs";
        }
    }
    const std::vector<FormulaResult> column =
        once.evaluate_column(DrawView{h.data(), count, 0}, source, scratch);
    for (int draw = 1; draw <= count; ++draw) {
        const FormulaResult single = once.evaluate(DrawView{h.data(), count, draw}, source);
        if (describe(column[static_cast<std::size_t>(draw - 1)]) != describe(single))
            return "draw " + std::to_string(draw) + ": column " +
                   describe(column[static_cast<std::size_t>(draw - 1)]) + ", single " +
                   describe(single);
    }
    once.evaluate(DrawView{}, source, scratch);  // no current draw at all

    const std::string message = check_formula(text);
    namespace msg = formula_messages;
    if (!message.empty() && message != msg::kCheckEmpty && message != msg::kCheckBlank &&
        message != msg::kCheckParens && message != msg::kCheckBrackets)
        return "check_formula: " + message;
    const CustomIndicator split = split_custom_indicator_line(text);
    if (split.formula.find(' ') != std::string::npos) return "split kept a blank in the formula";
    return {};
}

}  // namespace duzuvad::fuzz
