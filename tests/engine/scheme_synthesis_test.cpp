/*
 * Tests synthesise, which runs the selected schemes of a SchemeSet over the three-draw history and
 * pools each row's lists into a combination. Also checked are the combination and comparison grids
 * built from its result, the list orders, and reading and writing formula-set files. The fixture
 * fills schemes 3 and 10 so each row can be worked by hand; the default count of 5 uses only the
 * first five formulas of each. Rows start at draw 2020002 and end with the predict row.
 */
#include "engine/schemes/scheme_synthesis.h"

#include <gtest/gtest.h>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/schemes/formula_set_file.h"
#include "tests/engine/filter_fixtures.h"
#include "tests/engine/scheme_fixtures.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

using namespace filter_fixtures;
using namespace scheme_fixtures;
using Grid = std::vector<std::vector<std::string>>;

// The rows start at the second draw.
struct Fixture : ThreeDraws {
    SchemeSet set{60};

    Fixture() {
        // Scheme 3: 7 twice, a failure and a value above the main range.
        const std::vector<std::string> three{"[-1]z_num1", "7", "7", "1/0", "40"};
        // Scheme 10: 3 twice, 0 below the range; its sixth formula is beyond G.
        const std::vector<std::string> ten{"12", "3", "3", "[-1]z_num2", "7", "0", "1"};
        // set_formula takes a zero-based scheme index, so scheme 3 is index 2 and scheme 10 is
        // index 9.
        for (std::size_t k = 0; k < three.size(); ++k)
            set.set_formula(2, static_cast<int>(k), three[k]);
        for (std::size_t k = 0; k < ten.size(); ++k)
            set.set_formula(9, static_cast<int>(k), ten[k]);
    }

    Synthesis synthesis(SchemeKind kind, std::vector<int> schemes,
                        SchemeListOrder order = SchemeListOrder::regular, int count = 5,
                        const SchemeSet* with = nullptr, std::string expression = {}) const {
        SynthesisInput in;
        in.kind = kind;
        in.history = whole(slots);
        in.set = with ? with : &set;
        in.selection.schemes = std::move(schemes);
        in.count = count;
        in.start = 2;
        in.order = order;
        in.expression = std::move(expression);
        // A stopped or failed synthesis trips EXPECT_TRUE and yields an empty Synthesis.
        std::optional<Synthesis> s = synthesise(in, ctx);
        EXPECT_TRUE(s);
        return s.value_or(Synthesis{});
    }
};

TEST(SchemeSynthesis, CombinationGridInEachOrder) {
    Fixture f;
    // At 2020002 scheme 3 lists 01 (the previous first number) and 07, dropping the failure and
    // 40. Scheme 10 lists 12, 03, 05 (the previous second number) and 07. The combination is their
    // union.
    const Synthesis regular = f.synthesis(SchemeKind::hmsh, {3, 10});
    const Grid expected = {
        {"序号", "期号", "红号", "方案3", "方案10", "方案组合"},
        {"1", "2020002", "03 07 11 19 35 ", "01 07 ", "03 05 07 12 ", "01 03 05 07 12 "},
        {"2", "2020003", "02 09 19 28 33 ", "03 07 ", "03 07 12 ", "03 07 12 "},
        {"", "预测期", "", "02 07 ", "03 07 09 12 ", "02 03 07 09 12 "},
    };
    EXPECT_EQ(combination_grid(regular), expected);
    EXPECT_EQ(regular.failure, "方案3第4条公式有误：除数不能为0");

    // Per scheme by how many formulas named a value, pooled by how many schemes did; ties
    // ascending.
    struct Case {
        SchemeListOrder order;
        std::vector<std::string> first_row, second_row;
    };
    // Row 1 of scheme 10 names 3 twice and 5, 7 and 12 once, so rarest-first gives 05 07 12 03. In
    // the combination 07 is named by both schemes and the rest by one scheme each.
    const Case cases[] = {
        {SchemeListOrder::rarest_first,
         {"01 07 ", "05 07 12 03 ", "01 03 05 12 07 "},
         {"03 07 ", "12 03 07 ", "12 03 07 "}},
        {SchemeListOrder::commonest_first,
         {"07 01 ", "03 05 07 12 ", "07 01 03 05 12 "},
         {"07 03 ", "03 07 12 ", "03 07 12 "}},
    };
    for (const Case& c : cases) {
        const Grid g = combination_grid(f.synthesis(SchemeKind::hmsh, {3, 10}, c.order));
        EXPECT_EQ(std::vector<std::string>(g[1].begin() + 3, g[1].end()), c.first_row);
        EXPECT_EQ(std::vector<std::string>(g[2].begin() + 3, g[2].end()), c.second_row);
    }
}

