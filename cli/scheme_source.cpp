/*
 * Provides helpers shared by the scheme and search commands: reading a scheme's formulas, choosing
 * the first analysed record, registering the --kind, --file and --order options, printing grids,
 * and refusing bad arguments by throwing Failure with status 2. read_scheme_source has two paths.
 * selfsh reads a *.scs definition together with its indicator expression and range, and every
 * other kind loads a scheme file from --file or from the data folder.
 */
#include "cli/scheme_source.h"

#include <ostream>

namespace duzuvad::cli {

namespace {
constexpr int kBadArguments = 2;
}  // namespace

void refuse_arguments(const std::string& message) {
    throw Failure{message, kBadArguments};
}

SchemeSource read_scheme_source(Context& ctx, SchemeKind kind, const std::string& file) {
    SchemeSource source;
    if (kind == SchemeKind::selfsh) {
        // selfsh has no default file, so an empty --file is refused before anything is read.
        if (file.empty()) refuse_arguments("--file: the *.scs file is required for selfsh");
        CustomKillRead read = read_custom_kill_file(file);
        // A read without a definition is refused with the file name and the reader's error.
        if (!read.definition) refuse_arguments(file + ": " + read.error);
        source.set = std::move(read.definition->schemes);
        source.expression = read.definition->indicator;
        source.lower = read.definition->lower;
        source.upper = read.definition->upper;
        return source;
    }
    // Without --file the path comes from the workspace data folder, named by the kind and
    // cur_cpstyle.
    const std::filesystem::path path =
        file.empty() ? ctx.ws.data_path(scheme_file_name(kind, ctx.ws.cur_cpstyle))
                     : std::filesystem::path(file);
    SchemeFileRead read = load_scheme_file(path, scheme_kind_info(kind).slots);
    if (!read.error.empty()) refuse_arguments(path.string() + ": " + read.error);
    source.set = std::move(read.set);
    return source;
}

int scheme_start_record(const DrawView& history, std::optional<int> from) {
    const int drawn = history.count;
    // Example: 120 drawn records give 71, so records 71 to 120, fifty of them, are analysed; with
    // fewer than 50 the run starts at 1.
    if (!from) return drawn >= 50 ? drawn - 49 : 1;
    // The first record holding the issue wins; refuse_arguments does not return, so nothing is
    // needed after it.
    for (int n = 1; n <= drawn; ++n)
        if (history.record_at(n)[0] == *from) return n;
    refuse_arguments("--from: no draw with issue " + std::to_string(*from));
}

void add_kind_option(CLI::App& command, std::string& kind, std::span<const SchemeKind> kinds,
                     const std::string& description) {
    std::vector<std::string> words;
    std::string names;
    // words feeds the validator and names becomes the help placeholder, with the names joined by
    // '|'.
    for (SchemeKind k : kinds) {
        words.emplace_back(scheme_kind_info(k).name);
        names += (names.empty() ? "" : "|") + words.back();
    }
    command.add_option("--kind", kind, description)
        ->type_name(names)
        ->check(word_of(words))
        ->required();
}

std::vector<SchemeKind> every_scheme_kind() {
    std::vector<SchemeKind> kinds;
    for (const SchemeKindInfo& k : kSchemeKinds)
        kinds.push_back(k.kind);
    return kinds;
}

void add_scheme_file_option(CLI::App& command, std::string& file) {
    command
        .add_option("--file", file,
                    "the scheme file (default save/<kind><T>.txt of the data folder, created with "
                    "defaults when absent); for selfsh the *.scs file, required")
        ->type_name("F");
}

void add_list_order_option(CLI::App& command, std::optional<int>& order) {
    add_number_option(command, "--order", order, "0|1|2",
                      "the list order: 0 regular (default), 1 rarest first, 2 commonest first")
        ->check(number_within(0, 2));
}

void print_grid(Context& ctx, const std::vector<std::vector<std::string>>& grid) {
    for (const std::vector<std::string>& row : grid) {
        // Tabs go between cells only, so a row has no leading or trailing tab and an empty row
        // prints an empty line.
        for (std::size_t c = 0; c < row.size(); ++c)
            ctx.out << (c ? "\t" : "") << row[c];
        ctx.out << "\n";
    }
}

}  // namespace duzuvad::cli
