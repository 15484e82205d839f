#include "engine/filter/condition_ranges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>

#include "engine/filter/candidate_values.h"
#include "engine/filter/enumeration.h"
#include "tests/engine/filter_fixtures.h"

namespace duzuvad {
namespace {

using namespace filter_fixtures;

struct Seen {
    int lo = std::numeric_limits<int>::max();
    int hi = std::numeric_limits<int>::min();
};

std::vector<int> numbers(int from, int to) {
    std::vector<int> out;
    for (int x = from; x <= to; ++x)
        out.push_back(x);
    return out;
}

// Every combination of the type evaluated by the engine after each history, for every condition
// the type can evaluate (with `only_combination`, those that read the combination alone): the
// smallest and largest value seen per slot. A quick code's value follows from its feature, so
// each feature is taken once per combination and its values are turned into the codes' values
// afterwards.
std::map<int, Seen> seen_values(const CurrentType& type,
                                const std::vector<std::vector<DrawRecord>>& histories,
                                bool only_combination) {
    const IndicatorContext ctx(type, ColdHotSettings{});
    std::map<int, Seen> seen;
    const auto note = [&seen](int slot, int v) {
        Seen& s = seen[slot];
        s.lo = std::min(s.lo, v);
        s.hi = std::max(s.hi, v);
    };
    for (const std::vector<DrawRecord>& history : histories) {
        CandidateValues values(ctx, whole(history));
        std::vector<std::pair<int, int>> quick, slow;  // slot, handle
        struct Feature {
            int id;
            std::int64_t lo;       // of its span
            std::vector<char> at;  // values seen, from lo
        };
        std::vector<Feature> features;
        const auto feature_of = [&features](int id) {
            return std::find_if(features.begin(), features.end(),
                                [id](const Feature& f) { return f.id == id; });
        };
        for (const ConditionSlot& row : main_condition_slots()) {
            if (row.code.empty() || !slot_applies(row, type.cur_zhgs)) continue;
            const int handle = values.add(row.code);
            const CandidateValues::Cost cost = values.cost(handle);
            if (only_combination && cost != CandidateValues::Cost::numbers &&
                cost != CandidateValues::Cost::shape)
                continue;
            const int feature = values.feature(handle);
            (feature < 0 ? slow : quick).emplace_back(row.slot, handle);
            if (feature >= 0 && feature_of(feature) == features.end()) {
                const CandidateValues::Span span = values.feature_span(feature);
                features.push_back(
                    {feature, span.lo,
                     std::vector<char>(static_cast<std::size_t>(span.hi - span.lo + 1))});
            }
        }
        CombinationEnumerator all(numbers(1, type.cur_zh_to), {}, type.cur_zhgs);
        all.run([&](const Combination& c) {
            for (Feature& feature : features) {
                const std::int64_t f = values.feature_value(feature.id, c) - feature.lo;
                if (f < 0 || f >= static_cast<std::int64_t>(feature.at.size())) {
                    ADD_FAILURE() << "feature value outside its span";
                    return false;
                }
                feature.at[static_cast<std::size_t>(f)] = 1;
            }
            for (auto [slot, handle] : slow)
                note(slot, values.value(handle, c));
            return true;
        });
        for (auto [slot, handle] : quick) {
            const Feature& feature = *feature_of(values.feature(handle));
            for (std::size_t f = 0; f < feature.at.size(); ++f)
                if (feature.at[f])
                    note(slot, values.value_from_feature(
                                   handle, feature.lo + static_cast<std::int64_t>(f)));
        }
    }
    return seen;
}

// A history whose newest draw is the given numbers; slot 0 spare.
std::vector<DrawRecord> after(const std::vector<int>& draw) {
    std::vector<DrawRecord> slots(2);
    slots[1][0] = 2020001;
    for (std::size_t i = 0; i < draw.size(); ++i)
        slots[1][1 + i] = draw[i];
    return slots;
}

// Every combination of small types after three histories (none, then the lowest and the highest
// draw before), so that amplitudes and the deviation reach far; every combination of the home
// game for the conditions on the combination alone.
TEST(ConditionRanges, EveryValueOfEveryCombinationIsOffered) {
    struct Case {
        int k, top;
        bool small;
    };
    const Case cases[] = {{5, 35, false}, {1, 6, true},  {2, 5, true},
                          {3, 8, true},   {4, 11, true}, {7, 12, true}};
    for (const Case& k : cases) {
        const CurrentType type = lottery(k.k, k.top);
        const TypeNumbers t = type_numbers(type);
        std::vector<std::vector<DrawRecord>> histories{after(numbers(1, k.k))};
        if (k.small) {
            histories.push_back(std::vector<DrawRecord>(1));
            histories.push_back(after(numbers(k.top - k.k + 1, k.top)));
        }
        const std::map<int, Seen> seen = seen_values(type, histories, !k.small);
        ASSERT_FALSE(seen.empty());
        for (const auto& [slot, s] : seen) {
            const ConditionSlot& row = *main_condition_slot(slot);
            const std::string what = std::string(row.caption) + " for " + std::to_string(k.k) +
                                     "/" + std::to_string(k.top) + ": seen " +
                                     std::to_string(s.lo) + ".." + std::to_string(s.hi);
            const ValueRange offered = offered_range(row, t);
            EXPECT_LE(offered.from, s.lo) << what;
            EXPECT_GE(offered.to, s.hi) << what;
            const std::optional<TypeRange> range = type_value_range(row, t);
            if (!range) continue;
            EXPECT_LE(range->range.from, s.lo) << what;
            EXPECT_GE(range->range.to, s.hi) << what;
            if (range->reached) {
                EXPECT_EQ(range->range.from, s.lo) << what;
                EXPECT_EQ(range->range.to, s.hi) << what;
            }
        }
    }
}

TEST(ConditionRanges, HomeGameSumsAndGapsReachTheirEnds) {
    const TypeNumbers home{5, 1, 35};
    struct Case {
        int slot;
        ValueRange offered;
    };
    const Case cases[] = {
        {25, {15, 165}},  // 和值: 01 02 03 04 05 to 31 … 35
        {15, {0, 10}},    // AC值 keeps the table's 10; five numbers reach 6
        {17, {1, 8}},     // 最小间距: 01 09 17 25 33
        {28, {1, 31}},    // 差值2_1: 01 32 33 34 35
        {31, {1, 31}},    // 差值5_4
        {61, {1, 34}},    // 差值5_1: 01 … 35
        {111, {1, 33}},   // 平均值
        {24, {0, 50}},    // 高尾和: 09 19 29 08 18 make 43, the table says 50
    };
    for (const Case& c : cases)
        EXPECT_EQ(offered_range(*main_condition_slot(c.slot), home), c.offered) << c.slot;
}

TEST(ConditionRanges, PositionsBeyondTheDrawDoNotApply) {
    struct Case {
        int slot;
        int position;
    };
    const Case cases[] = {
        {92, 5},   // 主号五
        {93, 6},   // 主号六
        {47, 6},   // 红号六振幅
        {127, 7},  // 主号七遗漏
        {32, 6},   // 差值6_5
        {66, 7},   // 差值7_1
        {87, 7},   // 和值7_1
        {61, 5},   // 差值5_1
        {25, 0},   // 和值
        {34, 0},   // 标准差
    };
    for (const Case& c : cases) {
        const ConditionSlot& row = *main_condition_slot(c.slot);
        EXPECT_EQ(read_position(row), c.position) << c.slot;
        EXPECT_EQ(slot_applies(row, 5), c.position <= 5) << c.slot;
        EXPECT_TRUE(slot_applies(row, 7)) << c.slot;
        if (c.position > 5) {
            EXPECT_FALSE(type_value_range(row, {5, 1, 35})) << c.slot;
        }
    }
}

// The widest ranges still fit the check list of the values 0 … 2000.
TEST(ConditionRanges, EveryOfferedRangeFitsTheCheckList) {
    for (int k = 1; k <= kMaxPick; ++k)
        for (int top = k; top <= kMaxNumber; ++top)
            for (const ConditionSlot& row : main_condition_slots()) {
                const ValueRange r = offered_range(row, {k, 1, top});
                EXPECT_GE(r.from, 0) << row.slot << " " << k << "/" << top;
                EXPECT_LE(r.from, r.to) << row.slot << " " << k << "/" << top;
                EXPECT_LT(r.to, kMaxValues) << row.slot << " " << k << "/" << top;
            }
}

}  // namespace
}  // namespace duzuvad
