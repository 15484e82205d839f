/*
 * Reads and writes the saved custom indicators, one per line, and joins or splits a line into
 * formula and name. Loading turns GBK bytes into trimmed UTF-8 lines. Saving flattens line breaks
 * inside entries and rewrites the whole file atomically.
 */
#include "engine/formula/custom_indicator_store.h"

#include <optional>
#include <system_error>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"

namespace duzuvad {
namespace {

std::string_view trimmed(std::string_view s) {
    // Only spaces and tabs are trimmed.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::string custom_indicator_line(std::string_view formula, std::string_view name) {
    std::string line(formula);
    // Eight blanks go between formula and name, so "a" and "b" give "a        b".
    line += "        ";
    line += name;
    return line;
}

CustomIndicator split_custom_indicator_line(std::string_view line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return {std::string(line), {}};
    // The name starts at the first blank and loses its leading blanks, so "f   x y" gives formula
    // "f" and name "x y".
    std::string_view name = line.substr(blank);
    while (!name.empty() && name.front() == ' ')
        name.remove_prefix(1);
    return {std::string(line.substr(0, blank)), std::string(name)};
}

CustomIndicatorLines load_custom_indicators(const std::filesystem::path& file) {
    CustomIndicatorLines result;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // The error code only keeps status from throwing. A file that does not exist is simply an
    // empty list.
    if (status.type() == std::filesystem::file_type::not_found) return result;
    std::optional<std::string> bytes;
    // Anything other than a regular file, or a failed read, leaves bytes empty and yields the
    // error.
    if (status.type() == std::filesystem::file_type::regular) bytes = read_file_bytes(file);
    if (!bytes) {
        result.error = "无法读取自定义指标文件 " + file.string();
        return result;
    }
    const std::string text = gbk_to_utf8(*bytes);
    std::size_t start = 0;
    // Running to size inclusive ends the last line even without a trailing break. CR LF produces
    // an empty line between the two characters, which the empty check drops.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        const std::string_view line = trimmed(std::string_view(text).substr(start, i - start));
        if (!line.empty()) result.lines.emplace_back(line);
        start = i + 1;
    }
    return result;
}

std::string save_custom_indicators(const std::filesystem::path& file,
                                   const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        for (char c : line)
            text += (c == '\r' || c == '\n') ? ' ' : c;
        text += '\n';
    }
    std::error_code ec;
    // A failed folder creation is not reported on its own; the write that follows then returns its
    // reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return write_file_atomically(file, lines_to_gbk_text(text));
}

}  // namespace duzuvad
