/*
 * Exercises the extra trend charts on a four-draw history of five mains from 1..35 and two
 * specials. It covers the comprehensive table of feature codes and gaps, the association table
 * that pairs each matching draw with the draw after it, pair counting over a span, the feature
 * chart layout with its marks and picks, and the field-style files on disk. Each test builds its
 * tables from an IndicatorContext and a DrawView, then checks headings, cell text and mark columns
 * against numbers worked by hand from the fixture draws.
 */
#include "engine/trends/more_charts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/data/file_io.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// Builds a game type with the given main count drawn from 1..top and the given special count drawn
// from 1..12; specials are switched on only when that count is above zero.
CurrentType type_of(int mains, int top, int specials) {
    CurrentType t;
    t.cur_zhgs = mains;
    t.cur_zh_from = 1;
    t.cur_zh_to = top;
    t.cur_fhgs = specials;
    t.cur_spec_from = 1;
    t.cur_spec_to = 12;
    t.cur_hasspec = specials > 0;
    t.zh_label = "主号";
    t.spec_label = "副号";
    return t;
}

// Field 0 holds the issue, and the numbers fill fields 1 onward in the order given, mains then
// specials; fields past the list stay zero.
DrawRecord draw(std::int32_t issue, std::vector<int> numbers) {
    DrawRecord d{};
    d[0] = issue;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        d[i + 1] = numbers[i];
    return d;
}

// Puts an empty slot 0 in front of the draws so the first draw is record 1, as RecordSpan counts;
// count() leaves that slot out and all() spans records 1 through count().
struct History {
    std::vector<DrawRecord> slots{DrawRecord{}};
    explicit History(std::vector<DrawRecord> draws) {
        slots.insert(slots.end(), draws.begin(), draws.end());
    }
    int count() const { return static_cast<int>(slots.size()) - 1; }
    DrawView view() const { return DrawView{slots.data(), count(), count()}; }
    RecordSpan all() const { return RecordSpan{1, count()}; }
};

// Five of 1..35 and two specials, four draws.
struct Fixture {
    IndicatorContext ctx{type_of(5, 35, 2), ColdHotSettings{}};
    History history{{
        draw(2007001, {7, 12, 20, 28, 33, 3, 9}),
        draw(2007002, {1, 7, 15, 22, 35, 7, 11}),
        draw(2007003, {2, 9, 17, 24, 30, 1, 2}),
        draw(2007004, {5, 6, 7, 31, 34, 4, 12}),
    }};
};

TEST(MoreCharts, GapsAndFeatureCodes) {
    const Fixture f;
    // |n(k+1) − n(k)| − 1, and round the end M + n(1) − n(N) − m.
    EXPECT_EQ(zhxt_gaps(f.ctx.type, f.history.slots[1]), (std::vector<int>{4, 7, 7, 4, 8}));
    // For 01 07 15 22 35 the wrap is 35 + 1 − 35 − 1 = 0, so a draw holding both ends has no gap
    // round the end.
    EXPECT_EQ(zhxt_gaps(f.ctx.type, f.history.slots[2]), (std::vector<int>{5, 7, 6, 12, 0}));

    struct Case {
        const char* feature;
        bool tails;
        int value;
        int code;
    };
    // 35 numbers: small 1..17, big 18..35; zones 1..11, 12..23, 24..35.
    const Case cases[] = {
        {"大小", false, 17, 0},   {"大小", false, 18, 1},   {"大小", false, 0, 0},
        {"大中小", false, 11, 0}, {"大中小", false, 12, 1}, {"大中小", false, 24, 2},
        {"奇偶", false, 7, 0},    {"奇偶", false, 0, 1},    {"质合", false, 1, 0},
        {"质合", false, 9, 1},    {"质合", false, 0, 1},    {"除三余数", false, 8, 2},
        {"除10", false, 27, 7},   {"大小", true, 4, 0},     {"大小", true, 5, 1},
        {"大中小", true, 2, 0},   {"大中小", true, 5, 1},   {"大中小", true, 6, 2},
    };
    // Zero counts as small, as even and as composite, while 1 counts on the prime side; with tails
    // the value is one digit, so 4 is small and 5 big, and 2, 5 and 6 fall in the three zones in
    // turn.
    for (const Case& c : cases) {
        const std::optional<ZhxtFeature> feature = zhxt_feature_of(c.feature);
        ASSERT_TRUE(feature) << c.feature;
        EXPECT_EQ(zhxt_code(f.ctx.partitions, *feature, c.tails, c.value), c.code)
            << c.feature << " " << c.value;
    }
    // Only the listed divisors give a feature: neither 11 nor 2 is accepted.
    EXPECT_FALSE(zhxt_feature_of("除11"));
    EXPECT_FALSE(zhxt_feature_of("除2"));
}

