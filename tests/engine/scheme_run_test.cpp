/*
 * Checks run_scheme and the grid, failure, accuracy, drill-down and intersection helpers built on
 * its SchemeRun. Most tests use the three-draw fixture, where each cell can be worked out by hand.
 * A run starts at a 1-based draw position and judges every formula on every later draw, then adds
 * a predict row; the grid also repeats the header and ends with an accuracy row. Kill pages want a
 * formula's value absent from the draw, banker pages want it present, and the custom page compares
 * it with an indicator expression. The last test checks random schemes against a slow literal
 * re-evaluation.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "engine/formula/engine_indicator_source.h"
#include "engine/formula/tgs.h"
#include "engine/schemes/scheme_run.h"
#include "tests/engine/filter_fixtures.h"
#include "tests/engine/scheme_fixtures.h"

namespace duzuvad {
namespace {

using namespace filter_fixtures;
using namespace scheme_fixtures;
using Grid = std::vector<std::vector<std::string>>;

struct Fixture : ThreeDraws {
    // Builds the input from the whole three-draw history; start 2 makes the rows begin at draw
    // 2020002. A failed run is flagged by EXPECT_TRUE and replaced by an empty SchemeRun, so the
    // caller's checks fail instead of crashing.
    SchemeRun run(SchemeKind kind, std::vector<std::string> formulas, int start = 2,
                  SchemeListOrder order = SchemeListOrder::regular, std::string expression = {},
                  std::optional<DrawRecord> predict = std::nullopt) const {
        SchemeRunInput in;
        in.kind = kind;
        in.history = whole(slots);
        in.formulas = std::move(formulas);
        in.start = start;
        in.order = order;
        in.expression = std::move(expression);
        in.predict = predict;
        std::optional<SchemeRun> r = run_scheme(in, ctx);
        EXPECT_TRUE(r);
        return r.value_or(SchemeRun{});
    }
};

TEST(SchemeRun, MainKillGridCellByCell) {
    Fixture f;
    // At 2020002, [-1]z_num1 takes the previous draw's first number, 1, which is absent, so it is
    // right. 7 came, so it is wrong. 100 is never a main number: it is right but left out of the
    // kill list. 1/0 fails, shows -1 and counts as wrong. That gives 2 wrong formulas (02 04) and
    // one wrong number, 07.
    const SchemeRun run = f.run(SchemeKind::hmsh, {"[-1]z_num1", "7", "100", "1/0"});
    // The rows run header, one row per analysed draw, the predict row with values only, the header
    // again, then accuracy: formula 2 was right once in two draws, so it shows 50.
    const Grid expected = {
        {"序号", "期号", "主区号码", "公式1", "公式2", "公式3", "公式4", "杀号列表",
         "杀错的公式个数", "杀错的公式序号", "杀错的号码个数", "杀错的号码"},
        {"1", "2020002", "03 07 11 19 35 ", "01    正确", "07", "100    正确", "-1", " 01 07", "2",
         "02 04 ", "1", "07 "},
        {"2", "2020003", "02 09 19 28 33 ", "03    正确", "07    正确", "100    正确", "-1",
         " 03 07", "1", "04 ", "0", ""},
        {"", "预测期", "", "02", "07", "100", "-1", " 02 07", "", "", "", ""},
        {"序号", "期号", "主区号码", "公式1", "公式2", "公式3", "公式4", "杀号列表",
         "杀错的公式个数", "杀错的公式序号", "杀错的号码个数", "杀错的号码"},
        {"", "正确率", "", "100", "50", "100", "0", "", "", "", "", ""},
    };
    EXPECT_EQ(scheme_grid(run), expected);
    EXPECT_EQ(scheme_failure_text(run), "第4条公式有误：除数不能为0");
    // Three fixed columns plus four formulas put the list in column 7.
    EXPECT_EQ(scheme_list_column(run), 7);
}

TEST(SchemeRun, AllRightRowReadsZero) {
    Fixture f;
    // With start 1, the three draws fill rows 1 to 3 and no value ever comes, so the wrong counts
    // read 0 while the lists of wrong items stay empty.
    const Grid g = scheme_grid(f.run(SchemeKind::hmsh, {"100", "0-1", "0"}, 1));
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(g[row][7], "0") << row;
        EXPECT_EQ(g[row][8], "") << row;
        EXPECT_EQ(g[row][9], "0") << row;
        EXPECT_EQ(g[row][10], "") << row;
    }
    // A real -1 is judged like any value: it names nothing, so it is right.
    EXPECT_EQ(g[1][4], "-1    正确");
}

TEST(SchemeRun, OtherPagesJudgeTheirOwnNumbers) {
    Fixture f;
    struct Case {
        SchemeKind kind;
        std::vector<std::string> formulas;
        std::vector<std::string> row1;  // grid row 1 (draw 2020002)
    };
    // Each kind judges against its own numbers: lmsh and fqtd use the specials 01 12, the others
    // the main numbers. hmtd and fqtd are banker pages, right when the value came. Lists keep only
    // values in the page's range, so fqtd drops 0 and hmsw drops 19 and 10.
    const std::vector<Case> cases = {
        {SchemeKind::lmsh,
         {"12", "3"},
         {"1", "2020002", "01 12 ", "12", "03    正确", " 03 12", "1", "01 "}},
        {SchemeKind::hmtd,
         {"z_num2", "8"},
         {"1", "2020002", "03 07 11 19 35 ", "07    正确", "08", " 07 08", "1", "02 ", "1", "08 "}},
        {SchemeKind::fqtd,
         {"f_num1", "0"},
         {"1", "2020002", "01 12 ", "01    正确", "00", " 01", "1", "02 ", "0", ""}},
        // Tails 3 7 1 9 5: 19 is no single digit and never comes, though "37195" holds "19".
        {SchemeKind::hmsw,
         {"19", "9", "10", "4"},
         {"1", "2020002", "3 7 1 9 5 ", "19    正确", "09", "10    正确", "04    正确", " 4 9", "1",
          "02 ", "1", "9 "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scheme_grid(f.run(c.kind, c.formulas))[1], c.row1)
            << kSchemeKinds[static_cast<std::size_t>(c.kind)].name;
    // With one formula the list sits in column 4 and the counts follow it, so column 7 holds the
    // wrong-tail count.
    const Grid tail = scheme_grid(f.run(SchemeKind::hmsw, {"19"}));
    EXPECT_EQ(tail[0][7], "杀错的尾数个数");
    EXPECT_EQ(scheme_grid(f.run(SchemeKind::hmtd, {"1"}))[0][4], "提胆列表");
    EXPECT_EQ(scheme_grid(f.run(SchemeKind::hmtd, {"1"}))[0][8], "定错的号码");
}

TEST(SchemeRun, CustomKillAgainstTheIndicator) {
    Fixture f;
    // Custom rows add an indicator column. At 2020002 z_num1 is 3, so formula 1 equals it and is
    // wrong, while 2 is right. 1/z_num5 is 1/35, which is 0 in whole numbers, so it is right. 1/0
    // fails and leaves its cell empty. 1000 is right but stays out of the list.
    const SchemeRun run = f.run(SchemeKind::selfsh, {"3", "2", "1/z_num5", "1/0", "1000"}, 2,
                                SchemeListOrder::regular, "z_num1");
    const Grid g = scheme_grid(run);
    EXPECT_EQ(g[0], (std::vector<std::string>{"序号", "期号", "开奖号码", "指标z_num1", "公式1",
                                              "公式2", "公式3", "公式4", "公式5", "杀z_num1列表",
                                              "杀错的公式个数", "杀错的公式序号"}));
    EXPECT_EQ(g[1], (std::vector<std::string>{"1", "2020002", "03  07  11  19  35  :01  12  ", "3",
                                              "3", "2    正确", "0    正确", "", "1000    正确",
                                              "  0   2   3 ", "2", "01 04 "}));
    // The predict draw is zeros: 1/z_num5 fails there too.
    EXPECT_EQ(g[3], (std::vector<std::string>{"", "预测期", "", "", "3", "2", "", "", "1000",
                                              "  2   3 ", "", ""}));
    // Formula 1 (value 3) meets the indicator 3 at 2020002 but not the indicator 2 at 2020003, so
    // it is right once in two draws.
    EXPECT_EQ(g[5][4], "50");
    EXPECT_EQ(scheme_failure_text(run), "第4条公式有误：除数不能为0");
}

TEST(SchemeRun, AFailingIndicatorMakesNoFormulaWrong) {
    Fixture f;
    // The indicator divides by zero at 2020002, where z_num1 is 3.
    const SchemeRun run =
        f.run(SchemeKind::selfsh, {"3", "7"}, 2, SchemeListOrder::regular, "1/(z_num1-3)");
    const Grid g = scheme_grid(run);
    // With no indicator value, every formula on that row is right and none counts as wrong; the
    // indicator's failure has its own text and leaves the formula failure text empty.
    EXPECT_EQ(g[1][3], "");
    EXPECT_EQ(g[1][4], "3    正确");
    EXPECT_EQ(g[1][7], "0");
    EXPECT_EQ(g[2][3], "-1");  // 1/(2-3) in whole numbers
    EXPECT_EQ(scheme_indicator_failure_text(run), "公式有误:除数不能为0");
    EXPECT_EQ(scheme_failure_text(run), "");
}

TEST(SchemeRun, FrequencyOrders) {
    Fixture f;
    // 7 is named twice; 12, 3 and 100 once each; -5 appears in no list.
    const std::vector<std::string> formulas = {"7", "7", "12", "3", "100", "0-5"};
    const auto list = [&](SchemeKind kind, SchemeListOrder order) {
        const SchemeRun run = f.run(kind, formulas, 2, order);
        return scheme_grid(run)[1][static_cast<std::size_t>(scheme_list_column(run))];
    };
    // Frequency orders put the commonest or rarest first, break ties in ascending order and keep
    // 100, while the regular list is range-limited and sorted.
    EXPECT_EQ(list(SchemeKind::hmsh, SchemeListOrder::commonest_first), "07 03 12 100 ");
    EXPECT_EQ(list(SchemeKind::hmsh, SchemeListOrder::rarest_first), "03 12 100 07 ");
    EXPECT_EQ(list(SchemeKind::hmsh, SchemeListOrder::regular), " 03 07 12");
    // The custom page pads each value to three characters; the tail page keeps only single digits.
    EXPECT_EQ(list(SchemeKind::selfsh, SchemeListOrder::commonest_first), "  7   3  12 100 ");
    EXPECT_EQ(list(SchemeKind::hmsw, SchemeListOrder::commonest_first), "7 3 ");
}

TEST(SchemeRun, TheLastFailureInRowOrderIsReported) {
    Fixture f;
    // Formula 2 fails at draw 1 (z_num1 = 1), formula 1 at draw 2 (z_num1 = 3).
    const std::vector<std::string> formulas = {"1/(z_num1-3)", "1/(z_num1-1)"};
    // Draw 2's failure comes after draw 1's in row order, so formula 1 is reported even though
    // formula 2 failed first.
    EXPECT_EQ(f.run(SchemeKind::hmsh, formulas, 1).failure->formula, 1);
    // A placeholder with main number 1 makes formula 2 fail on the predict row, reported last.
    const SchemeRun placeholder = f.run(SchemeKind::hmsh, formulas, 1, SchemeListOrder::regular, {},
                                        draw(kPredictIssue, {1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(placeholder.failure->formula, 2);
    // When rows start at draw 1, row 4 is the predict row; its column 4 is formula 2, shown as -1
    // after failing.
    EXPECT_EQ(scheme_grid(placeholder)[4][4], "-1");
}

TEST(SchemeRun, ThePredictRowUsesThePlaceholderOrZeros) {
    Fixture f;
    // With no placeholder the predict draw is all zeros, so z_num1 reads 00.
    EXPECT_EQ(scheme_grid(f.run(SchemeKind::hmsh, {"z_num1"}))[3][3], "00");
    EXPECT_EQ(scheme_grid(f.run(SchemeKind::hmsh, {"z_num1"}, 2, SchemeListOrder::regular, {},
                                draw(kPredictIssue, {4, 8, 15, 16, 23, 1, 2})))[3][3],
              "04");
}

TEST(SchemeRun, RowsOfTheGrid) {
    std::mt19937 rng(3);
    // The draws sit behind the empty slot 0, and the test expects their issues to end at 2020120.
    const std::vector<DrawRecord> slots = random_history(rng, super_lotto(), 120);
    SchemeRunInput in;
    in.history = whole(slots);
    in.formulas = {"z_num1"};
    in.start = 71;  // item index 70
    const IndicatorContext ctx(super_lotto(), ColdHotSettings{});
    const SchemeRun run = *run_scheme(in, ctx);
    const Grid g = scheme_grid(run);
    // Draws 71 to 120 give 50 rows; the header, predict row, repeated header and accuracy row make
    // 54.
    EXPECT_EQ(run.draws, 50);
    ASSERT_EQ(g.size(), 54u);
    EXPECT_EQ(g[51][1], "预测期");
    EXPECT_EQ(g[50][1], std::to_string(2020120));

    in.start = 121;  // nothing left to analyse: only the predict row
    const SchemeRun empty = *run_scheme(in, ctx);
    const Grid e = scheme_grid(empty);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[3][1], "正确率");
    // With no analysed draw the accuracy cells are empty, matching what scheme_accuracy_text gives
    // for 0 of 0.
    EXPECT_EQ(e[3][3], "");

    int calls = 0;
    // The progress callback returns false on its first call, so the run stops and returns no
    // result.
    EXPECT_FALSE(run_scheme(in, ctx, [&](std::int64_t, std::int64_t) { return ++calls < 1; }));
}

TEST(SchemeRun, AccuracyIsExact) {
    struct Case {
        int right, draws;
        const char* text;
    };
    // The text is the percentage of right draws to one decimal, with a trailing .0 dropped. Halves
    // at the hundredth go to the even tenth: 1/80 = 1.25 gives 1.2 and 3/16 = 18.75 gives 18.8. 0
    // of 0 gives empty text.
    const std::vector<Case> cases = {
        {80, 80, "100"}, {64, 80, "80"}, {1, 80, "1.2"},  {5, 6, "83.3"}, {0, 5, "0"},
        {1, 8, "12.5"},  {1, 16, "6.2"}, {3, 16, "18.8"}, {2, 3, "66.7"}, {0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scheme_accuracy_text(c.right, c.draws), c.text) << c.right << "/" << c.draws;
}

TEST(SchemeRun, DrillDownReadsTheRowsValues) {
    Fixture f;
    // Row 1's values are 1, 7, 100, -1 and 7; the drill-down lists 1 and 7 once each, leaving out
    // 100 and the failed -1.
    const SchemeRun run = f.run(SchemeKind::hmsh, {"[-1]z_num1", "7", "100", "1/0", "7"});
    EXPECT_EQ(scheme_drill_down(run, 1), "1  7  ");
    EXPECT_EQ(scheme_drill_down(run, 3), "2  7  ");  // predict row
    // The header and accuracy rows give empty text, and a row past the grid's end gives nullopt.
    EXPECT_EQ(scheme_drill_down(run, 0), "");
    EXPECT_EQ(scheme_drill_down(run, 5), "");
    EXPECT_EQ(scheme_drill_down(run, 6), std::nullopt);
    // With one formula column 4 is the list, empty on the statistics row: nothing happens.
    const SchemeRun one = f.run(SchemeKind::hmsh, {"7"});
    EXPECT_EQ(scheme_drill_down(one, 5), std::nullopt);
    // A failed custom formula's empty cell reads as nothing.
    const SchemeRun custom =
        f.run(SchemeKind::selfsh, {"1/0", "0", "5"}, 2, SchemeListOrder::regular, "z_num1");
    EXPECT_EQ(scheme_drill_down(custom, 1), std::nullopt);  // column 4 (formula 1) is empty
    EXPECT_EQ(
        scheme_drill_down(
            f.run(SchemeKind::selfsh, {"0", "1/0", "5"}, 2, SchemeListOrder::regular, "z_num1"), 1),
        "0  5  ");
}

TEST(SchemeRun, IntersectionCounts) {
    Fixture f;
    // Tails named at 2020002 are 7 twice and 2 and 3 once; 19 and the failed 1/0 add nothing.
    const SchemeRun tail = f.run(SchemeKind::hmsw, {"7", "7", "2", "3", "19", "1/0"});
    // Row 0 is the header and row 4 the repeated header, so both ask for a data row instead.
    EXPECT_EQ(scheme_intersection(tail, 0).message, kSelectRowMessage);
    EXPECT_EQ(scheme_intersection(tail, 4).message, kSelectRowMessage);
    const SchemeIntersection s = scheme_intersection(tail, 1);
    EXPECT_EQ(s.message, "");
    EXPECT_EQ(s.by_value,
              "0（0）；1（0）；2（1）；3（1）；4（0）；5（0）；6（0）；7（2）；8（0）；9（0）；");
    // by_count sorts by count in descending order, breaking ties by value in ascending order.
    EXPECT_EQ(s.by_count,
              "7（2）；2（1）；3（1）；0（0）；1（0）；4（0）；5（0）；6（0）；8（0）；9（0）；");
    EXPECT_EQ(s.caption, "第2020002期　　　　多公式运算结果交集统计");
    EXPECT_EQ(scheme_intersection(tail, 3).caption, "第预测期期　　　　多公式运算结果交集统计");

    // The custom page's bounds are cut to 0..999.
    SchemeRunInput in;
    in.kind = SchemeKind::selfsh;
    in.history = whole(f.slots);
    in.formulas = {"2", "0", "1/0"};
    in.expression = "z_num1";
    // The smallest int is written as a sum because 2147483648 alone does not fit in int. The
    // bounds end up 0 to 2, so the failed 1/0 adds nothing and 0 and 2 count once each.
    in.lower = -2147483647 - 1;
    in.upper = 2;
    const SchemeIntersection c = scheme_intersection(*run_scheme(in, f.ctx), 1);
    EXPECT_EQ(c.by_value, "0（1）；1（0）；2（1）；");
}

// The literal method: the predict draw appended to a copy of the history, every formula text read
// afresh by tgs at every row, numbers searched in the draw's text.
struct LiteralRow {
    // One value per formula, -1 where it failed.
    std::vector<std::int32_t> values;
    // One verdict per formula: failed, open on the appended predict row, otherwise right or wrong.
    std::vector<SchemeVerdict> verdicts;
};

// Rebuilds each row the slow way. The item text is the specials for lmsh and fqtd, the
// concatenated last digits for hmsw, and the two-digit main numbers otherwise.
std::vector<LiteralRow> literal_run(SchemeKind kind, const std::vector<DrawRecord>& slots,
                                    const std::vector<std::string>& formulas, int start,
                                    const std::string& expression, const IndicatorContext& ctx) {
    std::vector<DrawRecord> copy = slots;
    DrawRecord predict{};
    predict[0] = kPredictIssue;
    // Appending the predict draw makes it position all.count, so the loop runs from start through
    // it and judges it open.
    copy.push_back(predict);
    const DrawView all = whole(copy);
    EngineIndicatorSource source(ctx);
    tgs g(source);
    const CurrentType& t = ctx.type;
    const bool banker = kSchemeKinds[static_cast<std::size_t>(kind)].banker;
    std::vector<LiteralRow> rows;
    for (int n = start; n <= all.count; ++n) {
        const DrawRecord& r = all.record_at(n);
        std::string text;
        if (kind == SchemeKind::lmsh || kind == SchemeKind::fqtd) {
            for (int i = 1; i <= t.cur_fhgs; ++i)
                text += two_digit(r[static_cast<std::size_t>(t.cur_zhgs + i)]) + " ";
        } else {
            for (int i = 1; i <= t.cur_zhgs; ++i)
                text += kind == SchemeKind::hmsw
                            ? std::to_string(r[static_cast<std::size_t>(i)] % 10)
                            : two_digit(r[static_cast<std::size_t>(i)]) + " ";
        }
        std::optional<std::int32_t> v;
        // The indicator is evaluated only on the custom page; if it fails, v stays empty and no
        // formula on that row can hit.
        if (kind == SchemeKind::selfsh && g.evaluate(expression, all.at(n))) v = g.value();
        LiteralRow row;
        for (const std::string& f : formulas) {
            const bool ok = g.evaluate(f, all.at(n));
            // A failed formula reads -1, as run_scheme's cells are expected to show.
            const std::int32_t x = ok ? g.value() : -1;
            row.values.push_back(x);
            if (!ok) {
                row.verdicts.push_back(SchemeVerdict::failed);
                continue;
            }
            if (n == all.count) {
                row.verdicts.push_back(SchemeVerdict::open);
                continue;
            }
            bool hit;
            if (kind == SchemeKind::selfsh)
                hit = v && *v == x;
            else if (kind == SchemeKind::hmsw)
                hit = x >= 0 && x <= 9 && text.find(std::to_string(x)) != std::string::npos;
            else
                hit = text.find(two_digit(x)) != std::string::npos;
            // A kill formula is right when its value misses and a banker formula when it hits.
            row.verdicts.push_back(hit == banker ? SchemeVerdict::right : SchemeVerdict::wrong);
        }
        rows.push_back(row);
    }
    return rows;
}

// Builds random formula text from a few indicator codes; 10/(x%4) fails whenever x%4 is 0, so
// failed cells appear in the comparison.
std::string random_formula(std::mt19937& rng) {
    static const std::vector<std::string> codes = {"z_hz", "z_num1", "z_num3", "f_num1",
                                                   "z_hw", "z_ac",   "z_jos"};
    const std::string x = codes[rng() % codes.size()];
    switch (rng() % 6) {
        case 0:
            return "getylz(" + x + "%3)";
        case 1:
            return "getzf(" + x + ")";
        case 2:
            return "10/(" + x + "%4)";  // fails now and then
        default: {
            // The default shape, taken for rng() % 6 from 3 to 5, is a weighted sum of lagged
            // values reduced modulo hi - lo + 1 and shifted by lo. For a nonnegative sum with lo 1
            // and hi 9, results fall from 1 to 9.
            const int lo = static_cast<int>(rng() % 2), hi = lo + 5 + static_cast<int>(rng() % 40);
            std::string s = "(";
            const int terms = 1 + static_cast<int>(rng() % 6);
            for (int i = 1; i <= terms; ++i)
                s += "(" + std::to_string(rng() % 100) + "*[-" + std::to_string(i) + "]" + x + ")+";
            return s + std::to_string(rng() % 100) + ")%" + std::to_string(hi - lo + 1) + "+" +
                   std::to_string(lo);
        }
    }
}

TEST(SchemeRun, RandomSchemesMatchTheLiteralMethod) {
    std::mt19937 rng(2024);
    const IndicatorContext ctx(super_lotto(), ColdHotSettings{});
    std::array<int, 4> seen{};  // verdicts met, so that every kind of cell was compared
    for (int trial = 0; trial < 24; ++trial) {
        // The kinds cycle through every SchemeKind, while histories of 1 to 80 draws and a start
        // from 1 to count vary the number of rows.
        const auto kind = static_cast<SchemeKind>(trial % kSchemeKindCount);
        const std::vector<DrawRecord> slots =
            random_history(rng, super_lotto(), 1 + static_cast<int>(rng() % 80));
        // Slot 0 is empty, so the draws lie at 1..count, and rng() % count relies on at least one
        // draw.
        const int count = static_cast<int>(slots.size()) - 1;
        SchemeRunInput in;
        in.kind = kind;
        in.history = whole(slots);
        in.start = 1 + static_cast<int>(rng() % static_cast<unsigned>(count));
        for (int k = 0, g = 1 + static_cast<int>(rng() % 12); k < g; ++k)
            in.formulas.push_back(random_formula(rng));
        in.expression = random_formula(rng);
        const SchemeRun run = *run_scheme(in, ctx);
        const std::vector<LiteralRow> literal =
            literal_run(kind, slots, in.formulas, in.start, in.expression, ctx);
        ASSERT_EQ(run.rows.size(), literal.size());
        std::vector<int> right(in.formulas.size(), 0);
        for (std::size_t i = 0; i < literal.size(); ++i)
            for (std::size_t k = 0; k < in.formulas.size(); ++k) {
                const SchemeCell& c = run.rows[i].cells[k];
                // Each cell must match the literal value and verdict, and right_counts must equal
                // the per-formula tallies of right verdicts.
                ASSERT_EQ(c.value, literal[i].values[k]) << in.formulas[k] << " row " << i;
                ASSERT_EQ(c.verdict, literal[i].verdicts[k]) << in.formulas[k] << " row " << i;
                right[k] += literal[i].verdicts[k] == SchemeVerdict::right;
                ++seen[static_cast<std::size_t>(c.verdict)];
            }
        EXPECT_EQ(run.right_counts, right);
    }
    for (int n : seen)
        EXPECT_GT(n, 0);
}

}  // namespace
}  // namespace duzuvad
