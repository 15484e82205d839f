#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/shipped_types.h"
#include "engine/formula/compiled_formula.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/formula/tgs.h"
#include "engine/indicators/composite_indicator.h"

namespace duzuvad {
namespace {

// Four Super Lotto draws (main numbers only matter here).
const std::vector<DrawRecord> kHistory = [] {
    const int numbers[4][5] = {
        {1, 2, 3, 10, 11}, {3, 7, 11, 20, 35}, {1, 2, 3, 20, 21}, {4, 8, 15, 22, 30}};
    std::vector<DrawRecord> h(5);
    for (int d = 0; d < 4; ++d) {
        h[d + 1][0] = 2021001 + d;
        for (int i = 0; i < 5; ++i)
            h[d + 1][i + 1] = numbers[d][i];
        h[d + 1][6] = 1;
        h[d + 1][7] = 2;
    }
    return h;
}();

IndicatorContext super_lotto() {
    return IndicatorContext(home_game_type(), {});
}

struct Case {
    std::string code;
    int draw;
    std::int32_t value;
};

void expect_values(const std::vector<Case>& cases) {
    const IndicatorContext ctx = super_lotto();
    for (const Case& c : cases)
        EXPECT_EQ(value(ctx, c.code, DrawView{kHistory.data(), 4, c.draw}), c.value)
            << c.code << " at draw " << c.draw;
}

TEST(CompositeIndicator, CountsAndSumsOfTheDrawsNumbers) {
    expect_values({
        {"c_cz_1", 1, 3},
        {"c_hz_12", 1, 2},
        {"c_xw_cz_0", 2, 2},  // 03 and 11 again
        {"c_xw_cz_0", 1, 5},  // the first draw is compared with itself
        {"c_xw_hz_14", 2, 2},
        {"c_ys_0_3_0", 2, 1},
        {"c_ys_1_3_0", 4, 45},
        {"c_ys_1_3_0", 1, 3},
        {"c_ys_0_0_0", 2, 0},   // no remainder by 0
        {"c_ylz_0_0_0", 2, 2},  // 03 and 11 came in the draw before
        {"c_ylz_1_1_5", 2, 7 + 20 + 35},
        {"c_fq_0_3_1", 2, 3},  // parts 1-11, 12-23, 24-35
        {"c_fq_1_3_3", 2, 35},
        {"c_fq_0_1_1", 2, 5},
        {"c_fq_0_40_40", 2, 1},  // more parts than numbers: the last part holds 35
        {"c_fq_0_0_1", 2, 0},
        {"c_hnskhkn_0_9_4", 3, 2},  // rows 1-9, 10-18, 19-27, 28-36
        {"c_hnskhkn_1_9_4", 3, 6},
        {"c_hnskhkn_2_9_4", 3, 8},
        {"c_hnskhkn_0_1_300", 3, (300 - 5) & 0xFF},  // reduced to 0..255
        {"c_hnszhxt_0_9_4", 3, 1 + 4},
        {"c_hnszhxt_1_9_4", 3, 1 + 2 + 4},
        {"c_hnszhxt_2_9_4", 3, 1 + 4 + 16 + 32 + 64},
        {"c_hnszhxt_0_0_5", 3, 0},
    });
}

TEST(CompositeIndicator, CombinationsOfFormulaValues) {
    expect_values({
        {"c_2zbzh:z_num1|z_num2:0", 2, 3},  // odd, odd
        {"c_2zbzh:z_num1|z_num2:1", 2, 2},
        {"c_2zbzh:z_num1|z_num2:8", 2, 1},
        {"c_2zbzh:z_num1|z_num2:10", 2, 8},
        {"c_2zbzh:z_num1|z_num2:10", 3, 4},  // 01 and 02 came two draws back
        {"c_2zbzh:z_num1|z_num2:11", 3, 3},
        {"c_2zbzh:z_num1|z_num2:12", 3, 3},  // 01 alone, 02 next to 03
        {"c_2zbzh:z_num1|z_num2:13", 3, 1},
        {"c_2zbzh:z_num1|z_num2:99", 3, 0},
        {"c_2zbzh:1/0|2:0", 3, 0},          // a formula that fails gives 0
        {"c_2zbzh:c_cz_1|z_num1:0", 1, 3},  // a combination first, whatever its formulas hold
        {"c_3zbzh:1|3|5:16", 1, 2},
        {"c_3zbzh:1|3|5:0", 1, 7},
        {"c_3zbzh:1|3|5:1", 1, 3},
        {"c_3zbzh:1|3|5:7", 1, 3},  // bands 0, 1, 1
        {"c_3zbzh:1|3|5:14", 1, 0},
        {"c_3zbzh:1|3|5:15", 1, 22},
        {"c_3zbzh:1|3|5:18", 1, 5},
        {"c_3zbzh:1|5|3:22", 1, 3},
        {"c_3zbzh:9|1|3:22", 1, 3},
        {"c_3zbzh:1|3|5:25", 1, 9},
        {"c_3zbzh:z_num1|z_num2|z_num3:17", 3, 1},  // 03 was drawn before
        {"c_zhfx:z_num1|z_num2|z_num3:27", 2, 21},
        {"c_zhfx:z_num1|z_num2|z_num3:2", 2, 7},
        {"c_zhfx:z_num1|z_num2|z_num3:5", 2, 1},
        {"c_zhfx:z_num1|z_num2|z_num3:6", 2, 0},
        {"c_zhfx:z_num1|z_num2|z_num3:8", 2, 4},
        {"c_zhfx:z_num1|z_num2|z_num3:10", 2, 1},
        {"c_zhfx:z_num1|z_num2|z_num3:4", 1, 3},
        {"c_zhfx:1:8", 1, -1},
        {"c_zhfx:1:9", 1, 999999},
        {"c_zhfx:0-1|2:27", 1, -1},    // a negative value
        {"c_zhfx:z_hz+|2:27", 1, -1},  // a formula that fails
        {"c_zhfx:getzb(c_zhfx:1|2:27)|3:27", 1, 6},
        {"c_zhfx:1|2|3|4|5|6|7|8|9|10|11:27", 1, -999},
    });
}

TEST(CompositeIndicator, CodesTheyDoNotReadAreUnknown) {
    expect_values({{"c_cz", 1, -999},
                   {"c_cz_x", 1, -999},
                   {"c_ys_1_3", 1, -999},
                   {"c_2zbzh:1|2", 1, -999},
                   {"c_3zbzh", 1, -999},
                   {"c_zhfx", 1, -999},
                   {"c_3zbzh:1|2:0", 1, -999},
                   {"c_what_1", 1, -999}});
    // Nesting through getzb ends after a few levels: the innermost code is then unknown and
    // its -999 makes every level above it -1.
    auto nested = [](int levels) {
        std::string code = "c_zhfx:1|1:27";
        for (int i = 1; i < levels; ++i)
            code = "c_zhfx:getzb(" + code + ")|1:27";
        return code;
    };
    expect_values({{nested(kMaxCompositeNesting), 1, kMaxCompositeNesting + 1},
                   {nested(kMaxCompositeNesting + 1), 1, -1}});
}

// A prefix counts wherever it stands; the numbers are what follows it and one separator. The
// same codes read as a formula name and through getzb give the same values.
TEST(CompositeIndicator, PrefixesAreFoundAnywhereInTheCode) {
    const std::vector<Case> cases = {
        {"xx_c_cz_1", 1, 3},  // 01-02, 02-03, 10-11
        {"z_c_hz_12", 1, 2},
        {"ab_c_xw_cz_0", 2, 2},
        {"Zc_xw_hz_14", 2, 2},
        {"my_c_ylz_0_0_0", 2, 2},
        {"q_c_fq_1_3_3", 2, 35},
        {"mc_hnskhkn_2_9_4", 3, 8},
        {"x_c_hnszhxt_0_9_4", 3, 1 + 4},
        {"zc_ys_1_3_0", 4, 15 + 30},
        {"xx_c_cz:1", 1, 3},         // the separator is not looked at
        {"c_hz_12_c_cz_1", 1, 3},    // c_cz is looked for before c_hz
        {"c_ys_0_3_0c_cz_1", 1, 3},  // and before c_ys
        {"x_c_zhfx:z_num1|z_num2|z_num3:27", 2, 3 + 7 + 11},
        {"x_c_3zbzh:1|3|5:16", 1, 2},
        // Only at the start is a combination taken before the prefixes its formulas hold.
        {"x_c_2zbzh:c_cz_1|z_num1:0", 1, -999},
        {"xx_c_cz_", 1, -999},
        {"xx_c_cz_1x", 1, -999},
    };
    expect_values(cases);
    const IndicatorContext ctx = super_lotto();
    const EngineIndicatorSource source(ctx);
    tgs formula(source);
    for (const Case& c : cases) {
        const DrawView view{kHistory.data(), 4, c.draw};
        for (const std::string& text : {c.code, "getzb(" + c.code + ")"}) {
            ASSERT_TRUE(formula.evaluate(text, view)) << text << ": " << formula.error();
            EXPECT_EQ(formula.value(), c.value) << text << " at draw " << c.draw;
        }
    }
}

TEST(CompositeIndicator, CaptionedCodes) {
    expect_values({
        {"c_lwr_2_1_2", 3, 4},  // 01 02 03 20 seen once or twice in the two draws before
        {"c_lwr_2_2_2", 3, 1},
        {"c_same_0_2_2", 3, 2},
        {"c_same_0_2_3", 3, 1},
        {"c_gqch_0_1_1", 3, 3},  // drawn with one draw between
        {"c_gqch_1_1_1", 3, 6},
        {"c_gqch_0_0_0", 3, 2},
        {"c_twyc_0_0_0", 2, 4},  // same odd flag in the same position
        {"c_twyc_1_0_0", 2, 3 + 11 + 20 + 35},
    });
}

TEST(CompositeIndicator, InFormulasThroughGetzb) {
    const IndicatorContext ctx = super_lotto();
    const EngineIndicatorSource source(ctx);
    const CompiledFormula f("getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w:27)+c_cz_1", source);
    const FormulaResult r = f.evaluate(DrawView{kHistory.data(), 4, 2}, source);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, 3 + 7 + 1 + 0);
}

TEST(CompositeIndicator, PatternNames) {
    EXPECT_EQ(pattern_names(2, 0), (std::vector<std::string>{"偶偶", "偶奇", "奇偶", "奇奇"}));
    EXPECT_EQ(pattern_names(2, 7), (std::vector<std::string>{"两小", "一小一中", "一小一大", "两中",
                                                             "一中一大", "两大"}));
    EXPECT_EQ(pattern_names(3, 1),
              (std::vector<std::string>{"三偶", "两偶一奇", "一偶两奇", "三奇"}));
    const std::vector<std::string> remainders = pattern_names(3, 9);
    ASSERT_EQ(remainders.size(), 10u);
    EXPECT_EQ(remainders[0], "三0路");
    EXPECT_EQ(remainders[4], "一0路一1路一2路");
    const std::vector<std::string> bands = pattern_names(3, 6);
    ASSERT_EQ(bands.size(), 27u);
    EXPECT_EQ(bands[5], "小中大");
    EXPECT_EQ(pattern_names(2, 12)[5], "孤传");
    EXPECT_TRUE(pattern_names(2, 14).empty());
}

}  // namespace
}  // namespace duzuvad
