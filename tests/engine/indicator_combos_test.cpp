/*
 * Tests the indicator-combination tools end to end. Combo options compose parameter lists into c_
 * codes, and several indicators join into zhfx and pattern codes. Those codes feed chart data,
 * chart axes and layout, pattern tables and zbz tables over a history, and their values are
 * compared with formula_column and value so both paths must agree. zbz files and
 * common-combination files are written and read back as GBK with CRLF line ends, with a cap on
 * entry count and messages that name the failing path. Long builds take a progress callback that
 * stops the work when it returns false.
 */
#include "engine/trends/indicator_combos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/analysis/indicator_analysis.h"
#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/indicators/cold_hot.h"
#include "engine/indicators/composite_indicator.h"
#include "tests/engine/indicator_test_support.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

using testing_support::History;

// dlt_type() with default cold/hot settings, the context shared by most tests here.
IndicatorContext home_game() {
    return IndicatorContext(testing_support::dlt_type(), ColdHotSettings{});
}

// Loaded once for the whole run, because several tests walk the full real history.
const History& real() {
    static const History h = testing_support::real_history();
    return h;
}

// ---------------------------------------------------------------------------------------------

TEST(ComboCodes, EveryOptionFromItsParameters) {
    struct Case {
        const char* caption;
        std::vector<std::string> params;
        const char* code;
    };
    // Parameters are trimmed (" 1 " gives 1), list texts become their index (求奖号和值 gives 1,
    // 同位012路遗传 gives 2), and c_same gets a 0 that is not among its parameters.
    const Case cases[] = {
        {"次数相关：", {"30", "1", "2"}, "c_lwr_30_1_2"},
        {"类似性相关", {"10", " 1 "}, "c_same_0_10_1"},
        {"遗漏值相关：", {"求奖号和值", "0", "5"}, "c_ylz_1_0_5"},
        {"隔期出号相关：", {"0", "1", "2"}, "c_gqch_0_1_2"},
        {"分区相关", {"0", "4", "1"}, "c_fq_0_4_1"},
        {"余数相关：", {"1", "6", "0"}, "c_ys_1_6_0"},
        {"差值相关：", {"2"}, "c_cz_2"},
        {"和值相关：", {"34"}, "c_hz_34"},
        {"与上期差值相关：", {"2"}, "c_xw_cz_2"},
        {"与上期和值相关：", {"34"}, "c_xw_hz_34"},
        {"同位遗传相关：", {"求奖号个数", "同位012路遗传", "0"}, "c_twyc_0_2_0"},
    };
    for (const Case& c : cases) {
        const std::optional<ComboOption> option = combo_option_of(c.caption);
        ASSERT_TRUE(option) << c.caption;
        const ComposedCode code = compose_code(*option, c.params);
        EXPECT_EQ(code.code, c.code) << code.message;
    }
    // The defaults compose, and each code evaluates (none of them is unknown).
    const IndicatorContext ctx = home_game();
    for (const ComboOptionDef& def : combo_options()) {
        std::vector<std::string> defaults;
        for (const ComboParam& p : def.params)
            defaults.emplace_back(p.default_text);
        const ComposedCode code = compose_code(def.option, defaults);
        ASSERT_TRUE(code.ok()) << def.caption << code.message;
        EXPECT_NE(value(ctx, code.code, real().last()), kUnknownIndicatorValue) << code.code;
    }
    EXPECT_EQ(combo_param_items(ComboParamKind::count).front(), "1");
    EXPECT_EQ(combo_param_items(ComboParamKind::number).size(), 101u);
}

