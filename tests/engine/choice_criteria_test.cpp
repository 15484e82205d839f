/*
 * Checks current_value_for, which gives a condition slot's value at the newest real draw in the
 * workspace's draw store. It passes over candidate or predict records at the end, and gives zero
 * for a range condition, an unassigned slot or a store with no draw. The fixture loads the shared
 * real history, or appends bare issue records, before each check.
 */
#include <gtest/gtest.h>

#include "engine/filter/choice_criteria.h"
#include "tests/engine/filter_fixtures.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

using namespace filter_fixtures;

class CurrentValue : public ::testing::Test {
protected:
    CurrentValue() : ws(dir.path()) { ws.cur = super_lotto(); }
    void load_real_history() {
        const std::vector<DrawRecord>& slots = real_history();
        // Starts at 1 because entry 0 of the history is spare; the store's records are numbered
        // from 1 as well.
        for (std::size_t n = 1; n < slots.size(); ++n) {
            ws.s_dm.append();
            ws.s_dm.record_for_write(ws.s_dm.record_count()) = slots[n];
        }
    }
    void append_issue(std::int32_t issue) {
        ws.s_dm.append();
        ws.s_dm.record_for_write(ws.s_dm.record_count())[0] = issue;
    }

    TempDir dir;
    Workspace ws;
};

// The newest draw 2026095 is 04 06 08 10 14, the one before 05 14 15 17 33.
TEST_F(CurrentValue, IsTheConditionsValueAtTheNewestDraw) {
    load_real_history();
    struct Case {
        int slot;
        std::int32_t value;
    };
    const Case cases[] = {
        {25, 42},  // 和值
        {28, 2},   // 差值2_1
        {88, 4},   // 红号一
        {6, 1},    // 重号个数: 14
        {49, 42},  // 和值振幅: |42 − 84|
        {34, 0},   // 标准差 is a range condition: no indicator
        {36, 0},   // not a slot
    };
    for (const Case& c : cases)
        EXPECT_EQ(current_value_for(ws, c.slot), c.value) << c.slot;
}

TEST_F(CurrentValue, PassesOverAPredictOrCandidateRecordAtTheEnd) {
    load_real_history();
    append_issue(kCandidateIssue);
    append_issue(kPredictIssue);
    EXPECT_EQ(current_value_for(ws, 25), 42);
    EXPECT_EQ(current_value_for(ws, 88), 4);
}

// Covers an empty store, and then a store whose only record is a predict record.
TEST_F(CurrentValue, IsZeroWithoutADraw) {
    EXPECT_EQ(current_value_for(ws, 25), 0);
    append_issue(kPredictIssue);
    EXPECT_EQ(current_value_for(ws, 25), 0);
}

}  // namespace
}  // namespace duzuvad
