#pragma once

#include <string>
#include <vector>

namespace duzuvad {

// One component of the indicator analysis: a name, how many classes it splits the values into,
// and the first column its classes take.
struct AnalysisComponent {
    std::string name;
    int classes = 0;
    int first_column = 0;

    bool operator==(const AnalysisComponent&) const = default;
};

// The component list the indicator analysis starts from.
struct tzbpxz_zj1 {
    std::vector<AnalysisComponent> rows;
};

tzbpxz_zj1 default_analysis_components();

}  // namespace duzuvad
