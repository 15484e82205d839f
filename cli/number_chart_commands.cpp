/*
 * Registers four per-draw chart commands (remainders, gaps, spread and omission-entries) and
 * returns each parser paired with the action that prints its rows. All four share the --from/--to
 * range. rows_of turns the given issues into record positions of the stored history, and
 * print_draws walks those positions, passing each record to a command-specific cell maker and
 * writing the issue followed by tab-separated cells. The option structs are written by the parser
 * and only read when an action runs, so parsing must finish before an action is called.
 * omission-entries differs: it builds its entries over the whole history and uses the range only
 * as a filter.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "engine/trends/number_charts.h"
#include "engine/trends/omission_table.h"

namespace duzuvad::cli {
namespace {

// Exit status for a refused command line, used with every Failure thrown in this file.
constexpr int kBadArguments = 2;

// Issues as typed on the command line; an unset end stands for the first or last stored record.
struct RangeOptions {
    std::optional<int> from;
    std::optional<int> to;
};

void add_range_options(CLI::App& command, RangeOptions& o) {
    add_number_option(command, "--from", o.from, "I", "the first issue (default: the first)");
    add_number_option(command, "--to", o.to, "I", "the last issue (default: the last)");
}

// Linear search over record positions 1 to count, comparing the first field, the issue. If an
// issue is stored twice the lowest position wins, and an unknown issue, or any issue on an empty
// history, is refused with status 2.
int position_of(const DrawView& history, int issue) {
    for (int r = 1; r <= history.count; ++r)
        if (history.record_at(r)[0] == issue) return r;
    throw Failure{"no draw with issue " + std::to_string(issue), kBadArguments};
}

// Store positions of the range, in order whichever way round the issues were given.
RowRange rows_of(const DrawView& history, const RangeOptions& o) {
    RowRange rows{1, history.count};
    if (o.from) rows.from = position_of(history, *o.from);
    if (o.to) rows.to = position_of(history, *o.to);
    // Example: --from at position 10 and --to at position 3 give 3..10, so reversed ends print the
    // same rows as ordered ones.
    if (rows.from > rows.to) std::swap(rows.from, rows.to);
    return rows;
}

// One output line: the issue column from issue_text, then a tab before each cell, so an empty cell
// list yields just the issue.
void print_row(std::ostream& out, std::int32_t issue, const std::vector<std::string>& cells) {
    out << issue_text(issue);
    for (const std::string& c : cells)
        out << '\t' << c;
    out << '\n';
}

// Decimal text of each value, kept in the order the engine returned them.
std::vector<std::string> texts_of(const std::vector<int>& values) {
    std::vector<std::string> out;
    for (int v : values)
        out.push_back(std::to_string(v));
    return out;
}

// Each draw of the range as the cells `cells_of` makes of it.
template <typename Cells>
void print_draws(Context& ctx, const RangeOptions& o, Cells cells_of) {
    // The view is taken once and serves both the range lookup and the records; cells_of runs once
    // per record from rows.from to rows.to inclusive.
    const DrawView history = ctx.ws.s_dm.view();
    const RowRange rows = rows_of(history, o);
    for (int r = rows.from; r <= rows.to; ++r) {
        const DrawRecord& draw = history.record_at(r);
        print_row(ctx.out, draw[0], cells_of(draw));
    }
}

// Range options plus the divisor that every remainder is taken by.
struct RemainderOptions : RangeOptions {
    std::optional<int> divisor;
};

// omission-entries options: number is required, and special switches both the valid number bounds
// and the area the entries come from.
struct EntryOptions : RangeOptions {
    std::optional<int> number;
    bool special = false;
};

// Checks run before any history is read: first the special flag against cur_fhgs, then the number
// against the low..high bounds of the chosen area, each refused with status 2. Example: with main
// numbers 1 to 35, --number 36 is refused with a message naming 1 to 35.
void run_omission_entries(Context& ctx, const EntryOptions& o) {
    const CurrentType& type = ctx.ws.cur;
    const int low = o.special ? type.cur_spec_from : type.cur_zh_from;
    const int high = o.special ? type.cur_spec_to : type.cur_zh_to;
    if (o.special && type.cur_fhgs <= 0)
        throw Failure{"--special: the lottery type has no special numbers", kBadArguments};
    if (*o.number < low || *o.number > high)
        throw Failure{"--number " + std::to_string(*o.number) + ": not a " +
                          (o.special ? "special" : "main") + " number (" + std::to_string(low) +
                          " to " + std::to_string(high) + ")",
                      kBadArguments};
    const DrawView history = ctx.ws.s_dm.view();
    const RowRange rows = rows_of(history, o);
    // The range ends are turned back into issues; with no stored draws both are 0.
    const std::int32_t first = history.count ? history.record_at(rows.from)[0] : 0;
    const std::int32_t last = history.count ? history.record_at(rows.to)[0] : 0;
    // Entries cover the whole history, so an omission counts from the number's previous appearance
    // even when that lies before the range. The loop then keeps the entries whose issue lies
    // between the issues at the range ends, inclusive.
    const OmissionEntries found = omission_entries(type, history, *o.number, o.special);
    for (const OmissionEntry& e : found.entries)
        if (e.issue >= first && e.issue <= last)
            print_row(ctx.out, e.issue, {std::to_string(e.omission), std::to_string(e.swing)});
}

}  // namespace

// Each options object is shared by the parser, which writes into it through references while
// parsing, and by the returned action, whose copy of the shared pointer keeps it alive after this
// function returns.
std::vector<Command> add_number_chart_commands(CLI::App& program) {
    auto rem = std::make_shared<RemainderOptions>();
    CLI::App* remainders_cmd =
        add_command(program, "remainders", "主号余数图: each main position's remainder, per draw");
    // Required and limited to 3..5, so *rem->divisor is set whenever the action runs.
    add_number_option(*remainders_cmd, "--divisor", rem->divisor, "3|4|5", "the divisor")
        ->check(number_within(3, 5))
        ->required();
    add_range_options(*remainders_cmd, *rem);
    remainders_cmd->footer(
        "Output: one line per draw, tab-separated: the issue (\"预测区\" for the predict draw), "
        "then the remainder of each main number in field order.");

    auto gap = std::make_shared<RangeOptions>();
    CLI::App* gaps_cmd =
        add_command(program, "gaps", "间隔分析: the gaps between the sorted main numbers");
    add_range_options(*gaps_cmd, *gap);
    gaps_cmd->footer(
        "Output: one line per draw, tab-separated: the issue, then per position of the sorted "
        "main numbers its distance from the one below (the first position: the number).");

    auto spread = std::make_shared<RangeOptions>();
    CLI::App* spread_cmd = add_command(
        program, "spread", "离中量: mean, standard deviation and coefficient of variation");
    add_range_options(*spread_cmd, *spread);
    spread_cmd->footer(
        "Output: one line per draw, tab-separated: the issue, the mean, the population standard "
        "deviation and the coefficient of variation of the main numbers, one decimal each "
        "(2007001\t28.2\t4.7\t16.7%).");

    auto entry = std::make_shared<EntryOptions>();
    CLI::App* entries_cmd = add_command(program, "omission-entries",
                                        "主号/副号遗漏走势: the omission entries of one number");
    // Required, so run_omission_entries may dereference it; its bounds depend on --special and are
    // checked at run time.
    add_number_option(*entries_cmd, "--number", entry->number, "N", "the number")->required();
    entries_cmd->add_flag("--special", entry->special, "a special number instead of a main one");
    add_range_options(*entries_cmd, *entry);
    entries_cmd->footer(
        "Output: one line per entry, tab-separated: the issue, the omission and the swing. An "
        "entry per draw holding the number (the draws since it last appeared, or since the "
        "first draw), and one for the last draw when it does not hold it. Entries are built over "
        "the whole history; the range picks those shown.");

    return {
        {remainders_cmd,
         [rem](Context& ctx) {
             // The inner lambdas capture ctx by reference, which holds because print_draws calls
             // them before it returns; each draw becomes the remainder of each main position by
             // the divisor.
             print_draws(ctx, *rem, [&](const DrawRecord& d) {
                 return texts_of(remainders(ctx.ws.cur, d, *rem->divisor));
             });
         }},
        {gaps_cmd,
         [gap](Context& ctx) {
             print_draws(ctx, *gap,
                         [&](const DrawRecord& d) { return texts_of(main_gaps(ctx.ws.cur, d)); });
         }},
        {spread_cmd,
         [spread](Context& ctx) {
             print_draws(ctx, *spread, [&](const DrawRecord& d) {
                 // One Spread per draw, computed from its main numbers and shown as three labelled
                 // cells: mean, deviation and coefficient.
                 const Spread s = spread_of(main_numbers(ctx.ws.cur, d));
                 return std::vector<std::string>{mean_label(s), deviation_label(s),
                                                 coefficient_label(s)};
             });
         }},
        {entries_cmd, [entry](Context& ctx) { run_omission_entries(ctx, *entry); }},
    };
}

}  // namespace duzuvad::cli
