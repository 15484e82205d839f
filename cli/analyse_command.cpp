/*
 * Builds the "analyse" subcommand: CLI11 fills one shared AnalyseOptions, constraints between
 * options are wired at registration, and the returned runner evaluates the indicator over the
 * workspace history. run_analyse starts the analysis once and then picks a single output: the
 * zones memo, the characteristic table when none of --signal, --series or --export is given, or,
 * after deriving the --kline series, the signal chart, the raw series or a filter export. Every
 * engine refusal arrives as a message string and is thrown as Failure. The options object is a
 * shared_ptr captured by both the parse callback and the runner, so it outlives the registration
 * call.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "engine/analysis/indicator_analysis.h"
#include "engine/data/number_text.h"

namespace duzuvad::cli {
namespace {

// Parsed command-line values; an empty string or unset optional means the option was not given.
// kline defaults to "regular", and kline_check validates any given value, so the dereference of
// kline_of in run_analyse cannot meet nullopt.
struct AnalyseOptions {
    std::string code;
    std::string formula;
    std::optional<int> low;
    std::optional<int> high;
    std::optional<int> from;
    std::optional<int> to;
    std::string components;
    std::string kline = "regular";
    std::string signal;
    std::optional<int> threshold;
    bool words = false;
    bool series = false;
    std::string export_range;
    std::string rise;
    std::string parity;
    std::string prime;
    bool tolerant = false;
    std::string zones;
};

// Splits on sep, keeping empty fields. getline drops a trailing empty field, so the last step
// restores it: "5," yields {"5", ""}, and --export then sees two bounds and reports the empty one
// instead of a wrong count. An empty text yields no parts.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, sep);)
        parts.push_back(part);
    if (!text.empty() && text.back() == sep) parts.emplace_back();
    return parts;
}

// "regular" … "tail", or "mod" and a whole number; a divisor below 1 is left to the engine to
// refuse.
std::optional<KLine> kline_of(const std::string& text) {
    if (text == "regular") return KLine{KLineKind::regular};
    if (text == "amplitude") return KLine{KLineKind::amplitude};
    if (text == "omission") return KLine{KLineKind::omission};
    if (text == "omission-amplitude") return KLine{KLineKind::omission_amplitude};
    if (text == "tail") return KLine{KLineKind::tail};
    if (!text.starts_with("mod")) return std::nullopt;
    const std::optional<int> n = parse_whole_number(std::string_view(text).substr(3));
    // Rejects a bare "mod" and a space right after it, so "mod 7" is refused even if the number
    // parser would skip the blank.
    if (!n || text.size() == 3 || text[3] == ' ') return std::nullopt;
    return KLine{KLineKind::remainder, *n};
}

// A CLI11 validator returns an empty string to accept the value and a message to refuse it; the
// text is only read, never rewritten. The empty second argument leaves the validator without a
// description.
CLI::Validator kline_check() {
    return CLI::Validator(
        [](std::string& text) {
            return kline_of(text) ? std::string()
                                  : "must be regular, amplitude, omission, omission-amplitude, "
                                    "tail or modN: " +
                                        text;
        },
        "");
}

// An empty --components falls back to the engine defaults. Each name is checked against the full
// catalogue, and all unknown names are reported in one Failure: "a,奇偶,b" gives "unknown component:
// a, b". Repeated names pass this check unchanged and go on to layout_components.
tzbpxz_zj1 components_of(const std::string& text) {
    if (text.empty()) return default_analysis_components();
    std::vector<std::string> names = split(text, ',');
    std::string unknown;
    for (const std::string& name : names) {
        bool known = false;
        for (const AnalysisComponent& c : all_analysis_components())
            known = known || c.name == name;
        if (!known) unknown += (unknown.empty() ? "" : ", ") + name;
    }
    if (!unknown.empty()) throw Failure{"unknown component: " + unknown};
    return layout_components(names);
}

// Turns an issue number into its position in the series; index_of_issue returns a negative value
// when the issue is absent, which becomes a Failure naming that issue.
int index_of(const AnalysisSeries& series, std::int32_t issue) {
    const int at = index_of_issue(series, issue);
    if (at < 0) throw Failure{"no draw with issue " + std::to_string(issue)};
    return at;
}

// Writes a tab only between cells, with no trailing tab; empty cells still get their separator, so
// the columns stay aligned.
void print_row(std::ostream& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        out << (i ? "\t" : "") << cells[i];
    out << "\n";
}

// Starts from the engine's default window and replaces each end given by issue. The two positions
// go to characteristic_table in the order given, with no swap here.
void print_table(Context& ctx, const AnalysisSeries& series, const AnalyseOptions& o) {
    const tzbpxz_zj1 components = components_of(o.components);
    auto [from, to] = default_table_range(series);
    if (o.from) from = index_of(series, *o.from);
    if (o.to) to = index_of(series, *o.to);
    for (const auto& row : characteristic_grid(characteristic_table(series, components, from, to)))
        print_row(ctx.out, row);
}

// Any text other than parity, prime or size maps to rise. It is only reached with a non-empty
// --signal that word_of has already restricted to the four words.
SignalKind signal_kind(const std::string& text) {
    if (text == "parity") return SignalKind::parity;
    if (text == "prime") return SignalKind::prime;
    if (text == "size") return SignalKind::size;
    return SignalKind::rise;
}

// --threshold, when given, overrides the threshold of the derived series. The first printed row
// holds each column's opening issue (an issue of 0 prints an empty cell). Then five fixed rows
// follow, and a column with c.rows marks fills only its top c.rows cells.
void print_signal(Context& ctx, const AnalysisSeries& series, const DerivedSeries& d,
                  const AnalyseOptions& o) {
    const SignalKind kind = signal_kind(o.signal);
    const auto columns =
        signal_columns(d.values, series.issues, kind, o.threshold.value_or(d.threshold));
    std::vector<std::string> issues;
    for (const SignalColumn& c : columns)
        issues.push_back(c.issue ? std::to_string(c.issue) : "");
    print_row(ctx.out, issues);
    for (std::size_t row = 0; row < 5; ++row) {
        std::vector<std::string> cells;
        for (const SignalColumn& c : columns)
            cells.push_back(
                row < static_cast<std::size_t>(c.rows) ? signal_text(kind, c.mark, o.words) : "");
        print_row(ctx.out, cells);
    }
}

// d.values is indexed in parallel with series.issues and series.values, so it must hold at least
// series.count() entries.
void print_series(Context& ctx, const AnalysisSeries& series, const DerivedSeries& d) {
    ctx.out << "range\t" << series.low << "\t" << series.high << "\t" << d.low << "\t" << d.high
            << "\t" << d.threshold << "\n";
    for (int i = 0; i < series.count(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        ctx.out << series.issues[at] << "\t" << series.values[at] << "\t" << d.values[at] << "\n";
    }
}

// A non-empty message from read_range_edit is a refusal; otherwise the optional value is passed
// through unchanged.
std::optional<std::int32_t> export_bound(const std::string& text) {
    const TypedBound b = read_range_edit(text);
    if (!b.message.empty()) throw Failure{b.message};
    return b.value;
}

// The export is checked in order: the --kline-wrapped expression against the history, then the
// LOW,HIGH pair, then the entry built against the last derived value, then the list's own
// admission. Any refusal throws before anything is printed.
void print_export(Context& ctx, const AnalysisSeries& series, const DerivedSeries& d, KLine kline,
                  const AnalyseOptions& o) {
    const std::string wrapped = wrapped_expression(series.expression, kline);
    const std::string refusal =
        export_refusal(ctx.ws.indicator_context(), ctx.ws.s_dm.view(), wrapped);
    if (!refusal.empty()) throw Failure{refusal};
    const std::vector<std::string> bounds = split(o.export_range, ',');
    if (bounds.size() != 2) throw Failure{"--export takes LOW,HIGH"};
    ExportChoice choice;
    choice.from = export_bound(bounds[0]);
    choice.to = export_bound(bounds[1]);
    // Choices that are not given fall to "any"; word_of limits what can arrive.
    choice.rise = o.rise == "up"     ? RiseChoice::up
                  : o.rise == "down" ? RiseChoice::down
                                     : RiseChoice::any;
    choice.parity = o.parity == "odd"    ? ParityChoice::odd
                    : o.parity == "even" ? ParityChoice::even
                                         : ParityChoice::any;
    choice.prime = o.prime == "prime"       ? PrimeChoice::prime
                   : o.prime == "composite" ? PrimeChoice::composite
                                            : PrimeChoice::any;
    choice.tolerant = o.tolerant;
    // d.values.back() requires a non-empty derived series.
    const ExportOutcome out = export_entry(wrapped, choice, d.values.back());
    if (!out.entry) throw Failure{out.message};
    // The combination window's list decides last: a formula too long for a condition file is
    // refused there.
    CustomList list(kMaxCustomEntries);
    const EditOutcome added = list.add(out.entry->formula, out.entry->values, out.entry->tolerant);
    if (!added.done) throw Failure{added.message};
    // The list is created just for this call, so the entry just added is its last and only entry,
    // and that rendered line is the output.
    ctx.out << list.entries().back().line << "\n";
}

// "common" leaves parts empty, which asks for the memo of every zone count; any other text must be
// a whole number. The refusal check runs before any line is written, so a refused range prints
// nothing.
void print_zones(Context& ctx, const AnalysisSeries& series, const std::string& zones) {
    std::optional<int> parts;
    if (zones != "common") {
        parts = parse_whole_number(zones);
        if (!parts) throw Failure{not_a_number_message(zones)};
    }
    const std::string refusal = zone_memo_refusal(series.low, series.high, parts);
    if (!refusal.empty()) throw Failure{refusal};
    for (const std::string& line : zone_memo(series.low, series.high, parts))
        ctx.out << line << "\n";
}

// --code takes precedence over --formula; the two exclude each other, and the parse callback
// guarantees one of them is set. The same expression fills both text fields of the request.
void run_analyse(Context& ctx, const AnalyseOptions& o) {
    const DrawView history = ctx.ws.s_dm.view();
    const std::string expression = o.code.empty() ? o.formula : o.code;
    AnalysisRequest request{expression, expression, o.low, o.high};
    const AnalysisOutcome outcome = start_analysis(ctx.ws.indicator_context(), history, request);
    if (!outcome.series) throw Failure{outcome.message};
    const AnalysisSeries& series = *outcome.series;
    // --zones is tested first. The exclusions registered below keep it apart from --signal,
    // --series and --export, but table options such as --from are not excluded and are ignored
    // here.
    if (!o.zones.empty()) return print_zones(ctx, series, o.zones);
    if (o.signal.empty() && !o.series && o.export_range.empty()) return print_table(ctx, series, o);
    const KLine kline = *kline_of(o.kline);
    // The main count of the indicator context is passed to derive_series alongside the --kline
    // choice.
    const DerivedSeries d = derive_series(series, kline, ctx.ws.indicator_context().main_count());
    if (!d.message.empty()) throw Failure{d.message};
    if (!o.signal.empty()) return print_signal(ctx, series, d, o);
    if (o.series) return print_series(ctx, series, d);
    print_export(ctx, series, d, kline, o);
}

// The help footer attached to the subcommand; it describes the formats that print_table,
// print_signal, print_series, print_export and print_zones write.
constexpr const char* kFormat =
    "The indicator is evaluated at every draw; a formula that fails at some draw ends the command\n"
    "with \"公式有误:\" and the message. Without --low and --high the range runs from the "
    "smallest\n"
    "to the largest value (when they are equal, to the smallest + the main count - 1).\n"
    "Output, one line per row, cells separated by tabs:\n"
    "  default: the characteristic table: \"期号\", \"指标值\" and each component's name followed\n"
    "    by an empty cell for each further column of the component; two empty cells and the\n"
    "    category headers; per draw from --from to --to (issues; reversed, the draws between in\n"
    "    history order) its issue (\"预测区\" for 9999999), its value and, in each component, the\n"
    "    header text in the one cell the value falls in (none above the last zone); last\n"
    "    \"选号区\", an empty cell and the headers. Components: 尾号, 奇偶, 质合, 小大, 三区 …\n"
    "    十五区, 除三余数 … 除十五余数 (default 尾号,奇偶,质合,小大,三区,四区,除三余数,除四余数).\n"
    "    尾号 takes the last digit of |value|, remainders run 0 … N-1, 1 counts as prime.\n"
    "  --signal: the six rows of the signal chart over the --kline series, a cell per column:\n"
    "    the issue that opened the column (empty for an empty first column), then rows 1-5 with\n"
    "    X or O (with --words 升/降, 偶/奇, 合/质, 小/大 for X/O), empty below the last mark.\n"
    "    rise: X when the value is greater than the previous one; parity: O for odd; prime: O\n"
    "    for primes; size: X below the threshold (default: the chart's own).\n"
    "  --series: \"range\", low, high, the derived series' smallest and largest value (equal ones\n"
    "    widened as above) and the default threshold; then per draw its issue, its value and its\n"
    "    --kline value (tail and modN keep the sign of the value).\n"
    "  --export: the line of the custom-indicator filter entry the export adds: the --kline\n"
    "    formula (getzf(X), getylz(X), getylzzf(X), X%10, X%N or X), \"  容错\" with --tolerant,\n"
    "    \"  取值: \" and each value of LOW..HIGH kept by the choices (against the last derived\n"
    "    value) followed by two blanks; a refusal goes to standard error.\n"
    "  --zones: the zones memo over the range, for N zones or for every count from 2 to 15\n"
    "    (common): \"(N分区的分区设定)\", \"第1分区<L..H>;  第2分区<L..H>;  …\", an empty line.";

}  // namespace

// Registers the subcommand and returns one Command pairing it with its runner. Constraints
// expressible in CLI11 (excludes and needs) are set per option, and the "one of --code or
// --formula" rule is checked after parsing.
std::vector<Command> add_analyse_commands(CLI::App& program) {
    auto o = std::make_shared<AnalyseOptions>();
    CLI::App* analyse = add_command(
        program, "analyse",
        "the indicator analysis: characteristic table, signal chart, series, export or zones");
    CLI::Option* code =
        analyse
            ->add_option("--code", o->code,
                         "a built-in indicator: a catalogue key (any expression works)")
            ->type_name("C");
    CLI::Option* formula =
        analyse->add_option("--formula", o->formula, "a custom formula")->type_name("F");
    code->excludes(formula);
    CLI::Option* low = add_number_option(*analyse, "--low", o->low, "L", "the range's low end");
    CLI::Option* high = add_number_option(*analyse, "--high", o->high, "H", "the range's high end");
    // --low and --high need each other, so a range is given whole or not at all.
    low->needs(high);
    high->needs(low);
    add_number_option(*analyse, "--from", o->from, "I",
                      "the table's first issue (default: the 100th draw from the end)");
    add_number_option(*analyse, "--to", o->to, "I", "the table's last issue (default: the last)");
    analyse->add_option("--components", o->components, "the table's components, in order")
        ->type_name("A,B,...");
    analyse
        ->add_option("--kline", o->kline,
                     "the derived series of --signal, --series and --export (default regular)")
        ->type_name("regular|amplitude|omission|omission-amplitude|tail|modN")
        ->check(kline_check());
    CLI::Option* signal = analyse->add_option("--signal", o->signal, "the signal chart")
                              ->type_name("rise|parity|prime|size")
                              ->check(word_of({"rise", "parity", "prime", "size"}));
    // --threshold and --words only make sense for the signal chart, so CLI11 rejects them without
    // --signal; likewise --rise, --parity, --prime and --tolerant need --export.
    add_number_option(*analyse, "--threshold", o->threshold, "T", "the big/small threshold")
        ->needs(signal);
    analyse->add_flag("--words", o->words, "signal marks as words")->needs(signal);
    CLI::Option* series = analyse->add_flag("--series", o->series, "the series and its range");
    CLI::Option* exported =
        analyse->add_option("--export", o->export_range, "the filter export of LOW..HIGH")
            ->type_name("LOW,HIGH");
    analyse->add_option("--rise", o->rise, "keep values above (up) or not above (down) the last")
        ->type_name("up|down")
        ->check(word_of({"up", "down"}))
        ->needs(exported);
    analyse->add_option("--parity", o->parity, "keep odd or even values")
        ->type_name("odd|even")
        ->check(word_of({"odd", "even"}))
        ->needs(exported);
    analyse->add_option("--prime", o->prime, "keep primes or composites")
        ->type_name("prime|composite")
        ->check(word_of({"prime", "composite"}))
        ->needs(exported);
    analyse->add_flag("--tolerant", o->tolerant, "the entry tolerates a failure")->needs(exported);
    CLI::Option* zones =
        analyse->add_option("--zones", o->zones, "the zones memo")->type_name("N|common");
    // Together these make --signal, --series, --export and --zones mutually exclusive, matching
    // the single branch taken in run_analyse.
    signal->excludes(series)->excludes(exported)->excludes(zones);
    series->excludes(exported)->excludes(zones);
    exported->excludes(zones);
    analyse->footer(kFormat);
    // Runs once parsing completes, because neither option is required on its own.
    analyse->parse_complete_callback([o] {
        if (o->code.empty() && o->formula.empty()) throw CLI::RequiredError("--code or --formula");
    });
    return {{analyse, [o](Context& ctx) { run_analyse(ctx, *o); }}};
}

}  // namespace duzuvad::cli
