#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace duzuvad {

// The saved custom indicators, under the data folder: one per line, the formula, eight blanks
// and the name; GBK with CR LF line ends.
inline constexpr const char* kCustomIndicatorFile = "save/selfzb.txt";

struct CustomIndicator {
    std::string formula;
    std::string name;
};

// The stored line of an indicator: the formula, eight blanks and the name.
std::string custom_indicator_line(std::string_view formula, std::string_view name);

// Splits a stored line at its first blank: no blank makes the whole line the formula with an
// empty name; otherwise the rest, without its leading blanks, is the name. Formulas never hold a
// blank, so this gives back what custom_indicator_line joined.
CustomIndicator split_custom_indicator_line(std::string_view line);

struct CustomIndicatorLines {
    std::vector<std::string> lines;  // UTF-8, trimmed, no empty lines
    std::string error;               // empty unless the file exists but cannot be read
};

// A missing file is an empty list, not an error. Any bytes are read: bytes that are not GBK
// become U+FFFD, CR LF, LF and a lone CR all end a line, blank lines are skipped.
CustomIndicatorLines load_custom_indicators(const std::filesystem::path& file);

// Rewrites the whole file atomically, creating its folder when needed. A line break inside a
// line becomes a blank so that every entry stays one line. Empty on success, else the reason.
std::string save_custom_indicators(const std::filesystem::path& file,
                                   const std::vector<std::string>& lines);

}  // namespace duzuvad
