#pragma once

#include <cstdint>
#include <vector>

#include "engine/indicators/indicator_values.h"
#include "tests/engine/filter_fixtures.h"

namespace duzuvad::scheme_fixtures {

inline DrawRecord draw(std::int32_t issue, std::vector<int> numbers) {
    DrawRecord r{};
    r[0] = issue;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        r[i + 1] = numbers[i];
    return r;
}

// Five main numbers of 1-35, two specials of 1-12; slot 0 stays empty as in the store.
struct ThreeDraws {
    std::vector<DrawRecord> slots{
        DrawRecord{},
        draw(2020001, {1, 5, 12, 20, 31, 3, 7}),
        draw(2020002, {3, 7, 11, 19, 35, 1, 12}),
        draw(2020003, {2, 9, 19, 28, 33, 5, 6}),
    };
    IndicatorContext ctx{filter_fixtures::super_lotto(), ColdHotSettings{}};
};

}  // namespace duzuvad::scheme_fixtures
