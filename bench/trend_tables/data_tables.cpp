// The third data table needs the cold/warm/hot classification at every draw. Baseline: the
// classification of each draw on its own, as the statistics window takes it for one draw.
#include <benchmark/benchmark.h>

#include "bench/trend_tables/real_history.h"
#include "engine/indicators/cold_hot.h"
#include "engine/indicators/indicator_values.h"
#include "engine/trends/data_tables.h"

namespace duzuvad::bench {
namespace {

void BM_DataTablesColdHotPerDraw(benchmark::State& state) {
    const DrawView history = real_history_view();
    const CurrentType type = home_game_type();
    const ColdHotSettings settings;
    ColdHotLists lists;
    for (auto _ : state) {
        for (int d = 1; d <= history.count; ++d) {
            classify_cold_hot(type, settings, history, history.record_at(d)[0], lists);
            benchmark::DoNotOptimize(lists.hot.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * history.count);
}
BENCHMARK(BM_DataTablesColdHotPerDraw)->Unit(benchmark::kMillisecond);

void BM_DataTablesColdHotSliding(benchmark::State& state) {
    const DrawView history = real_history_view();
    const CurrentType type = home_game_type();
    const ColdHotSettings settings;
    for (auto _ : state) {
        const ColdHotByDraw heats(type, settings, history);
        benchmark::DoNotOptimize(heats.main_row(heats.draws()));
    }
    state.SetItemsProcessed(state.iterations() * history.count);
}
BENCHMARK(BM_DataTablesColdHotSliding)->Unit(benchmark::kMillisecond);

// The sliding pass with the six lists made for every draw, as the per-draw baseline makes them.
void BM_DataTablesColdHotSlidingLists(benchmark::State& state) {
    const DrawView history = real_history_view();
    const CurrentType type = home_game_type();
    const ColdHotSettings settings;
    ColdHotLists lists;
    for (auto _ : state) {
        const ColdHotByDraw heats(type, settings, history);
        for (int d = 1; d <= heats.draws(); ++d) {
            heats.lists_at(d, lists);
            benchmark::DoNotOptimize(lists.hot.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * history.count);
}
BENCHMARK(BM_DataTablesColdHotSlidingLists)->Unit(benchmark::kMillisecond);

// Each whole table, texts included: what the page's "刷新" costs.
void BM_DataTablesWholeTable(benchmark::State& state) {
    const DrawView history = real_history_view();
    const IndicatorContext ctx(home_game_type(), ColdHotSettings{});
    const int grid = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(build_data_table(grid, ctx, history).cells.data());
    state.SetItemsProcessed(state.iterations() * history.count);
}
BENCHMARK(BM_DataTablesWholeTable)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace duzuvad::bench
