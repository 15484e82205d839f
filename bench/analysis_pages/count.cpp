// The count family of the analysis pages over the real history, each page's engine work for the
// whole history: "分项统计" (each item), "按期数分段走势" (each figure), "遗漏值走势",
// "单个取值遗漏走势" and "余数走势图" (each style). Two series: z_hz (about 200 values) and
// z_hz*8000, whose range spans over a million values. Baseline: one pass reading the series;
// each page should stay within 5× of it.
#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <vector>

#include "engine/analysis/count_statistics.h"
#include "engine/data/shipped_types.h"
#include "engine/indicators/segment_statistic.h"
#include "tests/support/real_history.h"

namespace duzuvad {
namespace {

// The benchmark's first argument picks the series; the second multiplies the sum by 8000 to widen
// its value range.
const char* const kCountFormulas[] = {"z_hz", "z_hz*8000"};

const AnalysisSeries& count_series(const benchmark::State& state) {
    // Both series are computed once on the first call and shared, so start_analysis stays outside
    // every timed loop.
    static const std::vector<AnalysisSeries> all = [] {
        const std::vector<DrawRecord>& slots = test_data::real_history_slots();
        const int count = static_cast<int>(slots.size()) - 1;
        const DrawView history{slots.data(), count, count};
        const IndicatorContext context(home_game_type(), {});
        std::vector<AnalysisSeries> out;
        for (const char* formula : kCountFormulas)
            out.push_back(*start_analysis(context, history, {formula, formula, {}, {}}).series);
        return out;
    }();
    return all[static_cast<std::size_t>(state.range(0))];
}

void label(benchmark::State& state, const AnalysisSeries& s) {
    // The range high − low + 1 is computed in 64 bits, so a widened series cannot overflow int32;
    // for example low 15 and high 165 give "range 151".
    state.SetLabel(s.caption + " range " + std::to_string(std::int64_t{s.high} - s.low + 1));
    state.SetItemsProcessed(state.iterations() * s.count());
}

// The baseline sums the values once per iteration; every page below is compared with it.
void BM_CountBaselineRead(benchmark::State& state) {
    const AnalysisSeries& s = count_series(state);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::int32_t v : s.values)
            sum += v;
        benchmark::DoNotOptimize(sum);
    }
    label(state, s);
}

void BM_CountItems(benchmark::State& state) {
    const AnalysisSeries& s = count_series(state);
    // The second argument, 0 … 3, is cast to ItemKind; item_counts also gets the fixed argument 7
    // and the whole index range.
    const auto kind = static_cast<ItemKind>(state.range(1));
    for (auto _ : state) {
        const ItemCounts counts = item_counts(s, 0, s.count() - 1, kind, 7);
        benchmark::DoNotOptimize(counts.counts.data());
    }
    label(state, s);
}

void BM_CountSegments(benchmark::State& state) {
    const AnalysisSeries& s = count_series(state);
    // The second argument indexes segment_figure_names(), so the registered 0 … 5 must stay within
    // that list.
    const std::string name = segment_figure_names()[static_cast<std::size_t>(state.range(1))];
    for (auto _ : state) {
        std::int64_t sum = 0;
        // Each segment from cut_segments(count, 5, 1) is read as a span starting at seg.first and
        // holding seg.draws() values, so no values are copied.
        for (const Segment& seg : cut_segments(s.count(), 5, 1))
            sum += segment_statistic(
                std::span<const std::int32_t>(s.values.data() + seg.first,
                                              static_cast<std::size_t>(seg.draws())),
                name);
        benchmark::DoNotOptimize(sum);
    }
    label(state, s);
}

void BM_CountOmissionTrend(benchmark::State& state) {
    const AnalysisSeries& s = count_series(state);
    for (auto _ : state) {
        const OmissionTrend trend = omission_trend(s.values);
        benchmark::DoNotOptimize(trend.change.data());
    }
    label(state, s);
}

void BM_CountValueOmissions(benchmark::State& state) {
    const AnalysisSeries& s = count_series(state);
    for (auto _ : state) {
        const SingleValueOmissions found =
            single_value_omissions(s.values, s.values.back(), s.count() - 1);
        benchmark::DoNotOptimize(found.occurrences.data());
    }
    label(state, s);
}

void BM_CountRemainders(benchmark::State& state) {
    const AnalysisSeries& s = count_series(state);
    // The second argument picks a style; each of its divisors yields one remainder band over the
    // whole series.
    const std::vector<int> divisors = remainder_divisors(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        for (int d : divisors) {
            const std::vector<std::int32_t> band = remainder_band(s.values, d);
            benchmark::DoNotOptimize(band.data());
        }
    }
    label(state, s);
}

}  // namespace

BENCHMARK(BM_CountBaselineRead)->DenseRange(0, 1);
// ArgsProduct pairs both series with every second argument, giving 2 × 4 = 8 runs here and 2 × 6 =
// 12 for the segment and remainder runs.
BENCHMARK(BM_CountItems)->ArgsProduct({{0, 1}, {0, 1, 2, 3}});
BENCHMARK(BM_CountSegments)->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4, 5}});
BENCHMARK(BM_CountOmissionTrend)->DenseRange(0, 1);
BENCHMARK(BM_CountValueOmissions)->DenseRange(0, 1);
BENCHMARK(BM_CountRemainders)->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4, 5}});

}  // namespace duzuvad
