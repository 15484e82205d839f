/*
 * Checks that matrix figures agree however they are computed. One path evaluates the empty-line
 * and line-pattern indicator codes through an IndicatorContext whose matrix is replaced by a given
 * order. The other is the page path, which marks a draw's main numbers, finds the hit cells and
 * counts lines. A pattern sets bit r for each hit row or column, and the combined pattern shifts
 * the column bits left by the row count. Further tests cover the workspace order read by a filter
 * run and a condition check, exported number groups and series, and the mapping of clicks to cell
 * positions.
 */
#include "engine/trends/matrix_analysis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/filter/condition_check.h"
#include "engine/filter/filter_run.h"
#include "tests/engine/indicator_test_support.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

using testing_support::History;
using testing_support::make_type;

// A matrix's figures computed both ways: by the indicator codes through the context's order,
// and by the page's line figures.
struct Figures {
    // Fields follow kinds 0, 1 and 2 of empty_lines_code and then of line_pattern_code: rows,
    // columns, and both together; empty_lines is the sum of the other two counts.
    std::int32_t empty_rows, empty_cols, empty_lines, row_pattern, col_pattern, line_pattern;
    bool operator==(const Figures&) const = default;
};

Figures code_figures(const IndicatorContext& ctx, const MatrixOrder& order, const DrawView& at) {
    // Working on a copy leaves the caller's context untouched while its matrix is swapped for the
    // order's cells, so the codes read this order instead of the context's own.
    IndicatorContext over = ctx;
    over.matrix = order.cells;
    auto v = [&](const std::string& code) { return value(over, code, at); };
    return {v(empty_lines_code(0, order.cols, order.rows)),
            v(empty_lines_code(1, order.cols, order.rows)),
            v(empty_lines_code(2, order.cols, order.rows)),
            v(line_pattern_code(0, order.cols, order.rows)),
            v(line_pattern_code(1, order.cols, order.rows)),
            v(line_pattern_code(2, order.cols, order.rows))};
}

// Marks the draw's main numbers as numbers rather than tails, maps them to the order's hit cells
// and reduces those hits to line counts and patterns.
Figures line_figures(const CurrentType& type, const MatrixOrder& order, const DrawRecord& draw) {
    const MatrixLines l = matrix_lines(
        order, matrix_hits(order, marked_numbers(type, draw, MatrixShow::main, false)));
    return {l.empty_rows,  l.empty_cols,  l.empty_lines,
            l.row_pattern, l.col_pattern, l.line_pattern};
}

MatrixOrder order_of(int cols, int rows, const std::vector<int>& cells) {
    MatrixOrder order = regular_order(cols, rows, false);
    order.name = "测试";
    // Every cell, including those past cols × rows, starts empty, so only the listed cells can be
    // hit; regular_order only supplies the sizes and other fields.
    order.cells.fill(kEmptyMatrixCell);
    for (std::size_t k = 0; k < cells.size(); ++k)
        order.cells[k] = static_cast<std::uint8_t>(cells[k]);
    return order;
}

// 36 … 1: number n sits in cell 36 − n.
MatrixOrder reversed_6x6() {
    std::vector<int> cells;
    for (int n = 36; n >= 1; --n)
        cells.push_back(n);
    return order_of(6, 6, cells);
}

