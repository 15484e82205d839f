#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/data/lottery_type.h"
#include "engine/indicators/cold_hot.h"

namespace duzuvad {

// The chart keeps a window of this many rows of hits around the draws in view.
constexpr int kHitRows = 44;

// The choices of `cb_fbd`, in the order of the list.
enum class FbdChoice : std::uint8_t {
    links_two,    // "标识二个以上连号,重号,斜连号"
    links_three,  // "标识三个以上连号,重号,斜连号"
    left_diagonal,
    right_diagonal,
    diagonal,
    consecutive,
    repeat,
    triangle_upper_left,
    triangle_upper_right,
    triangle_lower_left,
    triangle_lower_right,
    triangle,
    none,  // "取消标识"
};

const std::vector<std::string>& fbd_choice_names();
std::optional<FbdChoice> fbd_choice_of(std::string_view name);
// The ten single patterns are numbered 1 … 10 in list order; 0 for the other choices.
int pattern_number(FbdChoice choice);
bool is_link_choice(FbdChoice choice);

// Which main numbers each row holds: rows in store order, columns m … M.
class HitMatrix {
public:
    HitMatrix(int rows, int lo, int hi);
    int rows() const { return rows_; }
    int lo() const { return lo_; }
    int hi() const { return hi_; }
    int numbers() const { return hi_ - lo_ + 1; }
    // Outside the rows or outside m … M is never a hit.
    bool hit(int row, int number) const;
    void set(int row, int number);

private:
    int rows_, lo_, hi_;
    std::vector<std::uint8_t> cells_;
};

// One code per cell of a hit matrix, row by row.
struct CodeTable {
    int rows = 0;
    int lo = 1;
    int numbers = 0;
    std::vector<int> codes;
    int at(int row, int number) const {
        return codes[static_cast<std::size_t>(row * numbers + number - lo)];
    }
};

// The hits of records first … last of the history (1-based, both inclusive), then, when `picks`
// is given, one row of the picks after them.
HitMatrix build_hit_matrix(const CurrentType& type, const DrawView& history, int first, int last,
                           const std::vector<int>* picks);

// The chart's window: from two draws before the first one in view, kHitRows rows; the picks take
// the row after the last draw when the store ends inside the window. `first_row` receives the
// record of row 0.
HitMatrix chart_hit_matrix(const CurrentType& type, const DrawView& history, int first_visible,
                           const std::vector<int>& picks, int& first_row);

// Link codes: 0 none; 1 consecutive pair, 2 repeat pair, 3 diagonal pair; 4, 5, 6 the same in a
// run of three or more. A later run code wins over any earlier code; a pair code only fills an
// empty cell.
CodeTable link_codes(const HitMatrix& hits);

// The cells of every occurrence of the choice's pattern hold its number, the rest 0. All zeros
// for a link choice or "取消标识".
CodeTable pattern_marks(const HitMatrix& hits, FbdChoice choice);

// Ball colour 0, 1 or 2 of a hit with this link code and pattern mark.
int ball_colour(FbdChoice choice, int link_code, int pattern_mark);

// The cold/warm/hot class of every main number m … M for the row of `record`: taken at the draw
// before it; the first draw uses its own; record count + 1 (the selection row) uses the last.
std::vector<Heat> row_heat(const CurrentType& type, const ColdHotSettings& settings,
                           const DrawView& history, int record);

}  // namespace duzuvad
