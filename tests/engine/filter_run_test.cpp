/*
 * Tests the main-number filter runs: plain, continue, random pick and batch. The fixture appends
 * 30 seeded random draws (history[0] is never appended) and leaves the cursor on record 10.
 * history_intact() compares the count, every record and the cursor with the originals, so each
 * test can prove that a run temporarily changes the draw table but always puts it back. Results
 * are read from the 1-based ResultStore through rows().
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/filter/filter_run.h"
#include "tests/engine/filter_fixtures.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

using namespace filter_fixtures;

// Only the issue field is set, to kPredictIssue. The rest of the new record keeps whatever
// append() gave it.
void ws_append_predict(Workspace& ws) {
    ws.s_dm.append();
    ws.s_dm.record_for_write(ws.s_dm.record_count())[0] = kPredictIssue;
}

class FilterRun : public ::testing::Test {
protected:
    FilterRun() : ws(dir.path()) {
        ws.cur = super_lotto();
        std::mt19937 rng(3);
        history = random_history(rng, ws.cur, 30);
        // history is 1-based, so index 0 is skipped and record n mirrors history[n].
        for (std::size_t n = 1; n < history.size(); ++n) {
            ws.s_dm.append();
            ws.s_dm.record_for_write(ws.s_dm.record_count()) = history[n];
        }
        // The cursor is moved off the last record so that history_intact() can tell whether a run
        // restored the position as well as the records.
        ws.s_dm.go_to(10);
    }
    void only_candidates(std::vector<int> numbers) {
        NumberFlags f{};
        for (int n : numbers)
            f[static_cast<std::size_t>(n)] = true;
        c.set_selectable(f);
    }
    std::vector<std::vector<int>> rows() const {
        std::vector<std::vector<int>> out;
        for (int i = 1; i <= store.count(); ++i)
            out.push_back(store.at(i).numbers());
        return out;
    }
    bool history_intact() const {
        // The count is checked first, which also guards the record(n) reads that follow.
        if (ws.s_dm.record_count() != static_cast<int>(history.size()) - 1) return false;
        for (int n = 1; n < static_cast<int>(history.size()); ++n)
            if (ws.s_dm.record(n) != history[static_cast<std::size_t>(n)]) return false;
        return ws.s_dm.rec_no() == 10;
    }

public:
    TempDir dir;
    Workspace ws;
    std::vector<DrawRecord> history;
    FilterConditions c;
    ResultStore store;
};

TEST_F(FilterRun, SevenCandidatesInTheEngineOrder) {
    only_candidates({1, 2, 3, 4, 5, 6, 7});
    ASSERT_EQ(run_plain_filter(ws, c, store, {}).status, RunOutcome::Status::done);
    // C(7,5) = 21 combinations of 1..7. The engine order starts at {3..7} and ends at {1..5}.
    ASSERT_EQ(store.count(), 21);
    EXPECT_EQ(rows().front(), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(rows()[1], (std::vector<int>{2, 4, 5, 6, 7}));
    EXPECT_EQ(rows().back(), (std::vector<int>{1, 2, 3, 4, 5}));

    NumberFlags banker{};
    banker[7] = true;
    c.set_bankers(banker, 5);
    run_plain_filter(ws, c, store, {});
    // With banker 7 the other four come from 1..6: C(6,4) = 15. Rows are ascending, so 7 is always
    // last.
    ASSERT_EQ(store.count(), 15);
    for (const auto& r : rows())
        EXPECT_EQ(r.back(), 7);
    EXPECT_TRUE(history_intact());
}

TEST_F(FilterRun, TotalToleranceCountsTheToleratedFailures) {
    only_candidates({1, 2, 3, 4, 5, 6, 7, 8});
    // Slots 88, 89 and 90 require the first, second and third numbers to be 1, 2 and 3, with
    // values slot - 87.
    for (int slot : {88, 89, 90}) {  // first, second and third number 1, 2 and 3
        c.set_enabled(slot, true);
        c.set_values(slot, {slot - 87});
        c.set_tolerant(slot, true);
    }
    // Only combinations failing between one and two of the tolerated conditions are kept, as the
    // brute-force count below mirrors.
    c.total = {true, 1, 2};
    run_plain_filter(ws, c, store, {}, true);
    int expected = 0;
    for (const auto& r : rows())
        EXPECT_TRUE(r[0] != 1 || r[1] != 2 || r[2] != 3) << "failing none is too few";
    // The loop variables skip c because c is the conditions member. Only a, b and d, the first
    // three numbers, matter for the failures.
    for (int a = 1; a <= 8; ++a)
        for (int b = a + 1; b <= 8; ++b)
            for (int d = b + 1; d <= 8; ++d)
                for (int e = d + 1; e <= 8; ++e)
                    for (int f = e + 1; f <= 8; ++f) {
                        int failures = (a != 1) + (b != 2) + (d != 3);
                        expected += failures >= 1 && failures <= 2;
                    }
    EXPECT_EQ(store.count(), expected);
    for (int i = 1; i <= store.count(); ++i) {
        Combination r = store.at(i);
        // failure_slot holds the last failing slot in check order. For example, {1, 2, 4, 5, 6}
        // fails only the third-number check, so it records 90.
        int last = r.n[2] != 3 ? 90 : r.n[1] != 2 ? 89 : 88;  // 主号三 is checked after 主号二
        EXPECT_EQ(store.failure_slot(i), last);
    }
}

// Without the total tolerance a tolerated range rejects nothing; it only names the last failure.
TEST_F(FilterRun, ToleratedRangesRejectNothingWithoutTheTotalTolerance) {
    // 10 candidates give C(10,5) = 252 combinations, the count expected when nothing is rejected.
    only_candidates({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    auto range = [&](int slot, int from, int to, bool tolerant) {
        c.set_enabled(slot, true);
        c.set_bounds(slot, from, to);
        c.set_tolerant(slot, tolerant);
    };
    // The strict range must keep some combinations but not all, so that the tolerant comparison
    // below is meaningful.
    range(kStdDevSlot, 2, 3, false);
    run_plain_filter(ws, c, store, {});
    const std::vector<std::vector<int>> within = rows();
    ASSERT_GT(within.size(), 0u);
    ASSERT_LT(within.size(), 252u);

    range(kStdDevSlot, 2, 3, true);
    run_plain_filter(ws, c, store, {});
    EXPECT_EQ(store.count(), 252);
    // With the extra true argument, kept rows carry failure slots: 0 inside the strict set,
    // kStdDevSlot outside it.
    run_plain_filter(ws, c, store, {}, true);
    ASSERT_EQ(store.count(), 252);
    for (int i = 1; i <= store.count(); ++i) {
        const bool inside =
            std::find(within.begin(), within.end(), store.at(i).numbers()) != within.end();
        EXPECT_EQ(store.failure_slot(i), inside ? 0 : kStdDevSlot);
    }

    // Beside a strict range, the tolerated one leaves the strict one's bounds alone.
    range(kStdDevSlot, 2, 3, false);
    // The tolerated 40..41 coefficient range must not narrow the rows the strict
    // standard-deviation range keeps.
    range(kVariationSlot, 40, 41, true);
    run_plain_filter(ws, c, store, {});
    EXPECT_EQ(rows(), within);
}

TEST_F(FilterRun, RefusalsLeaveTheResultsAlone) {
    // One ticket is stored so each case can prove a refusal leaves the results unchanged.
    store.clear(5);
    store.append(make_combination({1, 2, 3, 4, 5}));
    struct Case {
        const char* what;
        std::function<void(FilterRun&)> arrange;
        std::int32_t issue;
        const char* message;
    };
    const Case cases[] = {
        {"predict draw", [](FilterRun& t) { ws_append_predict(t.ws); }, 0,
         kPredictBeforeFilterMessage},
        {"std dev bound",
         [](FilterRun& t) {
             // Slot 34 is given only a lower bound; the refusal names the unfinished range.
             t.c.set_enabled(34, true);
             t.c.set_bounds(34, 3, std::nullopt);
         },
         0, "标准差还未确定范围"},
        {"variation bound",
         [](FilterRun& t) {
             t.c.set_enabled(35, true);
             t.c.set_bounds(35, std::nullopt, 30);
         },
         0, "离散系数还未确定范围"},
        {"unknown issue", [](FilterRun&) {}, 1999001, "期号1999001不存在"},
        // A five-number draw has no sixth number: the condition would reject everything.
        {"sixth number",
         [](FilterRun& t) {
             // Slot 88 is also set to show that only the inapplicable slot is named in the
             // message.
             t.c.set_enabled(93, true);
             t.c.set_values(93, {30});
             t.c.set_enabled(88, true);
             t.c.set_values(88, {1});
         },
         0, "条件“主号六”不适用于当前彩种（每注只有5个主号），请先取消该条件再过滤"},
        {"differences past the fifth number",
         [](FilterRun& t) {
             // Both slots are named even though they are tolerant.
             for (int slot : {32, 66}) {
                 t.c.set_enabled(slot, true);
                 t.c.set_tolerant(slot, true);
                 t.c.set_values(slot, {3});
             }
             t.c.set_enabled(94, true);  // no values: not applied, not named
         },
         0, "条件“差值6_5”、“差值7_1”不适用于当前彩种（每注只有5个主号），请先取消这些条件再过滤"},
    };
    for (const Case& k : cases) {
        // Conditions are reset so each case refuses for its own reason alone.
        c = FilterConditions{};
        k.arrange(*this);
        RunSettings s;
        s.filter_issue = k.issue;
        RunOutcome o = run_plain_filter(ws, c, store, s);
        EXPECT_EQ(o.status, RunOutcome::Status::refused) << k.what;
        EXPECT_EQ(o.message, k.message) << k.what;
        EXPECT_EQ(store.count(), 1) << k.what;
        EXPECT_FALSE(ws.s_dm.seek_issue(kPredictIssue)) << "the predict draw is cleared";
        // The cursor is put back before history_intact(), so this check effectively compares the
        // records and their count.
        ws.s_dm.go_to(10);
        EXPECT_TRUE(history_intact()) << k.what;
    }
}

TEST_F(FilterRun, HistoryIsSetAsideAndPutBackOnEveryWayOut) {
    only_candidates({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // The repeat count compares each row with the draw before the filter issue, so the run must
    // see only earlier draws.
    c.set_enabled(6, true);  // 重号个数: depends on the draw before the filter issue
    c.set_values(6, {2});
    RunSettings s;
    // history[21]'s issue is the filter issue; record 20 is the draw just before it.
    s.filter_issue = history[21][0];
    std::vector<int> seen_counts;
    s.progress = [&](std::int64_t, std::int64_t) {
        seen_counts.push_back(ws.s_dm.record_count());
        return true;
    };
    run_plain_filter(ws, c, store, s);
    // The progress callback saw only 20 records, so history[21] and later draws were set aside
    // while the run was going.
    EXPECT_EQ(seen_counts.back(), 20);  // only draws before the filter issue during the run
    EXPECT_TRUE(history_intact());
    for (const auto& r : rows()) {
        int repeats = 0;
        for (int x : r)
            for (int j = 1; j <= 5; ++j)
                repeats += history[20][static_cast<std::size_t>(j)] == x;
        // Every kept row shares exactly two numbers with history[20]'s five main numbers.
        EXPECT_EQ(repeats, 2);
    }

    only_candidates({});
    NumberFlags all{};
    for (int n = 1; n <= 35; ++n)
        all[static_cast<std::size_t>(n)] = true;
    c.set_selectable(all);
    // All 35 numbers give 324632 combinations. The callback returns false from 65536 on, stopping
    // the run partway through.
    s.progress = [](std::int64_t done, std::int64_t) { return done < 65536; };
    EXPECT_EQ(run_plain_filter(ws, c, store, s).status, RunOutcome::Status::stopped);
    EXPECT_TRUE(history_intact());
    // A throwing callback escapes run_plain_filter, yet the history must still be restored.
    s.progress = [](std::int64_t, std::int64_t) -> bool { throw std::runtime_error("stop"); };
    EXPECT_THROW(run_plain_filter(ws, c, store, s), std::runtime_error);
    EXPECT_TRUE(history_intact());
}

TEST_F(FilterRun, PastDrawsAreRejectedExactly) {
    std::vector<int> past;
    // past holds the main numbers of the last appended draw.
    for (int j = 1; j <= 5; ++j)
        past.push_back(history[30][static_cast<std::size_t>(j)]);
    std::vector<int> candidates = past;
    // The other candidates are the smallest numbers not in past, up to nine in all. This
    // guarantees that past is one of the C(9,5) = 126 combinations.
    for (int n = 1; candidates.size() < 9; ++n)
        if (std::find(past.begin(), past.end(), n) == past.end()) candidates.push_back(n);
    std::sort(candidates.begin(), candidates.end());
    only_candidates(candidates);
    run_plain_filter(ws, c, store, {});
    const int all = store.count();
    c.no_history = true;
    run_plain_filter(ws, c, store, {});
    // no_history removes exactly that one past draw and nothing else.
    EXPECT_EQ(store.count(), all - 1);
    for (const auto& r : rows())
        EXPECT_NE(r, past);
}

TEST_F(FilterRun, ContinueFilterAfterABankerIsAdded) {
    only_candidates({1, 2, 3, 4, 5, 6, 7, 8});
    const RunOutcome plain = run_plain_filter(ws, c, store, {});
    // C(8,5) = 56 combinations of 1..8.
    ASSERT_EQ(store.count(), 56);
    // The elapsed time is counted in milliseconds and named so.
    EXPECT_EQ(plain.message, "超强组号  筛选耗时" + std::to_string(plain.elapsed_ms) +
                                 "毫秒  已得到符合条件的红号组有56个");
    NumberFlags banker{};
    banker[4] = true;
    c.set_bankers(banker, 5);
    RunOutcome o = run_continue_filter(ws, c, store, {});
    // Continuing with banker 4 filters the 56 stored rows down to the C(7,4) = 35 that contain 4.
    EXPECT_EQ(o.passes, 35);
    EXPECT_EQ(store.count(), 35);
    for (const auto& r : rows())
        EXPECT_NE(std::find(r.begin(), r.end(), 4), r.end());
    EXPECT_EQ(o.message, "超强组号  筛选耗时" + std::to_string(o.elapsed_ms) +
                             "毫秒  已得到符合条件的主号组有35个  系统保留的记录个数35");
}

TEST_F(FilterRun, RandomPicksRepeatWithTheSameGenerator) {
    // The generator is held through a shared_ptr, so each copy of the RandomBelow lambda advances
    // the same seeded state. Each call to seeded() restarts from seed 42.
    auto seeded = [] {
        auto rng = std::make_shared<std::mt19937>(42);
        return RandomBelow([rng](int n) { return static_cast<int>((*rng)() % n); });
    };
    run_random_pick(ws, c, store, {}, 10, false, seeded());
    std::vector<std::vector<int>> first = rows();
    ASSERT_EQ(first.size(), 10u);
    run_random_pick(ws, c, store, {}, 10, false, seeded());
    EXPECT_EQ(rows(), first);

    only_candidates({1, 2, 3, 4, 5, 6, 7});
    run_plain_filter(ws, c, store, {});
    std::vector<std::vector<int>> all = rows();
    // With true, picks are drawn from the 21 stored results, so each pick must be one of them.
    run_random_pick(ws, c, store, {}, 5, true, seeded());
    ASSERT_EQ(store.count(), 5);
    for (const auto& r : rows())
        EXPECT_NE(std::find(all.begin(), all.end(), r), all.end());
    run_random_pick(ws, c, store, {}, 500, true, seeded());
    // Asking for 500 from 21 stored results yields 21.
    EXPECT_EQ(store.count(), 21);
}

TEST_F(FilterRun, EveryRunSavesItsConditionsIntoTheRing) {
    RestoreRing ring;
    RunSettings s;
    s.ring = &ring;
    only_candidates({1, 2, 3, 4, 5, 6});
    run_plain_filter(ws, c, store, s);
    run_continue_filter(ws, c, store, s);
    // The run's conditions were written as hfset1.zh in the workspace directory.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "hfset1.zh"));
    EXPECT_EQ(ring.steps(), 1);
    // A stopped run leaves the previous results, so it is no step to go back to.
    NumberFlags all{};
    for (int n = 1; n <= 35; ++n)
        all[static_cast<std::size_t>(n)] = true;
    c.set_selectable(all);
    // Returning false at the first progress call stops the run at once.
    s.progress = [](std::int64_t, std::int64_t) { return false; };
    EXPECT_EQ(run_plain_filter(ws, c, store, s).status, RunOutcome::Status::stopped);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "hfset2.zh"));
    EXPECT_EQ(ring.steps(), 1);
}

TEST_F(FilterRun, BatchFilterRunsTheFilesInTurn) {
    FilterConditions first, second;
    NumberFlags sel{};
    for (int n = 1; n <= 9; ++n)
        sel[static_cast<std::size_t>(n)] = true;
    first.set_selectable(sel);
    second = first;
    NumberFlags banker{};
    banker[2] = true;
    second.set_bankers(banker, 5);
    ASSERT_TRUE(save_main_conditions(dir.path() / "a.zh", first, {1, 35}).ok);
    ASSERT_TRUE(save_main_conditions(dir.path() / "b.zh", second, {1, 35}).ok);
    // missing.zh does not exist and is skipped, so only a.zh and b.zh count as run.
    BatchOutcome o = run_batch_filter(
        ws, {dir.path() / "a.zh", dir.path() / "missing.zh", dir.path() / "b.zh"}, c, store, {});
    EXPECT_EQ(o.message, "批量过滤完毕");
    EXPECT_EQ(o.files_run, 2);
    // b.zh runs last and its banker 2 applies: C(8,4) = 70 combinations of 1..9 contain 2.
    EXPECT_EQ(store.count(), 70);  // of the 126 combinations of 1..9, those holding 2
    // The conditions passed in end up holding the last file's bankers.
    EXPECT_EQ(c.banker_numbers(35), std::vector<int>{2});
}

}  // namespace
}  // namespace duzuvad