TEST(ComboCodes, BadParametersGiveAMessageAndNoCode) {
    const std::vector<std::pair<ComboOption, std::vector<std::string>>> cases = {
        {ComboOption::fq, {"0", "0", "1"}},           // no partition count 0
        {ComboOption::fq, {"2", "4", "1"}},           // style is 0 or 1
        {ComboOption::cz, {"abc"}},                   //
        {ComboOption::cz, {"-1"}},                    //
        {ComboOption::cz, {""}},                      //
        {ComboOption::lwr, {"30", "1"}},              // one missing
        {ComboOption::twyc, {"0", "同位重号", "0"}},  // not a kind
    };
    // A failed compose must leave code empty, so no partly built code can reach a caller.
    for (const auto& [option, params] : cases) {
        const ComposedCode code = compose_code(option, params);
        EXPECT_FALSE(code.ok()) << code.code;
        EXPECT_TRUE(code.code.empty());
    }
    // A caption that names no option gives no option.
    EXPECT_FALSE(combo_option_of("指标组合"));
}

TEST(ComboCodes, SeveralIndicatorsStopAtTheFirstEmptyEdit) {
    // Edits are read in order up to the first empty one, so the z_num3 in the second call is
    // dropped. Each edit is trimmed, and the feature index follows the last colon.
    EXPECT_EQ(zhfx_code({"z_num1_w", "z_num2_w", "z_num3_w", "", "", "", ""}, 0),
              "getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w:0)");
    EXPECT_EQ(zhfx_code({" z_hz ", "", "z_num3"}, 27), "getzb(c_zhfx:z_hz:27)");
    // An empty first edit gives nothing, and so does feature 30, one past the 30 names numbered
    // 0..29.
    EXPECT_FALSE(zhfx_code({"", "z_num2"}, 0));
    EXPECT_FALSE(zhfx_code({"z_num1"}, 30));
    ASSERT_EQ(zhfx_feature_names().size(), 30u);
    EXPECT_EQ(zhfx_feature_names()[17], "除3除2个数");
    EXPECT_EQ(zhfx_feature_names()[29], "尾和");
    EXPECT_EQ(zhfx_chart_title(27), "当前指标组合的和值");
    EXPECT_EQ(zhfx_chart_title(27, true), "当前指标组合的和值的振幅");
}

TEST(ComboCodes, PatternCodesNamesAndMemo) {
    // Two or three codes give c_2zbzh or c_3zbzh, the codes joined by |, then the type; a single
    // code gives an empty string.
    EXPECT_EQ(pattern_code({"z_num1_w", "z_num2_w"}, 7), "c_2zbzh:z_num1_w|z_num2_w:7");
    EXPECT_EQ(pattern_code({"a", "b", "c"}, 30), "c_3zbzh:a|b|c:30");
    EXPECT_EQ(pattern_code({"a"}, 0), "");
    // combo_expression trims a pattern code and wraps it in getzb(...) for the formula evaluator;
    // any other code passes through unchanged.
    EXPECT_EQ(combo_expression(" c_3zbzh:a|b|c:1 "), "getzb(c_3zbzh:a|b|c:1)");
    EXPECT_EQ(combo_expression("c_fq_0_4_1"), "c_fq_0_4_1");
    EXPECT_EQ(pattern_type_name(0), "单选奇偶");
    EXPECT_EQ(pattern_type_name(13), "组选邻孤传");
    EXPECT_EQ(pattern_type_name(14), "ID值");
    EXPECT_EQ(pattern_type_name(30), "同位重号个数");
    // Type names run from 0 to 30, so 31 gets an empty name.
    EXPECT_EQ(pattern_type_name(31), "");
    EXPECT_EQ(more_pattern_type_names().size(), 17u);

    // Each memo line right-aligns the value to seven places before =. Type 0 over two indicators
    // has the four values 0..3, while type 20 over three has no lines at all.
    EXPECT_EQ(pattern_memo_lines(2, 0),
              (std::vector<std::string>{"      0=  偶偶", "      1=  偶奇", "      2=  奇偶",
                                        "      3=  奇奇"}));
    EXPECT_EQ(pattern_memo_lines(3, 9).back(), "      9=  三2路");
    EXPECT_TRUE(pattern_memo_lines(3, 20).empty());
}

// ---------------------------------------------------------------------------------------------

