/*
 * Evaluates a formula that was read once into programs of steps, one draw at a time.
 * CompiledFormula owns the read code and hands each evaluation to a FormulaRunner. The runner
 * walks program 0 left to right with an accumulator, keeps open groups on a stack in the
 * FormulaScratch, and runs function calls whose arguments are programs of their own. Values of
 * walked argument programs are remembered per draw in the scratch under a stamp, so look-back
 * functions evaluate each draw once per runner. A new runner takes a new stamp, which invalidates
 * what the previous runner remembered.
 */
#include "engine/formula/compiled_formula.h"

#include <algorithm>
#include <cstdlib>

#include "engine/formula/formula_code.h"

namespace duzuvad {

using formula_detail::Applied;
using formula_detail::Call;
using formula_detail::FormulaCode;
using formula_detail::Func;
using formula_detail::Instr;
using formula_detail::Program;
using formula_detail::Step;

namespace {

// Taking the magnitude in 64 bits keeps the difference of two 32-bit values from overflowing
// before the cast.
std::int32_t absolute(std::int64_t v) {
    return static_cast<std::int32_t>(std::llabs(v));
}

// The argument nearest to the mean rounded to one decimal (halves to even), the earliest on a tie.
// Exact integer arithmetic, so no binary fraction tips a half either way.
std::int32_t middle_of(const std::int32_t* values, std::size_t count) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += values[i];
    const auto k = static_cast<std::int64_t>(count);
    // Scaling by 10 first lets the mean be rounded to tenths in integers: tenths is the truncated
    // 10·sum/count and rest the remainder.
    const std::int64_t tenths_times_k = sum * 10;
    std::int64_t tenths = tenths_times_k / k;
    std::int64_t rest = tenths_times_k % k;
    // Integer division truncates toward zero, so for a negative sum both are adjusted to make
    // tenths the floor and rest non-negative.
    if (rest < 0) {
        --tenths;
        rest += k;
    }
    // Rounds half to even at the tenth. For 0, 0, 0 and 1, 10 / 4 gives tenths 2 and rest 2,
    // exactly half with tenths even, so the mean 0.25 becomes 0.2.
    if (2 * rest > k || (2 * rest == k && (tenths & 1) != 0)) ++tenths;
    std::size_t best = 0;
    // Compares each value times ten with the rounded tenths, and the strict less-than keeps the
    // earlier value on a tie. For 0, 0, 0, 1 the distances are 2 and 8, so 0 wins.
    for (std::size_t i = 1; i < count; ++i)
        if (std::llabs(std::int64_t{values[i]} * 10 - tenths) <
            std::llabs(std::int64_t{values[best]} * 10 - tenths))
            best = i;
    return values[best];
}

// The draw n places away, stopping at the first or the last draw.
DrawView shifted(const DrawView& view, std::int32_t n) {
    // A zero shift or an empty history returns the view untouched. Otherwise the target is
    // clamped: draw 3 shifted by -5 gives draw 1, and draw 3 of 10 shifted by 20 gives draw 10.
    if (n == 0 || view.count < 1) return view;
    const std::int64_t to = std::clamp<std::int64_t>(std::int64_t{view.current} + n, 1, view.count);
    return view.at(static_cast<int>(to));
}

}  // namespace

// Runs one FormulaCode against one source and holds references only, so the code, the source and
// the scratch must outlive it.
class FormulaRunner {
public:
    FormulaRunner(const FormulaCode& code, const IndicatorSource& source, FormulaScratch& scratch)
        : code_(code), source_(source), scratch_(scratch) {
        // Each runner takes a fresh stamp so values remembered by an earlier runner no longer
        // match. When the counter wraps to 0, all entries are cleared and counting restarts at 1,
        // so an old entry cannot match the new stamp.
        if (++scratch_.stamp_ == 0) {
            for (auto& per_draw : scratch_.remembered_)
                per_draw.assign(per_draw.size(), FormulaScratch::Remembered{});
            scratch_.stamp_ = 1;
        }
        // Only formulas with walked programs need the per-program memory.
        if (code_.walks && scratch_.remembered_.size() < code_.programs.size())
            scratch_.remembered_.resize(code_.programs.size());
    }

    // Evaluates the formula itself at one draw. Remembered values stay valid for every draw of
    // the same history.
    FormulaResult evaluate(const DrawView& view);

private:
    // Runs one program at the view and returns the value reached; `last` is the step it ended on.
    std::int32_t run(int program, const DrawView& view, const Instr*& last);
    // A function argument: its own errors are not reported and its value counts as reached.
    std::int32_t argument(int program, const DrawView& view);
    std::int32_t call(const Call& c, const DrawView& view);
    std::int32_t omission(int program, const DrawView& view);

