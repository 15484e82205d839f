/*
 * Builds, checks, saves and loads matrix orders: grids of cell numbers stored row-major in a fixed
 * array of kMatrixCells entries. regular_order and random_order make new orders, and
 * check_matrix_size decides which sizes are allowed. jz_bytes and parse_jz turn an order into the
 * text of a .jz file and back; read_jz and write_jz add the GBK conversion and the file access. A
 * separate text file holds the list of order names, and hls_bytes writes the cells in position
 * order as an arrangement file. The read and write functions return an empty string on success and
 * otherwise the reason.
 */
#include "engine/trends/matrix_order.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"

namespace duzuvad {
namespace {

// The next blank-separated word of the text, or empty at its end.
std::string_view next_word(std::string_view text, std::size_t& at) {
    // Blanks are space, tab, CR and LF, so CR LF files and any run of separators split the same
    // way.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (at < text.size() && blank(text[at]))
        ++at;
    // `at` ends just past the word, so repeated calls walk the text; at the end begin equals at
    // and the word is empty.
    const std::size_t begin = at;
    while (at < text.size() && !blank(text[at]))
        ++at;
    return text.substr(begin, at - begin);
}

// Succeeds only if the whole word is a number in int range: "12a" stops early and is rejected by
// the p != end test, and an empty word gives nothing.
std::optional<int> whole_number(std::string_view word) {
    int v = 0;
    const char* end = word.data() + word.size();
    // from_chars accepts a leading minus but not a plus, so "-3" parses and "+3" fails.
    const auto [p, ec] = std::from_chars(word.data(), end, v);
    if (word.empty() || ec != std::errc{} || p != end) return std::nullopt;
    return v;
}

// The save folder may not exist yet on a first start.
std::string write_creating_folder(const std::filesystem::path& file, std::string_view bytes) {
    // The folder error is dropped on purpose: if the folder is still missing, the atomic write
    // fails and its error is the one reported.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return write_file_atomically(file, bytes);
}

// Always exactly two characters: 7 gives "07", and 123 keeps its last two digits, "23".
std::string two_characters(std::uint8_t cell) {
    const std::string text = std::to_string(cell);
    return text.size() < 2 ? "0" + text : text.substr(text.size() - 2);
}

}  // namespace

// Clamped so a size above kMatrixCells, or a negative product, never indexes past the array.
int MatrixOrder::cell_count() const {
    return std::clamp(cols * rows, 0, kMatrixCells);
}

std::uint8_t MatrixOrder::at(int row, int col) const {
    // Outside the matrix's own rows and columns, the answer is the empty marker, not a
    // neighbouring cell.
    if (row < 0 || col < 0 || row >= rows || col >= cols) return kEmptyMatrixCell;
    // Row-major: in a 6-column matrix, (row 2, col 3) is cell 2·6+3 = 15.
    const int cell = row * cols + col;
    return cell < kMatrixCells ? cells[static_cast<std::size_t>(cell)] : kEmptyMatrixCell;
}

// Each side is checked first, so the product test below only sees values from 1 to kMaxMatrixSide.
std::string check_matrix_size(int cols, int rows) {
    if (cols < 1 || cols > kMaxMatrixSide || rows < 1 || rows > kMaxMatrixSide)
        return "行列式的行数和列数必须在1到33之间";
    // Sides of 11 × 10 pass the side test but give 110 cells, so they fail here.
    if (cols * rows > kMatrixCells) return "行列式最多只能有100个格子（列数×行数不能大于100）";
    return {};
}

// The size is not checked here; callers are expected to pass a size that check_matrix_size
// accepts.
MatrixOrder regular_order(int cols, int rows, bool tails) {
    MatrixOrder order;
    order.cols = cols;
    order.rows = rows;
    // Every stored cell is filled, not just cols × rows of them, so a later resize still finds
    // numbered cells. In tail mode cell 0 holds 0; otherwise it holds 1.
    for (int k = 0; k < kMatrixCells; ++k)
        order.cells[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(tails ? k : k + 1);
    return order;
}

MatrixOrder random_order(int cols, int rows, bool tails, const std::function<int(int)>& uniform) {
    // The name comes from the struct default and is replaced below.
    MatrixOrder order = regular_order(cols, rows, tails);
    order.name = "随机行列式";
    // Only the first cols × rows cells are shuffled, so cells beyond the matrix keep their regular
    // values.
    const int n = order.cell_count();
    for (int i = 0; i < n; ++i) {
        // The clamp keeps an out-of-range result from `uniform` inside the matrix. For n = 0 the
        // loop never runs, so the clamp never sees an empty range.
        const int j = std::clamp(uniform(n), 0, n - 1);
        std::swap(order.cells[static_cast<std::size_t>(i)],
                  order.cells[static_cast<std::size_t>(j)]);
    }
    return order;
}

// Cells are read through at(), so a position past the stored cells is written as the empty marker.
std::string jz_bytes(const MatrixOrder& order) {
    std::string text =
        order.name + "\n" + std::to_string(order.cols) + "\n" + std::to_string(order.rows) + "\n";
    for (int r = 0; r < order.rows; ++r) {
        for (int c = 0; c < order.cols; ++c)
            text += two_characters(order.at(r, c)) + " ";
        text += "\n";
    }
    // lines_to_gbk_text turns the UTF-8 text into the file's GBK bytes with the header's line
    // endings.
    return lines_to_gbk_text(text);
}

// The order is built in a local and moved into `out` only at the end, so every early return leaves
// `out` untouched.
std::string parse_jz(std::string_view text, MatrixOrder& out) {
    const std::size_t name_end = text.find('\n');
    // With no newline at all, the whole text is the name and the sizes below read as empty, which
    // is rejected.
    std::string name(text.substr(0, name_end));
    if (!name.empty() && name.back() == '\r') name.pop_back();
    // Skip the newline itself; with no newline, start at the end of the text.
    std::size_t at = name_end == std::string_view::npos ? text.size() : name_end + 1;
    const std::optional<int> cols = whole_number(next_word(text, at));
    const std::optional<int> rows = whole_number(next_word(text, at));
    if (!cols || !rows) return "列数或行数不是数字";
    if (std::string why = check_matrix_size(*cols, *rows); !why.empty()) return why;
    MatrixOrder order;
    order.name = name;
    order.cols = *cols;
    order.rows = *rows;
    // Cells the file does not give stay empty, so a short cell list is not an error.
    order.cells.fill(kEmptyMatrixCell);
    // Words are read in file order, up to kMatrixCells of them, whatever cols × rows is; line
    // breaks in the file play no part.
    for (int k = 0; k < kMatrixCells; ++k) {
        const std::string_view word = next_word(text, at);
        // The first missing word ends the cells.
        if (word.empty()) break;
        const std::optional<int> cell = whole_number(word);
        // Any non-number, or a value outside 0 … kEmptyMatrixCell, rejects the whole file. The
        // empty marker itself is accepted, so it round-trips through jz_bytes.
        if (!cell || *cell < 0 || *cell > kEmptyMatrixCell)
            return "格子内容“" + std::string(word) + "”不是0到99之间的数字";
        order.cells[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(*cell);
    }
    out = std::move(order);
    return {};
}

std::string read_jz(const std::filesystem::path& file, MatrixOrder& out) {
    std::error_code ec;
    std::optional<std::string> bytes;
    // is_regular_file with an error_code does not throw, so a missing path or a folder reaches the
    // read error below.
    if (std::filesystem::is_regular_file(file, ec)) bytes = read_file_bytes(file);
    if (!bytes) return "无法读取矩阵文件 " + file.string();
    // The file is GBK and the parser works on UTF-8, so the text is converted first.
    const std::string why = parse_jz(gbk_to_utf8(*bytes), out);
    if (why.empty()) return {};
    return "矩阵文件 " + file.string() + " 有误：" + why;
}

std::string write_jz(const std::filesystem::path& file, const MatrixOrder& order) {
    const std::string error = write_creating_folder(file, jz_bytes(order));
    if (error.empty()) return {};
    return "无法保存矩阵文件 " + file.string() + "：" + error;
}

// The last three characters must be '.', 'j', 'z' in any case: "a.JZ" stays as it is, "a" becomes
// "a.jz" and "a.txt" becomes "a.txt.jz".
std::string jz_file_name(const std::string& chosen) {
    // "A.JZ" is a matrix file too on the systems whose file names ignore case.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const bool has = chosen.size() >= 3 && chosen[chosen.size() - 3] == '.' &&
                     lower(chosen[chosen.size() - 2]) == 'j' && lower(chosen.back()) == 'z';
    return has ? chosen : chosen + ".jz";
}

std::vector<std::string> default_order_names() {
    // Entry 0 is the regular order; entries 1 … kBuiltInOrders are the built-in slots, numbered
    // from 1.
    std::vector<std::string> names{"常规行列式"};
    for (int k = 1; k <= kBuiltInOrders; ++k)
        names.push_back("内置行列式" + std::to_string(k));
    return names;
}

std::string read_order_names(const std::filesystem::path& file, std::vector<std::string>& out) {
    // Filled with defaults first, so every failure below still leaves a full list in `out`.
    out = default_order_names();
    std::error_code ec;
    // A missing file is created with the default list; the result is then only that write's error.
    if (!std::filesystem::exists(file, ec)) return write_order_names(file, out);
    const std::optional<std::string> bytes = read_file_bytes(file);
    if (!bytes) return "无法读取行列式列表文件 " + file.string();
    const std::string text = gbk_to_utf8(*bytes);
    std::size_t at = 0;
    // Only as many lines are read as there are defaults: extra lines are ignored, and a short file
    // keeps the remaining defaults.
    for (std::size_t line = 0; line < out.size() && at < text.size(); ++line) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string name = text.substr(at, end - at);
        if (!name.empty() && name.back() == '\r') name.pop_back();
        // The first entry is always the regular order; the file may not rename it.
        if (line > 0 && !name.empty()) out[line] = name;
        // Past the last line, `at` goes one beyond the size, which ends the loop.
        at = end + 1;
    }
    return {};
}

std::string write_order_names(const std::filesystem::path& file,
                              const std::vector<std::string>& names) {
    // Each name becomes one line, in list order; read_order_names reads them back by that
    // position.
    std::string text;
    for (const std::string& name : names)
        text += name + "\n";
    const std::string error = write_creating_folder(file, lines_to_gbk_text(text));
    if (error.empty()) return {};
    return "无法保存行列式列表文件 " + file.string() + "：" + error;
}

std::string built_in_order_file(int slot) {
    // A relative path, so the file is found relative to the working directory.
    return "save/inthns" + std::to_string(slot) + ".jz";
}

std::string hls_bytes(const MatrixOrder& order) {
    std::string text;
    // Only the cells inside cols × rows are written, ten to a line over four lines. A 6 × 6 order
    // gives lines of 10, 10, 10 and 6 cells.
    const int n = order.cell_count();
    for (int line = 0; line < 4; ++line) {
        // Lines with no cells in range still end with a newline, so the file always has four
        // lines.
        for (int k = line * 10; k < std::min(n, line * 10 + 10); ++k)
            text += two_characters(order.cells[static_cast<std::size_t>(k)]) + "  ";
        text += "\n";
    }
    return lines_to_gbk_text(text);
}

std::string write_hls(const std::filesystem::path& file, const MatrixOrder& order) {
    const std::string error = write_creating_folder(file, hls_bytes(order));
    if (error.empty()) return {};
    return "无法保存行列式排列顺序文件 " + file.string() + "：" + error;
}

}  // namespace duzuvad
