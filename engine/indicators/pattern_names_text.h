#pragma once

#include <string>

namespace duzuvad {

// The text of the settings page "形态取值说明": the value names of the pattern types of the
// two- and three-formula combination codes, under four titles (ordered and unordered patterns of
// two, then of three formulas). Each family is one line of "      value=  name" entries; an empty
// line closes each title's block. LF line ends.
std::string pattern_names_text();

}  // namespace duzuvad