TEST(ComboChart, CombinationsEqualTheCompositeEvaluator) {
    const IndicatorContext ctx = home_game();
    const DrawView h = real().last();
    // Both bare and getzb-wrapped zhfx codes are accepted. The values must equal formula_column of
    // the code's getzb form, and the swing must equal the amplitude column of those values.
    for (const char* code : {"c_2zbzh:z_num1_w|z_num2_w:10", "c_3zbzh:z_num1|z_num2%7|z_num3_w:17",
                             "c_3zbzh:z_num1_w|z_num2_w|z_num3_w:13",
                             "getzb(c_zhfx:z_num1|z_num2|z_hz:5)", "c_zhfx:z_num1_w|z_num2_w:27"}) {
        const ComboChartData data = combo_chart_data(ctx, h, code);
        ASSERT_TRUE(data.ok()) << data.message;
        const FormulaColumn reference = formula_column(ctx, h, combo_expression(code));
        EXPECT_EQ(data.values, reference.values) << code;
        EXPECT_EQ(data.swing, amplitude_column(reference.values));
    }
    EXPECT_EQ(combo_chart_data(ctx, h, "c_2zbzh:z_num1_w|z_num2_w:0").pattern_names,
              (std::vector<std::string>{"偶偶", "偶奇", "奇偶", "奇奇"}));
    // Type 20 over three codes is not a pattern, so pattern() is false.
    EXPECT_FALSE(combo_chart_data(ctx, h, "c_3zbzh:a|b|c:20").pattern());
    // A plain code or formula goes through its column.
    const ComboChartData hz = combo_chart_data(ctx, h, "c_fq_1_4_1");
    EXPECT_EQ(hz.values, formula_column(ctx, h, "c_fq_1_4_1").values);
}

