/*
 * Provides the conversion commands over one indicator column. convert prints the conversion table.
 * convert-back finds the indicator values that would give wanted conversions at the next draw.
 * convert-kill runs the conversion kill over a range of drawn issues and prints each verdict.
 * Every command first evaluates the indicator, named by --code or given as --formula, over the
 * whole history into a Series, and the engine builds a ConversionTable from those values. Option
 * checks that need no history come before evaluation, and all errors throw Failure.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "engine/analysis/indicator_analysis.h"
#include "engine/data/number_text.h"
#include "engine/indicators/indicator_catalogue.h"
#include "engine/indicators/indicator_values.h"
#include "engine/trends/conversion_texts.h"
#include "engine/trends/conversions.h"
#include "engine/trends/omission_table.h"

namespace duzuvad::cli {
namespace {

// Exactly one of code and formula is set; add_source enforces this.
struct Source {
    std::string code;
    std::string formula;
};

struct ConvertOptions {
    Source source;
    std::optional<int> levels;
    std::optional<int> last;
};

struct BackOptions {
    Source source;
    std::string column;
    std::string want;
};

struct KillOptions {
    Source source;
    std::optional<int> from;
    std::optional<int> to;
    std::string levels;
};

// The indicator over the whole history and the name its column is headed with.
struct Series {
    std::string name;
    std::vector<std::int32_t> values;
    DrawView history;
};

// The conversion list's name comes first, then a non-empty catalogue name, and otherwise the code
// itself.
std::string name_of_code(const std::string& code) {
    for (const ConversionIndicator& i : conversion_indicators())
        if (code == i.code) return i.name;
    const CatalogueEntry* entry = find_catalogue_entry(code);
    return entry && !entry->name.empty() ? entry->name : code;
}

// A code must be on the conversion list or in the catalogue, while a formula is headed with its
// own text. Both go through formula_column, and its error message becomes the failure.
Series evaluate(Context& ctx, const Source& s) {
    Series out;
    if (!s.code.empty()) {
        bool listed = false;
        for (const ConversionIndicator& i : conversion_indicators())
            listed = listed || s.code == i.code;
        if (!listed && !find_catalogue_entry(s.code))
            throw Failure{"unknown indicator code: " + s.code};
        out.name = name_of_code(s.code);
    } else {
        out.name = s.formula;
    }
    out.history = ctx.ws.s_dm.view();
    if (out.history.count < 1) throw Failure{"the history holds no draw"};
    FormulaColumn column = formula_column(ctx.ws.indicator_context(), out.history,
                                          s.code.empty() ? s.formula : s.code);
    if (!column.message.empty()) throw Failure{column.message};
    out.values = std::move(column.values);
    return out;
}

// The row of a drawn record; the predict draw and a candidate have no result to judge.
int row_of_issue(const DrawView& history, std::int32_t issue, const char* option) {
    if (issue >= kCandidateIssue)
        throw Failure{std::string(option) + ": " + std::to_string(issue) +
                      " is the predict or candidate draw, not a drawn one"};
    for (int n = 1; n <= history.count; ++n)
        if (history.record_at(n)[0] == issue) return n - 1;
    throw Failure{"no draw with issue " + std::to_string(issue)};
}

// The row of the newest drawn record: a predict or candidate draw left at the end is passed over.
int last_drawn_row(const DrawView& history) {
    // Walks back from the end past predict and candidate records. With 101 records and a predict
    // draw last, n stops at 100 and row 99 is returned.
    int n = history.count;
    while (n > 0 && history.record_at(n)[0] >= kCandidateIssue)
        --n;
    if (n == 0) throw Failure{"the history holds no drawn draw"};
    return n - 1;
}

void run_convert(Context& ctx, const ConvertOptions& o) {
    const Series s = evaluate(ctx, o.source);
    const int levels = o.levels.value_or(kConversionLevels);
    // The table is built over every draw, so the printed conversions do not depend on --last.
    const ConversionTable table = conversion_table(s.values, levels);
    const IndicatorContext indicators = ctx.ws.indicator_context();
    const int main = indicators.main_count();
    const int special = indicators.special_count();
    std::ostream& out = ctx.out;
    out << "期数\t开奖号\t" << s.name;
    // The header has one conversion column per level after the indicator's column, and the table's
    // columns are printed under them.
    for (int k = 1; k <= levels; ++k)
        out << "\t转换" << k;
    out << '\n';
    // --last trims only the printed rows. With 500 rows and --last 30, printing starts at row 470;
    // a --last above the row count starts at 0.
    const int first = o.last ? std::max(0, table.rows() - *o.last) : 0;
    for (int r = first; r < table.rows(); ++r) {
        const DrawRecord& record = s.history.record_at(r + 1);
        out << issue_text(record[0]) << '\t'
            << conversion_draw_texts(record, main, special, false).numbers;
        for (int c = 0; c < table.columns(); ++c)
            out << '\t' << table.at(r, c);
        out << '\n';
    }
}

// Words are split on blanks. An empty text gives an empty list, and a word that is not a whole
// number is a bad argument.
std::vector<std::int32_t> wanted_values(const std::string& text) {
    std::vector<std::int32_t> wanted;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        const std::optional<int> v = parse_whole_number(word);
        if (!v) throw Failure{"--want: not a whole number: " + word, 2};
        wanted.push_back(*v);
    }
    return wanted;
}

void run_convert_back(Context& ctx, const BackOptions& o) {
    // The column and the wanted values are checked before the indicator is evaluated, so a bad
    // argument fails before the history is read.
    const std::optional<int> column = conversion_column_of(o.column);
    if (!column) throw Failure{"--column: expected 指标值 or 转换1 … 转换200, got " + o.column, 2};
    const std::vector<std::int32_t> wanted = wanted_values(o.want);
    const Series s = evaluate(ctx, o.source);
    // The table always holds every level, whichever column is asked for.
    const ConversionTable table = conversion_table(s.values, kConversionLevels);
    ctx.out << values_text(values_for_conversion(table, *column, wanted)) << '\n';
}

// Reads A-B: 1-50 gives 1 and 50. 5-3, 0-4, a B above kConversionLevels and text without a dash
// are all refused with status 2.
std::pair<int, int> level_range(const std::string& text) {
    const std::size_t dash = text.find('-');
    const std::optional<int> a =
        dash == std::string::npos ? std::nullopt : parse_whole_number(text.substr(0, dash));
    const std::optional<int> b =
        dash == std::string::npos ? std::nullopt : parse_whole_number(text.substr(dash + 1));
    if (!a || !b || *a < 1 || *a > *b || *b > kConversionLevels)
        throw Failure{"--levels: expected A-B with 1 <= A <= B <= 200, got " + text, 2};
    return {*a, *b};
}

void run_convert_kill(Context& ctx, const KillOptions& o) {
    const auto [first_level, last_level] = level_range(o.levels);
    const Series s = evaluate(ctx, o.source);
    // Without --from the range starts at row 0; without --to it ends at the newest drawn row,
    // passing over a predict draw.
    const int from = o.from ? row_of_issue(s.history, *o.from, "--from") : 0;
    const int to = o.to ? row_of_issue(s.history, *o.to, "--to") : last_drawn_row(s.history);
    // from can pass to only when --from was given, since an absent --from is row 0, so *o.from
    // holds a value here.
    if (from > to)
        throw Failure{"the first issue " + std::to_string(*o.from) + " comes after the last " +
                      std::to_string(s.history.record_at(to + 1)[0])};
    // The table is built from this slice alone, so the draws before --from play no part. Only the
    // levels up to B are built.
    const std::vector<std::int32_t> range(s.values.begin() + from, s.values.begin() + to + 1);
    const ConversionTable table = conversion_table(range, last_level);
    const ConversionKillRun run = conversion_kill(table, first_level, last_level);

    const IndicatorContext indicators = ctx.ws.indicator_context();
    const int main = indicators.main_count();
    const int special = indicators.special_count();
    std::ostream& out = ctx.out;
    // The special-area column is headed by its label only when the type has special numbers;
    // otherwise the cell stays empty.
    out << "期数\t开奖号\t" << (special > 0 ? ctx.ws.cur.spec_label : std::string()) << '\t'
        << s.name << "\t杀号\t是否正确\t杀号位置\n";
    const auto kill_cells = [&out](const ConversionKill& kill) {
        out << '\t' << kill_values_text(kill) << '\t' << kill_verdict_text(kill) << '\t'
            << kill_columns_text(kill) << '\n';
    };
    for (int r = 0; r < table.rows(); ++r) {
        const DrawRecord& record = s.history.record_at(from + r + 1);
        const ConversionDrawTexts texts = conversion_draw_texts(record, main, special, true);
        out << issue_text(record[0]) << '\t' << texts.numbers << '\t' << texts.specials << '\t'
            << table.at(r, 0);
        // The first row has no kill before it, so its three kill cells are left empty to keep the
        // columns aligned. Row r shows kills[r - 1], the kill made at the draw before and judged
        // by this one.
        if (r == 0)
            out << "\t\t\t\n";
        else
            kill_cells(run.kills[static_cast<std::size_t>(r - 1)]);
    }
    // The predict row leaves the numbers, special and indicator cells empty and carries the last
    // kill, the one for the draw after --to.
    out << "预测期\t\t\t";
    kill_cells(run.kills.back());
    out << "正确率\t" << kill_percent_text(run) << '\n';
}

// --code and --formula exclude each other, and the callback, run once parsing completes, demands
// one of them. It holds s by reference, which stays valid because s lives in the shared options.
void add_source(CLI::App& c, Source& s) {
    CLI::Option* code = c.add_option("--code", s.code,
                                     "an indicator code (the 42 of the list or any catalogue code)")
                            ->type_name("C");
    CLI::Option* formula = c.add_option("--formula", s.formula, "a custom formula")->type_name("F");
    code->excludes(formula);
    c.parse_complete_callback([&s] {
        if (s.code.empty() && s.formula.empty()) throw CLI::RequiredError("--code or --formula");
    });
}

}  // namespace

std::vector<Command> add_conversion_commands(CLI::App& program) {
    // The options live in shared_ptrs shared by the parser's bindings and the run lambdas.
    auto c = std::make_shared<ConvertOptions>();
    CLI::App* convert =
        add_command(program, "convert", "the conversion table: the indicator and its conversions");
    add_source(*convert, c->source);
    add_number_option(*convert, "--levels", c->levels, "N", "conversions per draw (default 200)")
        ->check(number_within(1, kConversionLevels));
    add_number_option(*convert, "--last", c->last, "N",
                      "print only the last N draws (the table is still built over all)")
        ->check(number_within(1, 1000000));
    convert->footer(
        "Conversion 1 of a draw is how many different values the indicator took since it last "
        "had the draw's value (all different values before it when it never had it); conversion "
        "k applies the rule to conversion k-1. Output, tab-separated: 期数, 开奖号 (the main "
        "numbers, then \"-\" and the special numbers when the type has them), the name (the list "
        "or catalogue name, or the formula), 转换1 … 转换N; then a row per draw "
        "(预测区 for the predict draw).");

    auto b = std::make_shared<BackOptions>();
    CLI::App* back =
        add_command(program, "convert-back",
                    "计算对应值: the values giving wanted conversions to the next draw");
    add_source(*back, b->source);
    back->add_option("--column", b->column, "指标值 or 转换1 … 转换200")
        ->type_name("K")
        ->required();
    back->add_option("--want", b->want, "the wanted values, separated by blanks: \"0 1 2\"")
        ->type_name("LIST")
        ->required();
    back->footer(
        "For each wanted value in order, the first indicator value 0 … max(40, the table's "
        "largest value + 1) that, as the next draw's value, gives the chosen column that value; "
        "a wanted value none gives adds nothing. Output: one line, each value followed by a "
        "blank.");

    auto k = std::make_shared<KillOptions>();
    CLI::App* kill = add_command(program, "convert-kill",
                                 "转换法杀号: the conversion kill over a range of draws");
    add_source(*kill, k->source);
    add_number_option(*kill, "--from", k->from, "I", "the first issue (default: the first draw)");
    add_number_option(*kill, "--to", k->to, "I",
                      "the last issue (default: the last drawn draw; the predict draw has no "
                      "result)");
    kill->add_option("--levels", k->levels, "the conversions examined (default 1-50)")
        ->type_name("A-B")
        ->default_str("1-50");
    // default_str only fills the help text, so the field is set here to the same default, which is
    // used when --levels is absent.
    k->levels = "1-50";
    kill->footer(
        "The table is built over the draws from --from to --to. A conversion column whose value "
        "repeats exactly twice (普杀) or three times (绝杀) up to a draw kills the indicator "
        "value that would repeat it at the next draw; a column no value can repeat kills "
        "nothing. --from and --to name drawn issues, never the predict draw. Output, "
        "tab-separated: the header (期数, 开奖号 with the main numbers only, the special-area "
        "name or nothing, the name, 杀号, 是否正确, 杀号位置); a row per draw carrying the kill "
        "made at the draw before it (正确 when its value escaped; a draw the kill spares "
        "entirely is 正确); 预测期 with the kill for the next draw; 正确率 and the right verdicts "
        "× 100 div "
        "the judged draws, followed by %, or nothing after the tab when no draw was judged.");

    return {{convert, [c](Context& ctx) { run_convert(ctx, *c); }},
            {back, [b](Context& ctx) { run_convert_back(ctx, *b); }},
            {kill, [k](Context& ctx) { run_convert_kill(ctx, *k); }}};
}

}  // namespace duzuvad::cli
