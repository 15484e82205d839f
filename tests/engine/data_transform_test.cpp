/*
 * Tests the recency-list transform on a small store. shuffle_numbers reorders a vector using a
 * parameter. recency_lists builds one ordering of 1-35 per draw, with lists indexed by draw
 * number. recode_history rewrites stored main numbers as their positions in the previous draw's
 * list. real_number and recoded_number convert values between the two forms. Before each test, the
 * fixture imports three draws into a fresh store in a temporary folder.
 */
#include "engine/maintenance/data_transform.h"

#include <gtest/gtest.h>

#include "engine/data/shipped_types.h"
#include "engine/maintenance/draw_text.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

TEST(DataTransform, Shuffle) {
    std::vector<int> v{1, 2, 3, 4, 5};
    // With parameter 3, the values 1 2 3 4 5 end as 3 2 5 4 1. The same order reappears later as
    // the head of recency list 2.
    shuffle_numbers(v, 3);
    EXPECT_EQ(v, (std::vector<int>{3, 2, 5, 4, 1}));
    std::vector<int> two{7, 9};  // no third position: only the tail rule, which has nothing to do
    shuffle_numbers(two, 3);
    EXPECT_EQ(two, (std::vector<int>{7, 9}));
    std::vector<int> one{4};
    // A single value with parameter 1 comes back unchanged.
    shuffle_numbers(one, 1);
    EXPECT_EQ(one, (std::vector<int>{4}));
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        type = home_game_type();
        store.set_file_name(dir.path() / "h.rec");
        // Each line holds an issue, five main numbers and two specials. The true flag says the
        // specials are present.
        ParsedDraws p = parse_draw_text(
            "2020001 01 02 03 04 05 01 02\n2020002 06 07 08 09 10 03 04\n"
            "2020003 01 06 20 30 35 05 06\n",
            {type, true});
        // The true flag replaces whatever the store held, so each test starts from exactly these
        // three draws.
        import_draws(store, p.draws, true);
    }
    TempDir dir;
    t_s_dm store;
    CurrentType type;
};

TEST_F(TransformTest, RecencyListsPutTheLastDrawFirst) {
    // Style 1 is used here. List 1 has no draw before it, so it is plain ascending. Each later
    // list starts with the previous draw's numbers and then continues with the rest of the list
    // before it.
    auto lists = recency_lists(store, type, 1);
    std::vector<int> ascending;
    for (int x = 1; x <= 35; ++x)
        ascending.push_back(x);
    EXPECT_EQ(lists[1], ascending);
    // Draw 1 shuffled with b = 3: 3 2 5 4 1, then the numbers never drawn.
    EXPECT_EQ(std::vector<int>(lists[2].begin(), lists[2].begin() + 6),
              (std::vector<int>{3, 2, 5, 4, 1, 6}));
    // Each list is a full permutation of 1-35, not only the numbers drawn so far.
    EXPECT_EQ(lists[3].size(), 35u);
    // Draw 2 shuffled: 8 7 6 9 10 → 8 10 6 9 7 → (no change) → 8 10 9 6 7.
    EXPECT_EQ(std::vector<int>(lists[3].begin(), lists[3].begin() + 10),
              (std::vector<int>{8, 10, 9, 6, 7, 3, 2, 5, 4, 1}));
}

TEST_F(TransformTest, RecodingUsesThePreviousList) {
    auto lists = recency_lists(store, type, 1);
    // The cursor is placed on record 2 so the test can check that recoding puts it back
    // afterwards.
    store.go_to(2);
    recode_history(store, type, lists);
    EXPECT_EQ(store.rec_no(), 2);
    EXPECT_EQ(store.record(1)[1], 1);  // the first draw keeps its numbers
    // Draw 2's first number, 6, sits at position 6 in the ascending list 1, so it is stored as 6.
    EXPECT_EQ(store.record(2)[1], 6);  // L(1) is ascending: real value - 1 + 1
    EXPECT_EQ(store.record(2)[6], 3);  // specials untouched
    // Draw 3 with L(2) = 3 2 5 4 1 6 7 ...: 1→5, 6→6, 20→20, 30→30, 35→35.
    EXPECT_EQ((std::vector<int>(store.record(3).begin() + 1, store.record(3).begin() + 6)),
              (std::vector<int>{5, 6, 20, 30, 35}));
    // Recoding and then decoding returns every value in 1-35. A value not in the list, such as 99,
    // passes through unchanged.
    for (int x = 1; x <= 35; ++x)
        EXPECT_EQ(real_number(lists[3], recoded_number(lists[3], x)), x);
    EXPECT_EQ(real_number(lists[3], 99), 99);
}

TEST_F(TransformTest, ShuffledStylesAreStillPermutations) {
    // Styles 2 to 4 are checked only for being permutations of 1-35, on each of the three lists.
    for (int style = 2; style <= 4; ++style) {
        auto lists = recency_lists(store, type, style);
        for (int k = 1; k <= 3; ++k) {
            std::vector<int> sorted = lists[static_cast<std::size_t>(k)];
            std::sort(sorted.begin(), sorted.end());
            for (int x = 1; x <= 35; ++x)
                EXPECT_EQ(sorted[static_cast<std::size_t>(x - 1)], x);
        }
    }
}

}  // namespace
}  // namespace duzuvad
