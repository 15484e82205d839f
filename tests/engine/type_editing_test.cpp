/*
 * Checks apply_type_row, which parses a set of text boxes and two flags into a tcpstyle row and
 * returns an empty string on success or a message on refusal, and special_pages_for, which picks
 * page flags from a special count and a label. The refusal cases confirm a refused input leaves
 * the row exactly as it was, and that turning special numbers off stores a count of 0 and relaxes
 * the checks on the special boxes.
 */
#include "engine/data/type_editing.h"

#include <gtest/gtest.h>

namespace duzuvad {
namespace {

TypeRowInput dlt_input() {
    return {"超级大乐透", "5", "2", "1", "35", "1", "12", true, true};
}

TEST(TypeEditing, WritesTheBoxesIntoTheRow) {
    tcpstyle row;
    ASSERT_EQ(apply_type_row(dlt_input(), row), "");
    EXPECT_EQ(row.name, "超级大乐透");
    EXPECT_EQ(row.zhgs, 5);
    EXPECT_EQ(row.zh_from, 1);
    EXPECT_EQ(row.zh_to, 35);
    EXPECT_EQ(row.fhgs, 2);
    EXPECT_EQ(row.spec_from, 1);
    EXPECT_EQ(row.spec_to, 12);
    EXPECT_EQ(row.hasspec, 1);
    EXPECT_EQ(row.ltorsz, 1);
}

TEST(TypeEditing, NoSpecialNumbersStoresCountZero) {
    TypeRowInput in = dlt_input();
    in.hasspec = false;
    in.fhgs = "3";
    in.lotto = false;
    tcpstyle row;
    // With hasspec off the stored special count is 0 although the box says 3, and lotto off stores
    // ltorsz 0.
    ASSERT_EQ(apply_type_row(in, row), "");
    EXPECT_EQ(row.hasspec, 0);
    EXPECT_EQ(row.fhgs, 0);
    EXPECT_EQ(row.ltorsz, 0);
}

TEST(TypeEditing, RefusesBadInputAndLeavesTheRowAlone) {
    struct Case {
        TypeRowInput in;
        const char* message;
    };
    auto with = [](auto change) {
        TypeRowInput in = dlt_input();
        change(in);
        return in;
    };
    const Case cases[] = {
        {with([](TypeRowInput& i) { i.zh_to = "3x"; }), "'3x' 不是有效的整数"},
        {with([](TypeRowInput& i) { i.zhgs = "8"; }), "主号个数应在1到7之间"},
        {with([](TypeRowInput& i) { i.zh_to = "50"; }), "主号取值范围应在0到49之间"},
        {with([](TypeRowInput& i) {
             i.zh_from = "20";
             i.zh_to = "10";
         }),
         "主号取值范围容纳不下5个主号"},
        {with([](TypeRowInput& i) { i.spec_to = "1"; }), "特别号取值范围容纳不下2个特别号"},
        {with([](TypeRowInput& i) {
             i.zhgs = "7";
             i.fhgs = "3";
         }),
         "主号与特别号合计不能超过9个"},
    };
    for (const Case& c : cases) {
        tcpstyle row;
        // Compared with a default row to show nothing was written before the refusal.
        const tcpstyle before = row;
        EXPECT_EQ(apply_type_row(c.in, row), c.message);
        EXPECT_EQ(row, before);
    }
    // Without special numbers their boxes only need to hold numbers.
    TypeRowInput in = with([](TypeRowInput& i) {
        i.zhgs = "7";
        i.fhgs = "3";
        i.spec_to = "0";
    });
    // Seven main and three specials pass here because the special count is taken as 0, and spec_to
    // of 0 only has to parse.
    in.hasspec = false;
    tcpstyle row;
    EXPECT_EQ(apply_type_row(in, row), "");
}

TEST(TypeEditing, SpecialPagesFollowTheSpecialCount) {
    using P = SpecialPages;
    // The flags depend on both the count and the label text; five specials give the default flags,
    // which for one label differ only in both_match.
    EXPECT_EQ(special_pages_for(2, "副号"), (P{false, true, true, true, true}));
    EXPECT_EQ(special_pages_for(1, "蓝号"), (P{true, false, true, false, true}));
    EXPECT_EQ(special_pages_for(0, "副号"), (P{false, false, false, false, false}));
    EXPECT_EQ(special_pages_for(1, "特别号"), (P{true, false, false, false, true}));
    EXPECT_EQ(special_pages_for(5, "蓝号"), P{});
    P only_match;
    only_match.both_match = false;
    EXPECT_EQ(special_pages_for(5, "特别号"), only_match);
}

}  // namespace
}  // namespace duzuvad
