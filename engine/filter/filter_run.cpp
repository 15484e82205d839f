/*
 * Runs the main-area filters on a workspace and result store. Each run passes the refusal checks,
 * sets aside the draws from the filter issue on via HistoryAside, then enumerates or rechecks.
 * finish then times the run and may save the conditions to the restore ring. The plain run refills
 * the store, the continue run prunes it in place, and the random pick draws or shuffles. The batch
 * run chains one plain run with continue runs over condition files. HistoryAside lives in an inner
 * block, so the history is restored before finish.
 */
#include "engine/filter/filter_run.h"

#include <chrono>
#include <new>
#include <random>

#include "engine/filter/condition_ranges.h"
#include "engine/filter/enumeration.h"
#include "engine/filter/result_list.h"

namespace duzuvad {
namespace run_detail {

std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string refusal(Workspace& ws, const FilterConditions& c, bool uses_conditions) {
    // When a predict draw is reported, the run is refused with the message saying the predict area
    // was cleared.
    if (clear_predict_draw(ws.s_dm)) return kPredictBeforeFilterMessage;
    const CurrentType& t = ws.cur;
    if (t.cur_zhgs < 1 || t.cur_zhgs > kMaxPick || t.cur_zh_to > kMaxPickTop ||
        t.cur_zhgs > t.cur_zh_to)
        return "当前彩种的主号个数或取值范围不能组号（主号个数1到7，号码不超过49）";
    // The unfiltered random pick stops here, since its picks use no conditions.
    if (!uses_conditions) return {};
    // An enabled standard deviation or variation condition needs both typed bounds; either missing
    // refuses the run.
    for (int slot : {kStdDevSlot, kVariationSlot}) {
        const ValueCondition& v = c.condition(slot);
        if (v.enabled && (!v.from || !v.to))
            return slot == kStdDevSlot ? kStdDevRangeMissingMessage : kVariationRangeMissingMessage;
    }
    // A condition on a number the draws do not have would reject every combination unseen.
    return unusable_conditions_message(c, t.cur_zhgs);
}

void finish(Workspace& ws, const FilterConditions& c, const RunSettings& settings,
            RunOutcome& outcome, std::int64_t started_ms) {
    outcome.elapsed_ms = now_ms() - started_ms;
    // A stopped run keeps the previous results, so it must not become a step to restore.
    if (settings.ring && outcome.status == RunOutcome::Status::done)
        settings.ring->save_run(ws.app_dir, c, {1, ws.cur.cur_zh_to});
}

}  // namespace run_detail

namespace {

using run_detail::finish;
using run_detail::now_ms;

RunOutcome refused(std::string message) {
    RunOutcome o;
    o.status = RunOutcome::Status::refused;
    o.message = std::move(message);
    return o;
}

std::string issue_missing(std::int32_t issue) {
    return "期号" + std::to_string(issue) + "不存在";
}

// Calls the progress function every so many steps; false once it asked to stop.
class Ticker {
public:
    Ticker(const Progress& progress, std::int64_t total) : progress_(progress), total_(total) {}
    bool step() {
        ++done_;
        // Progress is offered only when done_ is a multiple of 65536; 100000 steps call it once,
        // at 65536, before end.
        if ((done_ & 0xFFFF) != 0 || !progress_) return true;
        return progress_(done_, total_);
    }
    void end() {
        if (progress_) progress_(total_, total_);
    }

private:
    const Progress& progress_;
    std::int64_t total_;
    std::int64_t done_ = 0;
};

}  // namespace

RandomBelow default_random() {
    // The shared_ptr lets every copy of the returned function draw from one sequence; n of 1 or
    // less gives 0 without a draw.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine](int n) {
        return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(*engine);
    };
}

