/*
 * Builds the omission command, which prints an omission table of the trend window as tab-separated
 * text. Options arrive as raw strings. Validators built from the same readers (order_index,
 * last_count) check them at parse time, and run_omission later uses those readers to convert them,
 * so a value that passed its check converts to the same result. run_omission applies the predict
 * option to the workspace and picks the area, the shown text and the column order. It then selects
 * the last N drawn rows, asks the engine for the table, and writes the header, one line per row
 * and the footer rows.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "engine/data/number_text.h"
#include "engine/trends/omission_table.h"

namespace duzuvad::cli {
namespace {

// Raw option texts; area is required, and the defaults give the last 100 draws, the main-number
// text and ascending columns.
struct OmissionOptions {
    std::string area;
    std::string last = "100";
    std::string show = "main";
    std::string order = "regular";
    std::string predict;
};

// Plain decimal digits, as typed; blanks, signs and long numbers are refused.
std::optional<int> digits_value(std::string_view text) {
    // At most six digits keeps the value below 1000000, well inside int; empty text is refused
    // here, so "mod" alone fails.
    if (text.empty() || text.size() > 6) return std::nullopt;
    for (char ch : text)
        if (ch < '0' || ch > '9') return std::nullopt;
    return parse_whole_number(text);
}

// "regular", "prime", "parity" or "mod3" … "mod20" as the engine's order index.
std::optional<int> order_index(const std::string& text) {
    if (text == "regular") return kRegularOrder;
    if (text == "prime") return kPrimeOrder;
    if (text == "parity") return kParityOrder;
    if (!text.starts_with("mod")) return std::nullopt;
    // The divisor itself becomes the order index: "mod12" returns 12, while "mod2" and "mod21" are
    // refused.
    const std::optional<int> d = digits_value(std::string_view(text).substr(3));
    if (!d || *d < 3 || *d > 20) return std::nullopt;
    return d;
}

// "all" is every draw; else a count of at least 1.
std::optional<int> last_count(const std::string& text) {
    // 0 means every draw when passed to last_drawn_rows, the same value the fallback in
    // run_omission uses.
    if (text == "all") return 0;
    const std::optional<int> n = digits_value(text);
    // "0" passes digits_value but is refused here, so 0 can only come from "all".
    if (!n || *n < 1) return std::nullopt;
    return n;
}

void run_omission(Context& ctx, const OmissionOptions& o) {
    // Applied to the workspace before the history view is taken, so the view and the table are
    // built after the predict option has taken effect.
    apply_predict_option(ctx.ws, o.predict);
    OmissionTableOptions options;
    // Any text other than special or tail maps to main; the validator already limits area to those
    // three words.
    options.area = o.area == "special" ? OmissionArea::special
                   : o.area == "tail"  ? OmissionArea::tail
                                       : OmissionArea::main;
    options.show = o.show == "special" ? DrawTextShow::special
                   : o.show == "both"  ? DrawTextShow::both
                                       : DrawTextShow::main;
    // For a value that passed its validator, order_index and last_count return the same result
    // they gave at parse time, so these fallbacks are not reached from a checked command line.
    options.order = order_index(o.order).value_or(kRegularOrder);
    const DrawView history = ctx.ws.s_dm.view();
    const RowRange rows = last_drawn_rows(history, last_count(o.last).value_or(0));
    const OmissionTable table = build_omission_table(ctx.ws.cur, history, rows, options);

    std::string numbers;  // the column numbers, each after a tab
    for (int n : table.layout.columns)
        numbers += "\t" + column_text(options.area, n);
    std::ostream& out = ctx.out;
    // The trailing tab leaves an empty header cell above the draw-text column.
    out << "期号" << numbers << "\t\n";
    for (int r = 0; r < table.rows(); ++r) {
        out << issue_text(table.issues[static_cast<std::size_t>(r)]);
        for (int c = 0; c < table.columns(); ++c) {
            const OmissionCell& cell = table.cell(r, c);
            out << '\t';
            // A miss cell shows its running omission count; any other kind shows the column's own
            // number text, marking a hit.
            if (cell.kind == CellKind::miss)
                out << cell.omission;
            else
                out << column_text(options.area, table.layout.columns[static_cast<std::size_t>(c)]);
        }
        // The draw text closes each row and is indexed by the same row number as the issues.
        out << '\t' << table.texts[static_cast<std::size_t>(r)] << '\n';
    }

    const std::vector<std::string> names = omission_footer_names();
    // The special table has no selection row: its first footer row repeats the header.
    out << (options.area == OmissionArea::special ? "期号" : names[0]) << numbers << "\t\n";
    // Pointers to the five figures, in the order of names[1] to names[5], so names needs at least
    // six entries; each footer row prints one figure per entry of table.footers.
    const std::int32_t OmissionFooter::*figures[] = {
        &OmissionFooter::count, &OmissionFooter::max, &OmissionFooter::average,
        &OmissionFooter::last, &OmissionFooter::current};
    for (std::size_t k = 0; k < std::size(figures); ++k) {
        out << names[k + 1];
        for (const OmissionFooter& f : table.footers)
            out << '\t' << f.*figures[k];
        out << "\t\n";
    }
}

// Wraps a reader into a CLI11 validator with an empty description: an empty returned string
// accepts the text, and any other string is the error message.
CLI::Validator one_of_check(std::optional<int> (*read)(const std::string&),
                            const std::string& expected) {
    return CLI::Validator(
        [read, expected](std::string& text) {
            return read(text) ? std::string() : "must be " + expected + ": " + text;
        },
        "");
}

}  // namespace

// The parser writes into the shared options object through the references given to add_option, and
// the action's copy of the pointer keeps it alive after this function returns.
std::vector<Command> add_omission_commands(CLI::App& program) {
    auto o = std::make_shared<OmissionOptions>();
    CLI::App* omission =
        add_command(program, "omission", "an omission table of the trend window, tab-separated");
    omission->add_option("--area", o->area, "the table: main numbers, special numbers or tails")
        ->type_name("main|special|tail")
        ->check(word_of({"main", "special", "tail"}))
        ->required();
    // Checked but not required; when the option is absent the default "100" applies.
    omission->add_option("--last", o->last, "the last N drawn draws, or all (default 100)")
        ->type_name("N|all")
        ->check(one_of_check(last_count, "a count of at least 1 or all"));
    omission
        ->add_option("--show", o->show,
                     "the draw text and the hits: main numbers (default), special numbers, or "
                     "both; the special table always shows its special numbers")
        ->type_name("main|special|both")
        ->check(word_of({"main", "special", "both"}));
    omission
        ->add_option("--order", o->order,
                     "the column order: ascending (default), primes then composites, evens then "
                     "odds, or by remainder of N from 3 to 20")
        ->type_name("regular|prime|parity|modN")
        ->check(one_of_check(order_index, "regular, prime, parity or mod3 to mod20"));
    add_predict_option(*omission, o->predict);
    omission->footer(
        "Output: one line per row, cells separated by tabs. The header (\"期号\", the column "
        "numbers, an empty cell over the draw text), one line per draw (its issue or \"预测区\", "
        "per column the number when it is hit or else the running omission, then the draw "
        "text), then the six footer rows \"选号区\" (the column numbers; \"期号\" on the special "
        "table), \"出现次数\", \"最大遗漏\", \"平均遗漏\", \"上次遗漏\", \"本次遗漏\". 9999 marks "
        "a "
        "number without a completed omission. Omissions count from the first row shown; a "
        "predict draw comes after the last N draws.");

    return {{omission, [o](Context& ctx) { run_omission(ctx, *o); }}};
}

}  // namespace duzuvad::cli
