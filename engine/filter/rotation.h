#pragma once

#include <functional>
#include <string>

#include "engine/filter/filter_run.h"

namespace duzuvad {

// "中五保四" (type 3): no two tickets share four numbers; "中四保四" (type 6): every four
// candidates that hold the bankers appear together on some ticket.
enum class Guarantee : unsigned char { five_keeps_four = 3, four_keeps_four = 6 };

// Asks the user a yes/no question (title, text); true for OK.
using Confirm = std::function<bool(const std::string& title, const std::string& text)>;

inline constexpr const char* kWideRotationMessage =
    "旋转矩阵用到的可选红码范围太宽,可能耗时太长.如果你想继续,请按确定,如果你想缩小可选主号范围,"
    "请选择取消.";
inline constexpr const char* kRotationNeedsFiveMessage = "旋转矩阵只适用于主号个数为5的彩种";

// "旋转缩水" and "过滤后旋转": tickets of five numbers from the candidates, each holding the
// bankers, chosen greedily by how many uncovered four-number groups they cover. With `filtered`
// every ticket passes the combination check, and tickets with no tolerated failure come first.
RunOutcome run_rotation(Workspace& ws, const FilterConditions& conditions, ResultStore& store,
                        const RunSettings& settings, Guarantee guarantee, bool filtered,
                        const Confirm& confirm);

}  // namespace duzuvad
