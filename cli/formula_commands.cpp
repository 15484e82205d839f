#include "cli/cli.h"

namespace duzuvad::cli {

// Formula commands (formula --issue I --text F) join here with the formula reader.
std::vector<Command> formula_commands() { return {}; }

}  // namespace duzuvad::cli
