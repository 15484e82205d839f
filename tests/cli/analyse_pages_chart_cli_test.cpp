/*
 * Runs the CLI's analyse-page command for the chart pages against a private copy of the shipped
 * database, and checks each page's tab-separated rows against values rebuilt from the real history
 * with sum_of, issue_of and history(). DataDir copies the database into a scratch folder first, so
 * a test can write a field layout file or check that none was made without touching shared data.
 * Each test parses stdout with rows_of and indexes draws by slot, with slot n being draw n. Option
 * errors are checked as exit status 2, a stderr message naming the fault, and empty stdout.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis/chart_series.h"
#include "tests/cli/analyse_rows.h"
#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

using namespace cli_test;

// A data folder of its own (the field chart reads its layout file there).
struct DataDir {
    TempDir scratch;
    // Declared after scratch so that scratch is already built when this initialiser reads its
    // path; reordering these two members would read an unconstructed TempDir.
    std::filesystem::path dir = scratch.path() / "data";

    DataDir() {
        std::filesystem::create_directories(dir);
        // The recursive copy gives every DataDir its own database, so layouts written by one test
        // never reach the shipped folder or another test.
        std::filesystem::copy(std::filesystem::path(DUZUVAD_SHIPPED_DIR) / "database",
                              dir / "database", std::filesystem::copy_options::recursive);
    }
    CliResult page(const std::string& options) const {
        return run_cli("--data-dir " + quoted(dir) + " analyse-page " + options, scratch.path());
    }
};

TEST(AnalysePagesChartCli, AveragesOfTheLastHundredDraws) {
    DataDir d;
    // With no --from or --to, the test expects exactly the last 100 draws, oldest first.
    const CliResult r = d.page("--page 均值走势图 --code z_hz");
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows rows = rows_of(r.out);
    ASSERT_EQ(rows.size(), 100u);
    const std::size_t last = history().size() - 1;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Maps row k to its draw: with last = 500, row 0 is draw 401 and row 99 is draw 500.
        const std::size_t n = last - 99 + k;
        ASSERT_EQ(rows[k].size(), 7u);
        EXPECT_EQ(rows[k][0], issue_of(n));
        EXPECT_EQ(rows[k][1], std::to_string(sum_of(n)));
        // Columns 2 to 6 hold the running averages over these window lengths, each ending at draw
        // n.
        const int windows[] = {2, 3, 4, 5, 10};
        for (std::size_t w = 0; w < 5; ++w) {
            int sum = 0;
            for (int j = 0; j < windows[w]; ++j)
                sum += sum_of(n - static_cast<std::size_t>(j));
            EXPECT_NEAR(std::stod(rows[k][2 + w]), static_cast<double>(sum) / windows[w], 0.005);
            // The length after the '.' must be 3, so "84.50" (length 5, point at 2) passes while
            // "84.5" fails.
            EXPECT_EQ(rows[k][2 + w].size() - rows[k][2 + w].find('.'), 3u);  // two decimals
        }
    }
}

// The first draws average over the whole window.
TEST(AnalysePagesChartCli, EarlyAveragesAndReversedIssues) {
    DataDir d;
    // --from names a later issue than --to, yet two rows come back in draw order, so the page
    // accepts a reversed range.
    const CliResult r =
        d.page("--page 均值走势图 --code z_hz --from " + issue_of(2) + " --to " + issue_of(1));
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows rows = rows_of(r.out);
    ASSERT_EQ(rows.size(), 2u);
    const int v0 = sum_of(1);
    // Only draw 1 lies in the 10-draw window, and the page still divides by 10; in hundredths a
    // sum of 84 gives (8400 + 5) / 10 = 840, that is 8.40.
    EXPECT_EQ(rows[0][6], hundredths_text((v0 * 100 + 5) / 10));
    // The 2-draw average of draws 1 and 2 in hundredths is (a + b) * 100 / 2, that is (a + b) *
    // 50.
    EXPECT_EQ(rows[1][2], hundredths_text((v0 + sum_of(2)) * 50));
}

TEST(AnalysePagesChartCli, DistributionPositions) {
    DataDir d;
    const CliResult r =
        d.page("--page 数据分布图 --code z_num1 --min 1 --max 10 --style 1 --from " + issue_of(1) +
               " --to " + issue_of(30));
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows rows = rows_of(r.out);
    ASSERT_EQ(rows.size(), 30u);
    // Step 2: 1 3 5 7 9 | 2 4 6 8 10; others at the top (10).
    for (std::size_t n = 1; n <= rows.size(); ++n) {
        const int v = history()[n][1];
        // Odd values take positions 1 to 5 and even values 6 to 10; for example 7 gives 4, 8 gives
        // 9, and anything above --max, such as 23, gives 10.
        const int position = v > 10 ? 10 : v % 2 ? (v + 1) / 2 : 5 + v / 2;
        EXPECT_EQ(rows[n - 1], (std::vector<std::string>{issue_of(n), std::to_string(v),
                                                         std::to_string(position)}));
    }
}

TEST(AnalysePagesChartCli, RefusedOptions) {
    DataDir d;
    // Each pair holds the options and a piece of text that stderr must contain.
    const std::pair<std::string, std::string> cases[] = {
        {"--page 数据分布图 --code z_hz --min 0 --max 100", "不能大于100"},
        {"--page 数据分布图 --code z_hz --style 16", "--style"},
        {"--page 数据分布图 --code z_hz --min 9 --max 3", "--min"},
        {"--page 田野走势图 --code z_hz --rows 1", "--rows"},
        {"--page 田野走势图 --code z_hz --layout 11", "--layout"},
        {"--page 特征图 --code z_hz --rows 3", "--rows"},
        {"--page 均值走势图 --code z_hz --percent", "--percent"},
        {"--page 变化量及尾数图 --code z_hz --min 3", "--min"},
    };
    for (const auto& [options, said] : cases) {
        const CliResult r = d.page(options);
        EXPECT_EQ(r.status, 2) << options;
        EXPECT_NE(r.err.find(said), std::string::npos) << options << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << options;
    }
}

TEST(AnalysePagesChartCli, FieldRowsFromTheLayoutFile) {
    DataDir d;
    const std::string range = " --from " + issue_of(1) + " --to " + issue_of(20);
    // Missing file: the default layout, and the file is not made.
    CliResult r = d.page("--page 田野走势图 --code z_num1 --rows 3" + range);
    ASSERT_EQ(r.status, 0) << r.err;
    // The run with no layout file falls back to the defaults and must not create the file as a
    // side effect.
    EXPECT_FALSE(std::filesystem::exists(field_layout_file(d.dir, 3)));
    Rows rows = rows_of(r.out);
    ASSERT_EQ(rows.size(), 20u);
    for (std::size_t n = 1; n <= rows.size(); ++n) {
        const int v = history()[n][1];
        EXPECT_EQ(rows[n - 1], (std::vector<std::string>{issue_of(n), two_digit_text(v),
                                                         std::to_string(v <= 3 ? v : 4)}));
    }
    std::vector<FieldLayout> layouts = default_field_layouts(3);
    // The second layout puts 01 to 05 in row 1 and 06 to 10 in row 2, and leaves row 3 empty, so
    // values above 10 fall to row 4.
    layouts[1] = {"01 02 03 04 05", "06 07 08 09 10", ""};
    // An empty string back from write_field_layouts is the success the test requires before it
    // reads the file.
    ASSERT_EQ(write_field_layouts(d.dir, 3, layouts), "");
    // --layout 2 picks layouts[1], so the option counts from one.
    r = d.page("--page 田野走势图 --code z_num1 --rows 3 --layout 2" + range);
    ASSERT_EQ(r.status, 0) << r.err;
    rows = rows_of(r.out);
    for (std::size_t n = 1; n <= rows.size(); ++n) {
        const int v = history()[n][1];
        EXPECT_EQ(rows[n - 1][2], std::to_string(v <= 5 ? 1 : v <= 10 ? 2 : 4)) << v;
    }
}

TEST(AnalysePagesChartCli, FeaturesAndChange) {
    DataDir d;
    const std::string range = " --from " + issue_of(1) + " --to " + issue_of(40);
    // Subtracting 20 makes the values run negative, and --low/--high cover that range.
    CliResult r = d.page("--page 特征图 --formula z_num1-20 --low -19 --high 15" + range);
    ASSERT_EQ(r.status, 0) << r.err;
    Rows rows = rows_of(r.out);
    ASSERT_EQ(rows.size(), 40u);
    // 1 is listed with the primes, so a value of 1 is expected in the "2" class of the third
    // column.
    const int primes[] = {1, 2, 3, 5, 7, 11, 13};
    for (std::size_t n = 1; n <= rows.size(); ++n) {
        const int v = history()[n][1] - 20;
        const bool prime = std::find(std::begin(primes), std::end(primes), v) != std::end(primes);
        // The columns are parity, prime and size; for v = -5, -5 % 2 is -1, which gives "2", not
        // prime gives "1", and below -2 gives "1".
        EXPECT_EQ(rows[n - 1], (std::vector<std::string>{issue_of(n), v % 2 != 0 ? "2" : "1",
                                                         prime ? "2" : "1", v < -2 ? "1" : "2"}))
            << v;
    }
    r = d.page("--page 变化量及尾数图 --formula z_num1-20" + range);
    ASSERT_EQ(r.status, 0) << r.err;
    rows = rows_of(r.out);
    ASSERT_EQ(rows.size(), 40u);
    for (std::size_t n = 1; n <= rows.size(); ++n) {
        const int v = history()[n][1] - 20;
        // The first draw in the range has no earlier draw inside it, so the change is measured
        // from 0.
        const int before = n > 1 ? history()[n - 1][1] - 20 : 0;
        // The tail digit is taken from |v|, so -13 has the tail 3.
        EXPECT_EQ(rows[n - 1], (std::vector<std::string>{issue_of(n), std::to_string(v),
                                                         std::to_string(std::abs(v - before)),
                                                         std::to_string(std::abs(v) % 10)}));
    }
}

}  // namespace
}  // namespace duzuvad
