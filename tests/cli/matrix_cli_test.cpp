/*
 * Checks the matrix-lines, matrix-group and values --matrix commands. These lay the numbers out in
 * a grid of rows and columns and report, per draw, which rows and columns the drawn numbers occupy
 * or how many of them fall into chosen cells. The MatrixCli fixture owns one scratch directory,
 * writes matrix files there converted to GBK, and builds a reversed 6 × 6 order to compare with
 * the regular one. Every table is a header line plus one line per draw, 2914 lines over the whole
 * history.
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

// The first draws: 22 24 29 31 35, 15 22 31 34 35, 03 04 18 23 32.
class MatrixCli : public ::testing::Test {
protected:
    CliResult shipped(const std::string& command) const {
        return duzuvad::shipped(command, scratch);
    }
    std::filesystem::path write(const std::string& name, const std::string& utf8) const {
        const std::filesystem::path file = scratch.path() / name;
        // Binary mode keeps the \r\n line ends exactly as they appear in the text.
        std::ofstream(file, std::ios::binary) << utf8_to_gbk(utf8);
        return file;
    }
    // 6 × 6 from 36 down to 1: number n in cell 36 − n.
    std::filesystem::path reversed() const {
        // The file holds a title line, the two dimensions 6 and 6, then six lines of six numbers
        // each.
        std::string text = "倒序行列式\r\n6\r\n6\r\n";
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c)
                text += std::to_string(36 - (r * 6 + c)) + " ";
            text += "\r\n";
        }
        return write("倒序.jz", text);
    }

    // Shared by shipped() and write(), so the files a test writes can be reached by the commands
    // it runs.
    TempDir scratch;
};

TEST_F(MatrixCli, LinesOnTheRegularOrderAndAFile) {
    const CliResult regular = shipped("matrix-lines --regular 6,6");
    ASSERT_EQ(regular.status, 0) << regular.err;
    const std::vector<std::string> lines = lines_of(regular.out);
    ASSERT_EQ(lines.size(), 2914u);
    // The row and column patterns are bit sets of occupied indexes: rows 3, 4, 5 give 8 + 16 + 32
    // = 56, and columns 0, 3, 4, 5 give 1 + 8 + 16 + 32 = 57. The combined pattern puts the column
    // bits above six row bits, and the empty counts are 6 − 3 = 3 rows and 6 − 4 = 2 columns.
    EXPECT_EQ(lines[0],
              "期数\t空行个数\t空列个数\t空行+空列个数\t行组合形态\t列组合形态\t行列组合形态");
    // Rows 3, 4, 5 and columns 0, 3, 4, 5.
    EXPECT_EQ(lines[1], "2007001\t3\t2\t5\t56\t57\t" + std::to_string(56 + (57 << 6)));
    EXPECT_TRUE(lines.back().starts_with("2026095\t")) << lines.back();

    // Reversed: 22, 24, 29, 31, 35 sit in cells 14, 12, 7, 5, 1: rows 0 … 2, columns 0, 1, 2, 5.
    const std::string order = quoted(reversed());
    const CliResult file = shipped("matrix-lines --order " + order);
    ASSERT_EQ(file.status, 0) << file.err;
    const std::vector<std::string> file_lines = lines_of(file.out);
    ASSERT_EQ(file_lines.size(), 2914u);
    // In the reversed order, rows 0, 1, 2 give 1 + 2 + 4 = 7 and columns 0, 1, 2, 5 give 1 + 2 + 4
    // + 32 = 39.
    EXPECT_EQ(file_lines[1], "2007001\t3\t2\t5\t7\t39\t" + std::to_string(7 + (39 << 6)));

    // The same figures as the indicator codes read through --matrix.
    const CliResult codes = shipped(
        "values --codes "
        "c_hnskhkn_0_6_6,c_hnskhkn_1_6_6,c_hnskhkn_2_6_6,c_hnszhxt_0_6_6,c_hnszhxt_1_6_6,"
        "c_hnszhxt_2_6_6 --matrix " +
        order);
    ASSERT_EQ(codes.status, 0) << codes.err;
    // values prints no header, so the first line of the matrix-lines output is cut off before the
    // two outputs are compared.
    EXPECT_EQ(file.out.substr(file.out.find('\n') + 1), codes.out);
}

TEST_F(MatrixCli, MatrixOptionChangesTheCodesOrder) {
    const std::string codes = "values --codes c_hnskhkn_1_6_6,c_hnszhxt_0_6_6 --to 2007001";
    const CliResult regular = shipped(codes);
    ASSERT_EQ(regular.status, 0) << regular.err;
    EXPECT_EQ(regular.out, "2007001\t2\t56\n");
    const CliResult file = shipped(codes + " --matrix " + quoted(reversed()));
    ASSERT_EQ(file.status, 0) << file.err;
    // The reversed file keeps the 2 empty columns but moves the occupied rows from pattern 56 to
    // pattern 7.
    EXPECT_EQ(file.out, "2007001\t2\t7\n");
    const CliResult one =
        shipped("value --issue 2007001 --code c_hnszhxt_1_6_6 --matrix " + quoted(reversed()));
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, "39\n");
}

TEST_F(MatrixCli, GroupLineAndCountsPerDraw) {
    struct Case {
        const char* args;
        const char* line;
        std::vector<std::string> first;  // the first three draws
    };
    // Rows and columns count from 1, and --regular 6,6 fills the rows left to right: row 1 is 1 …
    // 6, row 3 is 13 … 18 and column 2 is 2, 8, 14, 20, 26, 32. Each draw's figure is how many of
    // its numbers fall in the group, so 2007003 counts 03, 04, 18 and 32, giving 4. In the
    // --regular 2,5 tail grid, column 2 holds the odd tails. There 2007003's tails 3, 4, 8, 3, 2
    // count 2, or 1 with --once.
    const Case cases[] = {
        {"--regular 6,6 --pick-rows 1,3 --pick-cols 2 --counts '1 2'",
         "号码组: 1  2  3  4  5  6  8  13  14  15  16  17  18  20  26  32  ;出现个数: 1  2  ",
         {"2007001\t0", "2007002\t1", "2007003\t4"}},
        {"--regular 6,7 --pick-rows 6,7,9 --counts 0 --tolerant",  // 31 … 42, within 1 … 35
         "号码组: 31  32  33  34  35  ;出现个数: 0  容错",
         {"2007001\t2", "2007002\t3", "2007003\t1"}},
        {"--regular 2,5 --tail --pick-rows 1 --counts 10",
         "尾号组: 0  1  ;出现个数: 0  1  ",
         {"2007001\t1", "2007002\t1", "2007003\t0"}},
        {"--regular 2,5 --tail --once --pick-cols 2 --counts 12 --tolerant",  // 1 3 5 7 9
         "尾号组: 1  3  5  7  9  ;出现个数: 1  2  容错(相同尾数仅计算一次)",
         {"2007001\t3", "2007002\t2", "2007003\t1"}},
        {"--regular 2,5 --tail --pick-cols 2 --counts 12",
         "尾号组: 1  3  5  7  9  ;出现个数: 1  2  ",
         {"2007001\t3", "2007002\t3", "2007003\t2"}},
    };
    for (const Case& c : cases) {
        const CliResult r = shipped(std::string("matrix-group ") + c.args);
        ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
        const std::vector<std::string> lines = lines_of(r.out);
        ASSERT_EQ(lines.size(), 2914u) << c.args;
        EXPECT_EQ(lines[0], c.line) << c.args;
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 4), c.first)
            << c.args;
    }
}

TEST_F(MatrixCli, RefusalsExitWithAMessage) {
    // The damaged file has a title and the dimensions 40 and 2 but no numbers; every command given
    // it, and matrix-lines given a file that does not exist, must name the file.
    const std::string damaged = quoted(write("坏.jz", "坏\r\n40\r\n2\r\n"));
    struct Case {
        std::string args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"matrix-group --regular 6,6 --counts 1", "请选择好行号或列号"},
        {"matrix-group --regular 6,6 --pick-cols 1", "请设置好出号个数。"},
        {"matrix-group --regular 6,6 --pick-cols 1 --counts ''", "请设置好出号个数。"},
        {"matrix-group --regular 6,6 --pick-rows 7 --counts 1", "未选择号码"},
        {"matrix-group --regular 6,6 --pick-rows 1 --counts 9", "未选择号码组应出现的次数"},
        {"matrix-group --regular 6,6 --pick-rows 12 --counts 1", "--pick-rows"},
        {"matrix-group --regular 6,6 --pick-cols 1,x --counts 1", "--pick-cols"},
        {"matrix-group --regular 6,6 --pick-rows 1 --counts 1 --once", "--tail"},
        {"matrix-group --order " + damaged + " --pick-rows 1 --counts 1", "坏.jz"},
        {"matrix-lines --order " + damaged, "坏.jz"},
        {"matrix-lines --order " + quoted(scratch.path() / "无.jz"), "无.jz"},
        {"matrix-lines --regular 11,10", "100"},
        {"matrix-lines --regular 6", "C,R"},
        {"matrix-lines", "--order or --regular"},
        {"matrix-lines --regular 6,6 --order " + damaged, "excludes"},
        {"values --codes c_hnskhkn_0_6_6 --matrix " + damaged, "坏.jz"},
    };
    for (const Case& c : cases) {
        const CliResult r = shipped(c.args);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
}

}  // namespace
}  // namespace duzuvad
