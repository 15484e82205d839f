#include <gtest/gtest.h>

#include <vector>

#include "engine/trends/distribution_chart.h"
#include "tests/engine/indicator_test_support.h"

namespace duzuvad {
namespace {

using testing_support::History;
using testing_support::make_type;

// Draws of 5 of 1-35; each row lists its numbers (fewer than five leave the other fields 0).
HitMatrix hits_of(const std::vector<std::vector<int>>& rows) {
    History h;
    for (const std::vector<int>& r : rows)
        h.add(r);
    return build_hit_matrix(make_type(5, 35, 2, 12), h.last(), 1, h.count(), nullptr);
}

TEST(DistributionChart, LinkCodesOfRunsAndPairs) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> rows;
        int row, number, code;
    };
    const Case cases[] = {
        {"05 06 07: every cell is in a run", {{5, 6, 7}}, 0, 5, 4},
        {"05 06 07: the last too", {{5, 6, 7}}, 0, 7, 4},
        {"05 06 alone", {{5, 6, 20}}, 0, 5, 1},
        {"a lone number", {{5, 6, 20}}, 0, 20, 0},
        {"vertical pair", {{9}, {9}}, 0, 9, 2},
        {"first cell of a vertical run of three", {{9}, {9}, {9}}, 0, 9, 5},
        {"consecutive pair inside a vertical run", {{9, 10}, {9}, {9}}, 0, 10, 1},
        {"the run code wins over the pair", {{9, 10}, {9}, {9}}, 0, 9, 5},
        {"down-left pair", {{12}, {11}}, 1, 11, 3},
        {"first cell of a down-right run of three", {{12}, {13}, {14}}, 0, 12, 6},
        {"a pair code keeps an earlier code", {{12, 13}, {14}}, 0, 13, 1},
        // 35 and the next draw's 01 are not neighbours, whatever the layout.
        {"no diagonal past M", {{35}, {1}}, 0, 35, 0},
        {"no consecutive past M", {{35}, {1}}, 1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(link_codes(hits_of(c.rows)).at(c.row, c.number), c.code) << c.what;
}

TEST(DistributionChart, TrianglesAndSinglePatterns) {
    struct Case {
        FbdChoice choice;
        std::vector<std::vector<int>> rows;
        std::vector<std::vector<int>> marked;  // per row, the marked numbers
    };
    const Case cases[] = {
        {FbdChoice::triangle_upper_left, {{5, 6}, {5}}, {{5, 6}, {5}}},
        {FbdChoice::triangle_upper_left, {{5, 6}, {6}}, {{}, {}}},
        {FbdChoice::triangle_upper_right, {{5, 6}, {6}}, {{5, 6}, {6}}},
        {FbdChoice::triangle_lower_left, {{5}, {5, 6}}, {{5}, {5, 6}}},
        {FbdChoice::triangle_lower_right, {{6}, {5, 6}}, {{6}, {5, 6}}},
        {FbdChoice::triangle, {{5, 6}, {5, 6}, {20}}, {{5, 6}, {5, 6}, {}}},
        {FbdChoice::triangle, {{5}, {6}}, {{}, {}}},
        // The consecutive pattern reaches the last row; the others end a row before it.
        {FbdChoice::consecutive, {{1}, {7, 8}}, {{}, {7, 8}}},
        {FbdChoice::repeat, {{3, 9}, {9}}, {{9}, {9}}},
        {FbdChoice::left_diagonal, {{9}, {8, 10}}, {{9}, {8}}},
        {FbdChoice::right_diagonal, {{9}, {8, 10}}, {{9}, {10}}},
        {FbdChoice::diagonal, {{9}, {8, 10}}, {{9}, {8, 10}}},
        {FbdChoice::links_two, {{5, 6}, {5}}, {{}, {}}},
    };
    for (const Case& c : cases) {
        const HitMatrix hits = hits_of(c.rows);
        const CodeTable marks = pattern_marks(hits, c.choice);
        for (int r = 0; r < hits.rows(); ++r) {
            std::vector<int> got;
            for (int n = 1; n <= 35; ++n)
                if (marks.at(r, n) != 0) {
                    EXPECT_EQ(marks.at(r, n), pattern_number(c.choice));
                    got.push_back(n);
                }
            EXPECT_EQ(got, c.marked[static_cast<std::size_t>(r)])
                << fbd_choice_names()[static_cast<std::size_t>(c.choice)] << " row " << r;
        }
    }
}

TEST(DistributionChart, BallColourPerChoice) {
    struct Case {
        const char* choice;
        int link, mark, colour;
    };
    const Case cases[] = {
        {"标识二个以上连号,重号,斜连号", 5, 0, 0},
        {"标识二个以上连号,重号,斜连号", 3, 0, 1},
        {"标识二个以上连号,重号,斜连号", 0, 0, 2},
        {"标识三个以上连号,重号,斜连号", 6, 0, 0},
        {"标识三个以上连号,重号,斜连号", 1, 0, 2},
        {"三角", 4, 0, 2},
        {"三角", 0, 10, 0},
        {"取消标识", 4, 7, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ball_colour(*fbd_choice_of(c.choice), c.link, c.mark), c.colour) << c.choice;
    EXPECT_FALSE(fbd_choice_of("连号 "));
}

TEST(DistributionChart, WindowStartsTwoDrawsBackAndTakesThePicksAtTheEnd) {
    History h;
    for (int d = 0; d < 50; ++d)
        h.add({1 + d % 30, 2 + d % 30});
    const CurrentType type = make_type(5, 35, 2, 12);
    const std::vector<int> picks = {4, 5};
    int first = 0;
    // In the middle: 44 draws, no picks.
    HitMatrix m = chart_hit_matrix(type, h.last(), 3, picks, first);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(m.rows(), 44);
    EXPECT_TRUE(m.hit(0, 1));
    // The store ends inside the window: the picks follow the last draw.
    m = chart_hit_matrix(type, h.last(), 40, picks, first);
    EXPECT_EQ(first, 38);
    EXPECT_EQ(m.rows(), 14);
    EXPECT_TRUE(m.hit(13, 4) && m.hit(13, 5) && !m.hit(13, 6));
    // The picks join the links as the draw after the last one: 20 below the last draw's 20 21.
    const std::vector<int> below = {20, 30};
    const HitMatrix tail = build_hit_matrix(type, h.last(), 50, 50, &below);
    EXPECT_EQ(link_codes(tail).at(1, 20), 2);
    EXPECT_EQ(link_codes(tail).at(1, 30), 0);
}

TEST(DistributionChart, RowHeatIsTakenAtTheDrawBefore) {
    const CurrentType type = make_type(5, 35, 2, 12);
    const ColdHotSettings settings;  // 20 draws, cold at most 1, hot at least 5
    History h;
    for (int d = 0; d < 6; ++d)
        h.add({1, 2, 3, 4, 5 + d});
    h.add({10, 11, 12, 13, 14});
    // Row 7 is classified at draw 6: 01 seen six times is hot, 10 seen once is cold.
    const std::vector<Heat> row7 = row_heat(type, settings, h.last(), 7);
    EXPECT_EQ(row7[0], Heat::hot);
    EXPECT_EQ(row7[9], Heat::cold);
    // The selection row is classified at the last draw, where 10 came twice: warm.
    EXPECT_EQ(row_heat(type, settings, h.last(), 8)[9], Heat::warm);
    // The first draw has none before it: its own classification.
    ColdHotLists own;
    classify_cold_hot(type, settings, h.last(), h.record(1)[0], own);
    const std::vector<Heat> row1 = row_heat(type, settings, h.last(), 1);
    for (int n : own.warm)
        EXPECT_EQ(row1[static_cast<std::size_t>(n - 1)], Heat::warm);
    for (int n : own.cold)
        EXPECT_EQ(row1[static_cast<std::size_t>(n - 1)], Heat::cold);
}

}  // namespace
}  // namespace duzuvad
