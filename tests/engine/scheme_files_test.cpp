/*
 * Tests the scheme kinds table and the reading and writing of scheme files and custom kill files.
 * A scheme file for a kind and game type sits under save/ and holds ten schemes of K slots as 10 ×
 * K formula lines in GBK ending in CR LF, so slot s of scheme m is line index m × K + s. Loading
 * creates missing files filled with a default formula. Storing one formula updates both the set in
 * memory and that single line on disk. A custom kill file holds an indicator line, two bound lines
 * and 1000 formula lines, and the last record read wins.
 */
#include "engine/schemes/scheme_files.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/data/number_text.h"
#include "engine/schemes/scheme_kinds.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

std::string file_text(const std::filesystem::path& file) {
    // A missing file reads as <missing>, so a comparison fails instead of matching empty text.
    return read_file_bytes(file).value_or("<missing>");
}

void put_text(const std::filesystem::path& file, const std::string& utf8) {
    // The files are stored in GBK, so test text is converted before writing.
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(write_file_atomically(file, utf8_to_gbk(utf8)), "");
}

std::string repeated_lines(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\r\n";
    return text;
}

// A *.scs record whose formula lines name their place: "<tag>s<scheme>f<slot>".
std::string scs_record(const std::string& indicator, const std::string& lower,
                       const std::string& upper, const std::string& tag, int formula_lines) {
    // Three header lines, then formula i names scheme i / 100 and slot i % 100, so 1000 lines fill
    // ten schemes of 100 slots.
    std::string text = indicator + "\r\n" + lower + "\r\n" + upper + "\r\n";
    for (int i = 0; i < formula_lines; ++i)
        text += tag + "s" + std::to_string(i / 100) + "f" + std::to_string(i % 100) + "\r\n";
    return text;
}

TEST(SchemeKinds, TableNamesFilesAndRanges) {
    ASSERT_EQ(kSchemeKinds.size(), 6u);
    for (std::size_t i = 0; i < kSchemeKinds.size(); ++i) {
        // Table order matches the enum, and each name maps back to its kind.
        EXPECT_EQ(static_cast<std::size_t>(kSchemeKinds[i].kind), i);
        EXPECT_EQ(scheme_kind_from_name(kSchemeKinds[i].name), kSchemeKinds[i].kind);
        EXPECT_LE(kSchemeKinds[i].default_count, kSchemeKinds[i].slots);
    }
    // Name lookup is exact: the upper-case spelling finds nothing.
    EXPECT_EQ(scheme_kind_from_name("HMSH"), std::nullopt);
    EXPECT_EQ(scheme_file_name(SchemeKind::hmsh, 0), "save/hmsh0.txt");
    EXPECT_EQ(scheme_file_name(SchemeKind::fqtd, 12), "save/fqtd12.txt");
    // The custom kind has no scheme file; captions exist only for schemes 0 to 9.
    EXPECT_EQ(scheme_file_name(SchemeKind::selfsh, 0), "");
    EXPECT_EQ(scheme_caption(0), "方案一");
    EXPECT_EQ(scheme_caption(9), "方案十");
    EXPECT_EQ(scheme_caption(10), "");

    CurrentType cur;
    cur.cur_zh_from = 1;
    cur.cur_zh_to = 35;
    cur.cur_spec_from = 1;
    cur.cur_spec_to = 12;
    struct Case {
        SchemeKind kind;
        int from, to;
    };
    // The drill-down range is the main numbers for hmtd, the specials for lmsh, the digits for
    // hmsw, and 0 to 999 for the custom kind.
    for (const Case& c : {Case{SchemeKind::hmtd, 1, 35}, Case{SchemeKind::lmsh, 1, 12},
                          Case{SchemeKind::hmsw, 0, 9}, Case{SchemeKind::selfsh, 0, 999}}) {
        EXPECT_EQ(drill_down_range(c.kind, cur).from, c.from);
        EXPECT_EQ(drill_down_range(c.kind, cur).to, c.to);
    }
    // A custom definition's bounds are 32-bit; only 0..999 is walked.
    const SchemeValueRange wide =
        statistics_range(SchemeKind::selfsh, cur, -2147483647 - 1, 2147483647);
    EXPECT_EQ(wide.from, 0);
    EXPECT_EQ(wide.to, 999);
    // Reversed bounds are not swapped, so the range holds nothing; a lower bound inside 0..999 is
    // kept.
    EXPECT_EQ(statistics_range(SchemeKind::selfsh, cur, 5, 3).contains(4), false);
    EXPECT_EQ(statistics_range(SchemeKind::selfsh, cur, 995, 2000).from, 995);
}

