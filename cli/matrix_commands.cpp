#include "cli/cli.h"

namespace duzuvad::cli {

std::vector<Command> add_matrix_commands(CLI::App&) {
    return {};
}

}  // namespace duzuvad::cli