TEST(MoreCharts, ComprehensiveRowsWithTailsAndHiddenGaps) {
    const Fixture f;
    // Draw 2 alone, coded big or small, with no tails and the gaps shown.
    const ZhxtTable plain = build_zhxt(f.ctx, f.history.view(), RecordSpan{2, 2},
                                       ZhxtOptions{*zhxt_feature_of("大小"), false, false});
    EXPECT_EQ(plain.headings, (std::vector<std::string>{
                                  "期号", "开奖号码", "间隔数", "主号1", "主号2", "主号3", "主号4",
                                  "主号5", "主号间1", "主号间2", "主号间3", "主号间4", "主号间5"}));
    ASSERT_EQ(plain.rows.size(), 1u);
    // Numbers print as two digits, and the first special carries a leading minus that separates it
    // from the mains.
    EXPECT_EQ(plain.rows[0].draw, "01 07 15 22 35 -07 11");
    EXPECT_EQ(plain.rows[0].gaps, "05 07 06 12 00");
    // Ten codes, five mains then five gaps: 01 07 15 are small and 22 35 big, while every gap of 5
    // 7 6 12 0 is at most 17 and so small.
    EXPECT_EQ(plain.rows[0].codes, (std::vector<int>{0, 0, 0, 1, 1, 0, 0, 0, 0, 0}));

    const ZhxtTable tails = build_zhxt(f.ctx, f.history.view(), RecordSpan{2, 2},
                                       ZhxtOptions{*zhxt_feature_of("奇偶"), true, false});
    // With tails the specials gain columns too, so index 8 is the first special tail and the gap
    // tails close the row.
    EXPECT_EQ(tails.headings[2], "间隔数的尾");
    EXPECT_EQ(tails.headings[8], "副号1尾");
    EXPECT_EQ(tails.headings.back(), "主号间5尾");
    // Tail gaps print as single digits joined by two spaces instead of two-digit fields.
    EXPECT_EQ(tails.rows[0].gaps, "5  7  6  2  0");
    // Tails 1 7 5 2 5 | 7 1, gap tails 5 7 6 2 0.
    EXPECT_EQ(tails.rows[0].codes, (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1}));

    const ZhxtTable hidden = build_zhxt(f.ctx, f.history.view(), f.history.all(),
                                        ZhxtOptions{*zhxt_feature_of("大小"), false, true});
    // The last option hides the gaps: codes start at column 2 and each row carries only the five
    // main codes.
    EXPECT_EQ(hidden.feature_first, 2);
    EXPECT_EQ(hidden.headings.size(), 7u);
    EXPECT_EQ(hidden.rows.size(), 4u);
    EXPECT_EQ(hidden.rows[0].codes.size(), 5u);
}

TEST(MoreCharts, AssociationWithEveryListAtAll) {
    const Fixture f;
    // Default conditions keep every draw; only the last draw has no following draw, so next_rows
    // is one less.
    const GlfxTable t = build_glfx(f.ctx, f.history.view(), f.history.all(), GlfxConditions{});
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(t.next_rows, 3);
    EXPECT_FALSE(t.rows.back().next);
    // Each half holds the issue, five mains and two specials; the second half, from index 8,
    // repeats them for the next draw.
    EXPECT_EQ(t.half_columns, 8);
    EXPECT_EQ(t.headings[0], "本期期号");
    EXPECT_EQ(t.headings[8], "下期期号");
    EXPECT_EQ(t.headings[7], "副号2");
    EXPECT_EQ(t.cell(0, 0), "2007001");
    EXPECT_EQ(t.cell(0, 1), "07");
    EXPECT_EQ(t.cell(0, 8), "2007002");
    // The last row has no next draw, so its next half is empty text.
    EXPECT_EQ(t.cell(3, 8), "");
    EXPECT_EQ(glfx_label(t), "本期系列一共有4条;下期系列一共有3条");
}

