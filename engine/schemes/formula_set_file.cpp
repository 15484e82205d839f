/*
 * Reads and writes the formula set file as a list of one-line texts. Reading turns the GBK bytes
 * into UTF-8 and splits them with the scheme files' line rule. Writing flattens each formula onto
 * one line, encodes the whole text back to GBK and replaces the file atomically.
 */
#include "engine/schemes/formula_set_file.h"

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/schemes/scheme_files.h"

namespace duzuvad {

std::vector<std::string> parse_formula_set(std::string_view text) {
    // The same line rule as the scheme files.
    return split_scheme_lines(text);
}

std::string formula_set_bytes(const std::vector<std::string>& formulas) {
    std::string text;
    for (const std::string& formula : formulas) {
        // A line break inside an item would split it into two on reading.
        for (char c : formula)
            text += (c == '\r' || c == '\n') ? ' ' : c;
        text += '\n';
    }
    return lines_to_gbk_text(text);
}

std::string read_formula_set(const std::filesystem::path& file, std::vector<std::string>& out) {
    std::error_code ec;
    std::optional<std::string> bytes;
    // `is_regular_file` reports errors through `ec` instead of throwing. So a missing path, a
    // folder or a status error all leave `bytes` empty and give the same read message.
    if (std::filesystem::is_regular_file(file, ec)) bytes = read_file_bytes(file);
    if (!bytes) return "无法读取公式集文件 " + file.string();
    out = parse_formula_set(gbk_to_utf8(*bytes));
    return {};
}

std::string write_formula_set(const std::filesystem::path& file,
                              const std::vector<std::string>& formulas) {
    const std::string error = write_file_atomically(file, formula_set_bytes(formulas));
    if (error.empty()) return {};
    return "无法保存公式集文件 " + file.string() + "：" + error;
}

std::string formula_set_file_name(const std::string& chosen) {
    // This is a substring test, so "a.txt.bak" is kept as it is, while "set" becomes "set.txt".
    if (chosen.find(".txt") != std::string::npos) return chosen;
    return chosen + ".txt";
}

}  // namespace duzuvad
