#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

// --kind: one of `kinds` by its name, required; the help lists the names.
void add_kind_option(CLI::App& command, std::string& kind, std::span<const SchemeKind> kinds,
                     const std::string& description);

// Every page of the banker and kill window, in the order of its tabs.
std::vector<SchemeKind> every_scheme_kind();

// --file: the scheme file, or for selfsh the *.scs file (see read_scheme_source).
void add_scheme_file_option(CLI::App& command, std::string& file);

// --order: the list order 0, 1 or 2 (SchemeListOrder).
void add_list_order_option(CLI::App& command, std::optional<int>& order);

// A grid one line per row, cells separated by tabs, as the windows show them.
void print_grid(Context& ctx, const std::vector<std::vector<std::string>>& grid);

// Throws Failure with exit status 2: the command line asked for something impossible.
[[noreturn]] void refuse_arguments(const std::string& message);

}  // namespace duzuvad::cli
