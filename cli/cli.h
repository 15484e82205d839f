#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/workspace.h"

namespace duzuvad::cli {

struct Context {
    Workspace& ws;
    std::ostream& out;
    std::ostream& err;
};

// A command that cannot do its work throws this with the message for standard error and the exit
// status: 1 when the work failed, 2 when a command reports its bad arguments this way.
struct Failure {
    std::string message;
    int status = 1;
};

// A command's parser and what it does once its options are read and the workspace is open. The
// run function owns the variables the parser writes into.
struct Command {
    CLI::App* parser = nullptr;
    std::function<void(Context&)> run;
};

// Each family adds its commands to the program's parser.
std::vector<Command> add_history_commands(CLI::App& program);
std::vector<Command> add_indicator_commands(CLI::App& program);
std::vector<Command> add_formula_commands(CLI::App& program);
std::vector<Command> add_filter_commands(CLI::App& program);
std::vector<Command> add_stats_commands(CLI::App& program);
std::vector<Command> add_omission_commands(CLI::App& program);
std::vector<Command> add_table_commands(CLI::App& program);
std::vector<Command> add_analyse_commands(CLI::App& program);
std::vector<Command> add_scheme_commands(CLI::App& program);
std::vector<Command> add_search_commands(CLI::App& program);
std::vector<Command> add_synthesis_commands(CLI::App& program);
std::vector<Command> add_analyse_page_commands(CLI::App& program);
std::vector<Command> add_indicator_trend_commands(CLI::App& program);     // trend, trend-stats
std::vector<Command> add_distribution_chart_commands(CLI::App& program);  // fbd
std::vector<Command> add_number_chart_commands(
    CLI::App& program);  // remainders, gaps, spread, omission-entries
std::vector<Command> add_matrix_commands(CLI::App& program);  // matrix-lines, matrix-group
std::vector<Command> add_conversion_commands(
    CLI::App& program);  // convert, convert-back, convert-kill
std::vector<Command> add_more_chart_commands(CLI::App& program);  // zhxt, glfx, xsxk, marks
std::vector<Command> add_combination_commands(
    CLI::App& program);  // pattern-table, zbz-table, pattern-names, compose
std::vector<Command> add_special_series_commands(CLI::App& program);  // special-series

// A command with its one-line summary, listed under "Commands" in the program's help.
CLI::App* add_command(CLI::App& program, const std::string& name, const std::string& summary);

// An option taking a decimal whole number, shown as `placeholder` ("I", "N"). It stays empty when
// absent. Leading zeros are decimal and anything else is refused, whatever strtol would accept.
CLI::Option* add_number_option(CLI::App& command, const std::string& name,
                               std::optional<int>& target, const std::string& placeholder,
                               const std::string& help);
// Refuses a number outside lo..hi.
CLI::Validator number_within(int lo, int hi);
// Refuses anything but one of the words; the placeholder lists them, so it adds no description.
CLI::Validator word_of(std::vector<std::string> words);

// The trend commands' shared options. "--coldhot Q,C,H" and "--f-coldhot Q,C,H" set the cold/hot
// limits of the main and special area (20, 1, 5 when absent); "--predict NN,NN,..." appends the
// predict draw in memory, checked as the selection row is. The apply functions throw Failure.
void add_coldhot_options(CLI::App& command, std::string& main, std::string& special);
void apply_coldhot_options(Workspace& ws, const std::string& main, const std::string& special);
void add_predict_option(CLI::App& command, std::string& picks);
void apply_predict_option(Workspace& ws, const std::string& picks);

// "--matrix FILE.jz": the matrix codes read this order instead of the exported one, for this run
// only. The apply function throws Failure for a file it cannot read.
void add_matrix_option(CLI::App& command, std::string& file);
void apply_matrix_option(Workspace& ws, const std::string& file);

// "usage: duzuvad-cli value --issue I --code C", made from the options so that it cannot drift.
std::string synopsis(const CLI::App& parser);

// The help layout: the synopsis as the usage line.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App* app, std::string name) const override;
};

}  // namespace duzuvad::cli
