/*
 * Prints five count pages of analyse-page: the item counts, the segment figures, the omission
 * trend, the omissions of one value and the remainder bands. print_count_page chooses a printer by
 * the page name. Each printer first refuses any option its page does not take and then checks its
 * own options. It then asks the engine for the figures over the series and prints rows of cells.
 * Every refusal throws Failure with status 2, so the exit status separates bad arguments from
 * failed work.
 */
#include <algorithm>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "cli/analyse_pages.h"
#include "engine/analysis/count_statistics.h"
#include "engine/indicators/segment_statistic.h"
#include "engine/trends/omission_table.h"
#include "engine/trends/statistics_area.h"

namespace duzuvad::cli {
namespace {

// Exit status that Failure carries for bad arguments; status 1 is kept for work that failed.
constexpr int kBadArguments = 2;

// The options of `analyse-page` that belong to some page; each page names the ones it takes.
enum Option : unsigned {
    // Bit k stands for entry k of the table in refuse_others, so the enumerators and that table
    // must keep the same order.
    order = 1u << 0,
    last = 1u << 1,
    sort = 1u << 2,
    percent = 1u << 3,
    item = 1u << 4,
    n = 1u << 5,
    min = 1u << 6,
    max = 1u << 7,
    style = 1u << 8,
    rows = 1u << 9,
    layout = 1u << 10,
    length = 1u << 11,
    position = 1u << 12,
    show = 1u << 13,
    value = 1u << 14,
};

// Throws for the first option, in table order, that was given but whose bit is not in taken. With
// taken = item | n | percent (16 + 32 + 8 = 56), a given --sort has bit 4, and 56 & 4 = 0, so it
// is refused.
void refuse_others(const PageOptions& o, unsigned taken) {
    const std::pair<bool, const char*> given[] = {
        {!o.order.empty(), "--order"},
        {!o.last.empty(), "--last"},
        {!o.sort.empty(), "--sort"},
        {o.percent, "--percent"},
        {!o.item.empty(), "--item"},
        {o.n.has_value(), "--n"},
        {o.min.has_value(), "--min"},
        {o.max.has_value(), "--max"},
        {o.style.has_value(), "--style"},
        {o.rows.has_value(), "--rows"},
        {o.layout.has_value(), "--layout"},
        {o.length.has_value(), "--length"},
        {o.position.has_value(), "--position"},
        {!o.show.empty(), "--show"},
        {o.value.has_value(), "--value"},
    };
    // The index is also the bit number, so a new option needs its enumerator at the same position
    // as its table entry.
    for (unsigned k = 0; k < std::size(given); ++k)
        if (given[k].first && (taken & (1u << k)) == 0)
            throw Failure{std::string(given[k].second) + ": not an option of " + o.page,
                          kBadArguments};
}

// The issue text of draw position i; every caller passes a position inside the series.
std::string issue_at(const AnalysisSeries& s, int i) {
    return issue_text(s.issues[static_cast<std::size_t>(i)]);
}

void print_items(Context& ctx, const PageInput& in) {
    const PageOptions& o = in.options;
    // Only --item, --n and --percent are taken. --item chooses the split, and the split is parity
    // whenever the word is not prime, zone or mod.
    refuse_others(o, item | n | percent);
    if (o.item.empty()) throw Failure{"--item: required for 分项统计", kBadArguments};
    ItemKind kind = ItemKind::parity;
    if (o.item == "prime") kind = ItemKind::prime;
    if (o.item == "zone") kind = ItemKind::zone;
    if (o.item == "mod") kind = ItemKind::remainder;
    // Only zone and mod divide the values into n parts, so only they take --n, which is 3 when
    // absent.
    const bool divided = kind == ItemKind::zone || kind == ItemKind::remainder;
    if (o.n && !divided) throw Failure{"--n: only with --item zone or mod", kBadArguments};
    const ItemCounts counts = item_counts(in.series, in.from, in.to, kind, o.n.value_or(3));
    // The engine reports a split it cannot make as a message instead of counts.
    if (!counts.message.empty()) throw Failure{counts.message, kBadArguments};
    // Labels and counts are parallel arrays. --percent prints each count as a share of
    // counts.draws instead of the bare count.
    for (std::size_t k = 0; k < counts.labels.size(); ++k)
        print_cells(ctx.out,
                    {counts.labels[k], o.percent ? percent_text(counts.counts[k], counts.draws)
                                                 : std::to_string(counts.counts[k])});
    // Only the zone split carries a memo line, and it is printed after the rows.
    if (kind == ItemKind::zone) ctx.out << counts.memo << "\n";
}

void print_segments(Context& ctx, const PageInput& in) {
    const PageOptions& o = in.options;
    // --show must name one of the segment figures. --length defaults to 5 and must be at least 1,
    // and --position defaults to 1.
    refuse_others(o, length | position | show);
    const std::vector<std::string> names = segment_figure_names();
    if (std::find(names.begin(), names.end(), o.show) == names.end())
        throw Failure{
            "--show: one of 区段总和, 区段平均值, 区段最大值, 区段最小值, 区段平均振幅, "
            "相同个数",
            kBadArguments};
    const int length = o.length.value_or(5);
    if (length < 1) throw Failure{kSegmentLengthMessage, kBadArguments};
    const AnalysisSeries& s = in.series;
    // Segments of the whole history; those reaching into the draws asked for are printed.
    const std::vector<Segment> segments = cut_segments(s.count(), length, o.position.value_or(1));
    // figures[i] belongs to segments[i], so the two vectors are read with the same index.
    const std::vector<std::int32_t> figures = segment_figures(s.values, segments, o.show);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& seg = segments[i];
        // A segment that overlaps the range at all is printed whole. With from 7 and to 12, a
        // segment 5..9 is kept because 9 >= 7 and 5 <= 12, while a segment 13..17 is skipped
        // because 13 > 12.
        if (seg.last < in.from || seg.first > in.to) continue;
        print_cells(ctx.out, {issue_at(s, seg.first), issue_at(s, seg.last),
                              std::to_string(seg.draws()), std::to_string(figures[i])});
    }
}

void print_omission_trend(Context& ctx, const PageInput& in) {
    // The page takes no option. The trend is worked over every value of the series, so the draws
    // before in.from still shape the printed rows; only the rows from..to are printed.
    refuse_others(in.options, 0);
    const OmissionTrend trend = omission_trend(in.series.values);
    for (int i = in.from; i <= in.to; ++i)
        print_cells(ctx.out, {issue_at(in.series, i),
                              std::to_string(trend.omission[static_cast<std::size_t>(i)]),
                              std::to_string(trend.change[static_cast<std::size_t>(i)])});
}

void print_value_omissions(Context& ctx, const PageInput& in) {
    const PageOptions& o = in.options;
    refuse_others(o, value);
    // --value is required and must lie within the series' low..high.
    if (!o.value) throw Failure{"--value: required for 单个取值遗漏走势", kBadArguments};
    const AnalysisSeries& s = in.series;
    if (*o.value < s.low || *o.value > s.high)
        throw Failure{"--value: outside " + std::to_string(s.low) + ".." + std::to_string(s.high),
                      kBadArguments};
    // Occurrences are searched up to in.to; only those at or after in.from are printed.
    const SingleValueOmissions found = single_value_omissions(s.values, *o.value, in.to);
    for (const ValueOccurrence& at : found.occurrences)
        if (at.draw >= in.from)
            print_cells(ctx.out, {issue_at(s, at.draw), std::to_string(at.omission)});
    // The closing row gives the value's current omission at the last draw asked for.
    print_cells(ctx.out, {issue_at(s, in.to), std::to_string(found.current)});
}

void print_remainders(Context& ctx, const PageInput& in) {
    const PageOptions& o = in.options;
    refuse_others(o, style);
    // --style counts from 1, while remainder_divisors counts from 0. A style with no divisors
    // gives an empty list, which is reported as outside 1-6.
    const int style_number = o.style.value_or(1);
    const std::vector<int> divisors = remainder_divisors(style_number - 1);
    if (divisors.empty()) throw Failure{"--style: 1-6", kBadArguments};
    // Unlike the segment and trend pages, the bands are worked over the shown draws only. The span
    // starts at in.from and holds to - from + 1 values, so draw i is band entry i - from.
    const std::span<const std::int32_t> shown(in.series.values.data() + in.from,
                                              static_cast<std::size_t>(in.to - in.from + 1));
    std::vector<std::vector<std::int32_t>> bands;
    for (int d : divisors)
        bands.push_back(remainder_band(shown, d));
    for (int i = in.from; i <= in.to; ++i) {
        // Each row is the issue followed by one remainder per divisor, in divisor order.
        std::vector<std::string> cells{issue_at(in.series, i)};
        for (const std::vector<std::int32_t>& band : bands)
            cells.push_back(std::to_string(band[static_cast<std::size_t>(i - in.from)]));
        print_cells(ctx.out, cells);
    }
}

}  // namespace

// For a page not of this family, returns false and prints nothing, so the caller can try another
// family. Any page of this family is printed and true is returned.
bool print_count_page(Context& ctx, const PageInput& in) {
    const std::string& page = in.options.page;
    if (page == "分项统计")
        print_items(ctx, in);
    else if (page == "按期数分段走势")
        print_segments(ctx, in);
    else if (page == "遗漏值走势")
        print_omission_trend(ctx, in);
    else if (page == "单个取值遗漏走势")
        print_value_omissions(ctx, in);
    else if (page == "余数走势图")
        print_remainders(ctx, in);
    else
        return false;
    return true;
}

}  // namespace duzuvad::cli
