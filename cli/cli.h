#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/workspace.h"

namespace duzuvad::cli {

// Arguments after the command name, with simple option lookup.
class Args {
public:
    Args(std::vector<std::string> words, std::vector<std::string> value_options)
        : words_(std::move(words)), value_options_(std::move(value_options)) {}
    bool flag(const std::string& name) const;
    // The word after the option, or the fallback when it is absent.
    std::string option(const std::string& name, const std::string& fallback = {}) const;
    bool has_option(const std::string& name) const;
    // Words that are neither options nor option values.
    std::vector<std::string> positional() const;

private:
    bool takes_value(const std::string& word) const;
    std::vector<std::string> words_;
    std::vector<std::string> value_options_;
};

struct Context {
    Workspace& ws;
    std::ostream& out;
    std::ostream& err;
};

// A failed command throws this with the message for standard error.
struct Failure {
    std::string message;
};

struct Command {
    std::string name;
    std::string usage;
    std::vector<std::string> value_options;  // options that take a value
    std::function<void(Context&, const Args&)> run;
};

std::vector<Command> history_commands();
std::vector<Command> indicator_commands();
std::vector<Command> formula_commands();
std::vector<Command> filter_commands();

// Integer option with a clear failure on bad text.
int int_option(const Args& args, const std::string& name, int fallback);
int parse_int(const std::string& text, const std::string& what);

}  // namespace duzuvad::cli
