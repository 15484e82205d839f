#pragma once

// What the analyse commands' tests share: their tab-separated output split into cells, and the
// real history's sums and issues the expected rows are built from.

#include <concepts>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/real_history.h"

namespace duzuvad::cli_test {

using Rows = std::vector<std::vector<std::string>>;

// Cells split at every tab, empty ones kept.
inline Rows rows_of(const std::string& out) {
    Rows rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        cells.push_back(line.substr(start));
        rows.push_back(cells);
    }
    return rows;
}

// Slot 0 is empty: the first draw is slot 1.
inline const std::vector<DrawRecord>& history() {
    return test_data::real_history_slots();
}

// z_hz: the sum of the five main numbers of draw n.
template <std::integral N>
int sum_of(N n) {
    int s = 0;
    for (int i = 1; i <= 5; ++i)
        s += history()[static_cast<std::size_t>(n)][i];
    return s;
}

template <std::integral N>
std::string issue_of(N n) {
    return std::to_string(history()[static_cast<std::size_t>(n)][0]);
}

}  // namespace duzuvad::cli_test