TEST(MatrixCodes, PatternExamplesOnTheRegularOrder) {
    const CurrentType six = make_type(6, 36, 1, 16);
    const IndicatorContext ctx(six, {});
    const MatrixOrder order = regular_order(6, 6, false);
    struct Case {
        std::vector<int> numbers;
        Figures figures;
    };
    const std::vector<Case> cases = {
        // Rows 1 and 3 (from 0): 2 + 8; columns 0, 1, 2, 3 and 5: 1 + 2 + 4 + 8 + 32.
        {{7, 8, 20, 21, 22, 24}, {4, 1, 5, 10, 47, 10 + (47 << 6)}},
        {{1, 2, 3, 4, 5, 6}, {5, 0, 5, 1, 63, 1 + (63 << 6)}},      // row 0 only
        {{1, 7, 13, 19, 25, 31}, {0, 5, 5, 63, 1, 63 + (1 << 6)}},  // every row
    };
    for (const Case& c : cases) {
        History h;
        h.add(c.numbers);
        // Both paths must give the case's figures; the page path takes the single record numbered
        // 1, and the code path takes the view at the latest draw.
        EXPECT_EQ(code_figures(ctx, order, h.last()), c.figures) << c.numbers[0];
        EXPECT_EQ(line_figures(six, order, h.record(1)), c.figures) << c.numbers[0];
    }
}

TEST(MatrixCodes, ReadTheContextsOrder) {
    const CurrentType type = testing_support::dlt_type();
    const IndicatorContext ctx(type, {});
    History h;
    h.add({1, 2, 3, 4, 5, 1, 2});
    // Regular: all in row 0, columns 0 … 4.
    EXPECT_EQ(code_figures(ctx, regular_order(6, 6, false), h.last()),
              (Figures{5, 1, 6, 1, 31, 1 + (31 << 6)}));
    // Reversed: 1 … 5 in cells 35 … 31, row 5, columns 5 … 1.
    EXPECT_EQ(code_figures(ctx, reversed_6x6(), h.last()),
              (Figures{5, 1, 6, 32, 62, 32 + (62 << 6)}));
    EXPECT_EQ(line_figures(type, reversed_6x6(), h.record(1)),
              (Figures{5, 1, 6, 32, 62, 32 + (62 << 6)}));
    // The plain context is the regular order.
    EXPECT_EQ(value(ctx, "c_hnszhxt_0_6_6", h.last()), 1);
}

TEST(MatrixCodes, EmptyCellsAreNeverHit) {
    const CurrentType type = testing_support::dlt_type();
    const IndicatorContext ctx(type, {});
    // Row 0 is empty cells only; a damaged draw holding 99 must not hit them.
    const MatrixOrder order = order_of(2, 2, {99, 99, 3, 4});
    History h;
    h.add({99, 3, 10, 11, 12, 1, 2});
    // Only 3 is hit, in cell 2 (row 1, column 0). That gives one empty row and one empty column,
    // row pattern 2, column pattern 1, and a combined 2 + (1 << 2) = 6, since the shift is the row
    // count 2.
    EXPECT_EQ(code_figures(ctx, order, h.last()), (Figures{1, 1, 2, 2, 1, 2 + 4}));
    const MatrixHits hits = matrix_hits(order, {99, 3});
    // Cell 0 holds the same value as the draw's 99 but is an empty cell, so it stays unhit.
    EXPECT_FALSE(hits.cells[0]);
    EXPECT_EQ(hits.rows, (std::vector<bool>{false, true}));
    EXPECT_EQ(hits.empty_rows(), 1);
}

TEST(MatrixCodes, MatricesBeyondTheHundredCellsHaveEmptyCellsThere) {
    const CurrentType type = testing_support::dlt_type();
    const IndicatorContext ctx(type, {});
    History h;
    h.add({1, 12, 23, 34, 35, 1, 2});
    // 11 × 10 regular: 1, 12, 23, 34 in column 0 of rows 0 … 3, 35 in row 3 column 1.
    MatrixOrder order = regular_order(11, 10, false);
    // Rows 0 to 3 give 15 and columns 0 and 1 give 3; with 10 rows the column bits start at bit
    // 10, and 6 of 10 rows and 9 of 11 columns are empty.
    EXPECT_EQ(code_figures(ctx, order, h.last()), (Figures{6, 9, 15, 15, 3, 15 + (3 << 10)}));
    EXPECT_EQ(line_figures(type, order, h.record(1)), code_figures(ctx, order, h.last()));
    // The last cell of the hundred starts row 9; the row's other cells lie beyond the order.
    order.cells[34] = kEmptyMatrixCell;
    order.cells[99] = 35;
    // 35 now lies in cell 99, which is row 9, column 0. Rows 0 to 3 and 9 give 15 + 512, only
    // column 0 is hit, and that leaves 5 empty rows and 10 empty columns.
    EXPECT_EQ(code_figures(ctx, order, h.last()),
              (Figures{5, 10, 15, 15 + 512, 1, 15 + 512 + (1 << 10)}));
    EXPECT_EQ(line_figures(type, order, h.record(1)), code_figures(ctx, order, h.last()));
}

