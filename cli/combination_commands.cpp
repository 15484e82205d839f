#include "cli/cli.h"

namespace duzuvad::cli {

std::vector<Command> add_combination_commands(CLI::App& program) {
    (void)program;
    return {};
}

}  // namespace duzuvad::cli
