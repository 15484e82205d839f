/*
 * Registers the search and optimise commands, which look for random formulas whose accuracy over a
 * stretch of stored draws falls within a percentage band. Both share SearchOptions. settings_of
 * turns the texts into SearchSettings, scorer_of builds a scorer over the stored history and
 * refuses settings it cannot start with, and generator_of seeds the random formula source from
 * --seed or the clock. run_search wants one accepted formula and prints it with its accuracy,
 * while run_optimise also checks the formula count and the scheme-wide limits and prints K
 * formulas. Argument errors are refused with status 2; engine errors and empty results throw
 * Failure with the engine's message.
 */
#include <charconv>
#include <climits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/scheme_source.h"
#include "engine/schemes/formula_search.h"

namespace duzuvad::cli {
namespace {

// Trials used by both commands when --trials is absent.
constexpr int kDefaultTrials = 100000;

// Filled during parsing; from, to and band are required, and the last five members are registered
// only by optimise, so for search they stay empty or false.
struct SearchOptions {
    std::string kind;
    std::optional<int> from;
    std::optional<int> to;
    std::string band;
    std::optional<int> max_wrong_run;
    std::optional<int> seed;
    std::optional<int> trials;
    std::string indicator = kDefaultSearchIndicator;
    std::optional<int> terms;
    std::string range;
    bool slow = false;
    std::string expression;
    // optimise only
    std::optional<int> formulas;
    bool random = false;
    std::string scheme_wrong_run;
    std::string last_wrong_run;
    std::string wrong_per_draw;
};

// Same rule as the whole-number options: the whole text must parse as an int, and a leading minus
// is allowed.
std::optional<int> whole(std::string_view text) {
    int v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

// "LO-HI" or "N:G": two whole numbers around the separator; a leading minus belongs to the
// first.
std::pair<int, int> number_pair(const std::string& option, const std::string& text,
                                char separator) {
    // Searching from index 1 skips a leading minus: "-5-10" splits at index 2 into -5 and 10, and
    // "3--2" splits into 3 and -2. With empty text or no separator both sides fail.
    const std::size_t at = text.find(separator, 1);
    const std::optional<int> a = at == std::string::npos ? std::nullopt : whole(text.substr(0, at));
    const std::optional<int> b =
        at == std::string::npos ? std::nullopt : whole(text.substr(at + 1));
    if (!a || !b)
        refuse_arguments(option + ": expected two whole numbers as " +
                         (separator == '-' ? "LO-HI" : "N:G") + ": " + text);
    return {*a, *b};
}

// Empty text leaves the limit off; otherwise "N:G" needs N from 1 to 20 and G from 1 to 100, so
// "3:10" gives limit 3 over 10 formulas.
std::optional<SchemeLimit> limit_of(const std::string& option, const std::string& text) {
    if (text.empty()) return std::nullopt;
    const auto [limit, formulas] = number_pair(option, text, ':');
    if (limit < 1 || limit > 20) refuse_arguments(option + ": N must be 1 to 20");
    if (formulas < 1 || formulas > 100) refuse_arguments(option + ": G must be 1 to 100");
    return SchemeLimit{limit, formulas};
}

SearchSettings settings_of(const SearchOptions& o) {
    SearchSettings s;
    // kind, from and to are required and kind is checked by name, so these dereferences find a
    // value after a successful parse.
    s.kind = *scheme_kind_from_name(o.kind);
    s.from_issue = *o.from;
    s.to_issue = *o.to;
    std::tie(s.band_low, s.band_high) = number_pair("--band", o.band, '-');
    s.max_wrong_run = o.max_wrong_run;
    s.quick = !o.slow;
    s.formula.indicator = o.indicator;
    // An absent --terms or --range keeps the values SearchSettings starts with.
    s.formula.terms = o.terms.value_or(s.formula.terms);
    if (!o.range.empty())
        std::tie(s.formula.lower, s.formula.upper) = number_pair("--range", o.range, '-');
    // The selfsh check comes after --band and --range are parsed, so errors in those options are
    // reported first.
    if (s.kind == SchemeKind::selfsh && o.expression.empty())
        refuse_arguments(
            "--expression: the custom kill's indicator expression is required for selfsh");
    s.expression = o.expression;
    return s;
}

SearchScorer scorer_of(Context& ctx, const SearchSettings& s) {
    SearchScorer::Built built =
        SearchScorer::build(s, ctx.ws.s_dm.view(), ctx.ws.indicator_context());
    // A scorer that cannot be built becomes a bad-argument refusal carrying the engine's message.
    if (!built.scorer) refuse_arguments(built.message);
    return std::move(*built.scorer);
}

FormulaGenerator generator_of(const SearchOptions& o) {
    // --seed is limited to 0..INT_MAX, so the cast to uint32 keeps its value, and the same seed
    // repeats the same formulas.
    return o.seed ? FormulaGenerator(static_cast<std::uint32_t>(*o.seed))
                  : FormulaGenerator::from_clock();
}

// Steps run as settings, scorer, generator, then search, so a refusal in an earlier step stops
// before the clock or the seed is used.
void run_search(Context& ctx, const SearchOptions& o) {
    const SearchSettings s = settings_of(o);
    const SearchScorer scorer = scorer_of(ctx, s);
    FormulaGenerator random = generator_of(o);
    const SearchResult r = search(s, scorer, random, o.trials.value_or(kDefaultTrials));
    // Engine errors and an empty result use Failure's own default status rather than
    // refuse_arguments' status 2.
    if (!r.error.empty()) throw Failure{r.error};
    if (!r.found) throw Failure{kSearchNothingFound};
    // The accuracy text is formed from the right draws out of the scored ones.
    ctx.out << r.formula.text << "\n" << search_accuracy_text(r.right, r.scored) << "\n";
    // The longest wrong run is printed only when a limit on it was given.
    if (s.max_wrong_run) ctx.out << wrong_run_text(r.longest_run) << "\n";
}

// Reuses settings_of for the shared part, so both commands read the stretch, band and formula
// options the same way.
void run_optimise(Context& ctx, const SearchOptions& o) {
    OptimiseSettings settings;
    settings.search = settings_of(o);
    settings.formulas = *o.formulas;
    const int slots = scheme_kind_info(settings.search.kind).slots;
    // The parser only checks --formulas >= 1 because the kind, and with it the slot count, is
    // known only here; this check follows settings_of, so errors in those settings come first.
    if (settings.formulas > slots)
        refuse_arguments("--formulas: must be 1 to " + std::to_string(slots) + " for " + o.kind);
    settings.random = o.random;
    settings.scheme_wrong_run = limit_of("--scheme-wrong-run", o.scheme_wrong_run);
    settings.last_wrong_run = limit_of("--last-wrong-run", o.last_wrong_run);
    settings.wrong_per_draw = limit_of("--wrong-per-draw", o.wrong_per_draw);
    const SearchScorer scorer = scorer_of(ctx, settings.search);
    FormulaGenerator random = generator_of(o);
    const OptimiseResult r = optimise(settings, scorer, random, o.trials.value_or(kDefaultTrials));
    if (!r.error.empty()) throw Failure{r.error};
    // Fewer formulas than asked: the message reports how many were found and how many were needed.
    if (!r.complete)
        throw Failure{std::string(kSearchNothingFound) + "：只找到" +
                      std::to_string(r.formulas.size()) + "个，需要" +
                      std::to_string(settings.formulas) + "个"};
    for (const AcceptedFormula& f : r.formulas)
        ctx.out << f.formula.text << "\n";
}

void add_search_options(CLI::App& command, SearchOptions& o) {
    add_kind_option(command, o.kind, every_scheme_kind(),
                    "the page judged: 主区杀号, 副区杀号, 主区定胆, 副区定胆, 主区杀尾 or "
                    "自定义杀号");
    add_number_option(command, "--from", o.from, "I", "the first issue of the stretch, stored")
        ->required();
    add_number_option(command, "--to", o.to, "I", "the last issue of the stretch")->required();
    command.add_option("--band", o.band, "the accepted accuracy in percent, both ends included")
        ->type_name("LO-HI")
        ->required();
    // 0 is accepted, so a formula may be held to no wrong run at all.
    add_number_option(command, "--max-wrong-run", o.max_wrong_run, "N",
                      "a formula's longest run of wrong draws may not exceed N")
        ->check(number_within(0, INT_MAX));
    add_number_option(command, "--seed", o.seed, "S",
                      "seeds the random formulas once, so a seed repeats them (default: the clock)")
        ->check(number_within(0, INT_MAX));
    add_number_option(command, "--trials", o.trials, "N",
                      "the formulas tried at most (default 100000)")
        ->check(number_within(1, INT_MAX));
    command
        .add_option("--indicator", o.indicator,
                    "the indicator the formula is built on, one of the list of 公式所用指标 "
                    "(default z_hw)")
        ->type_name("X")
        ->check(word_of(search_indicator_codes()));
    // --terms gets no parser range check here; its value goes into the settings as typed.
    add_number_option(command, "--terms", o.terms, "n", "the history terms, 1 to 100 (default 6)");
    command.add_option("--range", o.range, "the values the formula yields (default 1-10)")
        ->type_name("LO-HI");
    // --slow clears quick in settings_of.
    command.add_flag("--slow", o.slow,
                     "evaluate the formula text draw by draw instead of the quick integer sums");
    command
        .add_option("--expression", o.expression,
                    "the custom kill's indicator expression, required for selfsh")
        ->type_name("E");
}

}  // namespace

std::vector<Command> add_search_commands(CLI::App& program) {
    auto search_options = std::make_shared<SearchOptions>();
    CLI::App* search_command =
        add_command(program, "search", "a random formula whose accuracy lies in a band (公式搜索)");
    add_search_options(*search_command, *search_options);
    search_command->footer(
        "Output: the formula found, then its accuracy in percent as the shortest decimal, then "
        "with --max-wrong-run \"实际最大连错：\" and its longest run of wrong draws. Nothing "
        "accepted within the trials, or a formula the evaluator cannot read: the message on "
        "standard error, exit status 1. Bad arguments and settings that cannot start exit "
        "with 2.");

    auto optimise_options = std::make_shared<SearchOptions>();
    CLI::App* optimise_command = add_command(
        program, "optimise", "K formulas of a scheme under scheme-wide limits (优化方案)");
    add_search_options(*optimise_command, *optimise_options);
    SearchOptions& o = *optimise_options;
    add_number_option(*optimise_command, "--formulas", o.formulas, "K",
                      "the formulas to generate, 1 to the kind's slots; 1 leaves out the "
                      "scheme-wide limits")
        ->check(number_within(1, INT_MAX))
        ->required();
    optimise_command->add_flag("--random", o.random,
                               "take each random formula unscored (随机生成)");
    optimise_command
        ->add_option("--scheme-wrong-run", o.scheme_wrong_run,
                     "the scheme may be wrong at most N draws running, while fewer than G "
                     "formulas are taken (N 1 to 20, G 1 to 100)")
        ->type_name("N:G");
    optimise_command
        ->add_option("--last-wrong-run", o.last_wrong_run,
                     "each of the first G formulas ends the stretch wrong at least N draws "
                     "running")
        ->type_name("N:G");
    optimise_command
        ->add_option("--wrong-per-draw", o.wrong_per_draw,
                     "among the first G formulas at most N are wrong in one draw")
        ->type_name("N:G");
    optimise_command->footer(
        "Output: the K formulas, one a line. Not all K found within the trials: the message "
        "on standard error, exit status 1. Bad arguments exit with 2.");

    // Each action captures its own options pointer, so search and optimise never share parsed
    // values.
    return {
        {search_command, [search_options](Context& ctx) { run_search(ctx, *search_options); }},
        {optimise_command,
         [optimise_options](Context& ctx) { run_optimise(ctx, *optimise_options); }},
    };
}

}  // namespace duzuvad::cli
