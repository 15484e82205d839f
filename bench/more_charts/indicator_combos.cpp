// The two tables of the indicator combination pages over every draw of the real history, each
// against the compiled formula columns of the same codes in the same run:
// (a) 指标拼图 with 50 entries against the 50 columns;
// (b) 形态图表 with three formulas against the three columns (the pattern columns come from those)
//     and, for scale, against the seven pattern codes evaluated as formulas.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/data/shipped_types.h"
#include "engine/formula/compiled_formula.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/trends/indicator_combos.h"
#include "tests/support/real_history.h"

namespace duzuvad {
namespace {

DrawView history() {
    const std::vector<DrawRecord>& slots = test_data::real_history_slots();
    const int count = static_cast<int>(slots.size()) - 1;
    return DrawView{slots.data(), count, count};
}

const IndicatorContext& context() {
    static const IndicatorContext ctx(home_game_type(), {});
    return ctx;
}

// A mix of catalogue codes, composite codes and formulas, some of them walking back.
std::vector<ZbzEntry> fifty_entries() {
    std::vector<ZbzEntry> entries;
    for (int k = 1; k <= 5; ++k) {
        const std::string n = "z_num" + std::to_string(k);
        for (const std::string& code :
             {n, n + "_w", n + "%3", "getylz(" + n + ")", "getzf(" + n + ")"})
            entries.push_back({code, code});
    }
    for (const char* code : {"z_hz",
                             "z_hw",
                             "z_wh",
                             "z_ac",
                             "z_jsgs",
                             "z_zsgs",
                             "z_dsgs",
                             "z_cmgs",
                             "getylz(z_hw)",
                             "c_fq_0_4_1",
                             "c_fq_0_4_2",
                             "c_fq_0_4_3",
                             "c_fq_0_4_4",
                             "c_ys_0_3_0",
                             "c_ys_0_3_1",
                             "c_ys_0_3_2",
                             "c_cz_1",
                             "c_hz_34",
                             "xh21",
                             "xc21",
                             "z_num1+z_num5",
                             "max(z_num1,z_num2)",
                             "abs(z_num5-z_num1)",
                             "getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w:0)",
                             "f_num1"})
        entries.push_back({code, code});
    return entries;
}

const std::vector<std::vector<std::string>> kPatternCodes = {
    {"z_num1_w", "z_num2_w", "z_num3_w"},
    {"getylz(z_hz)", "z_num1+z_num2", "z_hw"},
};

// The columns of the codes, each read once, as the indicator pages compute them.
void evaluate_columns(benchmark::State& state, const std::vector<std::string>& codes) {
    const DrawView h = history();
    const EngineIndicatorSource source(context());
    for (auto _ : state) {
        for (const std::string& code : codes) {
            const CompiledFormula formula(code, source);
            FormulaScratch scratch;
            const std::vector<FormulaResult> column = formula.evaluate_column(h, source, scratch);
            benchmark::DoNotOptimize(column.back().value);
        }
    }
    state.SetItemsProcessed(state.iterations() * h.count * static_cast<std::int64_t>(codes.size()));
}

void BM_ZbzTable(benchmark::State& state) {
    const DrawView h = history();
    const std::vector<ZbzEntry> entries = fifty_entries();
    for (auto _ : state) {
        const ZbzTable t = build_zbz_table(context(), h, entries, 1, h.count);
        if (!t.ok()) state.SkipWithError(t.message.c_str());
        benchmark::DoNotOptimize(t.values.back());
    }
    state.SetItemsProcessed(state.iterations() * h.count * kMaxZbzEntries);
}

void BM_ZbzColumns(benchmark::State& state) {
    std::vector<std::string> codes;
    for (const ZbzEntry& e : fifty_entries())
        codes.push_back(e.code);
    evaluate_columns(state, codes);
}

void BM_PatternTable(benchmark::State& state) {
    const DrawView h = history();
    const std::vector<std::string>& codes = kPatternCodes[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        const PatternTable t = build_pattern_table(context(), h, codes, 1, h.count);
        benchmark::DoNotOptimize(t.patterns.back());
    }
    state.SetItemsProcessed(state.iterations() * h.count * 3);
}

void BM_PatternColumns(benchmark::State& state) {
    evaluate_columns(state, kPatternCodes[static_cast<std::size_t>(state.range(0))]);
}

// The seven pattern codes of a row evaluated one by one, each re-reading its formulas per draw.
void BM_PatternCodesLiteral(benchmark::State& state) {
    std::vector<std::string> codes;
    for (int type = 0; type <= 12; type += 2)
        codes.push_back(combo_expression(
            pattern_code(kPatternCodes[static_cast<std::size_t>(state.range(0))], type)));
    evaluate_columns(state, codes);
}

BENCHMARK(BM_ZbzTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZbzColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatternTable)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatternColumns)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatternCodesLiteral)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace duzuvad
