/*
 * Tests for run_rotation. The fixture builds a Super Lotto workspace from seeded random draws.
 * setting() resets the filter conditions to pick candidates and bankers, and tickets() reads the
 * 1-based ResultStore back. The tests check that four-keeps-four tickets cover every four-number
 * group holding the bankers, and that five-keeps-four tickets never share four numbers. They also
 * check that tolerated failures are recorded and sorted last, and that runs are refused for wide
 * candidate sets and for a non-five-number game.
 */
#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "engine/filter/enumeration.h"
#include "engine/filter/rotation.h"
#include "tests/engine/filter_fixtures.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

using namespace filter_fixtures;

// One rotation scenario: candidates are the numbers 1..candidates, bankers are forced into every
// ticket, and guarantee picks the covering rule.
struct Setting {
    int candidates;
    std::vector<int> bankers;
    Guarantee guarantee;
};

class Rotation : public ::testing::Test {
protected:
    // The fixed seed 8 makes the history the same on every run. Records whose issue field is zero
    // are skipped rather than appended.
    Rotation() : ws(dir.path()) {
        ws.cur = super_lotto();
        std::mt19937 rng(8);
        for (const DrawRecord& r : random_history(rng, ws.cur, 25)) {
            if (r[0] == 0) continue;
            ws.s_dm.append();
            // After append() the new record's 1-based index equals record_count(), so this writes
            // the record just added.
            ws.s_dm.record_for_write(ws.s_dm.record_count()) = r;
        }
    }
    void setting(const Setting& s) {
        // Conditions are rebuilt from defaults so that one loop iteration's bankers or candidates
        // never carry into the next.
        c = FilterConditions{};
        NumberFlags sel{}, bank{};
        for (int n = 1; n <= s.candidates; ++n)
            sel[static_cast<std::size_t>(n)] = true;
        for (int b : s.bankers)
            bank[static_cast<std::size_t>(b)] = true;
        c.set_selectable(sel);
        c.set_bankers(bank, 5);
    }
    std::vector<Combination> tickets() const {
        std::vector<Combination> out;
        // ResultStore indexes from 1 through count() inclusive.
        for (int i = 1; i <= store.count(); ++i)
            out.push_back(store.at(i));
        return out;
    }

    // dir is declared before ws, so it is constructed first and its path exists when ws is built
    // from it.
    TempDir dir;
    Workspace ws;
    FilterConditions c;
    ResultStore store;
};

// Every four candidates that hold the bankers share some ticket; with one banker among 1..10
// a first ticket counted as covering five groups would leave {1 2 3 9} uncovered.
TEST_F(Rotation, FourKeepsFourCoversEveryGroup) {
    const Setting settings[] = {{10, {1}, Guarantee::four_keeps_four},
                                {9, {}, Guarantee::four_keeps_four},
                                {12, {3, 7}, Guarantee::four_keeps_four}};
    for (const Setting& s : settings) {
        setting(s);
        RunOutcome o = run_rotation(ws, c, store, {}, s.guarantee, false, nullptr);
        ASSERT_EQ(o.status, RunOutcome::Status::done) << o.message;
        // Free numbers are the candidates minus the bankers. With 10 candidates and banker 1, the
        // free numbers are 2..10, giving C(9,3) = 84 groups of four that each hold 1.
        std::vector<int> free;
        for (int n = 1; n <= s.candidates; ++n)
            if (std::find(s.bankers.begin(), s.bankers.end(), n) == s.bankers.end())
                free.push_back(n);
        CombinationEnumerator(free, s.bankers, 4).run([&](const Combination& four) {
            bool covered = false;
            for (const Combination& t : tickets())
                covered = covered || (four.mask() & ~t.mask()) == 0;
            EXPECT_TRUE(covered) << combination_line(four) << " with " << s.candidates;
            return true;
        });
        for (const Combination& t : tickets())
            for (int b : s.bankers)
                EXPECT_TRUE(t.contains(b));
    }
}

TEST_F(Rotation, FiveKeepsFourNeverRepeatsAGroup) {
    setting({11, {}, Guarantee::five_keeps_four});
    run_rotation(ws, c, store, {}, Guarantee::five_keeps_four, false, nullptr);
    ASSERT_GT(store.count(), 1);
    std::vector<Combination> t = tickets();
    for (std::size_t i = 0; i < t.size(); ++i)
        for (std::size_t j = i + 1; j < t.size(); ++j)
            EXPECT_LT(std::popcount(t[i].mask() & t[j].mask()), 4);
}

TEST_F(Rotation, FilteredTicketsPassAndFailureFreeOnesComeFirst) {
    setting({12, {}, Guarantee::four_keeps_four});
    // Slot 25 is the sum condition. Tolerant means it marks failures instead of rejecting.
    c.set_enabled(25, true);  // 和值 tolerated outside 25..40
    std::vector<std::int32_t> sums;
    for (int v = 25; v <= 40; ++v)
        sums.push_back(v);
    c.set_values(25, sums);
    c.set_tolerant(25, true);
    c.no_equal_gaps = true;
    RunOutcome o = run_rotation(ws, c, store, {}, Guarantee::four_keeps_four, true, nullptr);
    ASSERT_EQ(o.status, RunOutcome::Status::done);
    ASSERT_GT(store.count(), 0);
    bool failures_started = false;
    for (int i = 1; i <= store.count(); ++i) {
        Combination t = store.at(i);
        int sum = 0;
        for (int x : t.numbers())
            sum += x;
        // A ticket inside 25..40 records no failure (0); any other ticket records the tolerated
        // slot 25.
        EXPECT_EQ(store.failure_slot(i), sum >= 25 && sum <= 40 ? 0 : 25);
        // Once the first failing ticket is seen, a later failure-free ticket would break the
        // required ordering.
        if (store.failure_slot(i) != 0)
            failures_started = true;
        else
            EXPECT_FALSE(failures_started) << "ticket " << i;
    }
}

TEST_F(Rotation, WideCandidatesAskFirstAndOtherGamesAreRefused) {
    setting({21, {}, Guarantee::four_keeps_four});
    store.clear(5);
    store.append(make_combination({1, 2, 3, 4, 5}));
    std::string asked;
    // The prompt callback records what it was asked and returns false, which makes the run refuse.
    auto cancel = [&](const std::string& title, const std::string& text) {
        asked = title + ":" + text;
        return false;
    };
    RunOutcome o = run_rotation(ws, c, store, {}, Guarantee::four_keeps_four, false, cancel);
    EXPECT_EQ(o.status, RunOutcome::Status::refused);
    EXPECT_EQ(asked, std::string("提示:") + kWideRotationMessage);
    // The refused run must leave the single pre-existing ticket untouched.
    EXPECT_EQ(store.count(), 1);

    // After switching to a different lottery type, rotation refuses with its own message.
    ws.cur = lottery(6, 33, 1, 16);
    EXPECT_EQ(run_rotation(ws, c, store, {}, Guarantee::four_keeps_four, false, cancel).message,
              kRotationNeedsFiveMessage);
}

}  // namespace
}  // namespace duzuvad
