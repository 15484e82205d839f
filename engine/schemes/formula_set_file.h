#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace duzuvad {

// The formula set file ("公式集文件", *.txt): one formula per line, GBK, CR LF.
// Every line is an item, empty ones included; a final line end adds no item.
std::vector<std::string> parse_formula_set(std::string_view text);
std::string formula_set_bytes(const std::vector<std::string>& formulas);
// Reads or rewrites (atomically) a set file; empty on success, else the reason.
std::string read_formula_set(const std::filesystem::path& file, std::vector<std::string>& out);
std::string write_formula_set(const std::filesystem::path& file,
                              const std::vector<std::string>& formulas);
// ".txt" appended when the chosen name does not contain ".txt".
std::string formula_set_file_name(const std::string& chosen);

}  // namespace duzuvad
