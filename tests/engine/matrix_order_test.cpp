/*
 * Tests matrix orders, which place numbers in a grid of at most 100 cells, row by row, with an
 * empty marker for unused cells. It covers the size rule, regular and shuffled orders, the GBK
 * text .jz format and its errors, the list of built-in order names, and the four-line .hls
 * arrangement. It also covers how a Workspace keeps its filter order. A successful
 * set_filter_matrix saves the order under save/filterhns.jz, opening reads it back, and a damaged
 * file falls back to the default with one warning.
 */
#include "engine/trends/matrix_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/workspace.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// A 3 × 2 order whose six cells include a zero, a 99 and two-digit values, with all other cells
// empty; it serves both as file content and as the value a failed read must leave untouched.
MatrixOrder sample_order() {
    MatrixOrder order = regular_order(3, 2, false);
    order.name = "我的行列式";
    order.cells.fill(kEmptyMatrixCell);
    const int cells[] = {7, 35, 99, 0, 12, 5};
    for (int k = 0; k < 6; ++k)
        order.cells[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(cells[k]);
    return order;
}

// Creates any missing folders and stores the UTF-8 text as GBK, the encoding these readers expect.
void write_text(const std::filesystem::path& file, const std::string& utf8) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(write_file_atomically(file, utf8_to_gbk(utf8)), "");
}

TEST(MatrixOrder, SizesTheMatrixMayTake) {
    // Each side must be 1 to 33 and the cells must fit in 100: 33 × 3 = 99 passes, while 11 × 10 =
    // 110 fails.
    EXPECT_EQ(check_matrix_size(6, 6), "");
    EXPECT_EQ(check_matrix_size(33, 3), "");
    EXPECT_EQ(check_matrix_size(1, 1), "");
    for (auto [cols, rows] : {std::pair{0, 5}, {34, 1}, {1, 34}, {5, -1}, {11, 10}, {33, 33}})
        EXPECT_NE(check_matrix_size(cols, rows), "") << cols << " x " << rows;
}

TEST(MatrixOrder, RegularOrderAndCellsOutsideTheMatrix) {
    const MatrixOrder order = regular_order(6, 6, false);
    EXPECT_EQ(order.at(1, 0), 7);  // number 7 starts the second row
    EXPECT_EQ(order.at(5, 5), 36);
    // at(row, column) outside the cols × rows grid gives the empty marker.
    EXPECT_EQ(order.at(6, 0), kEmptyMatrixCell);
    EXPECT_EQ(order.at(0, 6), kEmptyMatrixCell);
    EXPECT_EQ(order.cell_count(), 36);
    // A tail order holds 0 to 9 row by row, so row 4, column 1 of a 2-column grid is cell 9, which
    // holds 9.
    const MatrixOrder tails = regular_order(2, 5, true);
    EXPECT_EQ(tails.at(0, 0), 0);
    EXPECT_EQ(tails.at(4, 1), 9);
    EXPECT_EQ(order.name, "常规行列式");
}

TEST(MatrixOrder, RandomOrderSwapsEachCellWithTheGivenOne) {
    std::vector<int> asked;
    const MatrixOrder order = random_order(2, 2, false, [&](int n) {
        asked.push_back(n);
        return 0;
    });
    // Cell i swapped with cell 0 for i = 0 … 3: 1 2 3 4 → 2 1 3 4 → 3 1 2 4 → 4 1 2 3.
    EXPECT_EQ(asked, (std::vector<int>{4, 4, 4, 4}));
    EXPECT_EQ(order.name, "随机行列式");
    // Cell 4 lies outside the 2 × 2 grid and keeps its regular value 5.
    EXPECT_EQ(std::vector<int>(order.cells.begin(), order.cells.begin() + 5),
              (std::vector<int>{4, 1, 2, 3, 5}));

    // A generator straying outside 0 … C·R − 1 cannot reach a cell beyond the matrix.
    const MatrixOrder wild = random_order(3, 3, true, [](int n) { return n + 5; });
    // Cells from 9 on keep their regular tail values, which equal their index, even though n + 5
    // points past the grid.
    for (int k = 9; k < kMatrixCells; ++k)
        EXPECT_EQ(wild.cells[static_cast<std::size_t>(k)], k);
}

