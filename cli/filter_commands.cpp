/*
 * Registers six filter subcommands, each with its own RunOptions held by a shared_ptr, which the
 * run lambda and the option callbacks share. Each run loads a condition file or a result file (or
 * both), calls one engine routine, and reports through the Context streams. finish_run is the
 * common tail: a refused outcome throws, and otherwise the results go to --out or to standard
 * output, with the engine's message on the error stream. prize and check-conditions instead print
 * their own tables and texts.
 */
#include <array>
#include <memory>
#include <ostream>

#include "cli/cli.h"
#include "engine/data/gbk.h"
#include "engine/filter/condition_check.h"
#include "engine/filter/condition_file.h"
#include "engine/filter/filter_run.h"
#include "engine/filter/prize_check.h"
#include "engine/filter/result_files.h"
#include "engine/filter/rotation.h"

namespace duzuvad::cli {
namespace {

// What the filter commands read; each command uses its own part.
struct RunOptions {
    // Path of the condition file, required by every command that calls add_conditions.
    std::string conditions;
    std::string results;
    // The draw issue: a filter cut-off for filter, continue and rotate, and the judged draw for
    // check-conditions and prize.
    std::optional<int> issue;
    // Empty unless --out was given, which is what sends put_results to a file.
    std::optional<std::string> out;
    // Either "54" or "44", as the rotate validator allows.
    std::string guarantee;
    bool filtered = false;
    // The display mode for check-conditions, from 0 to 3.
    std::optional<int> mode;
};

FilterConditions conditions_of(Context& ctx, const RunOptions& o) {
    FilterConditions c;
    // Numbers are accepted from 1 to cur_zh_to, the same range main_range gives to result files.
    ConditionFileResult r = load_main_conditions(o.conditions, c, {1, ctx.ws.cur.cur_zh_to});
    if (!r.ok) throw Failure{r.message};
    // A loaded file can still carry a message; it is printed as a warning and the run goes on.
    if (!r.message.empty()) ctx.err << r.message << "\n";
    return c;
}

RunSettings settings_of(const RunOptions& o) {
    RunSettings s;
    // Without --issue the filter issue is 0.
    s.filter_issue = o.issue.value_or(0);
    return s;
}

NumberRange main_range(const Context& ctx) {
    return {1, ctx.ws.cur.cur_zh_to};
}

ResultStore results_of(Context& ctx, const RunOptions& o) {
    ResultStore store;
    // Each result line is read as cur_zhgs main numbers within main_range.
    LoadOutcome r = read_main_results(o.results, ctx.ws.cur.cur_zhgs, main_range(ctx), store);
    if (!r.ok) throw Failure{r.message};
    return store;
}

// The results in the result-file format, into --out or onto standard output.
void put_results(Context& ctx, const RunOptions& o, const ResultStore& store) {
    // With --out, nothing is written to standard output, and a non-empty error string from the
    // writer becomes the Failure.
    if (o.out) {
        std::string err = write_main_results(*o.out, store);
        if (!err.empty()) throw Failure{err};
        return;
    }
    // The store is indexed from 1, and each line ends in CRLF, as in a result file.
    for (int i = 1; i <= store.count(); ++i)
        ctx.out << combination_line(store.at(i)) << "\r\n";
}

void finish_run(Context& ctx, const RunOptions& o, const RunOutcome& outcome,
                const ResultStore& store) {
    // A refused run writes no results; any other status writes them first and then prints the
    // message on the error stream.
    if (outcome.status == RunOutcome::Status::refused) throw Failure{outcome.message};
    put_results(ctx, o, store);
    ctx.err << outcome.message << "\n";
}

void run_filter(Context& ctx, const RunOptions& o) {
    FilterConditions c = conditions_of(ctx, o);
    ResultStore store;
    RunOutcome outcome = run_plain_filter(ctx.ws, c, store, settings_of(o));
    finish_run(ctx, o, outcome, store);
}

void run_continue(Context& ctx, const RunOptions& o) {
    FilterConditions c = conditions_of(ctx, o);
    ResultStore store = results_of(ctx, o);
    RunOutcome outcome = run_continue_filter(ctx.ws, c, store, settings_of(o));
    finish_run(ctx, o, outcome, store);
}

void run_rotate(Context& ctx, const RunOptions& o) {
    FilterConditions c = conditions_of(ctx, o);
    // The command line has asked already; a wide candidate list is only reported.
    Confirm yes = [&](const std::string&, const std::string& text) {
        ctx.err << text << "\n";
        return true;
    };
    ResultStore store;
    RunOutcome outcome =
        run_rotation(ctx.ws, c, store, settings_of(o),
                     o.guarantee == "54" ? Guarantee::five_keeps_four : Guarantee::four_keeps_four,
                     o.filtered, yes);
    finish_run(ctx, o, outcome, store);
}

void run_check(Context& ctx, const RunOptions& o) {
    FilterConditions c = conditions_of(ctx, o);
    ConditionCheckReport r =
        condition_check(ctx.ws, c, *o.issue, static_cast<CheckDisplay>(o.mode.value_or(1)));
    if (!r.ok) throw Failure{r.message};
    ctx.out << r.text;
}

void run_prize(Context& ctx, const RunOptions& o) {
    ResultStore store = results_of(ctx, o);
    const std::int32_t issue = *o.issue;
    const t_s_dm& s = ctx.ws.s_dm;
    int at = 0;
    // The first record with the issue wins; at stays 0 only when none matches, since records count
    // from 1.
    for (int n = 1; n <= s.record_count() && at == 0; ++n)
        if (s.record(n)[0] == issue) at = n;
    if (at == 0) throw Failure{"期号" + std::to_string(issue) + "不存在"};
    // Marks each stored result with its hits against the draw's main numbers, which store.hits
    // then reads.
    check_main_prize(store, draw_numbers(s.record(at), ctx.ws.cur).main);
    // Counts results per hit count, indexed by that count.
    std::array<int, 8> by_hits{};
    for (int i = 1; i <= store.count(); ++i) {
        ctx.out << combination_line(store.at(i)) << "\t" << store.hits(i) << "\n";
        ++by_hits[static_cast<std::size_t>(store.hits(i))];
    }
    // The tally runs from the full count down to none, so with 5 main numbers it prints 中5个
    // through 中0个 on the error stream.
    for (int h = ctx.ws.cur.cur_zhgs; h >= 0; --h)
        ctx.err << "中" << h << "个: " << by_hits[static_cast<std::size_t>(h)] << "  ";
    ctx.err << "\n";
}

void run_show(Context& ctx, const RunOptions& o) {
    FilterConditions c = conditions_of(ctx, o);
    ctx.out << condition_summary_text(c, ctx.ws.cur.cur_zh_to);
}

void add_conditions(CLI::App& command, RunOptions& o) {
    command.add_option("--conditions", o.conditions, "the condition file")
        ->type_name("FILE.zh")
        ->required();
}

void add_results(CLI::App& command, RunOptions& o) {
    command.add_option("--results", o.results, "a result file")->type_name("FILE")->required();
}

void add_filter_issue(CLI::App& command, RunOptions& o) {
    add_number_option(command, "--issue", o.issue, "I",
                      "filter as of this draw, the later ones set aside");
}

void add_out(CLI::App& command, RunOptions& o) {
    command
        .add_option_function<std::string>(
            "--out", [&o](const std::string& file) { o.out = file; },
            "write the results to this file instead of standard output")
        ->type_name("FILE");
}

}  // namespace

std::vector<Command> add_filter_commands(CLI::App& program) {
    std::vector<Command> commands;
    // Every command has options of its own for its run to read.
    auto command = [&](const std::string& name, const std::string& summary,
                       void (*run)(Context&, const RunOptions&)) {
        auto o = std::make_shared<RunOptions>();
        CLI::App* parser = add_command(program, name, summary);
        commands.push_back({parser, [o, run](Context& ctx) { run(ctx, *o); }});
        return std::pair<CLI::App&, RunOptions&>(*parser, *o);
    };

    auto [filter, f] =
        command("filter", "a plain filter run; results in the result-file format", run_filter);
    add_conditions(filter, f);
    add_filter_issue(filter, f);
    add_out(filter, f);

    auto [cont, c] = command("continue", "filter a result file further", run_continue);
    add_conditions(cont, c);
    add_results(cont, c);
    add_filter_issue(cont, c);
    add_out(cont, c);

    auto [rotate, r] = command("rotate", "rotation matrix tickets", run_rotate);
    add_conditions(rotate, r);
    CLI::Validator five_or_four(
        [](std::string& g) { return g == "54" || g == "44" ? std::string() : "must be 54 or 44"; },
        "");
    rotate.add_option("--guarantee", r.guarantee, "54: five keep four, 44: four keep four")
        ->type_name("54|44")
        ->check(five_or_four)
        ->required();
    rotate.add_flag("--filtered", r.filtered, "only tickets that pass the conditions");
    add_filter_issue(rotate, r);
    add_out(rotate, r);

    auto [check, k] = command("check-conditions", "judge the conditions on a past draw", run_check);
    add_conditions(check, k);
    add_number_option(check, "--issue", k.issue, "I", "the draw")->required();
    // The number_within check keeps the value inside the 0..3 range that the cast to CheckDisplay
    // receives.
    add_number_option(check, "--mode", k.mode, "0|1|2|3",
                      "the judged lines shown: 1 all (default), 2 right, 3 and 0 wrong")
        ->check(number_within(0, 3));

    auto [prize, p] =
        command("prize", "results with their hits on a draw, sorted as the prize check sorts them",
                run_prize);
    add_results(prize, p);
    add_number_option(prize, "--issue", p.issue, "I", "the draw")->required();

    auto [show, w] = command("show-conditions", "the summary of a condition file", run_show);
    add_conditions(show, w);
    return commands;
}

}  // namespace duzuvad::cli
