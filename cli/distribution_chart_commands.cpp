#include "cli/cli.h"

namespace duzuvad::cli {

// fbd: not built yet.
std::vector<Command> add_distribution_chart_commands(CLI::App& /*program*/) {
    return {};
}

}  // namespace duzuvad::cli
