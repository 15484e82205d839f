/*
 * Args answers lookups by scanning the command's words. flag and has_option test whether a word is
 * present. option returns the word after the first match. positional drops option words and the
 * values of options that take one. parse_int and int_option read a whole decimal number, throwing
 * Failure for anything else.
 */
#include <charconv>

#include "cli/cli.h"

namespace duzuvad::cli {

bool Args::flag(const std::string& name) const {
    for (const auto& w : words_)
        if (w == name) return true;
    return false;
}

bool Args::has_option(const std::string& name) const {
    return flag(name);
}

// A name in the last place has no word after it, so the fallback is returned.
std::string Args::option(const std::string& name, const std::string& fallback) const {
    for (std::size_t i = 0; i + 1 < words_.size(); ++i)
        if (words_[i] == name) return words_[i + 1];
    return fallback;
}

bool Args::takes_value(const std::string& word) const {
    for (const auto& v : value_options_)
        if (v == word) return true;
    return false;
}

std::vector<std::string> Args::positional() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (takes_value(words_[i])) {
            ++i;
            continue;
        }
        if (words_[i].rfind("--", 0) != 0) out.push_back(words_[i]);
    }
    return out;
}
int parse_int(const std::string& text, const std::string& what) {
    int v = 0;
    // The whole text must be consumed: 12x, an empty text and an out-of-range number all fail.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size())
        throw Failure{what + ": not a whole number: " + text};
    return v;
}

int int_option(const Args& args, const std::string& name, int fallback) {
    if (!args.has_option(name)) return fallback;
    return parse_int(args.option(name), name);
}

}  // namespace duzuvad::cli
