/*
 * Checks the value, values and describe commands of the command-line tool on the real draw
 * history. Each case runs one command line through shipped in a TempDir scratch directory and
 * inspects its exit status, standard output and standard error. Single values are compared with
 * exact output, and the values table is cross-checked cell by cell against single value calls.
 * Every refused request must leave standard output empty and name its cause in standard error.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// The first draws of the real history: 22 24 29 31 35 and 15 22 31 34 35 (sums 141 and 137).
TEST(IndicatorCli, ValueOfOneCodeAtOneDraw) {
    TempDir scratch;
    struct Case {
        const char* args;
        const char* out;
    };
    // Each expected output is one number and a newline; z_hz is the main-number sum, so 2007001
    // gives 22 + 24 + 29 + 31 + 35 = 141, and z_num1 of 2007002 is its first number, 15.
    const Case cases[] = {{"--issue 2007001 --code z_hz", "141\n"},
                          {"--issue 2007001 --code z_hzyl", "0\n"},
                          {"--issue 2007002 --code z_num1", "15\n"},
                          {"--issue 2007002 --code z_hzyl", "1\n"},
                          // Composite codes: one pair 1 apart (34 35), one pair adding up to
                          // 57 (22 35), and the pattern of two formulas (137 and 15: odd, odd).
                          {"--issue 2007002 --code c_cz_1", "1\n"},
                          {"--issue 2007002 --code c_hz_57", "1\n"},
                          {"--issue 2007002 --code 'c_2zbzh:z_hz|z_num1:0'", "3\n"}};
    for (const Case& c : cases) {
        CliResult r = shipped(std::string("value ") + c.args, scratch);
        EXPECT_EQ(r.status, 0) << c.args << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST(IndicatorCli, ValuesAgreeWithValueLineByLine) {
    TempDir scratch;
    // values prints one tab-separated line per issue: the issue, then one column per code in the
    // order listed, so the four fields read below line up with z_hz, z_num1yl_toall and
    // z_lwr_rmgs.
    CliResult r = shipped(
        "values --codes z_hz,z_num1yl_toall,z_lwr_rmgs --from 2007010 --to 2007012", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    int rows = 0;
    for (; std::getline(lines, line); ++rows) {
        std::istringstream fields(line);
        std::string issue, hz, toall, hot;
        std::getline(fields, issue, '\t');
        std::getline(fields, hz, '\t');
        std::getline(fields, toall, '\t');
        std::getline(fields, hot, '\t');
        // Issues must run consecutively from --from, with --to included: 2007010, 2007011,
        // 2007012.
        EXPECT_EQ(issue, std::to_string(2007010 + rows));
        // Each cell must equal what value prints for the same issue and code, so both commands
        // compute every code the same way.
        EXPECT_EQ(shipped("value --issue " + issue + " --code z_hz", scratch).out, hz + "\n");
        EXPECT_EQ(shipped("value --issue " + issue + " --code z_num1yl_toall", scratch).out,
                  toall + "\n");
        EXPECT_EQ(shipped("value --issue " + issue + " --code z_lwr_rmgs", scratch).out,
                  hot + "\n");
    }
    EXPECT_EQ(rows, 3);
}

TEST(IndicatorCli, ValuesTakeCompositeCodes) {
    TempDir scratch;
    CliResult r = shipped("values --codes z_hz,c_cz_1 --from 2007001 --to 2007003", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    // The composite code takes its own column like a catalogue code: the sums 141, 137 and 80 sit
    // beside c_cz_1 values 0, 1 and 1.
    EXPECT_EQ(r.out, "2007001\t141\t0\n2007002\t137\t1\n2007003\t80\t1\n");
}

TEST(IndicatorCli, DescribeGivesNameAndRange) {
    TempDir scratch;
    CliResult r = shipped("describe --code xc73", scratch);
    EXPECT_EQ(r.status, 0) << r.err;
    // The line is the name, the lowest value and the highest value, separated by tabs.
    EXPECT_EQ(r.out, "线差7_3\t1\t32\n");
    EXPECT_EQ(shipped("describe --code z_aver", scratch).out, "主区平均值\t3\t32\n");
}

TEST(IndicatorCli, BadRequestsFailWithAMessage) {
    TempDir scratch;
    struct Case {
        const char* command;
        const char* message;
    };
    // values refuses an unknown --to issue by its number and a reversed range, --from 2007003 with
    // --to 2007001, by naming --from; a missing --issue, or values with no options, prints usage.
    const Case cases[] = {{"value --issue 1999001 --code z_hz", "no draw with issue 1999001"},
                          {"values --codes z_hz --from 2007001 --to 1999001", "1999001"},
                          {"values --codes z_hz --from 2007003 --to 2007001", "--from"},
                          {"value --code z_hz", "usage"},
                          {"values", "usage"},
                          {"describe --code z_foo", "z_foo"}};
    for (const Case& c : cases) {
        CliResult r = shipped(c.command, scratch);
        EXPECT_NE(r.status, 0) << c.command;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.command << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.command;
    }
}

// A code that is neither catalogued nor a composite code that parses would only give -999.
TEST(IndicatorCli, UnknownCodesAreRefusedByName) {
    TempDir scratch;
    struct Case {
        const char* command;
        const char* message;
    };
    // Unlike the cases above, the exit status must be exactly 1; several unknown codes are
    // reported together in the order given, comma-separated, while a known code between them, z_hz
    // here, is left out.
    const Case cases[] = {
        {"value --issue 2007002 --code no_such_code", "unknown indicator code: no_such_code\n"},
        {"value --issue 2007002 --code c_cz_x", "unknown indicator code: c_cz_x\n"},
        {"values --codes z_hz,nosuch", "unknown indicator code: nosuch\n"},
        {"values --codes nosuch,z_hz,c_nosuch", "unknown indicator codes: nosuch, c_nosuch\n"},
        {"describe --code nosuch", "unknown indicator code: nosuch\n"},
        // Known, but only catalogue codes have a name and a range.
        {"describe --code c_cz_1", "c_cz_1 is not in the indicator catalogue\n"}};
    for (const Case& c : cases) {
        CliResult r = shipped(c.command, scratch);
        EXPECT_EQ(r.status, 1) << c.command;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.command << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.command;
    }
}

}  // namespace
}  // namespace duzuvad
