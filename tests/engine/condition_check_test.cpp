/*
 * Checks condition_check, which judges one stored draw against a FilterConditions set. It writes
 * one 正确 or 错误 line per applied condition, then the tolerance summary, in the chosen display mode.
 * The fixture builds five super-lotto draws, each shaped to trip the equal-gap, run or history
 * exclusion, and report() asserts success before returning the text. A randomized test ties the
 * check to run_plain_filter: with nothing tolerated, a draw has no wrong line exactly when the
 * filter keeps it.
 */
#include <gtest/gtest.h>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/filter/condition_check.h"
#include "engine/filter/filter_run.h"
#include "tests/engine/filter_fixtures.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

using namespace filter_fixtures;

class ConditionCheck : public ::testing::Test {
protected:
    ConditionCheck() : ws(dir.path()) {
        ws.cur = super_lotto();
        add(2021001, {1, 5, 9, 20, 33});
        add(2021002, {3, 8, 13, 18, 23});   // equal gaps
        add(2021003, {1, 2, 3, 4, 9});      // a run of four
        add(2021004, {3, 8, 13, 18, 23});   // equal to 2021002
        add(2021005, {5, 14, 20, 25, 31});  // sum 95
    }
    void add(std::int32_t issue, std::vector<int> main) {
        ws.s_dm.append();
        DrawRecord& r = ws.s_dm.record_for_write(ws.s_dm.record_count());
        r[0] = issue;
        // Fields 1..5 take the five main numbers in the order given.
        for (int i = 0; i < 5; ++i)
            r[static_cast<std::size_t>(1 + i)] = main[static_cast<std::size_t>(i)];
        // Fields 6 and 7 are the same in every draw, so only the main numbers tell the records
        // apart.
        r[6] = 1;
        r[7] = 2;
    }
    std::string report(std::int32_t issue, CheckDisplay display) {
        ConditionCheckReport r = condition_check(ws, c, issue, display);
        EXPECT_TRUE(r.ok) << r.message;
        return r.text;
    }

    TempDir dir;
    Workspace ws;
    FilterConditions c;
};

TEST_F(ConditionCheck, JudgesEachLine) {
    c.set_enabled(25, true);
    std::vector<std::int32_t> sums;
    for (int v = 90; v <= 110; ++v)
        sums.push_back(v);
    // Sums 90..110 include 2021005's sum of 95, so the 和值 line is judged right.
    c.set_values(25, sums);
    c.set_enabled(6, true);  // 重号个数 against the draw before: 2021004 shares 5? no: none
    c.set_values(6, {0});
    NumberFlags banker{};
    banker[7] = true;
    // Banker 7 is absent from 05 14 20 25 31, so the 胆码 line reads wrong.
    c.set_bankers(banker, 5);
    c.no_equal_gaps = c.no_special_runs = c.no_history = true;
    c.custom_enabled = true;
    // The repeat count of 2021005 against 2021004 is zero, so this formula divides by zero and its
    // line carries the formula error.
    c.custom.add("z_hz/z_cmgs", {1}, false);  // no repeats: division by zero
    c.custom.add("z_hz", {}, true);
    c.total = {true, 0, 2};
    std::string all = report(2021005, CheckDisplay::all);
    const std::string sum_line = "正确 和值：90，91，";
    EXPECT_NE(all.find(sum_line), std::string::npos) << all;
    EXPECT_NE(all.find("正确 重号个数：0，\n"), std::string::npos);
    EXPECT_NE(all.find("错误 胆码：7，\n"), std::string::npos);
    EXPECT_NE(all.find("错误 自定义指标1（z_hz/z_cmgs）：1，（公式有误:除数不能为0）\n"),
              std::string::npos)
        << all;
    // An entry without values ends the filter's custom checks: it and what follows reject nothing.
    EXPECT_NE(all.find("正确 自定义指标2（z_hz）：（容错）\n"), std::string::npos) << all;
    EXPECT_NE(all.find("正确 去除等间距组合\n正确 去除特殊连号\n"), std::string::npos);
    EXPECT_NE(all.find("已设定了容错个数\n0<=总容错<=2\n"), std::string::npos);

    // Each exclusion is tried on the draw built to break it: the gaps of 5 in 2021002, the run 1 2
    // 3 4 in 2021003, and 2021004 repeating 2021002.
    EXPECT_NE(report(2021002, CheckDisplay::all).find("错误 去除等间距组合"), std::string::npos);
    EXPECT_NE(report(2021003, CheckDisplay::all).find("错误 去除特殊连号"), std::string::npos);
    EXPECT_NE(report(2021004, CheckDisplay::all).find("错误 不允许和历史数据相同"),
              std::string::npos);
    // Only earlier draws count as history: 2021002 passes, although 2021004 repeats it later.
    EXPECT_NE(report(2021002, CheckDisplay::all).find("正确 不允许和历史数据相同"),
              std::string::npos);
    // An issue that is not in the store makes the check fail instead of producing a report.
    EXPECT_FALSE(condition_check(ws, c, 2030001, CheckDisplay::all).ok);
}