TEST(MoreCharts, AssociationConditions) {
    const Fixture f;
    // Collects the current issue of every row the conditions keep.
    const auto issues = [&](const GlfxConditions& c) {
        std::vector<std::int32_t> out;
        for (const GlfxRow& row : build_glfx(f.ctx, f.history.view(), f.history.all(), c).rows)
            out.push_back(row.current.issue);
        return out;
    };
    GlfxConditions c;
    // A position value must equal the number in that field of the current draw.
    c.positions[0] = 7;
    EXPECT_EQ(issues(c), (std::vector<std::int32_t>{2007001}));
    // Anywhere among the main numbers: 07 stands first, second and third.
    c.anywhere = true;
    EXPECT_EQ(issues(c), (std::vector<std::int32_t>{2007001, 2007002, 2007004}));
    // Position 6 is the first special number whatever "主号不对位" says.
    GlfxConditions special;
    special.anywhere = true;
    special.positions[5] = 7;
    EXPECT_EQ(issues(special), (std::vector<std::int32_t>{2007002}));
    GlfxConditions tail;
    // Matches on the last digit of the issue.
    tail.issue_tail = 3;
    EXPECT_EQ(issues(tail), (std::vector<std::int32_t>{2007003}));

    // The sum with a value set; a formula failing for one draw only drops that draw.
    GlfxConditions sums;
    // Spaces around the formula are ignored, and a value list keeps the draws whose result is in
    // it: sums 100, 80, 82 and 83 keep the first and third draws.
    sums.indicators.push_back({" z_hz ", {100, 82}});
    EXPECT_EQ(issues(sums), (std::vector<std::int32_t>{2007001, 2007003}));
    GlfxConditions failing;
    // Draw 2007002 starts with 01, so the division fails for it and that draw alone leaves the
    // current side.
    failing.indicators.push_back({"100/(z_num1-1)", {}});
    const GlfxTable t = build_glfx(f.ctx, f.history.view(), f.history.all(), failing);
    // The indicator adds one column to each half, so with nine columns per half, cell 8 is the
    // current result and cell 17 the next draw's result.
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].current.issue, 2007001);
    EXPECT_EQ(t.cell(0, 8), "16");   // 100 / 6
    EXPECT_EQ(t.cell(0, 17), "");    // 2007002 starts with 01: no value, an empty cell
    EXPECT_EQ(t.cell(1, 8), "100");  // 2007003

    GlfxConditions broken;
    broken.indicators.push_back({"nothing_here(", {}});
    const GlfxTable bad = build_glfx(f.ctx, f.history.view(), f.history.all(), broken);
    // A formula that cannot be parsed drops every row, and the message explains why.
    EXPECT_TRUE(bad.rows.empty());
    EXPECT_TRUE(bad.message.starts_with("公式有误:")) << bad.message;
}

TEST(MoreCharts, AssociationExportAndDoubleClick) {
    const Fixture f;
    GlfxConditions c;
    c.indicators.push_back({"z_num1%2", {}});
    const GlfxTable t = build_glfx(f.ctx, f.history.view(), f.history.all(), c);
    // Export lines list the next draws, the issue then the mains, each followed by a space;
    // passing true appends the specials.
    EXPECT_EQ(glfx_export_lines(t, false),
              (std::vector<std::string>{"2007002 01 07 15 22 35 ", "2007003 02 09 17 24 30 ",
                                        "2007004 05 06 07 31 34 "}));
    EXPECT_EQ(glfx_export_lines(t, true)[0], "2007002 01 07 15 22 35 07 11 ");
    // ".txt" is appended only when the name lacks it, and "a.TXT" shows that the check ignores
    // case.
    EXPECT_EQ(txt_file_name("下期"), "下期.txt");
    EXPECT_EQ(txt_file_name("a.TXT"), "a.TXT");
    TempDir dir;
    const std::filesystem::path file = dir.path() / "sub" / "x.txt";
    // Writing succeeds into a directory that does not exist yet, and each line ends in CR LF.
    ASSERT_EQ(write_glfx_export(file, glfx_export_lines(t, false)), "");
    EXPECT_EQ(read_file_bytes(file)->substr(0, 25), "2007002 01 07 15 22 35 \r\n");

    // The issue columns on either side have no series.
    EXPECT_FALSE(glfx_column_series(t, 0));
    EXPECT_FALSE(glfx_column_series(t, t.half_columns));
    // Left "主号1": 7, 1, 2, 5 over all four draws.
    const std::optional<AnalysisSeries> left = glfx_column_series(t, 1);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->caption, "主号1");
    EXPECT_EQ(left->issues, (std::vector<std::int32_t>{2007001, 2007002, 2007003, 2007004}));
    EXPECT_EQ(left->values, (std::vector<std::int32_t>{7, 1, 2, 5}));
    EXPECT_EQ(left->low, 1);
    EXPECT_EQ(left->high, 7);
    // Right "指标1": the next draws' first numbers mod 2 are 1, 0, 1; a flat column's range is
    // widened to the main count.
    const std::optional<AnalysisSeries> right = glfx_column_series(t, 2 * t.half_columns - 1);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->issues, (std::vector<std::int32_t>{2007002, 2007003, 2007004}));
    EXPECT_EQ(right->values, (std::vector<std::int32_t>{1, 0, 1}));
    GlfxConditions one;
    one.positions[0] = 7;
    const GlfxTable single = build_glfx(f.ctx, f.history.view(), f.history.all(), one);
    const std::optional<AnalysisSeries> flat = glfx_column_series(single, 1);
    ASSERT_TRUE(flat);
    // A single row of 7 widens to 7..11, a range five values wide for the five mains.
    EXPECT_EQ(flat->low, 7);
    EXPECT_EQ(flat->high, 11);
}