TEST(SchemeFiles, FirstLoadCreatesEveryFileWithDefaults) {
    TempDir dir;
    const SchemeSetsRead read = load_scheme_sets(dir.path(), 0);
    EXPECT_TRUE(read.errors.empty());
    // hmsh has 60 slots, so 600 default lines.
    EXPECT_EQ(file_text(dir.path() / "save/hmsh0.txt"), repeated_lines("[-1]z_hw", 600));
    for (SchemeKind kind : kFileSchemeKinds) {
        const int slots = scheme_kind_info(kind).slots;
        EXPECT_EQ(file_text(dir.path() / scheme_file_name(kind, 0)),
                  repeated_lines("[-1]z_hw", 10 * slots));
        // Each file kind gets ten schemes of its slot count, all set to the default.
        EXPECT_EQ(read.sets.of(kind), SchemeSet::with_defaults(slots));
    }
    EXPECT_EQ(read.sets.hmsh.formula(0, 0), "[-1]z_hw");
    EXPECT_EQ(read.sets.hmsh.formulas_in_use(0, 10), std::vector<std::string>(10, "[-1]z_hw"));

    // A second load reads what the first wrote and creates nothing.
    const SchemeFileRead again = load_scheme_file(dir.path() / "save/hmsh0.txt", 60);
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.set, read.sets.hmsh);
}

TEST(SchemeFiles, ConfirmingOneSlotChangesOnlyItsLine) {
    TempDir dir;
    std::string before;
    for (int i = 1; i <= 100; ++i)
        before += "z_num1+" + std::to_string(i) + "\r\n";
    put_text(dir.path() / "save/fqtd0.txt", before);
    SchemeSetsRead read = load_scheme_sets(dir.path(), 0);
    ASSERT_TRUE(read.errors.empty());
    EXPECT_EQ(read.sets.fqtd.formula(2, 1), "z_num1+22");

    // 方案三, slot 2.
    EXPECT_EQ(store_scheme_formula(dir.path(), 0, SchemeKind::fqtd, read.sets, 2, 1, "[-2]f_num1"),
              "");
    std::vector<std::string> expected = split_scheme_lines(before);
    expected[21] = "[-2]f_num1";
    const std::string after = file_text(dir.path() / "save/fqtd0.txt");
    EXPECT_EQ(split_scheme_lines(after), expected);
    // The new formula is one character longer than the old one.
    EXPECT_EQ(after.size(), before.size() + 1);  // CR LF kept on every line
    EXPECT_EQ(read.sets.fqtd.formula(2, 1), "[-2]f_num1");
}

TEST(SchemeFiles, TypeSwitchLoadsTheOtherTypesFilesOnly) {
    TempDir dir;
    // Creates type 0's files first, then overwrites one so that any later rewrite would show.
    load_scheme_sets(dir.path(), 0);
    put_text(dir.path() / "save/hmsh0.txt", "z_hw\r\n");
    const std::string type0 = file_text(dir.path() / "save/hmsh0.txt");

    // Loading type 3 creates type 3's files with defaults and leaves type 0's bytes untouched.
    const SchemeSetsRead read = load_scheme_sets(dir.path(), 3);
    EXPECT_TRUE(read.errors.empty());
    for (SchemeKind kind : kFileSchemeKinds)
        EXPECT_TRUE(std::filesystem::exists(dir.path() / scheme_file_name(kind, 3)));
    EXPECT_EQ(read.sets.hmsh.formula(0, 0), "[-1]z_hw");
    EXPECT_EQ(file_text(dir.path() / "save/hmsh0.txt"), type0);
}

