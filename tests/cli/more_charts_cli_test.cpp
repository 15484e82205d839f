/*
 * Checks the zhxt, glfx, xsxk and marks chart commands on the real history, where each draw has
 * five main and two special numbers. cells_of splits output lines so that the glfx test can count
 * the draws holding a number. The marks tests run on a DataCopy so that style files can be placed
 * in, and checked for in, its save folder. Refused input must give the listed exit status, print
 * nothing and name the problem, and each command's help must mention its Output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/cli/data_copy.h"
#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// The last three draws: 2026093 08 10 22 26 29 + 03 10, 2026094 05 14 15 17 33 + 01 07,
// 2026095 04 06 08 10 14 + 04 05.

std::vector<std::string> cells_of(const std::string& line) {
    // A line with k tabs always gives k + 1 cells, empty ones included; once find returns npos,
    // substr takes the rest of the line and the loop returns.
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

TEST(MoreChartsCli, ComprehensiveRowsOnTheRealHistory) {
    TempDir scratch;
    const CliResult r = shipped("zhxt --feature 大小 --from 2026094", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    // Gaps count the numbers skipped between neighbours, and the last gap wraps round from 35 to
    // 1: for 05 14 15 17 33 that is 8, 0, 1, 15 and 35 − 33 + 5 − 1 = 6.
    EXPECT_EQ(r.out,
              "期号\t开奖号码\t间隔数\t主号1\t主号2\t主号3\t主号4\t主号5\t主号间1\t主号间2\t"
              "主号间3\t主号间4\t主号间5\n"
              "2026094\t05 14 15 17 33 -01 07\t08 00 01 15 06\t0\t0\t0\t0\t1\t0\t0\t0\t0\t0\n"
              "2026095\t04 06 08 10 14 -04 05\t01 01 01 03 24\t0\t0\t0\t0\t0\t0\t0\t0\t0\t1\n");
    const CliResult tails = shipped("zhxt --feature 除4 --tail --from 2026095", scratch);
    ASSERT_EQ(tails.status, 0) << tails.err;
    // With --tail each gap is shown by its last digit, so 24 becomes 4.
    EXPECT_EQ(lines_of(tails.out).back(),
              "2026095\t04 06 08 10 14 -04 05\t1  1  1  3  4\t0\t2\t0\t0\t0\t0\t1\t1\t1\t1\t3\t0");
    const CliResult all = shipped("zhxt --feature 质合 --hide-gaps", scratch);
    ASSERT_EQ(all.status, 0) << all.err;
    // The whole history gives a header and 2913 draws.
    EXPECT_EQ(lines_of(all.out).size(), 2914u);
}

TEST(MoreChartsCli, AssociationOnTheRealHistory) {
    TempDir scratch;
    const CliResult every = shipped("glfx", scratch);
    ASSERT_EQ(every.status, 0) << every.err;
    const std::vector<std::string> lines = lines_of(every.out);
    // The output is a header, 2913 draws and the summary line; the last draw has no next draw, so
    // its right half is empty and the next series counts one fewer, 2912.
    ASSERT_EQ(lines.size(), 2915u);
    EXPECT_EQ(lines.back(), "本期系列一共有2913条;下期系列一共有2912条");
    EXPECT_EQ(lines[lines.size() - 2], "2026095\t04\t06\t08\t10\t14\t04\t05\t\t\t\t\t\t\t\t");
    // Every draw holding 07 among its main numbers, wherever it stands.
    std::size_t with_seven = 0;
    // The loop skips the header and the summary; cells 1 to 5 are the main numbers.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::vector<std::string> cells = cells_of(lines[i]);
        if (std::find(cells.begin() + 1, cells.begin() + 6, "07") != cells.begin() + 6)
            ++with_seven;
    }
    const CliResult anywhere = shipped("glfx --pos 1=07 --anywhere", scratch);
    ASSERT_EQ(anywhere.status, 0) << anywhere.err;
    const std::vector<std::string> matched = lines_of(anywhere.out);
    // --anywhere matches 07 in any main position, not only the first; the two extra lines are the
    // header and the summary.
    EXPECT_EQ(matched.size(), with_seven + 2);
    EXPECT_GT(with_seven, 300u);

    const CliResult sums =
        shipped("glfx --pos 1=05 --indicator z_hz --indicator z_jsgs=2,3 --from 2026001", scratch);
    ASSERT_EQ(sums.status, 0) << sums.err;
    const std::vector<std::string> rows = lines_of(sums.out);
    EXPECT_EQ(rows.front(),
              "本期期号\t主号1\t主号2\t主号3\t主号4\t主号5\t副号1\t副号2\t指标1\t指标2\t"
              "下期期号\t主号1\t主号2\t主号3\t主号4\t主号5\t副号1\t副号2\t指标1\t指标2");
    // 2026087 starts with 05, and its z_hz is 5 + 10 + 16 + 24 + 27 = 82 with a z_jsgs of 2; the
    // next draw's z_jsgs of 4 shows that the 2,3 filter applies to the current draw only.
    EXPECT_EQ(
        rows[rows.size() - 2],
        "2026087\t05\t10\t16\t24\t27\t04\t10\t82\t2\t2026088\t03\t09\t11\t24\t27\t05\t11\t74\t4");
    EXPECT_EQ(rows.back(), "本期系列一共有7条;下期系列一共有7条");

    // Dividing by z_num1 − 5 fails for 2026094: no match, and an empty cell on the right.
    const CliResult failing = shipped("glfx --indicator '100/(z_num1-5)' --from 2026093", scratch);
    ASSERT_EQ(failing.status, 0) << failing.err;
    // For 2026093 the indicator is 100 / (8 − 5) = 33, with the fraction dropped.
    EXPECT_EQ(lines_of(failing.out)[1],
              "2026093\t08\t10\t22\t26\t29\t03\t10\t33\t2026094\t05\t14\t15\t17\t33\t01\t07\t");
}

TEST(MoreChartsCli, PairsOnTheRealHistory) {
    TempDir scratch;
    const CliResult one = shipped("xsxk --last 1 --xk 2", scratch);
    ASSERT_EQ(one.status, 0) << one.err;
    const std::vector<std::string> lines = lines_of(one.out);
    // Entries read NN:NN==>k次 under the 相生 and 相克 heading lines; 04 and 06 both belong to 2026095,
    // the one draw covered by --last 1.
    EXPECT_EQ(lines.front(), "相生[0]");
    EXPECT_EQ(lines[1], "相克[595]");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "04:06==>1次"), lines.end());
    // A reversed range is accepted, and with --xs 0 --xk 0 the 相克 heading ends the output with a
    // count of 0.
    const CliResult two = shipped("xsxk --from 2026095 --to 2026094 --xs 0 --xk 0", scratch);
    ASSERT_EQ(two.status, 0) << two.err;
    const std::vector<std::string> both = lines_of(two.out);
    EXPECT_EQ(both.front(), "相生[20]");
    EXPECT_EQ(both[1], "04:06==>1次");
    EXPECT_EQ(both.back(), "相克[0]");
    const CliResult recent = shipped("xsxk", scratch);
    ASSERT_EQ(recent.status, 0) << recent.err;
    EXPECT_TRUE(recent.out.starts_with("相生[")) << recent.out;
}

TEST(MoreChartsCli, ChartMarksOnTheRealHistory) {
    const DataCopy data;
    struct Case {
        const char* args;
        const char* last;
    };
    // The cells run over the five main numbers, then the two special ones. 除九余数 is each number mod
    // 9, so 10 gives 1 and 14 gives 5. 和值分布 puts the sum 4 + 6 + 8 + 10 + 14 = 42 in 41-60.
    const Case cases[] = {
        {"--chart 尾号", "2026095\t4\t6\t8\t0\t4\t4\t5"},
        {"--chart 奇偶", "2026095\t偶\t偶\t偶\t偶\t偶\t偶\t奇"},
        {"--chart 质合", "2026095\t合\t合\t合\t合\t合\t合\t质"},
        {"--chart 除九余数", "2026095\t4\t6\t8\t1\t5\t4\t5"},
        {"--chart 个数图", "2026095\t0\t0\t0\t1\t0\t4\t2"},
        {"--chart 分区出号个数 --parts 11", "2026095\t0\t2\t1\t1\t1\t0\t0\t0\t0\t0\t0"},
        {"--chart 和值分布", "2026095\t41-60"},
        {"--chart 田野走势图", "2026095\t04\t06\t08\t10\t14\t04\t05"},
        {"--chart 田野走势图 --tail", "2026095\t04\t06\t08\t\t14\t04\t05"},
    };
    for (const Case& c : cases) {
        const CliResult r = data.run(std::string("marks --from 2026095 ") + c.args);
        ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
        ASSERT_EQ(lines_of(r.out).size(), 2u) << c.args;
        EXPECT_EQ(lines_of(r.out)[1], c.last) << c.args;
    }
    // Without --style the default matrix stands in for the missing style: nothing is written.
    EXPECT_FALSE(std::filesystem::exists(data.dir / "save" / "tyzsdstyle.txt"));
    EXPECT_FALSE(std::filesystem::exists(data.dir / "save" / "mb_tyd0.jz"));
    // The first style as the window left it: one column holding 04 and 06.
    std::filesystem::create_directories(data.dir / "save");
    // Copied to save/mb_tyd0.jz as the first style, the file leaves only 04 and 06 marked among
    // the main numbers and 04 among the special ones.
    std::filesystem::copy_file(data.write("mine.jz", {"mine", "1", "2", "04", "06"}, 5),
                               data.dir / "save" / "mb_tyd0.jz");
    const CliResult mine = data.run("marks --from 2026095 --chart 田野走势图");
    ASSERT_EQ(mine.status, 0) << mine.err;
    EXPECT_EQ(lines_of(mine.out)[1], "2026095\t04\t06\t\t\t\t04\t");
    const CliResult parts = data.run("marks --chart 分区出号个数 --to 2007001");
    ASSERT_EQ(parts.status, 0) << parts.err;
    // Without --parts the chart has three parts.
    EXPECT_EQ(lines_of(parts.out)[0], "期号\t3-1分区个数\t3-2分区个数\t3-3分区个数");
}

TEST(MoreChartsCli, BadInputIsNamed) {
    const DataCopy data;
    // The file declares 11 as its first dimension, which --style refuses with a message containing
    // 1到10.
    const auto wide = data.write("wide.jz", {"宽", "11", "2"}, 3);
    struct Case {
        std::string args;
        int status;
        const char* message;
    };
    // Status 1 comes only from a bad formula or a bad style file; the other refusals here exit
    // with 2.
    const Case cases[] = {
        {"zhxt --feature 除11", 2, "unknown feature"},
        {"zhxt --feature 大小 --from 2000001", 2, "no draw with issue 2000001"},
        {"glfx --pos 8=01", 2, "K=NN"},
        {"glfx --pos 1=50", 2, "K=NN"},
        {"glfx --indicator 'foo('", 1, "公式有误:"},
        {"glfx --indicator a --indicator b --indicator c --indicator d", 2, "at most three"},
        {"xsxk --xs -1", 2, "--xs"},
        {"marks --chart 除2", 2, "unknown chart"},
        {"marks --chart 分区出号个数 --parts 12", 2, "--parts"},
        {"marks --chart 尾号 --parts 3", 2, "--parts"},
        {"marks --chart 田野走势图 --style " + quoted(wide), 1, "1到10"},
        {"marks --chart 田野走势图 --style " + quoted(data.dir / "none.jz"), 1, "none.jz"},
    };
    for (const Case& c : cases) {
        const CliResult r = data.run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
    for (const char* command : {"zhxt", "glfx", "xsxk", "marks"}) {
        const CliResult help = data.run(std::string(command) + " --help");
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_NE(help.out.find("Output"), std::string::npos) << command;
    }
}

}  // namespace
}  // namespace duzuvad
