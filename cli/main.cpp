/*
 * Entry point: builds the CLI11 parser with its global options, collects the subcommands of every
 * command family, parses, and runs the one chosen command against an opened workspace. --data-dir
 * defaults to the executable's folder, and --type defaults to 0. Help and version exit 0. Parse
 * errors and a missing command exit 2. A data folder that is not usable or a workspace that will
 * not open exits 1. A Failure thrown by a command exits with the status it carries.
 */
#include <filesystem>
#include <iostream>

#include "cli/cli.h"

namespace {

using duzuvad::cli::Command;

// Exit statuses: the work failed, or the command line was wrong before any work began.
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

// Reads /proc/self/exe, the Linux link to the running binary. If that fails, it falls back to
// argv0 made absolute against the current directory. The error-code overloads keep both steps from
// throwing.
std::filesystem::path executable_dir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path();
}

// Calls the formatter directly for the top-level app. program.help() hands over to the last parsed
// subcommand, whereas this always gives the whole program's help.
std::string program_help(const CLI::App& program) {
    return program.get_formatter()->make_help(&program, program.get_name(),
                                              CLI::AppFormatMode::Normal);
}

// The parse error in words, then the synopsis of the command it happened in; the whole help when
// the command itself is unknown.
int usage_error(const CLI::App& program, const CLI::ParseError& e) {
    // Starts at the top level. If nothing was left over there and a subcommand was parsed, it uses
    // that subcommand's leftovers instead, so the synopsis shown belongs to the command where the
    // stray word appeared.
    const CLI::App* at = &program;
    std::vector<std::string> extra = program.remaining();
    if (extra.empty() && !program.get_subcommands().empty()) {
        at = program.get_subcommands().front();
        extra = at->remaining();
    }
    std::string message = e.what();
    bool unknown_command = false;
    // Only an ExtrasError with leftover words is reworded; other errors keep CLI11's message. Take
    // a leftover "foo" at the top level: it does not start with "-", so it is reported as an
    // unknown command and the whole help follows.
    if (dynamic_cast<const CLI::ExtrasError*>(&e) && !extra.empty()) {
        const std::string& word = extra.front();
        unknown_command = at == &program && !word.starts_with("-");
        if (unknown_command)
            message = "unknown command: " + word;
        else if (word.starts_with("-"))
            message = "unknown option: " + word;
        else
            message = "unexpected argument: " + word;
    }
    std::cerr << message << "\n";
    if (unknown_command)
        std::cerr << program_help(program);
    else
        std::cerr << duzuvad::cli::synopsis(*at) << "\n";
    return kUsageError;
}

// Prints the data folder's warnings; false when the folder cannot be used.
bool open_workspace(duzuvad::Workspace& ws, int type) {
    // Warnings from opening are printed whether or not opening succeeded. Type 0 needs no switch.
    // For any other type, warnings are printed again only when switching fails.
    const bool opened = ws.open();
    for (const auto& w : ws.warnings())
        std::cerr << w << "\n";
    if (!opened) return false;
    if (type == 0) return true;
    const bool switched = ws.switch_type(type);
    if (!switched)
        for (const auto& w : ws.warnings())
            std::cerr << w << "\n";
    return switched;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App program(
        "Duzuvad without its windows: history, indicator values, formulas, filters, trend tables, "
        "schemes.",
        "duzuvad-cli");
    // Set before any subcommand is added, so the subcommands created later pick up this formatter.
    program.formatter(std::make_shared<duzuvad::cli::HelpFormatter>());
    program.set_help_flag("-h,--help", "print this help and exit");
    program.set_version_flag("--version", "duzuvad-cli " DUZUVAD_VERSION,
                             "print the version and exit");
    // A repeated global option has always taken its last value.
    program.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // The default is computed before parsing, so --data-dir only overrides it.
    std::filesystem::path data_dir = executable_dir(argv[0]);
    std::optional<int> type;
    // Read as soon as they are met, so that a bad value is reported before any command is known.
    program.add_option("--data-dir", data_dir, "the data folder (default: the program's folder)")
        ->type_name("DIR")
        ->trigger_on_parse();
    // A --type outside 0..kTypeCount-1 is a validation error, a ParseError, and therefore exits 2.
    duzuvad::cli::add_number_option(program, "--type", type, "N",
                                    "the lottery type, a row of the type table (default 0)")
        ->check(duzuvad::cli::number_within(0, duzuvad::kTypeCount - 1))
        ->trigger_on_parse();
    program.footer(
        "\"duzuvad-cli COMMAND --help\" lists the options of a command.\n"
        "Exit status: 0 done, 1 the work failed, 2 a wrong command line.");

    // A plain subcommand, checked after parsing instead of going through CLI11's help flag.
    CLI::App* help = duzuvad::cli::add_command(program, "help", "print this help and exit");
    std::vector<Command> commands;
    // Each family adds its subcommands to program and returns their Command entries. Keeping them
    // in commands keeps their shared option objects alive until the chosen one runs.
    for (auto family :
         {duzuvad::cli::add_history_commands,         duzuvad::cli::add_indicator_commands,
          duzuvad::cli::add_formula_commands,         duzuvad::cli::add_filter_commands,
          duzuvad::cli::add_stats_commands,           duzuvad::cli::add_omission_commands,
          duzuvad::cli::add_table_commands,           duzuvad::cli::add_analyse_commands,
          duzuvad::cli::add_scheme_commands,          duzuvad::cli::add_search_commands,
          duzuvad::cli::add_synthesis_commands,       duzuvad::cli::add_analyse_page_commands,
          duzuvad::cli::add_indicator_trend_commands, duzuvad::cli::add_distribution_chart_commands,
          duzuvad::cli::add_number_chart_commands,    duzuvad::cli::add_matrix_commands,
          duzuvad::cli::add_conversion_commands,      duzuvad::cli::add_more_chart_commands,
          duzuvad::cli::add_combination_commands,     duzuvad::cli::add_special_series_commands})
        for (Command& c : family(program))
            commands.push_back(std::move(c));

    try {
        // CLI11 reports -h and --version by throwing, which is why the first two handlers return
        // 0.
        program.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // help() here hands over to the parsed subcommand, so "trend --help" shows trend's
        // options.
        std::cout << program.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        return usage_error(program, e);
    }
    if (help->parsed()) {
        std::cout << program_help(program);
        return 0;
    }
    // command stays null when only global options were given.
    const Command* command = nullptr;
    for (const Command& c : commands)
        if (c.parser->parsed()) command = &c;
    if (!command) {
        std::cerr << "no command given\n" << program_help(program);
        return kUsageError;
    }

    // Opening the workspace makes the folders it lacks; a mistyped one must not become new.
    std::error_code ec;
    // is_directory is false both for a missing path and for a file; exists then chooses the
    // message. With ec set, a path that cannot be inspected also counts as not a folder.
    if (!std::filesystem::is_directory(data_dir, ec)) {
        const bool exists = std::filesystem::exists(data_dir, ec);
        std::cerr << (exists ? "not a folder: " : "no such data folder: ") << data_dir.string()
                  << "\n";
        return kFailed;
    }
    try {
        // The workspace is only built after the folder check and after parsing, so a wrong command
        // line never touches the data folder.
        duzuvad::Workspace ws(data_dir);
        if (!open_workspace(ws, type.value_or(0))) return kFailed;
        // Bundles the workspace with the output and error streams the commands write to.
        duzuvad::cli::Context ctx{ws, std::cout, std::cerr};
        command->run(ctx);
        return 0;
    } catch (const duzuvad::cli::Failure& f) {
        std::cerr << f.message << "\n";
        return f.status;
    }
}
