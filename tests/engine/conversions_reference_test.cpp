// The conversion table and kill against a plain rescan on raw values: every cell and every
// candidate is worked out again by scanning the rows above with a set of the values met.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/trends/conversions.h"
#include "tests/support/real_history.h"

namespace duzuvad {
namespace {

using Column = std::vector<std::int32_t>;

// How many different values `column` holds from row `from` up to the first row holding `value`
// (all of them when none does).
std::int32_t rescan(const Column& column, int from, std::int32_t value) {
    std::set<std::int32_t> met;
    for (int r = from; r >= 0; --r) {
        if (column[static_cast<std::size_t>(r)] == value) break;
        met.insert(column[static_cast<std::size_t>(r)]);
    }
    return static_cast<std::int32_t>(met.size());
}

// columns[0] the values, columns[k] conversion k.
std::vector<Column> reference_columns(const Column& values, int levels) {
    std::vector<Column> columns(static_cast<std::size_t>(levels) + 1);
    columns[0] = values;
    for (int k = 1; k <= levels; ++k) {
        const Column& above = columns[static_cast<std::size_t>(k) - 1];
        Column& column = columns[static_cast<std::size_t>(k)];
        for (int r = 0; r < static_cast<int>(values.size()); ++r)
            column.push_back(rescan(above, r - 1, above[static_cast<std::size_t>(r)]));
    }
    return columns;
}

struct ReferenceKill {
    std::map<std::int32_t, int> absolute;
    std::map<std::int32_t, int> ordinary;
    std::vector<int> absolute_columns;
    std::vector<int> ordinary_columns;
};

// The kill row r makes over conversions first … last: a column whose last two (exactly) or three
// (exactly) values are equal kills the first candidate that, as the next value, repeats them.
ReferenceKill reference_kill(const std::vector<Column>& columns, int r, int first, int last) {
    std::int32_t largest = -1;
    for (const Column& column : columns)
        for (std::int32_t v : column)
            largest = std::max(largest, v);
    const std::int32_t top = std::max<std::int32_t>(40, largest + 1);
    ReferenceKill kill;
    // Candidates share their chains from column to column: each rescan is done once per row.
    std::map<std::pair<int, std::int32_t>, std::int32_t> rescanned;
    const auto conversion = [&](int level, std::int32_t value) {
        const auto [it, added] = rescanned.try_emplace({level, value}, 0);
        if (added) it->second = rescan(columns[static_cast<std::size_t>(level) - 1], r, value);
        return it->second;
    };
    for (int k = first; k <= last; ++k) {
        const Column& column = columns[static_cast<std::size_t>(k)];
        const std::int32_t v = column[static_cast<std::size_t>(r)];
        int run = 0;
        while (r - run >= 0 && column[static_cast<std::size_t>(r - run)] == v)
            ++run;
        if (run != 2 && run != 3) continue;
        for (std::int32_t x = 0; x <= top; ++x) {
            std::int32_t c = x;
            for (int level = 1; level <= k; ++level)
                c = conversion(level, c);
            if (c != v) continue;
            if (run == 3) {
                ++kill.absolute[x];
                kill.absolute_columns.push_back(k);
            } else {
                ++kill.ordinary[x];
                kill.ordinary_columns.push_back(k);
            }
            break;
        }
    }
    return kill;
}

std::map<std::int32_t, int> as_map(const std::vector<KilledValue>& killed) {
    std::map<std::int32_t, int> out;
    for (const KilledValue& k : killed)
        out[k.value] += k.count;
    return out;
}

void expect_matches_reference(const Column& values, int first, int last) {
    const std::vector<Column> columns = reference_columns(values, last);
    const ConversionTable table = conversion_table(values, last);
    ASSERT_EQ(table.rows(), static_cast<int>(values.size()));
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c <= last; ++c)
            ASSERT_EQ(table.at(r, c),
                      columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)])
                << "row " << r << " column " << c;

    const ConversionKillRun run = conversion_kill(table, first, last);
    ASSERT_EQ(run.kills.size(), values.size());
    int judged = 0;
    int right = 0;
    for (int r = 0; r < table.rows(); ++r) {
        const ReferenceKill want = reference_kill(columns, r, first, last);
        const ConversionKill& got = run.kills[static_cast<std::size_t>(r)];
        EXPECT_EQ(as_map(got.absolute), want.absolute) << "row " << r;
        EXPECT_EQ(as_map(got.ordinary), want.ordinary) << "row " << r;
        EXPECT_EQ(got.absolute_columns, want.absolute_columns) << "row " << r;
        EXPECT_EQ(got.ordinary_columns, want.ordinary_columns) << "row " << r;
        EXPECT_TRUE(std::is_sorted(
            got.absolute.begin(), got.absolute.end(),
            [](const KilledValue& a, const KilledValue& b) { return a.value < b.value; }));
        if (r + 1 == table.rows()) {
            EXPECT_FALSE(got.right.has_value());
            continue;
        }
        const std::int32_t next = values[static_cast<std::size_t>(r) + 1];
        const bool escaped = !want.absolute.contains(next) && !want.ordinary.contains(next);
        ASSERT_TRUE(got.right.has_value()) << "row " << r;
        EXPECT_EQ(*got.right, escaped) << "row " << r;
        ++judged;
        right += escaped ? 1 : 0;
    }
    EXPECT_EQ(run.judged, judged);
    EXPECT_EQ(run.right, right);
}

TEST(ConversionsReference, RandomSeriesMatchTheRescan) {
    std::mt19937 rng(20261215);
    struct Case {
        int rows;
        int top;  // values 0 … top
        int first;
        int last;
    };
    // Few values repeat often (many kills); wide values and gaps above 40 test the candidates.
    const Case cases[] = {{120, 2, 1, 12}, {150, 6, 3, 9}, {100, 60, 1, 8},
                          {60, 0, 1, 5},   {1, 5, 1, 3},   {80, 200, 2, 6}};
    for (const Case& c : cases) {
        std::uniform_int_distribution<std::int32_t> value(0, c.top);
        Column values;
        for (int i = 0; i < c.rows; ++i)
            values.push_back(value(rng));
        SCOPED_TRACE(testing::Message() << c.rows << " rows of 0-" << c.top);
        expect_matches_reference(values, c.first, c.last);
    }
}

// 极和 (smallest plus largest main number) of the last few hundred real draws.
TEST(ConversionsReference, RealHistoryMatchesTheRescan) {
    const std::vector<DrawRecord>& slots = test_data::real_history_slots();
    ASSERT_GT(slots.size(), 301u);
    Column values;
    for (std::size_t n = slots.size() - 300; n < slots.size(); ++n) {
        const DrawRecord& d = slots[n];
        const auto [low, high] = std::minmax({d[1], d[2], d[3], d[4], d[5]});
        values.push_back(low + high);
    }
    EXPECT_EQ(values.back(), 18);  // 04 … 14
    expect_matches_reference(values, 1, 40);
}

}  // namespace
}  // namespace duzuvad
