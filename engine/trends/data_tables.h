#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/data/lottery_type.h"
#include "engine/indicators/cold_hot.h"
#include "engine/indicators/indicator_values.h"

namespace duzuvad {

// The headings of a draw's columns: "期数", the main numbers headed zh_label + 1, 2, ..., the
// special numbers headed spec_label alone when there is one, else numbered likewise.
std::vector<std::string> draw_headings(const CurrentType& type);

// The cold/warm/hot classification of both areas at every draw of a history, each draw's over
// the qs (f_qs) draws ending at it, found in one sliding pass. At every draw it equals what
// classify_cold_hot gives for that draw.
class ColdHotByDraw {
public:
    ColdHotByDraw(const CurrentType& type, const ColdHotSettings& settings,
                  const DrawView& history);

    int draws() const { return draws_; }
    int main_top() const { return main_top_; }
    int special_top() const { return special_top_; }
    // Draw 1..draws(), number 1..top of its area.
    Heat main_heat(int draw, int x) const { return main_[index(draw, x, main_top_)]; }
    Heat special_heat(int draw, int x) const { return special_[index(draw, x, special_top_)]; }
    // The heats of 1..top at one draw, number x at [x - 1].
    const Heat* main_row(int draw) const { return main_.data() + index(draw, 1, main_top_); }
    const Heat* special_row(int draw) const {
        return special_.data() + index(draw, 1, special_top_);
    }
    // The six lists at one draw, as classify_cold_hot gives them (all empty outside 1..draws()).
    void lists_at(int draw, ColdHotLists& lists) const;

private:
    static std::size_t index(int draw, int x, int top) {
        return static_cast<std::size_t>(draw - 1) * static_cast<std::size_t>(top) +
               static_cast<std::size_t>(x - 1);
    }

    int draws_ = 0;
    int main_top_ = 0;
    int special_top_ = 0;
    std::vector<Heat> main_;     // draws × main_top
    std::vector<Heat> special_;  // draws × special_top
};

// One of the three general data tables: a row per draw in store order, every cell as shown.
struct DataTable {
    std::vector<std::string> headings;
    // Column 0 and, in the first two tables, the number columns stay in place when scrolling.
    int fixed_columns = 1;
    // The number columns after column 0: main ones, then special ones (none in the third table).
    int main_columns = 0;
    int special_columns = 0;
    std::vector<std::int32_t> issues;  // per row; 9999999 is the predict draw ("预测区")
    std::vector<std::string> cells;    // rows × columns, row-major, column 0 included

    int rows() const { return static_cast<int>(issues.size()); }
    int columns() const { return static_cast<int>(headings.size()); }
    const std::string& cell(int row, int column) const {
        return cells[static_cast<std::size_t>(row) * headings.size() +
                     static_cast<std::size_t>(column)];
    }
};

// "数据表1": the numbers, then span, tails, runs, repeats, neighbours, odd/even and prime lists,
// gaps and sums of the main numbers.
DataTable build_data_table1(const IndicatorContext& ctx, const DrawView& history);
// "数据表2": the numbers, then the small/big, zone and remainder ratios of the main numbers.
DataTable build_data_table2(const IndicatorContext& ctx, const DrawView& history);
// "数据表3": per area the cold/warm/hot ratio and lists of the draw's numbers by the
// classification at the previous draw (the first draw by its own), and the classification at the
// draw itself.
DataTable build_data_table3(const IndicatorContext& ctx, const DrawView& history);
// grid 1, 2 or 3; any other number gives an empty table.
DataTable build_data_table(int grid, const IndicatorContext& ctx, const DrawView& history);

}  // namespace duzuvad