TEST(MoreCharts, PairsOverOneDraw) {
    const Fixture f;
    // Only draw 2007004, 05 06 07 31 34, is counted, so each of its ten main pairs counts once in
    // either order.
    const PairCounts counts = count_pairs(f.ctx.type, f.history.view(), RecordSpan{4, 4});
    EXPECT_EQ(counts.draws, 1);
    EXPECT_EQ(counts.at(5, 34), 1);
    EXPECT_EQ(counts.at(34, 5), 1);
    EXPECT_EQ(counts.at(1, 2), 0);
    // Count 1 is 相克 only with a threshold above 1.
    const std::vector<std::string> below_two = pair_lines(counts, 2, false);
    // With threshold 2 all 595 pairs fall below it; with threshold 1 the ten drawn pairs drop out.
    EXPECT_EQ(below_two.size(), 35u * 34u / 2u);
    EXPECT_NE(std::find(below_two.begin(), below_two.end(), "05:06==>1次"), below_two.end());
    const std::vector<std::string> below_one = pair_lines(counts, 1, false);
    EXPECT_EQ(below_one.size(), 35u * 34u / 2u - 10u);
    // With true the lines list the 相生 pairs, here the ten drawn ones, sorted so that 05:06 comes
    // first.
    EXPECT_EQ(pair_lines(counts, 0, true).size(), 10u);
    EXPECT_EQ(pair_lines(counts, 0, true).front(), "05:06==>1次");
    EXPECT_EQ(pair_label(true, 10), "相生[10]");
    EXPECT_EQ(pair_label(false, 0), "相克[0]");
    // With these bounds 9 lands in 相生, 0 in 相克, and 8, equal to the second argument, in neither.
    EXPECT_EQ(pair_kind(9, 8, 1), PairKind::sheng);
    EXPECT_EQ(pair_kind(0, 8, 1), PairKind::ke);
    EXPECT_EQ(pair_kind(8, 8, 1), PairKind::plain);
    // Asking for more draws than exist takes all four, and the last two draws are records 3 and 4.
    EXPECT_EQ(last_draws(f.history.view(), 200).count(), 4);
    EXPECT_EQ(last_draws(f.history.view(), 2).first, 3);

    // A custom range counts from the "to" issue back to the "from" issue, either way round; a
    // bound beyond the history falls on its end.
    struct Span {
        std::int32_t from, to;
        int first, last;
    };
    // Reversed bounds give records 2..3, an end past the history falls on record 4, and bounds
    // that both lie before the history fall on record 1.
    for (const Span& s : {Span{2007003, 2007002, 2, 3}, Span{2007002, 2009001, 2, 4},
                          Span{2006001, 2006002, 1, 1}}) {
        const std::optional<RecordSpan> span = span_of_issues(f.history.view(), s.from, s.to);
        ASSERT_TRUE(span);
        EXPECT_EQ(span->first, s.first) << s.from;
        EXPECT_EQ(span->last, s.last) << s.from;
    }
    // An empty history has no span.
    EXPECT_FALSE(span_of_issues(History{{}}.view(), 1, 2));
}

