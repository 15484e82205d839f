/*
 * Checks the three table grids over the shipped history: whole-history line counts and headers,
 * exact last rows, a fixed cell count per row, the predict row, the cold/hot classification under
 * given limits, error messages with their exit statuses, and the help text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// Keeps empty pieces, a trailing one included.
std::vector<std::string> split(const std::string& text, char at) {
    // Starting with one empty part makes "" give {""} and "a\t" give {"a", ""}. So unlike getline,
    // a row ending in an empty cell still counts that cell.
    std::vector<std::string> parts{""};
    for (char c : text) {
        if (c == at)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The real history runs from 2007001 (22 24 29 31 35) to 2026095 (04 06 08 10 14 + 04 05), 2913
// draws; the one before the last is 05 14 15 17 33.
TEST(TableCli, FirstGridOverTheWholeHistory) {
    TempDir scratch;
    const CliResult r = shipped("table --grid 1", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    // 2913 draws plus the header.
    ASSERT_EQ(lines.size(), 2914u);
    EXPECT_EQ(lines[0],
              "期数\t主号1\t主号2\t主号3\t主号4\t主号5\t副号1\t副号2\t跨度\t尾组个数\t连号组数\t"
              "重复号数\t邻号组数\t主区奇偶比\t主区奇数号\t主区偶数号\t主区质合比\t主区质数号\t"
              "主区合数号\t主区连续号\t主区同尾号\t主区邻位间距\t最大邻位间距\t最小邻位间距\t"
              "邻位间距个数\t和值\t和值012路\t尾和\t尾和012路\t邻位号");
    EXPECT_EQ(lines.back(),
              "2026095\t04\t06\t08\t10\t14\t04\t05\t10\t4\t0\t1\t3\t0:5\t\t04,06,08,10,14,\t0:5\t\t"
              "04,06,08,10,14,\t\t04,14\t02,02,02,04,\t4\t2\t2\t42\t0\t22\t1\t04,06,14,");
    // Many cells are empty, such as the odd-number list of an all-even draw, so cells are counted
    // with split to keep empty ones.
    for (const std::string& line : lines)
        ASSERT_EQ(split(line, '\t').size(), 30u) << line;
    EXPECT_EQ(split(lines[1], '\t')[0], "2007001");
    // Cell 11 is the repeat-count column; the first draw has no earlier draw to repeat.
    EXPECT_EQ(split(lines[1], '\t')[11], "0");  // no repeat in the first draw
}

TEST(TableCli, LastRowsAndThePredictDraw) {
    TempDir scratch;
    // The predicted main numbers are given out of order and printed sorted, as 01 to 05.
    const CliResult r = shipped("table --grid 2 --last 2 --predict 05,01,02,04,03", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "期数\t主号1\t主号2\t主号3\t主号4\t主号5\t副号1\t副号2\t小大比\t三区比\t五区比\t"
              "七区比\t除三余数比\t除四余数比\t除五余数比\n"
              "2026095\t04\t06\t08\t10\t14\t04\t05\t5:0\t4:1:0\t2:3:0:0:0\t1:3:1:0:0:0:0\t"
              "1:2:2\t2:0:3:0\t1:1:0:1:2\n"
              "预测区\t01\t02\t03\t04\t05\t01\t02\t5:0\t5:0:0\t5:0:0:0:0\t5:0:0:0:0:0:0\t"
              "1:2:2\t1:2:1:1\t1:1:1:1:1\n");
}

// With a window of one draw and "hot" at one appearance, the classification taken at a draw
// makes exactly its own numbers hot; the next draw is judged by it.
TEST(TableCli, ThirdGridFollowsTheColdHotLimits) {
    TempDir scratch;
    // A one-draw window with hot at one appearance makes each draw's own numbers hot for the next
    // draw.
    const CliResult r =
        shipped("table --grid 3 --last 2 --coldhot 1,0,1 --f-coldhot 1,0,1", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "期数\t主号冷温热比\t主号本期开奖冷号\t主号本期开奖温号\t主号本期开奖热号\t"
              "主号下期冷温热号\t副号冷温热比\t副号本期开奖冷号\t副号本期开奖温号\t"
              "副号本期开奖热号\t副号下期冷温热号");
    const std::vector<std::string> last = split(lines[2], '\t');
    ASSERT_EQ(last.size(), 11u);
    EXPECT_EQ(last[0], "2026095");
    // 14 came in 2026094 too.
    EXPECT_EQ(last[1], "4:0:1");
    EXPECT_EQ(last[2], "04,06,08,10,");
    EXPECT_EQ(last[4], "14,");
    // The next-draw classification comes from 2026095 alone, so its five main numbers are hot and
    // every other number is cold.
    EXPECT_EQ(last[5],
              "冷号：01,02,03,05,07,09,11,12,13,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,"
              "31,32,33,34,35, 温号： 热号：04,06,08,10,14,");
    EXPECT_EQ(last[10], "冷号：01,02,03,06,07,08,09,10,11,12, 温号： 热号：04,05,");

    // The default limits: 20 draws, cold at most 1, hot at least 5.
    const CliResult defaults = shipped("table --grid 3 --last 1", scratch);
    const CliResult spelled = shipped("table --grid 3 --last 1 --coldhot 20,1,5", scratch);
    // Spelling the defaults out must print the same as leaving them off, and differ from the
    // one-draw limits above.
    EXPECT_EQ(defaults.out, spelled.out);
    EXPECT_NE(defaults.out, r.out);
}

TEST(TableCli, BadRequestsFailWithAMessage) {
    TempDir scratch;
    struct Case {
        const char* args;
        int status;
        const char* message;
    };
    // Option errors found while parsing exit 2. Values refused later, such as a wrong predict
    // count or a bad cold/hot field, exit 1.
    const Case cases[] = {
        {"table", 2, "--grid is required"},
        {"table --grid 4", 2, "must be 1 to 3"},
        {"table --grid 1 --last 0", 2, "must be 1 to"},
        {"table --grid 1 --predict 1,2,3", 1, "选号区红号个数应为5个"},
        {"table --grid 3 --coldhot 20,x,5", 1, "'x' 不是有效的整数"},
        {"table --grid 3 --f-coldhot 20,1", 1, "--f-coldhot takes three numbers"},
    };
    for (const Case& c : cases) {
        const CliResult r = shipped(c.args, scratch);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

TEST(TableCli, HelpDescribesTheOutput) {
    TempDir scratch;
    const CliResult r = shipped("table --help", scratch);
    EXPECT_EQ(r.status, 0);
    // The help must name every option and say the output is tab-separated.
    for (const char* part : {"--grid", "--last", "--predict", "--coldhot", "--f-coldhot", "tabs"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace duzuvad