// A condition on a position the type lacks has no value at any draw: refused by name, as a run is.
TEST_F(ConditionCheck, RefusesConditionsOnPositionsTheTypeLacks) {
    c.set_enabled(25, true);
    c.set_values(25, {95});
    c.set_enabled(93, true);  // 主号六
    c.set_values(93, {20});
    ConditionCheckReport r = condition_check(ws, c, 2021005, CheckDisplay::all);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "条件“主号六”不适用于当前彩种（每注只有5个主号），请先取消该条件再检验");
    // Enabled without values it is not applied, so nothing is refused.
    c.set_values(93, {});
    EXPECT_TRUE(condition_check(ws, c, 2021005, CheckDisplay::all).ok);
}

TEST_F(ConditionCheck, DisplayModesChooseTheJudgedLines) {
    c.set_enabled(2, true);  // 奇数个数 of 05 14 20 25 31: 3
    c.set_values(2, {3});
    c.set_enabled(1, true);  // 大数个数: 20 25 31 exceed 17
    c.set_values(1, {1});
    c.total = {true, 0, 3};
    const std::string common = "\n指标过滤设置：\n\n";
    const std::string tail = "\n已设定了容错个数\n0<=总容错<=3\n";
    struct Case {
        CheckDisplay display;
        std::string text;
    };
    // Lines follow slot order, not the order conditions were enabled: 大数个数 (slot 1) comes before
    // 奇数个数 (slot 2). Only all mode adds the selectable and banker lines, and only_wrong and closed
    // give identical text here.
    const Case cases[] = {
        {CheckDisplay::all, "正确 可选红号：" +
                                [] {
                                    std::string s;
                                    for (int n = 1; n <= 35; ++n)
                                        s += std::to_string(n) + "，";
                                    return s;
                                }() +
                                "\n正确 胆码：\n" + common +
                                "错误 大数个数：1，\n正确 奇数个数：3，\n" + tail},
        {CheckDisplay::only_wrong, common + "错误 大数个数：1，\n" + tail},
        {CheckDisplay::closed, common + "错误 大数个数：1，\n" + tail},
    };
    for (const Case& k : cases)
        EXPECT_EQ(report(2021005, k.display), k.text) << static_cast<int>(k.display);
    std::string right = report(2021005, CheckDisplay::only_right);
    EXPECT_EQ(right.find("错误"), std::string::npos);
    EXPECT_NE(right.find("正确 奇数个数：3，"), std::string::npos);

    ConditionCheckReport r = condition_check(ws, c, 2021005, CheckDisplay::only_wrong);
    // The database folder must exist before writing; an empty return string means success.
    std::filesystem::create_directories(dir.path() / "database");
    ASSERT_EQ(write_condition_check(dir.path(), r), "");
    // The file is GBK with CRLF line ends, so it is converted back to UTF-8 before comparing.
    EXPECT_EQ(
        gbk_to_utf8(*read_file_bytes(dir.path() / "database/showcond.txt")),
        "\r\n指标过滤设置：\r\n\r\n错误 大数个数：1，\r\n\r\n已设定了容错个数\r\n0<=总容错<=3\r\n");
}

