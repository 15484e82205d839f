#include "cli/cli.h"

namespace duzuvad::cli {

std::vector<Command> add_more_chart_commands(CLI::App& program) {
    (void)program;
    return {};
}

}  // namespace duzuvad::cli