TEST(MatrixCodes, LineFiguresEqualTheCodesOnTheRealHistory) {
    const History h = testing_support::real_history();
    const CurrentType type = testing_support::dlt_type();
    // A fixed seed makes the random orders the same on every run, so a failure can be reproduced.
    std::mt19937 rng(19);
    for (auto [cols, rows] : {std::pair{6, 6}, {7, 5}, {3, 12}, {10, 10}}) {
        // random_order asks for an index below n, and the lambda draws it uniformly.
        const MatrixOrder order = random_order(cols, rows, false, [&](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(rng);
        });
        IndicatorContext ctx(type, {});
        ctx.matrix = order.cells;
        // value_column evaluates a compiled code for each draw up to the view, one value per draw;
        // the six columns alternate count and pattern for each kind.
        std::vector<std::vector<std::int32_t>> columns;
        for (int kind = 0; kind < 3; ++kind) {
            columns.push_back(
                value_column(ctx, compile_indicator(empty_lines_code(kind, cols, rows)), h.last()));
            columns.push_back(value_column(
                ctx, compile_indicator(line_pattern_code(kind, cols, rows)), h.last()));
        }
        for (int n = 1; n <= h.count(); ++n) {
            const auto k = static_cast<std::size_t>(n - 1);
            // Even column indices hold the three empty counts and odd ones the three patterns;
            // they are rearranged here into the Figures layout.
            const Figures codes{columns[0][k], columns[2][k], columns[4][k],
                                columns[1][k], columns[3][k], columns[5][k]};
            ASSERT_EQ(line_figures(type, order, h.view(n).record()), codes)
                << cols << " x " << rows << " at draw " << n;
        }
    }
}

// The filter and the condition check take the workspace's order: with a 1 × 1 matrix "no empty
// row" means the combination holds the one number of the order.
class WorkspaceOrder : public ::testing::Test {
protected:
    WorkspaceOrder() : ws(dir.path()) {
        ws.cur = testing_support::dlt_type();
        // Three draws with issues 2021001 to 2021003, each storing its issue in field 0 and its
        // five numbers in fields 1 to 5.
        const int draws[3][5] = {{1, 5, 9, 20, 33}, {2, 7, 13, 21, 30}, {3, 8, 14, 22, 31}};
        for (int d = 0; d < 3; ++d) {
            ws.s_dm.append();
            DrawRecord& r = ws.s_dm.record_for_write(ws.s_dm.record_count());
            r[0] = 2021001 + d;
            for (int i = 0; i < 5; ++i)
                r[static_cast<std::size_t>(1 + i)] = draws[d][i];
        }
        // Only numbers 1 to 7 are candidates, so every combination the filter produces is drawn
        // from these seven.
        NumberFlags candidates{};
        for (int n = 1; n <= 7; ++n)
            candidates[static_cast<std::size_t>(n)] = true;
        c.set_selectable(candidates);
        c.custom_enabled = true;
        // The custom condition accepts only 0 for the empty-row count of a 1 × 1 matrix, so a
        // combination passes only if it holds the single cell's number.
        EXPECT_TRUE(c.custom.add(empty_lines_code(0, 1, 1), {0}, false).done);
    }
    // Runs the plain filter to completion and collects each stored combination's numbers, with
    // store records numbered from 1.
    std::vector<std::vector<int>> results() {
        ResultStore store;
        EXPECT_EQ(run_plain_filter(ws, c, store, {}).status, RunOutcome::Status::done);
        std::vector<std::vector<int>> out;
        for (int i = 1; i <= store.count(); ++i)
            out.push_back(store.at(i).numbers());
        return out;
    }
    std::string check() {
        // Checks the conditions against draw 2021001 with every line shown and returns the report
        // text for searching.
        const ConditionCheckReport r = condition_check(ws, c, 2021001, CheckDisplay::all);
        EXPECT_TRUE(r.ok) << r.message;
        return r.text;
    }

