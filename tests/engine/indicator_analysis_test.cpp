/*
 * Exercises the indicator analysis pipeline. start_analysis evaluates an expression over every
 * draw into a series with a value range, and derive_series turns it into the amplitude, omission,
 * tail or remainder series a chart shows. signal_columns marks the series, while export_entry and
 * its refusals turn a chosen range into a filter line. The zone and component helpers build the
 * characteristic table. series_of builds series whose issues start at 2020001, and the last test
 * ties derive_series to the formula functions the export wraps around an expression.
 */
#include "engine/analysis/indicator_analysis.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/formula/compiled_formula.h"
#include "engine/formula/engine_indicator_source.h"
#include "tests/engine/indicator_test_support.h"
#include "tests/support/analysis_series.h"

namespace duzuvad {
namespace {

using testing_support::dlt_type;
using testing_support::History;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Draws whose first number is each value given.
History first_numbers(const std::vector<int>& firsts) {
    History h;
    for (int v : firsts)
        h.add({v, 20, 25, 30, 35, 1, 2});
    return h;
}

AnalysisSeries series_of(std::vector<std::int32_t> values, std::int32_t low, std::int32_t high) {
    return test_data::series_of(std::move(values), low, high, 2020001);
}

// One string of O and X marks per column, so whole layouts compare at once.
std::vector<std::string> marks_of(const std::vector<SignalColumn>& columns) {
    std::vector<std::string> out;
    for (const auto& c : columns)
        out.push_back(c.marks());
    return out;
}

// With no typed bounds the range comes from the data: z_num1 runs 4, 9, 2, 7, giving 2..9. A
// constant 7 gives equal values, widened to 7..11.
TEST(StartAnalysis, RangeFromDataOrTyped) {
    const IndicatorContext ctx(dlt_type(), {});
    const History h = first_numbers({4, 9, 2, 7});
    struct Case {
        std::string expression;
        std::optional<std::int32_t> from, to;
        std::int32_t low, high;
        std::string kept;
    };
    const std::vector<Case> cases = {
        {"z_num1", {}, {}, 2, 9, "z_num1"},
        {"  z_num1 ", {}, {}, 2, 9, "z_num1"},
        {"7", {}, {}, 7, 11, "7"},             // equal values widen by the main count
        {"z_num1", 5, 20, 5, 20, "z_num1"},    // typed bounds whatever the data
        {"z_num1", 5, {}, 2, 9, "z_num1"},     // one bound alone counts as none
        {"z_num1", -3, -3, -3, -3, "z_num1"},  // a typed range of one value stays
    };
    for (const Case& c : cases) {
        // The request holds the expression, the caption and optional from and to bounds.
        const AnalysisOutcome out =
            start_analysis(ctx, h.last(), {c.expression, "红号一", c.from, c.to});
        ASSERT_TRUE(out.series) << c.expression << ": " << out.message;
        EXPECT_EQ(out.series->low, c.low) << c.expression;
        EXPECT_EQ(out.series->high, c.high) << c.expression;
        EXPECT_EQ(out.series->expression, c.kept);
        EXPECT_EQ(out.series->caption, "红号一");
    }
    // Issues count up from 2020001 in draw order, and the values are z_num1 as added.
    const AnalysisOutcome out = start_analysis(ctx, h.last(), {"z_num1", "x", {}, {}});
    EXPECT_EQ(out.series->values, (std::vector<std::int32_t>{4, 9, 2, 7}));
    EXPECT_EQ(out.series->issues, (std::vector<std::int32_t>{2020001, 2020002, 2020003, 2020004}));
}

// Each refusal comes back with no series and not stopped. Formula faults carry the compiler's own
// message after a fixed prefix, and a blank expression is trimmed to the empty formula.
TEST(StartAnalysis, RefusalsGiveNoSeries) {
    const IndicatorContext ctx(dlt_type(), {});
    const History h = first_numbers({4, 9});
    const History empty;
    const EngineIndicatorSource source(ctx);
    // The expected messages come from the compiler itself, so the test follows its wording.
    const std::string bad_message =
        CompiledFormula("z_num1+(", source).evaluate(h.last(), source).error;
    ASSERT_FALSE(bad_message.empty());
    const std::string empty_message = CompiledFormula("", source).evaluate(h.last(), source).error;
    ASSERT_FALSE(empty_message.empty());
    struct Case {
        const History* history;
        AnalysisRequest request;
        std::string message;
    };
    const std::vector<Case> cases = {
        {&empty, {"z_num1", "", {}, {}}, kEmptyHistoryMessage},
        {&h, {"z_num1", "", 20, 5}, kRangeOrderMessage},
        {&h, {"z_num1+(", "", {}, {}}, std::string("公式有误:") + bad_message},
        {&h, {"  ", "", {}, {}}, std::string("公式有误:") + empty_message},
    };
    for (const Case& c : cases) {
        const AnalysisOutcome out = start_analysis(ctx, c.history->last(), c.request);
        EXPECT_FALSE(out.series) << c.request.expression;
        EXPECT_FALSE(out.stopped);
        EXPECT_EQ(out.message, c.message) << c.request.expression;
    }
}

// The callback gets done and total, and asks to stop by returning false. This one returns true
// while done is under 512, and exactly two calls are expected, so the second report has reached
// 512.
TEST(StartAnalysis, StoppedProgressLeavesNothing) {
    const IndicatorContext ctx(dlt_type(), {});
    const History h = testing_support::real_history();
    std::int64_t asked = 0;
    const AnalysisOutcome stopped = start_analysis(ctx, h.last(), {"z_hz", "和值", {}, {}},
                                                   [&](std::int64_t done, std::int64_t total) {
                                                       ++asked;
                                                       EXPECT_EQ(total, h.count());
                                                       return done < 512;
                                                   });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.series);
    EXPECT_TRUE(stopped.message.empty());
    EXPECT_EQ(asked, 2);

