/*
 * Checks the condition model. It covers the main slot table and its ranges per lottery type, and
 * the FilterConditions editing rules: values only once a condition is enabled, clearing when it is
 * unchecked, banker and list limits, dialog refusals and reset. It also covers CustomList line
 * formatting and select_by_criteria, which keeps the values in a span that pass every checked
 * criterion.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/filter/choice_criteria.h"
#include "engine/filter/condition_slots.h"
#include "engine/filter/filter_conditions.h"

namespace duzuvad {
namespace {

TEST(ConditionSlots, TableIsConsistent) {
    std::set<int> slots;
    std::set<std::string_view> stems;
    int ranked = 0;
    for (const ConditionSlot& row : main_condition_slots()) {
        EXPECT_TRUE(slots.insert(row.slot).second) << row.slot;
        EXPECT_TRUE(stems.insert(row.stem).second) << row.stem;
        EXPECT_EQ(main_condition_slot(row.slot), &row);
        // Exactly 28 rows have a positive check_rank.
        if (row.check_rank > 0) ++ranked;
    }
    EXPECT_EQ(slots.size(), 132u);  // 1..35 and 37..133
    EXPECT_EQ(slots.count(36), 0u);
    EXPECT_EQ(ranked, 28);
    EXPECT_EQ(main_slot_kind(36), SlotKind::unassigned);
    EXPECT_EQ(main_slot_kind(134), SlotKind::unassigned);
    // Matching the condition file, custom entries fill 501..900 (400), self entries 951..1350 and
    // tail entries 1351..1400 (50). 900 and 1400 each end their block.
    EXPECT_EQ(main_slot_kind(900), SlotKind::custom_entry);
    EXPECT_EQ(main_slot_kind(901), SlotKind::unassigned);
    EXPECT_EQ(main_slot_kind(1350), SlotKind::self_entry);
    EXPECT_EQ(main_slot_kind(1400), SlotKind::tail_entry);
    EXPECT_EQ(main_slot_kind(1401), SlotKind::unassigned);
}

TEST(ConditionSlots, OfferedRangesFollowTheType) {
    struct Case {
        int slot;
        int k, n;
        int from, to;
        ChoiceDialog dialog;
    };
    // Ranges depend on pick count k and top number n. Slot 16 and 红号一 (88) reach n - k + 1, that
    // is 31 for 5 of 35 and 28 for 6 of 33. Slot 67 spans 1+2 = 3 to 34+35 = 69.
    const Case cases[] = {
        {1, 5, 35, 0, 5, ChoiceDialog::cells},
        {5, 5, 35, 0, 4, ChoiceDialog::cells},
        {16, 5, 35, 1, 31, ChoiceDialog::cells_with_criteria},
        {16, 6, 33, 1, 28, ChoiceDialog::cells_with_criteria},
        {29, 5, 35, 1, 30, ChoiceDialog::cells_with_criteria},
        {48, 7, 49, 0, 43, ChoiceDialog::cells_with_criteria},
        {67, 5, 35, 3, 69, ChoiceDialog::cells_with_criteria},
        {87, 5, 35, 3, 66, ChoiceDialog::cells_with_criteria},
        {88, 5, 35, 1, 31, ChoiceDialog::cells_with_criteria},
        {131, 5, 35, 0, 700, ChoiceDialog::check_list},
    };
    for (const Case& c : cases) {
        const ConditionSlot* row = main_condition_slot(c.slot);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->from.at(c.k, c.n), c.from) << c.slot;
        EXPECT_EQ(row->to.at(c.k, c.n), c.to) << c.slot;
        EXPECT_EQ(row->dialog, c.dialog) << c.slot;
    }
    // A back slot's range takes three arguments; with 12 back numbers slot 2 spans 2..12.
    const BackSlot* second = back_slot(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->from.at(0, 12, 1), 2);
    EXPECT_EQ(second->to.at(0, 12, 1), 12);
}

TEST(FilterConditions, UncheckingClearsValuesAndTolerance) {
    FilterConditions c;
    EXPECT_FALSE(c.set_values(25, {90}));  // not enabled yet
    c.set_enabled(25, true);
    // Values are sorted and deduplicated: 110 90 95 90 becomes 90 95 110.
    EXPECT_TRUE(c.set_values(25, {110, 90, 95, 90}));
    EXPECT_TRUE(c.set_tolerant(25, true));
    EXPECT_EQ(c.condition(25).values, (ValueList{90, 95, 110}));
    EXPECT_EQ(c.values_text(25), "90  95  110  ");
    // Unchecking and checking again leaves the values and the tolerance cleared.
    c.set_enabled(25, false);
    c.set_enabled(25, true);
    EXPECT_TRUE(c.condition(25).values.empty());
    EXPECT_FALSE(c.condition(25).tolerant);
    EXPECT_FALSE(c.set_values(34, {1}));  // a range condition takes bounds, not values
}

TEST(FilterConditions, TooManyBankersClearThemAll) {
    FilterConditions c;
    NumberFlags five{};
    for (int n : {1, 2, 3, 4, 5})
        five[static_cast<std::size_t>(n)] = true;
    EXPECT_TRUE(c.set_bankers(five, 5).done);
    EXPECT_EQ(c.banker_numbers(35), (std::vector<int>{1, 2, 3, 4, 5}));
    NumberFlags six = five;
    six[6] = true;
    EditOutcome r = c.set_bankers(six, 5);
    EXPECT_FALSE(r.done);
    EXPECT_EQ(r.message, "选择主号胆码不能大于6个");
    // A refused set clears every banker; the earlier five are not kept.
    EXPECT_TRUE(c.banker_numbers(35).empty());
    // numbers_memo pads each number to two digits and joins them with two spaces.
    EXPECT_EQ(numbers_memo({1, 7, 12}), "01  07  12");
}

TEST(FilterConditions, ListsStopAtTheirCapacity) {
    FilterConditions c;
    // All kMaxTailEntries adds succeed, and the next one is refused.
    for (int i = 0; i < kMaxTailEntries; ++i)
        ASSERT_TRUE(c.add_tail({3}, {1}, false, true).done);
    EditOutcome full = c.add_tail({3}, {1}, false, true);
    EXPECT_FALSE(full.done);
    EXPECT_EQ(full.message, "最多可添加50注尾数条件");
    EXPECT_EQ(c.tails().size(), 50u);

    CustomList small(2);
    // A blank formula is refused; other formulas are trimmed before storing.
    EXPECT_FALSE(small.add("   ", {1}, false).done);
    EXPECT_TRUE(small.add(" z_hz%7 ", {1, 2}, true).done);
    EXPECT_TRUE(small.add("z_ac", {}, false).done);
    EXPECT_EQ(small.add("z_wh", {}, false).message, "最多可添加2注自定义指标条件");
    EXPECT_EQ(small.entries()[0].formula, "z_hz%7");
    // The line written by add has spaces after the colon and 容错; the line rebuilt by modify writes
    // 取值:3 with no space after the colon.
    EXPECT_EQ(small.entries()[0].line, "z_hz%7  容错  取值: 1  2  ");
    EXPECT_TRUE(small.modify(1, {3}, false).done);
    EXPECT_EQ(small.entries()[0].line, "z_hz%7 取值:3  ");
    // Indices are 1-based: modify(1) edits the first entry, and remove(3) with two entries asks
    // for a selection.
    EXPECT_EQ(small.remove(3).message, "请先在自定义指标列表框中选择一项要删除的条件");
    // 201 characters is past the 200-character formula limit.
    EXPECT_FALSE(small.add(std::string(201, 'a'), {}, false).done);
}

TEST(FilterConditions, DialogRefusalsAndListLines) {
    FilterConditions c;
    EXPECT_EQ(c.add_self_set({}, {1}, false).message, "未选择号码");
    EXPECT_EQ(c.add_self_set({1}, {}, false).message, "未选择号码组应出现的次数");
    EXPECT_EQ(c.add_tail({}, {}, false, true).message, "未选择号码");
    EXPECT_EQ(c.add_tail({3}, {}, false, true).message, "未选择尾号组应出现的次数");
    // Numbers are sorted and deduplicated: 9 3 3 becomes 3 9.
    ASSERT_TRUE(c.add_self_set({9, 3, 3}, {0, 1}, true).done);
    EXPECT_EQ(c.self_sets()[0].numbers, (std::vector<int>{3, 9}));
    EXPECT_EQ(c.self_sets()[0].line, "号码组: 3  9  ;出现个数: 0  1  容错");
    ASSERT_TRUE(c.add_tail({3}, {1}, false, true).done);
    EXPECT_EQ(c.tails()[0].line, "尾号组: 3  ;出现个数: 1  (相同尾数仅计算一次)");
    // Index 0, or 2 when there is one entry, is refused with a request to select an item.
    EXPECT_EQ(c.remove_self_set(0).message, "请先在中间的列表框中选择一项要删除的数据");
    EXPECT_EQ(c.modify_tail(2, {1}, {1}, false, false).message,
              "请先在中间的列表框中选择一项要修改的数据");
}

TEST(FilterConditions, ResetKeepsCustomFormulasOnly) {
    FilterConditions c;
    c.set_enabled(1, true);
    c.set_values(1, {2});
    c.set_enabled(34, true);
    c.set_bounds(34, 5, 9);
    c.no_history = true;
    c.total = {true, 1, 2};
    c.custom_enabled = true;
    c.custom.add("z_hz", {100}, false);
    c.add_self_set({1}, {0}, false);
    NumberFlags none{};
    c.set_selectable(none);
    // reset clears conditions, flags, self sets and custom values, keeps the custom formulas, and
    // makes all 35 numbers selectable again.
    c.reset();
    EXPECT_FALSE(c.condition(1).enabled);
    EXPECT_FALSE(c.condition(34).from.has_value());
    EXPECT_FALSE(c.no_history);
    EXPECT_TRUE(c.self_sets().empty());
    ASSERT_EQ(c.custom.size(), 1);
    EXPECT_TRUE(c.custom.entries()[0].values.empty());
    EXPECT_EQ(c.selectable_numbers(35).size(), 35u);
    EXPECT_TRUE(c.total.enabled);  // not one of the boxes the reset clears
}

TEST(ChoiceCriteria, SelectsTheValuesThatPassEveryCheckedCriterion) {
    struct Case {
        const char* what;
        ChoiceCriteria c;
        std::vector<int> values;
        const char* message;
    };
    // Every case scans values 0..33 with current value 10.
    ChoiceCriteria odd_range;
    odd_range.odd = true;
    odd_range.range = true;
    odd_range.range_low = "10";
    odd_range.range_high = "20";
    // The remainders keep even multiples of 3: 0, 6, 12, 18, 24, 30. None is prime, and 0 passes
    // the non-prime check.
    ChoiceCriteria composite_mod;
    composite_mod.prime = false;
    composite_mod.remainders[3] = {0};
    composite_mod.remainders[4] = {0, 2};
    // Distances of 2..3 from 10 give 7, 8, 12 and 13; the tail digits 2, 3 and 8 then keep 8, 12
    // and 13.
    ChoiceCriteria around;  // current value 10
    around.amplitude = true;
    around.amplitude_low = "2";
    around.amplitude_high = "3";
    around.tail_digits = "2 3 8";
    // The mean with 10 falls in 11..12.5 for values 12 to 15, e.g. (15 + 10) / 2 = 12.5.
    ChoiceCriteria mean;
    mean.mean = true;
    mean.mean_low = "11";
    mean.mean_high = "12.5";
    // An amplitude with only a lower bound refuses the whole selection: no values and a message.
    ChoiceCriteria missing;
    missing.odd = true;
    missing.amplitude = true;
    missing.amplitude_low = "1";
    const Case cases[] = {
        {"odd within 10..20", odd_range, {11, 13, 15, 17, 19}, ""},
        {"composite, multiple of 3, even mod 4", composite_mod, {0, 6, 12, 18, 24, 30}, ""},
        {"2..3 away from 10, ending in 2, 3 or 8", around, {8, 12, 13}, ""},
        {"two-draw mean with 10 in 11..12.5", mean, {12, 13, 14, 15}, ""},
        {"an amplitude without its upper bound", missing, {}, "变化量未输入数据"},
    };
    for (const Case& k : cases) {
        ChoiceSelection s = select_by_criteria(0, 33, 10, k.c);
        EXPECT_EQ(s.values, k.values) << k.what;
        EXPECT_EQ(s.message, k.message) << k.what;
    }
    // Item 4 keeps the numbers up to 20 that leave remainder 1 on division by 4.
    EXPECT_EQ(quick_choice_items()[4], "除四余一数");
    EXPECT_EQ(quick_choice_numbers(4, 20), (std::vector<int>{1, 5, 9, 13, 17}));
    EXPECT_TRUE(quick_choice_numbers(12, 20).empty());
}

}  // namespace
}  // namespace duzuvad
