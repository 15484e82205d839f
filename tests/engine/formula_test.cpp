/*
 * Drives the formula compiler and evaluator over a six-draw history through a fake indicator
 * source. The tests pin down strict left-to-right operators, where reading stops, which errors
 * carry which message and partial value, wrapping 32-bit arithmetic, the built-in functions,
 * bracketed draw shifts, and the walking functions that look back through earlier draws. Each
 * formula is compiled once against the source and then evaluated at a draw view. The walking tests
 * reuse one scratch across draws and compare single-draw results with a whole column. The last
 * tests cover tgs's sticky error and check_formula's text checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/formula/compiled_formula.h"
#include "engine/formula/formula_messages.h"
#include "engine/formula/tgs.h"

namespace duzuvad {
namespace {

namespace msg = formula_messages;

// Six draws. Sums (z_hz) 27 76 79 84 89 27, tails (z_hw) 7 6 9 4 9 7, repeats of the previous
// draw (z_cmgs) 0 2 0 0 0 0.
const std::vector<DrawRecord> kHistory = [] {
    // Five main numbers then two specials per draw. The fake codes read only the first five, so
    // the specials never enter a sum.
    const int numbers[6][7] = {{1, 2, 3, 10, 11, 1, 2},   {3, 7, 11, 20, 35, 5, 9},
                               {4, 8, 15, 22, 30, 1, 12}, {5, 9, 16, 23, 31, 3, 4},
                               {6, 10, 17, 24, 32, 2, 6}, {1, 2, 3, 10, 11, 1, 2}};
    std::vector<DrawRecord> h(7);  // slot 0 unused: draws count from 1
    for (int d = 0; d < 6; ++d) {
        // Field 0 holds the issue, so number i lands at field i + 1.
        h[d + 1][0] = 2021001 + d;
        for (int i = 0; i < 7; ++i)
            h[d + 1][i + 1] = numbers[d][i];
    }
    return h;
}();

DrawView at_draw(int n) {
    // Six draws with the given one current. Draw 0 is what the column tests pass to
    // evaluate_column.
    return DrawView{kHistory.data(), 6, n};
}

// A handful of codes, enough to see which draw a piece was read at; counts the reads.
class FakeSource : public IndicatorSource {
public:
    using Fn = std::function<std::int32_t(const DrawView&)>;
    FakeSource() {
        for (int k = 1; k <= 5; ++k)
            codes_["z_num" + std::to_string(k)] = [k](const DrawView& v) { return v.field(k); };
        codes_["z_hz"] = [](const DrawView& v) { return sum(v); };
        codes_["z_hw"] = [](const DrawView& v) { return sum(v) % 10; };
        // Counts how many of this draw's five numbers match any of the previous draw's. At draw 2,
        // 3 and 11 recur from draw 1, giving 2.
        codes_["z_cmgs"] = [](const DrawView& v) {
            int n = 0;
            if (v.current > 1)
                for (int i = 1; i <= 5; ++i)
                    for (int j = 1; j <= 5; ++j)
                        n += v.field(i) == v.back(1).field(j);
            return n;
        };
        // A code with colons and a bar, so getzb tests can see that the whole text is passed as
        // one code.
        codes_["c_x:a|b:1"] = [](const DrawView&) { return 42; };
    }
    IndicatorSlot resolve(std::string_view code) const override {
        auto it = codes_.find(std::string(code));
        // Unknown codes resolve to an empty slot, which value() turns into -999, so a test can
        // tell an unresolved name from a real 0.
        if (it == codes_.end()) return {-1, nullptr};
        return {0, std::make_shared<Fn>(it->second)};
    }
    std::int32_t value(const IndicatorSlot& slot, const DrawView& view) const override {
        // Counted before any check, so every read, even of an unknown code, shows up in reads.
        ++reads;
        if (!slot.data) return -999;
        // An invalid view gives 0 without calling the stored function, so no draw outside the
        // history is touched.
        return view.valid() ? (*static_cast<const Fn*>(slot.data.get()))(view) : 0;
    }
    // Mutable because value() is const; the nesting test reads it after one evaluation.
    mutable long reads = 0;

private:
    static std::int32_t sum(const DrawView& v) {
        return v.field(1) + v.field(2) + v.field(3) + v.field(4) + v.field(5);
    }
    std::map<std::string, Fn> codes_;
};

struct Case {
    std::string formula;
    bool ok;
    std::int32_t value;
    std::string error = {};  // expected message when not ok
};

// Compiles each formula against one fake source and evaluates it at the same draw. Checks success,
// the value reached and the exact message.
void expect_cases(const std::vector<Case>& cases, int draw) {
    FakeSource source;
    for (const Case& c : cases) {
        SCOPED_TRACE("formula " + c.formula + " at draw " + std::to_string(draw));
        FormulaResult r = CompiledFormula(c.formula, source).evaluate(at_draw(draw), source);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.error, c.error);
    }
}

// At draw 2 z_hz is 76 and z_hw is 6. "2+3*4" reads as (2+3)*4 = 20. "23!10" takes 10 away while
// the left side is above 10: 23, 13, 3. "20!10" stops at 10 because 10 is not above 10.
TEST(Formula, ReadsLeftToRightWithoutPrecedence) {
    expect_cases(
        {
            {"2+3*4", true, 20},
            {"2+(3*4)", true, 14},
            {"10-2-3", true, 5},
            {"7/2", true, 3},
            {"0-7/2", true, -3},
            {"0-7%2", true, -1},
            {"z_hz%10", true, 6},
            {"z_hz-z_hw", true, 70},
            {"23!10", true, 3},
            {"20!10", true, 10},
            {"7!10", true, 7},
            {"0-5!0", true, -5},  // the fold never starts when L <= R
            {"5&0", true, 0},
            {"5#0", true, 1},
            {"0#0", true, 0},
            {"3>2", true, 1},
            {"3<2", true, 0},
            {"3=3", true, 1},
            {"((1+2)*(3+4))", true, 21},
            {"(((((((1+1)))))))*3", true, 6},  // deeper than five open groups still works
            {"(z_hz)+1", true, 77},
            {"z_hz 100", true, 76},  // a blank ends the formula
            {"1 +2", true, 1},
            {"(1+2)3", true, 3},  // after ")" anything but an operator ends the reading
            {"(1+2)z_hz", true, 3},
            {"5+(1+2", true, 3},  // open groups: the innermost group's value
            {"(1+(2", true, 2},
            {"z_hz,1", true, -999},  // a name runs on through "," and brackets
            {"z_hz[1]", true, -999},
            {"nosuchcode", true, -999},
            {"007", true, 7},
        },
        2);
}

// A failed evaluation keeps the value read before the fault, so "z_hz+" stops at 76. A leading "-"
// or blank fails with no message, which leaves tgs's previous error in place.
TEST(Formula, ErrorsStopWithTheirMessageAndTheValueReached) {
    expect_cases(
        {
            {"", false, 0, msg::kEmpty},
            {"-7", false, 0},  // no message of its own
            {" 1", false, 0},
            {"z_hz+", false, 76, msg::kAfterOperator},
            {"1+ 2", false, 1, msg::kAfterOperator},
            {"1+)", false, 1, msg::kAfterOperator},
            {"(+1)", false, 0, msg::kAfterOpen},
            {"()", false, 0, msg::kAfterOpen},
            {"5+(", false, 0, msg::kAfterOpen},
            {"1)", false, 1, msg::kParen},
            {"(1))", false, 1, msg::kParen},
            {"z_hz)", false, 76, msg::kParen},
            {"12a", false, 0, msg::kNumber},
            {"1+12(", false, 1, msg::kNumber},
            {"1,2", false, 0, msg::kNumber},
            {"[-1x]z_hz", false, 0, msg::kShiftBracket},
            {"[1", false, 0, msg::kShiftBracket},
            {"[1-]z_hz", false, 0, msg::kShiftBracket},
            {"foo(1)", false, 0, std::string("foo") + msg::kNoFunction},
            {"3*foo(1", false, 3, std::string("foo") + msg::kNoFunction},
            {"MAX(1,2)", false, 0, std::string("MAX") + msg::kNoFunction},
            {"z_hz(1)", false, 0, std::string("z_hz") + msg::kNoFunction},
            {"max(1,2", false, 0, msg::kBody},
            {"abs(1)2", false, 0, msg::kAfterCall},
            {"4+abs(1)(", false, 4, msg::kAfterCall},
        },
        2);
}

// At draw 3 z_cmgs is 0, so z_hz/z_cmgs divides by zero even though the condition is 0, because
// every argument is evaluated. At draw 2 z_cmgs is 2 and the same formula gives 76 / 2 = 38.
TEST(Formula, ArithmeticWithoutAResultIsAnError) {
    expect_cases(
        {
            {"7/0", false, 7, msg::kDivideByZero},
            {"7%(1-1)", false, 0, msg::kDivideByZero},
            {"5!0", false, 5, msg::kFoldNotPositive},
            {"5!(0-2)", false, -2, msg::kFoldNotPositive},
            {"99999999999", false, 0, msg::kNumberTooLarge},
            {"1+2147483648", false, 1, msg::kNumberTooLarge},
            // Inside an argument too, and in the branch of if that is not taken.
            {"max(1,2/0)", false, 0, msg::kDivideByZero},
            {"if(z_cmgs,z_hz/z_cmgs,0)", false, 0, msg::kDivideByZero},
            {"2+abs(99999999999)", false, 2, msg::kNumberTooLarge},
        },
        3);
    // Wrapping 32-bit arithmetic; "&" asks for two non-zero operands, not a non-zero product.
    expect_cases(
        {
            {"2147483647+1", true, INT32_MIN},
            {"65536*65536", true, 0},
            {"65536&65536", true, 1},
            {"(0-2147483647-1)/(0-1)", true, INT32_MIN},
            {"(0-2147483647-1)%(0-1)", true, 0},
            {"abs(0-2147483647-1)", true, INT32_MIN},
            {"2147483647!(0-2147483647-1)", false, INT32_MIN, msg::kFoldNotPositive},
            {"if(z_cmgs,z_hz/z_cmgs,0)", true, 38},
        },
        2);
}

// mid picks the argument nearest the mean. In mid(1,2,9) the mean is 4: 2 is 2 away and 9 is 5
// away. In mid(0-1,0-2,0-4) the mean is -7/3, about -2.33, so the nearest value is -2.
TEST(Formula, FunctionsAndTheirArguments) {
    expect_cases(
        {
            {"max(0-5,0-3)", true, -1},
            {"min(4,9)", true, 4},
            {"min(1000000)", true, 999999},
            {"mid(1,2,9)", true, 2},
            {"mid(1,3)", true, 1},  // mean 2.0: a tie, the earliest wins
            // Mean 2.45 rounds to 2.4, so 2 is nearer than 3 (2.5 would make them tie).
            {"mid(3,3,3,3,3,3,3,3,3,2,2,2,2,2,2,2,2,2,2,2)", true, 2},
            {"mid(0-1,0-2,0-4)", true, -2},
            // An argument cannot start with "-": it stops at once and counts as 0.
            {"max(-5,2)", true, 2},
            {"min(-5,2)", true, 0},
            {"max(z_hz+,3)", true, 76},    // a broken argument counts with what it reached
            {"max(1,max(2,3))", true, 3},  // split at every comma: 1, max(2 and 3)
            {"max(1,abs(0-7))", true, 7},
            {"max()", true, 0},
            {"if(1,5,6)", true, 5},
            {"if(0,5,6)", true, 6},
            {"if(0,5)", true, 5},
            {"if(1,5)", true, 0},
            {"if(0,5,6,7)", true, 7},
            {"if(7)", true, 0},
            {"abs(0-5)", true, 5},
            {"abs(0-5,3)", true, 3},  // one-argument functions take the last
            {"abs(2 9)", true, 2},    // a blank ends the argument
            {"getzb(c_x:a|b:1)+1", true, 43},
            {"getzb(z_hz,c_x:a|b:1)", true, 42},
            {"getzb(z_hz 1)", true, -999},  // the code is the whole text
            {"max(1,2)*2", true, 4},
        },
        2);
}

// A shift moves the draw that a single name or call is read at, clamped to the history. At draw 2,
// [-1] reads draw 1 and [9] reads draw 6. At draw 1, [-1] stays at draw 1.
TEST(Formula, ShiftsReadOneNameAtAnotherDraw) {
    struct ShiftCase {
        std::string formula;
        int draw;
        std::int32_t value;
    };
    const std::vector<ShiftCase> cases = {
        {"[-1]z_hz+z_hz", 2, 27 + 76},
        {"[-1]z_hz+z_hz", 1, 27 + 27},      // stops at the first draw
        {"[-1]z_hz+[-1]z_hz", 3, 76 + 76},  // shifts never add up
        {"[+1]z_hz", 2, 79},
        {"[]z_hz", 2, 76},
        {"[9]z_hz", 2, 27},  // stops at the last draw
        {"[-99999999999]z_hz", 4, 27},
        {"[-1]max(z_hz,z_num1)+z_hz", 3, 76 + 79},  // the call is read there, not what follows
        {"[-2]getzf(z_hz)", 5, 3},
    };
    FakeSource source;
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(c.formula);
        FormulaResult r = CompiledFormula(c.formula, source).evaluate(at_draw(c.draw), source);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.value, c.value);
    }
    // A shift must be followed by a name or a call. A number, a group or nothing is refused with
    // kShiftTarget.
    expect_cases({{"[1]5", false, 0, msg::kShiftTarget},
                  {"[-1](z_hz)", false, 0, msg::kShiftTarget},
                  {"1+[-1]", false, 1, msg::kShiftTarget}},
                 2);
}

// getylz counts the draws since the value last appeared, or all earlier draws if it never did.
// z_hw at draw 5 is 9, last seen at draw 3, giving 1; at draw 6 it is 7, last seen at draw 1,
// giving 4. getzf is the distance from the previous draw's value, and the value itself at draw 1:
// 76 - 27 = 49.
TEST(Formula, WalkingFunctionsLookBackThroughTheHistory) {
    // Per draw: z_hz 27 76 79 84 89 27; getylz(z_hw) 0 1 2 3 1 4; getzf(z_hz) 27 49 3 5 5 62.
    const std::vector<std::pair<std::string, std::vector<std::int32_t>>> columns = {
        {"getylz(z_hw)", {0, 1, 2, 3, 1, 4}},
        {"getylz(z_hz)", {0, 1, 2, 3, 4, 4}},
        {"getylz(9,z_hz)", {0, 1, 2, 3, 4, 4}},
        {"getzf(z_hz)", {27, 49, 3, 5, 5, 62}},
        {"getzf(z_hz-z_hw)", {20, 50, 0, 10, 0, 60}},
        {"getylzzf(z_hw)", {0, 1, 1, 1, 2, 3}},
        {"getzfylz(z_hz)", {0, 1, 2, 3, 0, 5}},
        {"getylz(getylz(z_hw))", {0, 1, 2, 3, 2, 5}},
        {"getzf(getzf(z_hz))", {27, 22, 46, 2, 0, 57}},
        {"getylz(z_hw)%2", {0, 1, 0, 1, 1, 0}},
        {"getylz([-1]z_hz)", {0, 0, 2, 3, 4, 5}},
    };
    FakeSource source;
    for (const auto& [formula, expected] : columns) {
        CompiledFormula f(formula, source);
        // One scratch per formula is shared by the six single-draw evaluations and the column, so
        // state wrongly carried between draws would show up here.
        FormulaScratch scratch;
        for (int d = 1; d <= 6; ++d) {
            SCOPED_TRACE(formula + " at draw " + std::to_string(d));
            FormulaResult r = f.evaluate(at_draw(d), source, scratch);
            EXPECT_TRUE(r.ok);
            EXPECT_EQ(r.value, expected[static_cast<std::size_t>(d - 1)]);
        }
        std::vector<std::int32_t> column;
        // The column must match the six single-draw results in draw order.
        for (const FormulaResult& r : f.evaluate_column(at_draw(0), source, scratch))
            column.push_back(r.value);
        EXPECT_EQ(column, expected) << formula << " as a column";
    }
}

TEST(Formula, WalkingFunctionsFailOnlyAtDrawsTheyVisit) {
    // z_hz%(z_num1-4) per draw: 0 0 (divides by 0) 0 1 0.
    // z_hz!(5-z_num1) per draw: 3 2 1 (right side 0) (right side -1) 3.
    // z_hz%(z_num1-4) with z_hz one draw back: 0 0 (divides by 0) 0 0 2.
    const auto fails = std::nullopt;
    struct Walk {
        std::string formula;
        std::string error;  // at every draw that fails
        std::vector<std::optional<std::int32_t>> values;
    };
    // At draw 5 getylz looks for the value 1, which was never seen, so it walks back through draw
    // 3 and fails. At draw 6 it finds 0 at draw 4, with one draw between, and gives 1.
    const std::vector<Walk> walks = {
        // Draw 6 finds its value at draw 4 and never reaches draw 3.
        {"getylz(z_hz%(z_num1-4))", msg::kDivideByZero, {0, 0, fails, fails, fails, 1}},
        {"getzf(z_hz%(z_num1-4))", msg::kDivideByZero, {0, 0, fails, fails, 1, 1}},
        {"getylzzf(z_hz%(z_num1-4))", msg::kDivideByZero, {0, 0, fails, fails, fails, fails}},
        {"getzfylz(z_hz%(z_num1-4))", msg::kDivideByZero, {0, 0, fails, fails, fails, 0}},
        {"getylz(getzf(z_hz%(z_num1-4)))", msg::kDivideByZero, {0, 0, fails, fails, fails, 0}},
        {"getylz(getylz(z_hz%(z_num1-4)))", msg::kDivideByZero, {0, 0, fails, fails, fails, fails}},
        {"getylz(1,z_hz%(z_num1-4))", msg::kDivideByZero, {0, 0, fails, fails, fails, 1}},
        {"[-1]getzf(z_hz%(z_num1-4))", msg::kDivideByZero, {0, 0, 0, fails, fails, 1}},
        {"getylz([-1]z_hz%(z_num1-4))", msg::kDivideByZero, {0, 0, fails, fails, 0, fails}},
        {"getylz(z_hz!(5-z_num1))", msg::kFoldNotPositive, {0, 1, 2, fails, fails, fails}},
        {"getylzzf(z_hz!(5-z_num1))", msg::kFoldNotPositive, {0, 1, 1, fails, fails, fails}},
        {"getzf(z_hz!(5-z_num1))", msg::kFoldNotPositive, {3, 1, 1, fails, fails, fails}},
    };
    FakeSource source;
    for (const Walk& w : walks) {
        const CompiledFormula f(w.formula, source);
        FormulaScratch scratch;
        // The column is computed once, before the single-draw evaluations reuse the same scratch.
        const std::vector<FormulaResult> column = f.evaluate_column(at_draw(0), source, scratch);
        for (int d = 1; d <= 6; ++d) {
            SCOPED_TRACE(w.formula + " at draw " + std::to_string(d));
            const std::optional<std::int32_t>& want = w.values[static_cast<std::size_t>(d - 1)];
            // At this draw of the whole history, of the history that ends with it, and in a
            // column: a later draw changes nothing.
            for (const FormulaResult& r :
                 {f.evaluate(at_draw(d), source, scratch),
                  f.evaluate(DrawView{kHistory.data(), d, d}, source, scratch),
                  column[static_cast<std::size_t>(d - 1)]}) {
                EXPECT_EQ(r.ok, want.has_value());
                EXPECT_EQ(r.value, want.value_or(0));
                EXPECT_EQ(r.error, want ? "" : w.error);
            }
        }
    }
}

TEST(Formula, NestedWalkingReadsEachDrawOnce) {
    std::string formula = "z_hz";
    // Thirty nested getzf each look at the current and previous draw. At most 6 reads means the
    // levels share their reads of z_hz instead of multiplying them.
    for (int i = 0; i < 30; ++i)
        formula = "getzf(" + formula + ")";
    FakeSource source;
    FormulaResult r = CompiledFormula(formula, source).evaluate(at_draw(6), source);
    EXPECT_TRUE(r.ok);
    EXPECT_LE(source.reads, 6);
}

TEST(Formula, NestingBeyondTheLimitIsAnError) {
    auto nested = [](int depth) {
        std::string f = "1";
        for (int i = 0; i < depth; ++i)
            f = "abs(" + f + ")";
        return f;
    };
    // Fifty nested calls are allowed. The fifty-first fails with kTooDeep and keeps the 2 already
    // read.
    expect_cases({{nested(50), true, 1}, {"2+" + nested(51), false, 2, msg::kTooDeep}}, 1);
}

TEST(Formula, AnInvalidViewGivesValuesWithoutReadingOutside) {
    FakeSource source;
    for (std::string formula : {"getylz(z_hz)+getzf(z_hz)+getylzzf(z_hz)", "[-1]z_hz+[1]z_hz"}) {
        // DrawView{} is an invalid view. The walking functions and shifts then give 0 instead of
        // stepping to other draws.
        FormulaResult r = CompiledFormula(formula, source).evaluate(DrawView{}, source);
        EXPECT_TRUE(r.ok) << formula;
        EXPECT_EQ(r.value, 0) << formula;
    }
}

// tgs keeps the last non-empty error. A failure without a message leaves it, and a success does
// not clear it, so the returned bool, not error(), tells whether the latest call failed.
TEST(Formula, TgsOnlyEverOverwritesItsError) {
    FakeSource source;
    tgs g(source);
    EXPECT_FALSE(g.evaluate("-7", at_draw(2)));
    EXPECT_EQ(g.error(), "");
    EXPECT_FALSE(g.evaluate("", at_draw(2)));
    EXPECT_EQ(g.error(), msg::kEmpty);
    EXPECT_FALSE(g.evaluate("-7", at_draw(2)));
    EXPECT_EQ(g.error(), msg::kEmpty);
    EXPECT_TRUE(g.evaluate("z_hz+1", at_draw(2)));
    EXPECT_EQ(g.value(), 77);
    EXPECT_EQ(g.error(), msg::kEmpty);
    // tgs also evaluates a formula compiled beforehand; getylz(z_hw) at draw 5 gives 1.
    CompiledFormula once("getylz(z_hw)", source);
    EXPECT_TRUE(g.evaluate(once, at_draw(5)));
    EXPECT_EQ(g.value(), 1);
    EXPECT_FALSE(g.evaluate("1/0", at_draw(2)));
    EXPECT_EQ(g.error(), msg::kDivideByZero);
}

// check_formula reports the message of the last check that fails. "( z_hz" fails both the blank
// check and the parenthesis count, and the parenthesis message is the one returned.
TEST(Formula, CheckFormulaShowsTheLastFailingTest) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", msg::kCheckEmpty},
        {"z_hz", ""},
        {"z_hz 100", msg::kCheckBlank},
        {"(()", msg::kCheckParens},
        {"([)", msg::kCheckBrackets},
        {"( z_hz", msg::kCheckParens},
        {"[-1]z_hz)(", ""},  // counts only, not order
        {" ", msg::kCheckBlank},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(check_formula(text), message) << text;
}

}  // namespace
}  // namespace duzuvad
