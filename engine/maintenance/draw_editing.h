#pragma once

#include <string>
#include <string_view>

#include "engine/data/draw_store.h"
#include "engine/data/lottery_type.h"

namespace duzuvad {

// A draw as typed into the draw database window: the issue box and the number boxes, numbers
// separated by "-".
struct TypedDraw {
    std::string issue;
    std::string main_numbers;
    std::string special_numbers;
};

inline constexpr const char* kIssueMustHaveSevenDigits = "期数必须是七位比如2009001";
inline constexpr const char* kIssueAlreadyStored = "数据库中已经存在此期的记录";

// Checks the boxes against the type and builds the record (numbers in ascending order within each
// area). Returns the message for the user, empty when the draw is good.
std::string read_typed_draw(const TypedDraw& typed, const CurrentType& type, DrawRecord& out);

// "添加": the typed draw is appended and the history saved. Empty on success, else the message.
std::string add_typed_draw(t_s_dm& store, const TypedDraw& typed, const CurrentType& type);

// "修改": record n is overwritten with the typed draw and the history saved. An issue that another
// record already holds is refused, so the history never holds one issue twice.
std::string modify_draw(t_s_dm& store, int n, const TypedDraw& typed, const CurrentType& type);

// The boxes of the modify dialog for record n: numbers as two-digit values joined by "-".
TypedDraw typed_draw_of(const DrawRecord& record, const CurrentType& type);

}  // namespace duzuvad