    // Declared before ws because members are built in declaration order and ws's constructor takes
    // dir.path().
    TempDir dir;
    Workspace ws;
    FilterConditions c;
};

TEST_F(WorkspaceOrder, FilterRunAndConditionCheckReadIt) {
    // The report names the custom indicator with its code in brackets; the searches below look for
    // it after a status word.
    const std::string line = "自定义指标1（c_hnskhkn_0_1_1）";
    std::vector<std::vector<int>> regular = results();
    // With the regular order the single cell holds 1; the five-number combinations from 1 to 7
    // that contain 1 number C(6,4) = 15, and since results are sorted each one starts with 1.
    ASSERT_EQ(regular.size(), 15u);
    for (const auto& r : regular)
        EXPECT_EQ(r.front(), 1);
    // Draw 2021001 holds 1, so the indicator's line carries the passing status.
    EXPECT_NE(check().find("正确 " + line), std::string::npos) << check();

    // use_filter_matrix sets an order for this run only; both the filter and the condition check
    // read it.
    ws.use_filter_matrix(order_of(1, 1, {7}));
    std::vector<std::vector<int>> seven = results();
    // The same count follows with 7 required, and since 7 is the largest candidate it ends every
    // result.
    ASSERT_EQ(seven.size(), 15u);
    for (const auto& r : seven)
        EXPECT_EQ(r.back(), 7);
    // 2021001 holds 1 but not 7.
    EXPECT_NE(check().find("错误 " + line), std::string::npos) << check();
}

