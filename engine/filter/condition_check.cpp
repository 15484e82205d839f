/*
 * Judges every set condition on one stored draw. condition_check finds the draw by issue and wraps
 * the view at that draw in a DrawJudge. The listing then asks the judge about each condition, and
 * only the lines the display choice allows are kept, prefixed right or wrong. DrawJudge sorts the
 * draw's main numbers once and builds a Combination only when they are distinct and in
 * 1..kMaxNumber. It evaluates the custom formulas up front, so the later queries only look up
 * results.
 */
#include "engine/filter/condition_check.h"

#include <algorithm>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/filter/combination_check.h"
#include "engine/filter/combination_rules.h"
#include "engine/filter/condition_ranges.h"
#include "engine/formula/compiled_formula.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/formula/formula_messages.h"

namespace duzuvad {
namespace {

// Answers the listing's questions for the draw at the view's current position, looking back from
// it.
class DrawJudge : public ConditionJudge {
public:
    DrawJudge(const FilterConditions& c, const IndicatorContext& ctx, const DrawView& view)
        : c_(c), ctx_(ctx), source_(ctx_), view_(view) {
        const int k = ctx_.main_count();
        for (int i = 1; i <= k; ++i)
            numbers_.push_back(view_.field(i));
        std::sort(numbers_.begin(), numbers_.end());
        // An unsound draw (a duplicate or a number outside 1..kMaxNumber) fails the range rules
        // but is not rejected by the gap and run rules.
        sound_ = std::adjacent_find(numbers_.begin(), numbers_.end()) == numbers_.end();
        for (int x : numbers_)
            sound_ = sound_ && x >= 1 && x <= kMaxNumber;
        if (sound_) combination_ = make_combination(numbers_);
        // The filter stops its custom checks at the first entry without values.
        for (const CustomEntry& e : c_.custom.entries()) {
            if (e.values.empty()) break;
            // A failed evaluation is kept with its error so custom_note can show it.
            FormulaResult r = CompiledFormula(e.formula, source_).evaluate(view_, source_);
            custom_.push_back(r);
        }
    }

    bool selectable_ok() const override {
        return std::all_of(numbers_.begin(), numbers_.end(), [&](int x) {
            return x >= 1 && x <= kMaxNumber && c_.selectable()[static_cast<std::size_t>(x)];
        });
    }
    bool bankers_ok() const override {
        for (int b : c_.banker_numbers(kMaxNumber))
            if (std::find(numbers_.begin(), numbers_.end(), b) == numbers_.end()) return false;
        return true;
    }
    bool value_ok(int slot) const override {
        const ValueCondition& v = c_.condition(slot);
        if (main_slot_kind(slot) == SlotKind::range) {
            // A half-set range or an unsound draw is judged wrong.
            if (!v.from || !v.to || !sound_) return false;
            return slot == kStdDevSlot ? std_dev_within(combination_, *v.from, *v.to)
                                       : variation_within(combination_, *v.from, *v.to);
        }
        // Lists the filter does not apply (empty ones) reject nothing, so they are right.
        if (v.values.empty()) return true;
        // The value is computed from the slot's indicator code on the judged draw.
        return contains(v.values, value(ctx_, main_condition_slot(slot)->code, view_));
    }
    bool custom_ok(int index) const override {
        // Indices are 1-based; entries past the first one without values were never evaluated and
        // count as right.
        if (static_cast<std::size_t>(index) > custom_.size()) return true;
        const CustomEntry& e = c_.custom.entries()[static_cast<std::size_t>(index - 1)];
        const FormulaResult& r = custom_[static_cast<std::size_t>(index - 1)];
        return r.ok && contains(e.values, r.value);
    }
    std::string custom_note(int index) const override {
        if (static_cast<std::size_t>(index) > custom_.size()) return {};
        const FormulaResult& r = custom_[static_cast<std::size_t>(index - 1)];
        if (r.ok) return {};
        return std::string("（") + formula_messages::kShowPrefix + r.error + "）";
    }
    bool self_set_ok(int index) const override {
        const SelfSetEntry& e = c_.self_sets()[static_cast<std::size_t>(index - 1)];
        if (e.counts.empty()) return true;
        int n = 0;
        // Counts the draw's numbers that lie in the set; for the set {1,2,3} and a draw of 2, 3,
        // 10, n = 2.
        for (int x : numbers_)
            n += std::find(e.numbers.begin(), e.numbers.end(), x) != e.numbers.end();
        return contains(e.counts, n);
    }
    bool tail_ok(int index) const override {
        const TailEntry& e = c_.tails()[static_cast<std::size_t>(index - 1)];
        if (e.counts.empty()) return true;
        int n = 0;
        for (int d : e.digits) {
            int with = 0;
            for (int x : numbers_)
                with += ((x % 10) + 10) % 10 == d;
            n += e.count_once ? (with > 0) : with;
        }
        return contains(e.counts, n);
    }
    bool equal_gaps_ok() const override { return !sound_ || !all_gaps_equal(combination_); }
    bool special_runs_ok() const override { return !sound_ || !special_runs(combination_); }
    bool history_ok() const override {
        // Compares against each earlier record 1..current−1 with its fields sorted the same way,
        // so equal vectors mean the same set of numbers.
        for (int n = 1; n < view_.current; ++n) {
            std::vector<int> past;
            for (int i = 1; i <= ctx_.main_count(); ++i)
                past.push_back(view_.record_at(n)[static_cast<std::size_t>(i)]);
            std::sort(past.begin(), past.end());
            if (past == numbers_) return false;
        }
        return true;
    }

private:
    static bool contains(const ValueList& values, std::int64_t v) {
        return std::find(values.begin(), values.end(), v) != values.end();
    }