TEST(ComboChart, AFailingInnerFormulaIsReported) {
    const IndicatorContext ctx = home_game();
    for (const char* code :
         {"c_2zbzh:z_hz+|z_num1:0", "getzb(c_zhfx:z_num1|z_hz/z_cmgs:0)", "z_hz/z_cmgs"}) {
        const ComboChartData data = combo_chart_data(ctx, real().last(), code);
        EXPECT_TRUE(data.message.starts_with("公式有误:")) << code << data.message;
        EXPECT_TRUE(data.values.empty());
    }
    int calls = 0;
    const ComboChartData stopped =
        combo_chart_data(ctx, real().last(), "c_2zbzh:getylz(z_hz)|z_num1:0",
                         [&](std::int64_t, std::int64_t) { return ++calls < 2; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.ok());
}

TEST(ComboChart, RangesStepsAndLabels) {
    History h;
    // Eighty identical draws give a view long enough for every window used here.
    for (int i = 0; i < 80; ++i)
        h.add({1, 2, 3, 4, 5});
    const DrawView v = h.last();
    struct Case {
        std::vector<std::int32_t> values;
        std::int32_t min, max, label_step, minor_step;
        std::vector<std::string> labels;
    };
    // Each case's values fill the start of an 80-long column, and the window covers just them. A
    // flat column spans min..min+N−1 for the N passed last, so 7,7,7 with N = 5 spans 7..11. y
    // values are ten times the data. Labels start one step above min: 0..57 steps by 6 (60 in y
    // units) and −5..145 by 16 (160).
    const Case cases[] = {
        // Flat: min … min + N − 1.
        {{7, 7, 7}, 7, 11, 10, 10, {"8", "9", "10", "11"}},
        {{0, 57}, 0, 57, 60, 10, {"6", "12", "18", "24", "30", "36", "42", "48", "54"}},
        {{-5, 145}, -5, 145, 160, 160, {"11", "27", "43", "59", "75", "91", "107", "123", "139"}},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> column(80, 0);
        std::copy(c.values.begin(), c.values.end(), column.begin());
        const ComboChartAxes a =
            combo_chart_axes(column, v, {1, static_cast<int>(c.values.size())}, 5);
        EXPECT_EQ(a.min, c.min);
        EXPECT_EQ(a.max, c.max);
        EXPECT_EQ(a.y_min, 10 * c.min);
        EXPECT_EQ(a.y_max, 10 * c.max);
        EXPECT_EQ(a.y_label_step, c.label_step);
        EXPECT_EQ(a.y_minor_step, c.minor_step);
        EXPECT_EQ(a.y_labels, c.labels);
        EXPECT_DOUBLE_EQ(a.middle, (c.min + c.max) / 2.0);
    }
    // The swing chart's fixed range; a flat one is still widened.
    std::vector<std::int32_t> column(80, 3);
    // A fixed range of {0, 40} replaces the data's range; {0, 0} is flat and widens to 0 + 5 − 1 =
    // 4.
    EXPECT_EQ(combo_chart_axes(column, v, {1, 10}, 5, {}, std::pair{0, 40}).max, 40);
    EXPECT_EQ(combo_chart_axes(column, v, {1, 10}, 5, {}, std::pair{0, 0}).max, 4);
    // A one-number type never gets an empty range.
    EXPECT_EQ(combo_chart_axes(column, v, {1, 10}, 1).max, 4);
}

TEST(ComboChart, WindowPointsAndPatternLabels) {
    const DrawView h = real().last();
    // A window holds at most 70 draws from its first. First 0 clamps to draw 1, count − 9 leaves
    // 10 draws, a first past the end clamps to the last draw, and no draws gives a count of 0.
    EXPECT_EQ(combo_chart_window(0, h.count).first, 1);
    EXPECT_EQ(combo_chart_window(1, h.count).count, 70);
    EXPECT_EQ(combo_chart_window(h.count - 9, h.count).count, 10);
    EXPECT_EQ(combo_chart_window(h.count + 5, h.count).first, h.count);
    EXPECT_EQ(combo_chart_window(1, 0).count, 0);

    const ComboChartData data = combo_chart_data(home_game(), h, "c_2zbzh:z_num1_w|z_num2_w:0");
    // The 70-draw window that ends at the last draw; passing the pattern names makes the y axis
    // label patterns.
    const ComboChartWindow w = combo_chart_window(h.count - 69, h.count);
    const ComboChartAxes a = combo_chart_axes(data.values, h, w, 5, data.pattern_names);
    ASSERT_EQ(a.values.size(), 70u);
    EXPECT_EQ(a.positions.front(), h.count - 69);
    EXPECT_EQ(a.x_min, h.count - 69);
    // x_max lies one past the last draw.
    EXPECT_EQ(a.x_max, h.count + 1);
    // Labels fall on every third draw from count − 66, the window's fourth point, through the last
    // draw: 66 / 3 + 1 = 23. Each label shows field 0 of its draw's record.
    EXPECT_EQ(a.x_labels.front(), std::to_string(h.record_at(h.count - 66)[0]));
    EXPECT_EQ(a.x_labels.size(), 23u);  // every third draw up to the last
    EXPECT_EQ(a.y_label_step, 10);
    EXPECT_EQ(a.min, 0);
    EXPECT_EQ(a.max, 3);
    // The lowest value, 0, gets no label. The pattern lines sit halfway between neighbouring
    // values, and each point is labelled with the pattern name of its value.
    EXPECT_EQ(a.y_labels, (std::vector<std::string>{"偶奇", "奇偶", "奇奇"}));
    EXPECT_EQ(a.pattern_lines, (std::vector<double>{0.5, 1.5, 2.5}));
    for (std::size_t i = 0; i < a.values.size(); ++i)
        EXPECT_EQ(a.point_labels[i], data.pattern_names[static_cast<std::size_t>(a.values[i])]);
}

TEST(ComboChart, LayoutSlots) {
    struct Case {
        int slot, origin_y, y_length;
        bool clears;
    };
    // With a height of 600, slot 0 is one chart of 540 at origin 560. Slots 1 and 2 are two charts
    // of 250 at 270 and 570. Slots 3 to 5 are three charts of 150 at 170, 370 and 570. Only the
    // first slot of each layout clears.
    const Case cases[] = {{0, 560, 540, true}, {1, 270, 250, true},  {2, 570, 250, false},
                          {3, 170, 150, true}, {4, 370, 150, false}, {5, 570, 150, false}};
    for (const Case& c : cases) {
        const ComboChartSlot s = combo_chart_slot(c.slot, 600);
        EXPECT_EQ(s.origin_y, c.origin_y) << c.slot;
        EXPECT_EQ(s.y_length, c.y_length) << c.slot;
        EXPECT_EQ(s.clears, c.clears) << c.slot;
    }
}

// ---------------------------------------------------------------------------------------------

// z_num1 = 3 makes the second formula divide by zero.
History failing_history() {
    // Draws added without an issue are numbered from 2020001, so draw 2 shows as 2020002.
    History h;
    h.add({1, 5, 9, 20, 30, 4, 7});
    h.add({2, 6, 10, 21, 31, 1, 2});
    h.add({3, 7, 11, 22, 32, 3, 4});  // fails
    h.add({4, 8, 12, 23, 33, 5, 6});
    h.add({5, 9, 13, 24, 34, 8, 9});
    h.add({6, 10, 14, 25, 35, 10, 11});
    return h;
}

TEST(PatternTable, ColumnsRowsAndFailingCellsStayEmpty) {
    const IndicatorContext ctx = home_game();
    const History h = failing_history();
    const std::vector<std::string> codes = {"z_num2", "z_hz/(z_num1-3)"};
    // Draws 2..6 with two codes give four fixed columns (issue, draw, two values), then seven
    // pattern columns for the types 0, 2, …, 12.
    const PatternTable t = build_pattern_table(ctx, h.last(), codes, 2, 6);
    EXPECT_EQ(t.headings,
              (std::vector<std::string>{"期数", "开奖号码", "指标一", "指标二", "奇偶", "质合",
                                        "尾数大小", "尾数大中小", "012路", "复隔中", "邻孤传"}));
    EXPECT_EQ(t.fixed_columns, 4);
    // Width texts are sample strings that size their columns.
    EXPECT_EQ(t.width_texts[1], " 01 02 03 04 05 06 07 | 08 ");
    EXPECT_EQ(t.width_texts[3], " 指标一 ");
    EXPECT_EQ(t.width_texts[10], " 尾数大中小 ");
    ASSERT_EQ(t.rows(), 5);
    EXPECT_EQ(t.cell(0, 0), "2020002");
    // Mains and specials are written as two digits each, with a - before the first special.
    EXPECT_EQ(t.cell(0, 1), "02 06 10 21 31 -01 02 ");
    // Draw 3 fails: value 0, every pattern cell empty (not "偶偶"); draws 4 and 5 look back to it
    // in the 复隔中 and 邻孤传 columns only.
    EXPECT_EQ(t.cell(1, 3), "0");
    for (int c = 4; c < 11; ++c)
        EXPECT_EQ(t.cell(1, c), "") << c;
    for (int row : {2, 3}) {
        EXPECT_NE(t.cell(row, 4), "");
        EXPECT_EQ(t.cell(row, 9), "");
        EXPECT_EQ(t.cell(row, 10), "");
    }
    // Where everything holds the cells are the combination's names.
    const IndicatorContext& c = ctx;
    // For the last row, each pattern cell must be the name at index value(pattern_code) for that
    // type.
    for (int k = 0; k < 7; ++k) {
        const std::string code = pattern_code(codes, 2 * k);
        const std::int32_t v = value(c, code, h.view(6));
        EXPECT_EQ(t.cell(4, 4 + k), pattern_names(2, 2 * k)[static_cast<std::size_t>(v)]);
    }
    EXPECT_EQ(t.cell(4, 2), "10");
    // For draw 6, z_hz = 6 + 10 + 14 + 25 + 35 = 90, divided by 6 − 3 gives 30.
    EXPECT_EQ(t.cell(4, 3), std::to_string((6 + 10 + 14 + 25 + 35) / 3));
}

TEST(PatternTable, OnTheRealHistoryTheCellsAreTheCodesNames) {
    const IndicatorContext ctx = home_game();
    const DrawView h = real().last();
    // The default rows are the last 100 draws.
    const auto [first, last] = combo_default_rows(h);
    EXPECT_EQ(last - first + 1, 100);
    for (const std::vector<std::string>& codes :
         {std::vector<std::string>{"z_num1_w", "z_num2_w", "getylz(z_num3_w)"},
          std::vector<std::string>{"z_num1%7", "z_num2_w"},
          std::vector<std::string>{"z_num1", "z_num2", "z_num3"}}) {
        const int fc = static_cast<int>(codes.size());
        const PatternTable t = build_pattern_table(ctx, h, codes, first, last);
        ASSERT_EQ(t.rows(), 100);
        // The fixed columns are the issue, the draw and one per code, so the pattern cells start
        // at column 2 + fc.
        EXPECT_EQ(t.fixed_columns, 2 + fc);
        EXPECT_EQ(t.headings[static_cast<std::size_t>(1 + fc)], fc == 3 ? "指标三" : "指标二");
        for (int row = 0; row < t.rows(); ++row)
            for (int k = 0; k < 7; ++k) {
                const std::int32_t v = value(ctx, pattern_code(codes, 2 * k), h.at(first + row));
                ASSERT_EQ(t.cell(row, 2 + fc + k),
                          pattern_names(fc, 2 * k)[static_cast<std::size_t>(v)])
                    << codes[0] << " row " << row << " type " << 2 * k;
            }
    }
    // A callback that returns false at once marks the table stopped.
    EXPECT_TRUE(build_pattern_table(ctx, h, {"z_num1", "z_num2"}, 1, h.count,
                                    [](std::int64_t, std::int64_t) { return false; })
                    .stopped);
}

TEST(PatternTable, CharacterColours) {
    // Each character of a pattern name maps to one of three fixed colours.
    for (const char* c : {"邻", "复", "冷", "零", "小", "奇", "合"})
        EXPECT_EQ(pattern_colour(c), PatternColour::green) << c;
    for (const char* c : {"传", "隔", "热", "贰", "大", "质"})
        EXPECT_EQ(pattern_colour(c), PatternColour::red) << c;
    for (const char* c : {"孤", "中", "温", "壹", "偶", "两", "0"})
        EXPECT_EQ(pattern_colour(c), PatternColour::blue) << c;
}

TEST(ComboRows, IssuesAndDefaults) {
    const History h = failing_history();
    // The rows come back in ascending order even when the issues are given last first; an issue
    // missing from the history gives nothing.
    EXPECT_EQ(combo_issue_rows(h.last(), 2020005, 2020002), (std::pair{2, 5}));
    EXPECT_FALSE(combo_issue_rows(h.last(), 2020001, 2019001));
    // With only six draws, the default rows cover all of them instead of 100.
    EXPECT_EQ(combo_default_rows(h.last()), (std::pair{1, 6}));
    EXPECT_EQ(combo_issue_text(kPredictIssue), "预测区");
    // With 0 specials, only the five mains are written.
    EXPECT_EQ(combo_draw_text(h.last().record(), 5, 0), "06 10 14 25 35 ");
}

// ---------------------------------------------------------------------------------------------

TEST(Zbz, EntryLinesSplitAtTheFirstBlank) {
    struct Case {
        const char* line;
        const char* code;
        const char* name;
    };
    // A line splits at its first blank. With no blank the code is also the name, and a leading
    // blank gives an empty code. Later blanks stay in the name, while the trailing \r is dropped.
    const Case cases[] = {
        {"z_hz 和值", "z_hz", "和值"},
        {"z_hz", "z_hz", "z_hz"},
        {" 备注列", "", "备注列"},
        {"getylz(z_hz) 和值 遗漏\r", "getylz(z_hz)", "和值 遗漏"},
    };
    for (const Case& c : cases) {
        const ZbzEntry e = split_zbz_line(c.line);
        EXPECT_EQ(e.code, c.code) << c.line;
        EXPECT_EQ(e.name, c.name) << c.line;
    }
    EXPECT_EQ(zbz_line({"", "备注列"}), " 备注列");
    // zbz_path_of adds .zbz unless the name already ends in it, in either letter case.
    EXPECT_EQ(zbz_path_of("a/组合").filename(), "组合.zbz");
    EXPECT_EQ(zbz_path_of("a/b.ZBZ").filename(), "b.ZBZ");
}

TEST(Zbz, FilesRoundTripAndAreCutAtFifty) {
    TempDir dir;
    // The file goes into a database subfolder of the fresh directory; save_zbz returns an empty
    // string on success.
    const std::filesystem::path file = dir.path() / "database" / "zbzh.zbz";
    const std::vector<ZbzEntry> entries = {{"z_hz", "和值"}, {"", "空列"}, {"z_num1", "z_num1"}};
    ASSERT_EQ(save_zbz(file, entries), "");
    // Each entry becomes one GBK line ended by CRLF, and an empty code is written as a leading
    // blank.
    EXPECT_EQ(*read_file_bytes(file), utf8_to_gbk("z_hz 和值\r\n 空列\r\nz_num1 z_num1\r\n"));
    const ZbzRead back = load_zbz(file);
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back.entries.size(), 3u);
    EXPECT_EQ(back.entries[1].code, "");
    EXPECT_EQ(back.entries[1].name, "空列");
    EXPECT_TRUE(back.notice.empty());

    std::string many;
    // Sixty entries separated by blank lines: the blank lines are skipped, loading stops at 50,
    // and the notice names both counts.
    for (int i = 1; i <= 60; ++i)
        many += "z_num1+" + std::to_string(i) + " 列" + std::to_string(i) + "\r\n\r\n";
    std::ofstream(dir.path() / "many.zbz", std::ios::binary) << utf8_to_gbk(many);
    const ZbzRead cut = load_zbz(dir.path() / "many.zbz");
    ASSERT_EQ(cut.entries.size(), 50u);
    EXPECT_EQ(cut.entries.back().name, "列50");
    EXPECT_NE(cut.notice.find("60"), std::string::npos);
    EXPECT_NE(cut.notice.find("50"), std::string::npos);

    // A missing file sets missing, and loading a folder fails; both messages name the path.
    const ZbzRead missing = load_zbz(dir.path() / "none.zbz");
    EXPECT_TRUE(missing.missing);
    EXPECT_NE(missing.message.find("none.zbz"), std::string::npos);
    const ZbzRead folder = load_zbz(dir.path() / "database");
    EXPECT_FALSE(folder.ok());
    EXPECT_NE(folder.message.find("database"), std::string::npos);
    // A write that cannot happen leaves the file as it was.
    EXPECT_NE(save_zbz(dir.path() / "database", entries), "");
    EXPECT_EQ(load_zbz(file).entries.size(), 3u);
}

