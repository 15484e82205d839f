/*
 * Registers the "analyse-page" subcommand, whose runner analyses an indicator the same way as
 * "analyse" and then offers the result to three page families in turn until one claims the page by
 * its caption. The draw window is resolved here once: the engine default first, then --from and
 * --to looked up by issue, and finally the two ends put in ascending order. A caption that no
 * family claims ends in Failure with status 2, listing the known captions. print_cells is the
 * shared row writer used by the family files.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/analyse_pages.h"

namespace duzuvad::cli {
namespace {

// Exit status for argument errors, the status the page families also use.
constexpr int kBadArguments = 2;

// Used only to list the captions in the unknown-page message; the matching itself is done by each
// family.
const char* const kPages[] = {
    "遗漏分布图表", "出现次数统计图", "遗漏次数统计图", "分项统计",   "均值走势图",
    "数据分布图",   "田野走势图",     "按期数分段走势", "遗漏值走势", "单个取值遗漏走势",
    "余数走势图",   "特征图",         "变化量及尾数图",
};

std::string page_list() {
    std::string s;
    for (const char* p : kPages)
        s += (s.empty() ? "" : ", ") + std::string(p);
    return s;
}

// Same lookup as in the analyse command, but a missing issue fails with status 2 because it is an
// argument error.
int index_in(const AnalysisSeries& series, int issue) {
    const int at = index_of_issue(series, issue);
    if (at < 0) throw Failure{"no draw with issue " + std::to_string(issue), kBadArguments};
    return at;
}

// Analysis failures throw with the default status, while issue and page errors use status 2.
void run_page(Context& ctx, const PageOptions& o) {
    const std::string expression = o.code.empty() ? o.formula : o.code;
    AnalysisRequest request{expression, expression, o.low, o.high};
    const AnalysisOutcome outcome =
        start_analysis(ctx.ws.indicator_context(), ctx.ws.s_dm.view(), request);
    if (!outcome.series) throw Failure{outcome.message};
    const AnalysisSeries& series = *outcome.series;
    auto [from, to] = default_table_range(series);
    if (o.from) from = index_in(series, *o.from);
    if (o.to) to = index_in(series, *o.to);
    // Reversed ends are swapped: --from at position 120 and --to at position 80 give the window
    // 80…120.
    if (from > to) std::swap(from, to);
    const PageInput in{o, series, from, to};
    // The || chain stops at the first family that returns true. Any family may throw on options it
    // refuses, so later families never see those.
    if (print_omission_page(ctx, in) || print_chart_page(ctx, in) || print_count_page(ctx, in))
        return;
    throw Failure{"--page: no page " + o.page + " (pages: " + page_list() + ")", kBadArguments};
}

}  // namespace

void print_cells(std::ostream& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        out << (i ? "\t" : "") << cells[i];
    out << "\n";
}

// Every page's options are registered for all pages; a family refuses those not meant for the
// chosen page after parsing. Only --page is required to CLI11, and the code/formula rule is
// checked once parsing completes.
std::vector<Command> add_analyse_page_commands(CLI::App& program) {
    auto o = std::make_shared<PageOptions>();
    CLI::App* c = add_command(program, "analyse-page",
                              "one statistics or trend page of the indicator analysis");
    c->add_option("--page", o->page, "the page's caption")->type_name("NAME")->required();
    CLI::Option* code =
        c->add_option("--code", o->code, "a built-in indicator (any expression works)")
            ->type_name("C");
    CLI::Option* formula =
        c->add_option("--formula", o->formula, "a custom formula")->type_name("F");
    code->excludes(formula);
    CLI::Option* low = add_number_option(*c, "--low", o->low, "L", "the range's low end");
    CLI::Option* high = add_number_option(*c, "--high", o->high, "H", "the range's high end");
    low->needs(high);
    high->needs(low);
    add_number_option(*c, "--from", o->from, "I",
                      "the first issue (default: the 100th draw from the end)");
    add_number_option(*c, "--to", o->to, "I", "the last issue (default: the last)");
    c->add_option("--order", o->order, "遗漏分布图表: the column order")
        ->type_name("regular|prime|parity|modN");
    c->add_option("--last", o->last, "出现次数统计图: the last N draws or all")->type_name("N|all");
    c->add_option("--sort", o->sort, "the order of the values")
        ->type_name("value|asc|desc")
        ->check(word_of({"value", "asc", "desc"}));
    c->add_flag("--percent", o->percent, "percentages instead of counts");
    c->add_option("--item", o->item, "分项统计: what is counted")
        ->type_name("parity|prime|zone|mod")
        ->check(word_of({"parity", "prime", "zone", "mod"}));
    add_number_option(*c, "--n", o->n, "N", "分项统计: zones or divisor");
    add_number_option(*c, "--min", o->min, "A", "数据分布图: the smallest value laid out");
    add_number_option(*c, "--max", o->max, "B", "数据分布图: the largest value laid out");
    add_number_option(*c, "--style", o->style, "K", "数据分布图 1-15, 余数走势图 1-6");
    add_number_option(*c, "--rows", o->rows, "R", "田野走势图: the rows, 2-10");
    add_number_option(*c, "--layout", o->layout, "K", "田野走势图: the layout, 1-10");
    add_number_option(*c, "--length", o->length, "L", "按期数分段走势: the segment length");
    add_number_option(*c, "--position", o->position, "P", "按期数分段走势: the position");
    c->add_option("--show", o->show, "按期数分段走势: the figure shown")->type_name("NAME");
    add_number_option(*c, "--value", o->value, "V", "单个取值遗漏走势: the value");
    c->parse_complete_callback([o] {
        if (o->code.empty() && o->formula.empty()) throw CLI::RequiredError("--code or --formula");
    });
    return {{c, [o](Context& ctx) { run_page(ctx, *o); }}};
}

}  // namespace duzuvad::cli
