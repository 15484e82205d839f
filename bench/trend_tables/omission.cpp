// The omission tables of the trend window. The main table of every draw against a bare fill of as
// many cells, and the engine's share of start-up (load the history, classify cold/hot, build the
// 100-draw main table) against reading the history file's bytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/trend_tables/real_history.h"
#include "engine/data/file_io.h"
#include "engine/data/shipped_types.h"
#include "engine/trends/omission_table.h"
#include "engine/workspace.h"

namespace duzuvad {
namespace {

void BM_OmissionBaselineFill(benchmark::State& state) {
    const DrawView history = bench::real_history_view();
    // The cell count is draws times 35; with 100 draws, each iteration writes 3500 OmissionCell
    // values.
    const std::size_t cells = static_cast<std::size_t>(history.count) * 35;
    for (auto _ : state) {
        std::vector<OmissionCell> fill(cells);
        for (std::size_t i = 0; i < cells; ++i)
            fill[i] = {CellKind::miss, static_cast<std::int32_t>(i)};
        benchmark::DoNotOptimize(fill.data());
        // ClobberMemory makes the stores count as observed, so the fill loop cannot be dropped as
        // dead writes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cells));
}
BENCHMARK(BM_OmissionBaselineFill);

void BM_OmissionMainTableAllDraws(benchmark::State& state) {
    const DrawView history = bench::real_history_view();
    const CurrentType type = home_game_type();
    // Holds the size of the last table built, so items processed become cells per second, the same
    // unit as the baseline fill.
    std::int64_t cells = 0;
    for (auto _ : state) {
        const OmissionTable table =
            build_omission_table(type, history, last_rows(history, 0), OmissionTableOptions{});
        benchmark::DoNotOptimize(table.cells.data());
        cells = static_cast<std::int64_t>(table.cells.size());
    }
    state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(BM_OmissionMainTableAllDraws);

// A data folder holding the home game's type table and the real history, written once.
class StartupFolder {
public:
    StartupFolder() {
        // A random suffix makes clashes between concurrent runs in the shared temp directory
        // unlikely.
        dir_ = std::filesystem::temp_directory_path() /
               ("duzuvad-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_ / "database");
        Workspace ws(dir_);
        const std::vector<DrawRecord>& slots = test_data::real_history_slots();
        // Slot 0 of the test history is dropped, so the file holds the draws from slot 1 on.
        const std::vector<DrawRecord> draws(slots.begin() + 1, slots.end());
        // ok_ is true only if both writes return an empty result; && skips the history write when
        // the type table fails.
        ok_ = save_type_table(ws.data_path("database/cps.typ"), shipped_type_table()).empty() &&
              write_file_atomically(ws.history_path(0), t_s_dm::encode(draws)).empty();
    }
    ~StartupFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    // Copies are deleted so exactly one object removes the folder.
    StartupFolder(const StartupFolder&) = delete;
    StartupFolder& operator=(const StartupFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    bool ok() const { return ok_; }

private:
    std::filesystem::path dir_;
    bool ok_ = false;
};

const StartupFolder& startup_folder() {
    // A function-local static, so the folder is written once, on first use by either startup
    // benchmark, and removed at program exit.
    static const StartupFolder folder;
    return folder;
}

void BM_StartupBaselineReadHistoryBytes(benchmark::State& state) {
    const StartupFolder& folder = startup_folder();
    if (!folder.ok()) {
        state.SkipWithError("cannot write the data folder");
        return;
    }
    // The path is worked out before the loop, so only the file read is timed.
    const std::filesystem::path history = Workspace(folder.dir()).history_path(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(read_file_bytes(history));
}
BENCHMARK(BM_StartupBaselineReadHistoryBytes)->Unit(benchmark::kMillisecond);

void BM_StartupEngineWork(benchmark::State& state) {
    const StartupFolder& folder = startup_folder();
    if (!folder.ok()) {
        state.SkipWithError("cannot write the data folder");
        return;
    }
    for (auto _ : state) {
        // A fresh Workspace each iteration, so every pass pays the whole open, as start-up does.
        Workspace ws(folder.dir());
        if (!ws.open()) {
            state.SkipWithError("cannot open the data folder");
            // Leaves the loop once the skip is recorded, instead of timing further failed opens.
            break;
        }
        const DrawView history = ws.s_dm.view();
        // Cold/hot is classified at the issue number in slot 0 of the newest record, before the
        // table is built from that same history.
        ws.classify_cold_hot(history.record_at(history.count)[0]);
        const OmissionTable table = build_omission_table(
            ws.cur, history, last_drawn_rows(history, 100), OmissionTableOptions{});
        benchmark::DoNotOptimize(table.cells.data());
    }
}
BENCHMARK(BM_StartupEngineWork)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace duzuvad
