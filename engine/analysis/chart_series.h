#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace duzuvad {

// What the chart pages "均值走势图", "数据分布图", "田野走势图", "特征图" and "变化量及尾数图"
// draw, computed from the analysed values alone over a range of draws (0-based, inclusive).

// "均值走势图": the averages over the last 2, 3, 4, 5 and 10 draws, the draw itself included.
inline constexpr std::array<int, 5> kAverageWindows{2, 3, 4, 5, 10};
using Averages = std::array<std::int64_t, 5>;  // in hundredths, one per window

// The averages of draws from … to (kept within the values). The sum is divided by the whole
// window even where fewer draws came before (the first draws average low).
std::vector<Averages> moving_averages(const std::vector<std::int32_t>& values, int from, int to);
// Hundredths as text with two decimals ("12.35", "-0.50").
std::string hundredths_text(std::int64_t hundredths);
// Hundredths rounded to tenths, half away from zero: the chart plots to a tenth.
std::int64_t hundredths_to_tenths(std::int64_t hundredths);

// "数据分布图": min … max laid out bottom to top in groups by step style + 2 (style 0 = "图一"):
// min, min + s, … then min + 1, min + 1 + s, …
inline constexpr const char* kDistributionRangeMessage =
    "数据分布图中，最大值与最小值之差不能大于100。";
// The message when max − min is 100 or more (a difference of exactly 100 is refused too), else
// empty.
std::string distribution_refusal(std::int32_t min, std::int32_t max);

struct DistributionLayout {
    std::int32_t min = 0;
    std::int32_t max = -1;
    int step = 2;
    std::vector<std::int32_t> values;  // bottom to top
    // Indices into values where a new group starts (after the first): the dashed lines.
    std::vector<int> group_starts;

    int positions() const { return static_cast<int>(values.size()); }
    // 1-based position of v from the bottom; a value outside the layout goes to the top.
    int position(std::int32_t v) const;
};

// Empty when refused or min is above max.
DistributionLayout distribution_layout(std::int32_t min, std::int32_t max, int style);

// "田野走势图": ten layouts of `rows` rows, each row a text listing two-digit values.
inline constexpr int kFieldLayouts = 10;
using FieldLayout = std::vector<std::string>;  // rows, top first

// database/tyzsd<rows>.txt under the program's folder.
std::filesystem::path field_layout_file(const std::filesystem::path& app_dir, int rows);
// Every layout with row i holding i as two digits.
std::vector<FieldLayout> default_field_layouts(int rows);
// The file's layouts (GBK, layout by layout, row by row); missing lines are empty rows, extra
// lines are ignored, bytes that are not GBK read as U+FFFD. A missing file gives the default.
// `found` tells whether the file was there.
std::vector<FieldLayout> read_field_layouts(const std::filesystem::path& app_dir, int rows,
                                            bool* found = nullptr);
// Rewrites the whole file at once (GBK, CR LF); the reason on failure, else empty.
std::string write_field_layouts(const std::filesystem::path& app_dir, int rows,
                                const std::vector<FieldLayout>& layouts);
// v as the field chart writes it: two digits at least, a sign before negatives ("07", "-05").
std::string two_digit_text(std::int32_t v);
// 1-based row of the first row whose text contains v's two digits, else rows + 1.
int field_row(const FieldLayout& layout, std::int32_t v);

// field_row for many values: the layout's values found once, each draw a binary search.
class FieldRows {
public:
    explicit FieldRows(const FieldLayout& layout);
    int row(std::int32_t v) const;

private:
    std::vector<std::pair<std::int32_t, int>> rows_;  // value, row; by value
    int below_;
};

// "特征图": three levels of a value, 1 or 2 each.
struct FeatureLevels {
    int parity = 1;  // 1 偶数, 2 奇数 (odd is v mod 2 ≠ 0, so negatives too)
    int prime = 1;   // 1 合数, 2 质数 (the indicators' prime test)
    int size = 1;    // 1 小数 below (low + high) ÷ 2 as a real number, else 2 大数
};
FeatureLevels feature_levels(std::int32_t v, std::int32_t low, std::int32_t high);
// The levels of the draws from … to (kept within the values).
std::vector<FeatureLevels> feature_rows(const std::vector<std::int32_t>& values, std::int32_t low,
                                        std::int32_t high, int from, int to);

// "变化量及尾数图": the value, its absolute change from the draw before (from 0 at the first
// draw, as the amplitude column counts it) and the last digit of |v|.
struct ChangeRow {
    std::int32_t value = 0;
    std::int64_t change = 0;
    int tail = 0;
};
std::vector<ChangeRow> change_rows(const std::vector<std::int32_t>& values, int from, int to);
int tail_of(std::int32_t v);

}  // namespace duzuvad
