/*
 * Checks the formula compiler and evaluator against the real draw history in three ways. Formula
 * pairs must give equal values at every draw. Walking functions over expressions that fail at some
 * draws must match a reference walk written here, both per draw and as a whole column. Every
 * series-list entry must evaluate at sampled draws. Each test builds an IndicatorContext and
 * EngineIndicatorSource, compiles text into CompiledFormula, and evaluates through DrawView.
 * DrawView holds the history, the last draw's index and the draw being read; draws are numbered
 * from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/formula/compiled_formula.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/indicators/series_lists.h"
#include "tests/support/real_history.h"

namespace duzuvad {
namespace {

// The formula functions walk back on their own; the catalogue's derived codes are computed by the
// indicator engine. Both must agree at every draw of the real history.
TEST(FormulaOnRealHistory, FunctionsAgreeWithTheCatalogueSeries) {
    // A formula, the formula it must equal, and the first draw to compare; the default 1 compares
    // every draw.
    struct Pair {
        std::string formula, same_as;
        int from_draw = 1;
    };
    const std::vector<Pair> pairs = {
        {"z_hz%10", "z_hw"},
        {"z_num1+z_num2", "xh21"},
        {"z_num5-z_num1", "xc51"},
        {"max(z_num1,z_num2,z_num3,z_num4,z_num5)", "z_num5"},
        {"min(z_num1,z_num2,z_num3,z_num4,z_num5)", "z_num1"},
        {"getzb(z_hz)", "z_hz"},
        {"getzf(z_hz)", "z_hzzf"},
        {"getzf(z_num1)", "z_num1zf"},
        {"getzf(z_pd)", "z_pdzf"},
        {"getylz(z_hz)", "z_hzyl"},
        {"getylz(z_num3)", "z_num3yl"},
        {"getylz(f_num1)", "f_num1yl"},
        {"getylzzf(z_hz)", "z_hzylzf"},
        {"getylzzf(z_num1)", "z_num1ylzf"},
        {"getzfylz(z_hz)", "getylz(z_hzzf)"},
        {"abs(z_hz-[-1]z_hz)", "z_hzzf", 2},  // at the first draw [-1] reads the draw itself
    };
    const std::vector<DrawRecord>& history = test_data::real_history_slots();
    // Pins the fixture size, so the loops run over draws 1..2913.
    ASSERT_EQ(history.size(), 2914u);
    const IndicatorContext context(home_game_type(), {});
    const EngineIndicatorSource source(context);
    for (const Pair& p : pairs) {
        const CompiledFormula a(p.formula, source);
        const CompiledFormula b(p.same_as, source);
        FormulaScratch scratch;
        int differing = 0;
        for (int n = p.from_draw; n < static_cast<int>(history.size()); ++n) {
            const DrawView view{history.data(), static_cast<int>(history.size()) - 1, n};
            const FormulaResult ra = a.evaluate(view, source, scratch);
            const FormulaResult rb = b.evaluate(view, source, scratch);
            ASSERT_TRUE(ra.ok && rb.ok) << p.formula << " / " << p.same_as;
            // Reports only the first three mismatches of each pair, since the first one already
            // fails the test.
            if (ra.value != rb.value && differing++ < 3)
                ADD_FAILURE() << p.formula << " = " << ra.value << " but " << p.same_as << " = "
                              << rb.value << " at draw " << n;
        }
    }
}

// The walking functions over expressions that cannot be evaluated at some draws: evaluated per
// draw and as a column, they agree at every draw with a plain walk over the expression's values,
// which fails only where it reads a draw that failed.
TEST(FormulaOnRealHistory, WalksFailOnlyWhereTheyReadAFailingDraw) {
    const std::vector<DrawRecord>& history = test_data::real_history_slots();
    // Index of the last draw; slot 0 lies before draw 1.
    const int count = static_cast<int>(history.size()) - 1;
    const IndicatorContext context(home_game_type(), {});
    const EngineIndicatorSource source(context);
    using Column = std::vector<FormulaResult>;  // element d for draw d; element 0 unused
    // Reference for getylz: for draw d it walks back from d itself to draw 1. A failed draw met on
    // the way fails the result with that draw's error. Otherwise the result counts the draws
    // between d and the nearest earlier equal value. Example: values 7,3,5,7 at draws 1..4 give,
    // at d=4, 4-1-1 = 2.
    auto omission = [](const Column& xs) {
        Column out(xs.size());
        for (std::size_t d = 1; d < xs.size(); ++d) {
            FormulaResult& r = out[d];
            // Value when no earlier draw repeats the value: the d-1 draws before it.
            r = {true, static_cast<std::int32_t>(d - 1), ""};
            // Runs n = d, d-1, …, 1, so draw d's own failure is seen first.
            for (std::size_t n = d + 1; n-- > 1;) {
                if (!xs[n].ok) {
                    r = {false, 0, xs[n].error};
                    break;
                }
                // n < d keeps draw d from matching itself.
                if (n < d && xs[n].value == xs[d].value) {
                    r.value = static_cast<std::int32_t>(d - 1 - n);
                    break;
                }
            }
        }
        return out;
    };
    // Reference for getzf: the absolute change from the previous draw. Example: 4 then 9 gives 5.
    auto amplitude = [](const Column& xs) {
        Column out(xs.size());
        for (std::size_t d = 1; d < xs.size(); ++d) {
            // At draw 1 there is no previous draw, so it reads as an ok 0 and the result is |x1|.
            const FormulaResult before = d > 1 ? xs[d - 1] : FormulaResult{true, 0, ""};
            if (!xs[d].ok || !before.ok) {
                // When both draws failed, the current draw's error wins.
                out[d] = {false, 0, xs[d].ok ? before.error : xs[d].error};
            } else {
                out[d] = {true, std::abs(xs[d].value - before.value), ""};
            }
        }
        return out;
    };
    struct Walk {
        std::string formula;  // X stands for the expression
        std::function<Column(const Column&)> walk;
    };
    // Composed walks apply the inner function first. For example, getylzzf is the amplitude of the
    // omission column.
    const std::vector<Walk> walks = {
        {"getylz(X)", omission},
        {"getzf(X)", amplitude},
        {"getylzzf(X)", [&](const Column& xs) { return amplitude(omission(xs)); }},
        {"getzfylz(X)", [&](const Column& xs) { return omission(amplitude(xs)); }},
        {"getylz(getylz(X))", [&](const Column& xs) { return omission(omission(xs)); }},
        {"getzf(getylz(X))", [&](const Column& xs) { return amplitude(omission(xs)); }},
    };
    // Each fails at some draws, never at the first.
    for (const std::string inner : {"z_hz%(z_num2-z_num1-1)", "z_hz!(z_num1-3)",
                                    "f_num1*100/(f_num2-f_num1-1)", "z_num5%(z_num1%4)"}) {
        const CompiledFormula plain(inner, source);
        // Element 0 is a placeholder, so values[d] is draw d.
        Column values(1);
        for (int d = 1; d <= count; ++d)
            values.push_back(plain.evaluate(DrawView{history.data(), count, d}, source));
        // Both preconditions are needed: draw 1 must evaluate, and some draw must fail, or failure
        // propagation would go unexercised.
        ASSERT_TRUE(values[1].ok) << inner;
        ASSERT_TRUE(std::any_of(values.begin() + 1, values.end(), [](const FormulaResult& r) {
            return !r.ok;
        })) << inner;
        for (const Walk& w : walks) {
            std::string text = w.formula;
            // Each walk formula holds exactly one X, so replacing the first occurrence is enough.
            text.replace(text.find('X'), 1, inner);
            const Column expected = w.walk(values);
            const CompiledFormula f(text, source);
            FormulaScratch scratch;
            const std::vector<FormulaResult> column =
                f.evaluate_column(DrawView{history.data(), count, 0}, source, scratch);
            int differing = 0;
            for (int d = 1; d <= count; ++d) {
                const FormulaResult& want = expected[static_cast<std::size_t>(d)];
                const FormulaResult one =
                    f.evaluate(DrawView{history.data(), count, d}, source, scratch);
                // The per-draw result and the column element must each match the walk.
                for (const FormulaResult& r : {one, column[static_cast<std::size_t>(d - 1)]}) {
                    // The error text must match exactly, while the value is compared only on
                    // success.
                    const bool same = r.ok == want.ok && r.error == want.error &&
                                      (!r.ok || r.value == want.value);
                    if (!same && differing++ < 3)
                        ADD_FAILURE() << text << " at draw " << d << ": " << r.ok << " " << r.value
                                      << " " << r.error << ", walked " << want.ok << " "
                                      << want.value << " " << want.error;
                }
            }
        }
    }
}

// What the formula input assistant offers must work: every entry of the series lists reads and
// gives a value on the real history, from its first draws to its last.
TEST(FormulaOnRealHistory, EverySeriesListEntryEvaluates) {
    const std::vector<DrawRecord>& history = test_data::real_history_slots();
    const int count = static_cast<int>(history.size()) - 1;
    const IndicatorContext context(home_game_type(), {});
    const EngineIndicatorSource source(context);
    int entries = 0;
    for (const SeriesList& list : series_lists()) {
        // Custom lists and the operators-and-functions list are skipped.
        if (list.custom || list.title == "运算符及函数") continue;
        for (const SeriesItem& item : list.items) {
            ++entries;
            const std::string text(item.expression);
            const CompiledFormula formula(text, source);
            FormulaScratch scratch;
            // Samples draws 1..10 one by one, then every 97th: 10 steps to 107, then 204 and so
            // on.
            for (int n = 1; n <= count; n += n < 10 ? 1 : 97) {
                const DrawView view{history.data(), count, n};
                const FormulaResult r = formula.evaluate(view, source, scratch);
                ASSERT_TRUE(r.ok) << list.title << ": " << text << " at draw " << n << ": "
                                  << r.error;
            }
            // The stepping can skip the last draw, so it is checked on its own.
            const FormulaResult last =
                formula.evaluate(DrawView{history.data(), count, count}, source, scratch);
            ASSERT_TRUE(last.ok) << text;
        }
    }
    // Guards against the lists coming back empty or cut short, which would let the loop pass
    // vacuously.
    EXPECT_GT(entries, 500);
}

}  // namespace
}  // namespace duzuvad
