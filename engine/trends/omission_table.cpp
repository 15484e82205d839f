/*
 * Builds the trend window's omission tables in three steps. order_columns lays out the columns and
 * groups for the chosen order, one of the RowRange helpers picks the rows, and
 * build_omission_table walks those rows once. For each row it writes the draw text and reports
 * each shown number's column to an OmissionPass. OmissionPass keeps a single working row of cells:
 * begin_row ages every cell, hit marks a column, and end_row appends a copy of the row. It also
 * feeds one OmissionTally per column, which makes the footer figures. begin_row must come before
 * the row's hits, and end_row after them.
 */
#include "engine/trends/omission_table.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "engine/indicators/indicator_values.h"

namespace duzuvad {
namespace {

// The last order index and the largest divisor. Orders 3 … 20 each group by that divisor.
constexpr int kLargestDivisor = 20;
// Numbers a column can stand for; anything else in a record hits nothing.
constexpr int kNumberSlots = 256;

// Remainders 0 … n−1 whatever the sign, as the analysis pages group negative values.
int non_negative_remainder(int v, int n) {
    // C++ `%` keeps the sign of v, so adding n and taking `%` again lifts negatives into range.
    // For example, v = −7 and n = 3 give −1, then 2, then 2. n must be positive.
    return ((v % n) + n) % n;
}

// The group a number falls in under a non-regular order; smaller groups come first.
int group_key(int order, int number) {
    // Under the prime order, primes take key 0, so they come before the rest.
    if (order == kPrimeOrder) return is_prime(number) ? 0 : 1;
    // Orders 2 … 20 group by the remainder itself, so remainder 0 comes first. Order 2 puts even
    // numbers before odd ones.
    return non_negative_remainder(number, order);  // the parity order is the divisor 2
}

// Splits the columns into `parts` runs in display order. For example, count 10 and parts 3 give
// base 3 and longer_from 2, so the groups are 0,0,0,1,1,1,2,2,2,2.
std::vector<int> regular_groups(int count, int parts) {
    // The clamp also keeps the division below from dividing by zero.
    parts = std::clamp(parts, 2, 15);
    const int base = count / parts;
    const int longer_from = parts - count % parts;  // the last count mod parts are one longer
    std::vector<int> group;
    group.reserve(static_cast<std::size_t>(count));
    int held = 0;  // parts that hold a column so far
    for (int part = 0; part < parts; ++part) {
        const int size = base + (part >= longer_from ? 1 : 0);
        for (int i = 0; i < size; ++i)
            group.push_back(held);
        // A zero-size part takes no group number. For example, count 2 and parts 3 give part sizes
        // 0,1,1, so the groups are 0,1 rather than 1,2.
        if (size > 0) ++held;
    }
    return group;
}

// Rounds sum ÷ count half to even, and needs count > 0. For example, 7 ÷ 2 gives q = 3; the rest
// is exactly half and 3 is odd, so the result is 4. 5 ÷ 2 stays 2.
std::int32_t rounded_average(std::int64_t sum, std::int64_t count) {
    std::int64_t q = sum / count;
    const std::int64_t twice_rest = 2 * (sum % count);
    if (twice_rest > count || (twice_rest == count && q % 2 != 0)) ++q;
    return static_cast<std::int32_t>(q);
}

// Writes n as two digits, or one digit for a tail, and returns the end.
char* put_number(char* out, int n, bool tail) {
    // Numbers outside 0 … 99 are written in full, with a minus sign where there is one.
    if (n < 0 || n > 99) {
        const std::string digits = std::to_string(n);
        return std::copy(digits.begin(), digits.end(), out);
    }
    // The tens digit is skipped only for a tail below 10. So 7 becomes "07", a tail 7 becomes "7",
    // and 23 becomes "23".
    if (!tail || n > 9) *out++ = static_cast<char>('0' + n / 10);
    *out++ = static_cast<char>('0' + n % 10);
    return out;
}

// The longest draw text: every field a number of up to 11 characters and its separator.
constexpr std::size_t kTextBuffer = kDrawFields * 12 + 4;

}  // namespace

// Divisors 3 … 20 follow the three fixed names, so names[d] is the order with index d.
std::vector<std::string> column_order_names() {
    std::vector<std::string> names = {"常规顺序", "按质合", "按奇偶"};
    for (int d = 3; d <= kLargestDivisor; ++d)
        names.push_back("按除" + std::to_string(d) + "余数");
    return names;
}

// Orders 1 … 20 sort the columns by group key. stable_sort keeps the numbers ascending within a
// group. For example, order 3 on 1 … 7 gives keys 1,2,0,1,2,0,1, so the columns are 3,6,1,4,7,2,5
// with groups 0,0,1,1,1,2,2.
ColumnLayout order_columns(const std::vector<int>& ascending, int order, int parts) {
    ColumnLayout layout;
    const int count = static_cast<int>(ascending.size());
    if (order < kPrimeOrder || order > kLargestDivisor) {
        layout.columns = ascending;
        layout.group = regular_groups(count, parts);
        return layout;
    }
    std::vector<std::pair<int, int>> keyed;  // (group key, number)
    keyed.reserve(ascending.size());
    for (int n : ascending)
        keyed.emplace_back(group_key(order, n), n);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    int group = -1;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        // A group number is taken only when the key changes. Keys that no column holds therefore
        // leave no gap.
        if (i == 0 || keyed[i].first != keyed[i - 1].first) ++group;
        layout.columns.push_back(keyed[i].second);
        layout.group.push_back(group);
    }
    return layout;
}

