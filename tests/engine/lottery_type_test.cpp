/*
 * Tests the lottery-type table. It covers the rule that sets a row's two labels from its name, and
 * the binary file of 21 records of 162 bytes that load_type_table writes when the file is missing.
 * It also covers encoding and decoding, including cutting long names and reading short files, plus
 * the helpers for current variables, two-digit text and input masks. Names are GBK on disk and
 * UTF-8 in memory, so their byte counts differ between the two.
 */
#include "engine/data/lottery_type.h"

#include <gtest/gtest.h>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

TEST(LotteryType, LabelRule) {
    struct Case {
        const char* name;
        const char* zh;
        const char* special;
    };
    for (const Case& c : {Case{"超级大乐透", "主号", "副号"}, Case{"双色球", "红号", "蓝号"},
                          Case{"自定义彩种3", "主号", "特别号"}}) {
        tcpstyle row;
        row.name = c.name;
        // A stale label is set first to show that the rule overwrites zh_label rather than only
        // filling an empty one.
        row.zh_label = "old";
        apply_label_rule(row);
        EXPECT_EQ(row.zh_label, c.zh) << c.name;
        EXPECT_EQ(row.spec_label, c.special) << c.name;
    }
}

TEST(LotteryType, DefaultFileIsWrittenWhenMissingByteForByte) {
    TempDir dir;
    auto path = dir.path() / "cps.typ";
    TypeTableRead read = load_type_table(path);
    EXPECT_EQ(read.error, "");
    auto bytes = read_file_bytes(path);
    ASSERT_TRUE(bytes);
    // Each record holds byte 0 as the start index, byte 1 as the GBK name length, a 50-byte
    // zero-padded name, 8 number bytes and 102 zero bytes: 2 + 50 + 8 + 102 = 162, so the file is
    // 3402 bytes.
    ASSERT_EQ(bytes->size(), 21u * 162u);
    for (int n = 0; n < 21; ++n) {
        const char* rec = bytes->data() + n * 162;
        // Default names are numbered from 0, so record n carries the suffix n; the comparison uses
        // the GBK form because that is what the file holds.
        std::string gbk_name = utf8_to_gbk("自定义彩种" + std::to_string(n));
        EXPECT_EQ(rec[0], 0);
        EXPECT_EQ(static_cast<unsigned char>(rec[1]), gbk_name.size());
        EXPECT_EQ(std::string(rec + 2, gbk_name.size()), gbk_name);
        EXPECT_EQ(std::string(rec + 2 + gbk_name.size(), 50 - gbk_name.size()),
                  std::string(50 - gbk_name.size(), '\0'));
        const unsigned char numbers[] = {6, 1, 33, 1, 1, 16, 1, 1};
        EXPECT_EQ(std::string(rec + 52, 8), std::string(reinterpret_cast<const char*>(numbers), 8));
        EXPECT_EQ(std::string(rec + 60, 102), std::string(102, '\0'));
    }
    // The table returned alongside the new file holds the decoded UTF-8 names, and record 20 is
    // the last of the 21.
    EXPECT_EQ(read.table.cpstyles[20].name, "自定义彩种20");
}

TEST(LotteryType, RoundTripKeepsEveryFieldAndTheStartIndex) {
    TypeTable t = default_type_table();
    // start_cpstyle belongs to the whole table, yet the encoder repeats it in byte 0 of every
    // record, as the loop below checks.
    t.start_cpstyle = 4;
    t.cpstyles[0] = {"超级大乐透", 5, 1, 35, 2, 1, 12, 1, 1, "主号", "副号"};
    t.cpstyles[7] = {"排列三", 3, 0, 9, 0, 0, 0, 0, 0, "", ""};
    std::string bytes = encode_type_table(t);
    ASSERT_EQ(bytes.size(), 21u * 162u);
    for (int n = 0; n < 21; ++n)
        EXPECT_EQ(bytes[n * 162], 4);
    TypeTableRead back = decode_type_table(bytes);
    EXPECT_EQ(back.error, "");
    EXPECT_EQ(back.table.start_cpstyle, 4);
    EXPECT_EQ(back.table.cpstyles, t.cpstyles);
    // Re-encoding the decoded table gives the same bytes, so decoding keeps everything the encoder
    // writes.
    EXPECT_EQ(encode_type_table(back.table), bytes);
}

