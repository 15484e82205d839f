// The statistics window recounts on every range change; "所有" covers the whole history.
// Baseline: one bare pass that counts the main numbers of every draw.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/trend_tables/real_history.h"
#include "engine/trends/statistics_area.h"

namespace duzuvad {
namespace {

void BM_StatisticsBaselineCountMainNumbers(benchmark::State& state) {
    const DrawView history = bench::real_history_view();
    const int mains = home_game_type().cur_zhgs;
    for (auto _ : state) {
        std::array<int, 36> counts{};
        for (int n = 1; n <= history.count; ++n)
            for (int i = 1; i <= mains; ++i)
                ++counts[static_cast<std::size_t>(history.record_at(n)[i])];
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(BM_StatisticsBaselineCountMainNumbers);

void run_statistics(benchmark::State& state, const StatisticsRange& range) {
    const DrawView history = bench::real_history_view();
    const CurrentType type = home_game_type();
    PartitionTables partitions;
    partitions.build(type.cur_zh_to);
    const ColdHotSettings coldhot;
    for (auto _ : state) {
        StatisticsArea a = compute_statistics_area(type, partitions, coldhot, history, range);
        benchmark::DoNotOptimize(a);
    }
}

void BM_StatisticsAll(benchmark::State& state) {
    run_statistics(state, StatisticsRange::recent_all());
}
BENCHMARK(BM_StatisticsAll);

// The part of a recount that does not grow with the range: texts, orders, omissions, cold/hot.
void BM_StatisticsLastDraw(benchmark::State& state) {
    run_statistics(state, StatisticsRange::recent(1));
}
BENCHMARK(BM_StatisticsLastDraw);

}  // namespace
}  // namespace duzuvad