TEST(MoreCharts, FeatureChartMarks) {
    const Fixture f;
    ChartRequest tail;
    // The default request is the tail chart, with one zone per main and per special: seven zones
    // here.
    const ChartLayout layout = chart_layout(f.ctx.type, tail);
    ASSERT_EQ(layout.zones.size(), 7u);
    EXPECT_FALSE(layout.clipped);
    EXPECT_EQ(layout.zones[0].first, 1);
    EXPECT_EQ(layout.zones[1].first, 12);  // after ten columns and a hidden separator
    EXPECT_FALSE(layout.visible[11]);
    EXPECT_EQ(layout.zones[6].name, "副号2");
    const std::vector<ChartRow> rows =
        chart_rows(f.ctx, f.history.view(), RecordSpan{1, 1}, tail, layout);
    ASSERT_EQ(rows.size(), 1u);
    // 07 12 20 28 33 | 03 09.
    EXPECT_EQ(rows[0].marks[0].column, 1 + 7);
    EXPECT_EQ(rows[0].marks[0].text, "7");
    EXPECT_EQ(rows[0].marks[6].column, 67 + 9);
    // The colour is the zone index.
    EXPECT_EQ(rows[0].marks[6].colour, 6);

    int divisor = 0;
    ChartRequest rem;
    // chart_kind_of also fills in the divisor it reads from the name.
    rem.kind = *chart_kind_of("除九余数", divisor);
    rem.divisor = divisor;
    EXPECT_EQ(divisor, 9);
    const ChartLayout rem_layout = chart_layout(f.ctx.type, rem);
    // Nine columns, one for each remainder 0 to 8.
    EXPECT_EQ(rem_layout.zones[0].columns(), 9);
    EXPECT_EQ(rem_layout.zones[1].pick_labels[8], "8");
    const ChartRow r = chart_rows(f.ctx, f.history.view(), RecordSpan{1, 1}, rem, rem_layout)[0];
    EXPECT_EQ(r.marks[3].column, rem_layout.zones[3].first + 1);  // 28 mod 9

    ChartRequest odd;
    odd.kind = ChartKind::odd_even;
    const ChartLayout odd_layout = chart_layout(f.ctx.type, odd);
    EXPECT_EQ(odd_layout.widths[1], 40);
    const ChartRow o = chart_rows(f.ctx, f.history.view(), RecordSpan{1, 1}, odd, odd_layout)[0];
    // The second main, 12, is even, which is the second column of its zone.
    EXPECT_EQ(o.marks[1].text, "偶");
    EXPECT_EQ(o.marks[1].column, odd_layout.zones[1].first + 1);

    // One pick per zone: another column of the zone replaces it, the same column clears it.
    ChartPicks picks(odd_layout);
    const int even1 = odd_layout.zones[1].first + 1;
    // Each click that changes a pick returns true.
    EXPECT_TRUE(picks.click(odd_layout, even1 - 1));
    EXPECT_TRUE(picks.click(odd_layout, even1));
    EXPECT_TRUE(picks.click(odd_layout, odd_layout.zones[2].first));
    EXPECT_FALSE(picks.picked(even1 - 1));
    EXPECT_TRUE(picks.picked(even1));
    EXPECT_TRUE(picks.click(odd_layout, even1));
    EXPECT_FALSE(picks.picked(even1));
    EXPECT_TRUE(picks.picked(odd_layout.zones[2].first));
    // The issue column takes no pick.
    EXPECT_FALSE(picks.click(odd_layout, 0));
    EXPECT_FALSE(picks.click(odd_layout, even1 + 1));  // the hidden separator
}

