#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {

// The shipped folder copied, so that the scheme files a run creates stay in the scratch folder.
struct DataCopy {
    TempDir scratch;
    std::filesystem::path dir = scratch.path() / "data";
    DataCopy() {
        std::filesystem::copy(DUZUVAD_SHIPPED_DIR, dir, std::filesystem::copy_options::recursive);
    }
    CliResult run(const std::string& arguments) const {
        return run_cli("--data-dir " + quoted(dir) + " " + arguments, scratch.path());
    }
    // A file of `total` CR LF lines, empty but for the given line numbers (0-based).
    std::filesystem::path write(const std::string& name,
                                const std::map<std::size_t, std::string>& lines,
                                std::size_t total) const {
        const std::filesystem::path file = scratch.path() / name;
        std::ofstream out(file, std::ios::binary);
        for (std::size_t i = 0; i < total; ++i) {
            const auto it = lines.find(i);
            out << (it == lines.end() ? "" : it->second) << "\r\n";
        }
        return file;
    }
    // The same with the given lines first.
    std::filesystem::path write(const std::string& name, const std::vector<std::string>& lines,
                                std::size_t total) const {
        std::map<std::size_t, std::string> numbered;
        for (std::size_t i = 0; i < lines.size(); ++i)
            numbered.emplace(i, lines[i]);
        return write(name, numbered, total);
    }
};

}  // namespace duzuvad
