/*
 * Registers the special-series command and prints one special-number position's chart as
 * tab-separated lines. The registration creates a shared SeriesOptions that CLI parsing fills, and
 * the command's callback hands it to run_special_series when the command runs. run_special_series
 * checks the position against the type's count of special numbers and turns --from/--to issues
 * into 1-based history positions. It then either prints distance counts for the 分布 page or gets
 * per-draw rows from special_series and prints the columns the chosen page needs.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "engine/trends/omission_table.h"
#include "engine/trends/special_series.h"

namespace duzuvad::cli {
namespace {

// Status code carried by every Failure this file throws for a bad option value.
constexpr int kBadArguments = 2;

// An empty optional means the default that run_special_series applies: position 1, interval 1, and
// the whole history for from and to.
struct SeriesOptions {
    std::string page;
    std::optional<int> position;
    std::optional<int> interval;
    std::optional<int> from;
    std::optional<int> to;
};

// An issue that is not stored ends the command with kBadArguments instead of falling back to the
// first or last draw.
int position_of(const DrawView& history, int issue) {
    if (const std::optional<int> at = position_of_issue(history, issue)) return *at;
    throw Failure{"no draw with issue " + std::to_string(issue), kBadArguments};
}

// Tabs go only between cells, so no line has a trailing tab, and an empty vector writes just a
// newline.
void print_line(std::ostream& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        out << (i ? "\t" : "") << cells[i];
    out << '\n';
}

void run_special_series(Context& ctx, const SeriesOptions& o) {
    const CurrentType& type = ctx.ws.cur;
    // A type without special numbers has no position to chart, so the command is refused before
    // any range is worked out.
    if (type.cur_fhgs <= 0) throw Failure{"the lottery type has no special numbers", kBadArguments};
    // Example: with cur_fhgs 2, --position 1 or 2 is accepted, and --position 3 is refused with a
    // message naming 1 to 2.
    const int position = o.position.value_or(1);
    if (position < 1 || position > type.cur_fhgs)
        throw Failure{"--position " + std::to_string(position) +
                          ": the type has special numbers 1 to " + std::to_string(type.cur_fhgs),
                      kBadArguments};
    // --interval only affects the distance counts, so any other page refuses it rather than
    // silently ignoring it.
    if (o.interval && o.page != "分布")
        throw Failure{"--interval: only with --page 分布", kBadArguments};
    const DrawView history = ctx.ws.s_dm.view();
    // Positions are 1-based, so the default range is 1 through history.count.
    int first = 1;
    int last = history.count;
    if (o.from) first = position_of(history, *o.from);
    if (o.to) last = position_of(history, *o.to);
    // The two issues may come in either order. Example: if --from maps to position 40 and --to to
    // position 10, positions 10 to 40 are charted.
    if (first > last) std::swap(first, last);

    std::ostream& out = ctx.out;
    // The index into counts is the distance itself, so line d prints distance d and how many draws
    // lie at it. This page returns before the per-draw rows are computed.
    if (o.page == "分布") {
        const std::vector<int> counts =
            distance_counts(type, history, position, first, last, o.interval.value_or(1));
        print_line(out, {"距离", "次数"});
        for (std::size_t d = 0; d < counts.size(); ++d)
            print_line(out, {std::to_string(d), std::to_string(counts[d])});
        return;
    }
    // The rows are computed once for every page except 分布, and the page only picks the columns.
    // The header branches below and the row branches in the loop must name the same pages so that
    // their column counts agree. The final else serves 抖动, the only other word --page accepts.
    const SpecialSeries s = special_series(type, history, position, first, last);
    if (o.page == "均值")
        print_line(out,
                   {"期号", "号码", "二期均值", "三期均值", "四期均值", "五期均值", "十期均值"});
    else if (o.page == "余数")
        print_line(out, {"期号", "号码", "除三余数", "除四余数", "除五余数"});
    else if (o.page == "柱状")
        print_line(out, {"期号", "号码", "奇偶", "大小"});
    else if (o.page == "变化")
        print_line(out, {"期号", "号码", "绝对振幅", "尾数"});
    else
        print_line(out, {"期号", "号码", "绝对振幅", "抖动率", "平均抖动率"});
    for (const SpecialRow& r : s.rows) {
        // Every page's line starts with the issue text and the drawn number.
        std::vector<std::string> cells{issue_text(r.issue), std::to_string(r.value)};
        if (o.page == "均值") {
            // One cell is written per stored average, in the order the header lists them.
            for (double a : r.averages)
                cells.push_back(average_text(a));
        } else if (o.page == "余数") {
            for (int m : r.remainders)
                cells.push_back(std::to_string(m));
        } else if (o.page == "柱状") {
            cells.push_back(r.odd ? "奇" : "偶");
            cells.push_back(r.big ? "大" : "小");
        } else if (o.page == "变化") {
            cells.push_back(std::to_string(r.swing));
            cells.push_back(std::to_string(r.tail));
        } else {
            cells.push_back(std::to_string(r.swing));
            cells.push_back(percent_text(r.jitter));
            // jitter_mean is one figure for the whole range, so every line repeats it in its last
            // cell.
            cells.push_back(percent_text(s.jitter_mean));
        }
        print_line(out, cells);
    }
}

}  // namespace

std::vector<Command> add_special_series_commands(CLI::App& program) {
    // The options are shared so that they outlive this function: the callback keeps them alive,
    // and parsing fills them before the callback runs.
    auto o = std::make_shared<SeriesOptions>();
    CLI::App* cmd = add_command(program, "special-series",
                                "蓝球分析: the charted values of one special number's position");
    // Because --page is required and checked against these six words, the fallback branches in
    // run_special_series only ever see 抖动.
    cmd->add_option("--page", o->page, "the chart")
        ->type_name("均值|余数|柱状|变化|抖动|分布")
        ->check(word_of({"均值", "余数", "柱状", "变化", "抖动", "分布"}))
        ->required();
    add_number_option(*cmd, "--position", o->position, "P",
                      "the special number's position, 1 to S (default 1)");
    // The 1 to 3 bound is checked at parse time. The page check happens later, in
    // run_special_series.
    add_number_option(*cmd, "--interval", o->interval, "K",
                      "分布 only: the distance to the K-th draw before (1 to 3, default 1)")
        ->check(number_within(1, 3));
    add_number_option(*cmd, "--from", o->from, "I", "the first issue (default: the first)");
    add_number_option(*cmd, "--to", o->to, "I", "the last issue (default: the last)");
    cmd->footer(
        "Output: tab-separated, a header line, then one line per draw: the issue (\"预测区\" for "
        "the predict draw), the number, and 均值: the 2-, 3-, 4-, 5- and 10-draw averages ending "
        "at "
        "the draw (fewer draws at the start of the history); 余数: the remainders by 3, 4 and 5; "
        "柱状: 奇/偶 and 大/小 (大 above B div 2); 变化: the absolute swing from the draw before "
        "and the tail; 抖动: the swing, the swing as a percentage of the area's span and the mean "
        "of those percentages over the range. 分布 prints one line per distance d instead: how "
        "many draws of the range lie d away from the K-th draw before them. The predict draw's "
        "special numbers are placeholders: it counts in neither the mean nor 分布.");
    return {{cmd, [o](Context& ctx) { run_special_series(ctx, *o); }}};
}

}  // namespace duzuvad::cli
