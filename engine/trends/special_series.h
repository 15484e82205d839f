#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/data/lottery_type.h"
#include "engine/trends/matrix_order.h"

namespace duzuvad {

// The charts of "蓝球分析" follow the special number of one position (1 … S) over a run of
// shown draws. Store positions are 1-based like the draw store's.

// The moving averages of "均值走势图", in the order of its check boxes.
inline constexpr std::array<int, 5> kAverageSpans{2, 3, 4, 5, 10};
inline constexpr std::array<int, 3> kSpecialDivisors{3, 4, 5};

struct SpecialRow {
    std::int32_t issue = 0;
    int value = 0;
    // Over the span's draws ending at this one; a draw near the start of the history averages
    // the fewer draws it has.
    std::array<double, kAverageSpans.size()> averages{};
    std::array<int, kSpecialDivisors.size()> remainders{};
    bool odd = false;
    bool big = false;  // above B div 2
    // |value − the previous draw's value|; 0 for the first draw of the history, which has none.
    int swing = 0;
    int tail = 0;
    // The swing as a percentage of the special area's span (B − the smallest special number);
    // 0 when the area holds a single number.
    double jitter = 0;
};

struct SpecialSeries {
    std::vector<SpecialRow> rows;
    double jitter_mean = 0;  // over the rows but the predict draw's; 0 without such rows
    int big_above = 0;       // B div 2
    int low = 0;             // the special area's smallest number
    int high = 0;            // B
};

// The special number of `position` in every draw: element i belongs to store position i + 1.
// Empty when the type has no such position.
std::vector<int> special_values(const CurrentType& type, const DrawView& history, int position);

// The series over store positions first … last (clamped to the history).
SpecialSeries special_series(const CurrentType& type, const DrawView& history, int position,
                             int first, int last);

// "分布图": count[d] = how many shown draws i have |v(i) − v(i − k)| = d, for d = 0 … B − the
// smallest special number; a draw whose k-th predecessor lies before the history counts nowhere,
// nor does a distance outside the area (a damaged record), nor the predict draw, whose special
// numbers are placeholders.
std::vector<int> distance_counts(const CurrentType& type, const DrawView& history, int position,
                                 int first, int last, int interval);

// "田野走势图": the column (1-based) of the matrix that holds `value`, searched column by
// column and within a column row by row; 0 when the style lacks it.
int matrix_column_of(const MatrixOrder& style, int value);

// Navigation. A page shows `shown` draws ending at its last shown draw; the last shown draw
// stays within min(shown, count) … count so that a full page is shown whenever the history has
// one (0 for an empty history).
int clamp_last_shown(int last, int shown, int count);
int first_shown(int last, int shown);
// "上一页"/"下一页" (step ± shown) and "上一条"/"下一条" (step ± 1).
int move_last_shown(int last, int step, int shown, int count);
// "跳转": the store position of the issue, nothing for an issue the history lacks.
std::optional<int> position_of_issue(const DrawView& history, std::int32_t issue);

// Texts shared by the CLI: two decimals for averages, one decimal and "%" for percentages.
std::string average_text(double v);
std::string percent_text(double v);

}  // namespace duzuvad
