#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/cli.h"
#include "engine/data/draw_view.h"
#include "engine/schemes/scheme_files.h"

namespace duzuvad::cli {

// The formulas a scheme command reads: the kind's scheme file (--file, else save/<kind><T>.txt
// of the data folder, created with defaults when absent), or for selfsh the *.scs file (required)
// with its indicator expression and range.
struct SchemeSource {
    SchemeSet set;
    std::string expression;
    std::int32_t lower = 0;
    std::int32_t upper = 999;
};

// Refuses with exit status 2 when the file cannot be read.
SchemeSource read_scheme_source(Context& ctx, SchemeKind kind, const std::string& file);

// Record number of the first analysed draw of the drawn records: the one with issue `from`, else
// the 50th from the end (or the first). An issue not stored is refused with exit status 2.
int scheme_start_record(const DrawView& history, std::optional<int> from);

// Throws Failure with exit status 2: the command line asked for something impossible.
[[noreturn]] void refuse_arguments(const std::string& message);

}  // namespace duzuvad::cli
