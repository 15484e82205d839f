/*
 * Times indicator values over every draw of the real history, with each catalogue code compiled
 * once and then read either draw by draw through value() or a whole column at a time through
 * value_column(). Both ways run over the full catalogue and over the subset whose values depend on
 * earlier draws. A second pair times one value at the newest draw, resolving the code text on
 * every call against a CompiledIndicator made before the loop. Sums go through DoNotOptimize so
 * the results are kept, and items are counted as codes times draws.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/indicators/indicator_values.h"
#include "tests/support/real_history.h"

namespace duzuvad {
namespace {

const std::vector<DrawRecord>& history() {
    return test_data::real_history_slots();
}

// The count is size - 1 and the position is 0: per_draw steps through at(1)..at(count), while
// columns hands the view over whole.
DrawView view() {
    return DrawView{history().data(), static_cast<int>(history().size()) - 1, 0};
}

// Keeps the entries whose value at a draw needs earlier draws: the three omission series, plus the
// ylhz and lwr bases, which this check puts in the same group.
bool looks_back(const CatalogueEntry& e) {
    return e.series == Series::omission || e.series == Series::omission_amplitude ||
           e.series == Series::global_omission || e.base == Base::ylhz || e.base == Base::lwr;
}

std::vector<CompiledIndicator> codes(bool only_looking_back) {
    std::vector<CompiledIndicator> out;
    for (const CatalogueEntry& e : indicator_catalogue())
        if (!only_looking_back || looks_back(e)) out.push_back(compile_indicator(e.code));
    return out;
}

// Baseline: every code at every draw through value(), each omission walking back.
void per_draw(benchmark::State& state, bool only_looking_back) {
    const IndicatorContext ctx(home_game_type(), {});
    const auto compiled = codes(only_looking_back);
    const DrawView all = view();
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const CompiledIndicator& c : compiled)
            for (int n = 1; n <= all.count; ++n)
                sum += value(ctx, c, all.at(n));
        benchmark::DoNotOptimize(sum);
    }
    // The product is taken in 64 bits, so that many iterations times codes times draws cannot
    // overflow int.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(compiled.size()) *
                            all.count);
}

void columns(benchmark::State& state, bool only_looking_back) {
    const IndicatorContext ctx(home_game_type(), {});
    const auto compiled = codes(only_looking_back);
    const DrawView all = view();
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const CompiledIndicator& c : compiled)
            for (std::int32_t v : value_column(ctx, c, all))
                sum += v;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(compiled.size()) *
                            all.count);
}

void BM_AllCodes_PerDrawValue(benchmark::State& s) {
    per_draw(s, false);
}
void BM_AllCodes_Column(benchmark::State& s) {
    columns(s, false);
}
void BM_LookBackCodes_PerDrawValue(benchmark::State& s) {
    per_draw(s, true);
}
void BM_LookBackCodes_Column(benchmark::State& s) {
    columns(s, true);
}
BENCHMARK(BM_AllCodes_PerDrawValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllCodes_Column)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookBackCodes_PerDrawValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookBackCodes_Column)->Unit(benchmark::kMillisecond);

// One value at the newest draw, as the filter engine asks for it: resolving the code string
// every time (baseline) against a handle compiled once.
void BM_OneValue_FromCodeText(benchmark::State& state) {
    const IndicatorContext ctx(home_game_type(), {});
    // view() is built twice here, and both calls give the same view, so at(count) is the last
    // draw.
    const DrawView last = view().at(view().count);
    for (auto _ : state)
        benchmark::DoNotOptimize(value(ctx, "z_dzxqzshe", last));
}
void BM_OneValue_Compiled(benchmark::State& state) {
    const IndicatorContext ctx(home_game_type(), {});
    const DrawView last = view().at(view().count);
    const CompiledIndicator c = compile_indicator("z_dzxqzshe");
    for (auto _ : state)
        benchmark::DoNotOptimize(value(ctx, c, last));
}
BENCHMARK(BM_OneValue_FromCodeText);
BENCHMARK(BM_OneValue_Compiled);

}  // namespace
}  // namespace duzuvad

BENCHMARK_MAIN();
