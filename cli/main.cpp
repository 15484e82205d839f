#include <filesystem>
#include <iostream>
#include <set>

#include "cli/cli.h"

namespace {

using duzuvad::cli::Command;

std::filesystem::path executable_dir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path();
}

std::vector<Command> all_commands() {
    std::vector<Command> all = duzuvad::cli::history_commands();
    for (auto& c : duzuvad::cli::indicator_commands())
        all.push_back(std::move(c));
    for (auto& c : duzuvad::cli::formula_commands())
        all.push_back(std::move(c));
    for (auto& c : duzuvad::cli::filter_commands())
        all.push_back(std::move(c));
    return all;
}

int usage(const std::vector<Command>& commands) {
    std::cerr << "usage: duzuvad-cli [--data-dir DIR] [--type N] COMMAND ...\n";
    for (const Command& c : commands)
        std::cerr << "  " << c.usage << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Command> commands = all_commands();
    std::filesystem::path data_dir = executable_dir(argv[0]);
    int type = 0;
    int i = 1;
    try {
        for (; i < argc; ++i) {
            std::string a = argv[i];
            if (a == "--data-dir" && i + 1 < argc) {
                data_dir = argv[++i];
            } else if (a == "--type" && i + 1 < argc) {
                type = duzuvad::cli::parse_int(argv[++i], "--type");
            } else {
                break;
            }
        }
        if (i >= argc) return usage(commands);
        std::string name = argv[i++];
        const Command* command = nullptr;
        for (const Command& c : commands)
            if (c.name == name) command = &c;
        if (!command) {
            std::cerr << "unknown command: " << name << "\n";
            return usage(commands);
        }
        duzuvad::Workspace ws(data_dir);
        if (!ws.open()) {
            for (const auto& w : ws.warnings())
                std::cerr << w << "\n";
            return 1;
        }
        for (const auto& w : ws.warnings())
            std::cerr << w << "\n";
        if (type != 0) {
            if (type < 0 || type >= duzuvad::kTypeCount)
                throw duzuvad::cli::Failure{"--type must be 0 to 20"};
            if (!ws.switch_type(type)) {
                for (const auto& w : ws.warnings())
                    std::cerr << w << "\n";
                return 1;
            }
        }
        duzuvad::cli::Args args(std::vector<std::string>(argv + i, argv + argc),
                                command->value_options);
        duzuvad::cli::Context ctx{ws, std::cout, std::cerr};
        command->run(ctx, args);
        return 0;
    } catch (const duzuvad::cli::Failure& f) {
        std::cerr << f.message << "\n";
        return 1;
    }
}
