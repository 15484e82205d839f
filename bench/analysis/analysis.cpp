// The whole indicator analysis of a formula over the real history: the evaluation, the six
// K-line series each with a signal chart (the four kinds in turn) and the characteristic table of
// every draw in the default components. Baseline: the formula's column alone, the evaluation the
// analysis starts with. The parts show where the rest of the time goes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_formulas.h"
#include "engine/analysis/indicator_analysis.h"
#include "engine/data/shipped_types.h"
#include "engine/formula/compiled_formula.h"
#include "engine/formula/engine_indicator_source.h"
#include "tests/support/real_history.h"

namespace duzuvad {
namespace {

// The view counts one draw fewer than there are slots and passes that number as both DrawView
// counts, so 2914 slots give a view of 2913 draws.
DrawView real_history_view() {
    const std::vector<DrawRecord>& slots = test_data::real_history_slots();
    const int count = static_cast<int>(slots.size()) - 1;
    return DrawView{slots.data(), count, count};
}

// The benchmark's first argument indexes bench::kFormulas, so every registered range must stay
// within 0 … kFormulas.size() − 1, as the DenseRange registrations below do.
const std::string& formula_of(const benchmark::State& state) {
    return bench::kFormulas[static_cast<std::size_t>(state.range(0))];
}

// The formula is compiled inside the timed loop, so compilation counts toward the baseline.
// Summing every result gives DoNotOptimize a single value that depends on the whole column.
void BM_AnalysisBaselineColumn(benchmark::State& state) {
    const IndicatorContext context(home_game_type(), {});
    const EngineIndicatorSource source(context);
    const DrawView history = real_history_view();
    for (auto _ : state) {
        const CompiledFormula formula(formula_of(state), source);
        FormulaScratch scratch;
        std::int64_t sum = 0;
        for (const FormulaResult& r : formula.evaluate_column(history, source, scratch))
            sum += r.value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel(formula_of(state));
    // Items are draws: each iteration evaluates the formula once for every draw in the history.
    state.SetItemsProcessed(state.iterations() * history.count);
}

void BM_AnalysisWhole(benchmark::State& state) {
    const IndicatorContext context(home_game_type(), {});
    const DrawView history = real_history_view();
    const tzbpxz_zj1 components = default_analysis_components();
    // Six K-line kinds are used, one per derived series; only the remainder kind is given a second
    // field, 3.
    const std::vector<KLine> klines = {
        {KLineKind::regular},  {KLineKind::amplitude},
        {KLineKind::omission}, {KLineKind::omission_amplitude},
        {KLineKind::tail},     {KLineKind::remainder, 3},
    };
    const std::vector<SignalKind> signals = {SignalKind::rise, SignalKind::parity,
                                             SignalKind::prime, SignalKind::size};
    for (auto _ : state) {
        const AnalysisOutcome outcome =
            start_analysis(context, history, {formula_of(state), "", {}, {}});
        // If the formula cannot be started, the run is marked with the engine's message and the
        // loop stops, so the empty series is never dereferenced.
        if (!outcome.series) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
        const AnalysisSeries& series = *outcome.series;
        std::size_t columns = 0;
        // K-line k is paired with signal kind k mod 4, so the six lines get rise, parity, prime,
        // size, rise and parity, and every signal kind runs at least once.
        for (std::size_t k = 0; k < klines.size(); ++k) {
            const DerivedSeries d = derive_series(series, klines[k], context.main_count());
            columns +=
                signal_columns(d.values, series.issues, signals[k % signals.size()], d.threshold)
                    .size();
        }
        // The characteristic table spans every draw, from index 0 through count() − 1.
        const CharacteristicTable table =
            characteristic_table(series, components, 0, series.count() - 1);
        benchmark::DoNotOptimize(columns);
        benchmark::DoNotOptimize(table.rows.data());
    }
    state.SetLabel(formula_of(state));
    state.SetItemsProcessed(state.iterations() * history.count);
}

// The pieces of one run, for finding where the time goes.
void BM_AnalysisPartSignal(benchmark::State& state) {
    const IndicatorContext context(home_game_type(), {});
    // The z_hz series is built once before timing, so only signal_columns is measured; the
    // benchmark argument 0 … 3 is cast straight to SignalKind.
    const AnalysisSeries series =
        *start_analysis(context, real_history_view(), {"z_hz", "", {}, {}}).series;
    const auto kind = static_cast<SignalKind>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(signal_columns(series.values, series.issues, kind, 90));
}
BENCHMARK(BM_AnalysisPartSignal)->DenseRange(0, 3);

void BM_AnalysisPartSeries(benchmark::State& state) {
    const IndicatorContext context(home_game_type(), {});
    const AnalysisSeries series =
        *start_analysis(context, real_history_view(), {"z_hz", "", {}, {}}).series;
    // The argument 0 … 5 is cast straight to KLineKind, so the registration range must follow that
    // enum's order; only derive_series is timed.
    const KLine kline{static_cast<KLineKind>(state.range(0)), 3};
    for (auto _ : state)
        benchmark::DoNotOptimize(derive_series(series, kline, 5));
}
BENCHMARK(BM_AnalysisPartSeries)->DenseRange(0, 5);

void BM_AnalysisPartTable(benchmark::State& state) {
    const IndicatorContext context(home_game_type(), {});
    const AnalysisSeries series =
        *start_analysis(context, real_history_view(), {"z_hz", "", {}, {}}).series;
    const tzbpxz_zj1 components = default_analysis_components();
    // Argument 0 builds the table over the whole history, and argument 1 only over its last 100
    // draws, starting at count() − 100.
    const int from = static_cast<int>(state.range(0)) == 0 ? 0 : series.count() - 100;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            characteristic_table(series, components, from, series.count() - 1));
}
BENCHMARK(BM_AnalysisPartTable)->DenseRange(0, 1);

// One run per catalogue formula, for both the baseline and the whole analysis.
BENCHMARK(BM_AnalysisBaselineColumn)->DenseRange(0, static_cast<int>(bench::kFormulas.size()) - 1);
BENCHMARK(BM_AnalysisWhole)->DenseRange(0, static_cast<int>(bench::kFormulas.size()) - 1);

}  // namespace
}  // namespace duzuvad
