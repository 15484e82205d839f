#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/draw_record.h"
#include "engine/data/draw_view.h"
#include "engine/data/lottery_type.h"

namespace duzuvad {

// The main numbers of a draw in field order (fields 1 … cur_zhgs).
std::vector<int> main_numbers(const CurrentType& type, const DrawRecord& draw);
// The special numbers of a draw: the fields after the main ones, as many as the type has.
std::vector<int> special_numbers(const CurrentType& type, const DrawRecord& draw);

// "主号余数图": each main position's number mod the divisor.
std::vector<int> remainders(const CurrentType& type, const DrawRecord& draw, int divisor);

// "间隔分析": the gaps between the sorted main numbers, the first position's being the number.
std::vector<int> main_gaps(const CurrentType& type, const DrawRecord& draw);

// The items of `cb_jjfx_showstyle`: "全部显示", then the "a_b显示" spans with a up to the count
// of main numbers (a 5-number game has no span ending at position 6).
std::vector<std::string> gap_style_names(int main_count);
// The positions b < a of a span item; {0, 0} for "全部显示" or an unknown text.
struct GapSpan {
    int a = 0;
    int b = 0;
};
GapSpan gap_span_of(const std::string& name);

// One bar segment of a draw on the gap chart, in number units: from `low` to `high`, coloured
// by `position` (1-based), labelled `label`.
struct GapBar {
    int position = 0;
    int low = 0;
    int high = 0;
    int label = 0;
};
// Every position's segment (from the number below it, the first from 0), or with a span one
// segment from n(b) to n(a). The label is the gap, or with `label_numbers` the upper number.
std::vector<GapBar> gap_bars(const std::vector<int>& sorted, GapSpan span, bool label_numbers);
// The position's colour index 0 … 5: white, red, RGB(51,138,140), purple, green, blue; the
// seventh position reuses the first colour.
int gap_colour_index(int position);

// "离中量": mean, population standard deviation and coefficient of variation of the main
// numbers. The deviation comes from the whole-number form N·Σn² − (Σn)² so that it never turns
// negative by rounding; a zero mean gives a coefficient of 0.
struct Spread {
    double mean = 0;
    double deviation = 0;
    double coefficient = 0;
};
Spread spread_of(const std::vector<int>& numbers);
// The three labels: "28.2", "4.7", "16.7%".
std::string mean_label(const Spread& s);
std::string deviation_label(const Spread& s);
std::string coefficient_label(const Spread& s);
// The plotted values: mean, 10 × deviation, round(100 × coefficient).
double deviation_point(const Spread& s);
int coefficient_point(const Spread& s);

// "主号遗漏走势"/"副号遗漏走势": one entry per draw holding the number (the draws since the
// previous one holding it, or since the start), and one for the last draw when it does not hold
// the number (the current omission). The swing is the change from the previous entry, the first
// entry's from 0.
struct OmissionEntry {
    std::int32_t issue = 0;
    int omission = 0;
    int swing = 0;
};
struct OmissionEntries {
    std::vector<OmissionEntry> entries;
    int largest = 0;
};
OmissionEntries omission_entries(const CurrentType& type, const DrawView& history, int number,
                                 bool special);
// The first entry shown after building: the 36th from the end, 1-based.
int first_shown_entry(int entries);
// The omission charts' y step: trunc(largest ÷ 10) + 1, the axis running to ten steps.
int omission_axis_step(int largest);

}  // namespace duzuvad
