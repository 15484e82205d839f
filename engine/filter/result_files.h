#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/lottery_type.h"
#include "engine/filter/result_store.h"
#include "engine/filter/special_results.h"

namespace duzuvad {

// Where the numbers of a result may lie.
struct NumberRange {
    int from = 1;
    int top = 0;
};

// Whitespace-separated whole numbers taken `per_group` at a time, so a short line borrows from the
// next; a word that is not a number, or a last group that is not whole, is an error.
struct NumberGroups {
    std::vector<std::vector<int>> groups;
    std::string error;
};
NumberGroups read_number_groups(std::string_view text, int per_group);

// Checks one group against the range and makes it ascending; empty on success, else the reason.
std::string check_numbers(std::vector<int>& numbers, NumberRange range);

// Result text files: every number in two digits followed by one space, one result per line,
// CR LF line ends. Writing streams through a temporary file beside the target.
std::string write_main_results(const std::filesystem::path& file, const ResultStore& store);
std::string write_special_results(const std::filesystem::path& file, const SpecialResults& r);
std::string write_paired_results(const std::filesystem::path& file, const PairedResults& r);

// Reading replaces the target only when every result is sound.
struct LoadOutcome {
    bool ok = false;
    std::string message;
};
LoadOutcome read_main_results(const std::filesystem::path& file, int per_result, NumberRange range,
                              ResultStore& store);
LoadOutcome read_special_results(const std::filesystem::path& file, NumberRange range,
                                 SpecialResults& results);
LoadOutcome read_paired_results(const std::filesystem::path& file, const CurrentType& type,
                                PairedResults& results);

// The print file: a header, then per result the 12-byte label "第i条" and the numbers, GBK.
// `with_header` is false for the paired page.
std::string write_print_file(const std::filesystem::path& file, int count,
                             const std::function<std::vector<int>(int)>& numbers_of,
                             bool with_header);

}  // namespace duzuvad
