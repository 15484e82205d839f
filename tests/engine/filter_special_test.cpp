/*
 * Tests the special-number pages and pairing. The fixture appends 12 seeded draws and fixes the
 * newest draw's first special number at 4 and the one before at 9, so the mean and amplitude
 * conditions have known inputs. The blue filter keeps single numbers and the back filter keeps
 * pairs, both into SpecialResults. pair_results then joins main results with special results by
 * order or by every combination, and random_pairs draws random entries.
 */
#include <gtest/gtest.h>

#include "engine/filter/pairing.h"
#include "engine/filter/special_filter.h"
#include "tests/engine/filter_fixtures.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

using namespace filter_fixtures;

class SpecialPages : public ::testing::Test {
protected:
    SpecialPages() : ws(dir.path()) {
        ws.cur = super_lotto();
        std::mt19937 rng(4);
        history = random_history(rng, ws.cur, 12);
        // Field 6 is the first special number, read by the blue-page conditions that look at past
        // draws.
        history[12][6] = 4;  // the newest draw's first special number
        history[11][6] = 9;
        for (std::size_t n = 1; n < history.size(); ++n) {
            ws.s_dm.append();
            ws.s_dm.record_for_write(ws.s_dm.record_count()) = history[n];
        }
    }
    static std::vector<int> firsts(const SpecialResults& r) {
        std::vector<int> out;
        for (const SpecialResult& s : r.items)
            out.push_back(s.first);
        return out;
    }

    TempDir dir;
    Workspace ws;
    std::vector<DrawRecord> history;
    SpecialResults results;
};

TEST_F(SpecialPages, BlueFilterKeepsTheNumbersThatMeetTheConditions) {
    struct Case {
        const char* what;
        std::function<void(SpecialConditions&)> set;
        std::vector<int> kept;
    };
    // Each case sets conditions on a fresh blue page and lists the first numbers expected to
    // remain.
    const Case cases[] = {
        {"even multiples of 3",
         [](SpecialConditions& c) {
             c.set_enabled(1, true);
             c.set_choice(1, 1);
             c.set_enabled(4, true);
             c.set_values(4, {0});
         },
         {6, 12}},
        {"big half, amplitude 0..2 from the last special number 4",
         [](SpecialConditions& c) {
             c.set_enabled(3, true);
             c.set_choice(3, 0);
             c.set_enabled(7, true);
             c.set_values(7, {0, 1, 2});
         },
         {2, 3, 4, 5, 6}},
        {"two-draw mean of v and 4 within 3.5..4.5",
         [](SpecialConditions& c) {
             c.set_enabled(9, true);
             // (v + 4) / 2 within 3.5..4.5 means v + 4 within 7..9, so v is 3, 4 or 5.
             c.set_bounds(9, 3.5, 4.5);
         },
         {3, 4, 5}},
        {"three-draw mean of v, 4 and 9 within 5.0..5.4: (v + 13) / 3",
         [](SpecialConditions& c) {
             c.set_enabled(10, true);
             // (v + 13) / 3 within 5.0..5.4 means v + 13 within 15..16.2, so only v = 2 or 3
             // qualifies.
             c.set_bounds(10, 5.0, 5.4);
         },
         {2, 3}},
        {"exactly one tolerated failure",
         [](SpecialConditions& c) {
             c.set_enabled(1, true);
             c.set_choice(1, 0);  // odd
             c.set_tolerant(1, true);
             c.set_enabled(2, true);
             c.set_choice(2, 0);  // prime, 1 included
             c.set_tolerant(2, true);
             // With both conditions tolerant, exactly one failure is required.
             c.total = {true, 1, 1};
         },
         {2, 9}},
        {"a custom formula",
         [](SpecialConditions& c) {
             c.custom_enabled = true;
             // f_num1 * 2 equal to 8 or 20 keeps 4 and 10.
             c.custom.add("f_num1*2", {8, 20}, false);
         },
         {4, 10}},
    };
    for (const Case& k : cases) {
        SpecialConditions c(SpecialPage::blue);
        k.set(c);
        SpecialOutcome o = run_blue_filter(ws, c, results);
        ASSERT_TRUE(o.ran) << k.what << ": " << o.message;
        EXPECT_EQ(firsts(results), k.kept) << k.what;
        EXPECT_EQ(o.message, "过滤结果：共" + std::to_string(k.kept.size()) + "个");
        // Any draw the run adds for its own use must be gone afterwards.
        EXPECT_EQ(ws.s_dm.record_count(), 12) << "nothing stays appended";
    }

    SpecialConditions c(SpecialPage::blue);
    c.set_enabled(12, true);
    // Slot 12 has only a lower bound, so the run refuses and names the unset range.
    c.set_bounds(12, 2.0, std::nullopt);
    EXPECT_EQ(run_blue_filter(ws, c, results).message, "五期均值还未确定范围");
    ws.s_dm.append();
    // A prediction draw already present makes the blue filter refuse. Afterwards the count is back
    // to 12, so the refusal also removed that record.
    ws.s_dm.record_for_write(13)[0] = kPredictIssue;
    EXPECT_EQ(run_blue_filter(ws, SpecialConditions(SpecialPage::blue), results).message,
              kBluePredictMessage);
    EXPECT_EQ(ws.s_dm.record_count(), 12);
}

