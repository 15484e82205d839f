#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/filter/combination_rules.h"
#include "engine/filter/filter_run.h"
#include "engine/formula/compiled_formula.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/indicators/pseudo_draw.h"
#include "tests/engine/filter_fixtures.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

using namespace filter_fixtures;

struct Kept {
    Combination c;
    int slot = 0;
    bool operator==(const Kept&) const = default;
};

// The filter as the design describes it, step by step: every combination of the candidates in
// the design's recursion, the pseudo-draw appended, value() and the formula evaluator asked for
// every condition in the fixed order.
class Reference {
public:
    Reference(const FilterConditions& c, const CurrentType& type, const ColdHotSettings& coldhot,
              const std::vector<DrawRecord>& history)
        : c_(c), ctx_(type, coldhot), source_(ctx_), history_(history), k_(type.cur_zhgs) {}

    std::vector<Kept> run() {
        std::vector<int> candidates = c_.selectable_numbers(ctx_.type.cur_zh_to);
        chosen_ = c_.banker_numbers(ctx_.type.cur_zh_to);
        enumerate(candidates, static_cast<int>(candidates.size()));
        return kept_;
    }

private:
    void enumerate(const std::vector<int>& cand, int r) {
        int c = static_cast<int>(chosen_.size());
        if (c > k_ || r + c < k_) return;
        if (c == k_) {
            std::vector<int> sorted = chosen_;
            std::sort(sorted.begin(), sorted.end());
            Combination combo = make_combination(sorted);
            int slot = 0;
            if (check(combo, slot)) kept_.push_back({combo, slot});
            return;
        }
        int x = cand[static_cast<std::size_t>(r - 1)];
        if (!c_.bankers()[static_cast<std::size_t>(x)]) {
            chosen_.push_back(x);
            enumerate(cand, r - 1);
            chosen_.pop_back();
        }
        enumerate(cand, r - 1);
    }