    const FormulaCode& code_;
    const IndicatorSource& source_;
    FormulaScratch& scratch_;
    // Set when the evaluation as a whole must stop, arguments included.
    const char* fatal_ = nullptr;
};

FormulaResult FormulaRunner::evaluate(const DrawView& view) {
    // Both are reset because one runner may evaluate many draws, as evaluate_column does.
    fatal_ = nullptr;
    scratch_.stack_.clear();
    const Instr* last = nullptr;
    FormulaResult result;
    result.value = run(0, view, last);
    // A fatal error outranks the step the program ended on. A fail step maps to its message, while
    // a quiet fail or a program that ran out of steps leaves ok false with no message.
    if (fatal_) {
        result.error = fatal_;
    } else if (last->step == Step::done) {
        result.ok = true;
    } else if (last->step == Step::fail) {
        result.error = code_.messages[static_cast<std::size_t>(last->arg)];
    }
    return result;
}

std::int32_t FormulaRunner::run(int program, const DrawView& view, const Instr*& last) {
    const Program& p = code_.programs[static_cast<std::size_t>(program)];
    std::vector<std::int32_t>& stack = scratch_.stack_;
    // The stack is shared with nested runs and calls, so each run works above its own base and
    // trims back to it on every exit.
    const std::size_t base = stack.size();
    std::int32_t acc = 0;
    for (const Instr& in : p.steps) {
        last = &in;
        std::int32_t right = 0;
        // Each step yields a right operand that the step's operator combines with the accumulator,
        // left to right.
        std::int32_t left = acc;
        switch (in.step) {
            case Step::number:
                right = in.arg;
                break;
            case Step::indicator:
                right = source_.value(code_.slots[static_cast<std::size_t>(in.arg)],
                                      shifted(view, in.shift));
                break;
            case Step::call:
                right =
                    call(code_.calls[static_cast<std::size_t>(in.arg)], shifted(view, in.shift));
                break;
            case Step::open:
                // A group saves the outer accumulator and starts a fresh one. The matching close
                // combines the saved value, as left, with the group's result, as right.
                stack.push_back(acc);
                acc = 0;
                continue;
            case Step::close:
                left = stack.back();
                stack.pop_back();
                right = acc;
                break;
            case Step::fail_fatal:
                // Stores the message for the whole evaluation, then ends the run like the other
                // terminating steps.
                fatal_ = code_.messages[static_cast<std::size_t>(in.arg)].c_str();
                [[fallthrough]];
            case Step::done:
            case Step::fail:
            case Step::fail_quiet:
                stack.resize(base);
                return acc;
        }
        // A fatal error raised inside a nested call ends this run too, before its operator is
        // applied.
        if (fatal_) break;
        const Applied applied = formula_detail::apply_op(in.op, left, right);
        if (applied.fatal) {
            fatal_ = applied.fatal;
            break;
        }
        acc = applied.value;
    }
    stack.resize(base);
    return acc;
}

std::int32_t FormulaRunner::argument(int program, const DrawView& view) {
    const Instr* last = nullptr;
    // Programs that are not walked, and views outside the history, are evaluated every time.
    if (!code_.programs[static_cast<std::size_t>(program)].walked || !view.valid())
        return run(program, view, last);
    auto& per_draw = scratch_.remembered_[static_cast<std::size_t>(program)];
    const auto at = static_cast<std::size_t>(view.current);
    // Draws are numbered from 1, so the per-draw list is sized count + 1 to be indexed by the
    // current draw directly.
    if (per_draw.size() <= at) per_draw.resize(static_cast<std::size_t>(view.count) + 1);
    // An entry counts only when it carries this runner's stamp.
    if (per_draw[at].stamp == scratch_.stamp_) return per_draw[at].value;
    const std::int32_t value = run(program, view, last);
    // A value reached under a fatal error is not remembered.
    if (!fatal_)
        scratch_.remembered_[static_cast<std::size_t>(program)][at] = {value, scratch_.stamp_};
    return value;
}

std::int32_t FormulaRunner::omission(int program, const DrawView& view) {
    // Counts the draws back to the latest earlier draw where the argument had the value it has
    // now. At draw 10 with a match at draw 7 the result is 2. With no match, or a scan ended by a
    // fatal error, it is current - 1, here 9.
    const std::int32_t now = argument(program, view);
    if (!view.valid()) return 0;
    for (int n = view.current - 1; n >= 1 && !fatal_; --n)
        if (argument(program, view.at(n)) == now) return view.current - 1 - n;
    return view.current - 1;
}

