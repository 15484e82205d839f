/*
 * Picks five-number tickets greedily so that every four-number group of candidates holding all
 * bankers appears on some ticket. Each candidate ticket goes into a pool, and each such group is
 * marked as a target in a CoverTable indexed by the group's rank. Every round then takes the pool
 * ticket covering the most uncovered groups and appends it to the store. This stops when all
 * groups are covered, the pool runs out or the progress callback says stop. When filtered, a
 * ticket must pass the combination check, and its last failure slot is stored with it.
 */
#include "engine/filter/rotation.h"

#include <optional>

#include "engine/filter/enumeration.h"
#include "engine/filter/result_list.h"

namespace duzuvad {
namespace {

constexpr int kTicket = 5;
// Larger than any gain a ticket can have (at most 5), so the first round never stops early and
// scans the whole pool.
constexpr int kFirstScanLimit = 100000;

// The four-number groups that hold every banker, each known by its rank; states 0 (not a
// group to cover), 1 uncovered, 2 covered.
class CoverTable {
public:
    explicit CoverTable(std::uint64_t banker_mask)
        : bankers_(banker_mask), state_(binomial(kMaxPickTop, 4), 0) {}

    void add_target(const Combination& four) {
        std::uint8_t& s = state_[combination_rank(four)];
        // A group added twice counts once.
        if (s == 0) {
            s = 1;
            ++uncovered_;
            ++targets_;
        }
    }
    int uncovered() const { return uncovered_; }
    int targets() const { return targets_; }

    // Gain (uncovered groups) and overlap (covered groups) of a ticket.
    void measure(const Combination& ticket, int& gain, int& overlap) const {
        gain = overlap = 0;
        for_each_group(ticket, [&](std::uint32_t rank) {
            std::uint8_t s = state_[rank];
            gain += s == 1;
            overlap += s == 2;
        });
    }
    // Marks the ticket's groups covered; returns how many were uncovered.
    int cover(const Combination& ticket) {
        int newly = 0;
        for_each_group(ticket, [&](std::uint32_t rank) {
            if (state_[rank] == 1) {
                state_[rank] = 2;
                ++newly;
            }
        });
        uncovered_ -= newly;
        return newly;
    }

private:
    // The ticket's four-number groups that hold every banker.
    template <class F>
    void for_each_group(const Combination& ticket, F&& f) const {
        for (int drop = 0; drop < ticket.count; ++drop) {
            // Leaving out a banker would give a group without it, so such drops are skipped:
            // ticket 1 2 3 4 5 with banker 2 yields the four groups missing 1, 3, 4 or 5.
            if ((bankers_ >> ticket.n[static_cast<std::size_t>(drop)]) & 1) continue;
            Combination four;
            four.count = 4;
            for (int i = 0, j = 0; i < ticket.count; ++i)
                if (i != drop)
                    four.n[static_cast<std::size_t>(j++)] = ticket.n[static_cast<std::size_t>(i)];
            f(combination_rank(four));
        }
    }

