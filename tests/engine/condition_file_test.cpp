/*
 * Checks the binary condition files. Main and special condition sets are encoded and decoded as
 * fixed-size records, one record per slot, and hand-written records are decoded too. Short or
 * damaged input must still load whatever is whole. The usual, exit and restore-ring files are
 * checked on disk, and so is the text summary of enabled conditions. HandFile places raw fields at
 * record offsets with memcpy, so the decoder is held to the byte layout and not only to the
 * encoder's own output.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/filter/condition_file.h"
#include "engine/filter/condition_listing.h"
#include "engine/filter/restore_ring.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// The home game's number span, 1..35, passed to every encode and decode call.
constexpr NumberSpan kDlt{1, 35};

// Writes fields of a condition file by hand, independently of the encoder.
struct HandFile {
    // A zero-filled file: fields left at zero read as off, as slot 34 shows below.
    explicit HandFile(int records) : bytes(records * kConditionRecordBytes, '\0') {}
    char* at(int slot, std::size_t offset) {
        // Slot n starts at record n-1, so slot 1 starts at byte 0.
        return bytes.data() + (slot - 1) * kConditionRecordBytes + offset;
    }
    // Integers take 4 bytes and doubles 8, copied in host byte order.
    void i32(int slot, std::size_t offset, std::int32_t v) { std::memcpy(at(slot, offset), &v, 4); }
    void real(int slot, std::size_t offset, double v) { std::memcpy(at(slot, offset), &v, 8); }
    std::string bytes;
};

FilterConditions sample_conditions() {
    FilterConditions c;
    c.set_enabled(25, true);
    c.set_values(25, {90, 95, 110});
    c.set_tolerant(25, true);
    c.set_enabled(131, true);
    // 700 is the top of slot 131's offered range for the home game, so large values must survive
    // encoding.
    c.set_values(131, {0, 1, 2, 700});
    c.set_enabled(34, true);
    c.set_bounds(34, 5, 12);
    c.set_enabled(35, true);
    c.set_bounds(35, 20, std::nullopt);  // half typed
    NumberFlags sel = c.selectable();
    sel[13] = false;
    c.set_selectable(sel);
    NumberFlags bank{};
    bank[7] = true;
    c.set_bankers(bank, 5);
    c.no_equal_gaps = c.no_special_runs = true;
    c.total = {true, 1, 2};
    c.custom_enabled = true;
    c.custom.add("getylz(z_hz%7)", {0, 1, 2}, true);
    c.custom.add("[-1]z_hz+大", {}, false);
    c.self_enabled = true;
    c.add_self_set({1, 2, 3}, {0}, false);
    c.add_self_set({4, 5}, {1, 2}, true);
    c.tail_enabled = true;
    c.add_tail({3}, {1}, false, true);
    c.add_tail({0, 9}, {0, 1}, true, false);
    return c;
}

TEST(ConditionFile, RoundTripKeepsEveryConditionAndTheBytes) {
    FilterConditions original = sample_conditions();
    std::string bytes = encode_main_conditions(original, kDlt);
    // The main file has 1402 records of 8437 bytes.
    EXPECT_EQ(bytes.size(), 1402u * 8437u);

    FilterConditions loaded;
    EXPECT_EQ(decode_main_conditions(bytes, loaded, kDlt), 1402);
    // Re-encoding the loaded set must reproduce the same bytes, so loading loses and rewrites no
    // field.
    EXPECT_EQ(encode_main_conditions(loaded, kDlt), bytes);
    EXPECT_EQ(loaded.values_text(25), "90  95  110  ");
    EXPECT_TRUE(loaded.condition(25).tolerant);
    EXPECT_EQ(loaded.condition(34).from, 5);
    EXPECT_EQ(loaded.condition(35).from, 20);
    EXPECT_FALSE(loaded.condition(35).to.has_value());
    EXPECT_FALSE(loaded.selectable()[13]);
    EXPECT_EQ(loaded.banker_numbers(35), std::vector<int>{7});
    EXPECT_EQ(loaded.total.from, 1);
    ASSERT_EQ(loaded.custom.size(), 2);
    EXPECT_EQ(loaded.custom.entries()[1].formula, "[-1]z_hz+大");
    EXPECT_EQ(loaded.custom.entries()[0].line, "getylz(z_hz%7)  容错  取值：0  1  2  ");
    ASSERT_EQ(loaded.self_sets().size(), 2u);
    EXPECT_EQ(loaded.self_sets()[1].line, "号码组合:4  5    出现个数1  2  容错");
    ASSERT_EQ(loaded.tails().size(), 2u);
    EXPECT_FALSE(loaded.tails()[1].count_once);
    EXPECT_EQ(loaded.tails()[0].line, "尾号组:3    出现个数1  (相同尾数仅计算一次)");

    SpecialConditions blue(SpecialPage::blue);
    blue.set_enabled(1, true);
    blue.set_choice(1, 1);
    blue.set_enabled(8, true);
    blue.set_values(8, {0, 5});
    blue.set_enabled(9, true);
    blue.set_bounds(9, 3.5, 8.0);
    blue.custom_enabled = true;
    blue.custom.add("f_num1%3", {1}, true);
    std::string blue_bytes = encode_special_conditions(blue, {1, 12});
    // The special page file has 200 records of the same size.
    EXPECT_EQ(blue_bytes.size(), 200u * 8437u);
    SpecialConditions blue_back(SpecialPage::blue);
    decode_special_conditions(blue_bytes, blue_back, {1, 12});
    EXPECT_EQ(encode_special_conditions(blue_back, {1, 12}), blue_bytes);
    EXPECT_EQ(blue_back.condition(1).choice, 1);
    EXPECT_EQ(blue_back.condition(9).low, 3.5);
}

TEST(ConditionFile, ReadsAFileWrittenByHand) {
    HandFile f(1402);
    f.i32(25, 205, -1);  // 和值 enabled, values 3 5 9, tolerant
    f.i32(25, 409, 3);
    f.i32(25, 413, 3);
    f.i32(25, 417, 5);
    f.i32(25, 421, 9);
    // Offset 8433 holds the tolerant flag; like the enabled flag at 205, -1 means set.
    f.i32(25, 8433, -1);
    f.i32(34, 205, 0);  // 标准差 off with bounds 0-0 stays off
    // Record 941 holds a 4-byte banker flag per number from offset 209, so number 7 sits at 209 +
    // 28.
    f.i32(941, 209 + 4 * 7, 7);
    // Record 945 carries the total tolerance: enabled, with bounds 1 and 2.
    f.i32(945, 205, -1);
    f.i32(945, 213, 1);
    f.i32(945, 217, 2);
    // Record 500 enables the custom group; offset 201 gives its entry count, and entries start at
    // record 501.
    f.i32(500, 205, -1);
    f.i32(500, 201, 1);
    std::string gbk = utf8_to_gbk("z_hz%7");
    // The formula starts at offset 0 as GBK and ends at the zero fill.
    std::memcpy(f.at(501, 0), gbk.data(), gbk.size());
    f.i32(501, 409, 1);
    f.i32(501, 413, 4);
    // Record 951 is the first self-set entry. The group's entry count is a double at 8417, the
    // count of numbers is at 209 and the numbers start at 213. One occurrence count, 0, follows at
    // 409 and 413.
    f.i32(951, 205, -1);
    f.real(951, 8417, 1.0);
    f.i32(951, 209, 3);
    f.i32(951, 213, 1);
    f.i32(951, 217, 2);
    f.i32(951, 221, 60);  // outside 1..49: dropped
    f.i32(951, 409, 1);
    f.i32(951, 413, 0);
    f.i32(1351, 205, 0);  // tail group off: its count is ignored
    f.real(1351, 8417, 3.0);

    FilterConditions c;
    decode_main_conditions(f.bytes, c, kDlt);
    EXPECT_EQ(c.values_text(25), "3  5  9  ");
    EXPECT_TRUE(c.condition(25).tolerant);
    EXPECT_FALSE(c.condition(34).enabled);
    EXPECT_EQ(c.banker_numbers(35), std::vector<int>{7});
    EXPECT_TRUE(c.selectable_numbers(35).empty());  // record 940 holds no flags
    EXPECT_TRUE(c.total.enabled);
    EXPECT_EQ(c.total.to, 2);
    ASSERT_EQ(c.custom.size(), 1);
    EXPECT_EQ(c.custom.entries()[0].formula, "z_hz%7");
    ASSERT_EQ(c.self_sets().size(), 1u);
    EXPECT_EQ(c.self_sets()[0].numbers, (std::vector<int>{1, 2}));
    EXPECT_TRUE(c.tails().empty());
}

TEST(ConditionFile, ShortOrDamagedFilesLoadWhatIsWhole) {
    FilterConditions original = sample_conditions();
    std::string bytes = encode_main_conditions(original, kDlt);

    FilterConditions c;
    // Set before decoding to show that decoding resets fields the file does not reach.
    c.no_history = true;
    // Cut 100 bytes into record 31; only the 30 whole records are decoded.
    EXPECT_EQ(decode_main_conditions(std::string_view(bytes).substr(0, 30 * 8437 + 100), c, kDlt),
              30);
    EXPECT_TRUE(c.condition(25).enabled);  // slot 25 was in the file
    EXPECT_FALSE(c.condition(131).enabled);
    EXPECT_FALSE(c.no_history);  // reset, and slot 942 was not in the file
    EXPECT_EQ(decode_main_conditions("", c, kDlt), 0);

    HandFile huge(1402);  // counts far beyond the capacities
    huge.i32(1, 205, -1);
    // A value count of a million is capped; the zero fill then reads as 2001 zeros, which the list
    // keeps once.
    huge.i32(1, 409, 1'000'000);
    huge.i32(500, 205, -1);
    huge.i32(500, 201, 99999);
    huge.i32(951, 205, -1);
    // An entry count of 1e300 is clamped, giving 400 self sets.
    huge.real(951, 8417, 1e300);
    // 201 bytes with no terminator; the decoded formula is cut to 200 characters.
    std::memset(huge.at(501, 0), 'x', 201);  // text without a terminator
    decode_main_conditions(huge.bytes, c, kDlt);
    EXPECT_EQ(c.condition(1).values.size(), 1u);  // 2001 zeros, kept once
    EXPECT_EQ(c.custom.size(), 400);
    EXPECT_EQ(c.custom.entries()[0].formula, std::string(200, 'x'));
    EXPECT_EQ(c.self_sets().size(), 400u);
}

TEST(ConditionFile, DisabledGroupsSaveNoEntries) {
    FilterConditions c = sample_conditions();
    // With the self and custom groups off their entries are not written; the enabled tail group
    // keeps its two.
    c.self_enabled = false;
    c.custom_enabled = false;
    FilterConditions loaded;
    decode_main_conditions(encode_main_conditions(c, kDlt), loaded, kDlt);
    EXPECT_TRUE(loaded.self_sets().empty());
    EXPECT_EQ(loaded.custom.size(), 0);
    EXPECT_EQ(loaded.tails().size(), 2u);
}

TEST(ConditionFile, FilesOnDiskAndTheRestoreRing) {
    TempDir dir;
    FilterConditions c = sample_conditions();
    // The extension is added only when the name lacks it.
    EXPECT_EQ(with_condition_extension(dir.path() / "mine", ".zh"), dir.path() / "mine.zh");
    EXPECT_EQ(with_condition_extension(dir.path() / "a.zh", ".zh"), dir.path() / "a.zh");

    FilterConditions target;
    EXPECT_EQ(load_usual_conditions(dir.path(), target, kDlt).message,
              "常规过滤条件的文件不存在，请先设置好常用的过滤条件，再覆盖常规过滤条件");
    EXPECT_TRUE(save_usual_conditions(dir.path(), c, kDlt).ok);
    EXPECT_TRUE(load_usual_conditions(dir.path(), target, kDlt).ok);
    EXPECT_EQ(target.values_text(25), "90  95  110  ");
    EXPECT_EQ(load_exit_conditions(dir.path(), target, kDlt).message,
              "你是第一次使用，上次退出前的过滤条件的文件并不存在");

    // Restoring never returns the newest save: runs 3, 2, 1 were saved, restores give 2 and then
    // 1, and a third finds nothing.
    RestoreRing ring;
    for (int run = 1; run <= 3; ++run) {
        FilterConditions at_run;
        at_run.set_enabled(1, true);
        at_run.set_values(1, {run});
        ASSERT_EQ(ring.save_run(dir.path(), at_run, kDlt), "");
    }
    FilterConditions r;
    ASSERT_TRUE(ring.restore(dir.path(), r, kDlt).ok);
    EXPECT_EQ(r.values_text(1), "2  ");
    ASSERT_TRUE(ring.restore(dir.path(), r, kDlt).ok);
    EXPECT_EQ(r.values_text(1), "1  ");
    EXPECT_EQ(ring.restore(dir.path(), r, kDlt).message, "没有过滤条件可供恢复");

    EXPECT_EQ(save_exit_conditions(dir.path(), c, kDlt), "");
    EXPECT_TRUE(std::filesystem::exists(exit_conditions_path(dir.path())));
    EXPECT_FALSE(std::filesystem::exists(restore_file_path(dir.path(), 0)));
}

TEST(RestoreRing, WrapsAfterFiveRuns) {
    RestoreRing ring;
    std::vector<int> saved;
    for (int run = 0; run < 7; ++run)
        saved.push_back(ring.advance());
    // Indices cycle through five files, 0..4, and then reuse 0 and 1.
    EXPECT_EQ(saved, (std::vector<int>{0, 1, 2, 3, 4, 0, 1}));
    // After seven runs, runs 0 and 1 were overwritten, so the oldest kept is index 2 and four
    // steps back remain.
    EXPECT_EQ(ring.oldest(), 2);
    EXPECT_EQ(ring.steps(), 4);
}

TEST(ConditionSummary, ListsEveryEnabledItemInSlotOrder) {
    FilterConditions c;
    NumberFlags sel{};
    for (int n : {1, 2, 3})
        sel[static_cast<std::size_t>(n)] = true;
    c.set_selectable(sel);
    c.set_enabled(1, true);
    c.set_values(1, {2, 3});
    c.set_tolerant(1, true);
    c.set_enabled(34, true);
    c.set_bounds(34, 5, 12);
    c.custom.add("z_hz", {100}, false);  // listed header only: the group is off
    c.self_enabled = true;
    c.add_self_set({1, 2}, {0}, true);
    c.no_history = true;
    c.total = {true, 0, 3};
    // Tolerant values end with （容错）, and a range condition prints as from<=取值范围<=to.
    EXPECT_EQ(condition_summary_text(c, 35),
              "可选红号：1，2，3，\n"
              "胆码：\n"
              "\n指标过滤设置：\n\n"
              "大数个数：2，3，（容错）\n"
              "标准差：5<=取值范围<=12\n"
              "\n自定义指标过滤设置：\n\n"
              "\n自设条件过滤设置：\n\n"
              "自设条件1：（号码组：1，2，出号个数：0，）容错\n"
              "\n"
              "不允许和历史数据相同\n"
              "已设定了容错个数\n"
              "0<=总容错<=3\n");
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "database");
    ASSERT_EQ(write_condition_summary(dir.path(), c, 35), "");
    std::string gbk = *read_file_bytes(condition_summary_path(dir.path()));
    // Only the first line is compared, which is enough to show GBK text with CRLF ends.
    EXPECT_EQ(gbk_to_utf8(gbk.substr(0, gbk.find('\n') + 1)), "可选红号：1，2，3，\r\n");
}

}  // namespace
}  // namespace duzuvad
