#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/draw_record.h"
#include "engine/data/draw_store.h"
#include "engine/data/lottery_type.h"

namespace duzuvad {

// What one line of a draw text file holds and how it is checked.
struct DrawTextLayout {
    CurrentType type;
    bool with_special = true;  // false: lines carry the main numbers only
};

struct DrawTextError {
    int line = 0;  // 1-based line of the file
    std::string message;
};

struct ParsedDraws {
    std::vector<DrawRecord> draws;
    std::vector<DrawTextError> errors;
};

// Reads one draw per line: the issue, then the numbers, separated by blanks; the rest of a line is
// ignored, and a line whose issue is 0 (an empty line) ends the file. Every line is checked against
// the type: a seven-digit issue that is not reserved, the right count of numbers, each in its
// range, main numbers distinct. Without specials in the file, each draw gets 1 as its first special
// number and 0 as any further one.
ParsedDraws parse_draw_text(std::string_view text, const DrawTextLayout& layout);

// One line per draw, every value with at least two digits and a blank after it, CR LF line ends.
std::string format_draw_text(const t_s_dm& store, const DrawTextLayout& layout);

// "第3行：..." for the first error, with a count of further errors.
std::string describe_errors(const std::vector<DrawTextError>& errors);

struct ImportOutcome {
    int added = 0;
    int skipped = 0;    // already stored (append mode)
    std::string error;  // save failure
};

// Replace: the store becomes the draws in file order. Append: draws whose issue is stored already
// are skipped. Either way the store is saved, which sorts it by issue.
ImportOutcome import_draws(t_s_dm& store, const std::vector<DrawRecord>& draws, bool replace);

}  // namespace duzuvad