TEST(SchemeSynthesis, SelectionOrderAndNumbering) {
    Fixture f;
    // The selection keeps the items' order, so the columns follow scheme 10, then scheme 3.
    const SchemeSelection selection = selection_from_items({"方案10", "方案3"});
    EXPECT_EQ(selection.schemes, (std::vector<int>{10, 3}));
    EXPECT_EQ(selection_items(selection), (std::vector<std::string>{"方案10", "方案3"}));
    // The second argument numbers the first row 50, and the numbering counts on from there.
    const Grid g = combination_grid(f.synthesis(SchemeKind::hmsh, selection.schemes), 50);
    EXPECT_EQ(g[0],
              (std::vector<std::string>{"序号", "期号", "红号", "方案10", "方案3", "方案组合"}));
    EXPECT_EQ(g[1][0], "50");
    EXPECT_EQ(g[2][0], "51");
    EXPECT_EQ(g[1][3], "03 05 07 12 ");
    EXPECT_EQ(g[1][4], "01 07 ");
}

TEST(SchemeSynthesis, ComparisonCountsWhatCame) {
    Fixture f;
    const Synthesis s = f.synthesis(SchemeKind::hmsh, {3, 10});
    // Scheme 10's 03 and 07 both came at 2020002, so two of its four kills were wrong; the
    // combination also has two wrong.
    const Grid past = {
        {"方案", "杀号列表", "杀号个数", "杀错个数"},
        {"方案3", "01 07 ", "2", "1"},
        {"方案10", "03 05 07 12 ", "4", "2"},
        {"方案组合", "01 03 05 07 12 ", "5", "2"},
    };
    EXPECT_EQ(comparison_grid(s, s.rows[0]), past);
    EXPECT_TRUE(synthesis_value_came(s, s.rows[0], 7));
    EXPECT_FALSE(synthesis_value_came(s, s.rows[0], 1));
    // The predict row has no drawn numbers yet, so every wrong count reads unknown.
    const Grid predict = comparison_grid(s, s.rows.back());
    for (std::size_t r = 1; r < predict.size(); ++r)
        EXPECT_EQ(predict[r][3], "未知");

    const Synthesis banker = f.synthesis(SchemeKind::hmtd, {3});
    EXPECT_EQ(comparison_grid(banker, banker.rows[1])[0],
              (std::vector<std::string>{"方案", "推荐列表", "推荐个数", "正确个数"}));
    // Main numbers come first, then the specials after a dash, each two-digit with a trailing
    // space.
    EXPECT_EQ(comparison_draw_text(f.slots[2], f.ctx), "03 07 11 19 35 -01 12 ");
}

// The comparison's own rows start at the compared draw and give the row the combination shows.
TEST(SchemeSynthesis, ComparisonRowsStartAtTheComparedDraw) {
    Fixture f;
    const Synthesis all = f.synthesis(SchemeKind::hmsh, {3, 10});
    for (const std::optional<int> record : {std::optional<int>(2), std::optional<int>()}) {
        SynthesisInput in;
        in.kind = SchemeKind::hmsh;
        in.history = whole(f.slots);
        in.set = &f.set;
        in.selection.schemes = {3, 10};
        // Record 2 asks for rows from draw 2020002 on; an empty record starts at the predict row.
        set_comparison_rows(in, record);
        const std::optional<Synthesis> one = synthesise(in, f.ctx);
        ASSERT_TRUE(one);
        const SynthesisRow& expected = record ? all.rows.front() : all.rows.back();
        EXPECT_EQ(one->rows.front().issue, expected.issue);
        EXPECT_EQ(comparison_grid(*one, one->rows.front()), comparison_grid(all, expected));
    }
}

