// The trend page rebuilds its feature series over the whole history on every repaint: omission
// and swing per point, and the run statistics. Baseline: one min/max pass over the same points.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/trends/zsd_statistics.h"

namespace duzuvad {
namespace {

// The sum of the five main numbers per draw of the real history, 1-based.
const std::vector<ZsdPoint>& sums() {
    static const std::vector<ZsdPoint> points = [] {
        std::vector<ZsdPoint> p(1);
        std::ifstream in(DUZUVAD_REAL_HISTORY);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            ZsdPoint pt;
            int n = 0;
            if (!(fields >> pt.issue)) continue;
            for (int k = 0; k < 5 && fields >> n; ++k)
                pt.value += n;
            p.push_back(pt);
        }
        return p;
    }();
    return points;
}

int last_of(const std::vector<ZsdPoint>& p) {
    return static_cast<int>(p.size()) - 1;
}

void BM_BaselineMinMax(benchmark::State& state) {
    const auto& p = sums();
    for (auto _ : state)
        benchmark::DoNotOptimize(zsd_min_max(p, 1, last_of(p)));
    state.SetItemsProcessed(state.iterations() * last_of(p));
}
BENCHMARK(BM_BaselineMinMax);

void BM_RunStatistics(benchmark::State& state) {
    const auto& p = sums();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zsd_equal_runs(p, 1, last_of(p)));
        benchmark::DoNotOptimize(zsd_rising_runs(p, 1, last_of(p)));
        benchmark::DoNotOptimize(zsd_falling_runs(p, 1, last_of(p)));
    }
    state.SetItemsProcessed(state.iterations() * last_of(p));
}
BENCHMARK(BM_RunStatistics);

void BM_OmissionFeature(benchmark::State& state) {
    const auto& p = sums();
    for (auto _ : state)
        for (int i = 1; i <= last_of(p); ++i)
            benchmark::DoNotOptimize(zsd_value_omission(p, i));
    state.SetItemsProcessed(state.iterations() * last_of(p));
}
BENCHMARK(BM_OmissionFeature);

void BM_OmissionSwingFeature(benchmark::State& state) {
    const auto& p = sums();
    for (auto _ : state)
        for (int i = 1; i <= last_of(p); ++i)
            benchmark::DoNotOptimize(zsd_omission_swing(p, i));
    state.SetItemsProcessed(state.iterations() * last_of(p));
}
BENCHMARK(BM_OmissionSwingFeature);

}  // namespace
}  // namespace duzuvad

BENCHMARK_MAIN();
