#pragma once

// The real draw history of the home game, for tests, benchmarks and the fuzzer's checks.
// Needs DUZUVAD_REAL_HISTORY, the path of its text file, from the build.

#include <vector>

#include "engine/data/draw_record.h"
#include "engine/data/file_io.h"
#include "engine/data/shipped_types.h"
#include "engine/maintenance/draw_text.h"

namespace duzuvad::test_data {

// Draws in file order, numbered from 1 like the store (slot 0 is the spare).
inline const std::vector<DrawRecord>& real_history_slots() {
    static const std::vector<DrawRecord> slots = [] {
        std::vector<DrawRecord> s(1);
        const auto text = read_file_bytes(DUZUVAD_REAL_HISTORY);
        for (const DrawRecord& r :
             parse_draw_text(text.value_or(""), DrawTextLayout{home_game_type(), true}).draws)
            s.push_back(r);
        return s;
    }();
    return slots;
}

}  // namespace duzuvad::test_data
