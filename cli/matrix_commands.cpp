/*
 * Registers "matrix-lines" and "matrix-group". Both measure draws against a matrix order read from
 * a .jz file or built as a regular C×R grid. matrix-lines places each draw's main numbers on the
 * order and prints its empty rows and columns and its line patterns. matrix-group turns picked
 * rows and columns into a number group or a tail group and checks the allowed counts. It prints
 * the condition line the filter list would show, then the group's count for each draw. Bad
 * arguments raise Failure with status 2; engine messages raise Failure without an explicit status.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "engine/data/number_text.h"
#include "engine/trends/matrix_analysis.h"
#include "engine/trends/omission_table.h"

namespace duzuvad::cli {
namespace {

// The same status main uses for a wrong command line.
constexpr int kBadArguments = 2;

// Exactly one of the two is set; add_order_options enforces this.
struct OrderOptions {
    std::string file;
    std::string regular;
};

// rows, cols and counts stay as text and are parsed only when the command runs. Their errors
// therefore come out as Failures, not CLI11 parse errors.
struct GroupOptions : OrderOptions {
    std::string rows;
    std::string cols;
    std::string counts;
    bool tail = false;
    bool once = false;
    bool tolerant = false;
};

// Comma-separated whole numbers; `option` names the option in the message.
std::vector<int> numbers_of(const std::string& text, const std::string& option) {
    // Empty text gives an empty list, so an unused --pick-rows or --pick-cols simply picks
    // nothing.
    std::vector<int> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        // When no comma is left, find returns npos and substr takes the rest of the text. "1,7"
        // splits into "1" and "7". A piece that is empty, between two commas or after a trailing
        // comma, still goes through parse_whole_number.
        const std::size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma - start);
        const std::optional<int> v = parse_whole_number(piece);
        if (!v) throw Failure{option + ": " + not_a_number_message(piece), kBadArguments};
        out.push_back(*v);
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

// The order of --order FILE.jz or --regular C,R (the tail order in tail mode).
MatrixOrder order_of(const OrderOptions& o, bool tails) {
    // A file order takes precedence. read_jz reports trouble as a non-empty string, which becomes
    // a Failure without an explicit status, unlike the --regular checks below with status 2.
    if (!o.file.empty()) {
        MatrixOrder order;
        const std::string error = read_jz(o.file, order);
        if (!error.empty()) throw Failure{error};
        return order;
    }
    const std::vector<int> size = numbers_of(o.regular, "--regular");
    // "--regular 6,6" gives {6,6}; "6" or "6,6,1" fails here.
    if (size.size() != 2) throw Failure{"--regular takes two numbers: C,R", kBadArguments};
    const std::string why = check_matrix_size(size[0], size[1]);
    if (!why.empty()) throw Failure{"--regular: " + why, kBadArguments};
    // tails is passed through, so tail mode gets the regular tail order instead of the number
    // order.
    return regular_order(size[0], size[1], tails);
}

// Lines picked for an export: "一" … "十一" and "1" … "11" are rows and columns 1 … 11.
std::vector<int> lines_of(const std::string& text, const std::string& option) {
    // Every listed line must lie within 1..kMatrixExportLines; the first one outside that range
    // ends the command with status 2.
    std::vector<int> lines = numbers_of(text, option);
    for (int line : lines)
        if (line < 1 || line > kMatrixExportLines)
            throw Failure{option + ": " + std::to_string(line) + " is not a line from 1 to " +
                              std::to_string(kMatrixExportLines),
                          kBadArguments};
    return lines;
}

void run_matrix_lines(Context& ctx, const OrderOptions& o) {
    const MatrixOrder order = order_of(o, false);
    // The header is written before the loop, so an empty history prints the header alone.
    ctx.out << "期数\t空行个数\t空列个数\t空行+空列个数\t行组合形态\t列组合形态\t行列组合形态\n";
    const DrawView history = ctx.ws.s_dm.view();
    // Records are numbered from 1 to count.
    for (int n = 1; n <= history.count; ++n) {
        const DrawRecord& draw = history.record_at(n);
        // The draw's main numbers under the current type are placed on the order, and the hits are
        // then summarised per row and column.
        const MatrixHits hits =
            matrix_hits(order, marked_numbers(ctx.ws.cur, draw, MatrixShow::main, false));
        const MatrixLines l = matrix_lines(order, hits);
        // Field 0 of a record holds its issue.
        ctx.out << issue_text(draw[0]) << '\t' << l.empty_rows << '\t' << l.empty_cols << '\t'
                << l.empty_lines << '\t' << l.row_pattern << '\t' << l.col_pattern << '\t'
                << l.line_pattern << '\n';
    }
}

void run_matrix_group(Context& ctx, const GroupOptions& o) {
    const MatrixOrder order = order_of(o, o.tail);
    // Either list may be empty, but not both, as the next check requires.
    const MatrixLinePick pick{lines_of(o.rows, "--pick-rows"), lines_of(o.cols, "--pick-cols")};
    if (pick.empty()) throw Failure{kPickLinesMessage};
    // --counts is required here rather than by CLI11, so the message is the engine's own constant.
    if (o.counts.empty()) throw Failure{kCountsMissingMessage};
    const CurrentType& type = ctx.ws.cur;
    // The group is bounded by the current type's cur_zh_from and cur_zh_to, and tail mode gives
    // tails instead of numbers.
    const std::vector<int> group =
        picked_group(order, pick, type.cur_zh_from, type.cur_zh_to, o.tail);
    // The typed counts are read against the type's cur_zhgs.
    const ValueList counts = counts_in_text(o.counts, type.cur_zhgs);
    std::string line;
    // Tail and number conditions are checked and formatted by separate engine functions; --once
    // only reaches the tail entry.
    if (o.tail) {
        const std::string why = check_tail_dialog(group, counts);
        if (!why.empty()) throw Failure{why};
        line = tail_added_line(TailEntry{group, counts, o.tolerant, o.once, {}});
    } else {
        const std::string why = check_self_set_dialog(group, counts);
        if (!why.empty()) throw Failure{why};
        line = self_set_added_line(SelfSetEntry{group, counts, o.tolerant, {}});
    }
    ctx.out << line << '\n';
    // issues and values are parallel vectors, one entry per draw.
    const AnalysisSeries s =
        group_count_series(type, ctx.ws.s_dm.view(), group, pick, o.tail, o.once);
    for (std::size_t k = 0; k < s.values.size(); ++k)
        ctx.out << issue_text(s.issues[k]) << '\t' << s.values[k] << '\n';
}

// --order and --regular, exactly one of them.
void add_order_options(CLI::App& command, OrderOptions& o) {
    CLI::Option* file = command.add_option("--order", o.file, "the matrix order of a matrix file")
                            ->type_name("FILE.jz");
    CLI::Option* regular =
        command
            .add_option("--regular", o.regular,
                        "the regular order of C columns and R rows (C, R from 1 to 33, C×R ≤ 100)")
            ->type_name("C,R");
    file->excludes(regular);
    // Together with excludes above, this means exactly one of --order and --regular must be given.
    command.parse_complete_callback([&o] {
        if (o.file.empty() && o.regular.empty()) throw CLI::RequiredError("--order or --regular");
    });
}

constexpr const char* kLinesFormat =
    "Output, tab-separated: the header line of the captions 期数, 空行个数, 空列个数, "
    "空行+空列个数, 行组合形态, 列组合形态 and 行列组合形态, then one line per draw: the issue, "
    "the empty rows, the empty columns, their sum, and the row, column "
    "and row-then-column patterns of the draw's main numbers on the order (line k from 1 worth "
    "2^(k-1)).";

constexpr const char* kGroupFormat =
    "Output: the line the combination filter's list shows for the condition (\"号码组: 1  7  ;"
    "出现个数: 0  1  \", or \"尾号组: …\" with --tail), then one line per draw, tab-separated: "
    "the issue and how many of its main numbers fall in the group (with --tail: its tails in the "
    "tail group, each tail once with --once). The group holds the numbers of the picked rows and "
    "columns (no empty cell, nothing outside the type's main range, ascending); with --tail "
    "their tails, and --regular gives the tail order 0, 1, 2, …. A count k is allowed when its "
    "digit occurs in --counts (\"1 2 4\"; \"10\" allows 1 and 0).";

}  // namespace

std::vector<Command> add_matrix_commands(CLI::App& program) {
    // Each command's options sit behind a shared pointer so the parse can write into them and the
    // run lambda can read them afterwards.
    auto lines = std::make_shared<OrderOptions>();
    CLI::App* lines_cmd = add_command(program, "matrix-lines",
                                      "行列式: empty rows and columns and line patterns per draw");
    add_order_options(*lines_cmd, *lines);
    lines_cmd->footer(kLinesFormat);

    auto group = std::make_shared<GroupOptions>();
    CLI::App* group_cmd = add_command(program, "matrix-group",
                                      "行列式出号个数: the group condition and its count per draw");
    add_order_options(*group_cmd, *group);
    group_cmd->add_option("--pick-rows", group->rows, "the rows, from 1 (一) to 11 (十一)")
        ->type_name("LIST");
    group_cmd->add_option("--pick-cols", group->cols, "the columns, from 1 to 11")
        ->type_name("LIST");
    group_cmd->add_option("--counts", group->counts, "the allowed counts, as typed (\"1 2 4\")")
        ->type_name("TEXT");
    CLI::Option* tail = group_cmd->add_flag("--tail", group->tail, "尾号: a tail-group condition");
    // needs(tail) makes --once without --tail a parse error, which exits 2.
    group_cmd->add_flag("--once", group->once, "相同尾数仅计算一次: each tail counts once")
        ->needs(tail);
    group_cmd->add_flag("--tolerant", group->tolerant, "容错: the condition tolerates a failure");
    group_cmd->footer(kGroupFormat);

    return {
        {lines_cmd, [lines](Context& ctx) { run_matrix_lines(ctx, *lines); }},
        {group_cmd, [group](Context& ctx) { run_matrix_group(ctx, *group); }},
    };
}

}  // namespace duzuvad::cli
