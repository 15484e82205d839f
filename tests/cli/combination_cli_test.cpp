/*
 * Checks the compose, pattern-names, pattern-table and zbz-table commands on the shipped data,
 * comparing exact codes, names and tab-separated rows built from the two newest draws named above.
 * The fixture holds one scratch folder per test; shipped() runs commands in it, and write() puts
 * set files there as GBK bytes. In these tests, bad options exit with 2, while a failed formula,
 * empty parameters or a missing file exit with 1.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/data/gbk.h"
#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// The last draws of the shipped history: 2026094 05 14 15 17 33 + 01 07, 2026095 04 06 08 10 14
// + 04 05.
class CombinationCli : public ::testing::Test {
protected:
    CliResult shipped(const std::string& command) const {
        return duzuvad::shipped(command, scratch);
    }
    std::filesystem::path write(const std::string& name, const std::string& utf8) const {
        const std::filesystem::path file = scratch.path() / name;
        // Binary mode writes the GBK bytes and any "\r\n" exactly as given.
        std::ofstream(file, std::ios::binary) << utf8_to_gbk(utf8);
        return file;
    }
    TempDir scratch;
};

TEST_F(CombinationCli, ComposeEveryKindOfOption) {
    struct Case {
        const char* arguments;
        const char* code;
    };
    // Each case pairs compose arguments with the code it must print, followed by a newline.
    const Case cases[] = {
        {"--option 分区相关 --params 0,4,1", "c_fq_0_4_1"},
        {"--option 遗漏值相关： --params 求奖号和值,0,5", "c_ylz_1_0_5"},
        {"--option 同位遗传相关 --params 0,4,1", "c_twyc_0_4_1"},
        {"--option 指标组合 --params z_num1_w,z_num2_w,z_num3_w,,,,",
         "getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w:0)"},
        {"--option 指标组合 --params 'max(z_num1,z_num2),z_hz' --type 和值",
         "getzb(c_zhfx:max(z_num1,z_num2)|z_hz:27)"},
        {"--option 形态走势 --params z_num1_w,z_num2_w --type 7", "c_2zbzh:z_num1_w|z_num2_w:7"},
        {"--option 形态走势 --params a,b,c --type AC值", "c_3zbzh:a|b|c:16"},
    };
    for (const Case& c : cases) {
        const CliResult r = shipped(std::string("compose ") + c.arguments);
        ASSERT_EQ(r.status, 0) << c.arguments << r.err;
        EXPECT_EQ(r.out, std::string(c.code) + "\n");
    }
    for (const char* bad :
         {"--option 分区相关 --params 0,0,1", "--option 无此项 --params 1",
          "--option 形态走势 --params a,b --type 16", "--option 差值相关 --params x"}) {
        const CliResult r = shipped(std::string("compose ") + bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_FALSE(r.err.empty());
        EXPECT_TRUE(r.out.empty());
    }
    // An empty first parameter gets past option checking but fails afterwards with status 1.
    const CliResult empty = shipped("compose --option 指标组合 --params ,z_num2");
    EXPECT_EQ(empty.status, 1);
    EXPECT_FALSE(empty.err.empty());
}

TEST_F(CombinationCli, PatternNames) {
    const CliResult r = shipped("pattern-names --formulas 3 --type 1");
    ASSERT_EQ(r.status, 0) << r.err;
    // Three formulas of type 1 name four patterns, 0 to 3.
    EXPECT_EQ(r.out, "      0=  三偶\n      1=  两偶一奇\n      2=  一偶两奇\n      3=  三奇\n");
    // Type 24 with three formulas is accepted and prints nothing.
    EXPECT_EQ(shipped("pattern-names --formulas 3 --type 24").out, "");
    EXPECT_EQ(shipped("pattern-names --formulas 2 --type 14").status, 2);
    EXPECT_EQ(shipped("pattern-names --formulas 4 --type 1").status, 2);
}

TEST_F(CombinationCli, PatternTableOnTheRealHistory) {
    const CliResult r = shipped("pattern-table --codes z_num1_w,z_num2_w,z_num3_w");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    // A header and the last 100 draws.
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0],
              "期数\t开奖号码\t指标一\t指标二\t指标三\t奇偶\t质合\t尾数大小\t尾数大中小\t012路\t复"
              "隔中\t邻孤传");
    // 4, 6, 8 after 5, 4, 5 and 8, 0, 2: 4 repeats (复, 传), 8 comes from two draws back (隔),
    // 6 is a neighbour of 5 (邻).
    EXPECT_EQ(
        lines.back(),
        "2026095\t04 06 08 10 14 -04 05 \t4\t6\t8\t偶偶偶\t合合合\t小大大\t中大大\t壹零贰\t复中"
        "隔\t传邻孤");

    // A failing formula: its value 0 and empty pattern cells, never pattern 0's name.
    const CliResult failing =
        shipped("pattern-table --codes z_num1_w,z_hz/z_cmgs --from 2026094 --to 2026094");
    ASSERT_EQ(failing.status, 0) << failing.err;
    // The second formula's cell shows 0, and every pattern cell stays empty.
    EXPECT_EQ(lines_of(failing.out).at(1), "2026094\t05 14 15 17 33 -01 07 \t5\t0\t\t\t\t\t\t\t");

    // A single code, or a --from before the history, is refused with 2.
    EXPECT_EQ(shipped("pattern-table --codes z_num1_w").status, 2);
    EXPECT_EQ(shipped("pattern-table --codes a,b --from 1999001").status, 2);
}

TEST_F(CombinationCli, ZbzTableOnTheRealHistory) {
    // The " 空列" line gives a column with that name and empty cells; lines end in "\r\n", and the
    // reversed range still lists 2026094 first.
    const std::filesystem::path set = write("拼图.zbz", "z_hz 和值\r\n 空列\r\nz_num1\r\n");
    const CliResult r = shipped("zbz-table --set " + quoted(set) + " --from 2026095 --to 2026094");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "期数\t开奖号\t和值\t空列\tz_num1\n"
              "2026094\t05 14 15 17 33 -01 07 \t84\t\t5\n"
              "2026095\t04 06 08 10 14 -04 05 \t42\t\t4\n");

    std::string many;
    // 51 entries are one more than the table takes: stderr mentions 51, yet the table still prints
    // its 101 lines.
    for (int i = 1; i <= 51; ++i)
        many += "z_num1 列" + std::to_string(i) + "\n";
    const CliResult cut = shipped("zbz-table --set " + quoted(write("many.zbz", many)));
    ASSERT_EQ(cut.status, 0) << cut.err;
    EXPECT_NE(cut.err.find("51"), std::string::npos);
    EXPECT_EQ(lines_of(cut.out).size(), 101u);

    // A formula that does not parse exits with 1 and a "公式有误:" message.
    const CliResult bad = shipped("zbz-table --set " + quoted(write("bad.zbz", "z_hz+ 坏\n")));
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.starts_with("公式有误:")) << bad.err;
    const CliResult missing = shipped("zbz-table --set " + quoted(scratch.path() / "none.zbz"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.zbz"), std::string::npos);
}

}  // namespace
}  // namespace duzuvad
