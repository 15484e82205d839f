/*
 * Registers schemes-combine and schemes-compare, which share their options and a single build
 * step. build turns the parsed options into a SynthesisInput: kind, scheme selection, formula
 * count, list order, drawn history, start record and, when comparing, the compared record. It then
 * reads the scheme file and runs synthesise with the workspace's indicator context. Each command
 * prints its grid to standard output first and reports formula failures on the error stream
 * afterwards, so failures leave the exit status unchanged. Each command owns its own
 * SynthesisOptions, so values parsed for one never reach the other.
 */
#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/scheme_source.h"
#include "engine/schemes/scheme_synthesis.h"

namespace duzuvad::cli {
namespace {

// kind and set keep the user's text and are converted in build. An empty optional means the
// default is applied there.
struct SynthesisOptions {
    std::string kind;
    std::string file;
    std::string set;
    std::optional<int> count;
    std::optional<int> from;
    std::optional<int> order;
    std::optional<int> issue;
};

// "3,10": scheme numbers 1..10, none twice, in the order given.
SchemeSelection selection_of(const std::string& text) {
    // Empty text returns the selection as default-constructed. Otherwise the default list is
    // cleared and replaced by the parsed numbers.
    SchemeSelection selection;
    if (text.empty()) return selection;
    selection.schemes.clear();
    std::size_t at = 0;
    // The condition uses <= so that the piece after the last comma is parsed too. Example "3,10":
    // the piece "3" is read, at becomes 2, the comma search clamps to 4 for "10", and at becomes
    // 5, which ends the loop.
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        int n = 0;
        const char* first = text.data() + at;
        const char* last = text.data() + comma;
        const auto [end, ec] = std::from_chars(first, last, n);
        // An empty piece (as in "3," or ",3"), a trailing character such as "3x", or a value
        // outside 1 to kSchemesPerKind is refused.
        if (first == last || ec != std::errc() || end != last || n < 1 || n > kSchemesPerKind)
            refuse_arguments("--set: each scheme must be a number from 1 to 10: " + text);
        // A linear search is enough here, since at most kSchemesPerKind numbers get this far.
        if (std::find(selection.schemes.begin(), selection.schemes.end(), n) !=
            selection.schemes.end())
            refuse_arguments("--set: scheme " + std::to_string(n) + " is named twice");
        selection.schemes.push_back(n);
        at = comma + 1;
    }
    return selection;
}

Synthesis build(Context& ctx, const SynthesisOptions& o, bool comparing) {
    SynthesisInput in;
    in.kind = *scheme_kind_from_name(o.kind);
    in.selection = selection_of(o.set);
    // The upper bound depends on the kind's slots. Example per the help text: hmtd allows 1 to 15,
    // so --count 20 is refused for it.
    const int slots = scheme_kind_info(in.kind).slots;
    in.count = o.count.value_or(5);
    if (in.count < 1 || in.count > slots)
        refuse_arguments("--count: must be from 1 to " + std::to_string(slots) + " for " + o.kind);
    // The integer from --list-order is cast straight to the enum, and 0 is used when the option is
    // absent.
    in.order = static_cast<SchemeListOrder>(o.order.value_or(0));

    in.history = drawn_history(ctx.ws.s_dm.view());
    in.start = scheme_start_record(in.history, o.from);
    if (comparing) {
        std::optional<int> record;
        if (o.issue) {
            // Records are 1-based and field 0 of a record holds its issue. There is no break, so
            // if an issue were stored twice the later record would win.
            for (int n = 1; n <= in.history.count; ++n)
                if (in.history.record_at(n)[0] == *o.issue) record = n;
            if (!record)
                refuse_arguments("--issue: no draw with issue " + std::to_string(*o.issue));
        }
        // record stays empty when --issue is absent, which set_comparison_rows receives as no
        // stored draw chosen.
        set_comparison_rows(in, record);
    }

    // The file is read only after every argument check, so bad arguments are reported before any
    // file access. in.set points into source, which lives only until build returns, so synthesise
    // has to run here.
    const SchemeSource source = read_scheme_source(ctx, in.kind, o.file);
    in.set = &source.set;
    in.expression = source.expression;
    return *synthesise(in, ctx.ws.indicator_context());
}

void report_failures(Context& ctx, const Synthesis& s) {
    // The indicator expression's failure is written first, then the formula failure, each on its
    // own line.
    if (!s.indicator_failure.empty()) ctx.err << s.indicator_failure << "\n";
    if (!s.failure.empty()) ctx.err << s.failure << "\n";
}

void print_combination(Context& ctx, const SynthesisOptions& o) {
    const Synthesis s = build(ctx, o, false);
    print_grid(ctx, combination_grid(s));
    report_failures(ctx, s);
}

void print_comparison(Context& ctx, const SynthesisOptions& o) {
    const Synthesis s = build(ctx, o, true);
    // The comparison grid is built from the synthesis's first row.
    print_grid(ctx, comparison_grid(s, s.rows.front()));
    report_failures(ctx, s);
}

void add_synthesis_options(CLI::App& command, SynthesisOptions& o) {
    add_kind_option(command, o.kind, kSynthesisKinds,
                    "the scheme type: 红码杀号, 蓝码杀号, 红码提胆 or 自定义杀号");
    add_scheme_file_option(command, o.file);
    command
        .add_option("--set", o.set,
                    "the schemes combined, in this order: numbers 1 to 10, none twice "
                    "(default 1,2,...,10)")
        ->type_name("N,N,...");
    add_number_option(command, "--count", o.count, "G",
                      "each scheme's first G formulas: 1 to 60 (hmsh, lmsh), 1 to 15 (hmtd), "
                      "1 to 100 (selfsh); default 5");
    add_number_option(command, "--from", o.from, "I",
                      "the first draw shown, a stored issue (default: the 50th from the end)");
    add_list_order_option(command, o.order);
}

}  // namespace

