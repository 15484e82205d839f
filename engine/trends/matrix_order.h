#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/indicators/indicator_values.h"

namespace duzuvad {

// A matrix ("行列式"): `cols` × `rows` cells in row-major order, each a number or
// kEmptyMatrixCell. Position p (from 1) is cell p − 1.
struct MatrixOrder {
    int cols = 6;
    int rows = 6;
    MatrixCells cells = regular_matrix_cells();
    std::string name = "常规行列式";

    // The cells that lie in the matrix: C × R, at most the 100 the order holds.
    int cell_count() const;
    // The cell at (row, column), both from 0; empty outside the matrix.
    std::uint8_t at(int row, int col) const;

    bool operator==(const MatrixOrder&) const = default;
};

inline constexpr int kMaxMatrixSide = 33;

// Empty when C and R may make a matrix (1 … 33 each, C × R ≤ 100), else the reason.
std::string check_matrix_size(int cols, int rows);

// "常规行列式": cell i holds i + 1, or i in tail mode.
MatrixOrder regular_order(int cols, int rows, bool tails);
// "随机行列式": the regular order shuffled by C × R swaps, cell i (i = 0 … C·R − 1) with the cell
// `uniform(C·R)` returns (a value in 0 … C·R − 1).
MatrixOrder random_order(int cols, int rows, bool tails, const std::function<int(int)>& uniform);

// The matrix file (*.jz, GBK, CR LF): the name, C, R, then R lines of C cells, each two characters
// and a blank ("07 ", "99 " for an empty cell).
std::string jz_bytes(const MatrixOrder& order);
// Reads the text of a matrix file (UTF-8); empty on success, else the reason (out unchanged).
// Cells after the given ones are empty.
std::string parse_jz(std::string_view text, MatrixOrder& out);
// The same for a file; the reason names the file.
std::string read_jz(const std::filesystem::path& file, MatrixOrder& out);
// Rewrites the file atomically; empty on success, else the reason.
std::string write_jz(const std::filesystem::path& file, const MatrixOrder& order);
// ".jz" appended when the chosen name lacks it.
std::string jz_file_name(const std::string& chosen);

// The order list "save\hnssort.txt": "常规行列式" and the ten built-in names.
inline constexpr int kBuiltInOrders = 10;
std::vector<std::string> default_order_names();
// Reads the list, writing the default one when the file is missing; a short list is filled up
// with the default names. Empty on success, else the reason (out then holds the default).
std::string read_order_names(const std::filesystem::path& file, std::vector<std::string>& out);
std::string write_order_names(const std::filesystem::path& file,
                              const std::vector<std::string>& names);
// "save\inthns<k>.jz" for built-in slot k (1 … 10).
std::string built_in_order_file(int slot);

// The arrangement file (*.hls): 4 lines, line L the cells of positions 10(L − 1) + 1 … 10L within
// C × R, each two digits and two blanks.
std::string hls_bytes(const MatrixOrder& order);
std::string write_hls(const std::filesystem::path& file, const MatrixOrder& order);

}  // namespace duzuvad
