/*
 * Registers the scheme and scheme-stats commands, which run a banker or kill scheme over the
 * stored draws. Both share one option set. scheme_input resolves the kind, checks --count against
 * the kind's slots, reads the formulas through read_scheme_source, and fixes the start record and
 * list order; run_of then hands that input to the engine. scheme prints the grid and reports
 * formula failures on standard error without changing the exit status. scheme-stats prints the
 * intersection counts of one grid row and refuses a bad row with status 2.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/scheme_source.h"
#include "engine/schemes/scheme_files.h"
#include "engine/schemes/scheme_run.h"

namespace duzuvad::cli {
namespace {

// Parsed values; kind is required and validated by name, and the rest fall back to defaults inside
// scheme_input.
struct SchemeOptions {
    std::string kind;
    std::string file;
    std::optional<int> scheme;
    std::optional<int> count;
    std::optional<int> from;
    std::optional<int> order;
    std::optional<int> row;
};

// The scheme's formulas in use and, for selfsh, the definition they come with.
SchemeRunInput scheme_input(Context& ctx, const SchemeOptions& o) {
    SchemeRunInput in;
    // The dereference relies on add_kind_option having accepted only known kind names.
    in.kind = *scheme_kind_from_name(o.kind);
    const SchemeKindInfo& info = scheme_kind_info(in.kind);
    // Example: a kind with 10 slots accepts --count 1 to 10, while 0 or 11 is refused with status
    // 2 before any file is read.
    const int count = o.count.value_or(info.default_count);
    if (count < 1 || count > info.slots)
        refuse_arguments("--count: must be from 1 to " + std::to_string(info.slots) + " for " +
                         o.kind);
    const SchemeSource source = read_scheme_source(ctx, in.kind, o.file);
    // --scheme counts from 1 but formulas_in_use takes a zero-based index, so --scheme 3 selects
    // index 2.
    in.formulas = source.set.formulas_in_use(o.scheme.value_or(1) - 1, count);
    // For kinds other than selfsh these are SchemeSource's defaults: an empty expression and the
    // range 0 to 999.
    in.expression = source.expression;
    in.lower = source.lower;
    in.upper = source.upper;

    // The drawn records; a stored predict placeholder lends the predict row its numbers.
    set_scheme_history(in, ctx.ws.s_dm.view());
    // Needs in.history from the line above; an unknown --from issue is refused with status 2.
    in.start = scheme_start_record(in.history, o.from);
    // The parser limits --order to 0..2, and those values are cast to SchemeListOrder.
    in.order = static_cast<SchemeListOrder>(o.order.value_or(0));
    return in;
}

SchemeRun run_of(Context& ctx, const SchemeOptions& o) {
    const SchemeRunInput in = scheme_input(ctx, o);
    // The workspace supplies the indicator context that the formulas are evaluated with.
    return *run_scheme(in, ctx.ws.indicator_context());
}

void report_failures(Context& ctx, const SchemeRun& run) {
    // The indicator failure is printed before the formula failure; neither throws, so the exit
    // status stays 0.
    if (!run.failure && !run.indicator_failure) return;
    if (run.indicator_failure) ctx.err << scheme_indicator_failure_text(run) << "\n";
    if (run.failure) ctx.err << scheme_failure_text(run) << "\n";
}

void print_scheme(Context& ctx, const SchemeOptions& o) {
    const SchemeRun run = run_of(ctx, o);
    // The grid goes to standard output first, so failure messages on standard error follow the
    // complete grid.
    print_grid(ctx, scheme_grid(run));
    report_failures(ctx, run);
}

void print_statistics(Context& ctx, const SchemeOptions& o) {
    const SchemeRun run = run_of(ctx, o);
    // --row is required, so the 0 fallback is not reached from the command line; a non-empty
    // engine message becomes a status-2 refusal and nothing is printed.
    const SchemeIntersection s = scheme_intersection(run, o.row.value_or(0));
    if (!s.message.empty()) refuse_arguments(s.message);
    ctx.out << s.by_value << "\n" << s.by_count << "\n";
}

// Both commands get identical options here; scheme-stats adds --row afterwards.
void add_scheme_options(CLI::App& command, SchemeOptions& o) {
    add_kind_option(command, o.kind, every_scheme_kind(),
                    "the page: 主区杀号, 副区杀号, 主区定胆, 副区定胆, 主区杀尾 or 自定义杀号");
    add_scheme_file_option(command, o.file);
    add_number_option(command, "--scheme", o.scheme, "N", "the scheme, 1 to 10 (default 1)")
        ->check(number_within(1, kSchemesPerKind));
    add_number_option(command, "--count", o.count, "G",
                      "the formulas in use, 1 to the kind's slots (default: the kind's default)");
    add_number_option(command, "--from", o.from, "I",
                      "the first draw analysed, a stored issue (default: the 50th from the end)");
    add_list_order_option(command, o.order);
}

}  // namespace

std::vector<Command> add_scheme_commands(CLI::App& program) {
    auto scheme_options = std::make_shared<SchemeOptions>();
    CLI::App* scheme =
        add_command(program, "scheme", "a banker or kill scheme run, the grid tab-separated");
    add_scheme_options(*scheme, *scheme_options);
    scheme->footer(
        "Output: the whole grid, one line per row, cells separated by tabs, each exactly as the "
        "window shows it: the header, a row per draw from --from on, the predict row "
        "(\"预测期\"), the header again and the \"正确率\" row. When a formula could not be "
        "evaluated, \"第N条公式有误：\" and the message follow on standard error (for selfsh "
        "also \"公式有误:\" and the message of its indicator expression); the exit status stays 0. "
        "Bad arguments, an issue not stored and a file that cannot be read exit with 2.");

    auto stats_options = std::make_shared<SchemeOptions>();
    CLI::App* stats = add_command(program, "scheme-stats",
                                  "the intersection counts (交集统计) of one row of a scheme run");
    add_scheme_options(*stats, *stats_options);
    add_number_option(*stats, "--row", stats_options->row, "R",
                      "the grid row: 1 to D for a past draw, D+1 for the predict row")
        ->required();
    stats->footer(
        "Output: two lines, the values by number (\"按数字序\") and by count (\"按公式序\"), each "
        "value followed by its count in full-width brackets and \"；\". A row outside 1 to D+1 "
        "gives \"请先在上面图表中选中要统计的那一期所在行。\" and exit status 2.");

    return {
        {scheme, [scheme_options](Context& ctx) { print_scheme(ctx, *scheme_options); }},
        {stats, [stats_options](Context& ctx) { print_statistics(ctx, *stats_options); }},
    };
}

}  // namespace duzuvad::cli
