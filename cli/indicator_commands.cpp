/*
 * Registers value, values and describe, which read indicator values from the draw history. Every
 * code first goes through known_codes, which compiles it and refuses unknown names, listing them
 * all in one Failure. value evaluates one code at one draw, and values computes each code's full
 * column over the history and prints the --from..--to slice. describe prints the catalogue name
 * and range of a code. value and values apply the --matrix option to the workspace before
 * computing.
 */
#include <memory>
#include <ostream>
#include <sstream>

#include "cli/cli.h"
#include "engine/indicators/indicator_catalogue.h"
#include "engine/indicators/indicator_values.h"

namespace duzuvad::cli {
namespace {

struct ValueOptions {
    std::optional<int> issue;
    std::string code;
    std::string matrix;
};

struct ValuesOptions {
    std::vector<std::string> codes;
    std::optional<int> from;
    std::optional<int> to;
    std::string matrix;
};

// The record number of the draw with this issue.
int record_of_issue(const t_s_dm& store, std::int32_t issue) {
    // Returns the first matching record, or throws when the store holds no such issue.
    for (int n = 1; n <= store.record_count(); ++n)
        if (store.record(n)[0] == issue) return n;
    throw Failure{"no draw with issue " + std::to_string(issue)};
}

// Catalogue codes, "test" and the composite codes that parse. Any other code would give -999 at
// every draw, a value no indicator has, so it is refused by name instead.
std::vector<CompiledIndicator> known_codes(const std::vector<std::string>& codes) {
    // Every code is compiled before anything throws, so "a,b" with both unknown reports "unknown
    // indicator codes: a, b".
    std::vector<CompiledIndicator> compiled;
    std::string unknown;
    int unknown_count = 0;
    for (const std::string& code : codes) {
        compiled.push_back(compile_indicator(code));
        if (compiled.back().known()) continue;
        // The post-increment adds no separator before the first unknown code.
        unknown += (unknown_count++ == 0 ? "" : ", ") + code;
    }
    if (unknown_count == 1) throw Failure{"unknown indicator code: " + unknown};
    if (unknown_count > 1) throw Failure{"unknown indicator codes: " + unknown};
    return compiled;
}

void run_value(Context& ctx, const ValueOptions& o) {
    // The code is checked before the matrix is applied, so an unknown code changes nothing.
    const CompiledIndicator code = known_codes({o.code}).front();
    apply_matrix_option(ctx.ws, o.matrix);
    const t_s_dm& store = ctx.ws.s_dm;
    const int at = record_of_issue(store, *o.issue);
    ctx.out << value(ctx.ws.indicator_context(), code, store.view_at(at)) << "\n";
}

std::vector<std::string> split_codes(const std::string& text) {
    std::vector<std::string> codes;
    std::istringstream in(text);
    // Empty pieces are dropped, so "x,,y," yields x and y.
    for (std::string code; std::getline(in, code, ',');)
        if (!code.empty()) codes.push_back(code);
    return codes;
}

// One line per draw: the issue, then each code's value, separated by tabs.
void run_values(Context& ctx, const ValuesOptions& o) {
    const std::vector<CompiledIndicator> codes = known_codes(o.codes);
    apply_matrix_option(ctx.ws, o.matrix);
    const t_s_dm& store = ctx.ws.s_dm;
    // An empty history is refused before --from or --to are looked up.
    if (store.record_count() == 0) throw Failure{"the history holds no draw"};
    const int from = o.from ? record_of_issue(store, *o.from) : 1;
    const int to = o.to ? record_of_issue(store, *o.to) : store.record_count();
    // Unlike fbd, a reversed range is refused rather than swapped.
    if (from > to) throw Failure{"--from comes after --to"};

    const IndicatorContext context = ctx.ws.indicator_context();
    std::vector<std::vector<std::int32_t>> columns;
    for (const CompiledIndicator& code : codes)
        columns.push_back(value_column(context, code, store.view()));
    for (int n = from; n <= to; ++n) {
        ctx.out << store.record(n)[0];
        for (const auto& column : columns)
            ctx.out << "\t" << column[static_cast<std::size_t>(n - 1)];
        ctx.out << "\n";
    }
}

// Only catalogue codes have a name and a range; a composite code is known but has neither.
void run_describe(Context& ctx, const std::string& code) {
    // Unknown codes fail here with the unknown-code message; only a known code that is not in the
    // catalogue reaches the second check.
    known_codes({code});
    if (!ctx.ws.describe(code)) throw Failure{code + " is not in the indicator catalogue"};
    const IndicatorDescriptor& d = ctx.ws.descriptor;
    ctx.out << d.name << "\t" << d.low << "\t" << d.high << "\n";
}

}  // namespace

std::vector<Command> add_indicator_commands(CLI::App& program) {
    auto one = std::make_shared<ValueOptions>();
    CLI::App* value = add_command(program, "value", "one indicator value of one draw");
    add_number_option(*value, "--issue", one->issue, "I", "the draw's issue")->required();
    value->add_option("--code", one->code, "the indicator code")->type_name("C")->required();
    add_matrix_option(*value, one->matrix);

    auto many = std::make_shared<ValuesOptions>();
    CLI::App* values = add_command(program, "values",
                                   "one line per draw: the issue, then the values, tab-separated");
    CLI::Validator some_code(
        [](std::string& text) {
            // Text made only of commas gives no codes and is refused here.
            return split_codes(text).empty() ? std::string("no code given") : std::string();
        },
        "");
    values
        ->add_option_function<std::string>(
            "--codes", [many](const std::string& text) { many->codes = split_codes(text); },
            "the indicator codes, comma-separated")
        ->type_name("C1,C2,...")
        ->check(some_code)
        ->required();
    add_number_option(*values, "--from", many->from, "I", "the first draw's issue");
    add_number_option(*values, "--to", many->to, "I", "the last draw's issue");
    add_matrix_option(*values, many->matrix);

    auto code = std::make_shared<std::string>();
    CLI::App* describe = add_command(program, "describe", "an indicator's name and range");
    describe->add_option("--code", *code, "the indicator code")->type_name("C")->required();

    return {
        {value, [one](Context& ctx) { run_value(ctx, *one); }},
        {values, [many](Context& ctx) { run_values(ctx, *many); }},
        {describe, [code](Context& ctx) { run_describe(ctx, *code); }},
    };
}

}  // namespace duzuvad::cli
