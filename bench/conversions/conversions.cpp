// The conversion pages over the real history, each against its literal rescan in the same run:
// (a) the 200-level table; (b) the kill run over conversions 1 … 200 at every draw. Two
// indicators: xh51 (values up to 65, many distinct values, long scans) and z_jsgs (0 … 5).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/indicator_analysis.h"
#include "engine/data/shipped_types.h"
#include "engine/trends/conversions.h"
#include "tests/support/real_history.h"

namespace duzuvad {
namespace {

// The benchmark argument 0 or 1 picks one of these codes.
const std::array<const char*, 2> kCodes = {"xh51", "z_jsgs"};

const std::vector<std::int32_t>& series_of(const benchmark::State& state) {
    // Both columns are computed on the first call by a static initialiser, so formula_column never
    // runs inside timing.
    static const std::array<std::vector<std::int32_t>, 2> series = [] {
        const std::vector<DrawRecord>& slots = test_data::real_history_slots();
        const int count = static_cast<int>(slots.size()) - 1;
        const DrawView history{slots.data(), count, count};
        const IndicatorContext context(home_game_type(), {});
        std::array<std::vector<std::int32_t>, 2> out;
        for (std::size_t i = 0; i < kCodes.size(); ++i)
            out[i] = formula_column(context, history, kCodes[i]).values;
        return out;
    }();
    return series[static_cast<std::size_t>(state.range(0))];
}

void label(benchmark::State& state, std::int64_t cells) {
    state.SetLabel(kCodes[static_cast<std::size_t>(state.range(0))]);
    state.SetItemsProcessed(state.iterations() * cells);
}

using TableFn = ConversionTable (*)(const std::vector<std::int32_t>&, int);
using KillFn = ConversionKillRun (*)(const ConversionTable&, int, int);

// Reading the last cell, at row rows() − 1 and level kConversionLevels, gives DoNotOptimize a
// value from the finished table.
void run_table(benchmark::State& state, TableFn build) {
    const std::vector<std::int32_t>& values = series_of(state);
    for (auto _ : state) {
        const ConversionTable t = build(values, kConversionLevels);
        benchmark::DoNotOptimize(t.at(t.rows() - 1, kConversionLevels));
    }
    // Items are cells: one per draw and conversion level.
    label(state, static_cast<std::int64_t>(values.size()) * kConversionLevels);
}

void run_kill(benchmark::State& state, KillFn kill) {
    // The table is built once before timing, so only the kill run from level 1 to
    // kConversionLevels is measured. The judged and right counters come from the last iteration.
    const ConversionTable table = conversion_table(series_of(state), kConversionLevels);
    ConversionKillRun run;
    for (auto _ : state) {
        run = kill(table, 1, kConversionLevels);
        benchmark::DoNotOptimize(run.right);
    }
    state.counters["judged"] = run.judged;
    state.counters["right"] = run.right;
    label(state, static_cast<std::int64_t>(run.kills.size()));
}

void BM_TableFast(benchmark::State& state) {
    run_table(state, conversion_table);
}
void BM_TableLiteral(benchmark::State& state) {
    run_table(state, conversion_table_literal);
}
void BM_KillFast(benchmark::State& state) {
    // conversion_kill is wrapped in a lambda without captures, which converts to KillFn.
    run_kill(state, [](const ConversionTable& t, int first, int last) {
        return conversion_kill(t, first, last);
    });
}
void BM_KillLiteral(benchmark::State& state) {
    run_kill(state, conversion_kill_literal);
}

BENCHMARK(BM_TableFast)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableLiteral)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KillFast)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
// The literal kill run is timed in a single iteration per code.
BENCHMARK(BM_KillLiteral)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace duzuvad
