/*
 * Provides parser helpers shared by the commands: creating a subcommand, number options stored
 * into std::optional<int>, CLI11 validators for ranges and word lists, and the one-line usage text
 * that the help formatter prints. Number options are read as strings, checked with whole_number
 * and then converted with the same function, so the stored value matches what the check accepted.
 */
#include <charconv>

#include "cli/cli.h"

namespace duzuvad::cli {
namespace {

// Accepts only text that from_chars consumes completely: "-3" gives -3, while "+3", " 3", "3a",
// empty text and values outside int give no value.
std::optional<int> whole_number(const std::string& text) {
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

CLI::App* add_command(CLI::App& program, const std::string& name, const std::string& summary) {
    CLI::App* command = program.add_subcommand(name, summary);
    command->group("Commands");
    // A repeated option of a command has always taken its first value.
    command->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeFirst);
    return command;
}

CLI::Option* add_number_option(CLI::App& command, const std::string& name,
                               std::optional<int>& target, const std::string& placeholder,
                               const std::string& help) {
    // Runs before the option's callback, so the callback below only sees text that parses.
    CLI::Validator is_whole(
        [](std::string& text) {
            return whole_number(text) ? std::string() : "not a whole number: " + text;
        },
        "");
    CLI::Option* option = command.add_option_function<std::string>(
        name, [&target](const std::string& text) { target = whole_number(text); }, help);
    return option->type_name(placeholder)->check(is_whole);
}

CLI::Validator number_within(int lo, int hi) {
    return CLI::Validator(
        [lo, hi](std::string& text) {
            const std::optional<int> v = whole_number(text);
            // A non-number fails with the same range message as an out-of-range number.
            if (v && *v >= lo && *v <= hi) return std::string();
            return "must be " + std::to_string(lo) + " to " + std::to_string(hi);
        },
        "");
}

CLI::Validator word_of(std::vector<std::string> words) {
    return CLI::Validator(
        [words](std::string& text) {
            // Exact, case-sensitive match; the error lists the words comma-separated, e.g. "must
            // be one of main, special, tail: x".
            for (const std::string& w : words)
                if (text == w) return std::string();
            std::string list;
            for (const std::string& w : words)
                list += (list.empty() ? "" : ", ") + w;
            return "must be one of " + list + ": " + text;
        },
        "");
}

// Builds "usage: program command" from the parent chain, then adds each option except help and
// version. Required options appear bare and others in brackets, and non-positional options with a
// type name appear as "--name TYPE". A parser that has subcommands ends with " COMMAND ...".
std::string synopsis(const CLI::App& parser) {
    std::string name = parser.get_name();
    for (const CLI::App* up = parser.get_parent(); up != nullptr; up = up->get_parent())
        name = up->get_name() + " " + name;
    std::string out = "usage: " + name;
    for (const CLI::Option* option : parser.get_options()) {
        if (option == parser.get_help_ptr() || option == parser.get_version_ptr()) continue;
        std::string word = option->get_name();
        if (option->nonpositional() && !option->get_type_name().empty())
            word += " " + option->get_type_name();
        out += " " + (option->get_required() ? word : "[" + word + "]");
    }
    if (!parser.get_subcommands({}).empty()) out += " COMMAND ...";
    return out;
}

// The name argument CLI11 passes is unused; synopsis rebuilds the full command path itself.
std::string HelpFormatter::make_usage(const CLI::App* app, std::string) const {
    return synopsis(*app) + "\n";
}

}  // namespace duzuvad::cli