std::vector<Command> add_synthesis_commands(CLI::App& program) {
    // Each command gets its own options object, so --issue and the other values cannot cross
    // between the two commands.
    auto combine_options = std::make_shared<SynthesisOptions>();
    CLI::App* combine = add_command(program, "schemes-combine",
                                    "the schemes' lists side by side and pooled (方案组合)");
    add_synthesis_options(*combine, *combine_options);
    combine->footer(
        "Output: the grid, one line per row, cells separated by tabs: the header, a row per draw "
        "from --from on and the \"预测期\" row. The draw column holds the numbers as two digits "
        "each followed by a blank (selfsh: the indicator's value); each scheme's column its list "
        "of distinct values, then \"方案组合\" the values of all of them. When a formula could not "
        "be evaluated, \"方案N第M条公式有误：\" and the message follow on standard error (for "
        "selfsh also \"公式有误:\" and the message of its indicator expression); the exit status "
        "stays 0. Bad arguments, an issue not stored and a file that cannot be read exit with 2.");

    auto compare_options = std::make_shared<SynthesisOptions>();
    CLI::App* compare =
        add_command(program, "schemes-compare", "the schemes' lists for one draw (方案比较)");
    add_synthesis_options(*compare, *compare_options);
    // --issue is added to compare only. combine never reads the issue field.
    add_number_option(*compare, "--issue", compare_options->issue, "I",
                      "the draw compared, a stored issue (default: the predict draw)");
    compare->footer(
        "Output: the header \"方案\", the list, its count and how many of it came, then a row per "
        "scheme and the row \"方案组合\", cells separated by tabs; \"未知\" for the predict draw. "
        "--from is checked as for schemes-combine and does not change the rows. Formula "
        "failures and bad arguments as for schemes-combine.");

    return {
        {combine, [combine_options](Context& ctx) { print_combination(ctx, *combine_options); }},
        {compare, [compare_options](Context& ctx) { print_comparison(ctx, *compare_options); }},
    };
}

}  // namespace duzuvad::cli