// With nothing tolerated, a draw has no wrong line exactly when a filter run at its issue keeps
// it.
TEST(ConditionCheckAgainstTheFilter, RightMeansTheFilterKeepsTheDraw) {
    // A fixed seed keeps the 60 rounds reproducible.
    std::mt19937 rng(77);
    TempDir dir;
    Workspace ws(dir.path());
    ws.cur = super_lotto();
    std::vector<DrawRecord> history = random_history(rng, ws.cur, 40);
    for (std::size_t n = 1; n < history.size(); ++n) {
        ws.s_dm.append();
        ws.s_dm.record_for_write(ws.s_dm.record_count()) = history[n];
    }
    const int slots[] = {1, 2, 5, 6, 14, 25, 26, 37, 42, 88, 121, 131, 133};
    int kept = 0, dropped = 0;
    for (int round = 0; round < 60; ++round) {
        // Draws 10..39 all have at least nine earlier draws, for conditions that read the history.
        const int at = 10 + round % 30;
        const DrawRecord& draw = history[static_cast<std::size_t>(at)];
        FilterConditions c;
        NumberFlags sel{};
        std::vector<int> main;
        // Every number of the draw is selectable, plus one rotating extra, so the selectable list
        // never drops the draw by itself.
        for (int i = 1; i <= 5; ++i) {
            main.push_back(draw[static_cast<std::size_t>(i)]);
            sel[static_cast<std::size_t>(draw[static_cast<std::size_t>(i)])] = true;
        }
        sel[static_cast<std::size_t>(1 + round % 35)] = true;
        c.set_selectable(sel);
        for (int j = 0; j < 3; ++j) {
            // Offsets 0, 5 and 10 stay distinct modulo 13, so each round enables three different
            // slots.
            int slot = slots[(round * 3 + j * 5) % std::size(slots)];
            c.set_enabled(slot, true);
            // v is the draw's true value. About one list in six becomes {v+1, v+2}, which misses v
            // and should drop the draw; the others hold v.
            std::int32_t v =
                value(ws.indicator_context(), main_condition_slot(slot)->code, ws.s_dm.view_at(at));
            // Now and then an empty list, which the filter does not apply.
            if (rng() % 8 == 0)
                c.set_values(slot, {});
            else
                c.set_values(slot, {v + (rng() % 6 == 0 ? 1 : 0), v + 2});
        }
        c.no_equal_gaps = c.no_special_runs = c.no_history = round % 2 == 0;
        c.self_enabled = true;
        // The draw holds both numbers of this set, so a wanted count of 1 (one round in four)
        // rejects it.
        c.add_self_set({main[0], main[1]}, {rng() % 4 == 0 ? 1 : 2}, false);
        if (round % 5 == 0) {
            // As a loaded file may carry it: an entry without counts.
            std::vector<SelfSetEntry> entries = c.self_sets();
            entries.push_back(SelfSetEntry{{main[2]}, {}, false, ""});
            c.load_self_sets(entries);
        }
        c.custom_enabled = round % 3 == 0;
        if (c.custom_enabled) {
            c.custom.add("z_hz", {}, false);
            c.custom.add("z_hz", {0}, false);  // never asked: it follows an entry without values
        }

        ConditionCheckReport r = condition_check(ws, c, draw[0], CheckDisplay::only_wrong);
        ResultStore store;
        RunSettings s;
        s.filter_issue = draw[0];
        run_plain_filter(ws, c, store, s);
        bool found = false;
        // The store holds sorted number lists, so the draw's numbers are sorted before comparing.
        for (int i = 1; i <= store.count(); ++i)
            found = found || store.at(i).numbers() == [&] {
                std::vector<int> sorted = main;
                std::sort(sorted.begin(), sorted.end());
                return sorted;
            }();
        EXPECT_EQ(r.text.find("错误") == std::string::npos, found) << "round " << round << r.text;
        (found ? kept : dropped) += 1;
    }
    // Both outcomes must occur often enough for the equivalence to be tested in both directions.
    EXPECT_GT(kept, 5);
    EXPECT_GT(dropped, 5);
}

}  // namespace
}  // namespace duzuvad
