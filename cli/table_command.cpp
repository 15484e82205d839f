/*
 * Registers the table command. When it runs, it applies the cold/hot and predict overrides to the
 * workspace, builds the data table for the chosen grid and prints the headings and then the rows,
 * or only the last N rows, as tab-separated lines.
 */
#include <climits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "engine/trends/data_tables.h"

namespace duzuvad::cli {
namespace {

struct TableOptions {
    std::optional<int> grid;
    std::optional<int> last;
    std::string predict;
    std::string coldhot;
    std::string f_coldhot;
};

// Reads count strings laid out one after another from cells, with tabs only between them.
void print_row(std::ostream& out, const std::string* cells, int count) {
    for (int c = 0; c < count; ++c)
        out << (c > 0 ? "\t" : "") << cells[c];
    out << "\n";
}

void run_table(Context& ctx, const TableOptions& o) {
    apply_coldhot_options(ctx.ws, o.coldhot, o.f_coldhot);
    // The predict draw is imported before the table is built, so it shows up as a row of the
    // table.
    apply_predict_option(ctx.ws, o.predict);
    // --grid is required, so it holds a value by the time this runs.
    const DataTable t = build_data_table(*o.grid, ctx.ws.indicator_context(), ctx.ws.s_dm.view());
    print_row(ctx.out, t.headings.data(), t.columns());
    // Example: with 120 rows and --last 20, printing starts at row 100. A --last of 120 or more
    // prints every row.
    const int first = o.last && *o.last < t.rows() ? t.rows() - *o.last : 0;
    for (int r = first; r < t.rows(); ++r)
        print_row(ctx.out, &t.cell(r, 0), t.columns());
}

}  // namespace

std::vector<Command> add_table_commands(CLI::App& program) {
    auto o = std::make_shared<TableOptions>();
    CLI::App* table = add_command(program, "table", "a general data table, one line per draw");
    add_number_option(*table, "--grid", o->grid, "1|2|3",
                      "1: shapes of the main numbers, 2: zone and remainder ratios, "
                      "3: cold, warm and hot numbers")
        ->check(number_within(1, 3))
        ->required();
    add_number_option(*table, "--last", o->last, "N", "only the last N draws (default: all)")
        ->check(number_within(1, INT_MAX));
    add_predict_option(*table, o->predict);
    add_coldhot_options(*table, o->coldhot, o->f_coldhot);
    table->footer(
        "Prints the heading row, then one row per draw in store order, cells separated by tabs. "
        "Column 0 is the issue (\"预测区\" for the predict draw); numbers have two digits, lists "
        "end each number with \",\".");
    return {{table, [o](Context& ctx) { run_table(ctx, *o); }}};
}

}  // namespace duzuvad::cli
