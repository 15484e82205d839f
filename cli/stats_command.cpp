/*
 * Registers the stats command and prints the statistics area over a draw range. run_stats first
 * writes any --coldhot/--f-coldhot limits into the workspace, because the computation reads them
 * from there. It then resolves the range from --from/--to or --last and computes the whole area in
 * one call. The print helpers write each StatisticsFigure as its text plus an optional percentage
 * cell, in the fixed order that kFormat describes to the user: header, cold/hot lines, main
 * figures, special figures, then one row per number.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "engine/data/number_text.h"
#include "engine/trends/statistics_area.h"

namespace duzuvad::cli {
namespace {

// last is text so that it can hold a count or the word "all". The empty cold/hot strings mean the
// workspace's limits are left unchanged.
struct StatsOptions {
    std::optional<int> from;
    std::optional<int> to;
    std::string last = "100";
    std::string order = "number";
    std::string coldhot;
    std::string f_coldhot;
};

StatisticsRange range_of(const Workspace& ws, const StatsOptions& o) {
    // A custom range wins over --last. A missing end is taken from default_custom_issues, so
    // giving only --to still gets a computed first issue.
    if (o.from || o.to) {
        const auto [from, to] = default_custom_issues(ws.s_dm.view());
        return StatisticsRange::between(o.from.value_or(from), o.to.value_or(to));
    }
    if (o.last == "all") return StatisticsRange::recent_all();
    // Text such as "ten" fails as not a number, and a negative count is refused. Zero passes
    // through to recent(0).
    const std::optional<int> n = parse_whole_number(o.last);
    if (!n) throw Failure{not_a_number_message(o.last)};
    if (*n < 0) throw Failure{"--last takes a count of draws or \"all\""};
    return StatisticsRange::recent(*n);
}

void print(std::ostream& out, const StatisticsFigure& f) {
    out << f.text;
    // A figure without a percentage prints as a single cell, so lines have one or two cells.
    if (!f.percent.empty()) out << "\t" << f.percent;
    out << "\n";
}

// The three groups are printed one after another, each group's figures in stored order: the
// remainders by 3, 4 and 5 according to kFormat.
void print_remainders(std::ostream& out, const std::array<std::vector<StatisticsFigure>, 3>& r) {
    for (const auto& rows : r)
        for (const StatisticsFigure& f : rows)
            print(out, f);
}

void print_main(std::ostream& out, const MainStatistics& m) {
    // The order of these lists is the output order that kFormat documents. Reordering them changes
    // the documented layout.
    for (const StatisticsFigure* f :
         {&m.odd, &m.even, &m.odd_even_difference, &m.big, &m.small, &m.big_small_difference,
          &m.zones[0], &m.zones[1], &m.zones[2]})
        print(out, *f);
    print_remainders(out, m.remainders);
    for (const auto* rows : {&m.tails, &m.primes, &m.repeats, &m.runs})
        for (const StatisticsFigure& f : *rows)
            print(out, f);
    for (const StatisticsFigure* f :
         {&m.tail_average, &m.prime_average, &m.repeat_average, &m.run_average, &m.skew_average,
          &m.skew_max, &m.skew_min, &m.spread_average, &m.spread_max, &m.spread_min, &m.sum_average,
          &m.sum_max, &m.sum_min, &m.gap_average, &m.gap_max, &m.gap_min})
        print(out, *f);
    // The seven zone counts all go on one line after the label, unlike the figures above, which
    // get one line each.
    out << "七区";
    for (std::int32_t v : m.seven_zones)
        out << "\t" << v;
    out << "\n";
}

void print_special(std::ostream& out, const SpecialStatistics& s) {
    for (const StatisticsFigure* f :
         {&s.odd, &s.even, &s.odd_even_difference, &s.big, &s.small, &s.big_small_difference,
          &s.prime, &s.composite, &s.prime_composite_difference})
        print(out, *f);
    print_remainders(out, s.remainders);
}

void print_numbers(std::ostream& out, const std::string& label, const NumberStatistics& numbers,
                   NumberOrder order) {
    // in_order supplies the rows already arranged by the chosen order. Each line is the label, the
    // number in two digits, its count and its omission.
    for (const NumberStatistic& n : in_order(numbers, order))
        out << label << "\t" << two_digit(n.number) << "\t" << n.count << "\t" << n.omission
            << "\n";
}

void run_stats(Context& ctx, const StatsOptions& o) {
    Workspace& ws = ctx.ws;
    // This must run before compute_statistics_area, which reads ws.coldhot. The changed limits
    // stay in the workspace afterwards.
    apply_coldhot_options(ws, o.coldhot, o.f_coldhot);
    const StatisticsRange range = range_of(ws, o);
    const StatisticsArea a =
        compute_statistics_area(ws.cur, ws.partitions, ws.coldhot, ws.s_dm.view(), range);
    // The --order check admits only these three words, so the final fallback is only reached for
    // "number".
    const NumberOrder order = o.order == "count"      ? NumberOrder::count
                              : o.order == "omission" ? NumberOrder::omission
                                                      : NumberOrder::number;
    std::ostream& out = ctx.out;
    // First line: the draw-count text and the first and last issues of the range.
    out << a.draws_text << "\t" << a.first_issue << "\t" << a.last_issue << "\n";
    out << a.coldhot_line << "\n" << a.f_coldhot_line << "\n";
    out << "[" << ws.cur.zh_label << "]\n";
    print_main(out, a.main);
    out << "[" << ws.cur.spec_label << "]\n";
    print_special(out, a.special);
    // Main numbers come first, then special numbers. Each row starts with its area's label, so the
    // two blocks can be told apart.
    print_numbers(out, ws.cur.zh_label, a.main_numbers, order);
    print_numbers(out, ws.cur.spec_label, a.special_numbers, order);
}

// Shown as the help footer. It must be kept in step with the print order in run_stats and
// print_main.
constexpr const char* kFormat =
    "Output, one line per row, cells separated by tabs:\n"
    "  共D期, the first issue, the last issue (0 and 0 when no draw is counted)\n"
    "  the main area's cold/warm/hot line (主区冷号:...), then the special area's (副区冷号:...)\n"
    "  [main label], then the main figures: a text such as 奇数个数:27 and, where the statistics\n"
    "    window shows one, its percentage (54%): odd/even, big/small, three zones, remainders\n"
    "    of 3, 4 and 5, draws by 2-6 tails, 0-6 primes, 0-6 repeats, 0-5 runs (2个尾数:12期),\n"
    "    the four averages, skew, spread, sum and gap averages and extremes; then 七区 and the\n"
    "    seven zone counts\n"
    "  [special label], then the special figures: odd/even, big/small, prime/composite,\n"
    "    remainders of 3, 4 and 5\n"
    "  a row per number: the area label, the number in two digits, its count and its omission\n"
    "    at the range's last draw; main numbers, then special numbers, each in --order\n"
    "Percentages are of D x numbers per draw (shares) or of D (draws), one decimal, ties to\n"
    "even; averages are rounded the same way (one or two decimals).";

}  // namespace

std::vector<Command> add_stats_commands(CLI::App& program) {
    auto o = std::make_shared<StatsOptions>();
    CLI::App* stats =
        add_command(program, "stats", "the statistics area over the last draws or a range");
    add_number_option(*stats, "--from", o->from, "I",
                      "first issue of a custom range (default: 100th draw from the end)");
    add_number_option(*stats, "--to", o->to, "I",
                      "last issue of a custom range (default: the newest draw)");
    // The word "ignored" holds because range_of checks --from and --to before it looks at --last.
    stats
        ->add_option("--last", o->last,
                     "count the last N drawn records, or all of them (default 100); ignored "
                     "with --from or --to")
        ->type_name("N|all");
    stats
        ->add_option("--order", o->order,
                     "order of the number rows: number, count or omission (default number)")
        ->type_name("ORDER")
        ->check(CLI::IsMember({"number", "count", "omission"}));
    add_coldhot_options(*stats, o->coldhot, o->f_coldhot);
    stats->footer(kFormat);
    return {{stats, [o](Context& ctx) { run_stats(ctx, *o); }}};
}

}  // namespace duzuvad::cli
