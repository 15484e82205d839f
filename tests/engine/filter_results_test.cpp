/*
 * Tests for the result side of the filter: combination ranks, store edits, paging, text files of
 * results, prize checks, removal lists, typed combinations, the print file, mapping results back,
 * and the predict draw record. Each test builds its stores through store_of, which sizes the store
 * from the first row, and reads them back in order through rows_of.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/filter/prize_check.h"
#include "engine/filter/result_files.h"
#include "engine/filter/result_list.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

Combination combo(std::vector<int> n) {
    return make_combination(n);
}

ResultStore store_of(const std::vector<std::vector<int>>& rows) {
    ResultStore s;
    // The row width is taken from the first row, so rows must not be empty.
    s.clear(static_cast<int>(rows.front().size()));
    for (const auto& r : rows)
        s.append(combo(r));
    return s;
}

std::vector<std::vector<int>> rows_of(const ResultStore& s) {
    std::vector<std::vector<int>> out;
    for (int i = 1; i <= s.count(); ++i)
        out.push_back(s.at(i).numbers());
    return out;
}

// Every k-subset of 1..49, for k from 1 to 7, must rank below C(49, k) and decode back to itself.
// The lowest subset ranks 0 and the highest ranks last.
TEST(CombinationRank, EveryRankStaysBelowTheBinomialAndComesBack) {
    std::mt19937 rng(7);
    for (int k = 1; k <= 7; ++k) {
        for (int trial = 0; trial < 2000; ++trial) {
            std::vector<int> all(49);
            for (int i = 0; i < 49; ++i)
                all[static_cast<std::size_t>(i)] = i + 1;
            std::shuffle(all.begin(), all.end(), rng);
            std::vector<int> pick(all.begin(), all.begin() + k);
            std::sort(pick.begin(), pick.end());
            Combination c = combo(pick);
            std::uint32_t r = combination_rank(c);
            ASSERT_LT(r, binomial(49, k));
            ASSERT_EQ(combination_at_rank(r, k), c) << k;
        }
    }
    EXPECT_EQ(combination_rank(combo({1, 2, 3, 4, 5, 6, 7})), 0u);
    EXPECT_EQ(combination_rank(combo({43, 44, 45, 46, 47, 48, 49})), binomial(49, 7) - 1);
}

TEST(ResultStore, EditsKeepNumbersHitsAndFailureSlots) {
    ResultStore s = store_of({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}});
    s.append(combo({4, 5, 6, 7, 8}), 1280);  // a slot beyond 8 bits stays whole
    s.set_hits(2, 3);
    EXPECT_EQ(s.failure_slot(4), 1280);
    EXPECT_EQ(s.failure_slot(1), 0);
    // Rows are now D, B, C, A. replace_with_last then moves A into slot 1 and drops the last row,
    // so B keeps its 3 hits at index 2.
    s.swap(1, 4);
    EXPECT_EQ(s.at(1), combo({4, 5, 6, 7, 8}));
    EXPECT_EQ(s.failure_slot(1), 1280);
    s.replace_with_last(1);  // the last result takes its place
    EXPECT_EQ(rows_of(s),
              (std::vector<std::vector<int>>{{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}}));
    EXPECT_EQ(s.hits(2), 3);
    s.remove(1);
    EXPECT_EQ(s.at(1), combo({2, 3, 4, 5, 6}));
    // After remove, later rows shift down with their hits: B is now row 1 and still has 3 hits.
    EXPECT_EQ(s.hits(1), 3);
    EXPECT_EQ(s.count(), 2);
}

TEST(ResultList, PagesOfTenThousand) {
    EXPECT_EQ(result_page_count(0), 0);
    EXPECT_EQ(result_page_count(10000), 1);
    // 20001 results fill two pages of 10000 and one more page holding only result 20001.
    EXPECT_EQ(result_page_count(20001), 3);
    PageRows last = result_page_rows(20001, 3);
    EXPECT_EQ(last.first, 20001);
    EXPECT_EQ(last.last, 20001);
    EXPECT_EQ(result_index(2, 5), 10005);
    EXPECT_EQ(result_page_label(1, 3), "第1页/ 3页");
    EXPECT_EQ(result_row_label(20001), "第20001条");
}

TEST(ResultFiles, SaveThenLoadGivesTheSameResults) {
    TempDir dir;
    ResultStore s = store_of({{3, 7, 15, 22, 31}, {1, 2, 3, 4, 5}});
    auto file = dir.path() / "r.txt";
    ASSERT_EQ(write_main_results(file, s), "");
    // Each number is written with two digits and a trailing space, and each line ends with CRLF.
    EXPECT_EQ(*read_file_bytes(file), "03 07 15 22 31 \r\n01 02 03 04 05 \r\n");
    ResultStore loaded;
    ASSERT_TRUE(read_main_results(file, 5, {1, 35}, loaded).ok);
    EXPECT_EQ(rows_of(loaded), rows_of(s));
}

TEST(ResultFiles, BadFilesLeaveTheStoreAlone) {
    TempDir dir;
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"01 02 03\r\n04 05\r\n", ""},  // a short line borrows from the next
        {"01 02 03 04 40\r\n", "第1组号码有误：号码40不在1到35之间"},
        {"01 02 03 04 05\r\n06 07 07 08 09\r\n", "第2组号码有误：号码07重复"},
        {"01 02 03 04 05 06\r\n", "组号文件最后一组号码不完整"},
        {"01 02 x3 04 05\r\n", "组号文件中有不是号码的内容：x3"},
    };
    for (const Case& c : cases) {
        auto file = dir.path() / "in.txt";
        write_file_atomically(file, c.text);
        ResultStore s = store_of({{9, 10, 11, 12, 13}});
        LoadOutcome r = read_main_results(file, 5, {1, 35}, s);
        EXPECT_EQ(r.message, c.message) << c.text;
        // A successful read replaces the old contents; a failed read keeps them.
        if (r.ok)
            EXPECT_EQ(rows_of(s), (std::vector<std::vector<int>>{{1, 2, 3, 4, 5}}));
        else
            EXPECT_EQ(rows_of(s), (std::vector<std::vector<int>>{{9, 10, 11, 12, 13}}));
    }
}

TEST(PrizeCheck, HitsThenStableOrderHighestFirst) {
    std::vector<std::vector<int>> rows;
    for (int i = 1; i <= 20; ++i)
        rows.push_back({i, i + 1, i + 2, i + 3, i + 4});
    ResultStore s = store_of(rows);
    // A row's hits are its overlap with 17..21. Rows 16 and 18 both have 4 hits, and rows 1 to 12
    // have none.
    check_main_prize(s, {17, 18, 19, 20, 21});  // result 17 equals the draw
    EXPECT_TRUE(s.prize_checked);
    EXPECT_EQ(s.at(1), combo({17, 18, 19, 20, 21}));
    EXPECT_EQ(s.hits(1), 5);
    EXPECT_EQ(s.at(2), combo({16, 17, 18, 19, 20}));  // 4 hits: 16 and 18 keep their order
    EXPECT_EQ(s.at(3), combo({18, 19, 20, 21, 22}));
    // Sorting is stable, so among the zero-hit rows 1 to 12, row 12 stays last.
    EXPECT_EQ(s.at(20), combo({12, 13, 14, 15, 16}));  // the last of the zero hits
    EXPECT_EQ(s.hits(20), 0);
}

TEST(PrizeCheck, PairedLevels) {
    struct Case {
        int h, s;
        const char* text;
    };
    const Case cases[] = {{5, 2, "一等奖"}, {5, 0, "三等奖"}, {4, 0, "六等奖"}, {3, 2, "六等奖"},
                          {2, 2, "七等奖"}, {0, 2, "八等奖"}, {1, 1, "未中奖"}, {2, 0, "未中奖"}};
    for (const Case& c : cases)
        EXPECT_EQ(paired_level_text(paired_level(c.h, c.s)), c.text) << c.h << "+" << c.s;

    PairedResults r;
    auto entry = [](std::vector<int> m, int s1, int s2) {
        PairedEntry e;
        e.main = make_combination(m);
        e.special = {static_cast<std::uint8_t>(s1), static_cast<std::uint8_t>(s2)};
        e.special_count = 2;
        return e;
    };
    r.items = {entry({1, 2, 3, 4, 5}, 1, 2), entry({1, 2, 3, 4, 6}, 3, 4),
               entry({1, 2, 30, 31, 32}, 1, 2), entry({1, 2, 3, 4, 5}, 3, 4)};
    // Items come back ordered by level: 5+2 gives level 1, 5+0 level 3, 4+0 level 6 and 2+2 level
    // 7.
    check_paired_prize(r, {{1, 2, 3, 4, 5}, {1, 2}});
    std::vector<int> levels;
    for (const auto& e : r.items)
        levels.push_back(e.level);
    EXPECT_EQ(levels, (std::vector<int>{1, 3, 6, 7}));
    EXPECT_EQ(paired_prize_memo(r),
              "一等奖:1个;二等奖:0个;三等奖:1个;四等奖:0个;五等奖:0个;六等奖:1个;七等奖:1个;"
              "八等奖:0个;未中奖:0个");
}

TEST(ResultList, RemovalListRemovesEveryCopyAndKeepsOrder) {
    ResultStore s = store_of({{1, 3, 6, 7, 9}, {2, 3, 4, 5, 6}, {1, 3, 6, 7, 9}, {3, 4, 5, 6, 7}});
    s.set_hits(2, 4);
    RemovalList list = parse_removal_list("01 03 06 07 09\r\n 05 06 07 08 09 \r\n", 5);
    ASSERT_EQ(list.message, "");
    // Both copies of 1-3-6-7-9 are removed; the second listed line matches nothing, so the count
    // is 2.
    EXPECT_EQ(remove_listed(s, list), 2);
    EXPECT_EQ(rows_of(s), (std::vector<std::vector<int>>{{2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}}));
    // Unlike remove, the 4 hits set on row B do not move with it to index 1.
    EXPECT_EQ(s.hits(1), 0);

    EXPECT_EQ(parse_removal_list("01 03 06 07 09\n01 03 06 07\n", 5).message,
              "第2行号码组有误，请正确填入");
    EXPECT_EQ(parse_removal_list("01 03 06 07 09\n\n", 5).message, "第2行号码组有误，请正确填入");
    // Each line is trimmed, empty lines are dropped, and the rest are joined with LF.
    EXPECT_EQ(trimmed_lines("  01 02 \r\n\r\n03 04\r\n"), "01 02\n03 04\n");
}

TEST(ResultList, TypedCombinationsAreCheckedAndSorted) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"09-03-15-22-31", ""},
        {"09-03-15-22", "组号应有5个号码"},
        {"09-03-15-22-36", "号码36不在1到35之间"},
        {"09-03-15-22-09", "号码09重复"},
        {"09-0x-15-22-31", "号码0x不是数字"},
    };
    for (const Case& c : cases) {
        TypedCombination t = parse_typed_combination(c.text, 5, {1, 35});
        EXPECT_EQ(t.message, c.message) << c.text;
        EXPECT_EQ(t.combination.has_value(), std::string(c.message).empty());
    }
    // The numbers are dash-separated in any order, and the result is sorted.
    EXPECT_EQ(parse_typed_combination("09-03-15-22-31", 5, {1, 35}).combination,
              combo({3, 9, 15, 22, 31}));
}

TEST(ResultList, PrintFileCutsTheLabelAtTwelveBytes) {
    TempDir dir;
    auto file = dir.path() / "temppadnote.txt";
    ASSERT_EQ(write_print_file(
                  file, 2,
                  [](int i) {
                      return std::vector<int>{i, 10};
                  },
                  true),
              "");
    std::string text = gbk_to_utf8(*read_file_bytes(file));
    // In GBK each CJK character takes two bytes, so the label plus seven spaces fills 12 bytes.
    // Each number then sits right-aligned in 8 columns.
    EXPECT_EQ(text,
              "记录号          红号一  红号二  红号三  红号四  红号五  红号六  红号七\r\n"
              "第1条" +
                  std::string(7, ' ') +
                  "      01      10\r\n"
                  "第2条" +
                  std::string(7, ' ') + "      02      10\r\n");
}

TEST(ResultList, MapBackThroughThePermutation) {
    ResultStore s = store_of({{1, 2, 3, 4, 5}});
    std::vector<int> list;  // rank n is the real number 36 - n
    for (int n = 1; n <= 35; ++n)
        list.push_back(36 - n);
    // Rank n maps to 36 − n, so 1..5 becomes 35..31, sorted as 31..35.
    ASSERT_EQ(map_results_back(s, list, 35), "");
    EXPECT_EQ(s.at(1), combo({31, 32, 33, 34, 35}));
    list[1] = list[0];  // not a permutation: nothing changes
    EXPECT_NE(map_results_back(s, list, 35), "");
    EXPECT_EQ(s.at(1), combo({31, 32, 33, 34, 35}));
}

TEST(ResultList, PredictDrawIsOverwrittenOrAppended) {
    t_s_dm store;
    store.append();
    store.record_for_write(1)[0] = 2020001;
    // Appended after record 1 with kPredictIssue. The main numbers take fields 1 to 5 and the
    // specials fields 6 and 7.
    put_predict_draw(store, {3, 7, 15, 22, 31}, {1, 2}, 5);
    ASSERT_EQ(store.record_count(), 2);
    EXPECT_EQ(store.record(2)[0], kPredictIssue);
    EXPECT_EQ(store.record(2)[5], 31);
    EXPECT_EQ(store.record(2)[7], 2);
    put_predict_draw(store, {}, {4, 9}, 5);  // the back-area version keeps the main numbers
    ASSERT_EQ(store.record_count(), 2);
    EXPECT_EQ(store.record(2)[1], 3);
    EXPECT_EQ(store.record(2)[6], 4);
    // Clearing drops the predict record and returns true; with no predict record it returns false.
    EXPECT_TRUE(clear_predict_draw(store));
    EXPECT_EQ(store.record_count(), 1);
    EXPECT_FALSE(clear_predict_draw(store));
}

}  // namespace
}  // namespace duzuvad
