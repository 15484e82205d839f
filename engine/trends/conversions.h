#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/filter/filter_enumeration.h"

namespace duzuvad {

// "转换法杀号": conversion 1 of a draw is how many different values the indicator took since it
// last had the draw's value; conversion k applies the same rule to conversion k − 1.

inline constexpr int kConversionLevels = 200;

// The 42 indicators of `cb_zhb1_zb` and `cb_zhb1sh_zb`, in list order.
struct ConversionIndicator {
    const char* code;
    const char* name;
};
const std::vector<ConversionIndicator>& conversion_indicators();
// The list items: the code padded with blanks to 20 characters (a longer gap after z_hw), then
// the name.
std::vector<std::string> conversion_indicator_items();
// The code of an item: the text before its first blank.
std::string conversion_item_code(const std::string& item);

// The column list `cb_zhb1_dc`: "指标值", "转换1" … "转换<levels>"; column 0 is the value.
std::vector<std::string> conversion_column_names(int levels = kConversionLevels);
// The column of a name of that list; nothing for another text.
std::optional<int> conversion_column_of(const std::string& name);

// The indicator and its conversions 1 … levels per row, rows in draw order.
class ConversionTable {
public:
    ConversionTable() = default;
    ConversionTable(int rows, int levels);

    int rows() const { return rows_; }
    int levels() const { return levels_; }
    int columns() const { return levels_ + 1; }
    // Column 0 the indicator value, column k conversion k.
    std::int32_t at(int row, int column) const {
        return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns()) +
                      static_cast<std::size_t>(column)];
    }
    std::int32_t& at(int row, int column) {
        return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns()) +
                      static_cast<std::size_t>(column)];
    }

private:
    int rows_ = 0;
    int levels_ = 0;
    std::vector<std::int32_t> cells_;
};

// The table of a value series: one move-to-front recency list per column while walking the rows.
ConversionTable conversion_table(const std::vector<std::int32_t>& values,
                                 int levels = kConversionLevels);
// The same by the literal rule: every cell scans the rows above it. The reference for tests and
// the benchmark baseline.
ConversionTable conversion_table_literal(const std::vector<std::int32_t>& values,
                                         int levels = kConversionLevels);

// The indicator values the next draw may take: 0 … max(40, the largest value in the table + 1).
int largest_candidate(const ConversionTable& table);

// "计算对应值": for each wanted value in the given order, the first candidate x that, taken as
// the value of the draw after row `last` (the table's last row by default), gives `column` (0 the
// value itself) equal to it; a wanted value no candidate reaches adds nothing.
std::vector<std::int32_t> values_for_conversion(const ConversionTable& table, int column,
                                                const std::vector<std::int32_t>& wanted,
                                                std::optional<int> last = std::nullopt);
// The `e_zhb1_zbqz` text: each value followed by " ".
std::string values_text(const std::vector<std::int32_t>& values);

// One killed value: how many examined columns killed it.
struct KilledValue {
    std::int32_t value = 0;
    int count = 0;
};
// The kill a table row makes for the draw after it.
struct ConversionKill {
    std::vector<KilledValue> absolute;  // "绝杀", runs of exactly three; ascending values
    std::vector<KilledValue> ordinary;  // "普杀", runs of exactly two
    std::vector<int> absolute_columns;  // conversion numbers, ascending
    std::vector<int> ordinary_columns;
    // Whether the next row's value escaped the kill; nothing for the kill after the last row.
    std::optional<bool> right;
};
struct ConversionKillRun {
    std::vector<ConversionKill> kills;  // one per table row, the last the "预测期" kill
    int judged = 0;                     // rows with a verdict
    int right = 0;
    bool stopped = false;
    // right × 100 div judged; nothing without judged rows.
    std::optional<int> percent() const;
};
// The kill over conversion columns first … last (1-based, within the table's levels). A column
// whose run gives a value no candidate reaches kills nothing. Progress is asked once per row and
// can stop the run.
ConversionKillRun conversion_kill(const ConversionTable& table, int first, int last,
                                  const Progress& progress = {});
// The same by the literal rule (per row, level and candidate, level by level): the baseline.
ConversionKillRun conversion_kill_literal(const ConversionTable& table, int first, int last);

// The texts of the result grid: "绝杀：3(2),7(1),普杀：0(1)," and "绝杀位置：4,普杀位置：1,9,".
std::string kill_values_text(const ConversionKill& kill);
std::string kill_columns_text(const ConversionKill& kill);
// "正确" when right, else empty.
std::string kill_verdict_text(const ConversionKill& kill);
// "85%"; empty without judged rows.
std::string kill_percent_text(const ConversionKillRun& run);

}  // namespace duzuvad
