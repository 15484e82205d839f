#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/formula/indicator_source.h"

// The compiled form of a formula: the reader's single left-to-right pass written down as steps,
// so that running them per draw does exactly what reading the text would do, error points
// included.
namespace duzuvad::formula_detail {

enum class Op : std::uint8_t {
    none,
    add,
    sub,
    mul,
    div,
    mod,
    fold,    // "!"
    both,    // "&"
    either,  // "#"
    greater,
    less,
    equal,
};

Op op_of(char c);  // Op::none for a character that is no operator

// The result of applying an operator; fatal is set (and value untouched) where there is none.
struct Applied {
    std::int32_t value = 0;
    const char* fatal = nullptr;
};
Applied apply_op(Op op, std::int32_t left, std::int32_t right);

enum class Step : std::uint8_t {
    number,      // right operand arg
    indicator,   // right operand: slot arg, read shift draws away
    call,        // right operand: call arg, evaluated shift draws away
    open,        // "(": save the value so far, start from zero
    close,       // ")": the saved value op the group's value
    done,        // the reading ends without an error
    fail,        // the reading ends with message arg
    fail_quiet,  // the reading ends with no message of its own
    fail_fatal,  // the whole evaluation ends with message arg, even inside an argument
};

struct Instr {
    Step step = Step::done;
    Op op = Op::none;  // how the right operand (or, for close, the group) joins the value so far
    std::int32_t arg = 0;
    std::int32_t shift = 0;
};

enum class Func : std::uint8_t {
    max,
    min,
    mid,
    abs,
    getylz,
    getzf,
    getylzzf,
    getzb,
    getzfylz,
    if_
};

struct Call {
    Func func = Func::max;
    // Programs of the arguments evaluated once at the call's draw, in order: every argument for
    // max, min, mid, if and abs; the ones before the last (evaluated, then ignored) for the others.
    std::vector<int> args;
    // The program walked back through the history (getylz and the like), or -1.
    int walked = -1;
    // The indicator slot of getzb, or -1.
    int slot = -1;
};

struct Program {
    std::vector<Instr> steps;
    bool walked = false;  // evaluated at many draws: worth remembering per draw
};

struct FormulaCode {
    std::vector<Program> programs;  // programs[0] is the formula itself
    std::vector<Call> calls;
    std::vector<IndicatorSlot> slots;
    std::vector<std::string> messages;
    bool walks = false;  // some program is walked back through the history
};

// Function nesting beyond this ends the evaluation; it keeps reading and evaluation off deep
// recursion.
inline constexpr int kMaxNesting = 50;

FormulaCode read_formula(std::string_view text, const IndicatorSource& source);

}  // namespace duzuvad::formula_detail