TEST(MoreCharts, ZonesStayInsideTheGrid) {
    // Seven and seven numbers: fourteen tail zones need 14 × 11 − 1 columns after the issue.
    const IndicatorContext ctx(type_of(7, 35, 7), ColdHotSettings{});
    const History history{{draw(1, {1, 3, 5, 7, 9, 11, 13, 9, 9, 9, 9, 9, 9, 9})}};
    // Fourteen zones would need 153 columns after the issue, so the layout is clipped at the grid
    // width: it keeps nine zones and cuts the last one to three columns.
    const ChartLayout layout = chart_layout(ctx.type, ChartRequest{});
    EXPECT_TRUE(layout.clipped);
    EXPECT_EQ(layout.used_columns(), kMoreChartColumns);
    ASSERT_EQ(layout.zones.size(), 9u);
    EXPECT_EQ(layout.zones.back().columns(), 3);  // columns 89 … 91
    const ChartRow row = chart_rows(ctx, history.view(), history.all(), ChartRequest{}, layout)[0];
    ASSERT_EQ(row.marks.size(), 9u);
    // Every mark that has a column lies inside its own zone.
    for (std::size_t z = 0; z < row.marks.size(); ++z)
        if (row.marks[z].column >= 0) {
            EXPECT_TRUE(layout.zones[z].holds(row.marks[z].column)) << z;
        }
    // The cut zone's 9 has no column: nothing is marked rather than a mark beyond the grid.
    EXPECT_EQ(row.marks[8].column, -1);

    // Seven odd numbers count 7, beyond the zone's "0" … "6".
    ChartRequest counts;
    counts.kind = ChartKind::counts;
    const ChartLayout count_layout = chart_layout(ctx.type, counts);
    EXPECT_EQ(count_layout.fixed_columns, 2);
    // Zone 0 counts big numbers and zone 1 counts odd ones.
    EXPECT_EQ(count_layout.zones[1].name, "奇数个数");
    const ChartRow c = chart_rows(ctx, history.view(), history.all(), counts, count_layout)[0];
    EXPECT_EQ(c.marks[1].column, -1);
    EXPECT_EQ(c.marks[0].column, count_layout.zones[0].first);  // no big number
    // The fixed draw text joins mains and specials with a spaced minus, and each number is
    // followed by a space.
    EXPECT_EQ(c.fixed[0], "01 03 05 07 09 11 13 - 09 09 09 09 09 09 09 ");
}

TEST(MoreCharts, ExtendedCharts) {
    const Fixture f;
    ChartRequest parts;
    parts.kind = ChartKind::parts;
    // Three parts of 1..35 give three count zones named after their part, starting after two fixed
    // columns.
    parts.parts = 3;
    const ChartLayout layout = chart_layout(f.ctx.type, parts);
    ASSERT_EQ(layout.zones.size(), 3u);
    EXPECT_EQ(layout.zones[2].name, "3-3分区个数");
    EXPECT_EQ(layout.zones[0].first, 2);
    // 2007004: 05 06 07 | 31 34 → 3, 0, 2.
    const ChartRow row = chart_rows(f.ctx, f.history.view(), RecordSpan{4, 4}, parts, layout)[0];
    // A count c marks column first + c and shows c as its text: 3, then 0 at the first column,
    // then 2.
    EXPECT_EQ(row.marks[0].text, "3");
    EXPECT_EQ(row.marks[1].column, layout.zones[1].first);
    EXPECT_EQ(row.marks[2].column, layout.zones[2].first + 2);

    ChartRequest sum;
    sum.kind = ChartKind::sum;
    const ChartLayout sum_layout = chart_layout(f.ctx.type, sum);
    ASSERT_EQ(sum_layout.zones.size(), 1u);
    // The sum chart has one zone and no pick labels; the sum itself sits in fixed column 1.
    EXPECT_TRUE(sum_layout.zones[0].pick_labels.empty());
    EXPECT_EQ(sum_layout.widths[2], 40);
    const std::vector<ChartRow> rows =
        chart_rows(f.ctx, f.history.view(), f.history.all(), sum, sum_layout);
    // Sums 100, 80, 82, 83: "81-100", "61-80", "81-100", "81-100".
    EXPECT_EQ(rows[0].fixed[1], "100");
    EXPECT_EQ(rows[0].marks[0].column, sum_layout.zones[0].first + 3);
    // 80 falls one band lower, with colour 2 and no text.
    EXPECT_EQ(rows[1].marks[0].column, sum_layout.zones[0].first + 2);
    EXPECT_EQ(rows[1].marks[0].colour, 2);
    EXPECT_EQ(rows[1].marks[0].text, "");
}

