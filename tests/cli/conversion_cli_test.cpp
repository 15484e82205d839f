/*
 * Tests the conversion commands over the shipped history: convert prints a table of an indicator
 * or formula with its conversion columns, convert-back prints the values that chosen column values
 * lead to, and convert-kill prints a per-draw kill grid with an accuracy row. Output is compared
 * exactly or line by line, with lines_of splitting the output into lines. The last test appends a
 * predict draw to a copied data folder, to check that the commands put it aside rather than treat
 * it as drawn.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/data/draw_store.h"
#include "tests/cli/data_copy.h"
#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

TEST(ConversionCli, ConvertPrintsTheTableOverTheWholeHistory) {
    TempDir scratch;
    // --last 3 limits the table to the final three draws, 2026093 to 2026095. --levels 5 gives
    // five conversion columns.
    const CliResult last = shipped("convert --code xh51 --levels 5 --last 3", scratch);
    ASSERT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(last.out,
              "期数\t开奖号\t极和\t转换1\t转换2\t转换3\t转换4\t转换5\n"
              "2026093\t08 10 22 26 29 -03 10 \t37\t15\t31\t22\t23\t48\n"
              "2026094\t05 14 15 17 33 -01 07 \t38\t27\t19\t41\t35\t26\n"
              "2026095\t04 06 08 10 14 -04 05 \t18\t25\t37\t46\t19\t18\n");

    // The first draw knows nothing before it; the second repeats 3, the third is new.
    const CliResult all = shipped("convert --formula z_jsgs", scratch);
    ASSERT_EQ(all.status, 0) << all.err;
    const std::vector<std::string> lines = lines_of(all.out);
    // 2914 lines are the header plus the 2913 shipped draws.
    ASSERT_EQ(lines.size(), 2914u);
    EXPECT_EQ(lines[0].substr(0, lines[0].find("\t转换2")), "期数\t开奖号\tz_jsgs\t转换1");
    // Without --levels the table runs to 转换200, which is the upper limit that --levels accepts.
    EXPECT_TRUE(lines[0].ends_with("\t转换200"));
    // 38 characters cover the issue, the numbers, the value and the first three conversions. That
    // is 8 + 22 + 2 + 2 + 2 + 2.
    EXPECT_EQ(lines[1].substr(0, 38), "2007001\t22 24 29 31 35 -04 11 \t3\t0\t0\t0");
    EXPECT_EQ(lines[3].substr(0, 38), "2007003\t03 04 18 23 32 -01 06 \t2\t1\t1\t1");
}

TEST(ConversionCli, ConvertBackPrintsTheValueBoxText) {
    TempDir scratch;
    struct Case {
        const char* args;
        const char* out;
    };
    // Each case gives a column and the wanted values, and expects the printed value-box text.
    const Case cases[] = {
        // 60 is no draw's conversion 1, so it adds nothing.
        {"--code xh51 --column 转换1 --want '0 1 2 54 60'", "18 38 37 64 \n"},
        // xh51 reaches 65: candidates run to 66.
        {"--code xh51 --column 指标值 --want '0 66 67 1'", "0 66 1 \n"},
        {"--code z_jsgs --column 转换3 --want ''", "\n"},
    };
    // All the cases share one scratch folder and must succeed with exact output.
    for (const Case& c : cases) {
        const CliResult r = shipped(std::string("convert-back ") + c.args, scratch);
        EXPECT_EQ(r.status, 0) << c.args << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST(ConversionCli, ConvertKillPrintsTheResultGrid) {
    TempDir scratch;
    // From 2026085 to the last draw, 2026095, is 11 draws. With the header, the 预测期 row and the
    // 正确率 row that makes 14 lines.
    const CliResult r = shipped("convert-kill --code z_jsgs --levels 1-5 --from 2026085", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "期数\t开奖号\t副号\t奇数个数\t杀号\t是否正确\t杀号位置");
    // 开奖号 holds the main numbers only: the special numbers have their own column.
    EXPECT_EQ(lines[1], "2026085\t03 04 14 28 31 \t05 07 \t2\t\t\t");
    // An empty kill counts as 正确 here.
    EXPECT_EQ(lines[2],
              "2026086\t10 11 18 22 35 \t06 12 \t2\t绝杀：普杀：\t正确\t"
              "绝杀位置：普杀位置：");
    EXPECT_EQ(lines[3],
              "2026087\t05 10 16 24 27 \t04 10 \t2\t绝杀：普杀：2(5),\t\t"
              "绝杀位置：普杀位置：1,2,3,4,5,");
    EXPECT_EQ(lines[9],
              "2026093\t08 10 22 26 29 \t03 10 \t1\t绝杀：3(1),普杀：2(1),3(1),\t正确\t"
              "绝杀位置：3,普杀位置：1,4,");
    EXPECT_EQ(lines[12], "预测期\t\t\t\t绝杀：普杀：\t\t绝杀位置：普杀位置：");
    // Ten judged draws, eight right.
    EXPECT_EQ(lines[13], "正确率\t80%");
}

// With a single draw, no draw has an earlier one to be judged against, so 正确率 is left blank.
TEST(ConversionCli, ConvertKillOfOneDrawHasNoPercentage) {
    TempDir scratch;
    const CliResult r = shipped("convert-kill --formula z_hz --from 2026095", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "期数\t开奖号\t副号\tz_hz\t杀号\t是否正确\t杀号位置\n"
              "2026095\t04 06 08 10 14 \t04 05 \t42\t\t\t\n"
              "预测期\t\t\t\t绝杀：普杀：\t\t绝杀位置：普杀位置：\n"
              "正确率\t\n");
}

// A stored predict draw has no result: the kill ends at the last drawn draw, and the predict draw
// cannot bound the range.
TEST(ConversionCli, ConvertKillPassesOverAStoredPredictDraw) {
    // A copied folder, so appending to the history leaves the shipped data untouched.
    DataCopy data;
    DrawRecord predict{};
    // The predict marker goes in slot 0, and slots 1 to 7 hold five main and two special numbers.
    predict[0] = kPredictIssue;
    const int numbers[] = {1, 2, 3, 4, 5, 1, 2};
    for (std::size_t i = 0; i < std::size(numbers); ++i)
        predict[i + 1] = numbers[i];
    {
        // The record is appended in binary to the draw file. The inner scope closes the stream, so
        // the bytes are on disk before the tool runs.
        std::ofstream file(data.dir / "database" / "basedata0.rec",
                           std::ios::binary | std::ios::app);
        file << t_s_dm::encode({predict});
    }
    // convert shows the predict draw as the last row, 预测区, with z_hz 15 = 1+2+3+4+5.
    const CliResult table = data.run("convert --formula z_hz --levels 1 --last 2");
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_TRUE(lines_of(table.out).back().starts_with("预测区\t01 02 03 04 05 -01 02 \t15\t"))
        << table.out;

    // The output is identical to the shipped-data run in ConvertKillOfOneDrawHasNoPercentage, so
    // the appended draw changes nothing.
    const CliResult r = data.run("convert-kill --formula z_hz --from 2026095");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "期数\t开奖号\t副号\tz_hz\t杀号\t是否正确\t杀号位置\n"
              "2026095\t04 06 08 10 14 \t04 05 \t42\t\t\t\n"
              "预测期\t\t\t\t绝杀：普杀：\t\t绝杀位置：普杀位置：\n"
              "正确率\t\n");
    // Issue 9999999, whether given as --from or as --to, is refused with 1 and no output.
    for (const char* args : {"--from 9999999", "--from 2026095 --to 9999999"}) {
        const CliResult refused = data.run(std::string("convert-kill --formula z_hz ") + args);
        EXPECT_EQ(refused.status, 1) << args;
        EXPECT_NE(refused.err.find("9999999 is the predict or candidate draw"), std::string::npos)
            << args << ": " << refused.err;
        EXPECT_EQ(refused.out, "") << args;
    }
}

// Argument errors exit with 2, while input the data cannot satisfy exits with 1. Each error names
// its cause on standard error.
TEST(ConversionCli, BadInputIsNamed) {
    TempDir scratch;
    struct Case {
        const char* args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"convert-kill --code z_jsgs --from 2001001", 1, "no draw with issue 2001001"},
        {"convert-kill --code z_jsgs --from 2026090 --to 2026080", 1, "comes after the last"},
        {"convert-kill --code z_jsgs --levels 5-3", 2, "--levels"},
        {"convert-kill --code z_jsgs --levels 0-3", 2, "--levels"},
        {"convert --code nope", 1, "unknown indicator code: nope"},
        {"convert --formula z_hz+", 1, "公式有误:"},
        {"convert --code z_hz --formula z_hz", 2, "excludes"},
        {"convert", 2, "--code or --formula"},
        {"convert --code z_hz --levels 201", 2, "1 to 200"},
        {"convert-back --code z_hz --column 转换201 --want 1", 2, "--column"},
        {"convert-back --code z_hz --column 转换1 --want x", 2, "--want"},
    };
    for (const Case& c : cases) {
        const CliResult r = shipped(c.args, scratch);
        // For each case: the expected status, the cause named on standard error, and an empty
        // standard output.
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

}  // namespace
}  // namespace duzuvad