TEST(SchemeFiles, ShortLongAndOddlyEndedFiles) {
    struct Case {
        const char* text;
        std::vector<std::string> first_three;  // 方案一 slots 1..3 of a 2-slot set, then 方案二 1
    };
    // Missing lines read as empty; LF, CR and CR LF each end a line, blanks inside a line are
    // kept, and GBK text comes back as UTF-8.
    const Case cases[] = {
        {"", {"", "", ""}},
        {"a\r\n", {"a", "", ""}},
        {"a\nb\nc", {"a", "b", "c"}},
        {"a\rb\r\nc\r\n", {"a", "b", "c"}},
        {"\r\n b \r\n", {"", " b ", ""}},
        {"甲+1\r\n乙\r\n丙", {"甲+1", "乙", "丙"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        put_text(dir.path() / "s.txt", c.text);
        const SchemeFileRead read = load_scheme_file(dir.path() / "s.txt", 2);
        EXPECT_EQ(read.error, "");
        EXPECT_FALSE(read.created);
        EXPECT_EQ(read.set.formula(0, 0), c.first_three[0]) << c.text;
        EXPECT_EQ(read.set.formula(0, 1), c.first_three[1]) << c.text;
        EXPECT_EQ(read.set.formula(1, 0), c.first_three[2]) << c.text;
        // Slot 1 of scheme 9 is the last of the 20 lines and is empty in every case.
        EXPECT_EQ(read.set.formula(9, 1), "") << c.text;
    }
    // Lines past 10 × K are ignored.
    const SchemeSet set = scheme_set_from_lines(std::vector<std::string>(25, "x"), 2);
    EXPECT_EQ(set.lines(), std::vector<std::string>(20, "x"));
}

TEST(SchemeFiles, WriterKeepsEverySlotOnOneGbkLine) {
    SchemeSet set(1);
    // Each CR or LF inside a formula is written as a space, keeping one line per slot.
    set.set_formula(0, 0, "甲\r\n乙");
    set.set_formula(1, 0, "z_hw\n");
    const std::string bytes = scheme_file_bytes(set);
    // One slot means ten lines: the two set formulas, then eight empty ones.
    EXPECT_EQ(bytes, utf8_to_gbk("甲  乙\r\nz_hw \r\n") + repeated_lines("", 8));
}

TEST(SchemeFiles, OutOfRangeSlotsAreRefused) {
    SchemeSet set(15);
    // Schemes run 0 to 9 and slots 0 to K − 1; outside either, access throws.
    EXPECT_THROW(set.formula(10, 0), std::out_of_range);
    EXPECT_THROW(set.formula(0, 15), std::out_of_range);
    EXPECT_THROW(set.set_formula(-1, 0, "x"), std::out_of_range);
    // The count asked of formulas_in_use is clamped to 0..K.
    EXPECT_EQ(set.formulas_in_use(0, 99).size(), 15u);
    EXPECT_TRUE(set.formulas_in_use(0, -3).empty());
    SchemeSets sets;
    // The custom kind has no set in SchemeSets.
    EXPECT_THROW(sets.of(SchemeKind::selfsh), std::invalid_argument);

    TempDir dir;
    // A bad slot or the custom kind is refused with a message before any folder is made.
    EXPECT_NE(store_scheme_formula(dir.path(), 0, SchemeKind::hmtd, sets, 0, 15, "x"), "");
    EXPECT_NE(store_scheme_formula(dir.path(), 0, SchemeKind::selfsh, sets, 0, 0, "x"), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "save"));
}

TEST(SchemeFiles, UnwritableFolderKeepsTheEditAndSaysWhy) {
    TempDir dir;
    // A file named save blocks the folder, so creating the scheme files fails.
    put_text(dir.path() / "save", "");  // a file where the folder should be
    SchemeSetsRead read = load_scheme_sets(dir.path(), 0);
    // Loading still falls back to default sets while returning its errors.
    EXPECT_EQ(read.errors.size(), 5u);
    EXPECT_EQ(read.sets.hmsw, SchemeSet::with_defaults(30));

    const std::string error =
        store_scheme_formula(dir.path(), 0, SchemeKind::hmsw, read.sets, 4, 29, "z_hw%10");
    EXPECT_NE(error.find("无法保存方案文件"), std::string::npos) << error;
    // A failed save keeps the new formula in memory and explains the failure.
    EXPECT_EQ(read.sets.hmsw.formula(4, 29), "z_hw%10");
}

TEST(SchemeFiles, UnreadableFileIsAnError) {
    TempDir dir;
    // A folder in the file's place cannot be read; this is reported as an error, not treated as a
    // missing file to create.
    std::filesystem::create_directories(dir.path() / "save/lmsh0.txt");
    const SchemeFileRead read = load_scheme_file(dir.path() / "save/lmsh0.txt", 60);
    EXPECT_NE(read.error.find("无法读取方案文件"), std::string::npos);
    EXPECT_FALSE(read.created);
}

TEST(CustomKillFiles, TheLastOfTwoRecordsStays) {
    TempDir dir;
    const auto file = dir.path() / "save/k.scs";
    // Two full records: the second one's values replace the first's. Blanks around the bounds are
    // ignored, and the full int range is accepted.
    put_text(file, scs_record("z_hz", "1", "9", "a", 1000) +
                       scs_record("z_hz%100", " -5 ", " 2147483647 ", "b", 1000));
    const CustomKillRead read = read_custom_kill_file(file);
    ASSERT_TRUE(read.definition) << read.error;
    const CustomKillDefinition& d = *read.definition;
    EXPECT_EQ(d.indicator, "z_hz%100");
    EXPECT_EQ(d.lower, -5);
    EXPECT_EQ(d.upper, 2147483647);
    // The definition keeps the path it was read from.
    EXPECT_EQ(d.file, file);
    EXPECT_EQ(d.schemes.formula(0, 0), "bs0f0");
    EXPECT_EQ(d.schemes.formula(3, 57), "bs3f57");
    EXPECT_EQ(d.schemes.formula(9, 99), "bs9f99");
}

TEST(CustomKillFiles, CutShortRecordsReadTheirMissingLinesEmpty) {
    struct Case {
        std::string text;
        std::string indicator;
        std::string slot_0_0, slot_0_1, slot_9_99;
    };
    // One formula line fills only slot 0 of scheme 0; none leaves every slot empty.
    const Case cases[] = {
        {scs_record("z_hz", "0", "999", "a", 1), "z_hz", "as0f0", "", ""},
        {scs_record("z_hz", "0", "999", "a", 0), "z_hz", "", "", ""},
        // A second record cut short replaces the whole first one.
        {scs_record("z_hz", "0", "999", "a", 1000) + scs_record("z_ws", "1", "2", "b", 2), "z_ws",
         "bs0f0", "bs0f1", ""},
        // Blank lines after the last record start none.
        {scs_record("z_hz", "0", "999", "a", 1000) + "\r\n\r\n", "z_hz", "as0f0", "as0f1",
         "as9f99"},
    };
    for (const Case& c : cases) {
        const CustomKillRead read = parse_custom_kill_text(c.text);
        ASSERT_TRUE(read.definition) << read.error;
        EXPECT_EQ(read.definition->indicator, c.indicator);
        EXPECT_EQ(read.definition->schemes.formula(0, 0), c.slot_0_0);
        EXPECT_EQ(read.definition->schemes.formula(0, 1), c.slot_0_1);
        EXPECT_EQ(read.definition->schemes.formula(9, 99), c.slot_9_99);
    }
}

TEST(CustomKillFiles, ABoundThatIsNotWholeReadsNothing) {
    struct Case {
        std::string text;
        std::string bad;
    };
    // Any bound that is not a whole int fails the whole file, with the message quoting that bound.
    // The 2147483648 case is just past the int range, and a missing upper line is quoted as empty
    // text.
    const Case cases[] = {
        {scs_record("z_hz", "1.5", "9", "a", 1000), "1.5"},
        {scs_record("z_hz", "1", "九", "a", 1000), "九"},
        {scs_record("z_hz", "1", "2147483648", "a", 1000), "2147483648"},
        {"z_hz\r\n3\r\n", ""},
        // A good record first does not stand either: the file is wrong.
        {scs_record("z_hz", "1", "9", "a", 1000) + scs_record("z_ws", "x", "9", "b", 1000), "x"},
    };
    for (const Case& c : cases) {
        const CustomKillRead read = parse_custom_kill_text(c.text);
        EXPECT_FALSE(read.definition);
        EXPECT_EQ(read.error, not_a_number_message(c.bad));
    }
    // Blank lines alone hold no record.
    EXPECT_FALSE(parse_custom_kill_text("\r\n \r\n").definition);

    TempDir dir;
    put_text(dir.path() / "bad.scs", scs_record("z_hz", "a", "9", "a", 3));
    const CustomKillRead read = read_custom_kill_file(dir.path() / "bad.scs");
    EXPECT_FALSE(read.definition);
    // The file reader's error contains the same message.
    EXPECT_NE(read.error.find(not_a_number_message("a")), std::string::npos) << read.error;
    // A missing file gives no definition.
    EXPECT_FALSE(read_custom_kill_file(dir.path() / "missing.scs").definition);
}

TEST(CustomKillFiles, WriterAndConfirmRoundTrip) {
    TempDir dir;
    CustomKillDefinition d;
    d.indicator = "z_hz%大";
    d.lower = -3;
    d.upper = 1200;
    d.schemes.set_formula(0, 0, "z_num1");
    d.schemes.set_formula(9, 99, "[-1]z_hz");
    // A definition not read from a file has no path, so storing a formula is refused.
    EXPECT_EQ(store_custom_kill_formula(d, 0, 0, "x"), "请先载入自定义杀号文件");

    const auto file = dir.path() / "save/mine.scs";
    ASSERT_EQ(write_custom_kill_file(file, d), "");
    const std::string bytes = file_text(file);
    // Three header lines plus 1000 formula lines.
    EXPECT_EQ(split_scheme_lines(gbk_to_utf8(bytes)).size(), 1003u);
    // The last line is slot 99 of scheme 9, ending in CR LF.
    EXPECT_EQ(bytes.substr(bytes.size() - 10), "[-1]z_hz\r\n");

    CustomKillRead read = read_custom_kill_file(file);
    ASSERT_TRUE(read.definition) << read.error;
    // Reading fills in the file path, so d matches only once its path is set too.
    d.file = file;
    EXPECT_EQ(*read.definition, d);

    // Storing one formula writes through to the file the definition came from.
    EXPECT_EQ(store_custom_kill_formula(*read.definition, 4, 10, "z_hw"), "");
    d.schemes.set_formula(4, 10, "z_hw");
    EXPECT_EQ(*read_custom_kill_file(file).definition, d);
}

}  // namespace
}  // namespace duzuvad
