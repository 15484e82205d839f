#include <gtest/gtest.h>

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
            if (ra.value != rb.value && differing++ < 3)
                ADD_FAILURE() << p.formula << " = " << ra.value << " but " << p.same_as << " = "
                              << rb.value << " at draw " << n;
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
        if (list.custom || list.title == "运算符及函数") continue;
        for (const SeriesItem& item : list.items) {
            ++entries;
            const std::string text(item.expression);
            const CompiledFormula formula(text, source);
            FormulaScratch scratch;
            for (int n = 1; n <= count; n += n < 10 ? 1 : 97) {
                const DrawView view{history.data(), count, n};
                const FormulaResult r = formula.evaluate(view, source, scratch);
                ASSERT_TRUE(r.ok) << list.title << ": " << text << " at draw " << n << ": "
                                  << r.error;
            }
            const FormulaResult last =
                formula.evaluate(DrawView{history.data(), count, count}, source, scratch);
            ASSERT_TRUE(last.ok) << text;
        }
    }
    EXPECT_GT(entries, 500);
}

}  // namespace
}  // namespace duzuvad
