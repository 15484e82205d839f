#pragma once

#include <optional>
#include <string>

#include "engine/data/lottery_type.h"

namespace duzuvad {

// What the type editor's boxes hold, as typed.
struct TypeRowInput {
    std::string name;
    std::string zhgs;
    std::string fhgs;
    std::string zh_from;
    std::string zh_to;
    std::string spec_from;
    std::string spec_to;
    bool hasspec = true;
    bool lotto = true;  // "乐透型"
};

// Highest number a box may hold ("支持49以下的取值").
inline constexpr int kMaxTypeNumber = 49;
// Draw fields 10..13 are working fields, so a draw holds at most 9 numbers in all.
inline constexpr int kMaxNumbersPerDraw = 9;

// Writes the input into the row, fhgs 0 when the type has no special numbers. On any problem
// (a box that is not a whole number, a range the type cannot be played over, more numbers than a
// draw record holds) the row is left untouched and the message is returned; empty on success.
std::string apply_type_row(const TypeRowInput& input, tcpstyle& row);

// Which special-area pages of the combination and scheme windows are shown for a type; an empty
// entry leaves that page as it is.
struct SpecialPages {
    std::optional<bool> blue_filter;    // "蓝号过滤"
    std::optional<bool> second_filter;  // "副区过滤"
    std::optional<bool> both_match;     // "双区匹配"
    std::optional<bool> second_banker;  // "副区定胆"
    std::optional<bool> second_kill;    // "副区杀号"

    bool operator==(const SpecialPages&) const = default;
};
// From the stored special count (0, 1 or 2; other counts leave the pages alone). "双区匹配" is
// always hidden for a type whose special area is called "特别号".
SpecialPages special_pages_for(int fhgs, const std::string& spec_label);

}  // namespace duzuvad
