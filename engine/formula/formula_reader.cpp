/*
 * Turns formula text into a FormulaCode, reading each text once from left to right. Reader::read
 * writes each piece (number, indicator, call, bracket) as an Instr that carries the operator
 * joining it to the value so far, and ends every program with exactly one done or fail step.
 * read_call reads a function call's argument texts into further programs through read, one level
 * deeper, and records them as a Call. Indicator names go through slot, which resolves each
 * distinct name once via the IndicatorSource. Fail steps refer to messages by their index in
 * code.messages.
 */
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "engine/formula/formula_code.h"
#include "engine/formula/formula_messages.h"

namespace duzuvad::formula_detail {
namespace {

namespace msg = formula_messages;

// Any shift longer than the history stops at its first or last draw, so larger ones need no room.
constexpr std::int64_t kShiftLimit = 1'000'000'000;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// A piece starts with a digit (a number), a letter (an indicator or function name), "(" or "[" (a
// shift); an operator such as a leading "-" does not start one.
bool starts_piece(char c) {
    return is_digit(c) || is_letter(c) || c == '(' || c == '[';
}
// What may follow a number or a function call.
bool ends_piece(char c) {
    // A blank counts as an end because the reading stops at the first blank.
    return op_of(c) != Op::none || c == ')' || c == ' ';
}
// A name also ends at "(", where it becomes a function call.
bool ends_name(char c) {
    return ends_piece(c) || c == '(';
}

// Exact, case-sensitive match against the ten names; "Max" or an unknown name gives nullopt.
std::optional<Func> function_named(std::string_view name) {
    struct Named {
        std::string_view name;
        Func func;
    };
    static constexpr Named kFunctions[] = {
        {"max", Func::max},           {"min", Func::min},
        {"mid", Func::mid},           {"abs", Func::abs},
        {"getylz", Func::getylz},     {"getzf", Func::getzf},
        {"getylzzf", Func::getylzzf}, {"getzb", Func::getzb},
        {"getzfylz", Func::getzfylz}, {"if", Func::if_},
    };
    for (const Named& f : kFunctions)
        if (f.name == name) return f.func;
    return std::nullopt;
}

// The ")" that brings the count of brackets opened at `open` back to zero.
std::size_t matching_paren(std::string_view text, std::size_t open) {
    // Expects text[open] to be "(" and returns npos if the text ends first; for "max(1,(2))" with
    // open 3, depth goes 1, 2, 1 and reaches 0 at the last character.
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

// Splits at every comma, bracketed ones included, so the result always has one part more than
// there are commas; an empty body gives one empty part, which keeps parts.back() in read_call
// valid.
std::vector<std::string_view> split_arguments(std::string_view body) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= body.size(); ++i) {
        if (i == body.size() || body[i] == ',') {
            parts.push_back(body.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Fills one FormulaCode; slot_of_ maps each indicator name already resolved to its slot index, and
// its transparent comparator lets a string_view be looked up without a copy.
class Reader {
public:
    Reader(FormulaCode& code, const IndicatorSource& source) : code_(code), source_(source) {}

    // Reads one formula text (the formula itself or a function argument) into a new program and
    // returns its index.
    int read(std::string_view text, int depth);

private:
    enum class Expect { start, after_operator, after_open };

    int read_call(Func func, std::string_view body, int depth);
    int slot(std::string_view name);
    // The index becomes the arg of a fail step; equal texts are stored again, not merged.
    int message(std::string text) {
        code_.messages.push_back(std::move(text));
        return static_cast<int>(code_.messages.size()) - 1;
    }

    FormulaCode& code_;
    const IndicatorSource& source_;
    std::map<std::string, int, std::less<>> slot_of_;
};

// The index is taken before anything is read, so nested reads for call arguments get later indices
// and programs[0] stays the outer formula. Steps are built in a local vector and moved in by index
// at the end, because nested reads grow code_.programs and may move its elements.
int Reader::read(std::string_view text, int depth) {
    const int index = static_cast<int>(code_.programs.size());
    code_.programs.emplace_back();
    std::vector<Instr> steps;
    auto finish = [&](Step step, int arg = 0) {
        steps.push_back(Instr{step, Op::none, arg, 0});
        code_.programs[static_cast<std::size_t>(index)].steps = std::move(steps);
        return index;
    };
    // The depth check comes first, so an over-deep empty argument still ends the whole evaluation.
    if (depth > kMaxNesting) return finish(Step::fail_fatal, message(msg::kTooDeep));
    // An empty argument, as in max(1,), also ends here.
    if (text.empty()) return finish(Step::fail, message(msg::kEmpty));

    const std::size_t n = text.size();
    std::size_t pos = 0;
    // The operator joining the next piece; none for the first piece of the text or of a group.
    Op op = Op::none;
    std::vector<Op> open_ops;  // the pending operator at each open "("
    Expect expect = Expect::start;
    for (;;) {
        // "-5" ends quietly, "1+" gives kAfterOperator and "()" gives kAfterOpen.
        if (pos >= n || !starts_piece(text[pos])) {
            if (expect == Expect::start) return finish(Step::fail_quiet);
            return finish(Step::fail, message(expect == Expect::after_operator ? msg::kAfterOperator
                                                                               : msg::kAfterOpen));
        }
        char c = text[pos];
        // The group's first piece joins with none; the operator before "(" waits in open_ops for
        // the matching ")".
        if (c == '(') {
            steps.push_back(Instr{Step::open, op, 0, 0});
            open_ops.push_back(op);
            op = Op::none;
            ++pos;
            expect = Expect::after_open;
            continue;
        }
        std::int32_t shift = 0;
        // A shift is "[", an optional sign, digits and "]", and must be followed by a letter, so
        // it only ever applies to an indicator or a call: "[-3]abc" gives abc a shift of -3 and
        // "[]abc" a shift of 0.
        if (c == '[') {
            ++pos;
            bool negative = false;
            if (pos < n && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
            std::int64_t amount = 0;
            for (; pos < n && is_digit(text[pos]); ++pos)
                amount = std::min(amount * 10 + (text[pos] - '0'), kShiftLimit);
            if (pos >= n || text[pos] != ']')
                return finish(Step::fail, message(msg::kShiftBracket));
            ++pos;
            if (pos >= n || !is_letter(text[pos]))
                return finish(Step::fail, message(msg::kShiftTarget));
            shift = static_cast<std::int32_t>(negative ? -amount : amount);
            c = text[pos];
        }
        // With a shift, c is already known to be a letter, so only an unshifted number gets here.
        if (is_digit(c)) {
            std::int64_t value = 0;
            // Clamping at INT32_MAX + 1 keeps the sum in range however many digits follow, while
            // still telling a too-large number apart.
            for (; pos < n && is_digit(text[pos]); ++pos)
                value = std::min<std::int64_t>(
                    value * 10 + (text[pos] - '0'),
                    std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1);
            // A character glued to a number is checked before its size, so "99999999999a" gives
            // kNumber rather than kNumberTooLarge.
            if (pos < n && !ends_piece(text[pos])) return finish(Step::fail, message(msg::kNumber));
            if (value > std::numeric_limits<std::int32_t>::max())
                return finish(Step::fail_fatal, message(msg::kNumberTooLarge));
            steps.push_back(Instr{Step::number, op, static_cast<std::int32_t>(value), 0});
        } else {
            const std::size_t start = pos;
            // Everything up to an operator, ")", a blank or "(" belongs to the name, so a name
            // starts with a letter but may hold digits or other signs.
            while (pos < n && !ends_name(text[pos]))
                ++pos;
            const std::string_view name = text.substr(start, pos - start);
            if (pos < n && text[pos] == '(') {
                std::optional<Func> func = function_named(name);
                if (!func) return finish(Step::fail, message(std::string(name) + msg::kNoFunction));
                // Brackets inside the body are counted, so the call ends at its own ")"; then only
                // the end, an operator, ")" or a blank may follow, so "max(1,2)3" gives
                // kAfterCall.
                const std::size_t close = matching_paren(text, pos);
                if (close == std::string_view::npos) return finish(Step::fail, message(msg::kBody));
                if (close + 1 < n && !ends_piece(text[close + 1]))
                    return finish(Step::fail, message(msg::kAfterCall));
                // The body goes in at this depth; read_call reads each argument one level deeper.
                const int call = read_call(*func, text.substr(pos + 1, close - pos - 1), depth);
                steps.push_back(Instr{Step::call, op, call, shift});
                pos = close + 1;
            } else {
                // The slot index is shared by every use of the same name in this formula.
                steps.push_back(Instr{Step::indicator, op, slot(name), shift});
            }
        }
        // After a piece: an operator, ")", a blank or the end. After a ")" anything else ends the
        // reading quietly, so (1+2)3 is 3.
        for (;;) {
            // A blank ends the reading as the end does, so "1+2 abc" reads as 1+2.
            if (pos >= n || text[pos] == ' ') return finish(Step::done);
            const Op next = op_of(text[pos]);
            if (next != Op::none) {
                op = next;
                ++pos;
                expect = Expect::after_operator;
                break;
            }
            // Only text after a ")" can be something else here: a number, name or call has already
            // been checked to be followed by an operator, ")", a blank or the end.
            if (text[pos] != ')') return finish(Step::done);
            // A ")" with no open "(" fails; a "(" still open at the end gets no close step.
            if (open_ops.empty()) return finish(Step::fail, message(msg::kParen));
            // The close carries the operator that stood before its "(", which joins the group's
            // value to the value saved at open.
            steps.push_back(Instr{Step::close, open_ops.back(), 0, 0});
            open_ops.pop_back();
            ++pos;
        }
    }
}

int Reader::read_call(Func func, std::string_view body, int depth) {
    const std::vector<std::string_view> parts = split_arguments(body);
    // These five read every argument as a formula; the others read all but the last, whose text is
    // handled below. parts is never empty, so parts.size() - 1 cannot wrap.
    const bool uses_all = func == Func::max || func == Func::min || func == Func::mid ||
                          func == Func::if_ || func == Func::abs;
    Call call;
    call.func = func;
    const std::size_t evaluated_here = uses_all ? parts.size() : parts.size() - 1;
    for (std::size_t i = 0; i < evaluated_here; ++i)
        call.args.push_back(read(parts[i], depth + 1));
    const std::string_view last = parts.back();
    // The last argument becomes the walked program; for getzfylz the wrapped text sits at depth +
    // 1 and its inner argument at depth + 2.
    if (func == Func::getylz || func == Func::getzf || func == Func::getylzzf) {
        call.walked = read(last, depth + 1);
    } else if (func == Func::getzfylz) {
        // The omission of the formula getzf(last), read as that text.
        call.walked = read("getzf(" + std::string(last) + ")", depth + 1);
    } else if (func == Func::getzb) {
        // For getzb the last argument is taken as an indicator name, not read as a formula.
        call.slot = slot(last);
    }
    // Only the getylz, getzf, getylzzf and getzfylz branches set walked.
    if (call.walked >= 0) {
        code_.programs[static_cast<std::size_t>(call.walked)].walked = true;
        code_.walks = true;
    }
    code_.calls.push_back(std::move(call));
    return static_cast<int>(code_.calls.size()) - 1;
}

// Each distinct name is resolved by the source once per formula; later uses reuse its index.
int Reader::slot(std::string_view name) {
    auto it = slot_of_.find(name);
    if (it != slot_of_.end()) return it->second;
    code_.slots.push_back(source_.resolve(name));
    const int index = static_cast<int>(code_.slots.size()) - 1;
    slot_of_.emplace(std::string(name), index);
    return index;
}

}  // namespace

FormulaCode read_formula(std::string_view text, const IndicatorSource& source) {
    FormulaCode code;
    // A fresh Reader per formula, so slot sharing never spans formulas; the returned index is
    // always 0 and is dropped.
    Reader(code, source).read(text, 0);
    return code;
}

}  // namespace duzuvad::formula_detail
