/*
 * Checks the counting pages of analyse-page on the shipped data: item counts, segment sums, the
 * omission trend, one value's occurrences, remainders, and refused options. page() prefixes the
 * command and runs it in the test's scratch folder, and each expected row is rebuilt from sum_of
 * and issue_of over history(). omission_at is the reference omission, and it may reach back before
 * the requested range. When no range is given, the tests expect the last 100 draws.
 */
#include <gtest/gtest.h>

#include <cstdlib>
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
    return shipped("analyse-page " + options, scratch);
}

int draws() {
    // history() includes slot 0, so draws() - 1 is the newest draw and draws() - 100 to draws() -
    // 1 are the last hundred.
    return static_cast<int>(history().size());
}

// The draws stepped over back from n to the previous draw with the same sum.
int omission_at(int n) {
    int steps = 0;
    // It stops at the nearest earlier equal sum; if sum_of(n - 3) matches and nothing between
    // does, it returns 2. With no match it counts every slot below n, giving n.
    for (int j = n - 1; j >= 0 && sum_of(j) != sum_of(n); --j)
        ++steps;
    return steps;
}

TEST(AnalysePageCountCli, ItemCountsOfTheLastHundred) {
    TempDir scratch;
    int odd = 0;
    for (int n = draws() - 100; n < draws(); ++n)
        odd += sum_of(n) % 2;
    CliResult r = page("--page 分项统计 --code z_hz --item parity", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    // Two rows are expected, odd then even, and their counts must add up to 100.
    EXPECT_EQ(rows_of(r.out),
              (Rows{{"奇", std::to_string(odd)}, {"偶", std::to_string(100 - odd)}}));

    // The 161 values from 15 to 175 split into four zones of 40, and the last zone takes the
    // leftover one, as row 4's legend spells out.
    r = page("--page 分项统计 --code z_hz --low 15 --high 175 --item zone --n 4 --percent",
             scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows rows = rows_of(r.out);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][0], "1");
    EXPECT_EQ(rows[4],
              (std::vector<std::string>{"第1分区<15..54>;  第2分区<55..94>;  第3分区<95..134>;  "
                                        "第4分区<135..175>;  "}));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(rows[static_cast<std::size_t>(k)][1].back(), '%');

    // Every value above high: nothing counted, "0%".
    r = page("--page 分项统计 --code z_hz --low 0 --high 1 --item zone --n 2 --percent", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(rows_of(r.out)[0], (std::vector<std::string>{"1", "0%"}));
}

TEST(AnalysePageCountCli, SegmentsNewestFirst) {
    TempDir scratch;
    // The range holds 23 draws, from draws() - 23 to the newest.
    const int first = draws() - 23;
    const CliResult r = page(
        "--page 按期数分段走势 --code z_hz --length 5 --position 1 --show "
        "区段总和 --from " +
            issue_of(first),
        scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows rows = rows_of(r.out);
    // The oldest printed segment reaches back before the range: 4, 5, 5, 5, then a whole one.
    ASSERT_EQ(rows.size(), 5u);
    // Newest first: 4 + 5 + 5 + 5 = 19 draws fall inside the range, and the last 4 range draws sit
    // in a whole fifth segment that starts one draw before the range.
    const int sizes[] = {4, 5, 5, 5, 5};
    int last = draws() - 1;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int start = last - sizes[k] + 1;
        int sum = 0;
        for (int n = start; n <= last; ++n)
            sum += sum_of(n);
        EXPECT_EQ(rows[k],
                  (std::vector<std::string>{issue_of(start), issue_of(last),
                                            std::to_string(sizes[k]), std::to_string(sum)}));
        // The next, older segment ends just before this one starts.
        last = start - 1;
    }
}

TEST(AnalysePageCountCli, OmissionTrendLooksBackOverTheHistory) {
    TempDir scratch;
    const int first = draws() - 10;
    const CliResult r = page("--page 遗漏值走势 --code z_hz --from " + issue_of(first), scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows rows = rows_of(r.out);
    ASSERT_EQ(rows.size(), 10u);
    for (int n = first; n < draws(); ++n)
        EXPECT_EQ(rows[static_cast<std::size_t>(n - first)],
                  (std::vector<std::string>{
                      issue_of(n), std::to_string(omission_at(n)),
                      std::to_string(std::abs(omission_at(n) - omission_at(n - 1)))}));
}

TEST(AnalysePageCountCli, OneValuesOccurrencesAndCurrentOmission) {
    TempDir scratch;
    // The value comes from the draw three back, so it occurs at least once in the last hundred.
    const int v = sum_of(draws() - 3);
    const CliResult r =
        page("--page 单个取值遗漏走势 --code z_hz --value " + std::to_string(v), scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    Rows expected;
    int last = -1;
    for (int n = draws() - 100; n < draws(); ++n)
        if (sum_of(n) == v) expected.push_back({issue_of(n), std::to_string(omission_at(n))});
    for (int n = 0; n < draws(); ++n)
        if (sum_of(n) == v) last = n;
    // The closing row gives the draws since the value last came; if that was draws() - 3, the
    // value is 2.
    expected.push_back({issue_of(draws() - 1), std::to_string(draws() - 1 - last)});
    EXPECT_EQ(rows_of(r.out), expected);
}

TEST(AnalysePageCountCli, RemaindersByStyle) {
    TempDir scratch;
    const CliResult r = page("--page 余数走势图 --code z_hz --style 2", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows rows = rows_of(r.out);
    ASSERT_EQ(rows.size(), 100u);
    const int n = draws() - 1;
    // --style 2 is expected to give remainders by 6 and by 7, and only the newest row is checked.
    EXPECT_EQ(rows.back(), (std::vector<std::string>{issue_of(n), std::to_string(sum_of(n) % 6),
                                                     std::to_string(sum_of(n) % 7)}));
}

TEST(AnalysePageCountCli, BadOptionsAreRefused) {
    TempDir scratch;
    const char* const cases[] = {
        "--page 分项统计 --code z_hz",
        "--page 分项统计 --code z_hz --item parity --n 3",
        "--page 分项统计 --code z_hz --item mod --n 0",
        "--page 分项统计 --code z_hz --item zone --n 0",
        "--page 分项统计 --code z_hz --item parity --style 1",
        "--page 按期数分段走势 --code z_hz --show 总和",
        "--page 按期数分段走势 --code z_hz --show 区段总和 --length 0",
        "--page 遗漏值走势 --code z_hz --percent",
        "--page 单个取值遗漏走势 --code z_hz",
        "--page 单个取值遗漏走势 --code z_hz --low 10 --high 20 --value 21",
        "--page 余数走势图 --code z_hz --style 7",
        "--page 余数走势图 --code z_hz --style 0",
    };
    // Every case must exit with 2, print nothing to stdout and explain itself on stderr.
    for (const char* options : cases) {
        const CliResult r = page(options, scratch);
        EXPECT_EQ(r.status, 2) << options;
        EXPECT_TRUE(r.out.empty()) << options;
        EXPECT_FALSE(r.err.empty()) << options;
    }
}

}  // namespace
}  // namespace duzuvad
