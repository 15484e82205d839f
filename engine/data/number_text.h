#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace duzuvad {

// A whole number typed into a box, with surrounding blanks allowed; nothing when the text is
// not one (empty, letters, a fraction, out of the int range).
std::optional<int> parse_whole_number(std::string_view text);

// What the user is told when a box does not hold a whole number.
std::string not_a_number_message(std::string_view text);

}  // namespace duzuvad
