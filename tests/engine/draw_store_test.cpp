/*
 * Tests t_s_dm, a store of fixed-size draw records kept in a file. Each record has 51 four-byte
 * fields, 204 bytes, with the issue in field 0. The store keeps a 1-based cursor (0 when empty),
 * eof and bof flags, and a state of browse, edit or find that decides which calls are allowed.
 * save sorts by issue and writes a temporary file beside the target. The fixture points each store
 * at a file in a temporary folder.
 */
#include "engine/data/draw_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/file_io.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// The issue goes in field 0 and the numbers from field 1 on. Value-initialisation zeroes every
// other field.
DrawRecord draw(std::int32_t issue, std::vector<int> numbers = {}) {
    DrawRecord r{};
    r[0] = issue;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        r[i + 1] = numbers[i];
    return r;
}

class DrawStoreTest : public ::testing::Test {
protected:
    void SetUp() override { store.set_file_name(dir.path() / "h.rec"); }

    // Writes the issues to the file and loads them.
    void load_issues(const std::vector<std::int32_t>& issues) {
        std::vector<DrawRecord> recs;
        for (auto i : issues)
            recs.push_back(draw(i, {1, 2, 3, 4, 5}));
        // Writing the file directly means load is tested against encode output rather than against
        // save.
        ASSERT_EQ(write_file_atomically(store.file_name(), t_s_dm::encode(recs)), "");
        ASSERT_TRUE(store.load());
    }

    TempDir dir;
    t_s_dm store;
};

// A default-constructed store is empty with both eof and bof set. Reading a field with no current
// record gives 0.
TEST_F(DrawStoreTest, CreateIsEmptyBrowseWithBothFlags) {
    t_s_dm s;
    EXPECT_EQ(s.record_count(), 0);
    EXPECT_EQ(s.rec_no(), 0);
    EXPECT_EQ(s.capacity(), 0);
    EXPECT_EQ(s.state(), t_s_dm::browse);
    EXPECT_TRUE(s.eof());
    EXPECT_TRUE(s.bof());
    EXPECT_EQ(s.field(0), 0);
}

// Loading a missing file creates it with one default draw: issue 2008001, fields 1 to 10 holding 1
// to 10, and the remaining fields zero. The cursor sits on that record, which is also the last
// one, so eof is set.
TEST_F(DrawStoreTest, LoadOfMissingFileWritesOneDefaultDraw) {
    ASSERT_TRUE(store.load());
    auto bytes = read_file_bytes(store.file_name());
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 204u);
    EXPECT_EQ(get_i32(bytes->data()), 2008001);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(get_i32(bytes->data() + 4 * i), i);
    for (int i = 11; i < 51; ++i)
        EXPECT_EQ(get_i32(bytes->data() + 4 * i), 0);
    EXPECT_EQ(store.record_count(), 1);
    EXPECT_EQ(store.rec_no(), 1);
    EXPECT_TRUE(store.eof());
}

// A failed load returns false and sets last_error, but keeps the two records already loaded.
TEST_F(DrawStoreTest, LoadFailureKeepsFormerContents) {
    load_issues({2020001, 2020002});
    store.set_file_name(dir.path() / "no-such-folder" / "h.rec");
    EXPECT_FALSE(store.load());
    EXPECT_EQ(store.record_count(), 2);
    EXPECT_FALSE(store.last_error().empty());
}

// After two whole records (408 bytes), 100 stray bytes are dropped. The load still succeeds but
// records an error, and the cursor ends on the last whole record.
TEST_F(DrawStoreTest, TrailingPartialRecordIsIgnoredAndReported) {
    std::string bytes = t_s_dm::encode({draw(2020001), draw(2020002)}) + std::string(100, 'x');
    ASSERT_EQ(write_file_atomically(store.file_name(), bytes), "");
    ASSERT_TRUE(store.load());
    EXPECT_EQ(store.record_count(), 2);
    EXPECT_EQ(store.field(0), 2020002);
    EXPECT_FALSE(store.last_error().empty());
}