TEST_F(SpecialPages, BackFilterChecksPairsInTheEngineOrder) {
    SpecialConditions c(SpecialPage::back);
    SpecialOutcome o = run_back_filter(ws, c, results);
    // With 12 back numbers there are C(12,2) = 66 pairs, listed from {11, 12} down to {1, 2}.
    ASSERT_EQ(results.count(), 66);
    EXPECT_EQ(results.items.front(), (SpecialResult{11, 12}));
    EXPECT_EQ(results.items[1], (SpecialResult{10, 12}));
    EXPECT_EQ(results.items.back(), (SpecialResult{1, 2}));
    EXPECT_EQ(o.message, "超强组号  已得到符合条件的副号组有66个");

    c.set_enabled(5, true);  // 副区和值 13
    c.set_values(5, {13});
    run_back_filter(ws, c, results);
    // Pairs summing to 13 are (1,12), (2,11), (3,10), (4,9), (5,8) and (6,7), six in all.
    EXPECT_EQ(results.count(), 6);
    NumberFlags banker{};
    banker[5] = true;
    c.set_bankers(banker);
    run_back_filter(ws, c, results);
    // Banker 5 leaves only the sum-13 pair that contains 5.
    ASSERT_EQ(results.count(), 1);
    EXPECT_EQ(results.items[0], (SpecialResult{5, 8}));

    SpecialConditions consecutive(SpecialPage::back);
    consecutive.custom_enabled = true;
    consecutive.custom.add("f_num2-f_num1", {1}, false);
    run_back_filter(ws, consecutive, results);
    // Back numbers differing by 1 are (1,2) through (11,12), which gives 11 pairs.
    EXPECT_EQ(results.count(), 11);

    // "副区偏度" is applied although no file slot keeps it.
    SpecialCondition skew;
    skew.enabled = true;
    skew.values = {0};
    SpecialConditions none(SpecialPage::back);
    // The skew condition is passed as a separate argument, outside the page's conditions.
    run_back_filter(ws, none, results, skew);
    // Skew 0: both numbers are the newest draw's own.
    const auto low = static_cast<std::uint8_t>(std::min(history[12][6], history[12][7]));
    const auto high = static_cast<std::uint8_t>(std::max(history[12][6], history[12][7]));
    ASSERT_EQ(results.count(), 1);
    EXPECT_EQ(results.items[0], (SpecialResult{low, high}));
}

TEST(Pairing, StylesAndLimits) {
    CurrentType type = super_lotto();
    auto first = [](int) { return 0; };
    ResultStore main;
    main.clear(5);
    for (int i = 1; i <= 5; ++i)
        main.append(make_combination({i, i + 1, i + 2, i + 3, i + 4}));
    SpecialResults special;
    special.per_result = 2;
    special.items = {{1, 2}, {3, 4}};
    PairedResults paired;
    ASSERT_TRUE(pair_results(main, special, PairingStyle::in_order, type, first, paired).ok);
    std::vector<int> seconds;
    for (const PairedEntry& e : paired.items)
        seconds.push_back(e.special[0]);
    // In-order pairing cycles through the two special items: mains 1..5 get 1, 3, 1, 3, 1.
    EXPECT_EQ(seconds, (std::vector<int>{1, 3, 1, 3, 1}));
    // Pairing every main with every special gives 5 * 2 = 10 entries, grouped by main result:
    // entry index 1 is main 1 with the second special.
    PairingOutcome every = pair_results(main, special, PairingStyle::every, type, first, paired);
    EXPECT_EQ(every.message, "超强组号  已得到双区组合数有10个");
    EXPECT_EQ(paired.items[1].main, main.at(1));
    EXPECT_EQ(paired.items[1].special[0], 3);

    ResultStore many;
    many.clear(5);
    for (int i = 0; i < 300; ++i)
        many.append(make_combination({1, 2, 3, 4, 5 + i % 30}));
    SpecialResults two_hundred;
    two_hundred.items.resize(200);
    // 300 mains times 200 specials are refused with the limit message.
    EXPECT_EQ(pair_results(many, two_hundred, PairingStyle::every, type, first, paired).message,
              kPairingLimitMessage);
    // The refused call leaves the 10 entries from the previous pairing in place.
    EXPECT_EQ(paired.count(), 10) << "a refused pairing keeps the previous entries";
    EXPECT_EQ(
        pair_results(ResultStore{}, special, PairingStyle::in_order, type, first, paired).message,
        kNoMainResultsMessage);
    EXPECT_EQ(
        pair_results(main, SpecialResults{}, PairingStyle::in_order, type, first, paired).message,
        "副号没有过滤结果，请先得出副号过滤结果");

    std::mt19937 rng(1);
    RandomBelow random = [&](int n) { return static_cast<int>(rng() % n); };
    // Each random entry needs two ascending special numbers in 1..12 and five main numbers.
    ASSERT_TRUE(random_pairs(type, 200, random, paired).ok);
    for (const PairedEntry& e : paired.items) {
        EXPECT_LT(e.special[0], e.special[1]);
        EXPECT_GE(e.special[0], 1);
        EXPECT_LE(e.special[1], 12);
        EXPECT_EQ(e.main.count, 5);
    }
}

}  // namespace
}  // namespace duzuvad
