#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/filter/combination_check.h"
#include "engine/filter/filter_conditions.h"
#include "engine/filter/filter_enumeration.h"
#include "engine/filter/restore_ring.h"
#include "engine/filter/result_store.h"
#include "engine/workspace.h"

namespace duzuvad {

// A uniform random whole number 0..n-1; injectable so that runs can be repeated.
using RandomBelow = std::function<int(int n)>;
RandomBelow default_random();

struct RunSettings {
    std::int32_t filter_issue = 0;  // 0 for "未开奖期": the whole history
    Progress progress;
    RestoreRing* ring = nullptr;  // when set, the run's conditions are saved into the ring
};

struct RunOutcome {
    enum class Status : std::uint8_t { done, refused, stopped };
    Status status = Status::done;
    std::string message;  // the refusal, or the status line after the run
    long long elapsed_ms = 0;
    int passes = 0;
    bool ran() const { return status != Status::refused; }
};

inline constexpr const char* kPredictBeforeFilterMessage =
    "在过滤前，如果预测区存在，必须先清除预测区，否则条件设置可能存在错误。预测区已清除，请你重新设"
    "置条件。";
inline constexpr const char* kStdDevRangeMissingMessage = "标准差还未确定范围";
inline constexpr const char* kVariationRangeMissingMessage = "离散系数还未确定范围";
inline constexpr const char* kFilteringMessage = "正在过滤中，请稍候...";
inline constexpr const char* kContinueFilteringMessage = "正在过滤中，请稍候.";

// The draws from the filter issue on are moved into the work store for the life of this object
// and put back (with the cursor) on every way out. With issue 0 nothing moves.
class HistoryAside {
public:
    HistoryAside(Workspace& ws, std::int32_t issue);
    ~HistoryAside();
    HistoryAside(const HistoryAside&) = delete;
    HistoryAside& operator=(const HistoryAside&) = delete;
    bool found() const { return found_; }

private:
    Workspace& ws_;
    int cursor_;
    bool found_ = true;
};

// "常规过滤" with "常规组号": every combination of the candidates that holds the bankers and
// passes the check, in the engine's order. `keep_failure_slots` records each result's last
// tolerated failure (the random path needs them).
RunOutcome run_plain_filter(Workspace& ws, const FilterConditions& conditions, ResultStore& store,
                            const RunSettings& settings, bool keep_failure_slots = false);

// "继续过滤": checks every present result once more; a failing result is replaced by the last.
RunOutcome run_continue_filter(Workspace& ws, const FilterConditions& conditions,
                               ResultStore& store, const RunSettings& settings);

// "机选组号": n random combinations of 1..N (duplicates possible), or with `filtered` the plain
// run's results shuffled and cut to n.
RunOutcome run_random_pick(Workspace& ws, const FilterConditions& conditions, ResultStore& store,
                           const RunSettings& settings, int n, bool filtered,
                           const RandomBelow& random);

// "批量过滤": each listed condition file that exists is loaded into `conditions` in turn; the
// first runs the plain filter and the others filter its result again. Missing files are skipped.
struct BatchOutcome {
    int files_run = 0;
    RunOutcome last;
    std::string message;  // "批量过滤完毕", or why it stopped
};
// `before_run` hears, before each file's run, whether it continues the previous result.
BatchOutcome run_batch_filter(Workspace& ws, const std::vector<std::filesystem::path>& files,
                              FilterConditions& conditions, ResultStore& store,
                              const RunSettings& settings,
                              const std::function<void(bool continued)>& before_run = {});

// Shared by every main-area run.
namespace run_detail {
// The predict draw, the type and (when `uses_conditions`) the range bounds and the conditions the
// type cannot evaluate; the refusal message.
std::string refusal(Workspace& ws, const FilterConditions& c, bool uses_conditions);
void finish(Workspace& ws, const FilterConditions& c, const RunSettings& settings,
            RunOutcome& outcome, std::int64_t started_ms);
std::int64_t now_ms();
}  // namespace run_detail

}  // namespace duzuvad
