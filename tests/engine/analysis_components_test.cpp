/*
 * Checks that the default component list has eight entries whose class columns sit end to end,
 * from column 1 up to the last entry's column 27.
 */
#include "engine/analysis/analysis_components.h"

#include <gtest/gtest.h>

namespace duzuvad {
namespace {

// Each component's classes start right after the previous one's.
TEST(AnalysisComponents, DefaultListTilesTheColumns) {
    const tzbpxz_zj1 list = default_analysis_components();
    ASSERT_EQ(list.rows.size(), 8u);
    EXPECT_EQ(list.rows.front(), (AnalysisComponent{"尾号", 10, 1}));
    EXPECT_EQ(list.rows.back(), (AnalysisComponent{"除四余数", 4, 27}));
    // Each start equals the previous start plus the previous entry's classes, so there is no gap
    // and no overlap.
    for (std::size_t i = 1; i < list.rows.size(); ++i)
        EXPECT_EQ(list.rows[i].first_column,
                  list.rows[i - 1].first_column + list.rows[i - 1].classes)
            << list.rows[i].name;
}

}  // namespace
}  // namespace duzuvad
