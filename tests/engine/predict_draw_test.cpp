/*
 * Checks import_predict_draw and remove_predict_draw against a store holding three draws.
 * Importing sorts the picks, fills the specials and writes them as one record with issue
 * kPredictIssue after the draws. It appends that record the first time and overwrites it
 * afterwards. Refused picks return a message and leave the store unchanged. Removing drops that
 * record and reports whether there was one.
 */
#include "engine/trends/predict_draw.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/data/file_io.h"
#include "engine/data/shipped_types.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

class PredictDrawTest : public ::testing::Test {
protected:
    // Three records, issues 2024001 to 2024003, each field k holding k + i; they are encoded and
    // written before load, so the store reads them from disk.
    void SetUp() override {
        store.set_file_name(dir.path() / "h.rec");
        std::vector<DrawRecord> recs;
        for (int i = 1; i <= 3; ++i) {
            DrawRecord r{};
            r[0] = 2024000 + i;
            for (int k = 1; k <= 7; ++k)
                r[static_cast<std::size_t>(k)] = k + i;
            recs.push_back(r);
        }
        ASSERT_EQ(write_file_atomically(store.file_name(), t_s_dm::encode(recs)), "");
        ASSERT_TRUE(store.load());
        // The cursor is moved off the last record to show that importing leaves it where it was.
        store.go_to(2);
    }

    TempDir dir;
    t_s_dm store;
    CurrentType type = home_game_type();
};

TEST_F(PredictDrawTest, AppendsOnceThenOverwritesAndKeepsTheCursor) {
    EXPECT_EQ(import_predict_draw(store, type, {30, 2, 17, 9, 5}), "");
    ASSERT_EQ(store.record_count(), 4);
    const DrawRecord& r = store.record(4);
    EXPECT_EQ(r[0], kPredictIssue);
    // The picks come back sorted; the specials read 1 and 2, and the field after them is 0.
    EXPECT_EQ((std::vector<int>{r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]}),
              (std::vector<int>{2, 5, 9, 17, 30, 1, 2, 0}));
    EXPECT_EQ(store.rec_no(), 2);

    // A second import rewrites record 4 instead of adding a fifth.
    EXPECT_EQ(import_predict_draw(store, type, {1, 2, 3, 4, 35}), "");
    EXPECT_EQ(store.record_count(), 4);
    EXPECT_EQ(store.record(4)[5], 35);

    EXPECT_TRUE(remove_predict_draw(store));
    EXPECT_EQ(store.record_count(), 3);
    // With no predict record left, removal reports false and changes nothing.
    EXPECT_FALSE(remove_predict_draw(store));
    EXPECT_EQ(store.record_count(), 3);
}

TEST_F(PredictDrawTest, SpecialsAreOneToS) {
    // With three specials in the type, the predicted specials are 1, 2 and 3.
    type.cur_fhgs = 3;
    ASSERT_EQ(import_predict_draw(store, type, {1, 2, 3, 4, 5}), "");
    const DrawRecord& r = store.record(4);
    EXPECT_EQ((std::vector<int>{r[6], r[7], r[8], r[9]}), (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(PredictDrawTest, RefusedPicksChangeNothing) {
    struct Case {
        std::vector<int> picks;
        const char* message;
    };
    // A wrong count, numbers outside 1 to 35 and duplicates are each refused with their own
    // message.
    const Case cases[] = {
        {{1, 2, 3, 4}, "选号区红号个数应为5个"},
        {{1, 2, 3, 4, 5, 6}, "选号区红号个数应为5个"},
        {{1, 2, 3, 4, 36}, "号码36超出1到35的范围"},
        {{0, 2, 3, 4, 5}, "号码0超出1到35的范围"},
        {{1, 2, 2, 4, 5}, "号码2重复"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(import_predict_draw(store, type, c.picks), c.message);
        EXPECT_EQ(store.record_count(), 3);
    }
}

}  // namespace
}  // namespace duzuvad
