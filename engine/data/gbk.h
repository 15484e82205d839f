#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace duzuvad {

// Conversion between the program's UTF-8 text and the GBK bytes of its files.
// Characters GBK cannot hold become '?', so a write never fails on odd input.
std::string utf8_to_gbk(std::string_view utf8);
// Bytes that are not valid GBK are replaced by U+FFFD.
std::string gbk_to_utf8(std::string_view gbk);

// The longest prefix of a GBK byte string of at most max_bytes that does not split a character.
std::string_view gbk_prefix(std::string_view gbk, std::size_t max_bytes);

// GBK text files with CR LF line ends.
std::string lines_to_gbk_text(const std::string& utf8_text_with_lf);

}  // namespace duzuvad
