#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/temp_dir.h"

namespace duzuvad {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs duzuvad-cli with the arguments (already quoted for the shell) and collects its output.
inline CliResult run_cli(const std::string& arguments, const std::filesystem::path& scratch) {
    std::filesystem::path err_file = scratch / "stderr.txt";
    std::string command =
        std::string(DUZUVAD_CLI) + " " + arguments + " 2>'" + err_file.string() + "'";
    CliResult r;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
        r.out.append(buf.data(), n);
    int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (std::FILE* f = std::fopen(err_file.c_str(), "rb")) {
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0)
            r.err.append(buf.data(), n);
        std::fclose(f);
    }
    return r;
}

// The lines of a command's output, without the empty piece after the final line end.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline std::string quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// Runs duzuvad-cli over the data the program ships with.
inline CliResult shipped(const std::string& arguments, const TempDir& scratch) {
    return run_cli("--data-dir " + quoted(DUZUVAD_SHIPPED_DIR) + " " + arguments, scratch.path());
}

}  // namespace duzuvad