HistoryAside::HistoryAside(Workspace& ws, std::int32_t issue) : ws_(ws), cursor_(ws.s_dm.rec_no()) {
    ws_.s_dm2.clear(false);
    if (issue == 0) return;
    if (!ws_.s_dm.seek_issue(issue)) {
        found_ = false;
        ws_.s_dm.go_to(cursor_);
        return;
    }
    const int from = ws_.s_dm.rec_no();
    // Copies the found draw and all later ones into s_dm2 in order, then deletes them from s_dm
    // last first, leaving only the earlier draws.
    for (int n = from; n <= ws_.s_dm.record_count(); ++n) {
        ws_.s_dm2.append();
        ws_.s_dm2.record_for_write(ws_.s_dm2.record_count()) = ws_.s_dm.record(n);
    }
    while (ws_.s_dm.record_count() >= from) {
        ws_.s_dm.go_to(ws_.s_dm.record_count());
        ws_.s_dm.delete_current(false);
    }
}

HistoryAside::~HistoryAside() {
    // Appends the set-aside draws after the remaining ones, so the history returns in its former
    // order.
    for (int n = 1; n <= ws_.s_dm2.record_count(); ++n) {
        ws_.s_dm.append();
        ws_.s_dm.record_for_write(ws_.s_dm.record_count()) = ws_.s_dm2.record(n);
    }
    ws_.s_dm.go_to(cursor_);
}

RunOutcome run_plain_filter(Workspace& ws, const FilterConditions& c, ResultStore& store,
                            const RunSettings& settings, bool keep_failure_slots) {
    const std::int64_t started = now_ms();
    if (std::string why = run_detail::refusal(ws, c, true); !why.empty()) return refused(why);
    RunOutcome outcome;
    {
        // The aside comes before the check is built, so the check sees only draws before the
        // filter issue; an early return here still restores them.
        HistoryAside aside(ws, settings.filter_issue);
        if (!aside.found()) return refused(issue_missing(settings.filter_issue));
        const int k = ws.cur.cur_zhgs;
        store.clear(k);
        CheckOptions options;
        options.need_failure_slot = keep_failure_slots;
        CombinationCheck check(c, ws.indicator_context(), ws.s_dm.view(), options);
        std::vector<int> bankers = c.banker_numbers(ws.cur.cur_zh_to);
        // Bankers leave the candidates because check_all_combinations adds them to every
        // combination itself.
        std::vector<int> free;
        for (int n : c.selectable_numbers(ws.cur.cur_zh_to))
            if (std::find(bankers.begin(), bankers.end(), n) == bankers.end()) free.push_back(n);
        bool finished = check_all_combinations(
            check, free, bankers, k,
            [&](const Combination& combination, const CheckResult& r) {
                store.append(combination, keep_failure_slots ? r.last_failure_slot : 0);
                ++outcome.passes;
            },
            settings.progress);
        if (!finished) outcome.status = RunOutcome::Status::stopped;
    }
    finish(ws, c, settings, outcome, started);
    outcome.message = run_status(outcome.elapsed_ms, store.count());
    return outcome;
}

RunOutcome run_continue_filter(Workspace& ws, const FilterConditions& c, ResultStore& store,
                               const RunSettings& settings) {
    const std::int64_t started = now_ms();
    if (std::string why = run_detail::refusal(ws, c, true); !why.empty()) return refused(why);
    if (store.count() > 0 && store.numbers_per_result() != ws.cur.cur_zhgs)
        return refused("组号的号码个数与当前彩种的主号个数不同，不能继续过滤");
    RunOutcome outcome;
    {
        HistoryAside aside(ws, settings.filter_issue);
        if (!aside.found()) return refused(issue_missing(settings.filter_issue));
        store.prize_checked = false;
        CheckOptions options;
        options.continued = true;
        CombinationCheck check(c, ws.indicator_context(), ws.s_dm.view(), options);
        Ticker ticker(settings.progress, store.count());
        int i = 1;
        // A failing result is overwritten by the last one and i stays, so the moved result is
        // checked next. For example, with five results and the second failing, the fifth moves to
        // slot 2, the count drops to 4, and slot 2 is rechecked. The order is not kept.
        while (i <= store.count()) {
            if (check.check(store.at(i)).pass) {
                ++outcome.passes;
                ++i;
            } else {
                store.replace_with_last(i);
            }
            // Checks are counted against the starting count; after a stop, the unchecked results
            // remain in the store.
            if (!ticker.step()) {
                outcome.status = RunOutcome::Status::stopped;
                break;
            }
        }
        if (outcome.status == RunOutcome::Status::done) ticker.end();
    }
    finish(ws, c, settings, outcome, started);
    outcome.message = "超强组号  筛选耗时" + std::to_string(outcome.elapsed_ms) +
                      "毫秒  已得到符合条件的主号组有" + std::to_string(outcome.passes) + "个" +
                      "  系统保留的记录个数" + std::to_string(store.count());
    return outcome;
}