std::vector<std::string> column_filter_names() {
    return {"显示全部",   "显示奇数号", "显示偶数号", "显示质数号",
            "显示合数号", "显示0路号",  "显示1路号",  "显示2路号"};
}

// Filters 5 … 7 compare the remainder by 3 with 0, 1 and 2. `number % 2` tests oddness correctly
// for negative numbers too.
bool column_shown(int filter, int number) {
    switch (filter) {
        case 1:
            return number % 2 != 0;
        case 2:
            return number % 2 == 0;
        case 3:
            return is_prime(number);
        case 4:
            return !is_prime(number);
        case 5:
        case 6:
        case 7:
            return non_negative_remainder(number, 3) == filter - 5;
        default:
            return true;
    }
}

// Each bound takes the first record holding its issue. A missing bound falls back to the history's
// edge. The swap makes a reversed pair cover the draws between the two issues.
RowRange issue_row_range(const DrawView& history, std::int32_t from_issue, std::int32_t to_issue) {
    if (history.count <= 0) return {};
    int from = 0;
    int to = 0;
    for (int n = 1; n <= history.count; ++n) {
        const std::int32_t issue = history.record_at(n)[0];
        if (from == 0 && issue == from_issue) from = n;
        if (to == 0 && issue == to_issue) to = n;
    }
    if (from == 0) from = 1;
    if (to == 0) to = history.count;
    if (from > to) std::swap(from, to);
    return {from, to};
}

// The rows ending at the last record; n out of range selects the whole history.
RowRange last_rows(const DrawView& history, int n) {
    if (history.count <= 0) return {};
    if (n <= 0 || n > history.count) return {1, history.count};
    return {history.count - n + 1, history.count};
}

// Steps back past the trailing records whose issue is kCandidateIssue or above. It counts n draws
// among the rest, then extends the range to the true end. When every record is trailing, drawn is
// 0 and the range starts at 1.
RowRange last_drawn_rows(const DrawView& history, int n) {
    if (history.count <= 0) return {};
    int drawn = history.count;
    while (drawn > 0 && history.record_at(drawn)[0] >= kCandidateIssue)
        --drawn;
    const RowRange recent = last_rows(DrawView{history.slots, drawn, drawn}, n);
    return {std::max(recent.from, 1), history.count};
}

