/*
 * Checks the plain filter run against an independent reference that walks the filter's steps one
 * by one. Each of 24 rounds builds a history, real or random, and random conditions whose value
 * lists come from sampled combinations, so each condition both keeps and rejects. The reference
 * judges every combination once. Its result is then compared with run_plain_filter's store, both
 * without and with a total tolerance. The round also checks that a quick run keeps the same
 * combinations and that filtering the result again keeps all of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/filter/condition_ranges.h"
#include "engine/filter/filter_run.h"
#include "engine/formula/compiled_formula.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/indicators/pseudo_draw.h"
#include "tests/engine/filter_fixtures.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

using namespace filter_fixtures;

// The range and switch rules, written out again here so that the reference does not judge with
// the filter's own rule functions: spread = K·Σx² − (Σx)² is K² times the variance, so the
// standard deviation is sqrt(spread) / K and the coefficient of variation sqrt(spread) / Σx.
std::int64_t spread_of(const std::vector<int>& x) {
    // Sums are 64-bit so that the squares and K·Σx² cannot overflow int.
    std::int64_t sum = 0, squares = 0;
    for (int v : x) {
        sum += v;
        squares += std::int64_t{v} * v;
    }
    // Example: x = {1, 2, 3} gives K = 3, Σx = 6 and Σx² = 14, so spread = 42 − 36 = 6, which is 9
    // times the variance 2/3.
    return static_cast<std::int64_t>(x.size()) * squares - sum * sum;
}

bool std_dev_between(const std::vector<int>& x, int from, int to) {
    const std::int64_t k = static_cast<std::int64_t>(x.size()), spread = spread_of(x);
    // Squares both sides to avoid a root: from ≤ sqrt(spread)/K ≤ to holds exactly when (from·K)²
    // ≤ spread ≤ (to·K)². For {1, 2, 3}, spread 6 and K 3, the bounds 0..1 give 0 ≤ 6 ≤ 9, so the
    // check passes.
    return from * k * from * k <= spread && spread <= to * k * to * k;
}

// Rounded to three decimals, ties up, and read as per mille.
bool variation_between(const std::vector<int>& x, int from, int to) {
    long double sum = 0;
    for (int v : x)
        sum += v;
    // sqrt(spread)/Σx equals the standard deviation over the mean. For {1, 2, 3} this is √6/6 ≈
    // 0.408, which rounds to 408 per mille.
    const long long per_mille =
        std::llround(1000.0L * std::sqrt(static_cast<long double>(spread_of(x))) / sum);
    // The bounds are whole percents, so they are scaled by ten to per mille: bounds 40..41 become
    // 400..410 and keep 408.
    return from * 10LL <= per_mille && per_mille <= to * 10LL;
}

bool gaps_equal(const std::vector<int>& x) {
    // Fewer than three numbers never count as equal gaps.
    if (x.size() < 3) return false;
    // Every gap is compared with the first one: {2, 5, 8, 11} passes and {2, 5, 8, 12} does not.
    for (std::size_t i = 2; i < x.size(); ++i)
        if (x[i] - x[i - 1] != x[1] - x[0]) return false;
    return true;
}

// A run of four consecutive numbers or more, or every number in a run of two or more.
bool special_consecutive(const std::vector<int>& x) {
    // Starts false for an empty list, so an empty list is never special.
    bool all_in_runs = !x.empty();
    for (std::size_t i = 0; i < x.size(); ++i) {
        // Widens lo and hi to the whole run of +1 steps around i. {3, 4, 5, 6, 20} returns true at
        // i = 0 because hi − lo = 3. {1, 2, 8, 9} has only pairs, but every number is in one, so
        // it returns true. {1, 2, 8} returns false because 8 stands alone.
        std::size_t lo = i, hi = i;
        while (lo > 0 && x[lo] - x[lo - 1] == 1)
            --lo;
        while (hi + 1 < x.size() && x[hi + 1] - x[hi] == 1)
            ++hi;
        if (hi - lo >= 3) return true;
        if (hi == lo) all_in_runs = false;
    }
    return all_in_runs;
}

// A kept combination with the slot of its last tolerated failure, 0 when none. It compares whole
// against what the store reports.
struct Kept {
    Combination c;
    int slot = 0;
    bool operator==(const Kept&) const = default;
};

// A combination that no untolerated condition rejects, with its tolerated failures.
struct Judged {
    Kept kept;
    int failures = 0;
};

// Keeps everything when the total tolerance is off. Otherwise it keeps failure counts inside
// from..to, both ends included, in input order; with 0..1, two failures are dropped.
std::vector<Kept> kept_under(const std::vector<Judged>& judged, const TotalTolerance& total) {
    std::vector<Kept> out;
    for (const Judged& j : judged)
        if (!total.enabled || (total.from <= j.failures && j.failures <= total.to))
            out.push_back(j.kept);
    return out;
}

// The filter as the design describes it, step by step: every combination of the candidates in
// the design's recursion, the pseudo-draw appended, value() and the formula evaluator asked for
// every condition in the fixed order. The total tolerance is applied to what it returns.
class Reference {
public:
    // ctx_ is declared before source_, so it is built first and source_ is constructed on a
    // finished context.
    Reference(const FilterConditions& c, const CurrentType& type, const ColdHotSettings& coldhot,
              const std::vector<DrawRecord>& history)
        : c_(c), ctx_(type, coldhot), source_(ctx_), history_(history), k_(type.cur_zhgs) {}

    std::vector<Judged> run() {
        // The candidates are the selectable numbers up to the type's top. The bankers are placed
        // in chosen_ before the recursion, so every combination holds them.
        std::vector<int> candidates = c_.selectable_numbers(ctx_.type.cur_zh_to);
        chosen_ = c_.banker_numbers(ctx_.type.cur_zh_to);
        // r counts the candidates not yet decided, taken from the back of the list.
        enumerate(candidates, static_cast<int>(candidates.size()));
        return judged_;
    }

private:
    void enumerate(const std::vector<int>& cand, int r) {
        int c = static_cast<int>(chosen_.size());
        // Prunes a branch once too many numbers are chosen, or once too few candidates remain to
        // reach k.
        if (c > k_ || r + c < k_) return;
        if (c == k_) {
            // Sorted because chosen_ holds the bankers first, then candidates taken from last to
            // first.
            std::vector<int> sorted = chosen_;
            std::sort(sorted.begin(), sorted.end());
            Combination combo = make_combination(sorted);
            Judged j{{combo, 0}, 0};
            if (check(combo, j.kept.slot, j.failures)) judged_.push_back(j);
            return;
        }
        // The r-th candidate is taken first and left out second. A banker only gets the leave-out
        // branch, because it is already in chosen_. The order of the branches fixes the order of
        // the results, and the comparison with the store is order-sensitive.
        int x = cand[static_cast<std::size_t>(r - 1)];
        if (!c_.bankers()[static_cast<std::size_t>(x)]) {
            chosen_.push_back(x);
            enumerate(cand, r - 1);
            chosen_.pop_back();
        }
        enumerate(cand, r - 1);
    }

    bool check(const Combination& combo, int& last, int& failures) {
        // An untolerated failure returns false, so the caller rejects. A tolerated one is counted,
        // records its slot, and lets the checks go on, so last ends as the slot of the final
        // tolerated failure.
        auto failed = [&](bool tolerant, int slot) {
            if (!tolerant) return false;
            ++failures;
            last = slot;
            return true;
        };
        const std::vector<int> numbers = combo.numbers();
        const ValueCondition& sd = c_.condition(34);
        if (sd.enabled && !std_dev_between(numbers, *sd.from, *sd.to) && !failed(sd.tolerant, 34))
            return false;
        const ValueCondition& cv = c_.condition(35);
        if (cv.enabled && !variation_between(numbers, *cv.from, *cv.to) && !failed(cv.tolerant, 35))
            return false;

        // The combination is appended to a copy of the history as the newest draw, under
        // kCandidateIssue, so value() and the formulas read it like a real draw.
        std::vector<DrawRecord> slots = history_;
        DrawRecord pseudo{};
        pseudo[0] = kCandidateIssue;
        for (int i = 0; i < k_; ++i)
            pseudo[static_cast<std::size_t>(1 + i)] = combo.n[static_cast<std::size_t>(i)];
        slots.push_back(pseudo);
        DrawView view = whole(slots);
        auto value_test = [&](int slot) {
            const ValueCondition& v = c_.condition(slot);
            // A disabled condition passes, and so does one with no values.
            if (!v.enabled || v.values.empty()) return true;
            std::int32_t x = value(ctx_, main_condition_slot(slot)->code, view);
            if (std::find(v.values.begin(), v.values.end(), x) != v.values.end()) return true;
            return failed(v.tolerant, slot);
        };
        // The order of steps matters: only the slot of the last tolerated failure is kept, and an
        // untolerated failure stops before later tolerated ones are counted.
        if (!value_test(14)) return false;
        // These switches have no tolerance and reject outright.
        if (c_.no_equal_gaps && gaps_equal(numbers)) return false;
        if (c_.no_special_runs && special_consecutive(numbers)) return false;
        if (c_.no_history) {
            // Starts at 1 because slot 0 is spare. Each past draw's main numbers are sorted before
            // they are compared.
            for (int n = 1; n < static_cast<int>(history_.size()); ++n) {
                std::vector<int> past;
                for (int i = 1; i <= k_; ++i)
                    past.push_back(
                        history_[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)]);
                std::sort(past.begin(), past.end());
                if (past == combo.numbers()) return false;
            }
        }
        const int listed[] = {1,  2,  3,  88, 89, 90, 42, 43,  44,  28,  29,  25,  26,  49,
                              50, 67, 68, 5,  37, 6,  95, 121, 122, 123, 128, 131, 132, 133};
        for (int slot : listed)
            if (!value_test(slot)) return false;
        // Every other main row, in table order, skipping slot 14, the two spread slots and the
        // listed ones.
        for (const ConditionSlot& row : main_condition_slots()) {
            if (row.slot == 14 || row.slot == 34 || row.slot == 35) continue;
            if (std::find(std::begin(listed), std::end(listed), row.slot) != std::end(listed))
                continue;
            if (!value_test(row.slot)) return false;
        }
        // Each set counts how many of its numbers the combination holds. A set's failure slot
        // grows with its index.
        if (c_.self_enabled)
            for (std::size_t k = 0; k < c_.self_sets().size(); ++k) {
                const SelfSetEntry& e = c_.self_sets()[k];
                int n = 0;
                for (int x : e.numbers)
                    n += combo.contains(x);
                if (std::find(e.counts.begin(), e.counts.end(), n) == e.counts.end() &&
                    !failed(e.tolerant, 951 + static_cast<int>(k)))
                    return false;
            }
        // Counts the numbers that end in each digit. With count_once, each digit adds at most 1:
        // {3, 13, 23, 7} with digit 3 gives 3, or 1.
        if (c_.tail_enabled)
            for (std::size_t k = 0; k < c_.tails().size(); ++k) {
                const TailEntry& e = c_.tails()[k];
                int n = 0;
                for (int d : e.digits) {
                    int with = 0;
                    for (int x : combo.numbers())
                        with += x % 10 == d;
                    n += e.count_once ? (with > 0) : with;
                }
                if (std::find(e.counts.begin(), e.counts.end(), n) == e.counts.end() &&
                    !failed(e.tolerant, 1351 + static_cast<int>(k)))
                    return false;
            }
        // An entry without values, or one whose formula fails, ends all the custom checks, not
        // only its own. Every custom failure records the same slot.
        if (c_.custom_enabled)
            for (const CustomEntry& e : c_.custom.entries()) {
                if (e.values.empty()) break;
                FormulaResult r = CompiledFormula(e.formula, source_).evaluate(view, source_);
                if (!r.ok) break;
                if (std::find(e.values.begin(), e.values.end(), r.value) == e.values.end() &&
                    !failed(e.tolerant, 134))
                    return false;
            }
        return true;
    }

    const FilterConditions& c_;
    IndicatorContext ctx_;
    EngineIndicatorSource source_;
    std::vector<DrawRecord> history_;
    int k_;
    std::vector<int> chosen_;
    std::vector<Judged> judged_;
};

// Record n of the store receives slots[n]; slot 0 is skipped because it is spare.
void load_history(Workspace& ws, const std::vector<DrawRecord>& slots) {
    ws.s_dm.clear(false);
    for (std::size_t n = 1; n < slots.size(); ++n) {
        ws.s_dm.append();
        ws.s_dm.record_for_write(ws.s_dm.record_count()) = slots[n];
    }
}

// Store indices run from 1 to count().
std::vector<Kept> kept_of(const ResultStore& s) {
    std::vector<Kept> out;
    for (int i = 1; i <= s.count(); ++i)
        out.push_back({s.at(i), s.failure_slot(i)});
    return out;
}

struct Sample {
    std::vector<int> numbers;
    std::vector<DrawRecord> slots;  // the history with the numbers as its newest draw
};

// Combinations of the candidates that hold the bankers, each appended to the history.
std::vector<Sample> samples_of(std::mt19937& rng, const FilterConditions& c, int k, int top,
                               const std::vector<DrawRecord>& history) {
    // The free numbers are the selectable ones that are not bankers. Each of the 12 samples takes
    // all bankers plus the first k − |bankers| of a freshly shuffled free list.
    const std::vector<int> bankers = c.banker_numbers(top);
    std::vector<int> free;
    for (int n : c.selectable_numbers(top))
        if (std::find(bankers.begin(), bankers.end(), n) == bankers.end()) free.push_back(n);
    std::vector<Sample> out(12);
    for (Sample& s : out) {
        std::shuffle(free.begin(), free.end(), rng);
        s.numbers = bankers;
        s.numbers.insert(s.numbers.end(), free.begin(),
                         free.begin() + (k - static_cast<int>(bankers.size())));
        std::sort(s.numbers.begin(), s.numbers.end());
        s.slots = history;
        DrawRecord pseudo{};
        pseudo[0] = kCandidateIssue;
        for (int i = 0; i < k; ++i)
            pseudo[static_cast<std::size_t>(1 + i)] = s.numbers[static_cast<std::size_t>(i)];
        s.slots.push_back(pseudo);
    }
    return out;
}

// What `f` gives on the samples, each value kept with some chance: a list that keeps some
// combinations and rejects others. Never empty.
template <class F>
ValueList observed(std::mt19937& rng, const std::vector<Sample>& samples, F f) {
    ValueList out;
    for (const Sample& s : samples)
        if (rng() % 100 < 65) out.push_back(static_cast<std::int32_t>(f(s)));
    if (out.empty()) out.push_back(static_cast<std::int32_t>(f(samples.front())));
    return normalized_values(out);
}

// Every kind of condition the main page offers, each present or not and tolerant or not at
// random, over a reduced candidate list with or without bankers. The total tolerance is left to
// the caller.
FilterConditions random_conditions(std::mt19937& rng, const IndicatorContext& ctx,
                                   const std::vector<DrawRecord>& history) {
    FilterConditions c;
    const int k = ctx.type.cur_zhgs, top = ctx.type.cur_zh_to;
    std::uniform_int_distribution<int> coin(0, 99);
    NumberFlags sel{};
    // Picks 11 to 14 selectable numbers out of 1..top.
    for (int n : random_pick(rng, 11 + coin(rng) % 4, top))
        sel[static_cast<std::size_t>(n)] = true;
    c.set_selectable(sel);
    // Half the time there are no bankers; otherwise 1 or 2 are drawn from the shuffled selectable
    // numbers.
    if (const int bankers = coin(rng) < 50 ? 0 : 1 + coin(rng) % 2; bankers > 0) {
        NumberFlags bank{};
        std::vector<int> chosen = c.selectable_numbers(top);
        std::shuffle(chosen.begin(), chosen.end(), rng);
        for (int i = 0; i < bankers; ++i)
            bank[static_cast<std::size_t>(chosen[static_cast<std::size_t>(i)])] = true;
        c.set_bankers(bank, k);
    }
    // Sampled after the bankers are set, so every sample holds them and every observed value comes
    // from a combination the run can reach.
    const std::vector<Sample> samples = samples_of(rng, c, k, top, history);

    // The run refuses conditions on numbers the type's draws do not have.
    std::vector<ConditionSlot> value_rows;
    for (const ConditionSlot& row : main_condition_slots())
        if (main_slot_kind(row.slot) == SlotKind::value_set && slot_applies(row, k))
            value_rows.push_back(row);
    // Enables 1 to 8 value rows, drawn with repeats possible.
    for (int i = 1 + coin(rng) % 8; i > 0; --i) {
        const ConditionSlot& row =
            value_rows[static_cast<std::size_t>(coin(rng)) % value_rows.size()];
        c.set_enabled(row.slot, true);
        c.set_tolerant(row.slot, coin(rng) < 45);
        // Evaluated on the sample's own slots, the same way the reference builds its pseudo-draw.
        c.set_values(row.slot, observed(rng, samples, [&](const Sample& s) {
                         return value(ctx, row.code, whole(s.slots));
                     }));
    }
    // Bounds around the spread of one sample.
    const Sample& spread_sample = samples[static_cast<std::size_t>(coin(rng)) % samples.size()];
    const double root = std::sqrt(static_cast<double>(spread_of(spread_sample.numbers)));
    if (coin(rng) < 55) {
        // Example: root 20.5 with k 5 gives sd 4. The bounds become 2..4 up to 4..6, with the
        // lower bound never below 0.
        const int sd = static_cast<int>(root / k);
        c.set_enabled(kStdDevSlot, true);
        c.set_tolerant(kStdDevSlot, coin(rng) < 50);
        c.set_bounds(kStdDevSlot, std::max(0, sd - coin(rng) % 3), sd + coin(rng) % 3);
    }
    if (coin(rng) < 55) {
        int sum = 0;
        for (int x : spread_sample.numbers)
            sum += x;
        // A whole percent, floored; each bound moves out by up to 9. The reference reads these
        // bounds as percents.
        const int percent = static_cast<int>(100 * root / sum);
        c.set_enabled(kVariationSlot, true);
        c.set_tolerant(kVariationSlot, coin(rng) < 50);
        c.set_bounds(kVariationSlot, std::max(0, percent - coin(rng) % 10),
                     percent + coin(rng) % 10);
    }

    c.no_history = coin(rng) < 40;
    c.no_equal_gaps = coin(rng) < 40;
    c.no_special_runs = coin(rng) < 40;

    c.self_enabled = coin(rng) < 60;
    for (int i = coin(rng) % 4; i > 0; --i) {
        // A group of 3 to 10 numbers from 1..top.
        const std::vector<int> group = random_pick(rng, 3 + coin(rng) % 8, top);
        c.add_self_set(group,
                       observed(rng, samples,
                                [&](const Sample& s) {
                                    int n = 0;
                                    for (int x : s.numbers)
                                        n +=
                                            std::find(group.begin(), group.end(), x) != group.end();
                                    return n;
                                }),
                       coin(rng) < 50);
    }
    c.tail_enabled = coin(rng) < 60;
    for (int i = coin(rng) % 4; i > 0; --i) {
        // random_pick yields 1..10, so after the shift the digits are 0..9.
        std::vector<int> digits = random_pick(rng, 1 + coin(rng) % 4, 10);
        for (int& d : digits)
            d -= 1;
        // Chosen before the lambda, so the observed values and the stored entry use the same
        // counting mode.
        const bool once = coin(rng) < 50;
        c.add_tail(digits,
                   observed(rng, samples,
                            [&](const Sample& s) {
                                int n = 0;
                                for (int d : digits) {
                                    int with = 0;
                                    for (int x : s.numbers)
                                        with += x % 10 == d;
                                    n += once ? (with > 0) : with;
                                }
                                return n;
                            }),
                   coin(rng) < 50, once);
    }

    c.custom_enabled = coin(rng) < 60;
    const char* formulas[] = {
        "z_hz%7",           "getylz(z_hz%7)",    "[-1]z_hz+z_hw",      "z_hz/z_cmgs",
        "getzf(z_ac)",      "z_num1yl_toall",    "max(z_num1,z_ylhz)", "f_num1",
        "getylzzf(z_num2)", "z_lwr_rmgs*10+z_pd"};
    EngineIndicatorSource source(ctx);
    std::vector<CustomEntry> entries;
    for (int i = 1 + coin(rng) % 3; i > 0; --i) {
        CustomEntry e;
        e.formula = formulas[static_cast<std::size_t>(coin(rng)) % std::size(formulas)];
        e.tolerant = coin(rng) < 45;
        // Now and then an entry without values, which ends the custom checks.
        if (coin(rng) >= 10) {
            const CompiledFormula formula(e.formula, source);
            e.values = observed(rng, samples, [&](const Sample& s) {
                return formula.evaluate(whole(s.slots), source).value;
            });
        }
        entries.push_back(std::move(e));
    }
    c.custom.load(entries);
    return c;
}

// The history of a round: a stretch of the real history of the home game, or a short random one.
std::vector<DrawRecord> round_history(std::mt19937& rng, const CurrentType& type, bool real) {
    // A random history has 15 to 64 draws. A real one has 60 to 119 draws, ending at an index from
    // length + 1 to all.size().
    if (!real) return random_history(rng, type, 15 + static_cast<int>(rng() % 50));
    const std::vector<DrawRecord>& all = real_history();
    const std::size_t length = 60 + rng() % 60;
    const std::size_t end = length + 1 + rng() % (all.size() - length);
    std::vector<DrawRecord> history(1);
    // The slice starts at index 1 or later, so the spare slot 0 of the real history is never
    // copied. The single empty record in front keeps slot 0 spare here too.
    history.insert(history.end(), all.begin() + static_cast<std::ptrdiff_t>(end - length),
                   all.begin() + static_cast<std::ptrdiff_t>(end));
    return history;
}

TEST(FilterEngine, PlainRunEqualsTheStepByStepReference) {
    std::mt19937 rng(20240601);
    TempDir dir;
    // Five of 35 with two specials of 12, then six of 33 and six of 24, each with one special of
    // 16.
    const CurrentType types[] = {super_lotto(), lottery(6, 33, 1, 16), lottery(6, 24, 1, 16)};
    for (int round = 0; round < 24; ++round) {
        // Even rounds use the first type, rounds 1 mod 4 the second and rounds 3 mod 4 the third.
        // Real history is used only when round % 4 is 0, which always falls on the first type.
        const CurrentType& type = types[round % 2 == 0 ? 0 : round % 4 == 1 ? 1 : 2];
        std::vector<DrawRecord> history = round_history(rng, type, round % 4 == 0);
        ColdHotSettings coldhot;
        // Cold/hot periods of 5 to 14 across rounds.
        coldhot.qs = 5 + round % 10;
        Workspace ws(dir.path());
        ws.cur = type;
        ws.coldhot = coldhot;
        load_history(ws, history);
        IndicatorContext ctx(type, coldhot);
        FilterConditions c = random_conditions(rng, ctx, history);
        // Judged once per round: the total tolerance only filters the judged list, so both passes
        // reuse it.
        const std::vector<Judged> judged = Reference(c, type, coldhot, history).run();
        // The same conditions without and with the total tolerance.
        for (const TotalTolerance total :
             {TotalTolerance{false, 0, 3},
              TotalTolerance{true, static_cast<int>(rng() % 2), 1 + static_cast<int>(rng() % 3)}}) {
            c.total = total;
            SCOPED_TRACE("round " + std::to_string(round) + (total.enabled ? ", total" : ""));
            const std::vector<Kept> expected = kept_under(judged, total);
            ResultStore store;
            RunOutcome outcome = run_plain_filter(ws, c, store, {}, true);
            ASSERT_EQ(outcome.status, RunOutcome::Status::done) << outcome.message;
            // The failure slots are compared too, so the run must record the same last tolerated
            // failure as the reference.
            ASSERT_EQ(kept_of(store), expected);

            ResultStore quick;  // without failure slots, tolerated conditions may be skipped
            run_plain_filter(ws, c, quick, {});
            ASSERT_EQ(quick.count(), store.count());
            for (int i = 1; i <= quick.count(); ++i)
                ASSERT_EQ(quick.at(i), store.at(i));

            // Filtering the result again with the same conditions keeps every result.
            RunOutcome again = run_continue_filter(ws, c, quick, {});
            // The continue run must pass every result and leave the store's count unchanged.
            ASSERT_EQ(again.passes, store.count());
            ASSERT_EQ(quick.count(), store.count());
        }
    }
}

}  // namespace
}  // namespace duzuvad
