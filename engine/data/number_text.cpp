/*
 * Parses a whole number from box text and builds the message shown when that fails.
 */
#include "engine/data/number_text.h"

#include <charconv>

namespace duzuvad {

std::optional<int> parse_whole_number(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // from_chars rejects a leading '+' but takes '-', so '+' is dropped here and "+-5" is refused
    // rather than read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leftover text, as in "3.5", or a value beyond int rejects the whole input.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string not_a_number_message(std::string_view text) {
    return "'" + std::string(text) + "' 不是有效的整数";
}

}  // namespace duzuvad
