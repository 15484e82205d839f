#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace duzuvad {

// One line of a series list: a formula and its Chinese name.
struct SeriesItem {
    std::string_view expression;
    std::string_view name;
};

// One tab of the formula input assistant and of the indicator management window.
struct SeriesList {
    std::string_view title;
    std::span<const SeriesItem> items;
    bool custom = false;  // no fixed items: the tab shows the saved custom indicators
};

// Every tab in order: the ten fixed lists and, seventh, the saved custom indicators.
const std::vector<SeriesList>& series_lists();

}  // namespace duzuvad