TEST(MatrixOrder, JzFileRoundTripInGbk) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "甲.jz";
    const MatrixOrder order = sample_order();
    ASSERT_EQ(write_jz(file, order), "");
    // The lines are the name, the columns, the rows, then one line per row of values padded to two
    // digits, each followed by a space, all with CRLF endings and in GBK.
    EXPECT_EQ(*read_file_bytes(file),
              utf8_to_gbk("我的行列式\r\n3\r\n2\r\n07 35 99 \r\n00 12 05 \r\n"));

    MatrixOrder back;
    ASSERT_EQ(read_jz(file, back), "");
    EXPECT_EQ(back, order);
    // .jz is added unless the name already ends in it in any letter case; a name ending in jz
    // without the dot still gets it.
    EXPECT_EQ(jz_file_name("甲"), "甲.jz");
    EXPECT_EQ(jz_file_name("甲.jz"), "甲.jz");
    EXPECT_EQ(jz_file_name("甲.JZ"), "甲.JZ");
    EXPECT_EQ(jz_file_name("甲jz"), "甲jz.jz");
}

TEST(MatrixOrder, MissingCellsAreEmpty) {
    MatrixOrder order;
    // LF endings are accepted and cells run on across lines; any cell not given stays empty,
    // including those beyond the grid.
    ASSERT_EQ(parse_jz("短\n3\n2\n1 2\n3\n", order), "");
    EXPECT_EQ(order.name, "短");
    EXPECT_EQ(order.cols, 3);
    EXPECT_EQ(order.rows, 2);
    // Cells are read in row-major order whatever the lines: 1 2 3 fill row 0.
    EXPECT_EQ(order.at(0, 2), 3);
    EXPECT_EQ(order.at(1, 0), kEmptyMatrixCell);
    EXPECT_EQ(order.cells[99], kEmptyMatrixCell);
    // One line may hold every row.
    ASSERT_EQ(parse_jz("x\r\n2\r\n2\r\n1 2 3 4\r\n", order), "");
    EXPECT_EQ(order.at(1, 1), 4);
}

TEST(MatrixOrder, DamagedFilesNameTheFileAndLeaveTheOrder) {
    TempDir dir;
    // Each text breaks one rule: a side of 0 or 34, 110 cells, a size that is not a number or is
    // missing, a cell that is not a number, a cell of 100 or a negative cell, or an empty file.
    const std::vector<std::string> damaged = {
        "名\n0\n5\n",          "名\n34\n1\n",
        "名\n1\n34\n",         "名\n11\n10\n1 2\n",
        "名\n六\n6\n",         "名\n6\n\n",
        "名\n2\n2\n1 x 3 4\n", "名\n2\n2\n1 100 3\n",
        "名\n2\n2\n-1 2\n",    "",
    };
    for (std::size_t k = 0; k < damaged.size(); ++k) {
        const std::filesystem::path file = dir.path() / ("坏" + std::to_string(k) + ".jz");
        write_text(file, damaged[k]);
        MatrixOrder order = sample_order();
        const std::string why = read_jz(file, order);
        // The error names the file, and the order passed in keeps its previous value, so a bad
        // file cannot leave it partly overwritten.
        EXPECT_NE(why.find(file.string()), std::string::npos) << damaged[k] << ": " << why;
        EXPECT_EQ(order, sample_order()) << damaged[k];
    }
    MatrixOrder order = sample_order();
    // A missing file is also an error, again with the order untouched.
    EXPECT_NE(read_jz(dir.path() / "无.jz", order), "");
    EXPECT_EQ(order, sample_order());
}

TEST(MatrixOrder, OrderListIsCreatedAndFilledUp) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "save/hnssort.txt";
    std::vector<std::string> names;
    // A missing list file is created holding the 11 default names, one per CRLF line, in GBK.
    ASSERT_EQ(read_order_names(file, names), "");
    EXPECT_EQ(names, default_order_names());
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names[10], "内置行列式10");
    std::string text;
    for (const std::string& n : names)
        text += n + "\r\n";
    EXPECT_EQ(*read_file_bytes(file), utf8_to_gbk(text));

    // Given lines replace defaults by index; an empty line and lines past the end of the file keep
    // the default name.
    write_text(file, "常规行列式\r\n斜线\r\n\r\n对角\r\n");
    ASSERT_EQ(read_order_names(file, names), "");
    std::vector<std::string> expected = default_order_names();
    expected[1] = "斜线";
    expected[3] = "对角";
    EXPECT_EQ(names, expected);
    EXPECT_EQ(built_in_order_file(3), "save/inthns3.jz");
}

