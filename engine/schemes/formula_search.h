#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/indicators/indicator_values.h"
#include "engine/schemes/scheme_kinds.h"

namespace duzuvad {

// The indicators a searched formula may be built on, in the order "公式所用指标：" lists them.
const std::vector<std::string>& search_indicator_codes();
// A list item: the code, blanks up to a common column, the catalogue's Chinese name.
std::string search_indicator_item(std::string_view code);
inline constexpr const char* kDefaultSearchIndicator = "z_hw";

// The formula template: the weighted sum of the indicator over the last `terms` draws plus r0,
// modulo upper - lower + 1, plus lower.
struct FormulaTemplate {
    std::string indicator = kDefaultSearchIndicator;
    int terms = 6;
    std::int32_t lower = 1;
    std::int32_t upper = 10;
};

struct SearchFormula {
    std::vector<std::int32_t> coefficients;  // r1 .. rn, then r0; each 0..99
    std::string text;
};

// "((37*[-1]z_hw)+(5*[-2]z_hw)+82)%10+1" for coefficients 37, 5, 82 over z_hw, 1..10.
std::string template_formula_text(const FormulaTemplate& t,
                                  const std::vector<std::int32_t>& coefficients);

// One generator seeded once per search, so a seed repeats its formulas on any platform: each
// coefficient is the next mt19937 output mod 100, r1 .. rn, then r0.
class FormulaGenerator {
public:
    explicit FormulaGenerator(std::uint32_t seed) : random_(seed) {}
    static FormulaGenerator from_clock();

    SearchFormula next(const FormulaTemplate& t);

private:
    std::mt19937 random_;
};

// A limit "at most `limit`, tested while fewer than `formulas` formulas are accepted".
struct SchemeLimit {
    int limit = 3;
    int formulas = 5;
};

struct SearchSettings {
    SchemeKind kind = SchemeKind::hmsh;
    FormulaTemplate formula;
    // The stretch scored: the draws whose issues lie from..to; `from` must be stored.
    std::int32_t from_issue = 0;
    std::int32_t to_issue = 0;
    // The accepted accuracy band in percent, both ends included.
    int band_low = 80;
    int band_high = 100;
    // A formula's longest run of wrong draws may not exceed this.
    std::optional<int> max_wrong_run;
    // "加速": score by integer work over the indicator's column; otherwise the text is evaluated.
    bool quick = true;
    // selfsh: the custom kill's indicator expression, the value a formula is compared with.
    std::string expression;
};

// The messages a refused start shows.
inline constexpr const char* kSearchRangeMessage = "取值范围应满足：0 <= 下限 <= 上限";
inline constexpr const char* kSearchBandMessage = "目标准确率的下限不能大于上限";
inline constexpr const char* kSearchStretchMessage = "搜索范围内没有可用的开奖数据";
inline constexpr const char* kSearchTermsMessage = "回溯期数应在1到100之间";
inline constexpr const char* kSearchIndicatorMessage = "公式所用指标不存在";
inline constexpr const char* kSearchNothingFound = "在限定的次数内没有找到符合条件的公式";

// The comparison data of the stretch and, for "加速", the indicator's value column, built once per
// search over the drawn records `history`. A trial is then plain integer work.
class SearchScorer {
public:
    // Nothing and a message (one of the above, or "公式有误:" + the evaluator's message when the
    // custom expression or the indicator fails on a draw of the stretch) when it cannot start.
    struct Built;
    static Built build(const SearchSettings& settings, const DrawView& history,
                       const IndicatorContext& context);

    ~SearchScorer();
    SearchScorer(SearchScorer&&) noexcept;
    SearchScorer& operator=(SearchScorer&&) noexcept;

    const SearchSettings& settings() const;
    int draws() const;  // D, the draws of the stretch

