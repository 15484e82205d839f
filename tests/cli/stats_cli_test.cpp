/*
 * Checks the stats command against the shipped history and recomputes what it can from
 * test_data::real_history_slots. rows_of splits the output into tab-separated cells, row_starting
 * finds a row by the start of its first cell, and number_rows collects the per-number rows under
 * one label. expected_main walks the history directly to get each main number's count and
 * omission. The tests cover the default hundred-draw window, custom windows and sort orders, and
 * cold/hot limits together with input errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"
#include "tests/support/real_history.h"

namespace duzuvad {
namespace {

CliResult stats(const std::string& options, const TempDir& scratch) {
    return shipped("stats " + options, scratch);
}

// A line with no text gives an empty row. Because getline drops a trailing empty piece, "a\t"
// gives just {"a"}.
std::vector<std::vector<std::string>> rows_of(const std::string& out) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream in(line);
        for (std::string cell; std::getline(in, cell, '\t');)
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// The pointer points into rows and is valid only while rows lives. It is nullptr when no non-empty
// row matches.
const std::vector<std::string>* row_starting(const std::vector<std::vector<std::string>>& rows,
                                             const std::string& text) {
    for (const auto& r : rows)
        if (!r.empty() && r[0].starts_with(text)) return &r;
    return nullptr;
}

struct NumberRow {
    int number, count, omission;
};

// Only rows of exactly four cells with the given label count. std::stoi reads "01" as 1 and throws
// on text that is not a number.
std::vector<NumberRow> number_rows(const std::vector<std::vector<std::string>>& rows,
                                   const std::string& label) {
    std::vector<NumberRow> out;
    for (const auto& r : rows)
        if (r.size() == 4 && r[0] == label)
            out.push_back({std::stoi(r[1]), std::stoi(r[2]), std::stoi(r[3])});
    return out;
}

// Counts and omissions of the main numbers over draws first..last, walked independently.
std::vector<NumberRow> expected_main(int first, int last) {
    const auto& h = test_data::real_history_slots();
    std::vector<NumberRow> out;
    for (int x = 1; x <= 35; ++x) {
        NumberRow r{x, 0, 0};
        for (int n = first; n <= last; ++n)
            for (int i = 1; i <= 5; ++i)
                r.count += h[static_cast<std::size_t>(n)][i] == x;
        for (int n = last; n >= 1; --n)
            if (std::find(&h[static_cast<std::size_t>(n)][1], &h[static_cast<std::size_t>(n)][6],
                          x) != &h[static_cast<std::size_t>(n)][6]) {
                r.omission = last - n;
                break;
            }
        out.push_back(r);
    }
    return out;
}

TEST(StatsCli, LastHundredDrawsOfTheRealHistory) {
    TempDir scratch;
    const CliResult r = stats("", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = rows_of(r.out);
    const auto& h = test_data::real_history_slots();
    // Slots 1..last are draws, so the default window is slots last-99..last, 100 draws.
    const int last = static_cast<int>(h.size()) - 1;
    ASSERT_GE(rows.size(), 3u);
    // The first row holds the draw count, then the first and last issue of the window.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"共100期", std::to_string(h[last - 99][0]),
                                                 std::to_string(h[last][0])}));
    EXPECT_TRUE(rows[1][0].starts_with("主区冷号:")) << rows[1][0];
    EXPECT_NE(rows[1][0].find(";  红码热号:"), std::string::npos);
    EXPECT_TRUE(rows[2][0].starts_with("副区冷号:")) << rows[2][0];
    EXPECT_EQ(rows[3], (std::vector<std::string>{"[主号]"}));

    int odd = 0;
    for (int n = last - 99; n <= last; ++n)
        for (int i = 1; i <= 5; ++i)
            odd += h[static_cast<std::size_t>(n)][i] % 2;
    // 100 draws of five main numbers give 500 balls, so evens are 500 - odd and the difference is
    // |500 - 2·odd|.
    EXPECT_EQ(rows[4][0], "奇数个数:" + std::to_string(odd));
    ASSERT_EQ(rows[4].size(), 2u);
    EXPECT_TRUE(rows[4][1].ends_with("%"));
    EXPECT_EQ(rows[5][0], "偶数个数:" + std::to_string(500 - odd));
    EXPECT_EQ(rows[6],
              (std::vector<std::string>{"个数差:" + std::to_string(std::abs(500 - 2 * odd))}));

    // Every divisor's rows, the distributions with their draw counts, seven zones, the special
    // area.
    for (const char* text : {"除三余二数:", "除四余三数:", "除五余四数:", "2个尾数:", "6个质数:",
                             "0个重号:", "5组连号:", "平均每期连号组数:", "平均偏度值:",
                             "最小间距:", "[副号]", "质数个数:", "合数个数:"})
        EXPECT_NE(row_starting(rows, text), nullptr) << text;
    // The label cell and seven zone counts, which together must cover all 500 main balls.
    const auto* zones = row_starting(rows, "七区");
    ASSERT_NE(zones, nullptr);
    ASSERT_EQ(zones->size(), 8u);
    int balls = 0;
    for (std::size_t z = 1; z < 8; ++z)
        balls += std::stoi((*zones)[z]);
    EXPECT_EQ(balls, 500);
    const auto* two_tails = row_starting(rows, "2个尾数:");
    // Distribution rows put the draw count, ending in 期, inside the first cell and have one more
    // cell.
    EXPECT_TRUE((*two_tails)[0].ends_with("期"));
    EXPECT_EQ(two_tails->size(), 2u);

    const std::vector<NumberRow> main = number_rows(rows, "主号");
    const std::vector<NumberRow> want = expected_main(last - 99, last);
    ASSERT_EQ(main.size(), 35u);
    for (std::size_t k = 0; k < 35; ++k) {
        EXPECT_EQ(main[k].number, want[k].number);
        EXPECT_EQ(main[k].count, want[k].count) << want[k].number;
        EXPECT_EQ(main[k].omission, want[k].omission) << want[k].number;
    }
    EXPECT_EQ(number_rows(rows, "副号").size(), 12u);
    // Numbers are printed with two digits.
    EXPECT_NE(r.out.find("\n主号\t01\t"), std::string::npos);  // two digits
}

TEST(StatsCli, CustomRangeAndOrders) {
    TempDir scratch;
    const auto& h = test_data::real_history_slots();
    // Slots 1000 to 1199 inclusive make a 200-draw window.
    const std::string from = std::to_string(h[1000][0]), to = std::to_string(h[1199][0]);
    for (const char* order : {"count", "omission"}) {
        const CliResult r = stats("--from " + from + " --to " + to + " --order " + order, scratch);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto rows = rows_of(r.out);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"共200期", from, to}));
        const std::vector<NumberRow> main = number_rows(rows, "主号");
        ASSERT_EQ(main.size(), 35u);
        const bool by_count = std::string(order) == "count";
        // Both orders sort ascending by their key. Equal keys keep number order, so the sort is
        // stable.
        for (std::size_t k = 1; k < 35; ++k) {
            const int a = by_count ? main[k - 1].count : main[k - 1].omission;
            const int b = by_count ? main[k].count : main[k].omission;
            EXPECT_LE(a, b);
            if (a == b) {
                EXPECT_LT(main[k - 1].number, main[k].number);  // stable
            }
        }
    }
    // Only --to: "from" is the 100th draw from the end, as the window presets it; "from" after
    // "to" counts the draws between.
    const int last = static_cast<int>(h.size()) - 1;
    const auto only_to = rows_of(stats("--to " + std::to_string(h[last][0]), scratch).out);
    EXPECT_EQ(only_to[0][0], "共100期");
    const auto swapped = rows_of(stats("--from " + to + " --to " + from, scratch).out);
    EXPECT_EQ(swapped[0], (std::vector<std::string>{"共200期", from, to}));
    const auto all = rows_of(stats("--last all", scratch).out);
    // --last all covers every draw slot, 1..last, which is last draws.
    EXPECT_EQ(all[0][0], "共" + std::to_string(last) + "期");
}

TEST(StatsCli, ColdHotLimitsAndBadInput) {
    TempDir scratch;
    // Tighter cold/hot limits must change both the main-area and special-area cold/hot lines.
    const auto strict = rows_of(stats("--coldhot 10,0,3 --f-coldhot 5,0,1", scratch).out);
    const auto usual = rows_of(stats("", scratch).out);
    EXPECT_NE(strict[1], usual[1]);
    EXPECT_NE(strict[2], usual[2]);

    const CliResult bad = stats("--last abc", scratch);
    // A value that is not a number exits 1 and names the value, while an unknown --order value
    // exits 2. --coldhot with two numbers instead of three exits 1.
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("'abc' 不是有效的整数"), std::string::npos) << bad.err;
    EXPECT_EQ(stats("--order size", scratch).status, 2);
    EXPECT_EQ(stats("--coldhot 1,2", scratch).status, 1);
    const CliResult help = stats("--help", scratch);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--order"), std::string::npos);
    EXPECT_NE(help.out.find("七区"), std::string::npos);
}

}  // namespace
}  // namespace duzuvad
