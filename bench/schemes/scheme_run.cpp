// A main-area kill run of 60 formulas from the first draw: the engine's run (formulas compiled
// once, indicator values from columns) and its grid, against the literal method in the same run
// (the predict draw appended to a copy of the history, every text read afresh per draw, every
// value searched in the draw's number text).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/data/lottery_type.h"
#include "engine/data/shipped_types.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/formula/tgs.h"
#include "engine/schemes/scheme_run.h"
#include "tests/support/real_history.h"

namespace duzuvad {
namespace {

// 50 formulas of the search template (1 to 6 weighted past terms of one code, modulo 35, plus 1)
// and 10 walking ones.
std::vector<std::string> bench_formulas() {
    const std::vector<std::string> codes = {"z_hz", "z_num1", "z_num3", "z_hw",
                                            "z_ac", "f_num1", "z_jos"};
    std::mt19937 rng(15);
    std::vector<std::string> out;
    for (int k = 0; k < 50; ++k) {
        const std::string& x = codes[static_cast<std::size_t>(k) % codes.size()];
        const int terms = 1 + k % 6;
        std::string s = "(";
        for (int i = 1; i <= terms; ++i)
            s += "(" + std::to_string(rng() % 100) + "*[-" + std::to_string(i) + "]" + x + ")+";
        out.push_back(s + std::to_string(rng() % 100) + ")%35+1");
    }
    for (int k = 0; k < 10; ++k) {
        const std::string& x = codes[static_cast<std::size_t>(k) % codes.size()];
        out.push_back(k % 2 ? "getylz(" + x + "%5)+1" : "getzf(" + x + ")%35+1");
    }
    return out;
}

struct Setting {
    std::vector<DrawRecord> slots = test_data::real_history_slots();
    IndicatorContext ctx{home_game_type(), ColdHotSettings{}};
    std::vector<std::string> formulas = bench_formulas();

    SchemeRunInput input() const {
        SchemeRunInput in;
        const int count = static_cast<int>(slots.size()) - 1;
        in.history = DrawView{slots.data(), count, count};
        in.formulas = formulas;
        in.start = 1;
        return in;
    }
};

void BM_SchemeRunLiteral(benchmark::State& state) {
    const Setting s;
    const int k = s.ctx.type.cur_zhgs;
    for (auto _ : state) {
        std::vector<DrawRecord> copy = s.slots;
        DrawRecord predict{};
        predict[0] = kPredictIssue;
        copy.push_back(predict);
        const int count = static_cast<int>(copy.size()) - 1;
        const DrawView all{copy.data(), count, count};
        EngineIndicatorSource source(s.ctx);
        tgs g(source);
        std::vector<int> right(s.formulas.size(), 0);
        for (int n = 1; n <= count; ++n) {
            std::string text;
            for (int i = 1; i <= k; ++i)
                text += two_digit(all.record_at(n)[static_cast<std::size_t>(i)]) + " ";
            for (std::size_t f = 0; f < s.formulas.size(); ++f) {
                const bool ok = g.evaluate(s.formulas[f], all.at(n));
                const std::string cell = two_digit(ok ? g.value() : -1);
                if (n < count && ok && text.find(cell) == std::string::npos) ++right[f];
            }
        }
        benchmark::DoNotOptimize(right.data());
    }
    state.counters["draws"] = static_cast<double>(s.slots.size() - 1);
}
BENCHMARK(BM_SchemeRunLiteral)->Unit(benchmark::kMillisecond);

void BM_SchemeRun(benchmark::State& state) {
    const Setting s;
    const SchemeRunInput in = s.input();
    for (auto _ : state) {
        std::optional<SchemeRun> run = run_scheme(in, s.ctx);
        benchmark::DoNotOptimize(run->right_counts.data());
    }
    state.counters["draws"] = static_cast<double>(in.history.count);
}
BENCHMARK(BM_SchemeRun)->Unit(benchmark::kMillisecond);

void BM_SchemeRunAndGrid(benchmark::State& state) {
    const Setting s;
    const SchemeRunInput in = s.input();
    for (auto _ : state) {
        std::optional<SchemeRun> run = run_scheme(in, s.ctx);
        std::vector<std::vector<std::string>> grid = scheme_grid(*run);
        benchmark::DoNotOptimize(grid.data());
    }
}
BENCHMARK(BM_SchemeRunAndGrid)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace duzuvad
