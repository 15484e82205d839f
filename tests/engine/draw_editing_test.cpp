/*
 * Tests add_typed_draw and modify_draw. Both take three text boxes: the issue, the main numbers
 * separated by dashes, and the specials separated by dashes. They check the boxes against the game
 * type and return an empty string on success or a message naming the first problem. The fixture
 * store holds the single draw 2020001, so a second draw can be added or clash with it.
 */
#include "engine/maintenance/draw_editing.h"

#include <gtest/gtest.h>

#include "engine/data/shipped_types.h"
#include "engine/maintenance/draw_text.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

class DrawEditingTest : public ::testing::Test {
protected:
    void SetUp() override {
        type = home_game_type();
        store.set_file_name(dir.path() / "h.rec");
        import_draws(store, parse_draw_text("2020001 01 02 03 04 05 01 02\n", {type, true}).draws,
                     true);
    }
    TempDir dir;
    t_s_dm store;
    CurrentType type;
};

TEST_F(DrawEditingTest, TypedDrawIsCheckedAndStoredAscending) {
    // The boxes may contain spaces and single digits in any order. Both parts are stored
    // ascending: 35-07-3-20-11 becomes 3 7 11 20 35, and 11-02 becomes 2 11. typed_draw_of formats
    // them back as two-digit values.
    EXPECT_EQ(add_typed_draw(store, {" 2020002 ", "35-07- 3-20-11", "11-02"}, type), "");
    ASSERT_EQ(store.record_count(), 2);
    const DrawRecord& r = store.record(2);
    EXPECT_EQ((std::vector<int>(r.begin(), r.begin() + 8)),
              (std::vector<int>{2020002, 3, 7, 11, 20, 35, 2, 11}));
    EXPECT_EQ(typed_draw_of(r, type).main_numbers, "03-07-11-20-35");
    EXPECT_EQ(typed_draw_of(r, type).special_numbers, "02-11");
}

TEST_F(DrawEditingTest, BadBoxesGiveTheirMessages) {
    struct Case {
        TypedDraw typed;
        std::string message;
    };
    // The cases cover: an issue that is not seven digits, a blank specials box, the wrong count or
    // non-numeric main numbers, 36 above 35, a duplicate main number, a special of 13 above 12,
    // and an issue the store already holds.
    const Case cases[] = {
        {{"202002", "01-02-03-04-05", "01-02"}, "期数必须是七位比如2009001"},
        {{"20200x2", "01-02-03-04-05", "01-02"}, "期数必须是七位比如2009001"},
        {{"2020002", "01-02-03-04-05", " "}, "请输入副号"},
        {{"2020002", "01-02-03-04", "01-02"}, "主号必须是5个数字，用-分隔"},
        {{"2020002", "01-02-03-04-x", "01-02"}, "主号必须是5个数字，用-分隔"},
        {{"2020002", "01-02-03-04-36", "01-02"}, "主号号码36超出取值范围1-35"},
        {{"2020002", "01-02-03-04-04", "01-02"}, "主号有重复号码"},
        {{"2020002", "01-02-03-04-05", "01-13"}, "副号号码13超出取值范围1-12"},
        {{"2020001", "01-02-03-04-05", "01-02"}, "数据库中已经存在此期的记录"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(add_typed_draw(store, c.typed, type), c.message) << c.typed.main_numbers;
        // Every rejection leaves the store with its one record, so nothing is written on failure.
        EXPECT_EQ(store.record_count(), 1);
    }
}

TEST_F(DrawEditingTest, ModifyRefusesAnIssueOfAnotherDraw) {
    ASSERT_EQ(add_typed_draw(store, {"2020002", "01-02-03-04-06", "01-02"}, type), "");
    // Record 1 cannot take the issue held by record 2.
    EXPECT_EQ(modify_draw(store, 1, {"2020002", "01-02-03-04-07", "01-02"}, type),
              "数据库中已经存在此期的记录");
    // Keeping a record's own issue is not a clash. Here the fifth main number (field 5) becomes 7
    // and the second special (field 7) becomes 4.
    EXPECT_EQ(modify_draw(store, 1, {"2020001", "01-02-03-04-07", "03-04"}, type), "");
    EXPECT_EQ(store.record(1)[5], 7);
    EXPECT_EQ(store.record(1)[7], 4);
    EXPECT_EQ(modify_draw(store, 1, {"2019001", "01-02-03-04-07", "03-04"}, type), "");
    EXPECT_EQ(store.record(1)[0], 2019001);
    // Record 9 does not exist in a two-record store, so the call returns the message asking the
    // user to pick a draw first.
    EXPECT_EQ(modify_draw(store, 9, {"2019001", "01-02-03-04-07", "03-04"}, type),
              "请先在上边的列表中选择一期需要修改的号码");
}

}  // namespace
}  // namespace duzuvad
