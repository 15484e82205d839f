/*
 * Tests the filter-side commands: filter, continue, rotate, prize, check-conditions and
 * show-conditions. Conditions are built in code through FilterConditions, saved with
 * save_main_conditions for the range 1 to 35, and the saved file's path is passed to the tool. The
 * results are lines of numbers ending in CR LF, and some results are written to a file so later
 * commands can read them. The tests also check the exit statuses: 2 for a wrong command line and 1
 * for work that cannot be done.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/data/file_io.h"
#include "engine/filter/condition_file.h"
#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// Writes the conditions for numbers 1 to 35 and returns the path quoted for the command line. A
// failed save is reported through EXPECT_TRUE rather than stopping the test.
std::string conditions_file(const TempDir& dir, const FilterConditions& c, const char* name) {
    auto file = dir.path() / name;
    EXPECT_TRUE(save_main_conditions(file, c, {1, 35}).ok);
    return quoted(file);
}

// Marks the given numbers as selectable. The flag array is indexed by the number itself.
FilterConditions candidates(std::vector<int> numbers) {
    FilterConditions c;
    NumberFlags f{};
    for (int n : numbers)
        f[static_cast<std::size_t>(n)] = true;
    c.set_selectable(f);
    return c;
}

// Splits on '\n' only, so every CR LF result line keeps its '\r'. That is why the expected lines
// below end in "\r".
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(FilterCli, FilterWritesResultsInTheEngineOrder) {
    TempDir dir;
    FilterConditions c = candidates({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // Condition 25 is the sum, as the 和值 line of show-conditions in a later test confirms. It is
    // limited here to 30, 31 or 32.
    c.set_enabled(25, true);
    c.set_values(25, {30, 31, 32});
    std::string file = conditions_file(dir, c, "sum.zh");
    CliResult r = shipped("filter --conditions " + file, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> out = lines(r.out);
    ASSERT_FALSE(out.empty());
    // The largest numbers first: 12 and 11, then the largest third number the sums allow.
    EXPECT_EQ(out.front(), "01 02 06 11 12 \r");
    // The count reported on standard error must equal the number of lines printed.
    EXPECT_NE(r.err.find("已得到符合条件的红号组有" + std::to_string(out.size()) + "个"),
              std::string::npos)
        << r.err;

    // With --out, the file gets exactly the bytes that standard output got without it.
    CliResult to_file =
        shipped("filter --conditions " + file + " --out " + quoted(dir.path() / "out.txt"), dir);
    ASSERT_EQ(to_file.status, 0);
    EXPECT_EQ(read_file_bytes(dir.path() / "out.txt"), r.out);
}

// The last draw, 04 06 08 10 14, with "不允许和历史数据相同": rejected against the whole history,
// kept when the filter issue sets it aside.
TEST(FilterCli, TheFilterIssueSetsTheLaterDrawsAside) {
    TempDir dir;
    FilterConditions c = candidates({4, 6, 8, 10, 14});
    c.no_history = true;
    std::string file = conditions_file(dir, c, "last.zh");
    // The whole history contains the draw, so nothing passes.
    EXPECT_EQ(shipped("filter --conditions " + file, dir).out, "");
    EXPECT_EQ(shipped("filter --conditions " + file + " --issue 2026095", dir).out,
              "04 06 08 10 14 \r\n");
    // An issue that is not in the history exits with 1.
    CliResult missing = shipped("filter --conditions " + file + " --issue 1999001", dir);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("期号1999001不存在"), std::string::npos);
}

// A condition file made for six-number draws names the condition the home game cannot evaluate.
TEST(FilterCli, AConditionOnANumberTheDrawsLackIsRefused) {
    TempDir dir;
    FilterConditions c = candidates({1, 2, 3, 4, 5, 6, 7, 8});
    c.set_enabled(32, true);  // 差值6_5
    c.set_values(32, {1, 2});
    CliResult r = shipped("filter --conditions " + conditions_file(dir, c, "six.zh"), dir);
    // Nothing is printed, and the message names the condition and the five-number draws.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("条件“差值6_5”不适用于当前彩种（每注只有5个主号），请先取消该条件再过滤"),
              std::string::npos)
        << r.err;
}

TEST(FilterCli, ContinueRotatePrizeCheckAndShow) {
    TempDir dir;
    FilterConditions c = candidates({1, 2, 3, 4, 5, 6, 7, 8, 9});
    std::string all = conditions_file(dir, c, "all.zh");
    auto results = dir.path() / "r.txt";
    // Nine candidates give C(9, 5) = 126 combinations, saved for continue to read.
    ASSERT_EQ(shipped("filter --conditions " + all + " --out " + quoted(results), dir).status, 0);

    NumberFlags banker{};
    banker[4] = true;
    c.set_bankers(banker, 5);
    std::string with_banker = conditions_file(dir, c, "banker.zh");
    CliResult cont =
        shipped("continue --conditions " + with_banker + " --results " + quoted(results), dir);
    ASSERT_EQ(cont.status, 0) << cont.err;
    EXPECT_EQ(lines(cont.out).size(), 70u);  // C(8, 4) of the C(9, 5) = 126 hold 4

    CliResult rotate = shipped("rotate --conditions " + all + " --guarantee 44", dir);
    ASSERT_EQ(rotate.status, 0) << rotate.err;
    EXPECT_GT(lines(rotate.out).size(), 5u);
    // 33 is not one of the guarantees 54 or 44, so it is a usage error.
    EXPECT_EQ(shipped("rotate --conditions " + all + " --guarantee 33", dir).status, 2);

    // Two tickets: one shares only 04 with 2026095, and the other is that draw itself.
    write_file_atomically(dir.path() / "mine.txt", "01 02 03 04 05 \r\n04 06 08 10 14 \r\n");
    CliResult prize =
        shipped("prize --results " + quoted(dir.path() / "mine.txt") + " --issue 2026095", dir);
    ASSERT_EQ(prize.status, 0) << prize.err;
    // The second column matches the main numbers each ticket shares with 2026095, five and one.
    // The higher one is printed first, the reverse of the file's order.
    EXPECT_EQ(prize.out, "04 06 08 10 14 \t5\n01 02 03 04 05 \t1\n");

    FilterConditions sums;
    sums.set_enabled(25, true);
    sums.set_values(25, {42});
    std::string sum_file = conditions_file(dir, sums, "s.zh");
    // The conditions allow only the sum 42, which the draw has. Mode 3 prints the heading with
    // nothing under it.
    CliResult check =
        shipped("check-conditions --conditions " + sum_file + " --issue 2026095 --mode 3", dir);
    ASSERT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, "\n指标过滤设置：\n\n\n");  // 04 06 08 10 14 sums to 42
    CliResult show = shipped("show-conditions --conditions " + sum_file, dir);
    EXPECT_NE(show.out.find("和值：42，\n"), std::string::npos) << show.out;
}

// A wrong command line exits with 2, work that cannot be done with 1.
TEST(FilterCli, BadArgumentsExitNonZero) {
    TempDir dir;
    std::string file = conditions_file(dir, FilterConditions{}, "none.zh");
    struct Case {
        std::string args;
        int status;
    };
    // The status is 2 when a required option is missing or out of range, and 1 when a named file
    // does not exist.
    const Case bad[] = {
        {"filter", 2},
        {"filter --conditions /nonexistent/x.zh", 1},
        {"check-conditions --conditions /nonexistent/x.zh --issue 2026095", 1},
        {"prize --issue 2026095", 2},
        {"check-conditions --conditions " + file + " --issue 2026095 --mode 7", 2},
    };
    for (const Case& c : bad)
        EXPECT_EQ(shipped(c.args, dir).status, c.status) << c.args;
}

}  // namespace
}  // namespace duzuvad
