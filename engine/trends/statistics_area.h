#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/data/lottery_type.h"
#include "engine/indicators/cold_hot.h"
#include "engine/indicators/partition.h"

namespace duzuvad {

// The stretch of history the statistics cover: the last `draws` drawn records ("近"; every one
// when `all`), or the draws from one issue to another ("自定义").
struct StatisticsRange {
    bool custom = false;
    bool all = false;
    int draws = 100;
    std::int32_t from_issue = 0;
    std::int32_t to_issue = 0;

    static StatisticsRange recent(int n) { return {false, false, n, 0, 0}; }
    static StatisticsRange recent_all() { return {false, true, 0, 0, 0}; }
    static StatisticsRange between(std::int32_t from, std::int32_t to) {
        return {true, false, 0, from, to};
    }
};

// The records a range covers, first..last (both 0 and draws 0 when it covers none).
struct StatisticsSpan {
    int first = 0;
    int last = 0;
    int draws = 0;
};

// "近" ends at the newest drawn record, never at a predict or candidate record. "自定义" takes
// the records of the two issues; an issue no longer stored stands for the newest drawn record,
// and a "from" after the "to" counts the draws between them.
StatisticsSpan resolve_statistics_range(const DrawView& history, const StatisticsRange& range);

// The issues a custom range starts with: the 100th drawn record from the end (or the first) and
// the newest drawn record; 0 and 0 for an empty history.
std::pair<std::int32_t, std::int32_t> default_custom_issues(const DrawView& history);

// One label of the window: its text, the percentage shown beside it (empty where none is shown)
// and the width in pixels of its bar (-1 where it has none).
struct StatisticsFigure {
    std::string text;
    std::string percent;
    int bar = -1;
};

struct NumberStatistic {
    int number = 0;
    std::int32_t count = 0;
    std::int32_t omission = 0;

    bool operator==(const NumberStatistic&) const = default;
};

// Per number of one area, in three orders: by number, and stable ascending by count and by
// omission (equal values keep the order by number).
struct NumberStatistics {
    std::vector<NumberStatistic> by_number;
    std::vector<NumberStatistic> by_count;
    std::vector<NumberStatistic> by_omission;
};

enum class NumberOrder : std::uint8_t { number, count, omission };
const std::vector<NumberStatistic>& in_order(const NumberStatistics& numbers, NumberOrder order);

// Remainder labels for the divisors 3, 4 and 5.
inline constexpr std::array<int, 3> kStatisticsDivisors{3, 4, 5};

struct MainStatistics {
    StatisticsFigure odd, even, odd_even_difference;
    StatisticsFigure big, small, big_small_difference;
    std::array<StatisticsFigure, 3> zones;
    std::array<std::vector<StatisticsFigure>, 3> remainders;  // divisors 3, 4, 5
    // Shown rows: 2..6 tails, 0..6 primes, 0..6 repeats, 0..5 runs.
    std::vector<StatisticsFigure> tails, primes, repeats, runs;
    StatisticsFigure tail_average, prime_average, repeat_average, run_average;
    StatisticsFigure skew_average, skew_max, skew_min;
    StatisticsFigure spread_average, spread_max, spread_min;
    StatisticsFigure sum_average, sum_max, sum_min;
    StatisticsFigure gap_average, gap_max, gap_min;
    std::array<std::int32_t, 7> seven_zones{};

    // Draws by k = 0..N distinct tails, primes, repeats and runs (every k, shown or not).
    std::vector<std::int32_t> tail_draws, prime_draws, repeat_draws, run_draws;
};

struct SpecialStatistics {
    StatisticsFigure odd, even, odd_even_difference;
    StatisticsFigure big, small, big_small_difference;
    StatisticsFigure prime, composite, prime_composite_difference;
    std::array<std::vector<StatisticsFigure>, 3> remainders;
};

struct StatisticsArea {
    StatisticsSpan span;
    std::int32_t first_issue = 0;
    std::int32_t last_issue = 0;
    std::string draws_text;  // "共" D "期"
    MainStatistics main;
    SpecialStatistics special;
    NumberStatistics main_numbers;
    NumberStatistics special_numbers;
    ColdHotLists coldhot;
    std::string coldhot_line;    // "主区冷号:…"
    std::string f_coldhot_line;  // "副区冷号:…"
};

// Every figure and text of the statistics window for the range. `history` is the whole store;
// the three and seven zones are those of `partitions`; the cold/warm/hot lines are classified at
// the range's last draw.
StatisticsArea compute_statistics_area(const CurrentType& type, const PartitionTables& partitions,
                                       const ColdHotSettings& coldhot, const DrawView& history,
                                       const StatisticsRange& range);

// The cold/warm/hot lines for lists classified elsewhere (after the limits change).
std::string cold_hot_line(const ColdHotLists& lists);
std::string f_cold_hot_line(const ColdHotLists& lists);

// 100 × v ÷ total to one decimal, ties to even, shortest form with "%": "54%", "33.3%"; "0%"
// for a total of 0.
std::string percent_text(std::int64_t v, std::int64_t total);
// round(70 × v ÷ total), ties to even; 0 for a total of 0.
int bar_width(std::int64_t v, std::int64_t total);
// num ÷ den to `decimals` places, ties to even, shortest form ("2.5", "3"); "0" for den 0.
std::string decimal_text(std::int64_t num, std::int64_t den, int decimals);

}  // namespace duzuvad
