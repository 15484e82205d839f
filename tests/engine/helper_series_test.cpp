/*
 * Checks the helper series that count, for every draw of a view, how many main numbers fall in a
 * chosen group or end in chosen digits. It also checks the range reported for each series and the
 * captions shown above them. The history is three records built by draw(), the last carrying the
 * predicted issue. Each count is limited to the main count passed in, so the special number in
 * field six must never be counted.
 */
#include "engine/analysis/helper_series.h"

#include <gtest/gtest.h>

namespace duzuvad {
namespace {

// Field 0 is the issue and the numbers follow from field 1 in order.
DrawRecord draw(std::int32_t issue, std::initializer_list<int> numbers) {
    DrawRecord r{};
    r[0] = issue;
    int i = 1;
    for (int n : numbers)
        r[static_cast<std::size_t>(i++)] = n;
    return r;
}

// Slot 0 is the spare, as in the draw store; the sixth field is a special number the counts
// must not read.
struct History {
    std::vector<DrawRecord> slots = {
        DrawRecord{},
        draw(2009001, {1, 11, 21, 5, 35, 1}),
        draw(2009002, {2, 3, 4, 6, 7, 11}),
        draw(kPredictIssue, {10, 20, 30, 31, 32, 0}),
    };
    DrawView view() const { return DrawView{slots.data(), 3, 3}; }
};

TEST(HelperSeries, GroupCountsTheMainNumbersOfEveryDraw) {
    const History h;
    const AnalysisSeries s = group_count_series(h.view(), 5, {1, 5, 11, 30});
    EXPECT_EQ(s.issues, (std::vector<std::int32_t>{2009001, 2009002, kPredictIssue}));
    // Draw 1 holds 1, 5 and 11 of the group. Draw 2 holds none, since its special 11 is skipped.
    // Draw 3 holds only 30.
    EXPECT_EQ(s.values, (std::vector<std::int32_t>{3, 0, 1}));
    EXPECT_EQ(s.low, 0);
    // high is the smaller of the group size and the main count.
    EXPECT_EQ(s.high, 4);
    EXPECT_TRUE(s.expression.empty());
    // A group larger than the draw reaches at most the draw's count.
    EXPECT_EQ(group_count_series(h.view(), 5, {1, 2, 3, 4, 5, 6, 7}).high, 5);
}

TEST(HelperSeries, TailsCountEveryNumberOrEveryDigitOnce) {
    const History h;
    struct Case {
        std::vector<int> digits;
        bool once;
        std::vector<std::int32_t> values;
        std::int32_t high;
    };
    // Counting every number, digit 1 ends 1, 11 and 21 in draw 1, giving 3. Counting each digit
    // once caps draw 3 at 1 for {0,5}, since only 0 appears, and high becomes the number of
    // digits.
    const Case cases[] = {
        {{1}, false, {3, 0, 1}, 5},   {{1}, true, {1, 0, 1}, 1}, {{0, 5}, false, {2, 0, 3}, 5},
        {{0, 5}, true, {1, 0, 1}, 2}, {{}, true, {0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        const AnalysisSeries s = tail_count_series(h.view(), 5, c.digits, c.once);
        EXPECT_EQ(s.values, c.values) << c.digits.size() << c.once;
        EXPECT_EQ(s.high, c.high);
    }
}

TEST(HelperSeries, WildMainCountStaysInsideTheRecord) {
    const History h;
    // A main count beyond the record still gives one value per draw, and a negative one counts
    // nothing.
    EXPECT_EQ(group_count_series(h.view(), 99, {1}).values.size(), 3u);
    EXPECT_EQ(tail_count_series(h.view(), -3, {1}, false).values,
              (std::vector<std::int32_t>{0, 0, 0}));
}

TEST(HelperSeries, Captions) {
    // Group numbers are shown with two digits and tail digits as they are.
    EXPECT_EQ(group_count_caption({1, 5, 12}), "号码组：01 05 12 的出现奖号个数走势图（过滤助手）");
    EXPECT_EQ(tail_count_caption({0, 3}), "尾号组：0 3 的出现尾号个数走势图（过滤助手）");
}

}  // namespace
}  // namespace duzuvad
