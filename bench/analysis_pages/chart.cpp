// The chart pages "均值走势图", "数据分布图", "田野走势图", "特征图" and "变化量及尾数图" over
// the whole real history, for a series of about 200 values (z_hz) and one whose range spans
// about a million values (z_hz*5000). Baseline: one pass reading the series into per-draw rows,
// what every page does at least.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/analysis/chart_series.h"
#include "engine/analysis/indicator_analysis.h"
#include "engine/data/shipped_types.h"
#include "tests/support/real_history.h"

namespace duzuvad {
namespace {

// The benchmark argument 0 or 1 picks one of these; the second multiplies the sum by 5000,
// widening its value range while the draw count stays the same.
const char* const kChartFormulas[] = {"z_hz", "z_hz*5000"};

const AnalysisSeries& chart_series(int which) {
    // Both series are built on the first call by a function-local static initialiser and shared by
    // every benchmark afterwards, so the analysis itself never falls inside a timed loop.
    static const std::vector<AnalysisSeries> series = [] {
        const std::vector<DrawRecord>& slots = test_data::real_history_slots();
        const int count = static_cast<int>(slots.size()) - 1;
        const DrawView history{slots.data(), count, count};
        const IndicatorContext context(home_game_type(), {});
        std::vector<AnalysisSeries> out;
        for (const char* f : kChartFormulas)
            out.push_back(*start_analysis(context, history, {f, f, {}, {}}).series);
        return out;
    }();
    return series[static_cast<std::size_t>(which)];
}

// One row of the baseline: the issue and value of one draw, copied side by side.
struct ReadRow {
    std::int32_t issue;
    std::int32_t value;
};

// The baseline copies issues and values into a freshly reserved vector each iteration, the least
// work any chart page does per draw.
void BM_ChartPagesBaselineRead(benchmark::State& state) {
    const AnalysisSeries& s = chart_series(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<ReadRow> rows;
        rows.reserve(s.values.size());
        for (int i = 0; i < s.count(); ++i)
            rows.push_back(
                {s.issues[static_cast<std::size_t>(i)], s.values[static_cast<std::size_t>(i)]});
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetLabel(kChartFormulas[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * s.count());
}

void BM_ChartPagesAverages(benchmark::State& state) {
    const AnalysisSeries& s = chart_series(static_cast<int>(state.range(0)));
    // Moving averages over the full index range, 0 through count() − 1.
    for (auto _ : state)
        benchmark::DoNotOptimize(moving_averages(s.values, 0, s.count() - 1).data());
    state.SetLabel(kChartFormulas[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * s.count());
}

void BM_ChartPagesDistribution(benchmark::State& state) {
    const AnalysisSeries& s = chart_series(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The layout is rebuilt each iteration with the fixed arguments 0, 35, 1, so its setup is
        // timed too. Every value of either series is mapped through this same layout, whatever its
        // range.
        const DistributionLayout layout = distribution_layout(0, 35, 1);
        std::vector<int> positions;
        positions.reserve(s.values.size());
        for (std::int32_t v : s.values)
            positions.push_back(layout.position(v));
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetLabel(kChartFormulas[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * s.count());
}

void BM_ChartPagesFieldRows(benchmark::State& state) {
    const AnalysisSeries& s = chart_series(static_cast<int>(state.range(0)));
    // The field layouts are built once outside timing; each iteration places only the first one
    // and maps every value to a row.
    const std::vector<FieldLayout> layouts = default_field_layouts(4);
    for (auto _ : state) {
        const FieldRows placed(layouts[0]);
        std::vector<int> rows;
        rows.reserve(s.values.size());
        for (std::int32_t v : s.values)
            rows.push_back(placed.row(v));
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetLabel(kChartFormulas[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * s.count());
}

void BM_ChartPagesFeatures(benchmark::State& state) {
    const AnalysisSeries& s = chart_series(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(feature_rows(s.values, s.low, s.high, 0, s.count() - 1).data());
    state.SetLabel(kChartFormulas[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * s.count());
}

void BM_ChartPagesChange(benchmark::State& state) {
    const AnalysisSeries& s = chart_series(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(change_rows(s.values, 0, s.count() - 1).data());
    state.SetLabel(kChartFormulas[state.range(0)]);
    state.SetItemsProcessed(state.iterations() * s.count());
}

// Each page runs for both series, arguments 0 and 1.
BENCHMARK(BM_ChartPagesBaselineRead)->DenseRange(0, 1);
BENCHMARK(BM_ChartPagesAverages)->DenseRange(0, 1);
BENCHMARK(BM_ChartPagesDistribution)->DenseRange(0, 1);
BENCHMARK(BM_ChartPagesFieldRows)->DenseRange(0, 1);
BENCHMARK(BM_ChartPagesFeatures)->DenseRange(0, 1);
BENCHMARK(BM_ChartPagesChange)->DenseRange(0, 1);

}  // namespace
}  // namespace duzuvad
