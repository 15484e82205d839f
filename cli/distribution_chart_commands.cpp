/*
 * Registers the "fbd" command, which prints a tab-separated chart of where the main numbers fell
 * in each draw. CLI11 writes the parsed options into a shared FbdOptions, and the command's run
 * lambda reads it after parsing. run_fbd turns the --from and --to issues into record numbers and
 * builds one hit matrix whose last row holds the picks. From that matrix it derives link codes and
 * pattern marks, then prints each cell as a heat class, a raw code or a ball colour. A bad issue
 * or pick throws Failure with exit code 2.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "engine/data/number_text.h"
#include "engine/trends/distribution_chart.h"
#include "engine/trends/omission_table.h"

namespace duzuvad::cli {
namespace {

// The exit status for any bad option value, the same 2 that the footer promises.
constexpr int kBadArguments = 2;

// Holds the parsed fbd options; from and to are draw issues, which record_of turns into record
// numbers.
struct FbdOptions {
    // The default is the first name in the same list that the --choice check accepts.
    std::string choice = fbd_choice_names().front();
    std::string picks;
    bool raw = false;
    bool heat = false;
    std::optional<int> from, to;
};

// Scans records 1..count and returns the first one whose field 0 equals the issue; an empty
// history always ends in the throw, which names the option that gave the issue.
int record_of(const DrawView& history, const char* option, int issue) {
    for (int n = 1; n <= history.count; ++n)
        if (history.record_at(n)[0] == issue) return n;
    throw Failure{std::string(option) + ": no draw with issue " + std::to_string(issue),
                  kBadArguments};
}

// Distinct main numbers, at most N of them, as the selection row takes them.
std::vector<int> picks_of(const CurrentType& type, const std::string& text) {
    // Splits on commas and checks each piece for range and repeats before counting, so "05,05"
    // reports the repeat even when it is also too many.
    std::vector<int> picks;
    // No --picks gives an empty list, and the selection row then has no hits.
    if (text.empty()) return picks;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // When comma is npos, substr clamps the length, so the last piece runs to the end of the
        // text.
        const std::string piece = text.substr(start, comma - start);
        const std::optional<int> n = parse_whole_number(piece);
        if (!n || *n < type.cur_zh_from || *n > type.cur_zh_to)
            throw Failure{"--picks: not a main number: " + piece, kBadArguments};
        if (std::find(picks.begin(), picks.end(), *n) != picks.end())
            throw Failure{"--picks: repeated number: " + piece, kBadArguments};
        picks.push_back(*n);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The count is checked only after every piece has passed, so a bad piece later in the list is
    // reported before the overall count.
    if (static_cast<int>(picks.size()) > type.cur_zhgs)
        throw Failure{"--picks: more than " + std::to_string(type.cur_zhgs) + " numbers",
                      kBadArguments};
    return picks;
}

// Any class other than hot or warm prints as 冷.
const char* heat_text(Heat h) {
    return h == Heat::hot ? "热" : h == Heat::warm ? "温" : "冷";
}

void run_fbd(Context& ctx, const FbdOptions& o) {
    Workspace& ws = ctx.ws;
    const CurrentType& type = ws.cur;
    const DrawView history = ws.s_dm.view();
    // The dereference relies on o.choice naming an entry of fbd_choice_names, which both the
    // default and the --choice check draw from.
    const FbdChoice choice = *fbd_choice_of(o.choice);
    const std::vector<int> picks = picks_of(type, o.picks);
    int from = o.from ? record_of(history, "--from", *o.from) : 1;
    int to = o.to ? record_of(history, "--to", *o.to) : history.count;
    // A reversed range is swapped rather than refused, so --from 9 --to 5 shows the same rows as
    // --from 5 --to 9.
    if (from > to) std::swap(from, to);

    // The tables start two draws before the first row shown; the picks follow the last one.
    const int first = std::max(from - 2, 1);
    // Row r of the matrix is record first + r, so with from 5 and to 9, first is 3 and records
    // 3..9 fill rows 0..6; rows 0 and 1 only seed the links and are never printed.
    const HitMatrix hits = build_hit_matrix(type, history, first, to, &picks);
    const CodeTable links = link_codes(hits);
    const CodeTable marks = pattern_marks(hits, choice);

    std::ostream& out = ctx.out;
    out << "期号";
    for (int n = type.cur_zh_from; n <= type.cur_zh_to; ++n)
        out << '\t' << two_digit(n);
    out << '\n';
    // row is the matrix row, record is the draw used for heat, and label fills the first cell.
    auto row_out = [&](int row, int record, const std::string& label) {
        out << label;
        std::vector<Heat> heat;
        // The heat is computed per row from ws.coldhot and the record; the selection row passes to
        // + 1.
        if (o.heat) heat = row_heat(type, ws.coldhot, history, record);
        for (int n = type.cur_zh_from; n <= type.cur_zh_to; ++n) {
            out << '\t';
            const bool hit = hits.hit(row, n);
            if (o.heat) {
                // n - cur_zh_from turns a main number into a 0-based column, so the lowest number
                // reads slot 0.
                out << heat_text(heat[static_cast<std::size_t>(n - type.cur_zh_from)])
                    << (hit ? "*" : "");
            } else if (hit) {
                const int link = links.at(row, n), mark = marks.at(row, n);
                // Pattern choices have a non-zero pattern_number and print the mark; the two link
                // choices print the link code.
                if (o.raw)
                    out << (pattern_number(choice) != 0 ? mark : link);
                else
                    out << ball_colour(choice, link, mark);
            }
        }
        out << '\n';
    };
    // With no draws the record loop is skipped, and only the header and the selection row are
    // printed.
    if (history.count > 0)
        for (int record = from; record <= to; ++record)
            row_out(record - first, record, issue_text(history.record_at(record)[0]));
    // The selection row is the matrix's last row and is classed as the draw after --to.
    row_out(hits.rows() - 1, to + 1, "选号区");
}

}  // namespace

std::vector<Command> add_distribution_chart_commands(CLI::App& program) {
    // A shared_ptr keeps the options alive after this function returns, because both the option
    // bindings and the run lambda refer to them.
    auto o = std::make_shared<FbdOptions>();
    CLI::App* c = add_command(program, "fbd", "the main-number distribution chart, tab-separated");
    c->add_option("--choice", o->choice,
                  "what the balls mark (default \"标识二个以上连号,重号,斜连号\")")
        ->type_name("TEXT")
        ->check(word_of(fbd_choice_names()));
    c->add_option("--picks", o->picks, "the picks of the selection row, at most N main numbers")
        ->type_name("NN,...");
    CLI::Option* raw =
        c->add_flag("--raw", o->raw, "print a hit's link code or pattern mark, not its colour");
    // --heat and --raw cannot be given together, since a heat cell never prints codes.
    c->add_flag("--heat", o->heat, "print the cold/warm/hot class of every number")->excludes(raw);
    add_number_option(*c, "--from", o->from, "I", "the first draw's issue (default the first)");
    add_number_option(*c, "--to", o->to, "I", "the last draw's issue (default the last)");
    c->footer(
        "Output: one line per row, cells separated by tabs. The header (\"期号\", then the main "
        "numbers in two digits), one line per draw from --from to --to (its issue, or \"预测区\" "
        "for the predict draw), then \"选号区\" with the picks as the draw after --to. A drawn "
        "number holds its ball colour (0, 1 or 2) for --choice, other cells are empty; with "
        "--raw a hit holds its link code (0 none, 1 consecutive, 2 repeat, 3 diagonal pair, 4, "
        "5, 6 the same in a run of three or more) for the two link choices, else its pattern "
        "mark (0 or the pattern's number 1 … 10 in list order; always 0 for 取消标识). With "
        "--heat every number holds 冷, 温 or 热 classified at the draw before (the first draw at "
        "itself, the selection row at --to), with \"*\" appended when drawn or picked. Links "
        "count from two draws before --from. An unknown issue or choice, or a bad pick exits "
        "with 2.");
    // Pairs the parser with the run, which runs only when this subcommand was chosen.
    return {{c, [o](Context& ctx) { run_fbd(ctx, *o); }}};
}

}  // namespace duzuvad::cli
