#include <ostream>
#include <sstream>

#include "cli/cli.h"
#include "engine/indicators/indicator_catalogue.h"
#include "engine/indicators/indicator_values.h"

namespace duzuvad::cli {
namespace {

constexpr const char* kValueUsage = "value --issue I --code C";
constexpr const char* kValuesUsage = "values --codes C1,C2,... [--from I] [--to I]";
constexpr const char* kDescribeUsage = "describe --code C";

// The record number of the draw with this issue.
int record_of_issue(const t_s_dm& store, const std::string& option, const Args& args) {
    const std::int32_t issue = parse_int(args.option(option), option);
    for (int n = 1; n <= store.record_count(); ++n)
        if (store.record(n)[0] == issue) return n;
    throw Failure{"no draw with issue " + std::to_string(issue)};
}

void run_value(Context& ctx, const Args& args) {
    if (!args.has_option("--issue") || !args.has_option("--code"))
        throw Failure{std::string("usage: ") + kValueUsage};
    const t_s_dm& store = ctx.ws.s_dm;
    const int at = record_of_issue(store, "--issue", args);
    ctx.out << value(ctx.ws.indicator_context(), args.option("--code"), store.view_at(at)) << "\n";
}

std::vector<std::string> split_codes(const std::string& text) {
    std::vector<std::string> codes;
    std::istringstream in(text);
    for (std::string code; std::getline(in, code, ',');)
        if (!code.empty()) codes.push_back(code);
    return codes;
}

// One line per draw: the issue, then each code's value, separated by tabs.
void run_values(Context& ctx, const Args& args) {
    const std::vector<std::string> codes = split_codes(args.option("--codes"));
    if (codes.empty()) throw Failure{std::string("usage: ") + kValuesUsage};
    const t_s_dm& store = ctx.ws.s_dm;
    if (store.record_count() == 0) throw Failure{"the history holds no draw"};
    const int from = args.has_option("--from") ? record_of_issue(store, "--from", args) : 1;
    const int to =
        args.has_option("--to") ? record_of_issue(store, "--to", args) : store.record_count();
    if (from > to) throw Failure{"--from comes after --to"};

    const IndicatorContext context = ctx.ws.indicator_context();
    std::vector<std::vector<std::int32_t>> columns;
    for (const std::string& code : codes)
        columns.push_back(value_column(context, compile_indicator(code), store.view()));
    for (int n = from; n <= to; ++n) {
        ctx.out << store.record(n)[0];
        for (const auto& column : columns)
            ctx.out << "\t" << column[static_cast<std::size_t>(n - 1)];
        ctx.out << "\n";
    }
}

void run_describe(Context& ctx, const Args& args) {
    if (!args.has_option("--code")) throw Failure{std::string("usage: ") + kDescribeUsage};
    const std::string code = args.option("--code");
    if (!ctx.ws.describe(code)) throw Failure{code + " is not in the indicator catalogue"};
    const IndicatorDescriptor& d = ctx.ws.descriptor;
    ctx.out << d.name << "\t" << d.low << "\t" << d.high << "\n";
}

}  // namespace

std::vector<Command> indicator_commands() {
    return {
        {"value", kValueUsage, {"--issue", "--code"}, run_value},
        {"values", kValuesUsage, {"--codes", "--from", "--to"}, run_values},
        {"describe", kDescribeUsage, {"--code"}, run_describe},
    };
}

}  // namespace duzuvad::cli
