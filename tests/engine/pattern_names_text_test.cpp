/*
 * Checks the text that lists the named values of pattern families built from two or three
 * indicators. The text is split into lines, then block titles and spacing, some whole lines, and
 * the value counts of the longest lines are compared.
 */
#include "engine/indicators/pattern_names_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace duzuvad {
namespace {

// getline drops the newline, so a blank line becomes an empty string.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // Searching again from at + 1 also counts overlapping matches.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Four blocks: a title, the seven families (odd, prime, tail size, band, remainder, 复隔中,
// 邻孤传) one a line, an empty line.
TEST(PatternNamesText, FourTitlesEachOverSevenFamilies) {
    const std::vector<std::string> lines = lines_of(pattern_names_text());
    // Four blocks of nine lines each: 36.
    ASSERT_EQ(lines.size(), 36u);
    const char* titles[] = {"两个指标组合的单选形态", "两个指标组合的组选形态",
                            "三个指标组合的单选形态", "三个指标组合的组选形态"};
    for (std::size_t block = 0; block < 4; ++block) {
        // Each block is a title, seven family lines, then an empty line.
        EXPECT_EQ(lines[block * 9], titles[block]);
        EXPECT_EQ(lines[block * 9 + 8], "") << block;
    }
}

TEST(PatternNamesText, FamilyLinesListEveryValue) {
    const std::vector<std::string> lines = lines_of(pattern_names_text());
    ASSERT_EQ(lines.size(), 36u);
    // Index 1 is the first family of the first block and 4 its band line; 14 and 16 are the
    // remainder and 邻孤传 lines of the second block; 28 is the first family of the last block. Each
    // value is six spaces, its number, "=", two spaces and its name.
    const std::pair<std::size_t, std::string> expected[] = {
        {1, "      0=  偶偶      1=  偶奇      2=  奇偶      3=  奇奇"},
        {4,
         "      0=  小小      1=  小中      2=  小大      3=  中小      4=  中中      5=  中大"
         "      6=  大小      7=  大中      8=  大大"},
        {14,
         "      0=  两0路      1=  一0路一1路      2=  一0路一2路      3=  两1路"
         "      4=  一1路一2路      5=  两2路"},
        {16,
         "      0=  两邻      1=  一邻一孤      2=  一邻一传      3=  两孤      4=  一孤一传"
         "      5=  两传"},
        {28, "      0=  三偶      1=  两偶一奇      2=  一偶两奇      3=  三奇"},
    };
    for (const auto& [index, line] : expected)
        EXPECT_EQ(lines[index], line) << index;
    // Three ordered remainders: 27 values, 零零零 to 贰贰贰.
    EXPECT_EQ(count_of(lines[23], "="), 27u);
    EXPECT_TRUE(lines[23].ends_with("      26=  贰贰贰"));
    // Three unordered bands: ten values, 三小 to 三大.
    EXPECT_EQ(count_of(lines[31], "="), 10u);
    EXPECT_TRUE(lines[31].ends_with("      9=  三大"));
}

}  // namespace
}  // namespace duzuvad
