#include "cli/cli.h"

namespace duzuvad::cli {

// Indicator commands (value, values, describe) join here with the indicator engine.
std::vector<Command> indicator_commands() { return {}; }

}  // namespace duzuvad::cli
