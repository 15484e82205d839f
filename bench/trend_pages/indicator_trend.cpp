// The data of one "指标走势" repaint: the series, its 遗漏 feature and the statistics memo over
// every draw. Baseline: the value column of the same code, what any chart of it costs at least.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/trend_tables/real_history.h"
#include "engine/formula/compiled_formula.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/indicators/indicator_values.h"
#include "engine/trends/indicator_trend.h"

namespace duzuvad::bench {
namespace {

void repaint_data(benchmark::State& state, const char* expression) {
    const DrawView history = real_history_view();
    const IndicatorContext ctx(home_game_type(), ColdHotSettings{});
    const TrendFeature feature{TrendFeatureKind::omission, 0};
    for (auto _ : state) {
        const TrendSeries s = indicator_trend_series(ctx, history, expression);
        const std::vector<ZsdPoint> f = trend_feature_series(s.points, feature);
        const ZsdRange all{1, s.last()};
        std::string memo = trend_statistics_line(s.points, "x", all);
        memo += trend_statistics_line(f, "x", all);
        memo += trend_range_line(s.points, all);
        benchmark::DoNotOptimize(memo.data());
    }
    state.SetItemsProcessed(state.iterations() * history.count);
}

void value_column_of(benchmark::State& state, const char* code) {
    const DrawView history = real_history_view();
    const IndicatorContext ctx(home_game_type(), ColdHotSettings{});
    const CompiledIndicator compiled = compile_indicator(code);
    for (auto _ : state) {
        const std::vector<std::int32_t> column = value_column(ctx, compiled, history);
        benchmark::DoNotOptimize(column.data());
    }
    state.SetItemsProcessed(state.iterations() * history.count);
}

void BM_ValueColumnHz(benchmark::State& state) {
    value_column_of(state, "z_hz");
}
BENCHMARK(BM_ValueColumnHz)->Unit(benchmark::kMicrosecond);

void BM_TrendRepaintHz(benchmark::State& state) {
    repaint_data(state, "z_hz");
}
BENCHMARK(BM_TrendRepaintHz)->Unit(benchmark::kMicrosecond);

// The omission of the sum, as a catalogue code and as a formula with an omission function
// (getylz(z_hz) has the values of z_hzyl).
void BM_ValueColumnHzOmission(benchmark::State& state) {
    value_column_of(state, "z_hzyl");
}
BENCHMARK(BM_ValueColumnHzOmission)->Unit(benchmark::kMicrosecond);

// The formula's column alone: what the formula engine costs whatever the page does with it.
void BM_FormulaColumnHzOmission(benchmark::State& state) {
    const DrawView history = real_history_view();
    const IndicatorContext ctx(home_game_type(), ColdHotSettings{});
    const EngineIndicatorSource source(ctx);
    const CompiledFormula formula("getylz(z_hz)", source);
    for (auto _ : state) {
        FormulaScratch scratch;
        const std::vector<FormulaResult> column = formula.evaluate_column(history, source, scratch);
        benchmark::DoNotOptimize(column.data());
    }
    state.SetItemsProcessed(state.iterations() * history.count);
}
BENCHMARK(BM_FormulaColumnHzOmission)->Unit(benchmark::kMicrosecond);

void BM_TrendRepaintOmissionFormula(benchmark::State& state) {
    repaint_data(state, "getylz(z_hz)");
}
BENCHMARK(BM_TrendRepaintOmissionFormula)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace duzuvad::bench
