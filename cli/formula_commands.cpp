#include <ostream>

#include "cli/cli.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/formula/tgs.h"

namespace duzuvad::cli {
namespace {

constexpr const char* kFormulaUsage = "formula [--issue I] --text F";

// The record number of the draw with this issue, without moving the store's cursor.
int draw_with_issue(const t_s_dm& store, std::int32_t issue) {
    for (int n = 1; n <= store.record_count(); ++n)
        if (store.record(n)[0] == issue) return n;
    throw Failure{"no draw with issue " + std::to_string(issue)};
}

// Evaluates a formula at one draw (the newest by default): "ok" and the value, or "error" and
// the message.
void run_formula(Context& ctx, const Args& args) {
    if (!args.has_option("--text")) throw Failure{std::string("usage: ") + kFormulaUsage};
    const t_s_dm& store = ctx.ws.s_dm;
    if (store.record_count() == 0) throw Failure{"the history holds no draw"};
    const int at = args.has_option("--issue")
                       ? draw_with_issue(store, parse_int(args.option("--issue"), "--issue"))
                       : store.record_count();
    const IndicatorContext context = ctx.ws.indicator_context();
    const EngineIndicatorSource source(context);
    tgs formula(source);
    if (formula.evaluate(args.option("--text"), store.view_at(at))) {
        ctx.out << "ok " << formula.value() << "\n";
    } else {
        ctx.out << "error";
        if (!formula.error().empty()) ctx.out << " " << formula.error();
        ctx.out << "\n";
    }
}

}  // namespace

std::vector<Command> formula_commands() {
    return {{"formula", kFormulaUsage, {"--issue", "--text"}, run_formula}};
}

}  // namespace duzuvad::cli
