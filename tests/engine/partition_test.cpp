/*
 * Checks PartitionTables, which for a count n splits 1..n into k consecutive parts for each k from
 * 2 to 15. high(k, i) is the top of part i, and part_of(k, n) is the part holding n, or 0 outside
 * 1..n or for k outside the table. Each part gets n / k numbers, and the last n % k parts get one
 * more.
 */
#include "engine/indicators/partition.h"

#include <gtest/gtest.h>

namespace duzuvad {
namespace {

TEST(Partition, LastPartsTakeTheRemainder) {
    PartitionTables t;
    t.build(35);
    EXPECT_EQ(t.high(2, 1), 17);
    // 35 / 3 is 11 remainder 2, so the parts end at 11, 11 + 12 = 23, and 35.
    EXPECT_EQ(t.high(3, 1), 11);
    EXPECT_EQ(t.high(3, 2), 23);
    EXPECT_EQ(t.high(3, 3), 35);
    EXPECT_EQ(t.part_of(3, 11), 1);
    EXPECT_EQ(t.part_of(3, 12), 2);
    EXPECT_EQ(t.part_of(3, 35), 3);
    EXPECT_EQ(t.part_of(3, 0), 0);
    EXPECT_EQ(t.part_of(3, 36), 0);
    EXPECT_EQ(t.part_of(16, 1), 0);
    for (int k = 2; k <= 15; ++k)
        EXPECT_EQ(t.high(k, k), 35) << k;
    t.build(7);  // fewer numbers than parts: the first parts are empty
    EXPECT_EQ(t.high(15, 8), 0);
    // 7 / 15 is 0 remainder 7: parts 1 to 8 are empty and parts 9 to 15 hold one number each.
    EXPECT_EQ(t.high(15, 9), 1);
    EXPECT_EQ(t.part_of(15, 1), 9);
}

TEST(Partition, SettingsPageText) {
    PartitionTables t;
    t.build(35);
    // The description has a titled block for each part count, with each range printed as
    // label<low..high> and padded to a fixed width.
    std::string text = partition_description(t);
    EXPECT_EQ(text.rfind("(二区的分区设定)\n小区<1..17>          大区<18..35>\n\n", 0), 0u);
    EXPECT_NE(
        text.find("(三区的分区设定)\n一区<1..11>          二区<12..23>          三区<24..35>\n"),
        std::string::npos);
    EXPECT_NE(text.find("五区<21..25>         六区<26..30>"), std::string::npos);
    EXPECT_NE(text.find("(十五区的分区设定)\n"), std::string::npos);
    EXPECT_NE(text.find("十五区<33..35>\n"), std::string::npos);
}

}  // namespace
}  // namespace duzuvad
