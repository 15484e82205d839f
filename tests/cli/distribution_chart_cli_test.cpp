/*
 * Tests the fbd distribution chart. It prints a header of 35 number columns, a row per draw and a
 * final 选号区 row for --picks, and each drawn or picked number gets a code in its column. The tests
 * split rows into tab-separated cells, then check the codes of the last draw and the picks under
 * the --raw and --choice options, the 冷/温/热 labels that --heat gives, and the errors for bad
 * arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// Splits on every tab and keeps empty cells, so "a\t\tb" gives "a", "", "b". A trailing tab gives
// a last empty cell. When find returns npos, substr takes the rest of the line.
std::vector<std::string> cells_of(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

// The last three draws of the real history: 08 10 22 26 29, 05 14 15 17 33 and 04 06 08 10 14.
// With the picks 03 05 after them, 05 04 03 run down-left, 06 pairs with 05 on both diagonals
// and 14 repeats.
TEST(DistributionChartCli, ColoursLinkCodesAndMarksOfTheLastDraw) {
    TempDir scratch;
    struct Case {
        const char* args;
        std::vector<std::string> last_draw;  // columns 01 … 15 of 2026095
        std::vector<std::string> picks;      // columns 01 … 06 of 选号区
    };
    // Only the drawn numbers 04 06 08 10 14 and the picks 03 05 carry codes. Each case lists the
    // code expected in each column.
    const Case cases[] = {
        {"",
         {"", "", "", "0", "", "1", "", "2", "", "2", "", "", "", "1", ""},
         {"", "", "0", "", "1", ""}},
        {"--raw",
         {"", "", "", "6", "", "3", "", "0", "", "0", "", "", "", "2", ""},
         {"", "", "6", "", "3", ""}},
        {"--choice 标识三个以上连号,重号,斜连号",
         {"", "", "", "0", "", "2", "", "2", "", "2", "", "", "", "2", ""},
         {"", "", "0", "", "2", ""}},
        {"--choice 重号 --raw",
         {"", "", "", "0", "", "0", "", "0", "", "0", "", "", "", "5", ""},
         {"", "", "0", "", "0", ""}},
        {"--choice 取消标识",
         {"", "", "", "2", "", "2", "", "2", "", "2", "", "", "", "2", ""},
         {"", "", "2", "", "2", ""}},
    };
    for (const Case& c : cases) {
        // --from 2026095 with no --to charts only the last draw.
        const CliResult r =
            shipped(std::string("fbd --from 2026095 --picks 03,05 ") + c.args, scratch);
        ASSERT_EQ(r.status, 0) << c.args << r.err;
        const std::vector<std::string> lines = lines_of(r.out);
        // Three lines: the header, the one draw and the picks row.
        ASSERT_EQ(lines.size(), 3u) << r.out;
        const std::vector<std::string> header = cells_of(lines[0]);
        // 36 cells are the label column plus the numbers 01 to 35.
        ASSERT_EQ(header.size(), 36u);
        EXPECT_EQ(header[0], "期号");
        EXPECT_EQ(header[1], "01");
        EXPECT_EQ(header[35], "35");
        const std::vector<std::string> draw = cells_of(lines[1]);
        const std::vector<std::string> picks = cells_of(lines[2]);
        ASSERT_EQ(draw.size(), 36u);
        ASSERT_EQ(picks.size(), 36u);
        EXPECT_EQ(draw[0], "2026095");
        EXPECT_EQ(picks[0], "选号区");
        // Only columns 01 to 15 are compared, since the highest drawn number is 14.
        EXPECT_EQ(std::vector<std::string>(draw.begin() + 1, draw.begin() + 16), c.last_draw)
            << c.args;
        EXPECT_EQ(std::vector<std::string>(picks.begin() + 1, picks.begin() + 7), c.picks)
            << c.args;
    }
}

TEST(DistributionChartCli, WholeHistoryAndHeat) {
    TempDir scratch;
    const CliResult all = shipped("fbd", scratch);
    ASSERT_EQ(all.status, 0) << all.err;
    const std::vector<std::string> lines = lines_of(all.out);
    // 2915 lines are the header, the 2913 draws and the picks row.
    ASSERT_EQ(lines.size(), 2915u);
    EXPECT_TRUE(lines[1].starts_with("2007001\t")) << lines[1];
    // With no picks, the picks row is its label followed by 35 empty cells, which means 35 tabs.
    EXPECT_EQ(lines.back(), "选号区" + std::string(35, '\t'));

    const CliResult heat = shipped("fbd --heat --from 2026094 --to 2026095 --picks 01", scratch);
    ASSERT_EQ(heat.status, 0) << heat.err;
    const std::vector<std::string> rows = lines_of(heat.out);
    // Header, 2026094, 2026095 and the picks row.
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::string> last = cells_of(rows[2]);
    const std::vector<std::string> picks = cells_of(rows[3]);
    for (std::size_t n = 1; n <= 35; ++n) {
        // The main numbers of 2026095.
        const bool drawn = n == 4 || n == 6 || n == 8 || n == 10 || n == 14;
        const std::string& cell = last[n];
        // Under --heat every cell is a heat label, and a "*" is added only where the number was
        // drawn.
        EXPECT_EQ(cell.ends_with("*"), drawn) << n;
        const std::string kind = drawn ? cell.substr(0, cell.size() - 1) : cell;
        EXPECT_TRUE(kind == "冷" || kind == "温" || kind == "热") << cell;
        // In the picks row only 01, the single pick, carries the "*".
        EXPECT_EQ(picks[n].ends_with("*"), n == 1) << n;
    }
}

// Each bad argument exits non-zero, and the error quotes the value or option at fault.
TEST(DistributionChartCli, BadArgumentsAreNamed) {
    TempDir scratch;
    struct Case {
        const char* args;
        const char* err;
    };
    const Case cases[] = {
        {"--from 1999001", "1999001"}, {"--to 2026999", "2026999"},
        {"--picks 36", "36"},          {"--picks 01,x", "x"},
        {"--picks 01,01", "01"},       {"--picks 1,2,3,4,5,6", "more than 5"},
        {"--choice 五连号", "五连号"}, {"--raw --heat", "--heat"},
    };
    for (const Case& c : cases) {
        const CliResult r = shipped(std::string("fbd ") + c.args, scratch);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << ": " << r.err;
    }
    const CliResult help = shipped("fbd --help", scratch);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--picks"), std::string::npos);
}

}  // namespace
}  // namespace duzuvad
