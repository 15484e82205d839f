/*
 * Filters special numbers. The blue run tries each number 1..top, and the back run tries each pair
 * of back-area numbers. Each candidate is written after the main numbers of a pseudo-draw, then
 * checked against the enabled conditions and then the custom formulas. A Tally gathers each
 * candidate's failures: a strict one rejects it at once, a tolerated one only counts, and the
 * count must then fit the total tolerance. Either run refuses, leaving the results untouched, when
 * clear_predict_draw reports true or the current game lacks the special numbers it needs. Passing
 * candidates replace the result items, which the add and remove helpers edit afterwards.
 */
#include "engine/filter/special_filter.h"

#include <optional>

#include "engine/filter/combination_check.h"
#include "engine/filter/enumeration.h"
#include "engine/filter/result_list.h"
#include "engine/formula/compiled_formula.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/indicators/pseudo_draw.h"

namespace duzuvad {
namespace {

// Failure record of one candidate. A failure of a non-tolerant condition sets rejected and leaves
// the counts alone; a tolerant one adds to failures and keeps its code, so last_code is the code
// of the latest tolerated failure only.
struct Tally {
    int failures = 0;
    int last_code = 0;
    bool rejected = false;
    void fail(bool tolerant, int code) {
        if (!tolerant) {
            rejected = true;
            return;
        }
        ++failures;
        last_code = code;
    }
};

// Custom formulas of a special page, as the main page runs them: an entry that cannot be
// evaluated, or has no values, ends them.
void run_custom(const SpecialConditions& c, const std::vector<CompiledFormula>& formulas,
                const EngineIndicatorSource& source, const DrawView& view, Tally& t) {
    if (!c.custom_enabled) return;
    // Formulas were compiled from the same entries in the same order, so formula k belongs to
    // entries()[k]. The loop also stops as soon as a strict failure rejects the candidate.
    for (std::size_t k = 0; k < formulas.size() && !t.rejected; ++k) {
        const CustomEntry& e = c.custom.entries()[k];
        if (e.values.empty()) break;
        FormulaResult r = formulas[k].evaluate(view, source);
        if (!r.ok) break;
        // Custom failures carry code 0.
        if (!ValueSet(e.values).contains(r.value)) t.fail(e.tolerant, 0);
    }
}

// A disabled total tolerance allows any count; otherwise both bounds are inclusive. With from 0
// and to 2, a candidate with three tolerated failures is dropped even though no condition rejected
// it.
bool total_allows(const TotalTolerance& total, int failures) {
    return !total.enabled || (total.from <= failures && failures <= total.to);
}

// Compiled once per run, before the candidate loop, so every candidate reuses the same read
// formulas.
std::vector<CompiledFormula> compile_custom(const SpecialConditions& c,
                                            const EngineIndicatorSource& source) {
    std::vector<CompiledFormula> out;
    for (const CustomEntry& e : c.custom.entries())
        out.emplace_back(e.formula, source);
    return out;
}

// The mean of v and the special numbers of the draws before, rounded to one decimal (halves
// up); with a short history the divisor stays `period`.
double period_mean(const DrawView& history, int field, int v, int period) {
    // Starts from the candidate itself, then adds the special number of the latest draw (record
    // count), then the one before, until period values are summed or the history runs out.
    std::int64_t sum = v;
    for (int j = 1; j < period && history.count - j + 1 >= 1; ++j)
        sum += history.record_at(history.count - j + 1)[static_cast<std::size_t>(field)];
    // Rounds sum/period to tenths with halves up, since (20·sum + period) / (2·period) is
    // floor(10·sum/period + 0.5). For period 3 and sum 10 this is 203 / 6 = 33, giving 3.3.
    std::int64_t tenths = (20 * sum + period) / (2 * period);
    // C++ division truncates toward zero, so a negative numerator with a remainder is moved down
    // one to keep the floor.
    if (20 * sum + period < 0 && (20 * sum + period) % (2 * period) != 0) --tenths;
    return static_cast<double>(tenths) / 10.0;
}

}  // namespace

SpecialOutcome run_blue_filter(Workspace& ws, const SpecialConditions& c, SpecialResults& results) {
    SpecialOutcome out;
    // When clear_predict_draw reports true, the run stops before filtering, with ran false and no
    // verdicts.
    if (clear_predict_draw(ws.s_dm)) {
        out.message = kBluePredictMessage;
        return out;
    }
    // Every enabled mean condition needs both bounds before any candidate is tried, because the
    // later comparison dereferences them without a check.
    for (const BlueSlot& row : blue_slots()) {
        const SpecialCondition& s = c.condition(row.slot);
        if (row.kind == BlueKind::mean && s.enabled && (!s.low || !s.high)) {
            out.message = std::string(row.label) + "还未确定范围";
            return out;
        }
    }
    const int k = std::clamp(ws.cur.cur_zhgs, 0, kMaxPick);
    // The first special number sits right after the K main numbers, at index K + 1, which must not
    // pass 9.
    const int field = k + 1;
    const int top = ws.cur.cur_spec_to;
    if (ws.cur.cur_fhgs < 1 || field > 9 || top < 1 || top > kMaxPickTop) {
        out.message = "当前彩种没有特别号，不能进行蓝号过滤";
        return out;
    }
    IndicatorContext ctx = ws.indicator_context();
    EngineIndicatorSource source(ctx);
    const DrawView history{ws.s_dm.view().slots, ws.s_dm.record_count(), ws.s_dm.record_count()};
    PseudoDrawHistory predict(history, kPredictIssue);
    // The main numbers of the pseudo-draw are fixed at 1..K; only the special slot changes per
    // candidate.
    for (int i = 1; i <= k; ++i)
        predict.pseudo()[static_cast<std::size_t>(i)] = i;
    std::vector<CompiledFormula> formulas = compile_custom(c, source);

    std::vector<SpecialResult> kept;
    for (int v = 1; v <= top; ++v) {
        predict.pseudo()[static_cast<std::size_t>(field)] = v;
        const DrawView view = predict.view();
        Tally t;
        for (const BlueSlot& row : blue_slots()) {
            const SpecialCondition& s = c.condition(row.slot);
            // After a strict failure the remaining conditions are skipped, since the candidate is
            // already out.
            if (!s.enabled || t.rejected) continue;
            bool holds = true;
            switch (row.kind) {
                case BlueKind::choice: {
                    bool first;
                    // Slot 1 tests odd, slot 2 prime, and any other choice slot the lower half.
                    // Choice 0 asks for that property and any other choice for its opposite. With
                    // top 16 and v 8, the lower-half test sees 8 <= 8, so v passes only when
                    // choice is 0.
                    if (row.slot == 1)
                        first = v % 2 == 1;
                    else if (row.slot == 2)
                        first = is_prime(v);
                    else
                        first = v <= top / 2;  // 小数区
                    holds = first == (s.choice == 0);
                    break;
                }
                case BlueKind::value_set: {
                    // A value-set condition with no values checks nothing and counts no failure.
                    if (s.values.empty()) continue;
                    // Slots 4 to 6 take the candidate's remainder by 3, 4 or 5. Slot 7 and any
                    // other value-set slot read an indicator at the pseudo-draw view, so they see
                    // the candidate in place.
                    std::int64_t x = row.slot == 4   ? v % 3
                                     : row.slot == 5 ? v % 4
                                     : row.slot == 6 ? v % 5
                                     : row.slot == 7 ? value(ctx, "f_num1zf", view)
                                                     : value(ctx, "f_num1yl", view);
                    holds = ValueSet(s.values).contains(x);
                    break;
                }
                case BlueKind::mean: {
                    // The mean is taken over the real history plus the candidate, not over the
                    // pseudo-draw.
                    double mean = period_mean(history, field, v, row.period);
                    holds = *s.low <= mean && mean <= *s.high;
                    break;
                }
                default:
                    // Kinds not handled above are not checked.
                    continue;
            }
            // The slot number is the failure code reported in the verdict.
            if (!holds) t.fail(s.tolerant, row.slot);
        }
        if (!t.rejected) run_custom(c, formulas, source, view, t);
        bool pass = !t.rejected && total_allows(c.total, t.failures);
        // Every candidate gets a verdict, kept or not. Kept numbers come out ascending because v
        // counts up.
        out.verdicts.push_back({v, pass, t.failures, t.last_code});
        if (pass) kept.push_back({static_cast<std::uint8_t>(v), 0});
    }
    results.per_result = 1;
    results.items = std::move(kept);
    out.ran = true;
    out.message = "过滤结果：共" + std::to_string(results.count()) + "个";
    return out;
}

SpecialOutcome run_back_filter(Workspace& ws, const SpecialConditions& c, SpecialResults& results,
                               const SpecialCondition& skew) {
    SpecialOutcome out;
    // Same refusal as the blue filter, with its own message.
    if (clear_predict_draw(ws.s_dm)) {
        out.message = kPredictBeforeFilterMessage;
        return out;
    }
    const int k = std::clamp(ws.cur.cur_zhgs, 0, kMaxPick);
    const int from = ws.cur.cur_spec_from, top = ws.cur.cur_spec_to;
    // Two back numbers need indices K + 1 and K + 2, both within 9.
    if (ws.cur.cur_fhgs < 2 || k + 2 > 9 || top > kMaxPickTop) {
        out.message = "当前彩种没有两个副号，不能进行副区过滤";
        return out;
    }
    IndicatorContext ctx = ws.indicator_context();
    EngineIndicatorSource source(ctx);
    const DrawView history{ws.s_dm.view().slots, ws.s_dm.record_count(), ws.s_dm.record_count()};
    PseudoDrawHistory pseudo(history, kCandidateIssue);
    std::vector<CompiledFormula> formulas = compile_custom(c, source);
    std::vector<int> bankers = c.banker_numbers(from, top);
    // Bankers are left out of the free list so the enumerator, which puts them into the pairs,
    // does not also pick them as free members.
    std::vector<int> free;
    for (int n : c.selectable_numbers(from, top))
        if (std::find(bankers.begin(), bankers.end(), n) == bankers.end()) free.push_back(n);

    std::vector<SpecialResult> kept;
    CombinationEnumerator(free, bankers, 2).run([&](const Combination& pair) {
        pseudo.pseudo()[static_cast<std::size_t>(k + 1)] = pair.n[0];
        pseudo.pseudo()[static_cast<std::size_t>(k + 2)] = pair.n[1];
        const DrawView view = pseudo.view();
        Tally t;
        for (const BackSlot& row : back_slots()) {
            // Slot 0 is the skew condition handed in by the caller; every other slot comes from
            // the condition file. A condition with no values is skipped rather than counted as a
            // failure.
            const SpecialCondition& s = row.slot == 0 ? skew : c.condition(row.slot);
            if (!s.enabled || s.values.empty() || t.rejected) continue;
            if (!ValueSet(s.values).contains(value(ctx, row.code, view)))
                t.fail(s.tolerant, row.slot);
        }
        if (!t.rejected) run_custom(c, formulas, source, view, t);
        // No verdicts are kept for pairs; only passing pairs reach the results.
        if (!t.rejected && total_allows(c.total, t.failures))
            kept.push_back({pair.n[0], pair.n[1]});
        return true;
    });
    results.per_result = 2;
    results.items = std::move(kept);
    out.ran = true;
    out.message = "超强组号  已得到符合条件的副号组有" + std::to_string(results.count()) + "个";
    return out;
}

void add_special_number(SpecialResults& results, int number) {
    // Clamped into the byte range of SpecialResult: 300 is stored as 255, -1 as 0.
    results.items.push_back({static_cast<std::uint8_t>(std::clamp(number, 0, 255)), 0});
}

std::string remove_special_result(SpecialResults& results, int index) {
    // The index is 1-based, so index 1 erases items[0], and on an empty list every index is
    // refused. An empty returned string means the entry was removed.
    if (index < 1 || index > results.count()) return kPickResultToDeleteMessage;
    results.items.erase(results.items.begin() + (index - 1));
    return {};
}

}  // namespace duzuvad
