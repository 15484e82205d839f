#include "cli/cli.h"

namespace duzuvad::cli {

// trend and trend-stats: not built yet.
std::vector<Command> add_indicator_trend_commands(CLI::App& /*program*/) {
    return {};
}

}  // namespace duzuvad::cli
