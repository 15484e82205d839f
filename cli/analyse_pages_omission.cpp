/*
 * Prints the three omission pages of analyse-page: the omission distribution chart, the occurrence
 * counts and the omission count table. print_omission_page chooses the printer by the page name.
 * Each printer refuses the options its page does not list and turns its own option words into
 * engine settings. It then asks the engine for the figures over the series and writes the rows
 * out.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cli/analyse_pages.h"
#include "engine/analysis/omission_statistics.h"
#include "engine/data/number_text.h"
#include "engine/trends/statistics_area.h"

namespace duzuvad::cli {
namespace {

constexpr int kBadArguments = 2;

// The options a page does not take are refused by name.
void refuse_others(const PageOptions& o, const std::vector<std::string>& taken) {
    const auto takes = [&](const char* name) {
        return std::find(taken.begin(), taken.end(), name) != taken.end();
    };
    const std::pair<const char*, bool> given[] = {
        {"--order", !o.order.empty()},
        {"--last", !o.last.empty()},
        {"--sort", !o.sort.empty()},
        {"--percent", o.percent},
        {"--item", !o.item.empty()},
        {"--n", o.n.has_value()},
        {"--min", o.min.has_value()},
        {"--max", o.max.has_value()},
        {"--style", o.style.has_value()},
        {"--rows", o.rows.has_value()},
        {"--layout", o.layout.has_value()},
        {"--length", o.length.has_value()},
        {"--position", o.position.has_value()},
        {"--show", !o.show.empty()},
        {"--value", o.value.has_value()},
    };
    // The first given option, in table order, that the page does not list is the one reported.
    for (const auto& [name, set] : given)
        if (set && !takes(name))
            throw Failure{std::string(name) + ": not an option of " + o.page, kBadArguments};
}

// regular, prime, parity, mod3 … mod20 as the index of column_order_names().
int column_order(const std::string& order) {
    // An absent --order means the regular column order.
    if (order.empty() || order == "regular") return kRegularOrder;
    if (order == "prime") return kPrimeOrder;
    if (order == "parity") return kParityOrder;
    // A word starting with mod is read as the number after it, and that number is also the index:
    // mod7 gives 7.
    if (order.rfind("mod", 0) == 0) {
        const auto n = parse_whole_number(order.substr(3));
        if (n && *n >= 2 && *n <= 20) return *n;
    }
    throw Failure{"--order: regular, prime, parity or mod3 … mod20, not " + order, kBadArguments};
}

// asc and desc choose those orders; any other word, the empty one included, gives BarOrder::value.
BarOrder bar_order(const std::string& sort) {
    if (sort == "asc") return BarOrder::ascending;
    if (sort == "desc") return BarOrder::descending;
    return BarOrder::value;
}

void print_distribution(Context& ctx, const PageInput& in) {
    refuse_others(in.options, {"--order"});
    const OmissionDistribution table =
        omission_distribution(in.series, in.from, in.to, column_order(in.options.order), 3);
    // A table message throws Failure with the default status 1, as failed work rather than bad
    // arguments.
    if (!table.message.empty()) throw Failure{table.message};
    // Each draw's numbers text comes from the workspace history, whose records count from 1, so
    // series position i reads record i + 1. A position past the history gets an empty text.
    const DrawView history = ctx.ws.s_dm.view();
    const IndicatorContext& ic = ctx.ws.indicator_context();
    std::vector<std::string> texts;
    // Texts are made only for the clamped range, one per position, so they line up with the
    // table's draws.
    const auto [first, last] = clamp_draw_range(in.series, in.from, in.to);
    for (int i = first; i <= last; ++i)
        texts.push_back(
            i + 1 <= history.count
                ? draw_numbers_text(history.record_at(i + 1), ic.main_count(), ic.special_count())
                : std::string());
    for (const auto& row : distribution_grid(table, texts))
        print_cells(ctx.out, row);
}

void print_counts(Context& ctx, const PageInput& in) {
    const PageOptions& o = in.options;
    refuse_others(o, {"--last", "--sort", "--percent"});
    // The range is copied so that --last can replace it.
    auto [from, to] = std::pair{in.from, in.to};
    if (!o.last.empty()) {
        // The word all becomes 0 draws for last_draws. Any other word must be a whole number of at
        // least 1: --last 0 and --last x are refused, while --last 30 asks for the last 30 draws.
        const auto n = o.last == "all" ? std::optional<int>(0) : parse_whole_number(o.last);
        if (!n || *n < 0 || (o.last != "all" && *n < 1))
            throw Failure{"--last: a number of draws or all, not " + o.last, kBadArguments};
        std::tie(from, to) = last_draws(in.series, *n);
    }
    const OccurrenceCounts counts = occurrence_counts(in.series, from, to);
    // Bars come in the order --sort chooses. Each prints as its value, then its count or its
    // percentage of counts.draws.
    for (const ValueCount& bar : ordered_counts(counts.bars, bar_order(o.sort)))
        print_cells(ctx.out,
                    {std::to_string(bar.value), o.percent ? percent_text(bar.count, counts.draws)
                                                          : std::to_string(bar.count)});
}

void print_omission_counts(Context& ctx, const PageInput& in) {
    refuse_others(in.options, {"--sort"});
    const ValueOmissions omissions = value_omissions(in.series, in.from, in.to);
    const OmissionRanking ranking(omissions, in.series.low, in.series.high,
                                  bar_order(in.options.sort));
    const std::vector<std::string> names = omission_count_row_names();
    // A row at a time, a cell per value: a wide range is never held as text.
    for (std::size_t k = 0; k < names.size(); ++k) {
        ctx.out << names[k];
        for (std::int64_t p = 0; p < ranking.size(); ++p) {
            const std::int32_t v = ranking.value_at(p);
            const OmissionFooter f = omissions.of(v);
            const std::int32_t figures[] = {v, f.max, f.min, f.average, f.last, f.current};
            ctx.out << '\t' << figures[k];
        }
        ctx.out << '\n';
    }
}

}  // namespace

// Returns false, with no output, for a page that belongs to another family.
bool print_omission_page(Context& ctx, const PageInput& in) {
    const std::string& page = in.options.page;
    if (page == "遗漏分布图表")
        print_distribution(ctx, in);
    else if (page == "出现次数统计图")
        print_counts(ctx, in);
    else if (page == "遗漏次数统计图")
        print_omission_counts(ctx, in);
    else
        return false;
    return true;
}

}  // namespace duzuvad::cli