std::int32_t FormulaRunner::call(const Call& c, const DrawView& view) {
    std::vector<std::int32_t>& stack = scratch_.stack_;
    const std::size_t base = stack.size();
    // Arguments are evaluated in order and pushed above base, so they sit contiguously for the
    // function. A fatal error in any of them drops them all and gives 0.
    for (int a : c.args) {
        const std::int32_t v = argument(a, view);
        if (fatal_) {
            stack.resize(base);
            return 0;
        }
        stack.push_back(v);
    }
    const std::int32_t* args = stack.data() + base;
    const std::size_t k = c.args.size();
    // The first draw and views outside the history have no previous draw, so the change functions
    // then compare with 0.
    const bool has_previous = view.valid() && view.current > 1;
    std::int32_t result = 0;
    switch (c.func) {
        case Func::max:
            // With no arguments max gives -1 and min gives 999999, their starting values.
            result = -1;
            for (std::size_t i = 0; i < k; ++i)
                result = std::max(result, args[i]);
            break;
        case Func::min:
            result = 999999;
            for (std::size_t i = 0; i < k; ++i)
                result = std::min(result, args[i]);
            break;
        case Func::mid:
            result = middle_of(args, k);
            break;
        case Func::if_:
            // The condition first, the "else" value last, the "then" value second when there
            // are three: if(c,x) is x when c is 0 and 0 otherwise.
            result = args[0] != 0 ? (k >= 3 ? args[1] : 0) : args[k - 1];
            break;
        case Func::abs:
            // Only the last argument is used.
            result = absolute(args[k - 1]);
            break;
        case Func::getylz:
        case Func::getzfylz:
            // Both names give the omission of the walked program at this draw.
            result = omission(c.walked, view);
            break;
        case Func::getzf: {
            const std::int64_t now = argument(c.walked, view);
            // Absolute change of the walked value from the previous draw: 3 now after 8 gives 5.
            const std::int64_t before = has_previous ? argument(c.walked, view.back(1)) : 0;
            result = absolute(now - before);
            break;
        }
        case Func::getylzzf: {
            const std::int64_t now = omission(c.walked, view);
            // The same change, taken of the omission instead of the value.
            const std::int64_t before = has_previous ? omission(c.walked, view.back(1)) : 0;
            result = absolute(now - before);
            break;
        }
        case Func::getzb:
            // Reads the slot directly at the view, which the caller has already shifted.
            result = source_.value(code_.slots[static_cast<std::size_t>(c.slot)], view);
            break;
    }
    stack.resize(base);
    return result;
}

// The text is read once, and the code is held behind a shared pointer to const, so copies of the
// formula share it.
CompiledFormula::CompiledFormula(std::string_view text, const IndicatorSource& source)
    : text_(text),
      code_(std::make_shared<const FormulaCode>(formula_detail::read_formula(text, source))) {}

FormulaResult CompiledFormula::evaluate(const DrawView& view, const IndicatorSource& source,
                                        FormulaScratch& scratch) const {
    return FormulaRunner(*code_, source, scratch).evaluate(view);
}

FormulaResult CompiledFormula::evaluate(const DrawView& view, const IndicatorSource& source) const {
    // A fresh scratch per call, and each call builds a fresh runner, so nothing is remembered
    // between calls.
    FormulaScratch scratch;
    return evaluate(view, source, scratch);
}

std::vector<FormulaResult> CompiledFormula::evaluate_column(const DrawView& history,
                                                            const IndicatorSource& source,
                                                            FormulaScratch& scratch) const {
    // One runner serves the whole column, so its stamp stays fixed and walked values computed at
    // one draw are reused at later ones.
    FormulaRunner runner(*code_, source, scratch);
    std::vector<FormulaResult> column;
    column.reserve(static_cast<std::size_t>(std::max(history.count, 0)));
    for (int n = 1; n <= history.count; ++n)
        column.push_back(runner.evaluate(history.at(n)));
    return column;
}

std::optional<std::vector<FormulaResult>> CompiledFormula::evaluate_column(
    const DrawView& history, const IndicatorSource& source, FormulaScratch& scratch,
    const std::function<bool(std::int64_t, std::int64_t)>& progress) const {
    constexpr int kDrawsPerReport = 256;
    // Without a callback this is the plain column.
    if (!progress) return evaluate_column(history, source, scratch);
    FormulaRunner runner(*code_, source, scratch);
    std::vector<FormulaResult> column;
    const int count = std::max(history.count, 0);
    column.reserve(static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) {
        column.push_back(runner.evaluate(history.at(n)));
        // Reports after every 256th draw and after the last, so 600 draws report at 256, 512 and
        // 600. A false answer drops the partial column, and an empty history never calls progress.
        if ((n % kDrawsPerReport == 0 || n == count) && !progress(n, count)) return std::nullopt;
    }
    return column;
}

}  // namespace duzuvad
