/*
 * Builds the shipped table by overwriting the first two default rows, then labels all 21 rows.
 */
#include "engine/data/shipped_types.h"

namespace duzuvad {
namespace {

// Ranges set here always start at 1, with specials and lotto style on.
void set_numbers(tcpstyle& row, const char* name, int mains, int main_to, int specials,
                 int spec_to) {
    row.name = name;
    row.zhgs = static_cast<std::uint8_t>(mains);
    row.zh_from = 1;
    row.zh_to = static_cast<std::uint8_t>(main_to);
    row.fhgs = static_cast<std::uint8_t>(specials);
    row.spec_from = 1;
    row.spec_to = static_cast<std::uint8_t>(spec_to);
    row.hasspec = 1;
    row.ltorsz = 1;
}

}  // namespace

TypeTable shipped_type_table() {
    TypeTable t = default_type_table();
    set_numbers(t.cpstyles[0], "超级大乐透", 5, 35, 2, 12);
    set_numbers(t.cpstyles[1], "双色球", 6, 33, 1, 16);
    for (auto& row : t.cpstyles)
        apply_label_rule(row);
    return t;
}

CurrentType home_game_type() {
    // Read as at start-up, so the stored fhgs of 2 is kept.
    return current_type_of(shipped_type_table().cpstyles[0], false);
}

}  // namespace duzuvad
