/*
 * Checks the text store for custom indicators. It covers how one entry line is built from a
 * formula and a name and split back, and how a list of lines is saved and reloaded. It also covers
 * how loading copes with a missing file, mixed line ends, stray blanks, undecodable bytes and a
 * directory in place of a file. Expected file bytes are built with the same GBK conversion, so the
 * test pins the exact on-disk form.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/formula/custom_indicator_store.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

TEST(CustomIndicatorStore, LinesJoinAndSplitAtTheFirstBlank) {
    // Eight blanks separate the formula from the name when a line is built.
    EXPECT_EQ(custom_indicator_line("z_num1+z_num2", "前两号和"), "z_num1+z_num2        前两号和");
    struct Case {
        std::string line, formula, name;
    };
    // Splitting cuts at the first blank. The formula is what comes before it and the name is the
    // rest with outer blanks removed, so a blank inside the name survives and trailing blanks
    // alone leave an empty name.
    const std::vector<Case> cases = {
        {"z_num1+z_num2        前两号和", "z_num1+z_num2", "前两号和"},
        {"getylz(z_hw)", "getylz(z_hw)", ""},  // a formula alone
        {"z_hz 和 值", "z_hz", "和 值"},
        {"z_hz        ", "z_hz", ""},
    };
    for (const Case& c : cases) {
        CustomIndicator ci = split_custom_indicator_line(c.line);
        EXPECT_EQ(ci.formula, c.formula) << c.line;
        EXPECT_EQ(ci.name, c.name) << c.line;
    }
}

TEST(CustomIndicatorStore, SavesGbkWithCrLfAndReadsItBack) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / kCustomIndicatorFile;
    const std::vector<std::string> lines = {custom_indicator_line("z_hz%10", "和尾"),
                                            custom_indicator_line("max(z_num1,[-1]z_num1)", "")};
    ASSERT_EQ(save_custom_indicators(file, lines), "");
    // On disk each entry ends in CR LF and keeps its padding, even when the name is empty.
    EXPECT_EQ(read_file_bytes(file),
              utf8_to_gbk("z_hz%10        和尾\r\nmax(z_num1,[-1]z_num1)        \r\n"));
    CustomIndicatorLines back = load_custom_indicators(file);
    EXPECT_EQ(back.error, "");
    // Reading back trims the trailing padding of an entry with no name, so a reloaded line can
    // differ from the line that was saved.
    EXPECT_EQ(back.lines,
              (std::vector<std::string>{"z_hz%10        和尾", "max(z_num1,[-1]z_num1)"}));

    // A line break inside an entry would make two entries of one.
    ASSERT_EQ(save_custom_indicators(file, {"a        b\nc"}), "");
    // The embedded LF comes back as a single blank.
    EXPECT_EQ(load_custom_indicators(file).lines, (std::vector<std::string>{"a        b c"}));
}

TEST(CustomIndicatorStore, ReadsAnyFileWithoutLosingEntries) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "selfzb.txt";
    EXPECT_TRUE(load_custom_indicators(file).lines.empty());  // missing: empty, no error
    EXPECT_EQ(load_custom_indicators(file).error, "");

    // LF and lone CR line ends, blank lines, surrounding blanks, bytes that are not GBK.
    const std::string bytes = "z_hz\n\n  z_hw        \xce\xb2\t\r\rz_ac\r\n\x81\x20x\xff";
    ASSERT_EQ(write_file_atomically(file, bytes), "");
    // Four entries survive. Blank lines are dropped, LF, lone CR and CR LF each end a line, and
    // blanks and tabs around an entry are trimmed.
    CustomIndicatorLines read = load_custom_indicators(file);
    EXPECT_EQ(read.error, "");
    ASSERT_EQ(read.lines.size(), 4u);
    EXPECT_EQ(read.lines[0], "z_hz");
    EXPECT_EQ(read.lines[1], "z_hw        尾");
    EXPECT_EQ(read.lines[2], "z_ac");
    EXPECT_NE(read.lines[3].find("\xEF\xBF\xBD"), std::string::npos);  // U+FFFD

    // A directory where the file should be must report an error, unlike a missing file.
    std::filesystem::create_directories(dir.path() / "folder.txt");
    EXPECT_NE(load_custom_indicators(dir.path() / "folder.txt").error, "");
}

}  // namespace
}  // namespace duzuvad
