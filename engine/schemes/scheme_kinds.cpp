/*
 * Looks up the metadata of a scheme kind in kSchemeKinds and derives from it the kind's scheme
 * file name, the caption of a scheme index and the value ranges that a drill-down or an
 * intersection count covers. Each range is set by the kind's domain and by the current lottery
 * type's bounds.
 */
#include "engine/schemes/scheme_kinds.h"

#include <algorithm>

namespace duzuvad {

const SchemeKindInfo& scheme_kind_info(SchemeKind kind) {
    // Indexes by the enum's value, so kSchemeKinds must list the kinds in enum order.
    return kSchemeKinds[static_cast<std::size_t>(kind)];
}

// A linear scan with an exact, case-sensitive match, so "HMSH" gives nothing.
std::optional<SchemeKind> scheme_kind_from_name(std::string_view name) {
    for (const SchemeKindInfo& info : kSchemeKinds)
        if (name == info.name) return info.kind;
    return std::nullopt;
}

bool has_scheme_file(SchemeKind kind) {
    return kind != SchemeKind::selfsh;
}

std::string scheme_file_name(SchemeKind kind, int type_index) {
    if (!has_scheme_file(kind)) return {};
    // For hmsh and type 3, "save/hmsh" + "3" + ".txt" gives "save/hmsh3.txt".
    return std::string(scheme_kind_info(kind).file_stem) + std::to_string(type_index) + ".txt";
}

std::string scheme_caption(int scheme) {
    static constexpr std::array<const char*, kSchemesPerKind> kDigits = {
        "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    if (scheme < 0 || scheme >= kSchemesPerKind) return {};
    return std::string("方案") + kDigits[static_cast<std::size_t>(scheme)];
}

SchemeValueRange drill_down_range(SchemeKind kind, const CurrentType& cur) {
    switch (scheme_kind_info(kind).domain) {
        case SchemeDomain::main_numbers:
            return {1, cur.cur_zh_to};
        case SchemeDomain::special_numbers:
            return {1, cur.cur_spec_to};
        case SchemeDomain::tail_digits:
            return {0, 9};
        case SchemeDomain::indicator_values:
            break;
    }
    // Reached only for indicator_values, whose drill-down ignores the definition's own bounds.
    return {0, 999};
}

SchemeValueRange statistics_range(SchemeKind kind, const CurrentType& cur, int selfsh_lower,
                                  int selfsh_upper) {
    switch (scheme_kind_info(kind).domain) {
        case SchemeDomain::main_numbers:
            return {cur.cur_zh_from, cur.cur_zh_to};
        case SchemeDomain::special_numbers:
            return {cur.cur_spec_from, cur.cur_spec_to};
        case SchemeDomain::tail_digits:
            return {0, 9};
        case SchemeDomain::indicator_values:
            break;
    }
    // The file's bounds are any 32-bit numbers; only 0..999 can ever be counted.
    return {std::max(selfsh_lower, 0), std::min(selfsh_upper, 999)};
}

}  // namespace duzuvad
