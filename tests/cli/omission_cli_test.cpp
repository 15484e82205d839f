/*
 * Checks the omission command. Per draw, it prints how many draws each number or tail digit has
 * gone without appearing, then six footer rows of counts and omission figures. Options choose the
 * area, the number of last draws, what is shown, the column order and an optional predict row. Bad
 * options must fail with empty output.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// The last three draws of the real history: 08 10 22 26 29, 05 14 15 17 33 and 04 06 08 10 14.
TEST(OmissionCli, TailTableOfTheLastThreeDraws) {
    TempDir scratch;
    const CliResult r = shipped("omission --area tail --last 3", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    // A drawn digit's cell shows the digit itself, and every other cell shows the draws since that
    // digit last appeared, counted from the first listed row, so tail 1 reads 1, 2, 3. The last
    // column lists the draw's tails. 9999 fills the cells with no figure, as for 1, never drawn,
    // and for 2 and 9, drawn only in the first row.
    EXPECT_EQ(r.out,
              "期号\t0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t\n"
              "2026093\t0\t1\t2\t1\t1\t1\t6\t1\t8\t9\t8 0 2 6 9 \n"
              "2026094\t1\t2\t1\t3\t4\t5\t1\t7\t1\t1\t5 4 5 7 3 \n"
              "2026095\t0\t3\t2\t1\t4\t1\t6\t1\t8\t2\t4 6 8 0 4 \n"
              "选号区\t0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t\n"
              "出现次数\t2\t0\t1\t1\t2\t1\t2\t1\t2\t1\t\n"
              "最大遗漏\t1\t9999\t9999\t1\t1\t1\t1\t1\t1\t9999\t\n"
              "平均遗漏\t0\t9999\t9999\t1\t0\t1\t0\t1\t0\t9999\t\n"
              "上次遗漏\t1\t9999\t9999\t1\t0\t1\t1\t1\t1\t9999\t\n"
              "本次遗漏\t0\t3\t2\t1\t0\t1\t0\t1\t0\t2\t\n");
}

TEST(OmissionCli, RangesOrdersAndThePredictDraw) {
    TempDir scratch;
    struct Case {
        const char* args;
        std::size_t lines;
        int line;
        const char* starts;
    };
    // The line counts are the header, the draws and six footer rows: 1 + 100 + 6 = 107 by default
    // and 1 + 2913 + 6 = 2920 for all. mod3 puts the multiples of 3 first, prime puts 01 and the
    // primes first, and parity puts the even numbers first.
    const Case cases[] = {
        // Default: the last 100 draws, then the six footer rows.
        {"--area main", 107, 0, "期号\t01\t02\t03\t"},
        {"--area main", 107, 1, "2025146\t1\t1\t1\t1\t1\t06\t"},
        {"--area main --last all", 2920, 1, "2007001\t1\t1\t1\t"},
        {"--area main --order mod3 --last 1", 8, 0, "期号\t03\t06\t09\t12\t"},
        {"--area main --order prime --last 1", 8, 0, "期号\t01\t02\t03\t05\t07\t11\t13\t"},
        {"--area main --order parity --last 1", 8, 0, "期号\t02\t04\t06\t"},
        // Special numbers: text and hits; the table has no selection row.
        {"--area special --last 1", 8, 1, "2026095\t1\t1\t1\t04\t05\t1\t"},
        {"--area special --last 1", 8, 2, "期号\t01\t02\t"},
        // With both, special 05 of the last draw is a hit in column 05.
        {"--area main --show both --last 1", 8, 1, "2026095\t1\t1\t1\t04\t05\t06\t1\t08\t"},
        // The predict draw comes after the last N draws.
        {"--area main --last 2 --show both --predict 30,02,17,09,35", 10, 3,
         "预测区\t01\t02\t3\t1\t1\t1\t2\t1\t09\t"},
    };
    for (const Case& c : cases) {
        const CliResult r = shipped(std::string("omission ") + c.args, scratch);
        ASSERT_EQ(r.status, 0) << c.args << r.err;
        const std::vector<std::string> lines = lines_of(r.out);
        ASSERT_EQ(lines.size(), c.lines) << c.args;
        EXPECT_TRUE(lines[static_cast<std::size_t>(c.line)].starts_with(c.starts))
            << c.args << "\n"
            << lines[static_cast<std::size_t>(c.line)];
    }
    const CliResult both =
        shipped("omission --area main --last 1 --show both --predict 30,02,17,09,35", scratch);
    // The predicted numbers are echoed in ascending order, so 30,02,17,09,35 becomes 02 09 17 30
    // 35.
    EXPECT_TRUE(lines_of(both.out)[2].ends_with("\t02 09 17 30 35 | 01,02,")) << both.out;
}

TEST(OmissionCli, BadOptionsAreRefused) {
    TempDir scratch;
    struct Case {
        const char* args;
        int status;
        const char* err;
    };
    // Status 2 marks a refused option, while 1 marks a --predict refused for its content, which
    // needs five numbers.
    const Case cases[] = {
        {"", 2, "--area is required"},
        {"--area blue", 2, "--area"},
        {"--area main --order mod21", 2, "must be regular, prime, parity or mod3 to mod20"},
        {"--area main --order mod2", 2, "mod3 to mod20"},
        {"--area main --last 0", 2, "a count of at least 1 or all"},
        {"--area main --last -5", 2, "--last"},
        {"--area main --show all", 2, "--show"},
        {"--area main --predict 01,02", 1, "选号区红号个数应为5个"},
        {"--area main --predict 01,02,x", 1, "x"},
    };
    for (const Case& c : cases) {
        const CliResult r = shipped(std::string("omission ") + c.args, scratch);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
    const CliResult help = shipped("omission --help", scratch);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: duzuvad-cli omission --area main|special|tail [--last N|all] "
                            "[--show main|special|both] [--order regular|prime|parity|modN] "
                            "[--predict NN,NN,...]"),
              std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("本次遗漏"), std::string::npos);
}

}  // namespace
}  // namespace duzuvad
