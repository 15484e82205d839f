// Formula search trials over the whole history (n = 6, values 1..10, main-area kill): the scorer's
// integer path and its evaluator path, against the naive scorer in the same run (every draw reads
// the formula text afresh and searches the value in the draw's number text). Optimisation trials
// with scheme-wide limits on come last.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/data/lottery_type.h"
#include "engine/data/shipped_types.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/formula/tgs.h"
#include "engine/schemes/formula_search.h"
#include "tests/support/real_history.h"

namespace duzuvad {
namespace {

struct Setting {
    std::vector<DrawRecord> slots = test_data::real_history_slots();
    IndicatorContext ctx{home_game_type(), ColdHotSettings{}};
    SearchSettings search;

    Setting(const char* indicator, bool quick) {
        search.formula.indicator = indicator;
        search.quick = quick;
        search.from_issue = slots[1][0];
        search.to_issue = slots.back()[0];
    }
    int count() const { return static_cast<int>(slots.size()) - 1; }
    DrawView history() const { return DrawView{slots.data(), count(), count()}; }
    SearchScorer scorer() const {
        return std::move(*SearchScorer::build(search, history(), ctx).scorer);
    }
};

void trials(benchmark::State& state, const char* indicator, bool quick) {
    const Setting s(indicator, quick);
    const SearchScorer scorer = s.scorer();
    FormulaGenerator random(1);
    std::vector<std::uint8_t> wrong;
    int right = 0;
    for (auto _ : state) {
        const SearchFormula f = random.next(s.search.formula);
        right += scorer.score(f, wrong).right;
    }
    benchmark::DoNotOptimize(right);
    state.SetItemsProcessed(state.iterations());
    state.counters["draws"] = scorer.draws();
}

void BM_SearchTrialNaive(benchmark::State& state, const char* indicator) {
    const Setting s(indicator, false);
    const DrawView all = s.history();
    const int k = s.ctx.type.cur_zhgs;
    const EngineIndicatorSource source(s.ctx);
    tgs g(source);
    FormulaGenerator random(1);
    int right = 0;
    for (auto _ : state) {
        const SearchFormula f = random.next(s.search.formula);
        for (int n = 1; n <= all.count; ++n) {
            std::string text;
            for (int i = 1; i <= k; ++i)
                text += " " + two_digit(all.record_at(n)[static_cast<std::size_t>(i)]);
            if (!g.evaluate(f.text, all.at(n))) continue;
            if (text.find(two_digit(g.value())) == std::string::npos) ++right;
        }
    }
    benchmark::DoNotOptimize(right);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_SearchTrialNaive, z_hw, "z_hw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchTrialNaive, z_num3yl, "z_num3yl")->Unit(benchmark::kMillisecond);

void BM_SearchTrialEvaluator(benchmark::State& state, const char* indicator) {
    trials(state, indicator, false);
}
BENCHMARK_CAPTURE(BM_SearchTrialEvaluator, z_hw, "z_hw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchTrialEvaluator, z_num3yl, "z_num3yl")->Unit(benchmark::kMillisecond);

void BM_SearchTrial(benchmark::State& state, const char* indicator) {
    trials(state, indicator, true);
}
BENCHMARK_CAPTURE(BM_SearchTrial, z_hw, "z_hw")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchTrial, z_num3yl, "z_num3yl")->Unit(benchmark::kMicrosecond);

// Ten formulas of at least 86 % each, at most two wrong in a draw among the first five and the
// scheme never wrong more than six draws running among the first three: most trials are refused.
void BM_OptimiseTrial(benchmark::State& state, const char* indicator) {
    const Setting s(indicator, true);
    const SearchScorer scorer = s.scorer();
    OptimiseSettings o;
    o.search = s.search;
    o.search.band_low = 86;
    o.formulas = 10;
    o.wrong_per_draw = SchemeLimit{2, 5};
    o.scheme_wrong_run = SchemeLimit{6, 3};
    FormulaGenerator random(1);
    auto optimiser = std::make_unique<SchemeOptimiser>(o, scorer);
    std::int64_t accepted = 0;
    for (auto _ : state) {
        if (optimiser->trial(random) == SchemeOptimiser::Trial::accepted) ++accepted;
        if (optimiser->done()) optimiser = std::make_unique<SchemeOptimiser>(o, scorer);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["accepted"] = static_cast<double>(accepted);
}
BENCHMARK_CAPTURE(BM_OptimiseTrial, z_hw, "z_hw")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OptimiseTrial, z_num3yl, "z_num3yl")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace duzuvad