TEST(MatrixOrder, ArrangementFileHasFourLines) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "pad.hls";
    MatrixOrder order = regular_order(3, 4, false);
    order.cells[0] = 40;
    ASSERT_EQ(write_hls(file, order), "");
    // Cells are written as two digits plus two spaces, ten per line, and the file always has four
    // CRLF lines, so 12 cells give lines of 10, 2, 0 and 0. Values are written as stored, so 40
    // appears as is.
    EXPECT_EQ(*read_file_bytes(file),
              "40  02  03  04  05  06  07  08  09  10  \r\n11  12  \r\n\r\n\r\n");
    // 6 × 6 fills three lines and part of the fourth.
    const std::string full = hls_bytes(regular_order(6, 6, false));
    // 36 cells leave 6 for the fourth line: 6 × 4 + 2 = 26 bytes.
    EXPECT_EQ(full.substr(full.size() - 26), "31  32  33  34  35  36  \r\n");
}

TEST(MatrixOrder, WorkspaceKeepsTheFilterOrderAcrossStarts) {
    TempDir dir;
    {
        Workspace ws(dir.path());
        ASSERT_TRUE(ws.open());
        // A newly opened workspace starts with the default order.
        EXPECT_EQ(ws.filter_matrix(), MatrixOrder{});
        // Setting the order saves it and also updates the matrix that the indicator context reads.
        ASSERT_EQ(ws.set_filter_matrix(sample_order()), "");
        EXPECT_EQ(ws.indicator_context().matrix, sample_order().cells);
    }
    Workspace again(dir.path());
    ASSERT_TRUE(again.open());
    // Reopening reads the saved order without warnings and feeds it to the context again.
    EXPECT_TRUE(again.warnings().empty());
    EXPECT_EQ(again.filter_matrix(), sample_order());
    EXPECT_EQ(again.indicator_context().matrix, sample_order().cells);

    // An order for one run only leaves the file alone.
    again.use_filter_matrix(regular_order(5, 7, false));
    Workspace third(dir.path());
    ASSERT_TRUE(third.open());
    // The new workspace still reads the order saved by set_filter_matrix, not the one-run order.
    EXPECT_EQ(third.filter_matrix(), sample_order());
}

TEST(MatrixOrder, ExportedOrderReadsTheSameCellsAfterARestart) {
    // A 5 × 5 order read by a 6 × 6 code: the cells beyond the 25 are empty in memory as in the
    // file, so the values do not change with a restart.
    TempDir dir;
    Workspace ws(dir.path());
    ASSERT_TRUE(ws.open());
    ASSERT_EQ(ws.set_filter_matrix(regular_order(5, 5, false)), "");
    // Right after setting, the cells past the grid's 25 are empty in memory, as they are in the
    // saved file.
    EXPECT_EQ(ws.filter_matrix().cells[24], 25);
    EXPECT_EQ(ws.filter_matrix().cells[25], kEmptyMatrixCell);
    Workspace again(dir.path());
    ASSERT_TRUE(again.open());
    EXPECT_EQ(again.filter_matrix(), ws.filter_matrix());
    EXPECT_EQ(again.indicator_context().matrix, ws.indicator_context().matrix);
}

TEST(MatrixOrder, FailedExportLeavesTheOrder) {
    TempDir dir;
    Workspace ws(dir.path());
    ASSERT_TRUE(ws.open());
    // A folder in the file's place cannot be replaced.
    std::filesystem::create_directories(dir.path() / "save/filterhns.jz/x");
    EXPECT_NE(ws.set_filter_matrix(sample_order()), "");
    // After the failed write, the in-memory order is still the default.
    EXPECT_EQ(ws.filter_matrix(), MatrixOrder{});
}

TEST(MatrixOrder, DamagedFilterOrderWarnsAndFallsBackToTheRegularOrder) {
    TempDir dir;
    // 40 × 40 breaks the size rule, so the saved order is damaged.
    write_text(dir.path() / "save/filterhns.jz", "坏\n40\n40\n");
    Workspace ws(dir.path());
    ASSERT_TRUE(ws.open());
    ASSERT_EQ(ws.warnings().size(), 1u);
    EXPECT_NE(ws.warnings()[0].find("filterhns.jz"), std::string::npos) << ws.warnings()[0];
    EXPECT_EQ(ws.filter_matrix(), MatrixOrder{});
    // The fallback's cells are those of regular_matrix_cells, so the codes keep reading the
    // regular order.
    EXPECT_EQ(ws.indicator_context().matrix, regular_matrix_cells());
}

}  // namespace
}  // namespace duzuvad
