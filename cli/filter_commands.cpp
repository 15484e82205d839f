#include <array>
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

constexpr const char* kFilterUsage = "filter --conditions FILE.zh [--issue I] [--out FILE]";
constexpr const char* kContinueUsage =
    "continue --conditions FILE.zh --results FILE [--issue I] [--out FILE]";
constexpr const char* kRotateUsage =
    "rotate --conditions FILE.zh --guarantee 54|44 [--filtered] [--issue I] [--out FILE]";
constexpr const char* kCheckUsage =
    "check-conditions --conditions FILE.zh --issue I [--mode 0|1|2|3]";
constexpr const char* kPrizeUsage = "prize --results FILE --issue I";
constexpr const char* kShowUsage = "show-conditions --conditions FILE.zh";

FilterConditions conditions_of(Context& ctx, const Args& args, const char* usage) {
    if (!args.has_option("--conditions")) throw Failure{std::string("usage: ") + usage};
    FilterConditions c;
    ConditionFileResult r =
        load_main_conditions(args.option("--conditions"), c, {1, ctx.ws.cur.cur_zh_to});
    if (!r.ok) throw Failure{r.message};
    if (!r.message.empty()) ctx.err << r.message << "\n";
    return c;
}

RunSettings settings_of(const Args& args) {
    RunSettings s;
    s.filter_issue = int_option(args, "--issue", 0);
    return s;
}

NumberRange main_range(const Context& ctx) {
    return {1, ctx.ws.cur.cur_zh_to};
}

ResultStore results_of(Context& ctx, const Args& args, const char* usage) {
    if (!args.has_option("--results")) throw Failure{std::string("usage: ") + usage};
    ResultStore store;
    LoadOutcome r =
        read_main_results(args.option("--results"), ctx.ws.cur.cur_zhgs, main_range(ctx), store);
    if (!r.ok) throw Failure{r.message};
    return store;
}

// The results in the result-file format, into --out or onto standard output.
void put_results(Context& ctx, const Args& args, const ResultStore& store) {
    if (args.has_option("--out")) {
        std::string err = write_main_results(args.option("--out"), store);
        if (!err.empty()) throw Failure{err};
        return;
    }
    for (int i = 1; i <= store.count(); ++i)
        ctx.out << combination_line(store.at(i)) << "\r\n";
}

void finish_run(Context& ctx, const Args& args, const RunOutcome& o, const ResultStore& store) {
    if (o.status == RunOutcome::Status::refused) throw Failure{o.message};
    put_results(ctx, args, store);
    ctx.err << o.message << "\n";
}

void run_filter(Context& ctx, const Args& args) {
    FilterConditions c = conditions_of(ctx, args, kFilterUsage);
    ResultStore store;
    RunOutcome o = run_plain_filter(ctx.ws, c, store, settings_of(args));
    finish_run(ctx, args, o, store);
}

void run_continue(Context& ctx, const Args& args) {
    FilterConditions c = conditions_of(ctx, args, kContinueUsage);
    ResultStore store = results_of(ctx, args, kContinueUsage);
    RunOutcome o = run_continue_filter(ctx.ws, c, store, settings_of(args));
    finish_run(ctx, args, o, store);
}

void run_rotate(Context& ctx, const Args& args) {
    FilterConditions c = conditions_of(ctx, args, kRotateUsage);
    const std::string g = args.option("--guarantee");
    if (g != "54" && g != "44") throw Failure{std::string("usage: ") + kRotateUsage};
    // The command line has asked already; a wide candidate list is only reported.
    Confirm yes = [&](const std::string&, const std::string& text) {
        ctx.err << text << "\n";
        return true;
    };
    ResultStore store;
    RunOutcome o = run_rotation(ctx.ws, c, store, settings_of(args),
                                g == "54" ? Guarantee::five_keeps_four : Guarantee::four_keeps_four,
                                args.flag("--filtered"), yes);
    finish_run(ctx, args, o, store);
}

void run_check(Context& ctx, const Args& args) {
    FilterConditions c = conditions_of(ctx, args, kCheckUsage);
    if (!args.has_option("--issue")) throw Failure{std::string("usage: ") + kCheckUsage};
    const int mode = int_option(args, "--mode", 1);
    if (mode < 0 || mode > 3) throw Failure{"--mode must be 0 to 3"};
    ConditionCheckReport r =
        condition_check(ctx.ws, c, int_option(args, "--issue", 0), static_cast<CheckDisplay>(mode));
    if (!r.ok) throw Failure{r.message};
    ctx.out << r.text;
}

void run_prize(Context& ctx, const Args& args) {
    ResultStore store = results_of(ctx, args, kPrizeUsage);
    if (!args.has_option("--issue")) throw Failure{std::string("usage: ") + kPrizeUsage};
    const std::int32_t issue = int_option(args, "--issue", 0);
    const t_s_dm& s = ctx.ws.s_dm;
    int at = 0;
    for (int n = 1; n <= s.record_count() && at == 0; ++n)
        if (s.record(n)[0] == issue) at = n;
    if (at == 0) throw Failure{"期号" + std::to_string(issue) + "不存在"};
    check_main_prize(store, draw_numbers(s.record(at), ctx.ws.cur).main);
    std::array<int, 8> by_hits{};
    for (int i = 1; i <= store.count(); ++i) {
        ctx.out << combination_line(store.at(i)) << "\t" << store.hits(i) << "\n";
        ++by_hits[static_cast<std::size_t>(store.hits(i))];
    }
    for (int h = ctx.ws.cur.cur_zhgs; h >= 0; --h)
        ctx.err << "中" << h << "个: " << by_hits[static_cast<std::size_t>(h)] << "  ";
    ctx.err << "\n";
}

void run_show(Context& ctx, const Args& args) {
    FilterConditions c = conditions_of(ctx, args, kShowUsage);
    ctx.out << condition_summary_text(c, ctx.ws.cur.cur_zh_to);
}

}  // namespace

std::vector<Command> filter_commands() {
    return {
        {"filter", kFilterUsage, {"--conditions", "--issue", "--out"}, run_filter},
        {"continue",
         kContinueUsage,
         {"--conditions", "--results", "--issue", "--out"},
         run_continue},
        {"rotate", kRotateUsage, {"--conditions", "--guarantee", "--issue", "--out"}, run_rotate},
        {"check-conditions", kCheckUsage, {"--conditions", "--issue", "--mode"}, run_check},
        {"prize", kPrizeUsage, {"--results", "--issue"}, run_prize},
        {"show-conditions", kShowUsage, {"--conditions"}, run_show},
    };
}

}  // namespace duzuvad::cli