TEST(Zbz, TableValuesEmptyColumnsAndErrors) {
    const IndicatorContext ctx = home_game();
    const History h = failing_history();
    const std::vector<ZbzEntry> entries = {{"z_hz", "和值"}, {"", "空"}, {"z_num1*2", "两倍"}};
    // Only rows 5..6 are built, so draw 3, where the second formula fails, is never evaluated.
    const ZbzTable t = build_zbz_table(ctx, h.last(), entries, 5, 6);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t.headings, (std::vector<std::string>{"期数", "开奖号", "和值", "空", "两倍"}));
    // Unlike the pattern table, this width text has no leading blank and no blank after |.
    EXPECT_EQ(t.width_texts[1], "01 02 03 04 05 06 07 |08 ");
    ASSERT_EQ(t.rows(), 2);
    EXPECT_EQ(t.cell(1, 0), "2020006");
    // For draw 6, z_hz is 90 and z_num1*2 is 12; the empty code leaves its cell empty.
    EXPECT_EQ(t.cell(1, 1), "06 10 14 25 35 -10 11 ");
    EXPECT_EQ(t.cell(1, 2), "90");
    EXPECT_EQ(t.cell(1, 3), "");
    EXPECT_EQ(t.cell(1, 4), "12");

    const ZbzTable bad =
        build_zbz_table(ctx, h.last(), {{"z_hz", "和值"}, {"z_hz/(z_num1-3)", "除"}}, 1, 6);
    EXPECT_TRUE(bad.message.starts_with("公式有误:")) << bad.message;
    EXPECT_TRUE(bad.values.empty());
    EXPECT_TRUE(build_zbz_table(ctx, h.last(), {{"z_hz/(z_num1-3)", "除"}}, 4, 6).ok());

    std::vector<ZbzEntry> many(60, ZbzEntry{"z_hz", "和值"});
    // Sixty entries make only 52 columns: the issue and draw columns plus the first 50 entries.
    EXPECT_EQ(build_zbz_table(ctx, h.last(), many, 1, 6).columns(), 52);
}

