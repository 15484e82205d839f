#include "cli/cli.h"

namespace duzuvad::cli {

std::vector<Command> add_conversion_commands(CLI::App&) {
    return {};
}

}  // namespace duzuvad::cli
