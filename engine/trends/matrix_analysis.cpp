/*
 * Computes how a draw hits a matrix order and builds the exports made from picked rows and
 * columns. marked_numbers picks a draw's numbers. matrix_hits and pick_hits share one cell walk to
 * turn numbers or picks into per-cell, per-row and per-column flags, and matrix_lines condenses
 * those flags into empty-line counts and bit patterns. picked_group collects the numbers under the
 * chosen lines; group_count_series and matrix_code_series build the captioned series, and the
 * remaining functions give the exports' names, codes and messages.
 */
#include "engine/trends/matrix_analysis.h"

#include <algorithm>

#include "engine/analysis/helper_series.h"

namespace duzuvad {
namespace {

// Keeps the tail in 0..9 even for negative n: -13 gives 7.
int tail_of(int n) {
    return ((n % 10) + 10) % 10;
}

// Line k (from 0) is worth 2^k; lines past the 32nd drop out, as in the indicator codes.
void set_line(std::uint32_t& bits, int line) {
    if (line >= 0 && line < 32) bits |= std::uint32_t{1} << line;
}

// Counts the lines that no cell hit.
int missing(const std::vector<bool>& lines) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), false));
}

// Hits from a per-cell test, for the cells that lie in the matrix.
template <typename Hit>
MatrixHits hits_where(const MatrixOrder& order, Hit hit) {
    // Walks only the first rows × cols cells, or none when either is not positive. A hit marks its
    // cell, row k / cols and column k % cols; with 5 columns, cell 12 marks row 2, column 2.
    MatrixHits h;
    const int cols = std::max(order.cols, 0);
    const int rows = std::max(order.rows, 0);
    h.rows.assign(static_cast<std::size_t>(rows), false);
    h.cols.assign(static_cast<std::size_t>(cols), false);
    const int n = cols > 0 && rows > 0 ? order.cell_count() : 0;
    for (int k = 0; k < n; ++k) {
        const std::uint8_t number = order.cells[static_cast<std::size_t>(k)];
        if (number == kEmptyMatrixCell || !hit(k, number)) continue;
        h.cells[static_cast<std::size_t>(k)] = true;
        h.rows[static_cast<std::size_t>(k / cols)] = true;
        h.cols[static_cast<std::size_t>(k % cols)] = true;
    }
    return h;
}

const char* const kRowNames[kMatrixExportLines] = {"一", "二", "三", "四", "五",  "六",
                                                   "七", "八", "九", "十", "十一"};

std::string row_name(int row) {
    // Rows 1..11 get their names; any other row falls back to its decimal form.
    if (row >= 1 && row <= kMatrixExportLines) return kRowNames[row - 1];
    return std::to_string(row);
}

// "行：一,三, 列：2,".
std::string pick_caption(const MatrixLinePick& pick) {
    // Every line is followed by a comma, including the last, matching the caption's shown form.
    std::string text = "行：";
    for (int r : pick.rows)
        text += row_name(r) + ",";
    text += " 列：";
    for (int c : pick.cols)
        text += std::to_string(c) + ",";
    return text;
}

}  // namespace

std::vector<int> marked_numbers(const CurrentType& type, const DrawRecord& draw, MatrixShow show,
                                bool tails) {
    // Field 0 is skipped. Mains occupy fields 1..mains and specials follow them, so 5 mains and 2
    // specials in "both" mode take fields 1..7.
    const int mains = std::clamp(type.cur_zhgs, 0, kMaxMainNumbers);
    const int specials = std::clamp(type.cur_fhgs, 0, kMaxSpecialNumbers);
    std::vector<int> numbers;
    auto take = [&](int first, int count) {
        for (int i = first; i < first + count; ++i) {
            const int n = draw[static_cast<std::size_t>(i)];
            numbers.push_back(tails ? tail_of(n) : n);
        }
    };
    if (show != MatrixShow::special) take(1, mains);
    if (show != MatrixShow::main) take(1 + mains, specials);
    return numbers;
}

int MatrixHits::empty_rows() const {
    return missing(rows);
}

int MatrixHits::empty_cols() const {
    return missing(cols);
}

MatrixHits matrix_hits(const MatrixOrder& order, const std::vector<int>& numbers) {
    return hits_where(order, [&](int, std::uint8_t number) {
        // Compares each cell's number as an int against every marked number.
        return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
    });
}

MatrixHits pick_hits(const MatrixOrder& order, const MatrixPicks& picks) {
    return hits_where(order, [&](int cell, std::uint8_t) {
        // Cells past the 50 pick positions are never hit.
        return cell < kMatrixPicks && picks[static_cast<std::size_t>(cell)];
    });
}

int picked_position(const MatrixOrder& order, int left, int top, int cell, int x, int y) {
    if (cell <= 0 || order.cols <= 0 || x < left || y < top) return 0;
    // For example, left 10, top 10, cell 20 and 5 columns: a click at (55, 35) is column 2, row 1,
    // position 8. Clicks left of or above the corner were already rejected, so the divisions never
    // see negative offsets.
    const int col = (x - left) / cell;
    const int row = (y - top) / cell;
    if (col >= order.cols || row >= order.rows) return 0;
    const int position = row * order.cols + col + 1;
    return position <= std::min(kMatrixPicks, order.cell_count()) ? position : 0;
}

