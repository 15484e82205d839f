/*
 * Times formula evaluation over every draw of the real history, one benchmark instance per entry
 * of kFormulas, in three ways: the tgs reader parsing the text at each draw, a CompiledFormula
 * built once and evaluated per draw, and that same compiled formula asked for the whole column in
 * one evaluate_column call. The context, the source and the compiled form are built before the
 * timed loop, so only evaluation is timed. Each way sums its results into DoNotOptimize so the
 * work is kept, and counts items as draws evaluated so the rates compare directly.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_formulas.h"
#include "engine/formula/compiled_formula.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/formula/tgs.h"
#include "tests/support/real_history.h"

namespace duzuvad {
namespace {

const std::vector<DrawRecord>& history() {
    return test_data::real_history_slots();
}

using bench::kFormulas;

// Every formula at every draw of the history.
void run(benchmark::State& state, bool compiled) {
    const IndicatorContext context(home_game_type(), {});
    const EngineIndicatorSource source(context);
    const std::string& text = kFormulas[static_cast<std::size_t>(state.range(0))];
    const CompiledFormula once(text, source);
    FormulaScratch scratch;
    tgs reader(source);
    const auto& h = history();
    // Slot 0 is never evaluated because n runs from 1 to size - 1, so a history of 101 slots gives
    // 100 evaluations per iteration.
    const int count = static_cast<int>(h.size()) - 1;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int n = 1; n <= count; ++n) {
            const DrawView view{h.data(), count, n};
            if (compiled) {
                sum += once.evaluate(view, source, scratch).value;
            } else {
                reader.evaluate(text, view);
                sum += reader.value();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel(text);
    state.SetItemsProcessed(state.iterations() * count);
}

// The whole column in one call: omissions look values up instead of evaluating them again.
void BM_FormulaColumn(benchmark::State& state) {
    const IndicatorContext context(home_game_type(), {});
    const EngineIndicatorSource source(context);
    const std::string& text = kFormulas[static_cast<std::size_t>(state.range(0))];
    const CompiledFormula once(text, source);
    FormulaScratch scratch;
    const auto& h = history();
    // Position 0 here, against n in run; the one call yields the whole column, and items are
    // counted as all.count draws.
    const DrawView all{h.data(), static_cast<int>(h.size()) - 1, 0};
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const FormulaResult& r : once.evaluate_column(all, source, scratch))
            sum += r.value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel(text);
    state.SetItemsProcessed(state.iterations() * all.count);
}

// Baseline: the text read afresh at every draw, as a formula object without a compiled form would.
void BM_FormulaReadAfresh(benchmark::State& state) {
    run(state, false);
}
void BM_FormulaCompiledOnce(benchmark::State& state) {
    run(state, true);
}

// DenseRange registers one instance per formula index, and state.range(0) picks that text in run
// and BM_FormulaColumn.
BENCHMARK(BM_FormulaReadAfresh)->DenseRange(0, static_cast<int>(kFormulas.size()) - 1);
BENCHMARK(BM_FormulaCompiledOnce)->DenseRange(0, static_cast<int>(kFormulas.size()) - 1);
BENCHMARK(BM_FormulaColumn)->DenseRange(0, static_cast<int>(kFormulas.size()) - 1);

}  // namespace
}  // namespace duzuvad

BENCHMARK_MAIN();
