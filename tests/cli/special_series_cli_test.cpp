/*
 * Checks each page of the special-series command on the shipped history. Every case runs one
 * --page over an issue window and compares the whole output, split into lines, with the expected
 * header and rows. The values can be traced from the special numbers listed above the first test.
 * Later checks cover the distance distribution, the row count for the whole history, refused input
 * and the help text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// The first special numbers of 2026086 … 2026095 are 06 04 05 05 02 01 07 03 01 04; the second
// one of 2026095 is 05. 2007001's first special number is 04.
TEST(SpecialSeriesCli, EachPageOnTheRealHistory) {
    TempDir scratch;
    struct Case {
        const char* args;
        std::vector<std::string> lines;
    };
    // Means at 2026095: (01+04)/2 = 2.50, (03+01+04)/3 = 2.67, (07+03+01+04)/4 = 3.75, adding 01
    // gives 16/5 = 3.20, and all ten sum to 38, giving 3.80.
    const Case cases[] = {
        {"special-series --page 均值 --from 2026095",
         {"期号\t号码\t二期均值\t三期均值\t四期均值\t五期均值\t十期均值",
          "2026095\t4\t2.50\t2.67\t3.75\t3.20\t3.80"}},
        // The first draw of the history averages only itself and has no swing.
        {"special-series --page 均值 --to 2007001",
         {"期号\t号码\t二期均值\t三期均值\t四期均值\t五期均值\t十期均值",
          "2007001\t4\t4.00\t4.00\t4.00\t4.00\t4.00"}},
        {"special-series --page 变化 --to 2007001",
         {"期号\t号码\t绝对振幅\t尾数", "2007001\t4\t0\t4"}},
        {"special-series --page 余数 --from 2026095",
         {"期号\t号码\t除三余数\t除四余数\t除五余数", "2026095\t4\t1\t0\t4"}},
        {"special-series --page 柱状 --from 2026092 --to 2026093",
         {"期号\t号码\t奇偶\t大小", "2026092\t7\t奇\t大", "2026093\t3\t奇\t小"}},
        {"special-series --page 变化 --from 2026095 --position 2",
         {"期号\t号码\t绝对振幅\t尾数", "2026095\t5\t2\t5"}},
        {"special-series --page 抖动 --from 2026095 --to 2026094",
         {"期号\t号码\t绝对振幅\t抖动率\t平均抖动率", "2026094\t1\t2\t18.2%\t22.7%",
          "2026095\t4\t3\t27.3%\t22.7%"}},
        {"special-series --page 分布 --interval 3 --from 2026095",
         {"距离\t次数", "0\t0", "1\t0", "2\t0", "3\t1", "4\t0", "5\t0", "6\t0", "7\t0", "8\t0",
          "9\t0", "10\t0", "11\t0"}},
    };
    // A failing status stops the test at the case that failed, with its stderr shown.
    for (const Case& c : cases) {
        const CliResult r = shipped(c.args, scratch);
        ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
        EXPECT_EQ(lines_of(r.out), c.lines) << c.args;
    }
    // Distances 6, 4, 2, 3 one draw apart over 2026092 … 2026095.
    const CliResult spread =
        shipped("special-series --page 分布 --from 2026092 --to 2026095", scratch);
    ASSERT_EQ(spread.status, 0) << spread.err;
    const std::vector<std::string> lines = lines_of(spread.out);
    // A header plus twelve distance rows, so row k+1 holds distance k.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[3], "2\t1");
    EXPECT_EQ(lines[7], "6\t1");
    EXPECT_EQ(lines[1], "0\t0");

    const CliResult all = shipped("special-series --page 均值", scratch);
    ASSERT_EQ(all.status, 0) << all.err;
    // 2913 draws plus the header.
    EXPECT_EQ(lines_of(all.out).size(), 2914u);  // the header and every draw
}

TEST(SpecialSeriesCli, BadInputIsNamed) {
    TempDir scratch;
    struct Case {
        const char* args;
        const char* message;
    };
    // Each message must contain the rejected option or value, so the user can see what was wrong.
    const Case cases[] = {
        {"special-series", "--page"},
        {"special-series --page 走势", "走势"},
        {"special-series --page 均值 --position 3", "--position 3"},
        {"special-series --page 均值 --position 0", "--position 0"},
        {"special-series --page 均值 --interval 2", "--interval"},
        {"special-series --page 分布 --interval 4", "--interval"},
        {"special-series --page 余数 --from 1234567", "1234567"},
    };
    for (const Case& c : cases) {
        const CliResult r = shipped(c.args, scratch);
        // Any nonzero status passes here; only the message and the empty stdout are pinned.
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
    // --help is not an error: it exits 0 and prints the synopsis to stdout.
    const CliResult help = shipped("special-series --help", scratch);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(
        help.out.find("usage: duzuvad-cli special-series --page 均值|余数|柱状|变化|抖动|分布 "
                      "[--position P] [--interval K] [--from I] [--to I]\n"),
        std::string::npos)
        << help.out;
}

}  // namespace
}  // namespace duzuvad