MatrixLines matrix_lines(const MatrixOrder&, const MatrixHits& hits) {
    MatrixLines lines;
    lines.empty_rows = hits.empty_rows();
    lines.empty_cols = hits.empty_cols();
    lines.empty_lines = lines.empty_rows + lines.empty_cols;
    // Row bits use the row index. line_bits places the columns after all rows, so with 3 rows,
    // column 0 sets bit 3. Bits at 32 or higher drop, and casting to int32 makes bit 31 negative.
    const int rows = static_cast<int>(hits.rows.size());
    std::uint32_t row_bits = 0, col_bits = 0, line_bits = 0;
    for (int r = 0; r < rows; ++r)
        if (hits.rows[static_cast<std::size_t>(r)]) {
            set_line(row_bits, r);
            set_line(line_bits, r);
        }
    for (int c = 0; c < static_cast<int>(hits.cols.size()); ++c)
        if (hits.cols[static_cast<std::size_t>(c)]) {
            set_line(col_bits, c);
            set_line(line_bits, rows + c);
        }
    lines.row_pattern = static_cast<std::int32_t>(row_bits);
    lines.col_pattern = static_cast<std::int32_t>(col_bits);
    lines.line_pattern = static_cast<std::int32_t>(line_bits);
    return lines;
}

std::vector<int> picked_group(const MatrixOrder& order, const MatrixLinePick& pick, int low,
                              int high, bool tails) {
    std::vector<int> group;
    // In tail mode every cell's tail is taken and low and high are ignored; otherwise only numbers
    // in low..high are kept.
    auto take = [&](int row, int col) {
        const std::uint8_t number = order.at(row, col);
        if (number == kEmptyMatrixCell) return;
        if (tails)
            group.push_back(tail_of(number));
        else if (number >= low && number <= high)
            group.push_back(number);
    };
    // at() gives empty cells outside the matrix, so lines beyond R or C add nothing.
    for (int r : pick.rows)
        for (int c = 0; c < order.cols; ++c)
            take(r - 1, c);
    // Columns are numbered from 1, hence c − 1.
    for (int c : pick.cols)
        for (int r = 0; r < order.rows; ++r)
            take(r, c - 1);
    // Sorting and then removing adjacent duplicates means a cell on both a picked row and a picked
    // column counts once.
    std::sort(group.begin(), group.end());
    group.erase(std::unique(group.begin(), group.end()), group.end());
    return group;
}

ValueList counts_in_text(std::string_view text, int most) {
    ValueList counts;
    // Each digit 0..min(most, 9) is listed once if it appears anywhere in the text. For example,
    // "12" with most 3 gives 1 and 2.
    for (int k = 0; k <= std::min(most, 9); ++k)
        if (text.find(static_cast<char>('0' + k)) != std::string_view::npos) counts.push_back(k);
    return counts;
}

std::string group_exported_message(const std::string& line) {
    return "行列式过滤设置结果是：" + line + "。现已成功导出到超强组号的自设条件中";
}

std::string empty_lines_name(int kind) {
    switch (kind) {
        case 0:
            return "空行个数";
        case 1:
            return "空列个数";
        case 2:
            return "空行+空列个数";
        default:
            return {};
    }
}

std::string line_pattern_name(int kind) {
    switch (kind) {
        case 0:
            return "行组合形态";
        case 1:
            return "列组合形态";
        case 2:
            return "行列组合形态";
        default:
            return {};
    }
}

// The code puts columns before rows.
std::string empty_lines_code(int kind, int cols, int rows) {
    return "c_hnskhkn_" + std::to_string(kind) + "_" + std::to_string(cols) + "_" +
           std::to_string(rows);
}

std::string line_pattern_code(int kind, int cols, int rows) {
    return "c_hnszhxt_" + std::to_string(kind) + "_" + std::to_string(cols) + "_" +
           std::to_string(rows);
}

AnalysisSeries group_count_series(const CurrentType& type, const DrawView& history,
                                  const std::vector<int>& group, const MatrixLinePick& pick,
                                  bool tails, bool count_once) {
    // Tail mode passes count_once to the tail counter. Otherwise the history overload of
    // group_count_series counts main numbers in the group.
    AnalysisSeries s = tails ? tail_count_series(history, type.cur_zhgs, group, count_once)
                             : group_count_series(history, type.cur_zhgs, group);
    s.caption = pick_caption(pick);
    if (!tails)
        s.caption += " 的奖号出现个数走势图（过滤助手）";
    else
        s.caption += count_once ? " 的开奖尾号(重复号仅计算一次)出现个数走势图(过滤助手)"
                                : " 的开奖尾号出现个数走势图(过滤助手)";
    return s;
}

AnalysisSeries matrix_code_series(const IndicatorContext& ctx, const DrawView& history,
                                  const MatrixOrder& order, const std::string& code,
                                  const std::string& name) {
    // Evaluates the code against a copy of the context whose matrix is replaced by the order's
    // cells, leaving the caller's context unchanged.
    IndicatorContext over = ctx;
    over.matrix = order.cells;
    AnalysisSeries s;
    s.caption = name + "走势图（过滤助手）";
    s.values = value_column(over, compile_indicator(code), history);
    for (int n = 1; n <= history.count; ++n)
        s.issues.push_back(history.record_at(n)[0]);
    std::int32_t low = 0, high = 0;
    if (!s.values.empty()) {
        const auto [lo, hi] = std::minmax_element(s.values.begin(), s.values.end());
        low = *lo;
        high = *hi;
    }
    // A flat or empty column is widened by the main count minus one, never by a negative amount.
    // An empty column therefore spans 0..main count − 1.
    if (low == high) high = low + std::max(over.main_count() - 1, 0);
    s.low = low;
    s.high = high;
    return s;
}

}  // namespace duzuvad