TEST(LotteryType, LongNameIsCutAtFiftyBytesOnACharacterBoundary) {
    TypeTable t = default_type_table();
    t.cpstyles[0].name = "a";
    for (int i = 0; i < 30; ++i)
        t.cpstyles[0].name += "彩";  // 1 + 60 GBK bytes
    std::string bytes = encode_type_table(t);
    // 1 + 24 * 2 = 49 bytes fit; a 25th character would need 51.
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 49);
    // Byte 51 is the first unused name byte; it must stay zero padding rather than hold half of a
    // 25th character.
    EXPECT_EQ(bytes[1 + 1 + 49], '\0');
    TypeTableRead back = decode_type_table(bytes);
    // Back in UTF-8 each kept character takes three bytes: 1 + 24 × 3 = 73.
    EXPECT_EQ(back.table.cpstyles[0].name.size(), 1u + 24u * 3u);
}

TEST(LotteryType, ShortFileLoadsWholeRecordsAndSaysSo) {
    TypeTable t = default_type_table();
    t.cpstyles[0].name = "超级大乐透";
    t.cpstyles[1].name = "双色球";
    // 2 × 162 + 100 = 424 bytes, which is two whole records and part of a third.
    std::string bytes = encode_type_table(t).substr(0, 2 * 162 + 100);
    TypeTableRead back = decode_type_table(bytes);
    // Only whole records count as read; the non-empty error reports the short file while the table
    // is still returned.
    EXPECT_EQ(back.records_read, 2);
    EXPECT_FALSE(back.error.empty());
    EXPECT_EQ(back.table.cpstyles[1].name, "双色球");
    // Records that were not read keep their default contents.
    EXPECT_EQ(back.table.cpstyles[2].name, "自定义彩种2");

    // A length byte beyond 50 never reads past the record's field.
    std::string bad = encode_type_table(t);
    bad[1] = static_cast<char>(200);
    // The read stays inside the 50-byte name field, and the stored name still decodes unchanged.
    EXPECT_EQ(decode_type_table(bad).table.cpstyles[0].name, "超级大乐透");
}

TEST(LotteryType, CurrentVariablesFollowTheSpecialFlag) {
    // The row stores a count of 2 with its flag cleared, so the two modes of current_type_of give
    // different counts.
    tcpstyle row{"自定义彩种1", 6, 1, 33, 2, 1, 16, 0, 1, "", ""};
    EXPECT_EQ(current_type_of(row, false).cur_fhgs, 2);  // start-up copies as stored
    EXPECT_EQ(current_type_of(row, true).cur_fhgs, 0);   // a switch honours hasspec
    EXPECT_FALSE(current_type_of(row, true).cur_hasspec);
}

TEST(LotteryType, NumberTextAndMasks) {
    EXPECT_EQ(two_digit(7), "07");
    EXPECT_EQ(two_digit(0), "00");
    EXPECT_EQ(two_digit(35), "35");
    // two_digit pads to at least two digits and never cuts longer values.
    EXPECT_EQ(two_digit(2009001), "2009001");
    // A mask is one 99 group per number, joined by hyphens, prefixed with ! and followed by ;1;_;
    // with zero numbers only the suffix remains.
    EXPECT_EQ(number_mask(5), "!99-99-99-99-99;1;_");
    EXPECT_EQ(number_mask(7), "!99-99-99-99-99-99-99;1;_");
    EXPECT_EQ(number_mask(1), "!99;1;_");
    EXPECT_EQ(number_mask(0), ";1;_");
}

}  // namespace
}  // namespace duzuvad
