#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/data/lottery_type.h"

namespace duzuvad {

// The three omission tables of the trend window and what their columns stand for.
enum class OmissionArea : std::uint8_t { main, special, tail };
// What the draw text column shows ("主号", "副号", "主号和副号"). The special table always shows
// the special numbers.
enum class DrawTextShow : std::uint8_t { main, special, both };

// Column orders: 0 "常规顺序", 1 "按质合", 2 "按奇偶", then "按除3余数" … "按除20余数" (index d
// for divisor d; "按奇偶" is the divisor 2). Shared by the trend window's tables and the analysis
// pages. An index outside 0..20 gives the regular order.
std::vector<std::string> column_order_names();
inline constexpr int kRegularOrder = 0;
inline constexpr int kPrimeOrder = 1;
inline constexpr int kParityOrder = 2;

// Columns in display order with the group each falls in (0, 1, …, counting only groups that hold
// a column). With the regular order the groups are the `parts` partitions of the columns: each
// has count div parts columns, the last count mod parts one more (parts 2..15, clamped). 0 (the
// tail digit) counts as composite and even.
struct ColumnLayout {
    std::vector<int> columns;
    std::vector<int> group;  // per display column
};
ColumnLayout order_columns(const std::vector<int>& ascending, int order, int parts);

// Column filters ("显示全部", "显示奇数号", "显示偶数号", "显示质数号", "显示合数号", "显示0路号",
// "显示1路号", "显示2路号"); 1 counts as prime, 0 as composite. Any other index shows every column.
std::vector<std::string> column_filter_names();
bool column_shown(int filter, int number);

// Record numbers from..to of the store, both inclusive; from > to never happens in a range.
struct RowRange {
    int from = 0;
    int to = 0;
    int rows() const { return to >= from && from >= 1 ? to - from + 1 : 0; }
};
// The rows from the "from" issue to the "to" issue: a "from" no longer stored starts at the first
// draw, a "to" no longer stored ends at the last one, and a "from" after the "to" gives the draws
// between them. Empty for an empty history.
RowRange issue_row_range(const DrawView& history, std::int32_t from_issue, std::int32_t to_issue);
// The last n records (all for n <= 0 or more than there are), a predict draw included.
RowRange last_rows(const DrawView& history, int n);
// The window's preset "last n draws": the last n drawn records, and a predict or candidate record
// at the end after them (all for n <= 0 or more than there are).
RowRange last_drawn_rows(const DrawView& history, int n);

struct OmissionTableOptions {
    OmissionArea area = OmissionArea::main;
    DrawTextShow show = DrawTextShow::main;
    int order = kRegularOrder;
    int parts = 3;
};

enum class CellKind : std::uint8_t { miss, hit, special_hit };
struct OmissionCell {
    CellKind kind = CellKind::miss;
    std::int32_t omission = 0;  // the running omission of a miss
};

inline constexpr std::int32_t kNoOmission = 9999;

// Footer figures of one column: "出现次数", "最大遗漏", "平均遗漏", "上次遗漏", "本次遗漏"; the
// minimum is kept for callers. kNoOmission where no omission was completed.
struct OmissionFooter {
    std::int32_t count = 0;
    std::int32_t max = kNoOmission;
    std::int32_t min = kNoOmission;
    std::int32_t average = kNoOmission;
    std::int32_t last = kNoOmission;
    std::int32_t current = 0;
};

// The footer figures of one column (or value), fed the omission each hit ends: the trend
// tables and the analysis pages count omissions by this one rule.
class OmissionTally {
public:
    // A hit at `row` (0-based in the range) ending `ended` draws without one; a hit in the first
    // row counts but ends no omission.
    void hit(int row, std::int32_t ended) {
        ++f_.count;
        if (row == 0) return;
        sum_ += ended;
        f_.max = completed_ ? std::max(f_.max, ended) : ended;
        f_.min = completed_ ? std::min(f_.min, ended) : ended;
        f_.last = ended;
        completed_ = true;
    }
    // The figures, with the current omission (draws since the last hit, 0 when the end draw hit).
    OmissionFooter footer(std::int32_t current) const;

private:
    OmissionFooter f_;
    bool completed_ = false;  // an omission has ended in the range
    std::int64_t sum_ = 0;
};

// The running omission pass of a table: each row starts as the one before with every omission one
// more (1 in the first row), then its hits are set; rows are appended whole, as sizing the table
// up front would write every cell twice.
class OmissionPass {
public:
    OmissionPass(std::size_t columns, std::size_t rows);
    void begin_row();
    // The first hit of a column in the row; false (and nothing changes) for a repeat.
    bool hit(int column, CellKind kind);
    void end_row();
    std::vector<OmissionCell> take_cells() { return std::move(cells_); }
    // Per column, the current omission being the last row's cell.
    std::vector<OmissionFooter> footers() const;

private:
    std::vector<OmissionCell> cells_;
    std::vector<OmissionCell> row_;
    std::vector<OmissionTally> tallies_;
    int row_index_ = -1;
};

struct OmissionTable {
    ColumnLayout layout;
    std::vector<std::int32_t> issues;     // per row; 9999999 is the predict draw ("预测区")
    std::vector<std::string> texts;       // the draw text column per row
    std::vector<OmissionCell> cells;      // rows × columns, row-major
    std::vector<OmissionFooter> footers;  // per display column

    int rows() const { return static_cast<int>(issues.size()); }
    int columns() const { return static_cast<int>(layout.columns.size()); }
    const OmissionCell& cell(int row, int column) const {
        return cells[static_cast<std::size_t>(row) * layout.columns.size() +
                     static_cast<std::size_t>(column)];
    }
};

// One linear pass over the rows. Hits come from the draw's numbers: the main table's columns are
// hit by the shown numbers (with "主号和副号" a special number is a special_hit), the special
// table's by the special numbers, the tail table's by the tails of the shown numbers. special_hit
// occurs only with "主号和副号"; a number (tail) that is both a main and a special one of the draw
// is a hit, as the text search finds it before the "| ". Rows outside the history are dropped.
OmissionTable build_omission_table(const CurrentType& type, const DrawView& history, RowRange rows,
                                   const OmissionTableOptions& options);

// The footer rows' first cells: "选号区", "出现次数", "最大遗漏", "平均遗漏", "上次遗漏",
// "本次遗漏".
std::vector<std::string> omission_footer_names();

// The issue column's text: the issue, or "预测区" for the predict draw.
std::string issue_text(std::int32_t issue);

// A column's number as the header, a hit cell and the selection row show it: two digits ("07"),
// a tail digit as one ("7").
std::string column_text(OmissionArea area, int number);

}  // namespace duzuvad