    // A formula's verdicts over the stretch, oldest first: wrong[k] for draw k.
    // `stop_after_run`: stop scoring once the longest wrong run exceeds it (the rest then stays
    // unscored and `scored` tells how far it got).
    struct Score {
        int right = 0;
        int scored = 0;
        int longest_run = 0;
        int last_run = 0;   // the run of wrong draws ending at the last scored draw
        std::string error;  // "公式有误:" + message when the evaluator failed (slow path)
    };
    Score score(const SearchFormula& formula, std::vector<std::uint8_t>& wrong,
                std::optional<int> stop_after_run = std::nullopt) const;

private:
    SearchScorer();
    struct Data;
    std::unique_ptr<Data> data_;
};

struct SearchScorer::Built {
    std::optional<SearchScorer> scorer;
    std::string message;
};

// Called now and then during a search (at least every ~1000 trials and at every acceptance) with
// the trials so far and the formulas accepted; false stops the search at once.
using SearchProgress = std::function<bool(std::int64_t trials, int accepted)>;

struct SearchResult {
    bool found = false;
    bool stopped = false;  // the progress callback asked to stop
    SearchFormula formula;
    int right = 0;
    int scored = 0;
    int longest_run = 0;
    std::int64_t trials = 0;
    std::string error;  // an evaluator failure ended the search
};

// One random formula after another until one lies in the band (and within the wrong-run limit),
// `budget` trials have been made, or progress says stop.
SearchResult search(const SearchSettings& settings, const SearchScorer& scorer,
                    FormulaGenerator& random, std::int64_t budget,
                    const SearchProgress& progress = {});

// Whether right of scored lies in [low, high] percent, in integers.
bool in_band(int right, int scored, int low, int high);
// "新的准确率：" as shown: the shortest decimal that reads back as right × 100 ÷ scored (80,
// 83.33333333333333).
std::string search_accuracy_text(int right, int scored);
// "实际最大连错：" + run.
std::string wrong_run_text(int run);

struct OptimiseSettings {
    SearchSettings search;
    int formulas = 1;  // K; 1 is "单个公式搜索" and the scheme-wide limits then do not apply
    bool random = false;                          // "随机生成": formulas are taken unscored
    std::optional<SchemeLimit> scheme_wrong_run;  // "方案允许最大连错<=" over "适用公式个数"
    std::optional<SchemeLimit> last_wrong_run;  // "方案中公式最后连错的期数>=" (at least)
    std::optional<SchemeLimit> wrong_per_draw;  // "每一期同时发生错误的公式数<="
};

struct AcceptedFormula {
    SearchFormula formula;
    int right = 0;
    int longest_run = 0;
};

// "优化方案" step by step: each trial scores a candidate into wrong flags, tests it against the
// accepted formulas' per-draw state (first-wrong marks, wrong counts) and commits only on
// acceptance.
class SchemeOptimiser {
public:
    SchemeOptimiser(const OptimiseSettings& settings, const SearchScorer& scorer);

    enum class Trial { accepted, rejected, failed };
    // One trial; `failed` when the evaluator failed (error() then says why).
    Trial trial(FormulaGenerator& random);
    // The judging half of a trial: a candidate scored into `wrong` (one flag per draw of the
    // stretch) is tested against the accepted formulas and committed when it passes.
    Trial consider(const SearchFormula& formula, const SearchScorer::Score& score,
                   const std::vector<std::uint8_t>& wrong);

    bool done() const;  // K formulas accepted
    const std::vector<AcceptedFormula>& accepted() const;
    // Per draw of the stretch: the 1-based number of the first accepted formula wrong in it, or
    // 9999; and how many accepted formulas were wrong in it.
    const std::vector<int>& first_wrong() const;
    const std::vector<int>& wrong_counts() const;
    const std::string& error() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

struct OptimiseResult {
    std::vector<AcceptedFormula> formulas;
    bool complete = false;  // K accepted
    bool stopped = false;
    std::int64_t trials = 0;
    std::string error;
};

// Trials until K formulas are accepted, `budget` trials have been made, an evaluator failure, or
// progress says stop.
OptimiseResult optimise(const OptimiseSettings& settings, const SearchScorer& scorer,
                        FormulaGenerator& random, std::int64_t budget,
                        const SearchProgress& progress = {});

}  // namespace duzuvad