TEST(MatrixExport, PickedGroups) {
    struct Case {
        const char* what;
        MatrixOrder order;
        MatrixLinePick pick;
        bool tails;
        std::vector<int> group;
    };
    // Picks list 1-based rows, then columns. In number mode, lines past the order's size, values
    // above 35, empty cells and repeats add nothing. In the first case, row 1 (1 to 6), row 3 (13
    // to 18) and column 2 (2, 8, 14, 20, 26, 32) merge into one ascending set.
    const std::vector<Case> cases = {
        {"rows and a column",
         regular_order(6, 6, false),
         {{1, 3}, {2}},
         false,
         {1, 2, 3, 4, 5, 6, 8, 13, 14, 15, 16, 17, 18, 20, 26, 32}},
        {"lines beyond R and C add nothing", regular_order(3, 4, false), {{5, 11}, {4}}, false, {}},
        {"the last row", regular_order(3, 4, false), {{4}, {}}, false, {10, 11, 12}},
        {"beyond the main range", regular_order(6, 7, false), {{7}, {}}, false, {}},
        {"empty cells, out of range, repeats",
         order_of(2, 2, {35, 99, 40, 35}),
         {{1, 2}, {1}},
         false,
         {35}},
        {"ascending", reversed_6x6(), {{1}, {}}, false, {31, 32, 33, 34, 35}},
        {"tail order", regular_order(2, 5, true), {{1, 3}, {}}, true, {0, 1, 4, 5}},
        {"tails of numbers", regular_order(6, 6, false), {{2}, {}}, true, {0, 1, 2, 7, 8, 9}},
        {"tails skip empty cells", order_of(2, 2, {99, 45, 5, 3}), {{}, {2}}, true, {3, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picked_group(c.order, c.pick, 1, 35, c.tails), c.group) << c.what;
}

TEST(MatrixExport, CountsAreTheDigitsTyped) {
    // Each digit counts on its own, so the text 10 gives 0 and 1; results are sorted without
    // repeats, and digits above the limit or non-digit text are dropped.
    EXPECT_EQ(counts_in_text("10", 5), (ValueList{0, 1}));
    EXPECT_EQ(counts_in_text("1 2 4", 5), (ValueList{1, 2, 4}));
    EXPECT_EQ(counts_in_text("4,2,2", 5), (ValueList{2, 4}));
    EXPECT_EQ(counts_in_text("6 9", 5), ValueList{});
    EXPECT_EQ(counts_in_text("7", 7), ValueList{7});
    EXPECT_EQ(counts_in_text("", 5), ValueList{});
    EXPECT_EQ(counts_in_text("个数", 5), ValueList{});
}

TEST(MatrixExport, GroupCountSeries) {
    const CurrentType type = testing_support::dlt_type();
    History h;
    h.add({1, 11, 21, 3, 5, 1, 3});
    h.add({2, 4, 6, 8, 10, 1, 3});
    const MatrixLinePick pick{{1, 3, 11}, {2}};

    const AnalysisSeries numbers =
        group_count_series(type, h.last(), {1, 3, 5}, pick, false, false);
    // The series has one value per draw up to the view, labelled by issue number.
    EXPECT_EQ(numbers.issues, (std::vector<std::int32_t>{2020001, 2020002}));
    EXPECT_EQ(numbers.values, (std::vector<std::int32_t>{3, 0}));
    EXPECT_EQ(numbers.low, 0);
    EXPECT_EQ(numbers.high, 3);
    EXPECT_EQ(numbers.caption, "行：一,三,十一, 列：2, 的奖号出现个数走势图（过滤助手）");
    EXPECT_EQ(numbers.expression, "");

    const AnalysisSeries tails = group_count_series(type, h.last(), {1, 3}, pick, true, false);
    EXPECT_EQ(tails.values, (std::vector<std::int32_t>{4, 0}));
    EXPECT_EQ(tails.high, 5);
    EXPECT_EQ(tails.caption, "行：一,三,十一, 列：2, 的开奖尾号出现个数走势图(过滤助手)");

    // With the last flag set, a tail repeated within a draw counts only once, and the column-only
    // pick leaves the row part of the caption empty.
    const AnalysisSeries once = group_count_series(type, h.last(), {1, 3}, {{}, {4}}, true, true);
    EXPECT_EQ(once.values, (std::vector<std::int32_t>{2, 0}));
    EXPECT_EQ(once.high, 2);
    EXPECT_EQ(once.caption, "行： 列：4, 的开奖尾号(重复号仅计算一次)出现个数走势图(过滤助手)");
}

TEST(MatrixExport, CodeSeriesUsesTheGivenOrderAndItsRange) {
    const CurrentType type = testing_support::dlt_type();
    const IndicatorContext ctx(type, {});
    History h;
    h.add({1, 2, 3, 4, 5, 1, 2});
    h.add({31, 32, 33, 34, 35, 1, 2});
    h.add({1, 12, 23, 34, 35, 1, 2});

    // The given code is evaluated over every draw with the reversed order; low and high are the
    // smallest and largest values.
    const AnalysisSeries s = matrix_code_series(ctx, h.last(), reversed_6x6(),
                                                line_pattern_code(0, 6, 6), line_pattern_name(0));
    // Row 5; row 0; rows 0, 2, 4 and 5.
    EXPECT_EQ(s.values, (std::vector<std::int32_t>{32, 1, 1 + 4 + 16 + 32}));
    EXPECT_EQ(s.issues, (std::vector<std::int32_t>{2020001, 2020002, 2020003}));
    EXPECT_EQ(s.low, 1);
    // Draw 3 falls in cells 35, 24, 13, 2 and 1 of the reversed order, which are rows 5, 4, 2 and
    // 0: 32 + 16 + 4 + 1 = 53, the highest value.
    EXPECT_EQ(s.high, 53);
    EXPECT_EQ(s.caption, "行组合形态走势图（过滤助手）");
    EXPECT_EQ(s.expression, "");

    // Every value the same: the range is raised to low + main count − 1.
    const AnalysisSeries same = matrix_code_series(ctx, h.last(), order_of(1, 1, {99}),
                                                   empty_lines_code(0, 1, 1), empty_lines_name(0));
    // The only cell of this 1 × 1 order is empty, so its row is empty on every draw and the value
    // is always 1.
    EXPECT_EQ(same.values, (std::vector<std::int32_t>{1, 1, 1}));
    EXPECT_EQ(same.low, 1);
    EXPECT_EQ(same.high, 5);
    EXPECT_EQ(same.caption, "空行个数走势图（过滤助手）");
}

TEST(MatrixPage, MarkedNumbersHitsOfPicksAndClicks) {
    const CurrentType type = testing_support::dlt_type();
    DrawRecord draw{};
    // Field 0 is the issue, followed by five main numbers and two special numbers.
    const int fields[] = {2021001, 3, 14, 25, 31, 35, 2, 12};
    std::copy(std::begin(fields), std::end(fields), draw.begin());
    EXPECT_EQ(marked_numbers(type, draw, MatrixShow::main, false),
              (std::vector<int>{3, 14, 25, 31, 35}));
    EXPECT_EQ(marked_numbers(type, draw, MatrixShow::special, false), (std::vector<int>{2, 12}));
    // With tails, both groups give last digits in draw order, with repeats kept.
    EXPECT_EQ(marked_numbers(type, draw, MatrixShow::both, true),
              (std::vector<int>{3, 4, 5, 1, 5, 2, 2}));

    // Picks are positions: position p is cell p − 1, whatever number it holds.
    const MatrixOrder order = order_of(3, 2, {9, 99, 4, 7, 8, 6});
    MatrixPicks picks{};
    picks[1] = picks[3] = true;
    // Of the two picks, one falls on the empty cell and marks nothing; the other marks row 1 and
    // column 0.
    const MatrixHits hits = pick_hits(order, picks);
    EXPECT_FALSE(hits.cells[1]);  // an empty cell
    EXPECT_TRUE(hits.cells[3]);
    EXPECT_EQ(hits.rows, (std::vector<bool>{false, true}));
    EXPECT_EQ(hits.cols, (std::vector<bool>{true, false, false}));

    // Cells of 20 px from (100, 50).
    EXPECT_EQ(picked_position(order, 100, 50, 20, 100, 50), 1);
    // (159, 69) is 59 px right and 19 px down, which is column 2 of row 0, position 3; (120, 89)
    // is column 1 of row 1, position 5.
    EXPECT_EQ(picked_position(order, 100, 50, 20, 159, 69), 3);
    EXPECT_EQ(picked_position(order, 100, 50, 20, 120, 89), 5);
    // A point past the third column, left of the origin or below the second row gives 0 for no
    // cell, and so does a cell size of 0.
    EXPECT_EQ(picked_position(order, 100, 50, 20, 160, 50), 0);
    EXPECT_EQ(picked_position(order, 100, 50, 20, 99, 60), 0);
    EXPECT_EQ(picked_position(order, 100, 50, 20, 110, 90), 0);
    EXPECT_EQ(picked_position(order, 100, 50, 0, 100, 50), 0);
    // Positions past the fiftieth cannot be picked.
    const MatrixOrder big = regular_order(10, 10, false);
    // (95, 45) is column 9 of row 4, cell 49, position 50; one row lower would be position 51,
    // which is refused.
    EXPECT_EQ(picked_position(big, 0, 0, 10, 95, 45), 50);
    EXPECT_EQ(picked_position(big, 0, 0, 10, 5, 55), 0);
}

}  // namespace
}  // namespace duzuvad
