#pragma once

// A made-up indicator series for the analysis tests: one draw per value, issues counted up from
// `first_issue`, shown as the first red number.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/indicator_analysis.h"

namespace duzuvad::test_data {

inline AnalysisSeries series_of(std::vector<std::int32_t> values, std::int32_t low,
                                std::int32_t high, std::int32_t first_issue = 2009001) {
    AnalysisSeries s;
    for (std::size_t i = 0; i < values.size(); ++i)
        s.issues.push_back(first_issue + static_cast<std::int32_t>(i));
    s.values = std::move(values);
    s.low = low;
    s.high = high;
    s.expression = "z_num1";
    s.caption = "红号一";
    return s;
}

// The same under another formula.
inline AnalysisSeries series_of(std::vector<std::int32_t> values, std::int32_t low,
                                std::int32_t high, std::string expression) {
    AnalysisSeries s = series_of(std::move(values), low, high);
    s.expression = std::move(expression);
    return s;
}

}  // namespace duzuvad::test_data
