/*
 * Serves five chart pages of analyse-page. print_chart_page maps the caption to a ChartPage,
 * refuses options that belong to other pages, and calls a printer that writes one tab-separated
 * row per draw from in.from to in.to, each row starting with its issue. Engine helpers return
 * vectors for that window only, so row i is read at offset i - in.from. Out-of-range or
 * inconsistent options throw Failure with status 2.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "cli/analyse_pages.h"
#include "engine/analysis/chart_series.h"

namespace duzuvad::cli {
namespace {

constexpr int kBadArguments = 2;

enum class ChartPage { averages, distribution, field, features, change };

struct Known {
    const char* name;
    ChartPage page;
};

// Caption lookup for this family; a caption not listed here makes print_chart_page return false so
// another family can claim it.
constexpr Known kChartPages[] = {
    {"均值走势图", ChartPage::averages},   {"数据分布图", ChartPage::distribution},
    {"田野走势图", ChartPage::field},      {"特征图", ChartPage::features},
    {"变化量及尾数图", ChartPage::change},
};

// The options of other pages that were given, by name.
std::vector<std::string> given_options(const PageOptions& o) {
    // The shared options (--page, --code, --formula, --low, --high, --from, --to) are not listed,
    // so every page accepts them.
    std::vector<std::string> given;
    auto add = [&given](bool set, const char* name) {
        if (set) given.emplace_back(name);
    };
    add(!o.order.empty(), "--order");
    add(!o.last.empty(), "--last");
    add(!o.sort.empty(), "--sort");
    add(o.percent, "--percent");
    add(!o.item.empty(), "--item");
    add(o.n.has_value(), "--n");
    add(o.min.has_value(), "--min");
    add(o.max.has_value(), "--max");
    add(o.style.has_value(), "--style");
    add(o.rows.has_value(), "--rows");
    add(o.layout.has_value(), "--layout");
    add(o.length.has_value(), "--length");
    add(o.position.has_value(), "--position");
    add(!o.show.empty(), "--show");
    add(o.value.has_value(), "--value");
    return given;
}

// Throws on the first given option that is not in taken, so the listing order of given_options
// decides which name the message reports.
void refuse_others(const PageOptions& o, const std::vector<std::string>& taken) {
    for (const std::string& name : given_options(o))
        if (std::find(taken.begin(), taken.end(), name) == taken.end())
            throw Failure{name + ": the page " + o.page + " does not take it", kBadArguments};
}

// The fallback goes through the same range check as a given value. For example, --rows 11 fails
// with "--rows: 11 is not within 2-10".
int in_range(const std::optional<int>& given, int fallback, int lo, int hi, const char* name) {
    const int v = given.value_or(fallback);
    if (v < lo || v > hi)
        throw Failure{std::string(name) + ": " + std::to_string(v) + " is not within " +
                          std::to_string(lo) + "-" + std::to_string(hi),
                      kBadArguments};
    return v;
}

std::string issue_text(const AnalysisSeries& s, int i) {
    return std::to_string(s.issues[static_cast<std::size_t>(i)]);
}

std::string value_text(const AnalysisSeries& s, int i) {
    return std::to_string(s.values[static_cast<std::size_t>(i)]);
}

// Each row holds issue, value and every moving average of that draw, printed as hundredths text.
void print_averages(Context& ctx, const PageInput& in) {
    const std::vector<Averages> averages = moving_averages(in.series.values, in.from, in.to);
    for (int i = in.from; i <= in.to; ++i) {
        std::vector<std::string> cells{issue_text(in.series, i), value_text(in.series, i)};
        for (std::int64_t a : averages[static_cast<std::size_t>(i - in.from)])
            cells.push_back(hundredths_text(a));
        print_cells(ctx.out, cells);
    }
}

// The defaults are --min 0, --max 35 and --style 2. The style is 1-based on the command line,
// while the engine takes it 0-based, hence style - 1. The engine's refusal is tested before the
// min-above-max check.
void print_distribution(Context& ctx, const PageInput& in) {
    const PageOptions& o = in.options;
    const int min = o.min.value_or(0);
    const int max = o.max.value_or(35);
    const int style = in_range(o.style, 2, 1, 15, "--style");
    const std::string refusal = distribution_refusal(min, max);
    if (!refusal.empty()) throw Failure{refusal, kBadArguments};
    if (min > max) throw Failure{"--min: above --max", kBadArguments};
    const DistributionLayout layout = distribution_layout(min, max, style - 1);
    for (int i = in.from; i <= in.to; ++i)
        print_cells(
            ctx.out,
            {issue_text(in.series, i), value_text(in.series, i),
             std::to_string(layout.position(in.series.values[static_cast<std::size_t>(i)]))});
}

// The defaults are 4 rows and layout 1. The layouts are read from the application directory for
// the chosen row count, and indexing by layout - 1 relies on that list holding at least
// kFieldLayouts entries.
void print_field(Context& ctx, const PageInput& in) {
    const int rows = in_range(in.options.rows, 4, 2, 10, "--rows");
    const int layout = in_range(in.options.layout, 1, 1, kFieldLayouts, "--layout");
    const std::vector<FieldLayout> layouts = read_field_layouts(ctx.ws.app_dir, rows);
    const FieldRows chosen(layouts[static_cast<std::size_t>(layout - 1)]);
    for (int i = in.from; i <= in.to; ++i) {
        const std::int32_t v = in.series.values[static_cast<std::size_t>(i)];
        print_cells(ctx.out,
                    {issue_text(in.series, i), two_digit_text(v), std::to_string(chosen.row(v))});
    }
}

// The levels are computed against the series' own low and high.
void print_features(Context& ctx, const PageInput& in) {
    const std::vector<FeatureLevels> rows =
        feature_rows(in.series.values, in.series.low, in.series.high, in.from, in.to);
    for (int i = in.from; i <= in.to; ++i) {
        const FeatureLevels& f = rows[static_cast<std::size_t>(i - in.from)];
        print_cells(ctx.out, {issue_text(in.series, i), std::to_string(f.parity),
                              std::to_string(f.prime), std::to_string(f.size)});
    }
}

void print_change(Context& ctx, const PageInput& in) {
    const std::vector<ChangeRow> rows = change_rows(in.series.values, in.from, in.to);
    for (int i = in.from; i <= in.to; ++i) {
        const ChangeRow& r = rows[static_cast<std::size_t>(i - in.from)];
        print_cells(ctx.out, {issue_text(in.series, i), std::to_string(r.value),
                              std::to_string(r.change), std::to_string(r.tail)});
    }
}

}  // namespace

// A foreign caption returns false before any option is checked. The averages, features and change
// pages take none of the page options, so any given page option makes them throw.
bool print_chart_page(Context& ctx, const PageInput& in) {
    const Known* known = nullptr;
    for (const Known& k : kChartPages)
        if (in.options.page == k.name) known = &k;
    if (!known) return false;
    switch (known->page) {
        case ChartPage::averages:
            refuse_others(in.options, {});
            print_averages(ctx, in);
            break;
        case ChartPage::distribution:
            refuse_others(in.options, {"--min", "--max", "--style"});
            print_distribution(ctx, in);
            break;
        case ChartPage::field:
            refuse_others(in.options, {"--rows", "--layout"});
            print_field(ctx, in);
            break;
        case ChartPage::features:
            refuse_others(in.options, {});
            print_features(ctx, in);
            break;
        case ChartPage::change:
            refuse_others(in.options, {});
            print_change(ctx, in);
            break;
    }
    return true;
}

}  // namespace duzuvad::cli