TEST(MoreCharts, FieldChartLeavesAMissingNumberUnmarked) {
    const Fixture f;
    ChartRequest field;
    field.kind = ChartKind::field;
    field.style = default_field_style("样式");  // 01 … 36 in six columns
    field.style.cells[6] = 35;                  // (row 1, column 0) now 35; 07 is gone
    const ChartLayout layout = chart_layout(f.ctx.type, field);
    // The style grid gives seven fixed rows; row 1, column 0 of zone 0 now reads 35, and zone 1
    // starts at column 8.
    EXPECT_EQ(layout.fixed_rows, 7);
    EXPECT_EQ(layout.zones[0].labels[1][0], "35");
    EXPECT_EQ(layout.zones[1].first, 8);
    const ChartRow row = chart_rows(f.ctx, f.history.view(), RecordSpan{1, 1}, field, layout)[0];
    EXPECT_EQ(row.marks[0].column, -1);  // 07
    // 12 is in column 5; 33 first found in column 2 (row 5), 35 in column 0 before column 4.
    EXPECT_EQ(row.marks[1].column, layout.zones[1].first + 5);
    EXPECT_EQ(row.marks[1].text, "12");
    const ChartRow second = chart_rows(f.ctx, f.history.view(), RecordSpan{2, 2}, field, layout)[0];
    EXPECT_EQ(second.marks[4].column, layout.zones[4].first + 0);

    // With tails the zones are named per tail, and each tail digit is looked up in the style the
    // same way as a number.
    field.tails = true;
    const ChartLayout tails = chart_layout(f.ctx.type, field);
    EXPECT_EQ(tails.zones[0].name, "主号1尾");
    const ChartRow t = chart_rows(f.ctx, f.history.view(), RecordSpan{1, 1}, field, tails)[0];
    EXPECT_EQ(t.marks[2].column, -1);                        // 20 has tail 0, which the style lacks
    EXPECT_EQ(t.marks[3].column, tails.zones[3].first + 1);  // 28 → 8 → column 1
}

TEST(MoreCharts, StyleFilesAreCreatedAndAFaultyOneFallsBack) {
    TempDir dir;
    std::vector<std::string> names;
    const std::filesystem::path list = dir.path() / field_style_list_file();
    // A missing list file is created with ten default names.
    EXPECT_EQ(read_field_style_names(list, names), "");
    ASSERT_TRUE(std::filesystem::exists(list));
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(names[0], "田野走势图1");
    EXPECT_EQ(names[9], "田野走势图10");
    std::ofstream(list, std::ios::binary) << "\xCE\xD2\xB5\xC4\r\n";  // "我的" in GBK
    // A list file with a single line replaces only the first name; the other nine keep their
    // defaults.
    EXPECT_EQ(read_field_style_names(list, names), "");
    EXPECT_EQ(names[0], "我的");
    EXPECT_EQ(names[1], "田野走势图2");

    const std::filesystem::path file = dir.path() / field_style_file(3);
    EXPECT_EQ(file.filename(), "mb_tyd3.jz");
    // Loading a missing style file falls back to the default style under the given name and writes
    // it, so read_jz reads the same matrix back.
    FieldStyleLoad load = load_field_style(file, "田野走势图4");
    EXPECT_EQ(load.message, "");
    EXPECT_EQ(load.order, default_field_style("田野走势图4"));
    MatrixOrder reread;
    EXPECT_EQ(read_jz(file, reread), "");
    EXPECT_EQ(reread, load.order);

    // Eleven columns: readable as a matrix, not as a style.
    const std::string faulty = "宽\r\n11\r\n2\r\n";
    ASSERT_EQ(write_file_atomically(file, faulty), "");
    load = load_field_style(file, "田野走势图4");
    // Eleven columns give a message about the 1 to 10 range, and the load falls back to the
    // default style.
    EXPECT_NE(load.message.find("1到10"), std::string::npos) << load.message;
    EXPECT_EQ(load.order, default_field_style("田野走势图4"));
    EXPECT_EQ(read_file_bytes(file), faulty);  // the file is left as it was
    MatrixOrder kept = default_field_style("当前");
    // A failed read leaves the style passed in untouched.
    EXPECT_NE(read_field_style(file, kept), "");
    EXPECT_EQ(kept.name, "当前");

    MatrixOrder wide = default_field_style("宽");
    wide.cols = 11;
    // Saving refuses eleven columns but accepts two columns by three rows, and that style then
    // loads back.
    EXPECT_NE(save_field_style(file, wide), "");
    MatrixOrder small = default_field_style("小");
    small.cols = 2;
    small.rows = 3;
    EXPECT_EQ(save_field_style(file, small), "");
    load = load_field_style(file, "田野走势图4");
    EXPECT_EQ(load.message, "");
    EXPECT_EQ(load.order.name, "小");
    EXPECT_EQ(load.order.cols, 2);
}

}  // namespace
}  // namespace duzuvad
