/*
 * Checks that parse_whole_number reads an integer with an optional sign and blanks around it, and
 * gives nothing for blank, fractional, mixed, doubly signed or too-large text. It also checks that
 * the refusal message quotes the text.
 */
#include "engine/data/number_text.h"

#include <gtest/gtest.h>

namespace duzuvad {
namespace {

TEST(NumberText, ParsesWholeNumbersWithBlanksAround) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"20", 20},
        {"  7 ", 7},
        {"-3", -3},
        {"+5", 5},
        {"007", 7},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"1.5", std::nullopt},
        {"12a", std::nullopt},
        {"a12", std::nullopt},
        {"+-1", std::nullopt},
        {"99999999999", std::nullopt},
    };
    // Each failure prints the text in quotes, so blank or spaced inputs stay visible.
    for (const Case& c : cases)
        EXPECT_EQ(parse_whole_number(c.text), c.value) << "'" << c.text << "'";
}

TEST(NumberText, MessageQuotesTheText) {
    EXPECT_EQ(not_a_number_message("abc"), "'abc' 不是有效的整数");
}

}  // namespace
}  // namespace duzuvad
