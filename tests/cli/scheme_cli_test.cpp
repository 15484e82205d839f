/*
 * Runs the scheme and scheme-stats commands end to end on a DataCopy and checks their exact
 * stdout, stderr and exit status. Each test may first write a kill or custom file with data.write,
 * then passes that path as --file to data.run. The expected grids depend on the last shipped
 * draws, which are listed above the first test. A formula that fails does not stop the run: the
 * run exits 0 and names the failing formula on stderr. Bad arguments exit 2 with empty stdout.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/data_copy.h"
#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// The last three draws: 2026093 08 10 22 26 29, 2026094 05 14 15 17 33, 2026095 04 06 08 10 14
// + 04 05.
TEST(SchemeCli, TheWholeGridOfAMainKillRun) {
    DataCopy data;
    // Three formulas. "[-1]z_num1" gives the first main number of the draw before: 08 for 2026094
    // (from 2026093), 05 for 2026095, and 04 for the predict row. "7" always gives 07. "1/0" fails
    // on every row.
    const auto file = data.write("kill.txt", {"[-1]z_num1", "7", "1/0"}, 600);
    // --count 3 counts the predict row, so the grid has two graded draws, 2026094 and 2026095,
    // plus the predict row.
    const CliResult r =
        data.run("scheme --kind hmsh --file " + quoted(file) + " --count 3 --from 2026094");
    ASSERT_EQ(r.status, 0) << r.err;
    // The header is printed twice, once above the grid and again above the accuracy row.
    const std::string header =
        "序号\t期号\t主区号码\t公式1\t公式2\t公式3\t杀号列表\t杀错的公式个数\t杀错的公式序号\t杀错"
        "的"
        "号码个数\t杀错的号码\n";
    // The failing formula shows as -1 and is listed in the wrong-formula columns as 03. No wrong
    // numbers are counted for it, and it scores 0 in the accuracy row, while the other two score
    // 100.
    EXPECT_EQ(r.out, header +
                         "1\t2026094\t05 14 15 17 33 \t08    正确\t07    正确\t-1\t 07 08\t1\t03 "
                         "\t0\t\n"
                         "2\t2026095\t04 06 08 10 14 \t05    正确\t07    正确\t-1\t 05 07\t1\t03 "
                         "\t0\t\n"
                         "\t预测期\t\t04\t07\t-1\t 04 07\t\t\t\t\n" +
                         header + "\t正确率\t\t100\t100\t0\t\t\t\t\t\n");
    // The formula is named by its 1-based position in the file.
    EXPECT_EQ(r.err, "第3条公式有误：除数不能为0\n");
}

TEST(SchemeCli, DefaultsCreateTheSchemeFileAndShowTheLastFiftyDraws) {
    DataCopy data;
    // With no --file, a scheme file is created under save/. Fifty graded rows come first, then the
    // predict row, a second header and the accuracy row: 1 + 50 + 1 + 1 + 1 = 54 lines.
    const CliResult r = data.run("scheme --kind hmtd --order 2");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 54u);
    // 2026046 is the fiftieth draw counting back from 2026095.
    EXPECT_TRUE(lines[1].starts_with("1\t2026046\t")) << lines[1];
    EXPECT_TRUE(lines[51].starts_with("\t预测期\t")) << lines[51];
    EXPECT_TRUE(lines[53].starts_with("\t正确率\t")) << lines[53];
    std::ifstream created(data.dir / "save" / "hmtd0.txt", std::ios::binary);
    std::string first;
    std::getline(created, first);
    // The file is read in binary mode and getline splits only on '\n', so the trailing '\r' shows
    // that the created file uses CRLF line ends.
    EXPECT_EQ(first, "[-1]z_hw\r");
    EXPECT_EQ(r.err, "");
}

TEST(SchemeCli, AWholeHistoryFromTheFirstDraw) {
    DataCopy data;
    // Starting at the first draw makes the grid span the whole history, which goes well past 2000
    // lines.
    const CliResult r = data.run("scheme --kind hmsw --from 2007001 --count 30");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_GT(lines.size(), 2000u);
    // For this kind the main numbers are printed without leading zeros.
    EXPECT_TRUE(lines[1].starts_with("1\t2007001\t2 4 9 1 5 \t")) << lines[1];
}

TEST(SchemeCli, CustomKillFileAndItsStatistics) {
    DataCopy data;
    // The padded " -5 " is accepted. The same layout with "1.5" in the second line is refused in
    // the bad-arguments test below.
    std::vector<std::string> lines = {"z_num1", " -5 ", "3", "z_num2%4", "2", "1/0"};
    const auto scs = data.write("mine.scs", lines, 1003);
    const std::string options = "--kind selfsh --file " + quoted(scs) + " --count 3 --from 2026095";
    const CliResult r = data.run("scheme " + options);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> grid = lines_of(r.out);
    // 2026095 is the last draw, so there is one graded row, then the predict row, a second header
    // and the accuracy row.
    ASSERT_EQ(grid.size(), 5u);
    EXPECT_EQ(grid[1],
              "1\t2026095\t04  06  08  10  14  :04  05  \t4\t2    正确\t2    正确\t\t  2 "
              "\t1\t03 ");
    EXPECT_EQ(r.err, "第3条公式有误：除数不能为0\n");

    // scheme-stats takes the same options as the grid and picks one of its rows with --row.
    const CliResult s = data.run("scheme-stats " + options + " --row 1");
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(s.out, "0（0）；1（0）；2（2）；3（0）；\n2（2）；0（0）；1（0）；3（0）；\n");
    // Row 0 and row 3 both fall outside the rows accepted for this grid. Each is refused with
    // status 2 and a message asking for a row to be selected first.
    for (const char* row : {"0", "3"}) {
        const CliResult refused = data.run("scheme-stats " + options + " --row " + row);
        EXPECT_EQ(refused.status, 2) << row;
        EXPECT_EQ(refused.err, "请先在上面图表中选中要统计的那一期所在行。\n") << row;
    }
}

// Each case must fail during argument checks: status 2, a message on stderr, and nothing on
// stdout. The cases are an unknown kind, counts over the kind's limit, out-of-range scheme or
// order, an issue before the history or not a whole number, selfsh without a file, a missing file,
// a bad bound line, and a directory given as the file.
TEST(SchemeCli, BadArgumentsExitWithTwo) {
    DataCopy data;
    const auto bad_bound = data.write("bad.scs", {"z_num1", "1.5", "3"}, 1003);
    const std::vector<std::string> cases = {
        "scheme --kind xx",
        "scheme --kind hmsh --count 61",
        "scheme --kind fqtd --count 11",
        "scheme --kind hmsh --scheme 11",
        "scheme --kind hmsh --order 3",
        "scheme --kind hmsh --from 1999001",
        "scheme --kind hmsh --from 2026.5",
        "scheme --kind selfsh",
        "scheme --kind selfsh --file " + quoted(data.scratch.path() / "none.scs"),
        "scheme --kind selfsh --file " + quoted(bad_bound),
        "scheme --kind hmsh --file " + quoted(data.scratch.path()),
    };
    for (const std::string& c : cases) {
        const CliResult r = data.run(c);
        EXPECT_EQ(r.status, 2) << c;
        EXPECT_FALSE(r.err.empty()) << c;
        EXPECT_EQ(r.out, "") << c;
    }
    // Other commands keep status 1 for their failures.
    EXPECT_EQ(data.run("value --issue 1999001 --code z_hz").status, 1);
}

}  // namespace
}  // namespace duzuvad
