/*
 * Tests schemes-combine and schemes-compare, which merge the kills of chosen schemes from one kill
 * file. SchemeData writes a sparse kill file by slot index, and each test runs a command over it
 * through data.run. Columns follow the order of --set. A scheme whose formula fails is named on
 * stderr while the run still exits 0. Bad arguments exit 2 with empty stdout.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/cli/data_copy.h"
#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

struct SchemeData : DataCopy {
    // Scheme 1 and scheme 3 of a main kill file (60 slots per scheme).
    std::filesystem::path kill_file() const {
        // Pairs are slot index and text. With 60 slots per scheme, 0..2 belong to scheme 1 and
        // 120..122 to scheme 3.
        return write(
            "kill.txt",
            {{0, "7"}, {1, "[-1]z_num2"}, {2, "40"}, {120, "[-1]z_num1"}, {121, "7"}, {122, "1/0"}},
            600);
    }
};

// The last three draws: 2026093 08 10 22 26 29, 2026094 05 14 15 17 33, 2026095 04 06 08 10 14.
// Scheme 3 names [-1]z_num1, 7 and fails; scheme 1 names 7, [-1]z_num2 and 40 (out of range).
TEST(SynthesisCli, CombinationGridInBothOrders) {
    SchemeData data;
    // For 2026094, scheme 3 gives 08 (the first main number of 2026093) and 07. Scheme 1 gives 07
    // and 10 (the second main number of 2026093), and 40 is dropped. The combination is their
    // sorted union, 07 08 10.
    const std::string options =
        "--kind hmsh --file " + quoted(data.kill_file()) + " --set 3,1 --count 3 --from 2026094";
    const CliResult r = data.run("schemes-combine " + options);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "序号\t期号\t红号\t方案3\t方案1\t方案组合\n"
              "1\t2026094\t05 14 15 17 33 \t07 08 \t07 10 \t07 08 10 \n"
              "2\t2026095\t04 06 08 10 14 \t05 07 \t07 14 \t05 07 14 \n"
              "\t预测期\t\t04 07 \t06 07 \t04 06 07 \n");
    EXPECT_EQ(r.err, "方案3第3条公式有误：除数不能为0\n");

    // 7 is named by both schemes, the rest by one.
    const CliResult rare = data.run("schemes-combine " + options + " --order 1");
    ASSERT_EQ(rare.status, 0) << rare.err;
    // --order 1 puts numbers named by fewer schemes first, so 07, named by both, comes last.
    EXPECT_EQ(lines_of(rare.out)[1], "1\t2026094\t05 14 15 17 33 \t07 08 \t07 10 \t08 10 07 ");
}

TEST(SynthesisCli, ComparisonOfADrawAndOfThePredictDraw) {
    SchemeData data;
    const std::string options =
        "schemes-compare --kind hmsh --file " + quoted(data.kill_file()) + " --set 3,1 --count 3";
    // At 2026095, scheme 3's 05 07 were not drawn, while 14 from scheme 1 was, so the combination
    // also has one wrong.
    const CliResult past = data.run(options + " --issue 2026095");
    ASSERT_EQ(past.status, 0) << past.err;
    EXPECT_EQ(past.out,
              "方案\t杀号列表\t杀号个数\t杀错个数\n"
              "方案3\t05 07 \t2\t0\n"
              "方案1\t07 14 \t2\t1\n"
              "方案组合\t05 07 14 \t3\t1\n");
    // Without --issue the predict draw is compared, and the wrong count is printed as unknown.
    const CliResult next = data.run(options);
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.out,
              "方案\t杀号列表\t杀号个数\t杀错个数\n"
              "方案3\t04 07 \t2\t未知\n"
              "方案1\t06 07 \t2\t未知\n"
              "方案组合\t04 06 07 \t3\t未知\n");
    EXPECT_EQ(next.err, "方案3第3条公式有误：除数不能为0\n");
}

TEST(SynthesisCli, DefaultsAndTheCustomKill) {
    SchemeData data;
    const CliResult r = data.run("schemes-combine --kind hmtd");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    // A header, 50 graded rows and the predict row.
    ASSERT_EQ(lines.size(), 52u);
    // hmtd with no --set uses schemes 1 to 10, so there are ten scheme columns.
    EXPECT_EQ(lines[0],
              "序号\t期号\t红号\t方案1\t方案2\t方案3\t方案4\t方案5\t方案6\t方案7\t方案8\t方案"
              "9\t方案10\t方案组合");
    EXPECT_TRUE(lines[1].starts_with("1\t2026046\t")) << lines[1];
    EXPECT_TRUE(lines[51].starts_with("\t预测期\t\t")) << lines[51];

    // The indicator z_num1 of 2026095 is 4; scheme 2 names 4 and [-1]z_num1 = 5.
    const auto scs = data.write(
        "mine.scs", {{0, "z_num1"}, {1, "0"}, {2, "99"}, {103, "4"}, {104, "[-1]z_num1"}}, 1003);
    const std::string custom = "--kind selfsh --file " + quoted(scs) + " --set 2 --count 2";
    const CliResult c = data.run("schemes-combine " + custom + " --from 2026095");
    ASSERT_EQ(c.status, 0) << c.err;
    // On 2026095 scheme 2 names 4 and 5. In the predict row, [-1]z_num1 reads 2026095's indicator
    // 4, so both formulas name 4 and it appears once.
    EXPECT_EQ(c.out,
              "序号\t期号\t指标\t方案2\t方案组合\n"
              "1\t2026095\t4\t  4   5 \t  4   5 \n"
              "\t预测期\t\t  4 \t  4 \n");
    const CliResult k = data.run("schemes-compare " + custom + " --issue 2026095");
    ASSERT_EQ(k.status, 0) << k.err;
    // The indicator of 2026095 is 4, so of the two named values one is wrong.
    EXPECT_EQ(lines_of(k.out)[1], "方案2\t  4   5 \t2\t1");
}

TEST(SynthesisCli, BadArgumentsExitWithTwo) {
    SchemeData data;
    // The cases cover a kind this command does not take, a repeated or out-of-range scheme, an
    // empty set entry, count limits that differ by kind, an order of 3, an issue before the
    // history, selfsh without a file, and an issue that is not a number.
    const std::vector<std::string> cases = {
        "schemes-combine --kind fqtd",
        "schemes-combine --kind hmsh --set 3,3",
        "schemes-combine --kind hmsh --set 0,11",
        "schemes-combine --kind hmsh --set 3,",
        "schemes-combine --kind hmsh --count 61",
        "schemes-combine --kind hmtd --count 16",
        "schemes-combine --kind selfsh --count 101",
        "schemes-combine --kind hmsh --order 3",
        "schemes-combine --kind hmsh --from 1999001",
        "schemes-combine --kind selfsh",
        "schemes-compare --kind hmsh --issue 1999001",
        "schemes-compare --kind lmsh --issue x",
    };
    for (const std::string& c : cases) {
        const CliResult r = data.run(c);
        EXPECT_EQ(r.status, 2) << c;
        EXPECT_FALSE(r.err.empty()) << c;
        EXPECT_EQ(r.out, "") << c;
    }
    // --help exits 0 and prints the synopsis with the accepted kinds.
    const CliResult help = data.run("schemes-compare --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: duzuvad-cli schemes-compare --kind hmsh|lmsh|hmtd|selfsh"),
              std::string::npos)
        << help.out;
}

}  // namespace
}  // namespace duzuvad