// Columns come from the main range, the special range, or the tail digits 0 … 9. Each row's hits
// then run through one OmissionPass.
OmissionTable build_omission_table(const CurrentType& type, const DrawView& history, RowRange rows,
                                   const OmissionTableOptions& options) {
    const bool tail = options.area == OmissionArea::tail;
    std::vector<int> ascending;
    if (options.area == OmissionArea::main) {
        for (int n = type.cur_zh_from; n <= type.cur_zh_to; ++n)
            ascending.push_back(n);
    } else if (options.area == OmissionArea::special) {
        for (int n = type.cur_spec_from; n <= type.cur_spec_to; ++n)
            ascending.push_back(n);
    } else {
        ascending.resize(10);
        std::iota(ascending.begin(), ascending.end(), 0);
    }

    OmissionTable table;
    table.layout = order_columns(ascending, options.order, options.parts);
    const std::size_t columns = table.layout.columns.size();
    // Maps a number to its display column, with −1 for no column. A table lookup saves searching
    // the columns for each field.
    std::array<int, kNumberSlots> column_of;
    column_of.fill(-1);
    for (std::size_t c = 0; c < columns; ++c) {
        const int n = table.layout.columns[c];
        if (n >= 0 && n < kNumberSlots)
            column_of[static_cast<std::size_t>(n)] = static_cast<int>(c);
    }

    // Which fields hit, and which of them are special hits.
    const int main_fields = std::clamp(type.cur_zhgs, 0, kDrawFields - 1);
    // Clamped so that field 0 (the issue), the main fields and the special fields all fit within
    // kDrawFields.
    const int special_fields = std::clamp(type.cur_fhgs, 0, kDrawFields - 1 - main_fields);
    // The special table never shows main numbers. The other tables show them unless only the
    // special numbers are chosen.
    const bool show_main =
        options.area != OmissionArea::special && options.show != DrawTextShow::special;
    const bool show_special =
        options.area == OmissionArea::special || options.show != DrawTextShow::main;
    const bool both = options.area != OmissionArea::special && options.show == DrawTextShow::both;

    // Clamps the range to the history. An empty or reversed range yields zero rows.
    const int from = std::max(rows.from, 1);
    const int to = std::min(rows.to, history.count);
    const int row_count = std::max(to - from + 1, 0);
    table.issues.reserve(static_cast<std::size_t>(row_count));
    table.texts.reserve(static_cast<std::size_t>(row_count));
    OmissionPass pass(columns, static_cast<std::size_t>(row_count));
    std::array<char, kTextBuffer> buffer;

    for (int row = 0; row < row_count; ++row) {
        pass.begin_row();
        const DrawRecord& record = history.record_at(from + row);
        table.issues.push_back(record[0]);
        char* end = buffer.data();
        // The text is written before the lookup, so a number without a column is still shown. A
        // negative number keeps its sign as a tail and hits nothing.
        const auto mark = [&](int field, CellKind kind) {
            const std::int32_t n = record[static_cast<std::size_t>(field)];
            const std::int32_t shown = tail && n >= 0 ? n % 10 : n;
            end = put_number(end, shown, tail);
            if (shown < 0 || shown >= kNumberSlots) return;
            const int c = column_of[static_cast<std::size_t>(shown)];
            // OmissionPass::hit ignores a column already hit in the row. In "both" mode, a number
            // that is both a main and a special one therefore stays a plain hit.
            if (c >= 0) pass.hit(c, kind);
        };
        if (show_main)
            for (int f = 1; f <= main_fields; ++f) {
                mark(f, CellKind::hit);
                *end++ = ' ';
            }
        if (both) {
            *end++ = '|';
            *end++ = ' ';
        }
        if (show_special)
            for (int f = main_fields + 1; f <= main_fields + special_fields; ++f) {
                // In "both" mode the special numbers are separated by commas. Each field, the last
                // included, is followed by its separator.
                mark(f, both ? CellKind::special_hit : CellKind::hit);
                *end++ = both ? ',' : ' ';
            }
        table.texts.emplace_back(buffer.data(), end);
        pass.end_row();
    }
    // The current omission is the working row's value after the last end_row: 0 when the last draw
    // hit.
    table.footers = pass.footers();
    table.cells = pass.take_cells();
    return table;
}

// The average is set only once an omission has ended, which implies at least one hit, so f.count >
// 0.
OmissionFooter OmissionTally::footer(std::int32_t current) const {
    OmissionFooter f = f_;
    if (completed_) f.average = rounded_average(sum_, f.count);
    f.current = current;
    return f;
}

// row_ starts as misses with omission 0, so the first begin_row sets every omission to 1.
OmissionPass::OmissionPass(std::size_t columns, std::size_t rows)
    : row_(columns), tallies_(columns) {
    cells_.reserve(rows * columns);
}

void OmissionPass::begin_row() {
    // row_index_ starts at −1 so that the first row is 0. A cell hit in the row before restarts at
    // 1.
    ++row_index_;
    for (OmissionCell& cell : row_)
        cell = {CellKind::miss, cell.omission + 1};
}

bool OmissionPass::hit(int column, CellKind kind) {
    OmissionCell& cell = row_[static_cast<std::size_t>(column)];
    if (cell.kind != CellKind::miss) return false;
    // The draws missed before this one. For example, a hit in row 0, misses in rows 1 and 2, then
    // a hit in row 3 gives omission 3 at row 3, so ended is 2.
    const std::int32_t ended = cell.omission - 1;
    cell = {kind, 0};
    tallies_[static_cast<std::size_t>(column)].hit(row_index_, ended);
    return true;
}

void OmissionPass::end_row() {
    // Appends a copy of the finished row. row_ keeps its values for the next begin_row.
    cells_.insert(cells_.end(), row_.begin(), row_.end());
}

// For every column, the current omission is the working row's omission. With no rows, that is 0.
std::vector<OmissionFooter> OmissionPass::footers() const {
    std::vector<OmissionFooter> out;
    out.reserve(row_.size());
    for (std::size_t c = 0; c < row_.size(); ++c)
        out.push_back(tallies_[c].footer(row_[c].omission));
    return out;
}

std::vector<std::string> omission_footer_names() {
    return {"选号区", "出现次数", "最大遗漏", "平均遗漏", "上次遗漏", "本次遗漏"};
}

std::string issue_text(std::int32_t issue) {
    return issue == kPredictIssue ? std::string("预测区") : std::to_string(issue);
}

// 16 characters hold any int that put_number writes.
std::string column_text(OmissionArea area, int number) {
    std::array<char, 16> buffer;
    return std::string(buffer.data(),
                       put_number(buffer.data(), number, area == OmissionArea::tail));
}

}  // namespace duzuvad
