/*
 * Checks Workspace against a temporary data folder: open creates the type table and a one-record
 * history on first start, switch_type loads another type's history, resets transient settings and
 * rewrites the file without its predict draw, remove_predict_draw drops that draw from memory
 * only, and open reports a folder it cannot use.
 */
#include "engine/workspace.h"

#include <gtest/gtest.h>

#include "engine/data/file_io.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

TEST(Workspace, FirstStartCreatesTypeTableAndHistory) {
    TempDir dir;
    Workspace ws(dir.path());
    ASSERT_TRUE(ws.open());
    EXPECT_TRUE(ws.warnings().empty());
    EXPECT_EQ(ws.cur_cpstyle, 0);
    EXPECT_EQ(ws.current_row().name, "自定义彩种0");
    EXPECT_EQ(ws.cur.cur_zhgs, 6);
    EXPECT_EQ(ws.cur.zh_label, "主号");
    EXPECT_EQ(ws.cur.spec_label, "特别号");
    // The type table holds 21 rows of 162 bytes each.
    EXPECT_EQ(read_file_bytes(dir.path() / "database/cps.typ")->size(), 21u * 162u);
    EXPECT_EQ(ws.s_dm.record_count(), 1);
    EXPECT_EQ(ws.s_dm.field(0), 2008001);
    EXPECT_EQ(ws.partitions.high(2, 1), 16);
}

TEST(Workspace, SwitchLoadsTheOtherHistoryAndDropsAStoredPredictDraw) {
    TempDir dir;
    Workspace ws(dir.path());
    ASSERT_TRUE(ws.open());
    ws.types.cpstyles[1] = {"超级大乐透", 5, 1, 35, 2, 1, 12, 0, 1, "", ""};
    std::vector<DrawRecord> recs;
    for (int i = 0; i < 12; ++i) {
        DrawRecord r{};
        r[0] = 2020001 + i;
        recs.push_back(r);
    }
    recs.back()[0] = kPredictIssue;
    // A 12-record history whose last record carries kPredictIssue is written for row 1 before
    // switching.
    ASSERT_EQ(write_file_atomically(ws.history_path(1), t_s_dm::encode(recs)), "");
    ws.transform_style = 2;

    ASSERT_TRUE(ws.switch_type(1));
    EXPECT_EQ(ws.transform_style, 0);
    EXPECT_EQ(ws.cur.cur_fhgs, 0);  // no specials after a switch
    EXPECT_EQ(ws.cur.spec_label, "副号");
    EXPECT_EQ(ws.partitions.high(2, 1), 17);
    // The switch drops the predict record and writes the remaining 11 records of 204 bytes each
    // back to the file.
    EXPECT_EQ(ws.s_dm.record_count(), 11);
    EXPECT_EQ(read_file_bytes(ws.history_path(1))->size(), 11u * 204u);
    EXPECT_EQ(ws.s_dm.rec_no(), 2);  // 9 before the last
    // The table has 21 rows, so index 21 is refused.
    EXPECT_FALSE(ws.switch_type(21));
}

TEST(Workspace, PredictDrawIsRemovedFromMemoryOnly) {
    TempDir dir;
    Workspace ws(dir.path());
    ASSERT_TRUE(ws.open());
    ws.s_dm.append();
    ws.s_dm.set_field(0, kPredictIssue);
    // The first call removes the appended predict record; the second finds none and returns false.
    EXPECT_TRUE(ws.remove_predict_draw());
    EXPECT_EQ(ws.s_dm.record_count(), 1);
    EXPECT_FALSE(ws.remove_predict_draw());
}

TEST(Workspace, UnusableDataFolderIsReported) {
    TempDir dir;
    // A file where the data folder should be: nothing can be created below it.
    write_file_atomically(dir.path() / "data", "x");
    Workspace ws(dir.path() / "data");
    EXPECT_FALSE(ws.open());
    EXPECT_FALSE(ws.warnings().empty());
}

}  // namespace
}  // namespace duzuvad
