/*
 * Builds the hit grid of a distribution chart and the marks drawn on it. The grid records which
 * main numbers each draw in a row range hit, optionally with an extra row of picked numbers. Link
 * codes are derived for runs along rows, columns and diagonals, or pattern marks for a chosen
 * shape. ball_colour turns the chosen display mode plus a cell's code and mark into one of three
 * colour indices, and row_heat gives each number's cold/warm/hot state for a row. The choice names
 * map to FbdChoice by list position, so the list order must match the enum.
 */
#include "engine/trends/distribution_chart.h"

#include <algorithm>
#include <array>

namespace duzuvad {

const std::vector<std::string>& fbd_choice_names() {
    static const std::vector<std::string> names = {"标识二个以上连号,重号,斜连号",
                                                   "标识三个以上连号,重号,斜连号",
                                                   "左斜连号",
                                                   "右斜连号",
                                                   "斜连号",
                                                   "连号",
                                                   "重号",
                                                   "左上三角",
                                                   "右上三角",
                                                   "左下三角",
                                                   "右下三角",
                                                   "三角",
                                                   "取消标识"};
    return names;
}

std::optional<FbdChoice> fbd_choice_of(std::string_view name) {
    const std::vector<std::string>& names = fbd_choice_names();
    // This is a linear search; an unknown or differently spelled name gives nothing.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<FbdChoice>(i);
    return std::nullopt;
}

int pattern_number(FbdChoice choice) {
    const int i = static_cast<int>(choice);
    // Only the ten shape choices, at positions 2 … 11, get marks 1 … 10: 左斜连号 gives 1 and 三角 gives
    // 10, while the two link choices and 取消标识 give 0.
    return i >= 2 && i <= 11 ? i - 1 : 0;
}

bool is_link_choice(FbdChoice choice) {
    return choice == FbdChoice::links_two || choice == FbdChoice::links_three;
}

// hi never drops below lo − 1 and rows never below 0, so a reversed range or a negative count
// cannot give a negative span.
HitMatrix::HitMatrix(int rows, int lo, int hi)
    : rows_(std::max(rows, 0)),
      lo_(lo),
      hi_(std::max(hi, lo - 1)),
      cells_(static_cast<std::size_t>(rows_ * numbers()), 0) {}

bool HitMatrix::hit(int row, int number) const {
    // Cells outside the grid read as not hit; run_length and pattern_marks probe past every edge
    // and rely on this.
    if (row < 0 || row >= rows_ || number < lo_ || number > hi_) return false;
    return cells_[static_cast<std::size_t>(row * numbers() + number - lo_)] != 0;
}

void HitMatrix::set(int row, int number) {
    // Out-of-range writes are ignored, so picks outside lo..hi leave nothing in the row.
    if (row < 0 || row >= rows_ || number < lo_ || number > hi_) return;
    cells_[static_cast<std::size_t>(row * numbers() + number - lo_)] = 1;
}

HitMatrix build_hit_matrix(const CurrentType& type, const DrawView& history, int first, int last,
                           const std::vector<int>* picks) {
    // The range is clamped to the history; a range that ends before it begins gives no draw rows.
    first = std::max(first, 1);
    last = std::min(last, history.count);
    const int draws = std::max(last - first + 1, 0);
    // The picks row, when given, is the row right after the last draw.
    HitMatrix hits(draws + (picks ? 1 : 0), type.cur_zh_from, type.cur_zh_to);
    for (int r = 0; r < draws; ++r) {
        const DrawRecord& d = history.record_at(first + r);
        // Only the main-number fields 1 … cur_zhgs are marked.
        for (int i = 1; i <= type.cur_zhgs; ++i)
            hits.set(r, d[i]);
    }
    if (picks)
        for (int n : *picks)
            hits.set(draws, n);
    return hits;
}

HitMatrix chart_hit_matrix(const CurrentType& type, const DrawView& history, int first_visible,
                           const std::vector<int>& picks, int& first_row) {
    // Two draws above the first visible one are included, never going before draw 1: a first
    // visible draw of 10 gives a first row of 8.
    first_row = std::max(first_visible - 2, 1);
    const int last = first_row + kHitRows - 1;
    // The picks row is added only when the kHitRows-row window runs past the last draw, so it
    // appears just below the history.
    if (last > history.count) return build_hit_matrix(type, history, first_row, last, &picks);
    return build_hit_matrix(type, history, first_row, last, nullptr);
}

namespace {

CodeTable empty_table(const HitMatrix& hits) {
    CodeTable t;
    t.rows = hits.rows();
    t.lo = hits.lo();
    t.numbers = hits.numbers();
    // Every code starts at 0, meaning unmarked.
    t.codes.assign(static_cast<std::size_t>(t.rows * t.numbers), 0);
    return t;
}

int& cell(CodeTable& t, int row, int number) {
    return t.codes[static_cast<std::size_t>(row * t.numbers + number - t.lo)];
}

// Hits in a line through (row, number) along (dr, dn): the length of the run holding the cell.
int run_length(const HitMatrix& hits, int row, int number, int dr, int dn) {
    // The cell itself counts, then hits are counted outward in both directions up to the first
    // miss: hits at 5, 6 and 7 of one row, probed at 6 along (0, 1), give 3.
    int length = 1;
    for (int k = 1; hits.hit(row - k * dr, number - k * dn); ++k)
        ++length;
    for (int k = 1; hits.hit(row + k * dr, number + k * dn); ++k)
        ++length;
    return length;
}

// One pass: pair code p for a run of two, p + 3 for a run of three or more.
CodeTable pass_codes(const HitMatrix& hits, int dr, int dn, int p) {
    CodeTable t = empty_table(hits);
    for (int r = 0; r < hits.rows(); ++r)
        for (int n = hits.lo(); n <= hits.hi(); ++n) {
            if (!hits.hit(r, n)) continue;
            const int length = run_length(hits, r, n, dr, dn);
            // Length 1, an isolated hit, keeps code 0.
            if (length >= 3)
                cell(t, r, n) = p + 3;
            else if (length == 2)
                cell(t, r, n) = p;
        }
    return t;
}

}  // namespace

CodeTable link_codes(const HitMatrix& hits) {
    // Row runs give 1 or 4, column runs 2 or 5, and both diagonals 3 or 6.
    CodeTable links = pass_codes(hits, 0, 1, 1);
    struct Pass {
        int dr, dn, p;
    };
    for (const Pass pass : {Pass{1, 0, 2}, Pass{1, -1, 3}, Pass{1, 1, 3}}) {
        const CodeTable scratch = pass_codes(hits, pass.dr, pass.dn, pass.p);
        for (std::size_t i = 0; i < links.codes.size(); ++i) {
            const int code = scratch.codes[i];
            // A code above 3 (a run of three or more) overwrites whatever an earlier pass left,
            // while a pair code only fills an empty cell: a cell in a row pair (1) and a column
            // run of three (5) ends as 5, and of two long runs the later pass wins.
            if (code > 3 || (code > 0 && links.codes[i] == 0)) links.codes[i] = code;
        }
    }
    return links;
}

CodeTable pattern_marks(const HitMatrix& hits, FbdChoice choice) {
    CodeTable marks = empty_table(hits);
    const int mark = pattern_number(choice);
    // Link choices and 取消标识 leave every mark at 0.
    if (mark == 0) return marks;
    struct Offset {
        int dr, dn;
    };
    // The cells of each pattern relative to (r, n).
    std::vector<std::vector<Offset>> shapes;
    switch (choice) {
        case FbdChoice::consecutive:
            shapes = {{{0, 0}, {0, 1}}};
            break;
        case FbdChoice::repeat:
            shapes = {{{0, 0}, {1, 0}}};
            break;
        case FbdChoice::left_diagonal:
            shapes = {{{0, 0}, {1, -1}}};
            break;
        case FbdChoice::right_diagonal:
            shapes = {{{0, 0}, {1, 1}}};
            break;
        case FbdChoice::diagonal:
            shapes = {{{0, 0}, {1, -1}}, {{0, 0}, {1, 1}}};
            break;
        case FbdChoice::triangle_upper_left:
            shapes = {{{0, 0}, {0, 1}, {1, 0}}};
            break;
        case FbdChoice::triangle_upper_right:
            shapes = {{{0, 0}, {0, 1}, {1, 1}}};
            break;
        case FbdChoice::triangle_lower_left:
            shapes = {{{0, 0}, {1, 0}, {1, 1}}};
            break;
        case FbdChoice::triangle_lower_right:
            shapes = {{{0, 0}, {1, -1}, {1, 0}}};
            break;
        default:
            break;
    }
    // Only consecutive stays within one row; every other shape reaches into row r + 1, so the last
    // row cannot start one.
    const int last_row = choice == FbdChoice::consecutive ? hits.rows() - 1 : hits.rows() - 2;
    for (int r = 0; r <= last_row; ++r)
        for (int n = hits.lo(); n <= hits.hi(); ++n) {
            if (choice == FbdChoice::triangle) {
                // 三角 marks each hit cell of any 2 × 2 block holding three or four hits, so all
                // four smaller triangles are covered at once.
                const std::array<Offset, 4> block = {{{0, 0}, {0, 1}, {1, 0}, {1, 1}}};
                int count = 0;
                for (const Offset o : block)
                    count += hits.hit(r + o.dr, n + o.dn) ? 1 : 0;
                if (count < 3) continue;
                for (const Offset o : block)
                    if (hits.hit(r + o.dr, n + o.dn)) cell(marks, r + o.dr, n + o.dn) = mark;
                continue;
            }
            for (const std::vector<Offset>& shape : shapes) {
                // Shape cells past an edge read as misses, so a shape is marked only when it lies
                // wholly inside the grid, and the writes through cell() stay in range.
                const bool all = std::all_of(shape.begin(), shape.end(), [&](Offset o) {
                    return hits.hit(r + o.dr, n + o.dn);
                });
                if (!all) continue;
                for (const Offset o : shape)
                    cell(marks, r + o.dr, n + o.dn) = mark;
            }
        }
    return marks;
}

int ball_colour(FbdChoice choice, int link_code, int pattern_mark) {
    switch (choice) {
        case FbdChoice::links_two:
            // Colour 0 for a run of three or more, 1 for a pair, 2 otherwise.
            return link_code >= 4 ? 0 : link_code >= 1 ? 1 : 2;
        case FbdChoice::links_three:
            // Only runs of three or more are coloured; pairs fall back to 2.
            return link_code >= 4 ? 0 : 2;
        case FbdChoice::none:
            return 2;
        default:
            // Pattern choices colour any marked cell 0.
            return pattern_mark != 0 ? 0 : 2;
    }
}

std::vector<Heat> row_heat(const CurrentType& type, const ColdHotSettings& settings,
                           const DrawView& history, int record) {
    // The row's numbers are judged by the classification at the draw before it, the first draw by
    // its own, kept within the history.
    const int at = std::clamp(record <= 1 ? 1 : record - 1, 1, std::max(history.count, 1));
    ColdHotLists lists;
    // With an empty history the lists stay empty and every number reads as cold.
    if (history.count > 0)
        classify_cold_hot(type, settings, history, history.record_at(at)[0], lists);
    const int lo = type.cur_zh_from;
    // Every number from cur_zh_from to cur_zh_to starts cold; warm and then hot overwrite it, so a
    // number in both lists ends hot.
    std::vector<Heat> heat(static_cast<std::size_t>(std::max(type.cur_zh_to - lo + 1, 0)),
                           Heat::cold);
    auto put = [&](const std::vector<int>& list, Heat h) {
        for (int n : list)
            if (n >= lo && n <= type.cur_zh_to) heat[static_cast<std::size_t>(n - lo)] = h;
    };
    put(lists.warm, Heat::warm);
    put(lists.hot, Heat::hot);
    return heat;
}

}  // namespace duzuvad
