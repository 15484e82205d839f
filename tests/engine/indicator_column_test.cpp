/*
 * Checks that value_column, which computes an indicator for every draw of a view in one call,
 * agrees with value evaluated draw by draw. The check covers each catalogue code, the code "test"
 * and an unknown code. It runs on the real history, on random histories of several draw shapes and
 * cold/hot settings, and on records filled with extreme integers. For an empty history the column
 * must simply be empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>

#include "engine/indicators/indicator_values.h"
#include "tests/engine/indicator_test_support.h"

namespace duzuvad {
namespace {

using testing_support::History;

// Every catalogue code, "test" and an unknown code.
std::vector<std::string> all_codes() {
    std::vector<std::string> codes;
    for (const CatalogueEntry& e : indicator_catalogue())
        codes.push_back(e.code);
    codes.push_back("test");
    codes.push_back("no_such_code");
    return codes;
}

// Column entry n − 1 must equal value at view(n). Only the first mismatch of each code is
// reported, so a broken code adds one failure instead of one per draw.
void expect_columns_match_values(const IndicatorContext& ctx, const History& h) {
    // ASSERT_GT returns from this helper only, so the calling test goes on.
    ASSERT_GT(h.count(), 0);
    for (const std::string& code : all_codes()) {
        CompiledIndicator c = compile_indicator(code);
        std::vector<std::int32_t> column = value_column(ctx, c, h.last());
        ASSERT_EQ(column.size(), static_cast<std::size_t>(h.count())) << code;
        for (int n = 1; n <= h.count(); ++n)
            if (column[static_cast<std::size_t>(n - 1)] != value(ctx, c, h.view(n))) {
                ADD_FAILURE() << code << " differs at draw " << n;
                break;
            }
    }
}

TEST(IndicatorColumn, EqualsPerDrawValuesOnTheRealHistory) {
    History h = testing_support::real_history();
    ASSERT_EQ(h.count(), 2913);
    for (int n = 1; n <= h.count(); ++n)
        h.record(n)[10] = n % 7;
    expect_columns_match_values(IndicatorContext(testing_support::dlt_type(), {}), h);
}

struct TypeCase {
    int mains, main_to, specials, spec_to;
    ColdHotSettings coldhot;
};

class IndicatorColumnTypes : public ::testing::TestWithParam<TypeCase> {};

// Other sizes of draw and other cold/hot windows, including an empty and an endless one.
TEST_P(IndicatorColumnTypes, EqualsPerDrawValues) {
    const TypeCase& t = GetParam();
    // The seed is derived from the draw shape, so each case builds the same history on every run.
    History h = testing_support::random_history(300, t.mains, t.main_to, t.specials, t.spec_to,
                                                static_cast<unsigned>(t.mains * 31 + t.specials));
    IndicatorContext ctx(testing_support::make_type(t.mains, t.main_to, t.specials, t.spec_to),
                         t.coldhot);
    expect_columns_match_values(ctx, h);
}

INSTANTIATE_TEST_SUITE_P(Types, IndicatorColumnTypes,
                         ::testing::Values(TypeCase{1, 10, 0, 0, {5, 0, 2, 5, 0, 2}},
                                           TypeCase{3, 9, 1, 4, {0, 1, 5, 0, 1, 5}},
                                           TypeCase{6, 33, 1, 16, {30, 2, 6, 10, 1, 3}},
                                           TypeCase{7, 35, 7, 12, {100000, 3, 50, 20, 1, 5}}));

// Records read from a damaged file may hold anything; every value must stay defined.
TEST(IndicatorColumn, ExtremeFieldValuesStayDefined) {
    const std::int32_t extremes[] = {INT32_MIN, INT32_MAX, -7, 0, 1, 36, 1 << 30, 99991};
    // Seed 7 makes the twelve 14-field records repeatable; the picks include both INT32 limits and
    // 1 << 30.
    std::mt19937 rng(7);
    History h;
    for (int d = 0; d < 12; ++d) {
        std::vector<int> fields;
        for (int f = 0; f < 14; ++f)
            fields.push_back(extremes[rng() % std::size(extremes)]);
        h.add(fields);
    }
    IndicatorContext ctx(testing_support::make_type(7, 35, 7, 12), {3, 0, 1, 3, 0, 1});
    expect_columns_match_values(ctx, h);
}

TEST(IndicatorColumn, EmptyHistoryGivesAnEmptyColumn) {
    History h;
    IndicatorContext ctx(testing_support::dlt_type(), {});
    EXPECT_TRUE(value_column(ctx, compile_indicator("z_hzyl"), h.view(0)).empty());
}

}  // namespace
}  // namespace duzuvad
