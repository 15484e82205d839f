#include "cli/cli.h"

namespace duzuvad::cli {

// remainders, gaps, spread and omission-entries: not built yet.
std::vector<Command> add_number_chart_commands(CLI::App& /*program*/) {
    return {};
}

}  // namespace duzuvad::cli
