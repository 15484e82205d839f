#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/filter/filter_conditions.h"
#include "engine/filter/special_conditions.h"

namespace duzuvad {

// Condition files are records of 8437 bytes, one per slot, with no header.
inline constexpr std::size_t kConditionRecordBytes = 8437;

// Which numbers the flags of a file cover: 1..top for the main area, from..top for the back area.
struct NumberSpan {
    int from = 1;
    int top = 0;
};

// The 1402 records of a "*.zh" file.
std::string encode_main_conditions(const FilterConditions& conditions, NumberSpan numbers);
// Resets `conditions` and applies the whole records the bytes hold; a short file leaves the
// later slots as the reset left them. Returns how many records were read.
int decode_main_conditions(std::string_view bytes, FilterConditions& conditions,
                           NumberSpan numbers);

// The 200 records of a "*.lzh" (blue) or "*.fzh" (back-area) file.
std::string encode_special_conditions(const SpecialConditions& conditions, NumberSpan numbers);
int decode_special_conditions(std::string_view bytes, SpecialConditions& conditions,
                              NumberSpan numbers);

struct ConditionFileResult {
    bool ok = false;
    std::string message;  // why it failed, or a note about a damaged file
};

// "保存条件": ".zh" is appended when the name does not contain it. The write is atomic.
std::filesystem::path with_condition_extension(std::filesystem::path name, std::string_view ext);
ConditionFileResult save_main_conditions(const std::filesystem::path& file,
                                         const FilterConditions& conditions, NumberSpan numbers);
// A file that cannot be read leaves the conditions untouched.
ConditionFileResult load_main_conditions(const std::filesystem::path& file,
                                         FilterConditions& conditions, NumberSpan numbers);
ConditionFileResult save_special_conditions(const std::filesystem::path& file,
                                            const SpecialConditions& conditions,
                                            NumberSpan numbers);
ConditionFileResult load_special_conditions(const std::filesystem::path& file,
                                            SpecialConditions& conditions, NumberSpan numbers);

}  // namespace duzuvad
