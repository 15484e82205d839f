/*
 * Turns a set of filter conditions into readable lines for display or for a text file. Listing
 * collects the lines and marks each one right or wrong only when a judge is given.
 * condition_listing walks slots 1..kMainSlotCount in order: a slot that has a row gives one line
 * for its enabled condition, and the custom, self-set and tail group slots each give a header
 * followed by their entries. After the slots come the history, gap and run flags and the total
 * tolerance. condition_summary_text and write_condition_summary reuse the listing without a judge,
 * so every line they produce is left unjudged.
 */
#include "engine/filter/condition_listing.h"

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"

namespace duzuvad {
namespace {

// Every item is followed by a full-width comma, the last one included, so {3, 7} gives "3，7，" and
// an empty vector gives an empty string.
template <typename T>
std::string each_with_comma(const std::vector<T>& items) {
    std::string out;
    for (const auto& v : items)
        out += std::to_string(v) + "，";
    return out;
}

// An unset bound prints as nothing, so a range with only from = 5 reads "5<=取值范围<=".
std::string bound_text(const std::optional<int>& v) {
    return v ? std::to_string(*v) : "";
}

class Listing {
public:
    explicit Listing(const ConditionJudge* judge) : judge_(judge) {}
    void plain(std::string text) { lines_.push_back({std::move(text), Judgement::none}); }
    void judged(std::string text, bool ok) {
        // With no judge every line stays none, whatever ok says; callers also pass j && …, which
        // makes ok false in that case.
        Judgement j = judge_ ? (ok ? Judgement::right : Judgement::wrong) : Judgement::none;
        lines_.push_back({std::move(text), j});
    }
    void header(const char* text) {
        plain("");
        plain(text);
        plain("");
    }
    const ConditionJudge* judge() const { return judge_; }
    // Hands the collected lines to the caller, so it belongs once, at the end of a listing.
    std::vector<ListingLine> take() { return std::move(lines_); }

private:
    const ConditionJudge* judge_;
    std::vector<ListingLine> lines_;
};

}  // namespace

std::vector<ListingLine> condition_listing(const FilterConditions& c, int top,
                                           const ConditionJudge* judge) {
    Listing out(judge);
    const ConditionJudge* j = judge;
    out.judged("可选红号：" + each_with_comma(c.selectable_numbers(top)), j && j->selectable_ok());
    out.judged("胆码：" + each_with_comma(c.banker_numbers(top)), j && j->bankers_ok());
    out.header("指标过滤设置：");

    // Marks a condition that is allowed to miss, counted against the total tolerance shown at the
    // end.
    auto tolerance = [](bool on) { return std::string(on ? "（容错）" : ""); };
    for (int slot = 1; slot <= kMainSlotCount; ++slot) {
        if (const ConditionSlot* row = main_condition_slot(slot)) {
            const ValueCondition& v = c.condition(slot);
            // A disabled condition gives no line at all, not even its label.
            if (!v.enabled) continue;
            std::string text(row->label);
            text += "：";
            if (main_slot_kind(slot) == SlotKind::range)
                text += bound_text(v.from) + "<=取值范围<=" + bound_text(v.to);
            else
                text += each_with_comma(v.values);
            out.judged(text + tolerance(v.tolerant), j && j->value_ok(slot));
        } else if (slot == kCustomGroupSlot && c.custom.size() > 0) {
            out.header("自定义指标过滤设置：");
            if (!c.custom_enabled) continue;
            for (int k = 1; k <= c.custom.size(); ++k) {
                // k counts from 1 for the label and for custom_ok, while the entries are indexed
                // from 0.
                const CustomEntry& e = c.custom.entries()[static_cast<std::size_t>(k - 1)];
                out.judged("自定义指标" + std::to_string(k) + "（" + e.formula + "）：" +
                               each_with_comma(e.values) + tolerance(e.tolerant) +
                               (j ? j->custom_note(k) : std::string()),
                           j && j->custom_ok(k));
            }
        } else if (slot == kSelfGroupSlot && !c.self_sets().empty()) {
            out.header("自设条件过滤设置：");
            if (!c.self_enabled) continue;
            for (std::size_t k = 1; k <= c.self_sets().size(); ++k) {
                const SelfSetEntry& e = c.self_sets()[k - 1];
                out.judged("自设条件" + std::to_string(k) + "：（号码组：" +
                               each_with_comma(e.numbers) + "出号个数：" +
                               each_with_comma(e.counts) + "）" + (e.tolerant ? "容错" : ""),
                           j && j->self_set_ok(static_cast<int>(k)));
            }
        } else if (slot == kTailGroupSlot && !c.tails().empty()) {
            out.header("尾数过滤设置：");
            if (!c.tail_enabled) continue;
            for (std::size_t k = 1; k <= c.tails().size(); ++k) {
                const TailEntry& e = c.tails()[k - 1];
                out.judged("尾数设置" + std::to_string(k) + "：（尾号组：" +
                               each_with_comma(e.digits) + "出号个数：" +
                               each_with_comma(e.counts) + "）" + (e.tolerant ? "容错" : "") +
                               (e.count_once ? "(相同尾数仅计算一次)" : ""),
                           j && j->tail_ok(static_cast<int>(k)));
            }
        }
    }

    // A blank line separates the slot conditions from the flags below.
    out.plain("");
    if (c.no_history) out.judged("不允许和历史数据相同", j && j->history_ok());
    if (c.no_equal_gaps) out.judged("去除等间距组合", j && j->equal_gaps_ok());
    if (c.no_special_runs) out.judged("去除特殊连号", j && j->special_runs_ok());
    // The tolerance lines are plain because the judge has no verdict for the total.
    if (c.total.enabled) {
        out.plain("已设定了容错个数");
        out.plain(std::to_string(c.total.from) + "<=总容错<=" + std::to_string(c.total.to));
    }
    return out.take();
}

std::string condition_summary_text(const FilterConditions& conditions, int top) {
    std::string text;
    // With a null judge every line is none, so only the text is kept, one line per LF.
    for (const ListingLine& line : condition_listing(conditions, top, nullptr))
        text += line.text + "\n";
    return text;
}

std::filesystem::path condition_summary_path(const std::filesystem::path& app_dir) {
    return app_dir / "database" / "showcond.txt";
}

std::string write_condition_summary(const std::filesystem::path& app_dir,
                                    const FilterConditions& conditions, int top) {
    return write_file_atomically(condition_summary_path(app_dir),
                                 lines_to_gbk_text(condition_summary_text(conditions, top)));
}

}  // namespace duzuvad