    // A run that never stops reports done equal to the draw count last. A progress callback does
    // not change the values.
    std::int64_t last_done = 0;
    const AnalysisOutcome done =
        start_analysis(ctx, h.last(), {"z_hz", "和值", {}, {}}, [&](std::int64_t d, std::int64_t) {
            last_done = d;
            return true;
        });
    ASSERT_TRUE(done.series);
    EXPECT_EQ(last_done, h.count());
    EXPECT_EQ(done.series->values,
              start_analysis(ctx, h.last(), {"z_hz", "", {}, {}}).series->values);
}

// data_range gives the minimum and maximum. Equal values widen the top by the main count minus
// one, so 6, 6 becomes 6..10. An empty list gives 0..4, and at kMax the top stays at kMax instead
// of overflowing.
TEST(DataRange, EqualValuesWidenWithoutOverflow) {
    EXPECT_EQ(data_range({3, 8, -2}, 5), (std::pair<std::int32_t, std::int32_t>{-2, 8}));
    EXPECT_EQ(data_range({6, 6}, 5), (std::pair<std::int32_t, std::int32_t>{6, 10}));
    EXPECT_EQ(data_range({}, 5), (std::pair<std::int32_t, std::int32_t>{0, 4}));
    EXPECT_EQ(data_range({kMax}, 5), (std::pair<std::int32_t, std::int32_t>{kMax, kMax}));
}

TEST(ReadRangeEdit, BlanksNumbersAndText) {
    // A blank edit means no bound and no message. Numbers may carry outer blanks and a sign.
    EXPECT_EQ(read_range_edit("   ").value, std::nullopt);
    EXPECT_TRUE(read_range_edit("   ").message.empty());
    EXPECT_EQ(read_range_edit("  5").value, 5);
    EXPECT_EQ(read_range_edit("-12 ").value, -12);
    const TypedBound bad = read_range_edit("1a");
    EXPECT_FALSE(bad.value);
    EXPECT_EQ(bad.message, "'1a' 不是有效的整数");
}

// The series is 5, 7, 7, 3, -13 in range 1..35. Amplitude gives the first value itself, then the
// distances 2, 0, 4, 16. Tail and remainder keep the sign of C's %, so -13 gives -3, and -1 for
// divisor 4. The regular threshold is (1 + 35) / 2 = 18; the tail threshold is 10 / 2 = 5 and the
// remainder threshold is divisor / 2.
TEST(DeriveSeries, KindsRangesThresholdsAndTitles) {
    const AnalysisSeries s = series_of({5, 7, 7, 3, -13}, 1, 35);
    struct Case {
        KLine kline;
        std::vector<std::int32_t> values;
        std::int32_t chart_low, chart_high, threshold;
        std::string title;
    };
    const std::vector<Case> cases = {
        {{KLineKind::regular}, {5, 7, 7, 3, -13}, 1, 35, 18, "红号一常规图"},
        {{KLineKind::amplitude}, {5, 2, 0, 4, 16}, 0, 16, 17, "红号一振幅图"},
        {{KLineKind::omission}, {0, 1, 0, 3, 4}, 0, 4, 20, "红号一遗漏图"},
        {{KLineKind::omission_amplitude}, {0, 1, 1, 3, 1}, 0, 3, 20, "红号一遗漏振幅图"},
        {{KLineKind::tail}, {5, 7, 7, 3, -3}, -9, 9, 5, "红号一尾数图"},
        {{KLineKind::remainder, 4}, {1, 3, 3, 3, -1}, -3, 3, 2, "红号一除4余数图"},
        {{KLineKind::remainder, 5}, {0, 2, 2, 3, -3}, -4, 4, 2, "红号一除5余数图"},
    };
    for (const Case& c : cases) {
        // The main count 5 is what widens equal values.
        const DerivedSeries d = derive_series(s, c.kline, 5);
        EXPECT_EQ(d.values, c.values) << c.title;
        EXPECT_EQ(d.chart_low, c.chart_low) << c.title;
        EXPECT_EQ(d.chart_high, c.chart_high) << c.title;
        EXPECT_EQ(d.threshold, c.threshold) << c.title;
        EXPECT_EQ(d.title, c.title);
        EXPECT_TRUE(d.message.empty());
    }
    // The tails 5 and 5 are equal, so their range widens to 5..9. With no negative values the
    // chart starts at 0.
    const DerivedSeries tails = derive_series(series_of({5, 15}, 1, 35), {KLineKind::tail}, 5);
    EXPECT_EQ(tails.chart_low, 0);
    EXPECT_EQ(tails.low, 5);
    EXPECT_EQ(tails.high, 9);  // equal tails widen by the main count
}

TEST(DeriveSeries, YLimitAndDivisorBelowOne) {
    const AnalysisSeries s = series_of({5, 7}, 1, 35);
    // The fourth argument caps chart_high at 20, and the threshold follows the capped top.
    const DerivedSeries limited = derive_series(s, {KLineKind::regular}, 5, 20);
    EXPECT_EQ(limited.chart_high, 20);
    EXPECT_EQ(limited.threshold, 11);  // (1 + 20) / 2 rounded up
    // Range -3..0 gives -1.5, rounded up to -1.
    EXPECT_EQ(derive_series(series_of({0}, -3, 0), {KLineKind::regular}, 5).threshold, -1);
    // A divisor below one is refused with kDivisorMessage and no values.
    for (int divisor : {0, -3}) {
        const DerivedSeries d = derive_series(s, {KLineKind::remainder, divisor}, 5);
        EXPECT_EQ(d.message, kDivisorMessage);
        EXPECT_TRUE(d.values.empty());
    }
}

TEST(WrappedExpression, EveryKind) {
    // Each kind wraps the expression in the formula that derive_series must agree with; an empty
    // expression stays empty.
    EXPECT_EQ(wrapped_expression("z_hz", {KLineKind::regular}), "z_hz");
    EXPECT_EQ(wrapped_expression("z_hz", {KLineKind::amplitude}), "getzf(z_hz)");
    EXPECT_EQ(wrapped_expression("z_hz", {KLineKind::omission}), "getylz(z_hz)");
    EXPECT_EQ(wrapped_expression("z_hz", {KLineKind::omission_amplitude}), "getylzzf(z_hz)");
    EXPECT_EQ(wrapped_expression("z_hz", {KLineKind::tail}), "z_hz%10");
    EXPECT_EQ(wrapped_expression("z_hz", {KLineKind::remainder, 7}), "z_hz%7");
    EXPECT_EQ(wrapped_expression("", {KLineKind::amplitude}), "");
}

// The mark is X for a rise over the previous value, an even, a composite or a value below the
// threshold, and O otherwise. A column holds one run of equal marks, at most five, and its issue
// is that of its first value. Column 1 is always an O column, so a leading X leaves it empty with
// issue 0, and six sevens start column 2 at the sixth issue.
TEST(SignalColumns, MarksFillColumnsOfFive) {
    struct Case {
        std::vector<std::int32_t> values;
        SignalKind kind;
        std::int32_t threshold;
        std::vector<std::string> marks;
    };
    const std::vector<Case> cases = {
        {{5, 7, 7, 3}, SignalKind::rise, 0, {"O", "X", "OO"}},
        {{7, 7, 7, 7, 7, 7, 7}, SignalKind::parity, 0, {"OOOOO", "OO"}},
        {{4, 3}, SignalKind::parity, 0, {"", "X", "O"}},         // a first X leaves column 1 empty
        {{-3, -4, -1}, SignalKind::parity, 0, {"O", "X", "O"}},  // negative odd values are odd
        {{1, 2, 4, 9, 11}, SignalKind::prime, 0, {"OO", "XX", "O"}},  // 1 counts as prime
        {{3, 5, 6, 2}, SignalKind::size, 5, {"", "X", "OO", "X"}},
        {{}, SignalKind::rise, 0, {""}},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> issues;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            issues.push_back(2020001 + static_cast<std::int32_t>(i));
        const auto columns = signal_columns(c.values, issues, c.kind, c.threshold);
        EXPECT_EQ(marks_of(columns), c.marks) << static_cast<int>(c.kind);
    }
    const auto columns =
        signal_columns({4, 3, 3}, {2020001, 2020002, 2020003}, SignalKind::parity, 0);
    EXPECT_EQ(columns[0].issue, 0);
    EXPECT_EQ(columns[1].issue, 2020001);
    EXPECT_EQ(columns[2].issue, 2020002);
    const auto seven =
        signal_columns({7, 7, 7, 7, 7, 7}, {1, 2, 3, 4, 5, 6}, SignalKind::parity, 0);
    EXPECT_EQ(seven[0].issue, 1);
    EXPECT_EQ(seven[1].issue, 6);
}

TEST(SignalText, SymbolsAndWords) {
    // With words off the symbol comes back as it is. With words on, each kind names its O and X in
    // words.
    EXPECT_EQ(signal_text(SignalKind::rise, 'X', false), "X");
    EXPECT_EQ(signal_text(SignalKind::rise, 'O', false), "O");
    EXPECT_EQ(signal_text(SignalKind::rise, 'X', true), "升");
    EXPECT_EQ(signal_text(SignalKind::parity, 'O', true), "奇");
    EXPECT_EQ(signal_text(SignalKind::prime, 'X', true), "合");
    EXPECT_EQ(signal_text(SignalKind::size, 'O', true), "大");
    EXPECT_EQ(signal_legend()[3], "质合图：质数为Ｏ，合数为Ｘ。");
}

// In 1..10 with last value 6, up and odd keep 7 and 9, and down keeps 6 itself too. Primes include
// 1 but nothing below 1, so -5..5 keeps 1, 2, 3, 5. The ranges reaching kMin or kMax are expected
// to keep just the listed values.
TEST(ExportEntry, KeptValuesAndLine) {
    struct Case {
        ExportChoice choice;
        std::int32_t last;
        std::vector<std::int32_t> kept;
    };
    const std::vector<Case> cases = {
        {{1, 10, RiseChoice::up, ParityChoice::odd}, 6, {7, 9}},
        {{1, 10, RiseChoice::down}, 6, {1, 2, 3, 4, 5, 6}},
        {{1, 10, RiseChoice::any, ParityChoice::even, PrimeChoice::composite}, 0, {4, 6, 8, 10}},
        {{-5, 5, RiseChoice::any, ParityChoice::any, PrimeChoice::prime}, 0, {1, 2, 3, 5}},
        {{-5, 5, RiseChoice::any, ParityChoice::odd}, 0, {-5, -3, -1, 1, 3, 5}},
        {{-5, 5, RiseChoice::any, ParityChoice::even, PrimeChoice::prime}, 0, {2}},
        {{kMin, kMax, RiseChoice::any, ParityChoice::even, PrimeChoice::prime}, 0, {2}},
        {{kMax - 2, kMax, RiseChoice::up}, kMax - 1, {kMax}},
    };
    for (const Case& c : cases) {
        const ExportOutcome out = export_entry("z_hz", c.choice, c.last);
        ASSERT_TRUE(out.entry) << out.message;
        EXPECT_EQ(out.entry->values, c.kept);
        EXPECT_EQ(out.entry->formula, "z_hz");
    }
    // The sixth field of the choice marks the entry as tolerant, which adds a marker to the line.
    // Every value is followed by two blanks.
    const ExportOutcome tolerant = export_entry("getzf(z_hz)", {7, 9, {}, {}, {}, true}, 0);
    EXPECT_EQ(tolerant.entry->line, "getzf(z_hz)  容错  取值: 7  8  9  ");
    EXPECT_EQ(export_entry("z_hz", {7, 8}, 0).entry->line, "z_hz  取值: 7  8  ");
}

// Refused: nothing to export, a missing bound, a reversed range, no value left after the choices,
// or more than 2001 kept values; exactly 2001 passes. kMin..-1 with primes keeps nothing, since
// negatives are not prime.
TEST(ExportEntry, Refusals) {
    struct Case {
        std::string wrapped;
        ExportChoice choice;
        std::int32_t last;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", {1, 10}, 0, kNotExportableMessage},
        {"z_hz", {{}, 10}, 0, kEmptyRangeMessage},
        {"z_hz", {1, {}}, 0, kEmptyRangeMessage},
        {"z_hz", {10, 1}, 0, kRangeOrderMessage},
        {"z_hz", {1, 10, RiseChoice::up}, 10, kNothingKeptMessage},
        {"z_hz",
         {4, 4, RiseChoice::any, ParityChoice::any, PrimeChoice::prime},
         0,
         kNothingKeptMessage},
        {"z_hz", {1, 2001}, 0, ""},
        {"z_hz", {1, 2002}, 0, "符合条件的取值多于2001个，未导出"},
        {"z_hz", {kMin, kMax}, 0, "符合条件的取值多于2001个，未导出"},
        {"z_hz",
         {kMin, -1, RiseChoice::any, ParityChoice::any, PrimeChoice::prime},
         0,
         kNothingKeptMessage},
    };
    for (const Case& c : cases) {
        const ExportOutcome out = export_entry(c.wrapped, c.choice, c.last);
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(out.entry.has_value(), c.message.empty()) << c.message;
    }
}

TEST(ExportRefusal, EmptyOrFailingExpression) {
    const IndicatorContext ctx(dlt_type(), {});
    const History h = first_numbers({4, 9});
    const History empty;
    // Export is refused for an empty expression, one that fails to evaluate, or an empty history.
    EXPECT_EQ(export_refusal(ctx, h.last(), "getzf(z_num1)"), "");
    EXPECT_EQ(export_refusal(ctx, h.last(), ""), kNotExportableMessage);
    EXPECT_EQ(export_refusal(ctx, h.last(), "getzf(z_num1"), kNotExportableMessage);
    EXPECT_EQ(export_refusal(ctx, empty.last(), "z_num1"), kNotExportableMessage);
}

TEST(ExportLists, SpecialListAndConfirmation) {
    // Only 1 and 2 map to a special export list; other values give none.
    EXPECT_EQ(special_export_list(0), std::nullopt);
    EXPECT_EQ(special_export_list(1), ExportList::blue);
    EXPECT_EQ(special_export_list(2), ExportList::special);
    EXPECT_EQ(special_export_list(3), std::nullopt);
    EXPECT_EQ(export_confirmation(ExportList::main, "红号"),
              "过滤设置成功。该项过滤设置是在超强组号的红号过滤自定义指标中实现的，可在超强组号的"
              "红号过滤自定义指标的列表框中查看。");
    EXPECT_EQ(export_confirmation(ExportList::special, "红号"),
              "过滤设置成功。该项过滤设置是在超强组号的副区过滤自定义指标中实现的，可在超强组号的"
              "副区过滤自定义指标的列表框中查看。");
}

// Zone bounds are the upper ends, as 64-bit values. 1..35 holds 35 values, and 35 / 3 is 11
// remainder 2, so the last two zones take one more (11, 12, 12) and end at 11, 23, 35. Fewer
// values than zones leave the first zones empty at low - 1. kMin..kMax splits at -1 without
// overflowing.
TEST(Zones, BoundsOfRanges) {
    struct Case {
        std::int32_t low, high;
        int parts;
        std::vector<std::int64_t> bounds;
    };
    const std::vector<Case> cases = {
        {1, 35, 3, {11, 23, 35}},
        {1, 35, 4, {8, 17, 26, 35}},
        {1, 35, 1, {35}},
        {1, 2, 4, {0, 0, 1, 2}},  // more zones than values: the first ones are empty
        {-10, -1, 3, {-8, -5, -1}},
        {kMin, kMax, 2, {-1, kMax}},
        {1, 35, 0, {}},
        {1, 35, -2, {}},
        {5, 4, 2, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zone_bounds(c.low, c.high, c.parts), c.bounds) << c.low << ".." << c.high;
}

// Each zone count gives three memo lines: a heading, the zones with their ranges, and a blank.
// zone_memo(low, high) covers counts 2 through 15, which is 14 × 3 lines.
TEST(Zones, MemoLinesAndRefusals) {
    const std::vector<std::string> memo = zone_memo(1, 35, 3);
    ASSERT_EQ(memo.size(), 3u);
    EXPECT_EQ(memo[0], "(3分区的分区设定)");
    EXPECT_EQ(memo[1], "第1分区<1..11>;  第2分区<12..23>;  第3分区<24..35>;  ");
    EXPECT_EQ(memo[2], "");
    const std::vector<std::string> common = zone_memo(1, 35);
    ASSERT_EQ(common.size(), 14u * 3);
    EXPECT_EQ(common[0], "(2分区的分区设定)");
    EXPECT_EQ(common.back(), "");
    EXPECT_EQ(common[common.size() - 3], "(15分区的分区设定)");
    EXPECT_EQ(zone_memo(kMin, kMax, 2)[1], "第1分区<-2147483648..-1>;  第2分区<0..2147483647>;  ");
    // Refused: fewer than one zone, a reversed range, or more than 1000 zones.
    EXPECT_EQ(zone_memo_refusal(1, 35, 0), kZoneCountMessage);
    EXPECT_EQ(zone_memo_refusal(35, 1, 3), kRangeOrderMessage);
    EXPECT_EQ(zone_memo_refusal(1, 35, 1001), "分区数不能大于1000");
    EXPECT_EQ(zone_memo_refusal(1, 35, 16), "");
    EXPECT_TRUE(zone_memo(1, 35, 0).empty());
}

// Each component has a name, a class count and a first column, and the columns follow on, so the
// last starts 14 after the one before it. layout_components keeps known names in the order given
// and drops unknown ones and repeats. It then lays out columns afresh: 7 classes at column 1, 2 at
// column 8, and the next at column 10.
TEST(Components, AllThirtyInListOrder) {
    const std::vector<AnalysisComponent> all = all_analysis_components();
    ASSERT_EQ(all.size(), 30u);
    EXPECT_EQ(all[0], (AnalysisComponent{"尾号", 10, 1}));
    EXPECT_EQ(all[4].name, "三区");
    EXPECT_EQ(all[16].name, "十五区");
    EXPECT_EQ(all[16].classes, 15);
    EXPECT_EQ(all[17].name, "除三余数");
    EXPECT_EQ(all[29], (AnalysisComponent{"除十五余数", 15, all[28].first_column + 14}));
    std::vector<std::string> names;
    for (const auto& c : default_analysis_components().rows)
        names.push_back(c.name);
    EXPECT_EQ(layout_components(names).rows, default_analysis_components().rows);
    const tzbpxz_zj1 picked = layout_components({"七区", "无此组件", "奇偶", "七区", "除十一余数"});
    EXPECT_EQ(picked.rows, (std::vector<AnalysisComponent>{
                               {"七区", 7, 1}, {"奇偶", 2, 8}, {"除十一余数", 11, 10}}));
    // Zone headers are the class numbers in words, and remainder headers are the remainders from 0
    // upward.
    EXPECT_EQ(component_headers({"五区", 5, 1}),
              (std::vector<std::string>{"一", "二", "三", "四", "五"}));
    EXPECT_EQ(component_headers({"十二区", 12, 1}).back(), "十二");
    EXPECT_EQ(component_headers({"除三余数", 3, 1}), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(component_headers({"小大", 2, 1}), (std::vector<std::string>{"小", "大"}));
}

TEST(Components, CategoriesIncludingNegativeValues) {
    struct Case {
        std::string component;
        std::int32_t v;
        int category;
    };
    // Range 1..35 throughout.
    const std::vector<Case> cases = {
        {"尾号", 27, 7},     {"尾号", -27, 7},       {"尾号", kMin, 8},   {"奇偶", 3, 0},
        {"奇偶", -3, 0},     {"奇偶", -4, 1},        {"质合", 1, 0},      {"质合", 9, 1},
        {"质合", -7, 1},     {"小大", 17, 0},        {"小大", 18, 1},     {"小大", -5, 0},
        {"三区", 0, 0},      {"三区", 11, 0},        {"三区", 12, 1},     {"三区", 35, 2},
        {"三区", 40, -1},    {"四区", 9, 1},         {"除三余数", 7, 1},  {"除三余数", -7, 2},
        {"除四余数", -8, 0}, {"除十五余数", 29, 14}, {"无此组件", 5, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(component_category({c.component, 0, 1}, c.v, 1, 35), c.category)
            << c.component << " " << c.v;
}

TEST(CharacteristicTable, RowsAndGrid) {
    AnalysisSeries s = series_of({12, 3, -7, 40}, 1, 35);
    s.issues.back() = kPredictIssue;
    const tzbpxz_zj1 components = layout_components({"奇偶", "三区"});
    // The table takes indices 1 through 3. Categories hold one entry per row and component, row
    // after row. 40 is above 35, so its zone category is -1 and every zone cell stays blank. The
    // grid has two header rows, shows the predicted issue by a label, and ends with a row listing
    // every class.
    const CharacteristicTable table = characteristic_table(s, components, 1, 3);
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0].issue, 2020002);
    EXPECT_EQ(table.categories, (std::vector<int>{0, 0, 0, 0, 1, -1}));
    const auto grid = characteristic_grid(table);
    using Row = std::vector<std::string>;
    EXPECT_EQ(grid, (std::vector<Row>{
                        {"期号", "指标值", "奇偶", "", "三区", "", ""},
                        {"", "", "奇", "偶", "一", "二", "三"},
                        {"2020002", "3", "奇", "", "一", "", ""},
                        {"2020003", "-7", "奇", "", "一", "", ""},
                        {"预测区", "40", "", "偶", "", "", ""},
                        {"选号区", "", "奇", "偶", "一", "二", "三"},
                    }));
}

TEST(CharacteristicTable, ReversedAndOutOfRangeIndices) {
    const AnalysisSeries s = series_of({1, 2, 3, 4, 5}, 1, 35);
    const tzbpxz_zj1 components = default_analysis_components();
    struct Case {
        int from, to;
        std::vector<std::int32_t> values;
    };
    // Indices are put in order and clamped to the series: 3..1 reads 1..3, -4..1 reads 0..1, and
    // 3..99 reads 3..4.
    const std::vector<Case> cases = {
        {3, 1, {2, 3, 4}},  // reversed: the draws between, in series order
        {-4, 1, {1, 2}},
        {3, 99, {4, 5}},
        {2, 2, {3}},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> values;
        for (const auto& r : characteristic_table(s, components, c.from, c.to).rows)
            values.push_back(r.value);
        EXPECT_EQ(values, c.values) << c.from << ".." << c.to;
    }
    // An empty series gives no rows.
    EXPECT_TRUE(characteristic_table(series_of({}, 1, 35), components, 0, 5).rows.empty());
}

// Every cell of every one of the thirty components, whether the values repeat or spread widely.
TEST(CharacteristicTable, CellsAgreeWithComponentCategory) {
    tzbpxz_zj1 all;
    all.rows = all_analysis_components();
    // Covers repeated values and values at both ends of int32 far outside the range.
    const std::vector<AnalysisSeries> cases = {
        series_of({3, 3, 17, -4, 35, 0, 36, 17, 3}, 1, 35),
        series_of({kMin, 1000000, 5, -3, kMax, 12}, -50, 50),
        series_of({7, 7, 7}, 9, 3),  // a reversed range has no zones
    };
    for (const AnalysisSeries& s : cases) {
        const CharacteristicTable table = characteristic_table(s, all, 0, s.count() - 1);
        ASSERT_EQ(table.rows.size(), s.values.size());
        ASSERT_EQ(table.categories.size(), s.values.size() * all.rows.size());
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const std::int32_t v = table.rows[i].value;
            for (std::size_t k = 0; k < all.rows.size(); ++k)
                EXPECT_EQ(table.category(i, k), component_category(all.rows[k], v, s.low, s.high))
                    << all.rows[k].name << " " << v;
        }
    }
}

TEST(CharacteristicTable, DefaultRangeAndIssues) {
    std::vector<std::int32_t> values(150, 1);
    const AnalysisSeries long_series = series_of(values, 1, 35);
    // The default range is the last 100 draws, or all of a shorter series; an empty series gives
    // 0..-1.
    EXPECT_EQ(default_table_range(long_series), (std::pair<int, int>{50, 149}));
    EXPECT_EQ(default_table_range(series_of({1, 2, 3}, 1, 35)), (std::pair<int, int>{0, 2}));
    EXPECT_EQ(default_table_range(series_of({}, 1, 35)), (std::pair<int, int>{0, -1}));
    // index_of_issue returns the position of an issue, or -1 when it is absent.
    EXPECT_EQ(index_of_issue(long_series, 2020003), 2);
    EXPECT_EQ(index_of_issue(long_series, 2019001), -1);
}

// The export wraps the expression in getzf, getylz and getylzzf and relies on them reading the
// same series the signal page shows.
TEST(DeriveSeries, MatchesTheFormulaFunctionsOnRealHistory) {
    const IndicatorContext ctx(dlt_type(), {});
    const History h = testing_support::real_history();
    const EngineIndicatorSource source(ctx);
    for (const std::string expression : {"z_hz", "z_num1", "z_num3%4", "f_num1+f_num2"}) {
        const AnalysisOutcome out = start_analysis(ctx, h.last(), {expression, "", {}, {}});
        ASSERT_TRUE(out.series) << out.message;
        for (KLineKind kind : {KLineKind::amplitude, KLineKind::omission,
                               KLineKind::omission_amplitude, KLineKind::tail}) {
            const KLine kline{kind};
            const DerivedSeries d = derive_series(*out.series, kline, 5);
            const CompiledFormula wrapped(wrapped_expression(expression, kline), source);
            FormulaScratch scratch;
            // The wrapped formula is evaluated over the whole history as one column, one result
            // per draw, and compared element by element with the derived values.
            const auto column = wrapped.evaluate_column(h.last(), source, scratch);
            ASSERT_EQ(column.size(), d.values.size());
            int differing = 0;
            for (std::size_t i = 0; i < column.size(); ++i) {
                ASSERT_TRUE(column[i].ok);
                // Only the first three differences per kind are reported, so one systematic
                // mismatch does not flood the output.
                if (column[i].value != d.values[i] && differing++ < 3)
                    ADD_FAILURE() << wrapped.text() << " at draw " << i + 1 << ": "
                                  << column[i].value << " but " << d.values[i];
            }
        }
    }
}

}  // namespace
}  // namespace duzuvad
