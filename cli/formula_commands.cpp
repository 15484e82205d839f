#include <memory>
#include <ostream>

#include "cli/cli.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/formula/tgs.h"

namespace duzuvad::cli {
namespace {

struct FormulaOptions {
    std::optional<int> issue;
    std::string text;
    std::string matrix;
};

// The record number of the draw with this issue, without moving the store's cursor.
int draw_with_issue(const t_s_dm& store, std::int32_t issue) {
    for (int n = 1; n <= store.record_count(); ++n)
        if (store.record(n)[0] == issue) return n;
    throw Failure{"no draw with issue " + std::to_string(issue)};
}

// Evaluates a formula at one draw (the newest by default): "ok" and the value, or "error" and
// the message.
void run_formula(Context& ctx, const FormulaOptions& o) {
    apply_matrix_option(ctx.ws, o.matrix);
    const t_s_dm& store = ctx.ws.s_dm;
    if (store.record_count() == 0) throw Failure{"the history holds no draw"};
    const int at = o.issue ? draw_with_issue(store, *o.issue) : store.record_count();
    const IndicatorContext context = ctx.ws.indicator_context();
    const EngineIndicatorSource source(context);
    tgs formula(source);
    if (formula.evaluate(o.text, store.view_at(at))) {
        ctx.out << "ok " << formula.value() << "\n";
    } else {
        ctx.out << "error";
        if (!formula.error().empty()) ctx.out << " " << formula.error();
        ctx.out << "\n";
    }
}

}  // namespace

std::vector<Command> add_formula_commands(CLI::App& program) {
    auto o = std::make_shared<FormulaOptions>();
    CLI::App* formula =
        add_command(program, "formula", "ok and the value of a formula, or error and the message");
    add_number_option(*formula, "--issue", o->issue, "I", "the draw's issue (default the newest)");
    formula->add_option("--text", o->text, "the formula")->type_name("F")->required();
    add_matrix_option(*formula, o->matrix);
    return {{formula, [o](Context& ctx) { run_formula(ctx, *o); }}};
}

}  // namespace duzuvad::cli
