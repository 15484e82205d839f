/*
 * Registers two subcommands, "trend" and "trend-stats", which share one set of options and one
 * builder. CLI11 fills a separate TrendOptions for each command while parsing. The returned lambda
 * then calls run_trend or run_trend_stats. Both call build, which evaluates the code or formula
 * over the whole history, derives the chosen feature series from it, and turns --from/--to into
 * point indices. run_trend prints one tab-separated line per point in the range. run_trend_stats
 * prints the statistics lines of both series and the range line; every error leaves build as a
 * Failure.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "engine/trends/indicator_trend.h"
#include "engine/trends/omission_table.h"

namespace duzuvad::cli {
namespace {

// add_shared binds these values. feature starts as "奇偶" so an omitted --feature still has a name
// to look up. from and to stay empty unless given, which selects the ends of the series.
struct TrendOptions {
    std::string code;
    std::string formula;
    std::string feature = "奇偶";
    std::optional<int> from;
    std::optional<int> to;
    std::string name;
};

// Searches linearly from index 1, so index 0 of the series is never matched, and the result can go
// straight into a ZsdRange. An issue absent from the series, such as --from 99 on a history
// without issue 99, ends the command with a Failure that has no explicit status.
int point_of_issue(const std::vector<ZsdPoint>& points, std::int32_t issue) {
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].issue == issue) return static_cast<int>(i);
    throw Failure{"no draw with issue " + std::to_string(issue)};
}

// Both series are indexed alike, so one range index addresses the indicator point and the feature
// point of the same draw.
struct Built {
    std::vector<ZsdPoint> indicator;
    std::vector<ZsdPoint> feature;
    TrendFeature kind;
    ZsdRange range;
};

// The two series over the whole history, and the range asked for (reversed issues ordered).
Built build(Context& ctx, const TrendOptions& o) {
    // add_shared lets only one of the two options be set, so this just takes whichever is
    // non-empty.
    const std::string expression = o.code.empty() ? o.formula : o.code;
    // Only a built-in code is checked here; a bad formula is reported later through s.ok().
    if (!o.code.empty() && !compile_indicator(o.code).known())
        throw Failure{"unknown indicator code: " + o.code};
    const DrawView history = ctx.ws.s_dm.view();
    if (history.count < 1) throw Failure{"the history holds no draw"};
    TrendSeries s = indicator_trend_series(ctx.ws.indicator_context(), history, expression);
    if (!s.ok()) throw Failure{s.message + "\n" + kTrendUnsupportedMessage};
    Built b;
    // Dereferenced without a check, relying on feature_check to reject unknown names at parse
    // time.
    b.kind = *trend_feature_of(o.feature);
    // The feature series is derived before the points are moved out of s; moving first would leave
    // s.points empty.
    b.feature = trend_feature_series(s.points, b.kind);
    b.indicator = std::move(s.points);
    int from = o.from ? point_of_issue(b.indicator, *o.from) : 1;
    // The default range runs from 1 to size-1, which skips index 0 just as point_of_issue does.
    int to = o.to ? point_of_issue(b.indicator, *o.to) : static_cast<int>(b.indicator.size()) - 1;
    // Reversed issues are put in order: indices 30 and 10 become the range 10..30.
    if (from > to) std::swap(from, to);
    b.range = {from, to};
    return b;
}

void run_trend(Context& ctx, const TrendOptions& o) {
    const Built b = build(ctx, o);
    for (int i = b.range.from; i <= b.range.to; ++i) {
        const auto at = static_cast<std::size_t>(i);
        ctx.out << issue_text(b.indicator[at].issue) << '\t' << b.indicator[at].value << '\t'
                << b.feature[at].value << '\n';
    }
}

void run_trend_stats(Context& ctx, const TrendOptions& o) {
    const Built b = build(ctx, o);
    // The title falls back from --name to the code to the formula. The feature's line uses the
    // same title with "的" and the feature's title appended.
    const std::string title = !o.name.empty() ? o.name : !o.code.empty() ? o.code : o.formula;
    ctx.out << trend_statistics_line(b.indicator, title, b.range) << '\n'
            << trend_statistics_line(b.feature, title + "的" + trend_feature_title(b.kind), b.range)
            << '\n'
            << trend_range_line(b.indicator, b.range) << '\n';
}

// An empty returned string means the value is accepted; any other string becomes CLI11's error, so
// an unknown feature fails during parsing.
CLI::Validator feature_check() {
    return CLI::Validator(
        [](std::string& text) {
            return trend_feature_of(text) ? std::string() : "unknown feature: " + text;
        },
        "");
}

void add_shared(CLI::App& c, TrendOptions& o) {
    CLI::Option* code = c.add_option("--code", o.code, "a built-in indicator code")->type_name("C");
    CLI::Option* formula = c.add_option("--formula", o.formula, "a custom formula")->type_name("F");
    code->excludes(formula);
    c.add_option("--feature", o.feature,
                 "the feature: 奇偶 (default), 质合, 012路, 尾数, 振幅, 遗漏, 遗漏振幅, 除N "
                 "(N 4..20) or 大小M (middle value M 1..1000)")
        ->type_name("X")
        ->check(feature_check());
    add_number_option(c, "--from", o.from, "I", "the first issue (default: the first draw)");
    add_number_option(c, "--to", o.to, "I", "the last issue (default: the last draw)");
    // Each option is optional on its own, so this callback, run once parsing finishes, is what
    // demands at least one of them. It captures o by reference, which is safe because the shared
    // pointers keep o alive past parsing.
    c.parse_complete_callback([&o] {
        if (o.code.empty() && o.formula.empty()) throw CLI::RequiredError("--code or --formula");
    });
}

}  // namespace

std::vector<Command> add_indicator_trend_commands(CLI::App& program) {
    // A shared pointer lets the options outlive this function: the parse writes into them later,
    // and the run lambda holds a copy of the pointer.
    auto t = std::make_shared<TrendOptions>();
    CLI::App* trend = add_command(program, "trend",
                                  "the indicator trend: issue, value and feature value per draw");
    add_shared(*trend, *t);
    trend->footer(
        "The value is the absolute value of the code or formula at each draw; the feature is "
        "taken over the whole history (omissions count from the first draw). Output: one line "
        "per draw from --from to --to, tab-separated: the issue, the value, the feature value "
        "(奇偶 1 even 2 odd, 质合 2 prime 1 composite, 012路 remainder of 3 plus 1, 大小M 1 "
        "below M else 2). A formula that fails ends the command with \"公式有误:\" and the "
        "message.");

    // This object is separate from trend's, so values given to one command never show up in the
    // other.
    auto s = std::make_shared<TrendOptions>();
    CLI::App* stats =
        add_command(program, "trend-stats", "the indicator trend's statistics memo over a range");
    add_shared(*stats, *s);
    stats->add_option("--name", s->name, "the indicator's name (default: the code or formula)")
        ->type_name("T");
    stats->footer(
        "Output: three lines, the memo of the chosen statistics range: the value chart's line "
        "(T统计结果：（最小值…）；（最小遗传…）；（最小升序…）；（最小降序…）；), the feature "
        "chart's line (titled T的 and the feature), and （统计范围：从I至I）. Reversed issues "
        "are ordered.");

    return {{trend, [t](Context& ctx) { run_trend(ctx, *t); }},
            {stats, [s](Context& ctx) { run_trend_stats(ctx, *s); }}};
}

}  // namespace duzuvad::cli