    std::uint64_t bankers_;
    std::vector<std::uint8_t> state_;
    int uncovered_ = 0;
    int targets_ = 0;
};

void remove_at(std::vector<Combination>& pool, std::size_t i) {
    // Constant-time removal that moves the last entry into slot i, so callers scanning the pool
    // must look at index i again rather than advance.
    pool[i] = pool.back();
    pool.pop_back();
}

RunOutcome refused(std::string message) {
    RunOutcome o;
    o.status = RunOutcome::Status::refused;
    o.message = std::move(message);
    return o;
}

}  // namespace

RunOutcome run_rotation(Workspace& ws, const FilterConditions& c, ResultStore& store,
                        const RunSettings& settings, Guarantee guarantee, bool filtered,
                        const Confirm& confirm) {
    const std::int64_t started = run_detail::now_ms();
    if (std::string why = run_detail::refusal(ws, c, filtered); !why.empty()) return refused(why);
    if (ws.cur.cur_zhgs != kTicket) return refused(kRotationNeedsFiveMessage);
    const int top = ws.cur.cur_zh_to;
    std::vector<int> bankers = c.banker_numbers(top);
    std::vector<int> free;
    for (int n : c.selectable_numbers(top))
        if (std::find(bankers.begin(), bankers.end(), n) == bankers.end()) free.push_back(n);
    // Without a confirm callback a wide range is refused with an empty message.
    if (free.size() + bankers.size() > 20 && !(confirm && confirm("提示", kWideRotationMessage)))
        return refused({});

    RunOutcome outcome;
    {
        // The block ends aside and check before run_detail::finish runs.
        std::optional<HistoryAside> aside;
        std::optional<CombinationCheck> check;
        if (filtered) {
            aside.emplace(ws, settings.filter_issue);
            if (!aside->found())
                return refused("期号" + std::to_string(settings.filter_issue) + "不存在");
            CheckOptions options;
            options.need_failure_slot = true;
            check.emplace(c, ws.indicator_context(), ws.s_dm.view(), options);
        }
        store.clear(kTicket);
        std::uint64_t banker_mask = 0;
        for (int b : bankers)
            banker_mask |= std::uint64_t{1} << b;
        CoverTable cover(banker_mask);
        std::vector<Combination> pool;
        CombinationEnumerator(free, bankers, kTicket).run([&](const Combination& t) {
            pool.push_back(t);
            return true;
        });
        // Five or more bankers cannot fit in a group of four, so no targets exist and the loop
        // below never runs; the store keeps only the first passing ticket.
        if (bankers.size() <= 4)
            CombinationEnumerator(free, bankers, 4).run([&](const Combination& four) {
                cover.add_target(four);
                return true;
            });

        auto append = [&](const Combination& ticket, int slot) {
            cover.cover(ticket);
            store.append(ticket, slot);
            // A ticket with no tolerated failure goes before the first one with a failure.
            if (filtered && slot == 0)
                for (int j = 1; j < store.count(); ++j)
                    if (store.failure_slot(j) != 0) {
                        // The displaced failing ticket goes to the end, so zero-slot tickets stay
                        // in front while the failing ones lose their order.
                        store.swap(j, store.count());
                        break;
                    }
        };
        // The first ticket: the first pool entry that passes.
        while (!pool.empty()) {
            int slot = 0;
            if (check) {
                CheckResult r = check->check(pool.front());
                if (!r.pass) {
                    remove_at(pool, 0);
                    continue;
                }
                slot = r.last_failure_slot;
            }
            append(pool.front(), slot);
            remove_at(pool, 0);
            break;
        }
        int previous_gain = kFirstScanLimit;
        while (store.count() > 0 && cover.uncovered() > 0 && !pool.empty()) {
            int best = -1, best_gain = 0, best_slot = 0;
            std::size_t i = 0;
            while (i < pool.size()) {
                int gain = 0, overlap = 0;
                cover.measure(pool[i], gain, overlap);
                // A ticket's gain only falls as groups get covered, so a ticket with no gain now
                // never helps later and is dropped for good. Under five_keeps_four, a ticket that
                // shares any tracked group with a chosen ticket is dropped as well.
                if (gain == 0 || (guarantee == Guarantee::five_keeps_four && overlap != 0)) {
                    remove_at(pool, i);
                    continue;
                }
                if (gain > best_gain) {
                    int slot = 0;
                    // The check runs only for a ticket that would beat the current best, and a
                    // failing ticket leaves the pool for good.
                    if (check) {
                        CheckResult r = check->check(pool[i]);
                        if (!r.pass) {
                            remove_at(pool, i);
                            continue;
                        }
                        slot = r.last_failure_slot;
                    }
                    best = static_cast<int>(i);
                    best_gain = gain;
                    best_slot = slot;
                    // No ticket can now gain more than the last round's best, since gains never
                    // rise, so reaching that value ends the scan.
                    if (gain == previous_gain) break;
                }
                ++i;
            }
            if (best < 0) break;
            append(pool[static_cast<std::size_t>(best)], best_slot);
            remove_at(pool, static_cast<std::size_t>(best));
            previous_gain = best_gain;
            if (settings.progress &&
                !settings.progress(cover.targets() - cover.uncovered(), cover.targets())) {
                outcome.status = RunOutcome::Status::stopped;
                break;
            }
        }
        outcome.passes = store.count();
    }
    run_detail::finish(ws, c, settings, outcome, started);
    outcome.message = run_status(outcome.elapsed_ms, store.count());
    return outcome;
}

}  // namespace duzuvad