TEST(SchemeSynthesis, SpecialKillKeepsTheSpecialRange) {
    Fixture f;
    SchemeSet set(60);
    set.set_formula(0, 0, "12");
    set.set_formula(0, 1, "13");
    set.set_formula(0, 2, "0");
    // Specials run from 1 to 12, so 13 and 0 drop out and only 12 is listed. 12 came at 2020002
    // (one wrong) but not at 2020003 (none wrong).
    const Synthesis s = f.synthesis(SchemeKind::lmsh, {1}, SchemeListOrder::regular, 3, &set);
    const Grid g = combination_grid(s);
    EXPECT_EQ(g[0][2], "蓝号");
    EXPECT_EQ(g[1], (std::vector<std::string>{"1", "2020002", "01 12 ", "12 ", "12 "}));
    EXPECT_EQ(comparison_grid(s, s.rows[0])[1][3], "1");
    EXPECT_EQ(comparison_grid(s, s.rows[1])[1][3], "0");
}

TEST(SchemeSynthesis, CustomKillListsIndicatorValues) {
    Fixture f;
    SchemeSet set(kCustomKillSlots);
    const std::vector<std::string> formulas{"3", "2", "1000", "[-1]z_num1"};
    for (std::size_t k = 0; k < formulas.size(); ++k)
        set.set_formula(0, static_cast<int>(k), formulas[k]);
    // Count 4 runs all four formulas. 1000 is outside 0..999, and [-1]z_num1 gives 1, then 3, then
    // 2 on the predict row. Only 3 meets the indicator 3 at 2020002, so one is wrong.
    const Synthesis s =
        f.synthesis(SchemeKind::selfsh, {1}, SchemeListOrder::regular, 4, &set, "z_num1");
    const Grid expected = {
        {"序号", "期号", "指标", "方案1", "方案组合"},
        {"1", "2020002", "3", "  1   2   3 ", "  1   2   3 "},
        {"2", "2020003", "2", "  2   3 ", "  2   3 "},
        {"", "预测期", "", "  2   3 ", "  2   3 "},
    };
    EXPECT_EQ(combination_grid(s), expected);
    EXPECT_EQ(s.rows[0].indicator, 3);
    EXPECT_EQ(comparison_grid(s, s.rows[0])[1],
              (std::vector<std::string>{"方案1", "  1   2   3 ", "3", "1"}));
}

TEST(SchemeSynthesis, StopsWhenAsked) {
    Fixture f;
    SynthesisInput in;
    in.history = whole(f.slots);
    in.set = &f.set;
    std::int64_t last_total = 0;
    int calls = 0;
    // The callback's third call returns false, which stops synthesis with no result; the total it
    // receives counts every formula to be run.
    EXPECT_FALSE(synthesise(in, f.ctx, [&](std::int64_t, std::int64_t total) {
        last_total = total;
        return ++calls < 3;
    }));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(last_total, 50);  // ten schemes of five formulas
}

TEST(FormulaSetFile, LinesAndLineEnds) {
    struct Case {
        std::string text;
        std::vector<std::string> items;
    };
    // Lines split at CRLF, LF or a lone CR, and a final terminator adds no item, though an empty
    // line before it does. Empty text gives no items.
    const Case cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\rb\r\r", {"a", "b", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse_formula_set(c.text), c.items) << c.text;
}

TEST(FormulaSetFile, RoundTripKeepsEmptyItems) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "集.txt";
    const std::vector<std::string> formulas{"[-1]z_hw", "", "z_num1+z_num2 ", ""};
    // Each item, empty ones included, is written followed by CRLF; an empty return text means
    // success.
    EXPECT_EQ(write_formula_set(file, formulas), "");
    EXPECT_EQ(read_file_bytes(file), "[-1]z_hw\r\n\r\nz_num1+z_num2 \r\n\r\n");
    std::vector<std::string> read;
    EXPECT_EQ(read_formula_set(file, read), "");
    EXPECT_EQ(read, formulas);
    // The text is stored in GBK.
    EXPECT_EQ(formula_set_bytes({"甲"}), utf8_to_gbk("甲") + "\r\n");
    // A missing file gives a nonempty error text.
    EXPECT_NE(read_formula_set(dir.path() / "none.txt", read), "");
}

TEST(FormulaSetFile, TxtIsAppendedUnlessNamed) {
    // .txt is appended unless the name already ends in .txt.
    EXPECT_EQ(formula_set_file_name("公式"), "公式.txt");
    EXPECT_EQ(formula_set_file_name("公式.txt"), "公式.txt");
    EXPECT_EQ(formula_set_file_name("a.txt.bak"), "a.txt.bak");
    EXPECT_EQ(formula_set_file_name("a.tx"), "a.tx.txt");
}

}  // namespace
}  // namespace duzuvad
