/*
 * Checks the spread, remainders, gaps and omission-entries commands and their help on the real
 * history. Each prints tab-separated lines without a header, so spread over all draws gives 2913
 * lines. Per-draw lines come out in ascending issue order even for a reversed range. Bad options
 * must fail with empty output and the offending text in standard error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// The first two draws: 22 24 29 31 35 and 03 04 06 11 ... ; the last two: 05 14 15 17 33 and
// 04 06 08 10 14.
TEST(NumberChartCli, PerDrawFiguresOnTheRealHistory) {
    TempDir scratch;
    struct Case {
        const char* args;
        const char* out;
    };
    // spread prints the mean, the population standard deviation and their ratio: 141 / 5 = 28.2,
    // √(110.8 / 5) ≈ 4.7, and 4.7 / 28.2 ≈ 16.7%. remainders takes each number mod the divisor, so
    // 14 mod 3 = 2. gaps are differences from the previous number, the first taken from 0: 5, 14 −
    // 5 = 9, 1, 2, 33 − 17 = 16.
    const Case cases[] = {
        {"spread --to 2007001", "2007001\t28.2\t4.7\t16.7%\n"},
        {"remainders --divisor 3 --from 2026094",
         "2026094\t2\t2\t0\t2\t0\n2026095\t1\t0\t2\t1\t2\n"},
        {"remainders --divisor 5 --from 2007001 --to 2007001", "2007001\t2\t4\t4\t1\t0\n"},
        {"gaps --from 2026095 --to 2026094", "2026094\t5\t9\t1\t2\t16\n2026095\t4\t2\t2\t2\t4\n"},
    };
    for (const Case& c : cases) {
        const CliResult r = shipped(c.args, scratch);
        ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
    const CliResult all = shipped("spread", scratch);
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(lines_of(all.out).size(), 2913u);
}

TEST(NumberChartCli, OmissionEntriesOfAMainAndASpecialNumber) {
    TempDir scratch;
    const CliResult special = shipped("omission-entries --number 1 --special", scratch);
    ASSERT_EQ(special.status, 0) << special.err;
    const std::vector<std::string> lines = lines_of(special.out);
    ASSERT_GE(lines.size(), 3u);
    // 01 was drawn in 2026091 after 16 draws without it, then in 2026094; not in 2026095, so
    // the last entry is the current omission, its swing against the omission before.
    EXPECT_EQ(lines[lines.size() - 3], "2026091\t16\t6");
    // Each swing is the difference of two neighbouring omissions: 16 − 2 = 14 here and 2 − 1 = 1
    // below.
    EXPECT_EQ(lines[lines.size() - 2], "2026094\t2\t14");
    EXPECT_EQ(lines.back(), "2026095\t1\t1");

    const CliResult main = shipped("omission-entries --number 33 --from 2026094", scratch);
    ASSERT_EQ(main.status, 0) << main.err;
    EXPECT_TRUE(main.out.starts_with("2026094\t")) << main.out;
    EXPECT_EQ(lines_of(main.out).size(), 2u);  // drawn in 2026094, then the current omission
}

TEST(NumberChartCli, BadInputIsNamed) {
    TempDir scratch;
    struct Case {
        const char* args;
        const char* message;
    };
    // Main numbers stop at 35 and special numbers at 12, and only divisors 3, 4 and 5 are
    // accepted.
    const Case cases[] = {
        {"spread --from 1234567", "1234567"},
        {"omission-entries --number 36", "--number 36"},
        {"omission-entries --number 13 --special", "--number 13"},
        {"remainders --divisor 6", "--divisor"},
        {"gaps --to x", "x"},
    };
    for (const Case& c : cases) {
        const CliResult r = shipped(c.args, scratch);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
}

TEST(NumberChartCli, HelpListsTheCommandsWithTheirUsage) {
    TempDir scratch;
    const CliResult help = shipped("--help", scratch);
    ASSERT_EQ(help.status, 0);
    // The top-level help lists each command on its own line, indented by two spaces.
    for (const char* line :
         {"\n  remainders ", "\n  gaps ", "\n  spread ", "\n  omission-entries "})
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
    struct Case {
        const char* args;
        const char* usage;
    };
    const Case cases[] = {
        {"remainders --help",
         "usage: duzuvad-cli remainders --divisor 3|4|5 [--from I] [--to I]\n"},
        {"gaps --help", "usage: duzuvad-cli gaps [--from I] [--to I]\n"},
        {"spread --help", "usage: duzuvad-cli spread [--from I] [--to I]\n"},
        {"omission-entries --help",
         "usage: duzuvad-cli omission-entries --number N [--special] [--from I] [--to I]\n"},
    };
    for (const Case& c : cases) {
        const CliResult r = shipped(c.args, scratch);
        EXPECT_EQ(r.status, 0) << c.args;
        EXPECT_NE(r.out.find(c.usage), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace duzuvad