RunOutcome run_random_pick(Workspace& ws, const FilterConditions& c, ResultStore& store,
                           const RunSettings& settings, int n, bool filtered,
                           const RandomBelow& random) {
    if (filtered) {
        // The inner run skips the ring; finish below saves once after the cut, only if the inner
        // run was done. started is backdated so the elapsed time covers both stages.
        RunSettings inner = settings;
        inner.ring = nullptr;
        RunOutcome outcome = run_plain_filter(ws, c, store, inner, true);
        if (!outcome.ran()) return outcome;
        const std::int64_t started = now_ms() - outcome.elapsed_ms;
        // Each position swaps with a random position 1..count; the store is then cut to n, clamped
        // between 0 and the result count.
        for (int i = 1; i <= store.count(); ++i)
            store.swap(i, 1 + random(store.count()));
        store.truncate(std::min(std::max(n, 0), store.count()));
        finish(ws, c, settings, outcome, started);
        outcome.message = run_status(outcome.elapsed_ms, store.count());
        return outcome;
    }
    const std::int64_t started = now_ms();
    if (std::string why = run_detail::refusal(ws, c, false); !why.empty()) return refused(why);
    const int k = ws.cur.cur_zhgs, top = ws.cur.cur_zh_to;
    store.clear(k);
    std::vector<int> numbers(static_cast<std::size_t>(top));
    // Each pick refills 1..top, swaps every position with a random one and keeps the last k,
    // sorted; with top 49 and k 6, the last six. The picks are independent, so repeats are
    // possible.
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < top; ++i)
            numbers[static_cast<std::size_t>(i)] = i + 1;
        for (int i = 0; i < top; ++i)
            std::swap(numbers[static_cast<std::size_t>(i)],
                      numbers[static_cast<std::size_t>(random(top))]);
        std::vector<int> pick(numbers.end() - k, numbers.end());
        std::sort(pick.begin(), pick.end());
        store.append(make_combination(pick));
    }
    RunOutcome outcome;
    outcome.passes = store.count();
    finish(ws, c, settings, outcome, started);
    outcome.message = run_status(outcome.elapsed_ms, store.count());
    return outcome;
}

BatchOutcome run_batch_filter(Workspace& ws, const std::vector<std::filesystem::path>& files,
                              FilterConditions& conditions, ResultStore& store,
                              const RunSettings& settings,
                              const std::function<void(bool continued)>& before_run) {
    BatchOutcome out;
    for (const std::filesystem::path& file : files) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        ConditionFileResult loaded = load_main_conditions(file, conditions, {1, ws.cur.cur_zh_to});
        if (!loaded.ok) continue;
        if (before_run) before_run(out.files_run > 0);
        // The first file run starts a fresh store, and each later one rechecks what is left. A
        // refused or stopped run ends the batch with its message.
        out.last = out.files_run == 0 ? run_plain_filter(ws, conditions, store, settings)
                                      : run_continue_filter(ws, conditions, store, settings);
        ++out.files_run;
        if (out.last.status != RunOutcome::Status::done) {
            out.message = out.last.message;
            return out;
        }
    }
    out.message = "批量过滤完毕";
    return out;
}

}  // namespace duzuvad
