/*
 * Checks the chart series helpers on hand-worked cases and against slow reference loops that
 * restate each rule plainly; the random tests use seeded std::mt19937 generators, so each run sees
 * the same inputs. Averages and other figures are kept as scaled integers in hundredths or tenths,
 * and the field layouts travel to and from a GBK file with CR LF lines.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "engine/analysis/chart_series.h"
#include "engine/data/file_io.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// Early draws divide by the whole window: 10 alone averages 5.00 over two draws, 1.00 over ten.
TEST(ChartSeries, EarlyAveragesDivideByTheWholeWindow) {
    // Window sums stop at draw 0 but the divisor stays the full window. The five figures are
    // hundredths over 2, 3, 4, 5 and 10 draws, so draw 2 sums 13, then 23, and 2300 / 3 = 766.67
    // rounds to 767.
    const std::vector<std::int32_t> values{10, 20, -7};
    const std::vector<Averages> rows = moving_averages(values, 0, 2);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (Averages{500, 333, 250, 200, 100}));
    EXPECT_EQ(rows[1], (Averages{1500, 1000, 750, 600, 300}));
    EXPECT_EQ(rows[2], (Averages{650, 767, 575, 460, 230}));
    // A range starting later still looks back before it.
    EXPECT_EQ(moving_averages(values, 2, 2), std::vector<Averages>{rows[2]});
    EXPECT_EQ(moving_averages(values, 2, 1), (std::vector<Averages>{rows[1], rows[2]}));
}

TEST(ChartSeries, AveragesMatchAPlainWalkBack) {
    std::mt19937 rng(17);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::int32_t> values(rng() % 30 + 1);
        for (auto& v : values)
            v = static_cast<std::int32_t>(rng() % 2001) - 1000;
        const int from = static_cast<int>(rng() % values.size());
        const int to = from + static_cast<int>(rng() % (values.size() - from));
        const std::vector<Averages> rows = moving_averages(values, from, to);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(to - from + 1));
        for (int i = from; i <= to; ++i)
            for (std::size_t w = 0; w < kAverageWindows.size(); ++w) {
                std::int64_t sum = 0;
                // The reference sums at most the window's length of draws back from i, stopping at
                // draw 0, then scales to hundredths over the full window; the 0.5 tolerance allows
                // rounding to the nearest hundredth.
                for (int k = i; k > i - kAverageWindows[w] && k >= 0; --k)
                    sum += values[static_cast<std::size_t>(k)];
                const double exact = static_cast<double>(sum) * 100.0 / kAverageWindows[w];
                EXPECT_NEAR(static_cast<double>(rows[static_cast<std::size_t>(i - from)][w]), exact,
                            0.5);
            }
    }
}

TEST(ChartSeries, HundredthsAndTenths) {
    const std::pair<std::int64_t, const char*> texts[] = {
        {1235, "12.35"}, {-50, "-0.50"}, {5, "0.05"}, {0, "0.00"}, {-1200, "-12.00"}};
    for (const auto& [h, text] : texts)
        EXPECT_EQ(hundredths_text(h), text);
    const std::pair<std::int64_t, std::int64_t> tenths[] = {
        {333, 33}, {335, 34}, {-335, -34}, {767, 77}, {-4, 0}};
    for (const auto& [h, t] : tenths)
        EXPECT_EQ(hundredths_to_tenths(h), t) << h;
}

TEST(ChartSeries, DistributionRangeRefusals) {
    struct Case {
        std::int32_t min, max;
        bool refused;
    };
    // The spread max − min must stay below 100. Refusing the full 32-bit pair shows that the
    // spread is not taken in wrapping 32-bit arithmetic.
    const Case cases[] = {{0, 99, false},
                          {0, 100, true},  // kept: exactly 100 is refused
                          {-50, 49, false},
                          {INT32_MIN, INT32_MAX, true},
                          {20, 10, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(distribution_refusal(c.min, c.max).empty(), !c.refused) << c.min << " " << c.max;
        if (c.refused) {
            EXPECT_EQ(distribution_refusal(c.min, c.max),
                      "数据分布图中，最大值与最小值之差不能大于100。");
        }
    }
    // A refused range and a reversed one both lay out no positions.
    EXPECT_EQ(distribution_layout(0, 100, 1).positions(), 0);
    EXPECT_EQ(distribution_layout(20, 10, 1).positions(), 0);
}

TEST(ChartSeries, DistributionLayoutGroupsByStep) {
    // "图二": step 3.
    const DistributionLayout d = distribution_layout(0, 10, 1);
    // Values are grouped by their remainder modulo the step, with the groups in remainder order
    // and each group ascending; group_starts holds the 0-based index where each later group
    // begins.
    EXPECT_EQ(d.values, (std::vector<std::int32_t>{0, 3, 6, 9, 1, 4, 7, 10, 2, 5, 8}));
    EXPECT_EQ(d.group_starts, (std::vector<int>{4, 8}));
    // position is 1-based in layout order, and a value outside the range gets the count of values,
    // 11.
    for (std::size_t i = 0; i < d.values.size(); ++i)
        EXPECT_EQ(d.position(d.values[i]), static_cast<int>(i) + 1);
    EXPECT_EQ(d.position(11), 11);  // outside: the top
    EXPECT_EQ(d.position(-1), 11);
    // A step wider than the range: one value per group.
    EXPECT_EQ(distribution_layout(-3, -1, 14).values, (std::vector<std::int32_t>{-3, -2, -1}));
}

TEST(ChartSeries, FieldRowsAndTwoDigits) {
    // field_row gives the 1-based row whose text contains the value's two-digit text, or one past
    // the last row when no row does, so 7 and −3 both give 3.
    const FieldLayout layout{"01 02", "03 04"};
    const std::pair<std::int32_t, int> rows[] = {{3, 2}, {7, 3}, {1, 1}, {4, 2}, {-3, 3}};
    for (const auto& [v, row] : rows)
        EXPECT_EQ(field_row(layout, v), row) << v;
    EXPECT_EQ(two_digit_text(7), "07");
    EXPECT_EQ(two_digit_text(123), "123");
    EXPECT_EQ(two_digit_text(-5), "-05");
    EXPECT_EQ(field_row(FieldLayout{"-05 10"}, -5), 1);
}

// The row index agrees with looking for the value's text in each row, on random rows of digits,
// signs and blanks.
TEST(ChartSeries, FieldRowsMatchATextSearch) {
    std::mt19937 rng(11);
    const std::string alphabet = "0123456789- 0";
    for (int round = 0; round < 300; ++round) {
        FieldLayout layout(rng() % 5 + 1);
        for (std::string& row : layout)
            for (std::size_t n = rng() % 12; n > 0; --n)
                row += alphabet[rng() % alphabet.size()];
        const FieldRows index(layout);
        for (int k = 0; k < 60; ++k) {
            const std::int32_t v = k < 50 ? static_cast<std::int32_t>(rng() % 2200) - 1100
                                          : static_cast<std::int32_t>(rng());
            // The reference takes the first row that contains the value's text, or one past the
            // last row when none does.
            int plain = static_cast<int>(layout.size()) + 1;
            for (std::size_t r = 0; r < layout.size(); ++r)
                if (layout[r].find(two_digit_text(v)) != std::string::npos) {
                    plain = static_cast<int>(r) + 1;
                    break;
                }
            ASSERT_EQ(index.row(v), plain) << v << " in " << layout[0];
        }
    }
    EXPECT_EQ(FieldRows({"x-2147483648"}).row(INT32_MIN), 1);
}

TEST(ChartSeries, FieldLayoutFile) {
    TempDir dir;
    bool found = true;
    const std::vector<FieldLayout> fresh = read_field_layouts(dir.path(), 3, &found);
    EXPECT_FALSE(found);
    ASSERT_EQ(fresh.size(), 10u);
    EXPECT_EQ(fresh[9], (FieldLayout{"01", "02", "03"}));
    EXPECT_FALSE(std::filesystem::exists(field_layout_file(dir.path(), 3)));  // never written

    // Short, with non-GBK bytes: missing rows empty.
    std::filesystem::create_directories(dir.path() / "database");
    // write_file_atomically returns an empty string on success. The byte 0xFF is not valid GBK and
    // reads back as the UTF-8 replacement character.
    ASSERT_EQ(
        write_file_atomically(field_layout_file(dir.path(), 2), "01 02\r\n03 \xff\r\n\xb6\xfe\r\n"),
        "");
    // Lines fill ten layouts of two rows each, in order, so the third line starts layout 1 and
    // every row past the end of the file is empty.
    const std::vector<FieldLayout> shorter = read_field_layouts(dir.path(), 2, &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(shorter[0], (FieldLayout{"01 02", "03 \xef\xbf\xbd"}));
    EXPECT_EQ(shorter[1], (FieldLayout{"二", ""}));
    EXPECT_EQ(shorter[9], (FieldLayout{"", ""}));

    // Long: extra lines ignored.
    std::string text;
    for (int i = 0; i < 25; ++i)
        text += std::to_string(i) + "\n";
    ASSERT_EQ(write_file_atomically(field_layout_file(dir.path(), 2), text), "");
    const std::vector<FieldLayout> longer = read_field_layouts(dir.path(), 2);
    EXPECT_EQ(longer[9], (FieldLayout{"18", "19"}));

    // Written back whole, in GBK with CR LF.
    std::vector<FieldLayout> changed = default_field_layouts(2);
    changed[1] = {"一 02", "03"};
    ASSERT_EQ(write_field_layouts(dir.path(), 2, changed), "");
    EXPECT_EQ(read_field_layouts(dir.path(), 2), changed);
    const std::string bytes = *read_file_bytes(field_layout_file(dir.path(), 2));
    EXPECT_EQ(bytes.substr(0, 19), "01\r\n02\r\n\xd2\xbb 02\r\n03\r\n");
}

TEST(ChartSeries, FeatureLevels) {
    struct Case {
        std::int32_t v, low, high;
        int parity, prime, size;
    };
    // parity is 1 for even and 2 for odd. prime is 2 for primes, with 1 included and negatives
    // excluded. size is 1 only when the value lies below the midpoint of low and high.
    const Case cases[] = {
        {9, 1, 10, 2, 1, 2},
        {2, 1, 10, 1, 2, 1},
        {1, 1, 10, 2, 2, 1},
        {-3, -10, 10, 2, 1, 1},  // negative odd is odd, never prime
        {5, 0, 11, 2, 2, 1},     // below 5.5
        {6, 0, 11, 1, 1, 2},
        {5, 0, 10, 2, 2, 2},  // not below 5.0
        {INT32_MAX, INT32_MAX - 1, INT32_MAX, 2, 2, 2},
    };
    for (const Case& c : cases) {
        const FeatureLevels f = feature_levels(c.v, c.low, c.high);
        EXPECT_EQ(f.parity, c.parity) << c.v;
        EXPECT_EQ(f.prime, c.prime) << c.v;
        EXPECT_EQ(f.size, c.size) << c.v;
    }
}

// The bulk levels keep the answers of small values; they agree with one value at a time.
TEST(ChartSeries, FeatureRowsMatchOneByOne) {
    std::mt19937 rng(5);
    std::vector<std::int32_t> values(3000);
    for (auto& v : values)
        v = rng() % 4 ? static_cast<std::int32_t>(rng() % 1400) - 200
                      : static_cast<std::int32_t>(rng());
    // The last two arguments bound draws 10 … 2999, which gives 2990 rows, with row i describing
    // draw i + 10.
    const std::vector<FeatureLevels> rows = feature_rows(values, -7, 1030, 2999, 10);
    ASSERT_EQ(rows.size(), 2990u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FeatureLevels f = feature_levels(values[i + 10], -7, 1030);
        EXPECT_EQ(rows[i].parity, f.parity);
        EXPECT_EQ(rows[i].prime, f.prime) << values[i + 10];
        EXPECT_EQ(rows[i].size, f.size);
    }
}

TEST(ChartSeries, ChangeAndTail) {
    const std::vector<std::int32_t> values{5, -12, 3, 3};
    const std::vector<ChangeRow> all = change_rows(values, 0, 3);
    ASSERT_EQ(all.size(), 4u);
    // change is the absolute difference from the previous draw, with the first draw measured from
    // 0, so |3 − (−12)| = 15. tail is the last digit of the absolute value.
    const std::int64_t changes[] = {5, 17, 15, 0};
    const int tails[] = {5, 2, 3, 3};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(all[i].value, values[i]);
        EXPECT_EQ(all[i].change, changes[i]);
        EXPECT_EQ(all[i].tail, tails[i]);
    }
    const std::vector<ChangeRow> later = change_rows(values, 1, 2);
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0].change, 17);  // from the draw before the range
    // The magnitude 2147483648 ends in 8, so the tail is found without overflowing 32 bits.
    EXPECT_EQ(tail_of(INT32_MIN), 8);
}

}  // namespace
}  // namespace duzuvad
