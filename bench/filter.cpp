/*
 * Times filter runs against a bare enumeration of the same combinations for games of 5 of 35, 6 of
 * 33 and 7 of 49. Each filter run builds a workspace in one temporary directory and fills it with
 * a history: the real one for 5 of 35 and a seeded random one otherwise. It then builds conditions
 * at one of three sizes and calls run_plain_filter into a ResultStore once per iteration. Counters
 * report the result count, the bytes per result and the peak resident memory, so the registration
 * order at the end decides which run that memory belongs to.
 */
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/filter/enumeration.h"
#include "engine/filter/filter_run.h"
#include "tests/support/real_history.h"

// Filter runs against the bare enumeration of the same combinations, measured in the same run:
// the ratio is what counts on a shared machine.
namespace duzuvad {
namespace {

// The main numbers run from 1 to top and the specials from 1 to 12; hasspec is set only when
// specials > 0.
CurrentType game(int k, int top, int specials) {
    CurrentType t;
    t.cur_zhgs = k;
    t.cur_zh_from = 1;
    t.cur_zh_to = top;
    t.cur_fhgs = specials;
    t.cur_spec_from = 1;
    t.cur_spec_to = 12;
    t.cur_hasspec = specials > 0;
    return t;
}

// The real history for 5 of 35; other games get a random history of the same length.
std::vector<DrawRecord> history_for(const CurrentType& type) {
    std::vector<DrawRecord> draws;
    // Only 5 of 35 uses the real history, skipping slot 0. Other games get 2913 draws from a
    // generator seeded with 5, so every run sees the same history.
    if (type.cur_zhgs == 5 && type.cur_zh_to == 35) {
        const std::vector<DrawRecord>& slots = test_data::real_history_slots();
        return std::vector<DrawRecord>(slots.begin() + 1, slots.end());
    }
    std::mt19937 rng(5);
    std::vector<int> all(static_cast<std::size_t>(type.cur_zh_to));
    for (int i = 0; i < type.cur_zh_to; ++i)
        all[static_cast<std::size_t>(i)] = i + 1;
    for (int n = 0; n < 2913; ++n) {
        std::shuffle(all.begin(), all.end(), rng);
        std::vector<int> pick(all.begin(), all.begin() + type.cur_zhgs);
        std::sort(pick.begin(), pick.end());
        DrawRecord r{};
        // Slot 0 holds a running issue number, slots 1 … k hold the sorted pick, and slot k + 1
        // holds a special that cycles 1 … 12.
        r[0] = 2007001 + n;
        for (int i = 0; i < type.cur_zhgs; ++i)
            r[static_cast<std::size_t>(1 + i)] = pick[static_cast<std::size_t>(i)];
        r[static_cast<std::size_t>(type.cur_zhgs + 1)] = 1 + n % 12;
        draws.push_back(r);
    }
    return draws;
}

struct Setup {
    std::filesystem::path dir;
    std::unique_ptr<Workspace> ws;
};

Setup workspace_for(const CurrentType& type) {
    Setup s;
    // Every run reuses the same temporary directory.
    s.dir = std::filesystem::temp_directory_path() / "duzuvad-bench-filter";
    std::filesystem::create_directories(s.dir);
    s.ws = std::make_unique<Workspace>(s.dir);
    s.ws->cur = type;
    for (const DrawRecord& r : history_for(type)) {
        s.ws->s_dm.append();
        // After append() the new record's index equals record_count(), so each draw is written
        // into the slot just added.
        s.ws->s_dm.record_for_write(s.ws->s_dm.record_count()) = r;
    }
    return s;
}

// The most frequent values of the code over the history, up to 85% of the draws: the kind of
// list a user picks from the trend of an indicator.
ValueList realistic_values(Workspace& ws, std::string_view code) {
    std::vector<std::int32_t> column =
        value_column(ws.indicator_context(), compile_indicator(code), ws.s_dm.view());
    std::map<std::int32_t, int> seen;
    for (std::int32_t v : column)
        ++seen[v];
    std::vector<std::pair<int, std::int32_t>> by_count;
    for (auto [v, n] : seen)
        by_count.push_back({n, v});
    // Reverse iterators sort by (count, value) in descending order; ties go to the larger value
    // first.
    std::sort(by_count.rbegin(), by_count.rend());
    ValueList out;
    int covered = 0;
    for (auto [n, v] : by_count) {
        // Values are taken until they cover 85% of the draws. With 100 draws counted 40, 30, 20
        // and 10, the list takes 40, 30 and 20; coverage then reaches 90, and 9000 ≥ 8500 stops
        // the loop with three values.
        if (covered * 100 >= static_cast<int>(column.size()) * 85) break;
        out.push_back(v);
        covered += n;
    }
    return out;
}

// (b): the 28 conditions of the fixed check order, six of them tolerant, total tolerance 0..2.
FilterConditions listed_conditions(Workspace& ws) {
    FilterConditions c;
    const int listed[] = {1,  2,  3,  88, 89, 90, 42, 43,  44,  28,  29,  25,  26,  49,
                          50, 67, 68, 5,  37, 6,  95, 121, 122, 123, 128, 131, 132, 133};
    int i = 0;
    for (int slot : listed) {
        c.set_enabled(slot, true);
        c.set_values(slot, realistic_values(ws, main_condition_slot(slot)->code));
        // Positions 2, 7, 12, 17, 22 and 27 in the list are the tolerant ones.
        c.set_tolerant(slot, i++ % 5 == 2);
    }
    c.total = {true, 0, 2};
    return c;
}

// (c): (b) plus 10 custom formulas, 20 self-set conditions and 5 tail settings.
FilterConditions full_conditions(Workspace& ws) {
    FilterConditions c = listed_conditions(ws);
    const char* formulas[] = {"getylz(z_hz%7)",          "[-1]z_hz+z_hw",  "getylz(z_ac)",
                              "z_num1yl_toall",          "getzf(z_hz%10)", "z_hz%7",
                              "getylz(z_num2%3)",        "[-1]z_ac+z_ac",  "getylzzf(z_jsgs)",
                              "z_lwr_rmgs*10+z_lwr_lmgs"};
    c.custom_enabled = true;
    for (const char* f : formulas) {
        ValueList values;
        // Every formula accepts 0 … 60; the two shifted sums also accept 61 … 300.
        for (int v = 0; v <= 60; ++v)
            values.push_back(v);
        if (std::string_view(f) == "[-1]z_hz+z_hw" || std::string_view(f) == "[-1]z_ac+z_ac")
            for (int v = 61; v <= 300; ++v)
                values.push_back(v);
        c.custom.add(f, values, false);
    }
    c.self_enabled = true;
    // A fixed seed of 9 keeps the groups the same on every run. Each number joins a group with a
    // chance of 1 in 5, and an empty group falls back to {1}.
    std::mt19937 rng(9);
    for (int k = 0; k < 20; ++k) {
        std::vector<int> group;
        for (int n = 1; n <= ws.cur.cur_zh_to; ++n)
            if (rng() % 5 == 0) group.push_back(n);
        if (group.empty()) group.push_back(1);
        // Every fourth group, k = 0, 4, 8, 12 and 16, gets the flag set.
        c.add_self_set(group, {0, 1, 2, 3}, k % 4 == 0);
    }
    c.tail_enabled = true;
    // Tail setting k covers the pair {k, k + 5}, and every even k gets the final flag.
    for (int k = 0; k < 5; ++k)
        c.add_tail({k, k + 5}, {0, 1, 2}, false, k % 2 == 0);
    return c;
}

void bare_enumeration(benchmark::State& state, int k, int top) {
    std::vector<int> all;
    for (int n = 1; n <= top; ++n)
        all.push_back(n);
    for (auto _ : state) {
        std::uint64_t sum = 0;
        // The bare enumeration visits the same combinations with an empty second argument and sums
        // each first number, so there is one value to keep alive.
        CombinationEnumerator e(all, {}, k);
        e.run([&](const Combination& c) {
            sum += c.n[0];
            return true;
        });
        benchmark::DoNotOptimize(sum);
    }
    // The combinations counter is C(top, k); for example C(35, 5) = 324,632.
    state.counters["combinations"] = static_cast<double>(binomial(top, k));
}

enum class Conditions { none, listed, full };

void filter_run(benchmark::State& state, int k, int top, Conditions which) {
    // Every filter game has two specials.
    Setup s = workspace_for(game(k, top, 2));
    FilterConditions c = which == Conditions::none     ? FilterConditions{}
                         : which == Conditions::listed ? listed_conditions(*s.ws)
                                                       : full_conditions(*s.ws);
    // The store is declared outside the loop, and the results counters read it after the last
    // iteration.
    ResultStore store;
    for (auto _ : state) {
        RunOutcome o = run_plain_filter(*s.ws, c, store, {});
        benchmark::DoNotOptimize(o.passes);
    }
    state.counters["results"] = store.count();
    if (store.count() > 0)
        state.counters["bytes_per_result"] =
            static_cast<double>(store.bytes_used()) / store.count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is the peak for the whole process, so it includes every benchmark that ran before
    // this one.
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK_CAPTURE(bare_enumeration, 5_of_35, 5, 35)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filter_run, a_5_of_35_none, 5, 35, Conditions::none)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filter_run, b_5_of_35_listed, 5, 35, Conditions::listed)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filter_run, c_5_of_35_full, 5, 35, Conditions::full)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare_enumeration, 6_of_33, 6, 33)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filter_run, d_6_of_33_none, 6, 33, Conditions::none)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filter_run, d_6_of_33_listed, 6, 33, Conditions::listed)
    ->Unit(benchmark::kMillisecond);
// The 7 of 49 runs execute a single iteration each.
BENCHMARK_CAPTURE(bare_enumeration, 7_of_49, 7, 49)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(filter_run, d_7_of_49_listed, 7, 49, Conditions::listed)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// Last, so that the peak memory it reports is its own: every combination of 7 of 49 kept.
BENCHMARK_CAPTURE(filter_run, d_7_of_49_none, 7, 49, Conditions::none)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace duzuvad

BENCHMARK_MAIN();
