#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/lottery_type.h"

namespace duzuvad {

// The six banker and kill scheme kinds, in the order of their pages.
enum class SchemeKind { hmsh, lmsh, hmtd, fqtd, hmsw, selfsh };

inline constexpr int kSchemeKindCount = 6;
// Every kind keeps ten schemes, "方案一" … "方案十".
inline constexpr int kSchemesPerKind = 10;

// What the values a formula names are, and so how a draw judges them.
enum class SchemeDomain {
    main_numbers,      // 1..cur_zh_to, judged against the draw's main numbers
    special_numbers,   // 1..cur_spec_to, judged against the draw's special numbers
    tail_digits,       // 0..9, judged against the last digits of the main numbers
    indicator_values,  // 0..999, judged against the user's indicator value
};

struct SchemeKindInfo {
    SchemeKind kind;
    const char* name;     // short name in file and control names: "hmsh"
    const char* caption;  // page caption: "主区杀号"
    int slots;            // K, formula slots per scheme; the count G is chosen in 1..K
    int default_count;    // G selected at first
    SchemeDomain domain;
    bool banker;                // true: a formula is right when its value came (定胆)
    const char* file_stem;      // "save/hmsh" before the type number and ".txt"; empty for selfsh
    const char* count_caption;  // label of the count selector: "可用杀号公式个数"
    const char* slot_caption;   // label of the slot selector: "杀号公式序号"
    const char* list_header;    // header of the combined list column: "杀号列表"
};

// Page order: hmsh, lmsh, hmtd, fqtd, hmsw, selfsh.
inline constexpr std::array<SchemeKindInfo, kSchemeKindCount> kSchemeKinds = {{
    {SchemeKind::hmsh, "hmsh", "主区杀号", 60, 10, SchemeDomain::main_numbers, false, "save/hmsh",
     "可用杀号公式个数", "杀号公式序号", "杀号列表"},
    {SchemeKind::lmsh, "lmsh", "副区杀号", 60, 10, SchemeDomain::special_numbers, false,
     "save/lmsh", "可用杀号公式个数", "杀号公式序号", "杀号列表"},
    {SchemeKind::hmtd, "hmtd", "主区定胆", 15, 5, SchemeDomain::main_numbers, true, "save/hmtd",
     "可用提胆公式个数", "提胆公式序号", "提胆列表"},
    {SchemeKind::fqtd, "fqtd", "副区定胆", 10, 2, SchemeDomain::special_numbers, true, "save/fqtd",
     "可用提胆公式个数", "提胆公式序号", "提胆列表"},
    {SchemeKind::hmsw, "hmsw", "主区杀尾", 30, 5, SchemeDomain::tail_digits, false, "save/hmsw",
     "可用杀尾公式个数", "杀尾公式序号", "杀尾列表"},
    {SchemeKind::selfsh, "selfsh", "自定义杀号", 100, 10, SchemeDomain::indicator_values, false, "",
     "可用杀号公式个数", "杀号公式序号", "杀号列表"},
}};

// The five kinds kept in per-type files, in the order they are loaded.
inline constexpr std::array<SchemeKind, 5> kFileSchemeKinds = {
    SchemeKind::hmsh, SchemeKind::hmsw, SchemeKind::lmsh, SchemeKind::hmtd, SchemeKind::fqtd};

const SchemeKindInfo& scheme_kind_info(SchemeKind kind);
// The kind with this short name ("hmsh" …), nothing for any other text.
std::optional<SchemeKind> scheme_kind_from_name(std::string_view name);
// Whether the kind lives in save/<kind><T>.txt (all but selfsh).
bool has_scheme_file(SchemeKind kind);

// The scheme file of a kind for a lottery type, relative to the data folder: "save/hmsh3.txt".
// Empty for selfsh, whose file the user picks.
std::string scheme_file_name(SchemeKind kind, int type_index);

// "方案一" … "方案十" for index 0..9; empty outside.
std::string scheme_caption(int scheme);

// A closed range of values; empty when from > to.
struct SchemeValueRange {
    int from = 0;
    int to = -1;
    bool contains(int v) const { return v >= from && v <= to; }
};

// The values a row's drill-down marks: 1..cur_zh_to, 1..cur_spec_to, 0..9 or 0..999.
SchemeValueRange drill_down_range(SchemeKind kind, const CurrentType& cur);
// The values "交集统计" counts: cur_zh_from..cur_zh_to, cur_spec_from..cur_spec_to, 0..9; for
// selfsh the definition's bounds intersected with 0..999 (the values a formula can be listed as).
SchemeValueRange statistics_range(SchemeKind kind, const CurrentType& cur, int selfsh_lower = 0,
                                  int selfsh_upper = 999);

}  // namespace duzuvad