TEST_F(DrawStoreTest, SetFieldFollowsTheState) {
    load_issues({2020001});
    std::vector<std::string> messages;
    store.set_message_sink([&](const std::string& m) { messages.push_back(m); });
    // set_field works only in edit state. In browse state it returns false, leaves the value alone
    // and sends exactly one message to the sink.
    EXPECT_FALSE(store.set_field(1, 99));  // browse after load
    EXPECT_EQ(store.field(1), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "现在不是修改状态，不能修改字段值");

    store.begin_edit();
    EXPECT_TRUE(store.set_field(1, 99));
    EXPECT_EQ(store.field(1), 99);
    // Indices outside 0-50 are rejected, and reading them gives 0.
    EXPECT_FALSE(store.set_field(51, 7));  // outside the record: ignored
    EXPECT_FALSE(store.set_field(-1, 7));
    EXPECT_EQ(store.field(51), 0);
    EXPECT_EQ(store.field(-1), 0);
}

TEST_F(DrawStoreTest, MovesClampAndReportWhatMoved) {
    load_issues({2020001, 2020002, 2020003, 2020004, 2020005, 2020006});
    store.go_to(5);
    // move_by clamps the move and returns the distance actually moved. From record 5, a move of
    // -12 stops at record 1 after moving -4.
    EXPECT_EQ(store.move_by(-12), -4);
    EXPECT_EQ(store.rec_no(), 1);
    EXPECT_TRUE(store.bof());
    store.last();
    EXPECT_EQ(store.move_by(3), 0);
    EXPECT_TRUE(store.eof());
    EXPECT_EQ(store.move_by(-2), -2);
    EXPECT_EQ(store.rec_no(), 4);
    EXPECT_FALSE(store.eof());

    // An out-of-range go_to is ignored. next at the end stays on the last record with eof set, and
    // prior at the start stays on record 1 with bof set.
    store.go_to(9);  // out of range: nothing changes
    EXPECT_EQ(store.rec_no(), 4);
    store.next();
    store.next();
    store.next();
    EXPECT_EQ(store.rec_no(), 6);
    EXPECT_TRUE(store.eof());
    store.first();
    store.prior();
    EXPECT_EQ(store.rec_no(), 1);
    EXPECT_TRUE(store.bof());
}

TEST_F(DrawStoreTest, FindByIssueAndSeekIdiom) {
    load_issues({2020001, 2020003, 2020005, 2020007, 2020009});
    store.go_to(2);
    // A failed seek leaves the cursor on record 2 but puts the store in find_state.
    EXPECT_FALSE(store.seek_issue(2020004));
    EXPECT_EQ(store.rec_no(), 2);
    EXPECT_EQ(store.state(), t_s_dm::find_state);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(store.seek_issue(2020001 + 2 * (n - 1)));
        EXPECT_EQ(store.rec_no(), n);
    }
    store.begin_edit();
    // find works only in find_state, so after begin_edit it fails.
    EXPECT_FALSE(store.find());  // only in find state
}

TEST_F(DrawStoreTest, AppendSmallerIssueSortsOnSave) {
    load_issues({2020001, 2020005});
    store.append();
    EXPECT_EQ(store.state(), t_s_dm::edit);
    store.set_field(0, 2020003);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(store.state(), t_s_dm::browse);
    // Saving sorts 2020003 into position 2. The cursor stays at position 3, which now holds
    // 2020005.
    EXPECT_EQ(store.rec_no(), 3);
    EXPECT_EQ(store.field(0), 2020005);
    t_s_dm reread;
    reread.set_file_name(store.file_name());
    ASSERT_TRUE(reread.load());
    ASSERT_EQ(reread.record_count(), 3);
    EXPECT_EQ(reread.record(1)[0], 2020001);
    EXPECT_EQ(reread.record(2)[0], 2020003);
    EXPECT_EQ(reread.record(3)[0], 2020005);
}

TEST_F(DrawStoreTest, SortKeepsOrderOfEqualIssues) {
    load_issues({2020002});
    for (int tag : {7, 8}) {
        store.append();
        store.set_field(0, 2020001);
        store.set_field(1, tag);
    }
    store.save();
    // The sort is stable: the two 2020001 records keep their append order, tag 7 before tag 8.
    EXPECT_EQ(store.record(1)[1], 7);
    EXPECT_EQ(store.record(2)[1], 8);
    EXPECT_EQ(store.record(3)[0], 2020002);
}

