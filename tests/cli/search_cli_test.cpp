/*
 * Drives search and optimise over the last fifty shipped draws and checks what they print without
 * trusting their own figures. wrong_draws compiles each printed formula with the engine's
 * CompiledFormula and grades it draw by draw against the real history. From those verdicts the
 * test derives the accuracy, the longest wrong run and the wrong count per draw. Commands with a
 * fixed --seed are run twice, and both runs must print the same output. Argument errors must exit
 * 2 with exact messages and empty stdout; errors refused at parse time also print the usage
 * synopsis; a target that cannot be reached exits 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/formula/compiled_formula.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/indicators/indicator_values.h"
#include "tests/cli/run_cli.h"
#include "tests/engine/filter_fixtures.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// The last fifty draws of the shipped history.
constexpr const char* kStretch = " --from 2026046 --to 2026095";

// A formula's main-kill verdicts over the stretch, read by the evaluator draw by draw.
std::vector<bool> wrong_draws(const std::string& text) {
    const std::vector<DrawRecord>& slots = test_data::real_history_slots();
    const DrawView history = filter_fixtures::whole(slots);
    const IndicatorContext ctx(filter_fixtures::super_lotto(), ColdHotSettings{});
    const EngineIndicatorSource source(ctx);
    const CompiledFormula formula(text, source);
    std::vector<bool> wrong;
    // n runs from count-49 to count, which is 50 draws, the same stretch as kStretch.
    for (int n = history.count - 49; n <= history.count; ++n) {
        const FormulaResult r = formula.evaluate(history.at(n), source);
        // Every draw in the stretch must evaluate without error; a failed result would make the
        // verdicts meaningless.
        EXPECT_TRUE(r.ok) << text;
        const DrawRecord& d = slots[static_cast<std::size_t>(n)];
        // Elements 1 to 5 of a slot are its main numbers (element 0 is the issue). A verdict is
        // true, meaning the kill was wrong, when the formula's value is one of the drawn numbers.
        wrong.push_back(std::find(d.begin() + 1, d.begin() + 6, r.value) != d.begin() + 6);
    }
    return wrong;
}

TEST(SearchCli, ASeedRepeatsItsFormulaAndTheAccuracyRescores) {
    TempDir scratch;
    const std::string command =
        std::string("search --kind hmsh") + kStretch + " --band 88-100 --max-wrong-run 1 --seed 9";
    const CliResult first = shipped(command, scratch);
    ASSERT_EQ(first.status, 0) << first.err;
    // The same seed on the same data must print the same formula and figures again.
    EXPECT_EQ(shipped(command, scratch).out, first.out);
    const std::vector<std::string> lines = lines_of(first.out);
    // The output has three lines: the formula, its accuracy as a percentage, and the longest wrong
    // run.
    ASSERT_EQ(lines.size(), 3U) << first.out;
    EXPECT_TRUE(lines[0].ends_with(")%10+1")) << lines[0];

    const std::vector<bool> wrong = wrong_draws(lines[0]);
    const auto right = static_cast<int>(std::count(wrong.begin(), wrong.end(), false));
    int run_length = 0;
    int longest = 0;
    for (bool w : wrong)
        longest = std::max(longest, run_length = w ? run_length + 1 : 0);
    // The band 88-100 over 50 draws needs at least 44 right draws.
    EXPECT_GE(right * 100, 88 * 50);
    // 44 right of 50 prints as "88".
    EXPECT_EQ(lines[1], std::to_string(right * 2));  // of 50 draws: a whole percentage
    EXPECT_EQ(lines[2], "实际最大连错：" + std::to_string(longest));
    EXPECT_LE(longest, 1);

    // "加速" off reads the same formulas the same way, so the seed finds the same one.
    EXPECT_EQ(shipped(command + " --slow", scratch).out, first.out);
}

TEST(SearchCli, OptimiseKeepsTheSchemeWideLimit) {
    TempDir scratch;
    const std::string command = std::string("optimise --kind hmsh") + kStretch +
                                " --band 80-100 --formulas 4 --wrong-per-draw 1:4 --seed 3";
    const CliResult r = shipped(command, scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(shipped(command, scratch).out, r.out);
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 4U) << r.out;
    // Each formula's wrong verdicts are summed per draw. A bool adds as 0 or 1.
    std::vector<int> wrong_per_draw(50, 0);
    for (const std::string& text : lines) {
        const std::vector<bool> wrong = wrong_draws(text);
        // Each formula must hold the band on its own: at least 40 of 50 draws right for 80-100.
        EXPECT_GE(std::count(wrong.begin(), wrong.end(), false) * 100, 80 * 50) << text;
        for (std::size_t k = 0; k < wrong.size(); ++k)
            wrong_per_draw[k] += wrong[k];
    }
    // With --wrong-per-draw 1:4, no draw may be killed wrongly by more than one of the four
    // formulas.
    EXPECT_LE(*std::max_element(wrong_per_draw.begin(), wrong_per_draw.end()), 1);
}

TEST(SearchCli, BadArgumentsExitWithTwo) {
    TempDir scratch;
    const std::string base = std::string("--kind hmsh") + kStretch;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"search " + base + " --band 90", "--band: expected two whole numbers as LO-HI: 90\n"},
        {"search " + base + " --band 90-80", "目标准确率的下限不能大于上限\n"},
        {"search " + base + " --band 80-100 --range 5-1", "取值范围应满足：0 <= 下限 <= 上限\n"},
        {"search " + base + " --band 80-100 --terms 0", "回溯期数应在1到100之间\n"},
        {"search --kind hmsh --from 1999001 --to 2026095 --band 80-100",
         "搜索范围内没有可用的开奖数据\n"},
        {"search --kind selfsh" + std::string(kStretch) + " --band 80-100",
         "--expression: the custom kill's indicator expression is required for selfsh\n"},
        {"search --kind selfsh" + std::string(kStretch) + " --band 80-100 --expression '1/0'",
         "公式有误:除数不能为0\n"},
        {"optimise " + base + " --band 80-100 --formulas 61",
         "--formulas: must be 1 to 60 for hmsh\n"},
        {"optimise " + base + " --band 80-100 --formulas 5 --scheme-wrong-run 0:5",
         "--scheme-wrong-run: N must be 1 to 20\n"},
    };
    // Each case is refused after parsing: status 2, exactly the expected message, and no output.
    for (const auto& [arguments, message] : cases) {
        const CliResult r = shipped(arguments, scratch);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_EQ(r.err, message) << arguments;
        EXPECT_EQ(r.out, "") << arguments;
    }
    // Refused while parsing, with the synopsis after the message.
    for (const std::string& arguments :
         {"search " + base + " --band 80-100 --indicator z_nothing",
          "search --kind xx" + std::string(kStretch) + " --band 80-100",
          "search " + base + " --band 80-100 --seed x", "optimise " + base + " --band 80-100"}) {
        const CliResult r = shipped(arguments, scratch);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_NE(r.err.find("usage: duzuvad-cli "), std::string::npos) << arguments << r.err;
    }
}

// 2026094 drew 05: a formula always naming 05 is wrong there, so 100 % is out of reach.
TEST(SearchCli, NothingFoundExitsWithOne) {
    TempDir scratch;
    // --range 5-5 allows only formulas giving 5, --band 100-100 allows no wrong draw, and --trials
    // 50 bounds the attempts. Because 2026094 drew 05, no candidate can succeed.
    const std::string base =
        "--kind hmsh --from 2026094 --to 2026095 --band 100-100 --range 5-5 --trials 50";
    const CliResult s = shipped("search " + base, scratch);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(s.err, "在限定的次数内没有找到符合条件的公式\n");
    const CliResult o = shipped("optimise " + base + " --formulas 2", scratch);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    // optimise reports how many formulas it found against how many --formulas asked for.
    EXPECT_EQ(o.err, "在限定的次数内没有找到符合条件的公式：只找到0个，需要2个\n");
}

}  // namespace
}  // namespace duzuvad
