/*
 * Checks how conversion_draw_texts lays out a draw: each number as two digits and a space. The
 * specials follow the mains behind a dash on the first special, or, when split, move to a column
 * of their own.
 */
#include <gtest/gtest.h>

#include "engine/trends/conversion_texts.h"

namespace duzuvad {
namespace {

TEST(ConversionTexts, KillGridsSplitAndTheTableJoinsWithADashOnlyForSpecials) {
    DrawRecord draw{};
    draw[0] = 2026095;
    const int numbers[] = {4, 6, 8, 10, 14, 4, 5};
    for (std::size_t i = 0; i < 7; ++i)
        draw[i + 1] = numbers[i];
    struct Case {
        int mains;
        int specials;
        bool split;
        const char* numbers;
        const char* special_column;
    };
    // With no specials the split flag changes nothing: all seven numbers stay in the numbers text
    // and the special column is empty.
    const Case cases[] = {
        {5, 2, false, "04 06 08 10 14 -04 05 ", ""},
        {5, 2, true, "04 06 08 10 14 ", "04 05 "},
        {7, 0, false, "04 06 08 10 14 04 05 ", ""},  // no specials: no trailing "-"
        {7, 0, true, "04 06 08 10 14 04 05 ", ""},
    };
    for (const Case& c : cases) {
        const ConversionDrawTexts t = conversion_draw_texts(draw, c.mains, c.specials, c.split);
        EXPECT_EQ(t.numbers, c.numbers) << c.mains << "+" << c.specials << " " << c.split;
        EXPECT_EQ(t.specials, c.special_column) << c.mains << "+" << c.specials << " " << c.split;
    }
}

}  // namespace
}  // namespace duzuvad
