// The omission pages of the indicator analysis over the whole real history, for a series of about
// 200 values (z_hz) and one whose range spans a million values. Baselines in the same run: a bare
// fill of as many cells as the "遗漏分布图表" rows hold, and one pass reading the series.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/analysis/omission_statistics.h"
#include "engine/data/shipped_types.h"
#include "tests/support/real_history.h"

namespace duzuvad {
namespace {

// Series are cached in a static list keyed by the formula text: the first call runs start_analysis
// and stores the result, and later calls return the stored series. A formula that fails to start
// stores a default-constructed series.
const AnalysisSeries& series_of(const char* formula) {
    const std::vector<DrawRecord>& slots = test_data::real_history_slots();
    const int count = static_cast<int>(slots.size()) - 1;
    const DrawView history{slots.data(), count, count};
    const IndicatorContext context(home_game_type(), {});
    static std::vector<std::pair<std::string, AnalysisSeries>> made;
    for (const auto& [name, s] : made)
        if (name == formula) return s;
    const AnalysisOutcome outcome = start_analysis(context, history, {formula, formula, {}, {}});
    made.emplace_back(formula, outcome.series.value_or(AnalysisSeries{}));
    return made.back().second;
}

// About 200 values; and a million (the sum times 6000 spans 15 … 165 × 6000).
const char* const kSeries[] = {"z_hz", "z_hz*6000"};

// The benchmark argument 0 or 1 indexes kSeries.
const AnalysisSeries& series(const benchmark::State& state) {
    return series_of(kSeries[state.range(0)]);
}

void label(benchmark::State& state, const AnalysisSeries& s) {
    // The label shows the formula and its low..high bounds, so the two runs can be told apart by
    // range.
    state.SetLabel(std::string(kSeries[state.range(0)]) + " " + std::to_string(s.low) + ".." +
                   std::to_string(s.high));
    state.SetItemsProcessed(state.iterations() * s.count());
}

void BM_OmissionBaselineBareFill(benchmark::State& state) {
    const AnalysisSeries& s = series_of("z_hz");
    // The cell count is draws × (high − low + 1), one cell per value and draw; for example 100
    // draws over 15 … 165 give 100 × 151 = 15,100 cells.
    const std::size_t cells =
        static_cast<std::size_t>(s.count()) * static_cast<std::size_t>(s.high - s.low + 1);
    for (auto _ : state) {
        std::vector<OmissionCell> grid;
        grid.reserve(cells);
        for (std::size_t i = 0; i < cells; ++i)
            grid.push_back({CellKind::miss, static_cast<std::int32_t>(i)});
        benchmark::DoNotOptimize(grid.data());
    }
    state.SetLabel(std::to_string(cells) + " cells");
}
BENCHMARK(BM_OmissionBaselineBareFill);

// The distribution table runs only for z_hz, whose grid is small enough to fill in full; it takes
// kRegularOrder and the fixed argument 3.
void BM_OmissionDistributionRows(benchmark::State& state) {
    const AnalysisSeries& s = series_of("z_hz");
    for (auto _ : state) {
        const OmissionDistribution t = omission_distribution(s, 0, s.count() - 1, kRegularOrder, 3);
        benchmark::DoNotOptimize(t.cells.data());
    }
    state.SetLabel(std::to_string(s.count()) + " rows × " + std::to_string(s.high - s.low + 1));
}
BENCHMARK(BM_OmissionDistributionRows);

void BM_OmissionBaselineReadSeries(benchmark::State& state) {
    const AnalysisSeries& s = series(state);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const std::int32_t v : s.values)
            sum += v;
        benchmark::DoNotOptimize(sum);
    }
    label(state, s);
}
BENCHMARK(BM_OmissionBaselineReadSeries)->DenseRange(0, 1);

void BM_OmissionValueStatistics(benchmark::State& state) {
    const AnalysisSeries& s = series(state);
    for (auto _ : state) {
        const ValueOmissions o = value_omissions(s, 0, s.count() - 1);
        benchmark::DoNotOptimize(o.figures.data());
    }
    label(state, s);
}
BENCHMARK(BM_OmissionValueStatistics)->DenseRange(0, 1);

void BM_OmissionOccurrenceCounts(benchmark::State& state) {
    const AnalysisSeries& s = series(state);
    for (auto _ : state) {
        const OccurrenceCounts c = occurrence_counts(s, 0, s.count() - 1);
        // The counts are ordered descending before being handed to DoNotOptimize, so the sort is
        // part of the timed work.
        const auto bars = ordered_counts(c.bars, BarOrder::descending);
        benchmark::DoNotOptimize(bars.data());
    }
    label(state, s);
}
BENCHMARK(BM_OmissionOccurrenceCounts)->DenseRange(0, 1);

// "遗漏次数统计图": the figures, the ranking by current omission and a view of 30 bars.
void BM_OmissionCurrentRanking(benchmark::State& state) {
    const AnalysisSeries& s = series(state);
    for (auto _ : state) {
        const ValueOmissions o = value_omissions(s, 0, s.count() - 1);
        // The ranking covers every value from low to high; at most 30 positions are read, or fewer
        // if the ranking is shorter.
        const OmissionRanking ranking(o, s.low, s.high, BarOrder::descending);
        std::int64_t sum = 0;
        for (std::int64_t p = 0; p < 30 && p < ranking.size(); ++p)
            sum += o.of(ranking.value_at(p)).current;
        benchmark::DoNotOptimize(sum);
    }
    label(state, s);
}
BENCHMARK(BM_OmissionCurrentRanking)->DenseRange(0, 1);

}  // namespace
}  // namespace duzuvad
