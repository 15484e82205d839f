/*
 * Runs the analyse subcommand end to end on the shipped data and checks its printed tables, signal
 * columns, chart series, value exports, zone text and failures. Each test parses the output with
 * rows_of and recomputes the expected cells per draw from history(), sum_of and issue_of. Every
 * case also checks the exit status, and the refusal cases check the start of standard error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/analyse_rows.h"
#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

using namespace cli_test;

// Prepends the subcommand name; the scratch directory is passed through to shipped.
CliResult analyse(const std::string& options, const TempDir& scratch) {
    return shipped("analyse " + options, scratch);
}

int last_draw() {
    // Draws are numbered from 1 in these tests, so the last one is at size - 1.
    return static_cast<int>(history().size()) - 1;
}

// Every draw row holds the value's class in each default component, at the header's column.
TEST(AnalyseCli, DefaultTableOfTheLastHundredDraws) {
    TempDir scratch;
    const CliResult r = analyse("--code z_hz", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows rows = rows_of(r.out);
    // 103 rows: two heading rows, 100 draws, and the footer.
    ASSERT_EQ(rows.size(), 103u);
    const std::vector<std::string> names = {
        "期号", "指标值", "尾号", "",         "", "",     "",         "",     "", "", "",
        "",     "奇偶",   "",     "质合",     "", "小大", "",         "三区", "", "", "四区",
        "",     "",       "",     "除三余数", "", "",     "除四余数", "",     "", ""};
    EXPECT_EQ(rows[0], names);
    const std::vector<std::string> headers = {
        "",   "",   "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7", "8", "9", "奇", "偶", "质", "合",
        "小", "大", "一", "二", "三", "一", "二", "三", "四", "0", "1", "2", "0",  "1",  "2",  "3"};
    EXPECT_EQ(rows[1], headers);
    std::vector<std::string> footer = headers;
    footer[0] = "选号区";
    EXPECT_EQ(rows.back(), footer);
    for (int k = 0; k < 100; ++k) {
        // k = 0 is the draw 99 before the last, so the newest draw is the last data row.
        const int n = last_draw() - 99 + k;
        const auto& row = rows[static_cast<std::size_t>(k) + 2];
        ASSERT_EQ(row.size(), 32u);
        const int v = sum_of(n);
        EXPECT_EQ(row[0], issue_of(n));
        EXPECT_EQ(row[1], std::to_string(v));
        // Components start at column 2 (tail), 12 (parity), 25 (remainder by three) and 28
        // (remainder by four). For v = 17 that means column 9 holds "7", column 12 holds odd,
        // column 27 holds "2" and column 29 holds "1".
        EXPECT_EQ(row[2 + static_cast<std::size_t>(v % 10)], std::to_string(v % 10));
        EXPECT_EQ(row[v % 2 ? 12 : 13], v % 2 ? "奇" : "偶");
        EXPECT_EQ(row[25 + static_cast<std::size_t>(v % 3)], std::to_string(v % 3));
        EXPECT_EQ(row[28 + static_cast<std::size_t>(v % 4)], std::to_string(v % 4));
        int filled = 0;
        for (std::size_t c = 2; c < row.size(); ++c)
            filled += !row[c].empty();
        EXPECT_EQ(filled, 8) << issue_of(n);  // one cell per component
    }
}

// Negative values keep their cells inside the components; reversed issues give the draws between.
TEST(AnalyseCli, NegativeValuesAndReversedIssues) {
    TempDir scratch;
    const int first = 10, last = 14;
    // from names the later issue and to the earlier one; the rows are still expected in ascending
    // draw order.
    const CliResult r = analyse("--formula z_num1-40 --components 尾号,奇偶,除三余数 --from " +
                                    issue_of(last) + " --to " + issue_of(first),
                                scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows rows = rows_of(r.out);
    // Five draws plus the two heading rows and the footer.
    ASSERT_EQ(rows.size(), 5u + 3);
    for (int n = first; n <= last; ++n) {
        const auto& row = rows[static_cast<std::size_t>(n - first) + 2];
        const int v = history()[static_cast<std::size_t>(n)][1] - 40;
        ASSERT_LT(v, 0);
        EXPECT_EQ(row[0], issue_of(n));
        EXPECT_EQ(row[1], std::to_string(v));
        // The tail of a negative value is taken from its magnitude: v = -23 puts "3" at column 5.
        EXPECT_EQ(row[2 + static_cast<std::size_t>(-v % 10)], std::to_string(-v % 10));
        // In C++, v % 2 is -1 for odd negatives, so the test is against zero, not one.
        EXPECT_EQ(row[v % 2 != 0 ? 12 : 13], v % 2 != 0 ? "奇" : "偶");
        // This maps C++'s signed remainder into 0..2: -23 % 3 is -2, which becomes 1. With three
        // components, remainder by three starts right after parity at column 14.
        const int remainder = ((v % 3) + 3) % 3;
        EXPECT_EQ(row[14 + static_cast<std::size_t>(remainder)], std::to_string(remainder));
    }
}

// Reading all marks column by column gives each draw's mark, and a column ends only at five marks
// or at a change.
TEST(AnalyseCli, SignalColumnsReplayTheMarks) {
    TempDir scratch;
    const CliResult r = analyse("--code z_hz --signal parity", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows rows = rows_of(r.out);
    // One issue row, then five mark rows.
    ASSERT_EQ(rows.size(), 6u);
    const std::size_t columns = rows[0].size();
    std::string replayed;
    for (std::size_t c = 0; c < columns; ++c) {
        std::string marks;
        for (std::size_t row = 1; row <= 5; ++row) {
            ASSERT_EQ(rows[row].size(), columns);
            marks += rows[row][c];
        }
        // A column holding fewer than five marks must be followed by one that starts with the
        // other mark; the last column is exempt.
        if (!marks.empty() && marks.size() < 5 && c + 1 < columns) {
            EXPECT_NE(marks[0], rows[1][c + 1][0]) << "column " << c;
        }
        replayed += marks;
    }
    std::string expected;
    for (int n = 1; n <= last_draw(); ++n)
        expected += sum_of(n) % 2 ? "O" : "X";
    EXPECT_EQ(replayed, expected);
    // The first issue heading moves one column right when the first column holds no marks.
    EXPECT_EQ(rows[0][rows[1][0].empty() ? 1 : 0], issue_of(1));

    const CliResult words = analyse("--code z_hz --signal size --threshold 90 --words", scratch);
    ASSERT_EQ(words.status, 0) << words.err;
    const Rows w = rows_of(words.out);
    // With threshold 90, sums below it read as small and the rest as large.
    EXPECT_EQ(w[1][0].empty() ? w[1][1] : w[1][0], sum_of(1) < 90 ? "小" : "大");
}

TEST(AnalyseCli, SeriesOfTheOmissionChart) {
    TempDir scratch;
    const CliResult r = analyse("--code z_hz --kline omission --series", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows rows = rows_of(r.out);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(last_draw()) + 1);
    int low = 1000, high = 0, om_low = 1 << 30, om_high = 0;
    for (int n = 1; n <= last_draw(); ++n) {
        // Omission is the number of draws since the sum last appeared; with no earlier match it is
        // n - 1. For example, equal sums at draws 3 and 7, with none between, give 3.
        int omission = n - 1;
        for (int m = n - 1; m >= 1; --m)
            if (sum_of(m) == sum_of(n)) {
                omission = n - 1 - m;
                break;
            }
        const auto& row = rows[static_cast<std::size_t>(n)];
        ASSERT_EQ(row, (std::vector<std::string>{issue_of(n), std::to_string(sum_of(n)),
                                                 std::to_string(omission)}));
        low = std::min(low, sum_of(n));
        high = std::max(high, sum_of(n));
        om_low = std::min(om_low, omission);
        om_high = std::max(om_high, omission);
    }
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"range", std::to_string(low), std::to_string(high),
                                        std::to_string(om_low), std::to_string(om_high), "20"}));
}

TEST(AnalyseCli, ExportAndZones) {
    TempDir scratch;
    const int last_tail = sum_of(last_draw()) % 10;
    std::string kept;
    // These are the even tails above the last draw's tail, which is what --rise up --parity even
    // asks for. With none, the export fails with status 1.
    for (int v = last_tail + 1; v <= 9; ++v)
        if (v % 2 == 0) kept += std::to_string(v) + "  ";
    const CliResult up =
        analyse("--code z_hz --kline tail --export 0,9 --rise up --parity even", scratch);
    if (kept.empty()) {
        EXPECT_EQ(up.status, 1);
    } else {
        ASSERT_EQ(up.status, 0) << up.err;
        EXPECT_EQ(up.out, "z_hz%10  取值: " + kept + "\n");
    }
    const CliResult tolerant = analyse(
        "--formula z_num1 --kline amplitude --export 1,10 --prime composite --tolerant", scratch);
    ASSERT_EQ(tolerant.status, 0) << tolerant.err;
    EXPECT_EQ(tolerant.out, "getzf(z_num1)  容错  取值: 4  6  8  9  10  \n");

    const CliResult zones = analyse("--code z_hz --low 1 --high 35 --zones 4", scratch);
    ASSERT_EQ(zones.status, 0) << zones.err;
    EXPECT_EQ(zones.out,
              "(4分区的分区设定)\n第1分区<1..8>;  第2分区<9..17>;  第3分区<18..26>;  "
              "第4分区<27..35>;  \n\n");
    const CliResult common = analyse("--code z_hz --zones common", scratch);
    ASSERT_EQ(common.status, 0) << common.err;
    EXPECT_EQ(rows_of(common.out).size(), 14u * 3);
}

TEST(AnalyseCli, RefusalsAndUsageErrors) {
    TempDir scratch;
    std::string long_formula = "z_hz";  // 204 bytes: more than a condition file holds
    for (int i = 0; i < 100; ++i)
        long_formula += "+0";
    struct Case {
        std::string options;
        int status;
        std::string message;  // the start of standard error
    };
    const std::vector<Case> cases = {
        {"--formula 'z_hz+('", 1, "公式有误:"},
        {"--code z_hz --low 9 --high 3", 1, "取值最小值不能大于最大值"},
        {"--code z_hz --kline mod0 --series", 1, "除数不能小于1"},
        {"--code z_hz --zones 0", 1, "分区数不能小于1"},
        {"--code z_hz --zones x", 1, "'x' 不是有效的整数"},
        {"--code z_hz --export 5,1", 1, "取值最小值不能大于最大值"},
        {"--code z_hz --export ,9", 1, "取值范围不能为空"},
        {"--code z_hz --export 1,a", 1, "'a' 不是有效的整数"},
        {"--code z_hz --kline tail --export 10,20 --rise down", 1, "没有符合条件的取值，未导出"},
        {"--formula " + long_formula + " --export 1,2000", 1, "公式太长"},
        {"--code z_hz --components 尾号,五区,坏", 1, "unknown component: 坏"},
        {"--code z_hz --from 1999001", 1, "no draw with issue 1999001"},
        {"", 2, ""},
        {"--code z_hz --formula z_hz", 2, ""},
        {"--code z_hz --low 3", 2, ""},
        {"--code z_hz --threshold 3", 2, ""},
        {"--code z_hz --signal rise --series", 2, ""},
        {"--code z_hz --kline mod --series", 2, ""},
        {"--code z_hz --export 1,9 --rise sideways", 2, ""},
    };
    // The expected message is only a prefix, so the usage cases with status 2 accept any error
    // text. Every case must print nothing on standard output.
    for (const Case& c : cases) {
        const CliResult r = analyse(c.options, scratch);
        EXPECT_EQ(r.status, c.status) << c.options;
        EXPECT_TRUE(r.err.starts_with(c.message)) << c.options << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.options;
    }
}

TEST(AnalyseCli, EmptyHistoryIsRefused) {
    TempDir dir;
    // Only the type file is copied, and the history file is created empty.
    std::filesystem::create_directories(dir.path() / "database");
    std::filesystem::copy(DUZUVAD_SHIPPED_DIR "/database/cps.typ", dir.path() / "database/cps.typ");
    { std::ofstream(dir.path() / "database/basedata0.rec"); }
    const CliResult r =
        run_cli("--data-dir " + quoted(dir.path()) + " analyse --code z_hz", dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "历史数据为空，不能剖析\n");
}

}  // namespace
}  // namespace duzuvad