TEST_F(DrawStoreTest, AppendedRecordStartsFromZeros) {
    load_issues({2020001, 2020002});
    store.go_to(2);
    store.delete_current(false);
    store.append();
    // The new record is all zeros, not a copy of the deleted record.
    for (int i = 0; i < 51; ++i)
        EXPECT_EQ(store.field(i), 0) << i;
}

TEST_F(DrawStoreTest, DeleteRules) {
    load_issues({2020001, 2020002, 2020003, 2020004, 2020005});
    store.last();
    store.delete_current(false);
    EXPECT_EQ(store.record_count(), 4);
    // Deleting the fifth of five records leaves four, with the cursor on 3.
    EXPECT_EQ(store.rec_no(), 3);

    store.go_to(2);
    store.delete_current(false);
    EXPECT_EQ(store.record_count(), 3);
    EXPECT_EQ(store.rec_no(), 2);
    // Deleting a middle record leaves the cursor on the same position, which now holds the
    // following issue.
    EXPECT_EQ(store.field(0), 2020003);

    store.go_to(3);
    store.delete_current(false);
    store.last();
    store.delete_current(false);  // two left: the cursor stays on the only one
    EXPECT_EQ(store.record_count(), 1);
    EXPECT_EQ(store.rec_no(), 1);

    // With true, deleting the last remaining record also writes the file, leaving it at zero
    // bytes. The cursor drops to 0 with both eof and bof set.
    store.delete_current(true);
    EXPECT_TRUE(store.is_empty());
    EXPECT_EQ(store.rec_no(), 0);
    EXPECT_TRUE(store.eof());
    EXPECT_TRUE(store.bof());
    EXPECT_EQ(read_file_bytes(store.file_name())->size(), 0u);
}

TEST_F(DrawStoreTest, CapacityGrowsAndShrinksInSteps) {
    // clear(false) empties the store without touching the file.
    store.clear(false);
    EXPECT_EQ(store.capacity(), 0);
    for (int i = 0; i < 999; ++i)
        store.append();
    // Capacity grows in steps of 1000. After 999 appends it is 1000, and the 1000th record doubles
    // it to 2000. Dropping back to 999 records returns it to 1000.
    EXPECT_EQ(store.capacity(), 1000);
    store.append();
    EXPECT_EQ(store.record_count(), 1000);
    EXPECT_EQ(store.capacity(), 2000);
    store.delete_current(false);
    EXPECT_EQ(store.record_count(), 999);
    EXPECT_EQ(store.capacity(), 1000);
}

TEST_F(DrawStoreTest, ClearWithSaveWritesAnEmptyFile) {
    load_issues({2020001, 2020002});
    ASSERT_TRUE(store.clear(true));
    EXPECT_TRUE(store.is_empty());
    EXPECT_EQ(store.capacity(), 0);
    EXPECT_EQ(read_file_bytes(store.file_name())->size(), 0u);
    // A zero-byte file loads as an empty store, unlike a missing file, which gets the default
    // draw.
    EXPECT_TRUE(store.load());  // an empty file is an empty history, not a missing one
    EXPECT_TRUE(store.is_empty());
}

TEST_F(DrawStoreTest, FailedSaveReportsAndLeavesTheOldFileWhole) {
    load_issues({2020001});
    // A folder standing where the temporary file must go makes the write fail, even for root.
    std::filesystem::path blocker = store.file_name();
    // The folder takes the temporary file's name, which is the target path plus .tmp and the
    // process id.
    blocker += ".tmp" + std::to_string(::getpid());
    std::filesystem::create_directory(blocker);
    store.begin_edit();
    store.set_field(1, 33);
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.last_error().empty());
    t_s_dm reread;
    reread.set_file_name(store.file_name());
    ASSERT_TRUE(reread.load());
    // Field 1 still reads 1 after the failed save, so the original file was left unchanged.
    EXPECT_EQ(reread.field(1), 1);
}

}  // namespace
}  // namespace duzuvad