    const FilterConditions& c_;
    IndicatorContext ctx_;
    EngineIndicatorSource source_;
    DrawView view_;
    std::vector<int> numbers_;
    bool sound_ = false;
    Combination combination_;
    std::vector<FormulaResult> custom_;
};

bool shown(Judgement j, CheckDisplay display) {
    // Unjudged lines always show.
    if (j == Judgement::none || display == CheckDisplay::all) return true;
    if (display == CheckDisplay::only_right) return j == Judgement::right;
    // Both closed and only_wrong reach here and show only the wrong lines.
    return j == Judgement::wrong;
}

}  // namespace

ConditionCheckReport condition_check(const Workspace& ws, const FilterConditions& c,
                                     std::int32_t issue, CheckDisplay display) {
    ConditionCheckReport report;
    // Such a condition has no value to judge; the check refuses it as a run does.
    report.message = unusable_conditions_message(c, ws.cur.cur_zhgs, "检验");
    if (!report.message.empty()) return report;
    const DrawView all = ws.s_dm.view();
    int at = 0;
    // A linear scan that stops at the first record whose field 0 equals the issue.
    for (int n = 1; n <= all.count && at == 0; ++n)
        if (all.record_at(n)[0] == issue) at = n;
    if (at == 0) {
        report.message = "期号" + std::to_string(issue) + "不存在";
        return report;
    }
    // The view at the found draw makes every value look back from there.
    DrawJudge judge(c, ws.indicator_context(), all.at(at));
    for (const ListingLine& line : condition_listing(c, ws.cur.cur_zh_to, &judge)) {
        if (!shown(line.judgement, display)) continue;
        if (line.judgement == Judgement::right) report.text += "正确 ";
        if (line.judgement == Judgement::wrong) report.text += "错误 ";
        report.text += line.text + "\n";
    }
    report.ok = true;
    return report;
}

std::string write_condition_check(const std::filesystem::path& app_dir,
                                  const ConditionCheckReport& report) {
    // The UTF-8 lines are converted to GBK text before the atomic write.
    return write_file_atomically(condition_summary_path(app_dir), lines_to_gbk_text(report.text));
}

}  // namespace duzuvad