    bool check(const Combination& combo, int& last) {
        int failures = 0;
        auto failed = [&](bool tolerant, int slot) {
            if (!tolerant) return false;
            ++failures;
            last = slot;
            return true;
        };
        const ValueCondition& sd = c_.condition(34);
        if (sd.enabled && !std_dev_within(combo, *sd.from, *sd.to) && !failed(sd.tolerant, 34))
            return false;
        const ValueCondition& cv = c_.condition(35);
        if (cv.enabled && !variation_within(combo, *cv.from, *cv.to) && !failed(cv.tolerant, 35))
            return false;

        std::vector<DrawRecord> slots = history_;
        DrawRecord pseudo{};
        pseudo[0] = kCandidateIssue;
        for (int i = 0; i < k_; ++i)
            pseudo[static_cast<std::size_t>(1 + i)] = combo.n[static_cast<std::size_t>(i)];
        slots.push_back(pseudo);
        DrawView view = whole(slots);
        auto value_test = [&](int slot) {
            const ValueCondition& v = c_.condition(slot);
            if (!v.enabled || v.values.empty()) return true;
            std::int32_t x = value(ctx_, main_condition_slot(slot)->code, view);
            if (std::find(v.values.begin(), v.values.end(), x) != v.values.end()) return true;
            return failed(v.tolerant, slot);
        };
        if (!value_test(14)) return false;
        if (c_.no_equal_gaps && all_gaps_equal(combo)) return false;
        if (c_.no_special_runs && special_runs(combo)) return false;
        if (c_.no_history) {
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
        for (const ConditionSlot& row : main_condition_slots()) {
            if (row.slot == 14 || row.slot == 34 || row.slot == 35) continue;
            if (std::find(std::begin(listed), std::end(listed), row.slot) != std::end(listed))
                continue;
            if (!value_test(row.slot)) return false;
        }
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
        if (c_.custom_enabled)
            for (const CustomEntry& e : c_.custom.entries()) {
                if (e.values.empty()) break;
                FormulaResult r = CompiledFormula(e.formula, source_).evaluate(view, source_);
                if (!r.ok) break;
                if (std::find(e.values.begin(), e.values.end(), r.value) == e.values.end() &&
                    !failed(e.tolerant, 134))
                    return false;
            }
        if (c_.total.enabled && (failures < c_.total.from || failures > c_.total.to)) return false;
        return true;
    }

    const FilterConditions& c_;
    IndicatorContext ctx_;
    EngineIndicatorSource source_;
    std::vector<DrawRecord> history_;
    int k_;
    std::vector<int> chosen_;
    std::vector<Kept> kept_;
};

void load_history(Workspace& ws, const std::vector<DrawRecord>& slots) {
    ws.s_dm.clear(false);
    for (std::size_t n = 1; n < slots.size(); ++n) {
        ws.s_dm.append();
        ws.s_dm.record_for_write(ws.s_dm.record_count()) = slots[n];
    }
}

std::vector<Kept> kept_of(const ResultStore& s) {
    std::vector<Kept> out;
    for (int i = 1; i <= s.count(); ++i)
        out.push_back({s.at(i), s.failure_slot(i)});
    return out;
}

// Values observed on random candidates, each kept with some chance: value lists that pass some
// combinations and reject others.
ValueList plausible_values(std::mt19937& rng, const IndicatorContext& ctx,
                           const std::vector<DrawRecord>& history, std::string_view code) {
    ValueList out;
    std::bernoulli_distribution keep(0.65);
    for (int trial = 0; trial < 12; ++trial) {
        std::vector<DrawRecord> slots = history;
        DrawRecord pseudo{};
        Combination c = make_combination(random_pick(rng, ctx.type.cur_zhgs, ctx.type.cur_zh_to));
        for (int i = 0; i < c.count; ++i)
            pseudo[static_cast<std::size_t>(1 + i)] = c.n[static_cast<std::size_t>(i)];
        slots.push_back(pseudo);
        if (keep(rng)) out.push_back(value(ctx, code, whole(slots)));
    }
    return out;
}

FilterConditions random_conditions(std::mt19937& rng, const IndicatorContext& ctx,
                                   const std::vector<DrawRecord>& history) {
    FilterConditions c;
    const int top = ctx.type.cur_zh_to;
    std::uniform_int_distribution<int> coin(0, 99);
    NumberFlags sel{};
    for (int n : random_pick(rng, 13 + coin(rng) % 4, top))
        sel[static_cast<std::size_t>(n)] = true;
    c.set_selectable(sel);
    if (coin(rng) < 35) {
        NumberFlags bank{};
        std::vector<int> chosen = c.selectable_numbers(top);
        bank[static_cast<std::size_t>(
            chosen[static_cast<std::size_t>(coin(rng)) % chosen.size()])] = true;
        c.set_bankers(bank, ctx.type.cur_zhgs);
    }
    auto rows = main_condition_slots();
    for (int i = 0; i < 9; ++i) {
        const ConditionSlot& row = rows[static_cast<std::size_t>(coin(rng)) % rows.size()];
        c.set_enabled(row.slot, true);
        c.set_tolerant(row.slot, coin(rng) < 35);
        if (main_slot_kind(row.slot) == SlotKind::range) {
            int from = coin(rng) % 8;
            if (row.slot == kVariationSlot) from = 20 + coin(rng) % 15;
            c.set_bounds(row.slot, from, from + 2 + coin(rng) % 20);
        } else {
            c.set_values(row.slot, plausible_values(rng, ctx, history, row.code));
        }
    }
    c.no_history = coin(rng) < 50;
    c.no_equal_gaps = coin(rng) < 50;
    c.no_special_runs = coin(rng) < 50;
    c.total = {coin(rng) < 50, coin(rng) % 2, 1 + coin(rng) % 3};
    c.self_enabled = coin(rng) < 60;
    for (int k = 0; k < coin(rng) % 3; ++k)
        c.add_self_set(random_pick(rng, 6, top), {0, 1, 2}, coin(rng) < 50);
    c.tail_enabled = coin(rng) < 60;
    for (int k = 0; k < coin(rng) % 3; ++k)
        c.add_tail(random_pick(rng, 3, 10), {0, 1}, coin(rng) < 50, coin(rng) < 50);
    c.custom_enabled = coin(rng) < 70;
    const char* formulas[] = {
        "z_hz%7",           "getylz(z_hz%7)",    "[-1]z_hz+z_hw",      "z_hz/z_cmgs",
        "getzf(z_ac)",      "z_num1yl_toall",    "max(z_num1,z_ylhz)", "f_num1",
        "getylzzf(z_num2)", "z_lwr_rmgs*10+z_pd"};
    for (int k = 0; k < 1 + coin(rng) % 3; ++k) {
        const char* f = formulas[static_cast<std::size_t>(coin(rng)) % std::size(formulas)];
        c.custom.add(f, plausible_values(rng, ctx, history, ""), coin(rng) < 40);
    }
    // Formula values come from the formula itself.
    std::vector<CustomEntry> entries = c.custom.entries();
    EngineIndicatorSource source(ctx);
    for (CustomEntry& e : entries) {
        ValueList values;
        for (int trial = 0; trial < 10; ++trial) {
            std::vector<DrawRecord> slots = history;
            DrawRecord pseudo{};
            Combination cc = make_combination(random_pick(rng, ctx.type.cur_zhgs, top));
            for (int i = 0; i < cc.count; ++i)
                pseudo[static_cast<std::size_t>(1 + i)] = cc.n[static_cast<std::size_t>(i)];
            slots.push_back(pseudo);
            FormulaResult r = CompiledFormula(e.formula, source).evaluate(whole(slots), source);
            if (coin(rng) < 70) values.push_back(r.value);
        }
        e.values = normalized_values(values);
    }
    c.custom.load(entries);
    return c;
}

TEST(FilterEngine, PlainRunEqualsTheStepByStepReference) {
    std::mt19937 rng(20240601);
    TempDir dir;
    std::vector<DrawRecord> real = real_history();
    for (int round = 0; round < 24; ++round) {
        CurrentType type = round % 6 == 5 ? lottery(6, 24, 1, 16) : super_lotto();
        std::vector<DrawRecord> history;
        if (round % 4 == 0) {
            history.assign(real.end() - 80, real.end());
            history.insert(history.begin(), DrawRecord{});
        } else {
            history = random_history(rng, type, 20 + round * 3);
        }
        ColdHotSettings coldhot;
        coldhot.qs = 5 + round % 10;
        Workspace ws(dir.path());
        ws.cur = type;
        ws.coldhot = coldhot;
        load_history(ws, history);
        IndicatorContext ctx(type, coldhot);
        FilterConditions c = random_conditions(rng, ctx, history);

        std::vector<Kept> expected = Reference(c, type, coldhot, history).run();
        ResultStore store;
        RunOutcome outcome = run_plain_filter(ws, c, store, {}, true);
        ASSERT_EQ(outcome.status, RunOutcome::Status::done) << outcome.message;
        ASSERT_EQ(kept_of(store), expected) << "round " << round;

        ResultStore quick;  // without failure slots, tolerated conditions may be skipped
        run_plain_filter(ws, c, quick, {});
        ASSERT_EQ(quick.count(), store.count()) << "round " << round;
        for (int i = 1; i <= quick.count(); ++i)
            ASSERT_EQ(quick.at(i), store.at(i));

        // Filtering the result again with the same conditions keeps every result.
        RunOutcome again = run_continue_filter(ws, c, quick, {});
        ASSERT_EQ(again.passes, store.count());
        ASSERT_EQ(quick.count(), store.count());
    }
}

}  // namespace
}  // namespace duzuvad
