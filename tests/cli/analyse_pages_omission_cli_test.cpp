/*
 * Checks the omission pages of analyse-page on the shipped data's first main number: the
 * distribution grid, occurrence counts, omission counts ranked by current omission, and refused
 * options. Expected values come from last_hundred_num1 and omission_before, which treat the last
 * 100 draws as the whole range. Unlike omission_at in the count tests, they never look back before
 * the range. page() adds "analyse-page --page" in front of the options.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/analyse_rows.h"
#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

using namespace cli_test;

CliResult page(const std::string& options, const TempDir& scratch) {
    return shipped("analyse-page --page " + options, scratch);
}

// The first main number of each of the last 100 draws, oldest first.
std::vector<int> last_hundred_num1() {
    const auto& h = test_data::real_history_slots();
    std::vector<int> v;
    for (std::size_t n = h.size() - 100; n < h.size(); ++n)
        v.push_back(h[n][1]);
    return v;
}

// Steps back from `row` to the last draw before it with `value`, leaving the range at its start.
int omission_before(const std::vector<int>& v, int row, int value) {
    int steps = 0;
    // With no earlier match it stops at the range start and returns row; row 5 gives 5.
    for (int j = row - 1; j >= 0 && v[static_cast<std::size_t>(j)] != value; --j)
        ++steps;
    return steps;
}

TEST(AnalysePageOmissionCli, DistributionGridByParity) {
    TempDir scratch;
    const CliResult r = page("遗漏分布图表 --code z_num1 --order parity", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows rows = rows_of(r.out);
    const std::vector<int> v = last_hundred_num1();
    // The grid is one header row, one row per draw, and six summary rows.
    ASSERT_EQ(rows.size(), 1u + 100 + 6);
    const std::vector<std::string>& header = rows[0];
    ASSERT_GE(header.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(header.begin(), header.begin() + 3)),
              (std::vector<std::string>{"期号", "开奖号", "指标值"}));
    // Even values first, then odd, each ascending.
    std::vector<int> columns;
    for (std::size_t c = 3; c < header.size(); ++c)
        columns.push_back(std::stoi(header[c]));
    // Parity order puts the even columns first, so everything from the first odd column onward
    // must be odd, and each group must be ascending.
    const auto odd_from = std::find_if(columns.begin(), columns.end(), [](int x) { return x % 2; });
    EXPECT_TRUE(std::all_of(odd_from, columns.end(), [](int x) { return x % 2 != 0; }));
    EXPECT_TRUE(std::is_sorted(columns.begin(), odd_from));
    EXPECT_TRUE(std::is_sorted(odd_from, columns.end()));
    const auto& h = test_data::real_history_slots();
    for (int row = 0; row < 100; ++row) {
        const auto& cells = rows[static_cast<std::size_t>(row) + 1];
        ASSERT_EQ(cells.size(), header.size());
        EXPECT_EQ(cells[2], std::to_string(v[static_cast<std::size_t>(row)]));
        const auto& record = h[h.size() - 100 + static_cast<std::size_t>(row)];
        // The draw cell starts with the first number in two digits, so 5 becomes "05 ".
        EXPECT_EQ(cells[1].substr(0, 3),
                  (record[1] < 10 ? "0" : "") + std::to_string(record[1]) + " ");
        EXPECT_NE(cells[1].find("| "), std::string::npos);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int value = columns[c];
            // A drawn value shows itself; otherwise the cell is the omission plus one, so a value
            // last seen two rows back gives 1 + 1, which is "2".
            const std::string want = v[static_cast<std::size_t>(row)] == value
                                         ? std::to_string(value)
                                         : std::to_string(omission_before(v, row, value) + 1);
            EXPECT_EQ(cells[c + 3], want) << row << " " << value;
        }
    }
    const std::vector<std::string> names = {"选号区",   "出现次数", "最大遗漏",
                                            "平均遗漏", "上次遗漏", "本次遗漏"};
    // The summary rows follow the header and the 100 draw rows, at 101 to 106.
    for (std::size_t k = 0; k < names.size(); ++k)
        EXPECT_EQ(rows[101 + k][0], names[k]);
    // The last draw's value has current omission 0; every other value its last cell.
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // The current omission row must show 0 for the newest draw's value and repeat the newest
        // row's cell for every other value.
        const std::string& current = rows.back()[c + 3];
        if (columns[c] == v.back())
            EXPECT_EQ(current, "0");
        else
            EXPECT_EQ(current, rows[100][c + 3]);
    }
}

TEST(AnalysePageOmissionCli, CountsOfTheLastDraws) {
    TempDir scratch;
    const std::vector<int> v = last_hundred_num1();
    std::map<int, int> counts;
    // Only the last 10 of the hundred draws are counted, to match --last 10.
    for (std::size_t i = 90; i < 100; ++i)
        ++counts[v[i]];
    const CliResult r = page("出现次数统计图 --code z_num1 --last 10 --sort desc", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows rows = rows_of(r.out);
    // No count can exceed the 10 draws, so 10 is a valid start for the descending check.
    int previous = 10;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 2u);
        const int count = std::stoi(row[1]);
        EXPECT_LE(count, previous);
        previous = count;
        // counts gives 0 for values absent from the last 10, so zero rows are checked too.
        EXPECT_EQ(count, counts[std::stoi(row[0])]) << row[0];
    }
    const CliResult p = page("出现次数统计图 --code z_num1 --last 8 --percent", scratch);
    ASSERT_EQ(p.status, 0) << p.err;
    for (const auto& row : rows_of(p.out))
        EXPECT_EQ(row[1].back(), '%');
    // 1 of 8 is "12.5%".
    const auto& h = test_data::real_history_slots();
    std::map<int, int> eight;
    for (std::size_t n = h.size() - 8; n < h.size(); ++n)
        ++eight[h[n][1]];
    for (const auto& row : rows_of(p.out)) {
        const int c = eight[std::stoi(row[0])];
        // Only counts of 1 (1/8 = "12.5%") and 0 are checked exactly; other counts only need the
        // '%'.
        if (c == 1) {
            EXPECT_EQ(row[1], "12.5%");
        } else if (c == 0) {
            EXPECT_EQ(row[1], "0%");
        }
    }
}

TEST(AnalysePageOmissionCli, OmissionCountsRankedByCurrentOmission) {
    TempDir scratch;
    const CliResult r = page("遗漏次数统计图 --code z_num1 --sort desc", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows rows = rows_of(r.out);
    // A value row and five statistic rows, ending with the current omission.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0][0], "指标取值");
    EXPECT_EQ(rows[5][0], "本次遗漏");
    const std::vector<int> v = last_hundred_num1();
    // A huge start lets the first column pass the descending check.
    int previous = 1 << 30;
    for (std::size_t c = 1; c < rows[0].size(); ++c) {
        const int value = std::stoi(rows[0][c]);
        const int current = std::stoi(rows[5][c]);
        EXPECT_LE(current, previous);
        previous = current;
        const bool came = std::find(v.begin(), v.end(), value) != v.end();
        // The draws since the value last came, 0 when the last draw had it.
        EXPECT_EQ(current, omission_before(v, 100, value)) << value;
        if (!came) {
            // A value absent from the range shows "9999" in the first statistic row.
            EXPECT_EQ(rows[1][c], "9999");
        }
    }
}

TEST(AnalysePageOmissionCli, Refusals) {
    TempDir scratch;
    struct Case {
        std::string options;
        int status;
        std::string message;
    };
    // An over-wide formula range exits with 1, while bad options exit with 2.
    const Case cases[] = {
        {"遗漏分布图表 --formula z_hz*5000", 1, "该指标取值范围太宽"},
        {"遗漏分布图表 --code z_num1 --order mod21", 2, "--order"},
        {"遗漏分布图表 --code z_num1 --sort asc", 2, "--sort"},
        {"出现次数统计图 --code z_num1 --last x", 2, "--last"},
        {"出现次数统计图 --code z_num1 --last 0", 2, "--last"},
        {"遗漏次数统计图 --code z_num1 --percent", 2, "--percent"},
    };
    for (const Case& c : cases) {
        const CliResult r = page(c.options, scratch);
        EXPECT_EQ(r.status, c.status) << c.options;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.options << ": " << r.err;
    }
}

}  // namespace
}  // namespace duzuvad