TEST(Zbz, TableOverTheRealHistoryEqualsTheFormulaColumns) {
    const IndicatorContext ctx = home_game();
    const DrawView h = real().last();
    const std::vector<ZbzEntry> entries = {{"getylz(z_hz)", "a"}, {"z_num1+z_num5", "b"}};
    // Both the full history and its last ten rows are checked; table row r must match column row
    // first − 1 + r.
    for (const auto& [first, last] : {std::pair{1, h.count}, std::pair{h.count - 9, h.count}}) {
        const ZbzTable t = build_zbz_table(ctx, h, entries, first, last);
        ASSERT_TRUE(t.ok());
        for (int e = 0; e < 2; ++e) {
            const FormulaColumn c =
                formula_column(ctx, h, entries[static_cast<std::size_t>(e)].code);
            for (int r = 0; r < t.rows(); ++r)
                ASSERT_EQ(t.value(r, e), c.values[static_cast<std::size_t>(first - 1 + r)]);
        }
    }
}

// ---------------------------------------------------------------------------------------------

TEST(CommonCombinations, LinesKeepTheNameUpToItsFirstBlank) {
    // The name is padded before the codes, and the codes are joined by single blanks.
    EXPECT_EQ(common_combination_line({"尾数", {"z_num1_w", "z_num2_w"}}),
              "尾数        z_num1_w z_num2_w");
    const CommonCombination c =
        split_common_combination_line("前三 尾数        z_num1_w  z_num2_w");
    EXPECT_EQ(c.name, "前三");
    EXPECT_EQ(c.codes, (std::vector<std::string>{"尾数", "z_num1_w", "z_num2_w"}));
    EXPECT_TRUE(split_common_combination_line("名字").codes.empty());
    // split_codes splits on blanks and tabs and drops empty pieces.
    EXPECT_EQ(split_codes(" a  b\tc "), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(CommonCombinations, FilesAreCreatedAtStartUpAndRoundTrip) {
    TempDir dir;
    // Start-up creation returns an empty result on success and leaves both files empty, holding no
    // combinations.
    EXPECT_TRUE(create_common_combination_files(dir.path()).empty());
    for (const char* name : {kZhfxCombinationsFile, kPatternCombinationsFile}) {
        EXPECT_EQ(read_file_bytes(dir.path() / name), std::string());
        EXPECT_TRUE(load_common_combinations(dir.path() / name).combinations.empty());
    }
    const std::filesystem::path file = dir.path() / kPatternCombinationsFile;
    const std::vector<CommonCombination> list = {{"尾数", {"z_num1_w", "z_num2_w", "z_num3_w"}},
                                                 {"和值", {"z_hz", "z_hw"}}};
    ASSERT_EQ(save_common_combinations(file, list), "");
    // Each combination is saved as one GBK line in the padded form, ended by CRLF.
    EXPECT_EQ(*read_file_bytes(file),
              utf8_to_gbk("尾数        z_num1_w z_num2_w z_num3_w\r\n和值        z_hz z_hw\r\n"));
    // An existing file is not emptied by the next start.
    EXPECT_TRUE(create_common_combination_files(dir.path()).empty());
    const CommonCombinationsRead back = load_common_combinations(file);
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back.combinations.size(), 2u);
    EXPECT_EQ(back.combinations[0].codes, list[0].codes);

    // A path that cannot be read fails with a message that names it.
    const CommonCombinationsRead unreadable = load_common_combinations(dir.path() / "save");
    EXPECT_FALSE(unreadable.ok());
    EXPECT_NE(unreadable.message.find("save"), std::string::npos);
}

}  // namespace
}  // namespace duzuvad
