/*
 * Searches for random formulas that map an indicator's past values into a number range, and for
 * sets of such formulas, that are judged right often enough across a stretch of stored draws.
 * SearchScorer::build checks the settings once, copies the drawn history, finds the stretch and
 * precomputes what each draw of it judges against and the indicator's value column. score then
 * judges one formula, either through quick wrapping arithmetic or by compiling its text. search
 * tries formulas until one falls within the accuracy band. SchemeOptimiser accepts up to a set
 * count of formulas under joint limits, keeping per draw the first accepted formula that was wrong
 * there and how many were. It holds a pointer to the scorer, so the scorer must outlive it.
 */
#include "engine/schemes/formula_search.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <limits>

#include "engine/formula/compiled_formula.h"
#include "engine/formula/formula_messages.h"
#include "engine/indicators/indicator_catalogue.h"
#include "engine/schemes/scheme_judging.h"
#include "engine/schemes/scheme_run.h"

namespace duzuvad {
namespace {

// The column the indicator names start at in the list items.
constexpr std::size_t kItemNameColumn = 21;
// Caps the template's terms; the quick scorer's coefficient array has this many slots.
constexpr int kMaxTerms = 100;
// A first_wrong entry holding this value means no accepted formula has been wrong at that draw
// yet.
constexpr int kNoWrongFormula = 9999;
// Progress is reported at least this often.
constexpr std::int64_t kProgressEvery = 1024;

// Builds 78 codes in a fixed order: z_num1..z_num6, thirty plain codes, five "zf" numbers and four
// more, five "yl" numbers and eight more, then xh21..xh51 and xc21..xc51.
std::vector<std::string> make_codes() {
    std::vector<std::string> codes;
    auto numbered = [&](const char* prefix, int last, const char* suffix) {
        for (int i = 1; i <= last; ++i)
            codes.push_back(prefix + std::to_string(i) + suffix);
    };
    numbered("z_num", 6, "");
    for (const char* c :
         {"z_pd",     "z_sd",      "z_aver",    "z_dsgs",     "z_jsgs",     "z_zsgs",
          "z_cmgs",   "z_wzgs",    "z_lmzs",    "z_nmzs",     "z_ac",       "f_num1",
          "z_hz",     "z_hw",      "z_wh",      "z_jshe",     "z_oshe",     "z_zshe",
          "z_hshe",   "z_dxqdshe", "z_dxqxshe", "z_dzxqdshe", "z_dzxqzshe", "z_dzxqxshe",
          "z_c3yshe", "z_c4yshe",  "z_c5yshe",  "z_0lhe",     "z_1lhe",     "z_2lhe"})
        codes.emplace_back(c);
    numbered("z_num", 5, "zf");
    for (const char* c : {"z_hzzf", "z_whzf", "z_ylhzzf", "f_num1zf"})
        codes.emplace_back(c);
    numbered("z_num", 5, "yl");
    for (const char* c :
         {"z_pdyl", "z_sdyl", "z_averyl", "z_hzyl", "z_hwyl", "z_whyl", "z_ylhz", "f_num1yl"})
        codes.emplace_back(c);
    // Line sums and differences of the sorted main numbers, pairs 2_1 … 5_1.
    for (const char* family : {"xh", "xc"})
        for (const char* pair : {"21", "32", "43", "54", "31", "42", "53", "41", "52", "51"})
            codes.push_back(std::string(family) + pair);
    return codes;
}

// Per draw of the stretch, the values that came, as bits 0..127 (numbers and tail digits).
struct CameMask {
    // low holds values 0..63 and high holds 64..127. Values outside 0..127 are ignored by set and
    // never reported by has.
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    void set(int v) {
        if (v < 0 || v >= 128) return;
        (v < 64 ? low : high) |= std::uint64_t{1} << (v % 64);
    }
    bool has(std::int32_t v) const {
        if (v < 0 || v >= 128) return false;
        return (((v < 64 ? low : high) >> (v % 64)) & 1U) != 0;
    }
};

std::string evaluator_message(const std::string& error) {
    return std::string(formula_messages::kShowPrefix) + error;
}

}  // namespace

// Built on the first call and shared after that, so its order stays the same for the life of the
// program.
const std::vector<std::string>& search_indicator_codes() {
    static const std::vector<std::string> codes = make_codes();
    return codes;
}

// Pads the code with blanks up to column 21, or adds one blank if it is already that long: "z_hz"
// gets 17 blanks before its name.
std::string search_indicator_item(std::string_view code) {
    std::string item(code);
    item.append(item.size() < kItemNameColumn ? kItemNameColumn - item.size() : 1, ' ');
    const CatalogueEntry* e = find_catalogue_entry(code);
    // f_num1 takes its name from the lottery type; the list shows the home game's.
    if (e && !e->name.empty())
        item += e->name;
    else if (code == "f_num1")
        item += "蓝码";
    return item;
}

// The last coefficient is the constant and the others multiply the indicator 1, 2, … draws back.
// With terms 2, coefficients {3,5,7}, indicator X and range 1..10, the result is
// "((3*[-1]X)+(5*[-2]X)+7)%10+1". With too few coefficients, the later terms are dropped.
std::string template_formula_text(const FormulaTemplate& t,
                                  const std::vector<std::int32_t>& coefficients) {
    std::string s = "(";
    const int n = std::min<int>(t.terms, static_cast<int>(coefficients.size()) - 1);
    for (int i = 1; i <= n; ++i)
        s += "(" + std::to_string(coefficients[static_cast<std::size_t>(i - 1)]) + "*[-" +
             std::to_string(i) + "]" + t.indicator + ")+";
    s += std::to_string(coefficients.empty() ? 0 : coefficients.back()) + ")%" +
         std::to_string(std::int64_t{t.upper} - t.lower + 1) + "+" + std::to_string(t.lower);
    return s;
}

FormulaGenerator FormulaGenerator::from_clock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the clock's high 32 bits into its low ones, so the seed changes even when only the
    // high bits of the tick count differ.
    return FormulaGenerator(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

// Draws terms + 1 coefficients, each 0..99, in the layout template_formula_text expects: term
// coefficients first, then the constant.
SearchFormula FormulaGenerator::next(const FormulaTemplate& t) {
    SearchFormula f;
    f.coefficients.reserve(static_cast<std::size_t>(std::max(t.terms, 0)) + 1);
    for (int i = 0; i <= t.terms; ++i)
        f.coefficients.push_back(static_cast<std::int32_t>(random_() % 100));
    f.text = template_formula_text(t, f.coefficients);
    return f;
}

// Records are copied into the scorer, so the history passed to build need not outlive it.
struct SearchScorer::Data {
    SearchSettings settings;
    IndicatorContext context;
    std::vector<DrawRecord> records;  // slot 0 spare, like the store
    int count = 0;
    int first = 0;  // record numbers of the stretch's first and last draw
    int last = 0;
    bool banker = false;
    std::vector<CameMask> came;         // number and tail kinds
    std::vector<std::int32_t> targets;  // selfsh: the expression's value per draw
    std::vector<std::uint32_t> column;  // the indicator's values, draws 1..count
    std::unique_ptr<HistoryColumnSource> source;

    DrawView view() const { return DrawView{records.data(), count, count}; }
    int draws() const { return last - first + 1; }

    // k counts from the stretch's first draw. For selfsh, a hit means the value equals the
    // expression's value at that draw; for other kinds, it means the value is among the draw's
    // judged numbers. For banker kinds a miss is what counts as wrong.
    bool wrong_at(int k, std::int32_t v) const {
        const bool hit = settings.kind == SchemeKind::selfsh
                             ? targets[static_cast<std::size_t>(k)] == v
                             : came[static_cast<std::size_t>(k)].has(v);
        return banker ? !hit : hit;
    }
};

SearchScorer::SearchScorer() : data_(std::make_unique<Data>()) {}
SearchScorer::~SearchScorer() = default;
SearchScorer::SearchScorer(SearchScorer&&) noexcept = default;
SearchScorer& SearchScorer::operator=(SearchScorer&&) noexcept = default;

const SearchSettings& SearchScorer::settings() const {
    return data_->settings;
}

int SearchScorer::draws() const {
    return data_->draws();
}

// Checks run in order: range, terms, band, indicator, stretch, then the template. The first one
// that fails returns its message with no scorer.
SearchScorer::Built SearchScorer::build(const SearchSettings& settings, const DrawView& history,
                                        const IndicatorContext& context) {
    Built built;
    auto refuse = [&](std::string message) {
        built.message = std::move(message);
        return std::move(built);
    };
    const FormulaTemplate& t = settings.formula;
    // The modulus must be a positive number the formula language can write.
    if (t.lower < 0 || t.lower > t.upper ||
        std::int64_t{t.upper} - t.lower + 1 > std::numeric_limits<std::int32_t>::max())
        return refuse(kSearchRangeMessage);
    if (t.terms < 1 || t.terms > kMaxTerms) return refuse(kSearchTermsMessage);
    if (settings.band_low > settings.band_high) return refuse(kSearchBandMessage);
    const CompiledIndicator indicator = compile_indicator(t.indicator);
    if (!indicator.known()) return refuse(kSearchIndicatorMessage);

    SearchScorer scorer;
    Data& d = *scorer.data_;
    d.settings = settings;
    d.context = context;
    const int drawn = drawn_history(history).count;
    d.count = drawn;
    d.records.resize(static_cast<std::size_t>(drawn) + 1);
    for (int n = 1; n <= drawn; ++n)
        d.records[static_cast<std::size_t>(n)] = history.record_at(n);
    // The stretch starts at the first record whose issue equals from_issue exactly. It then grows
    // while the next record's issue is at most to_issue.
    for (int n = 1; n <= drawn && d.first == 0; ++n)
        if (d.records[static_cast<std::size_t>(n)][0] == settings.from_issue) d.first = n;
    if (d.first == 0 || settings.to_issue < settings.from_issue)
        return refuse(kSearchStretchMessage);
    d.last = d.first;
    while (d.last < drawn &&
           d.records[static_cast<std::size_t>(d.last) + 1][0] <= settings.to_issue)
        ++d.last;

    const DrawView view = d.view();
    d.source = std::make_unique<HistoryColumnSource>(d.context, view);
    d.banker = scheme_kind_info(settings.kind).banker;
    FormulaScratch scratch;
    // For selfsh, the expression is evaluated at every draw of the stretch now, so scoring only
    // compares numbers; one failed evaluation refuses the whole build.
    if (settings.kind == SchemeKind::selfsh) {
        const CompiledFormula expression(settings.expression, *d.source);
        for (int p = d.first; p <= d.last; ++p) {
            const FormulaResult r = expression.evaluate(view.at(p), *d.source, scratch);
            if (!r.ok) return refuse(evaluator_message(r.error));
            d.targets.push_back(r.value);
        }
    } else {
        for (int p = d.first; p <= d.last; ++p) {
            CameMask m;
            for (int v :
                 judged_numbers(settings.kind, d.context, d.records[static_cast<std::size_t>(p)]))
                m.set(v);
            d.came.push_back(m);
        }
    }
    // The template itself must read with this indicator.
    const std::vector<std::int32_t> zeros(static_cast<std::size_t>(t.terms) + 1, 0);
    const FormulaResult probe = CompiledFormula(template_formula_text(t, zeros), *d.source)
                                    .evaluate(view.at(d.first), *d.source, scratch);
    if (!probe.ok) return refuse(evaluator_message(probe.error));

    // Values are kept unsigned so that the quick scorer's products and sums wrap instead of
    // overflowing.
    for (std::int32_t v : value_column(d.context, indicator, view))
        d.column.push_back(static_cast<std::uint32_t>(v));
    built.scorer = std::move(scorer);
    return built;
}

// wrong is reset to one slot per stretch draw, and the judged draws that were wrong are marked in
// it. When either limit stops the scoring early, scored stays below draws, and callers treat that
// as not qualifying.
SearchScorer::Score SearchScorer::score(const SearchFormula& formula,
                                        std::vector<std::uint8_t>& wrong,
                                        std::optional<int> stop_after_run,
                                        std::optional<int> stop_after_wrong) const {
    const Data& d = *data_;
    const FormulaTemplate& t = d.settings.formula;
    const int draws = d.draws();
    wrong.assign(static_cast<std::size_t>(draws), 0);
    Score s;
    const int limit = stop_after_run.value_or(std::numeric_limits<int>::max());
    const int wrong_limit = stop_after_wrong.value_or(std::numeric_limits<int>::max());
    // Returns false once the longest wrong run or the total of wrong draws goes past its limit;
    // that ends the loop.
    auto judge = [&](int k, std::int32_t v) {
        ++s.scored;
        if (!d.wrong_at(k, v)) {
            ++s.right;
            s.last_run = 0;
            return true;
        }
        wrong[static_cast<std::size_t>(k)] = 1;
        s.longest_run = std::max(s.longest_run, ++s.last_run);
        return s.longest_run <= limit && s.scored - s.right <= wrong_limit;
    };

    // Example: coefficients {3,5,7}, previous values 4 (record p-1) and 9 (record p-2), range
    // 1..10: sum = 7 + 3*4 + 5*9 = 64, 64 % 10 = 4, so v = 5.
    if (d.settings.quick) {
        // Unsigned arithmetic wraps exactly as the evaluator's 32-bit products and sums do.
        const int n = std::min<int>(t.terms, static_cast<int>(formula.coefficients.size()) - 1);
        std::array<std::uint32_t, kMaxTerms> r{};
        for (int i = 0; i < n; ++i)
            r[static_cast<std::size_t>(i)] =
                static_cast<std::uint32_t>(formula.coefficients[static_cast<std::size_t>(i)]);
        const auto r0 = static_cast<std::uint32_t>(
            formula.coefficients.empty() ? 0 : formula.coefficients.back());
        // Below 2^31 (refused otherwise), and positive, so the remainder never traps.
        const auto modulus = static_cast<std::int32_t>(std::int64_t{t.upper} - t.lower + 1);
        const std::uint32_t* column = d.column.data();
        for (int k = 0; k < draws; ++k) {
            const int p = d.first + k;
            // Record p - i sits at column index p - i - 1; history before the first draw adds
            // nothing.
            const int terms = std::min(n, p - 1);
            std::uint32_t sum = r0;
            for (int i = 0; i < terms; ++i)
                sum += r[static_cast<std::size_t>(i)] * column[p - 2 - i];
            // The wrapped sum is read as a signed 32-bit value before the remainder is taken.
            const std::int32_t v = t.lower + static_cast<std::int32_t>(sum) % modulus;
            if (!judge(k, v)) break;
        }
        return s;
    }

    // Compiled once per call. An evaluation error returns at once, with scored counting only the
    // draws judged before it.
    const CompiledFormula compiled(formula.text, *d.source);
    const DrawView view = d.view();
    FormulaScratch scratch;
    for (int k = 0; k < draws; ++k) {
        const FormulaResult r = compiled.evaluate(view.at(d.first + k), *d.source, scratch);
        if (!r.ok) {
            s.error = evaluator_message(r.error);
            return s;
        }
        if (!judge(k, r.value)) break;
    }
    return s;
}

// Integer test of low ≤ 100·right/scored ≤ high, done in 64 bits: 7 of 10 with band 60..80 gives
// 700, which lies between 600 and 800.
bool in_band(int right, int scored, int low, int high) {
    const std::int64_t percent = std::int64_t{right} * 100;
    return scored > 0 && percent >= std::int64_t{low} * scored &&
           percent <= std::int64_t{high} * scored;
}

// need rounds up: 30 draws at 75% needs (2250 + 99) / 100 = 23 right, so 7 wrong are allowed. A
// low above 100 gives -1, which stops scoring at the first wrong draw.
int wrong_allowed(int draws, int low) {
    if (low <= 0) return draws;
    const std::int64_t need = (std::int64_t{low} * draws + 99) / 100;
    return static_cast<int>(std::max<std::int64_t>(draws - need, -1));
}

std::string search_accuracy_text(int right, int scored) {
    if (scored <= 0) return {};
    const double accuracy = right * 100.0 / scored;
    std::array<char, 32> buffer{};
    // to_chars without a precision writes the shortest text that reads back the same: 3 of 8 gives
    // "37.5", 1 of 4 gives "25".
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), accuracy).ptr;
    return std::string(buffer.data(), end);
}

std::string wrong_run_text(int run) {
    return "实际最大连错：" + std::to_string(run);
}

// A formula counts only when every draw was scored and its accuracy is in the band. Progress gets
// (trials, 1) on a find, and (trials, 0) every kProgressEvery trials; a false reply stops the
// search with stopped set.
SearchResult search(const SearchSettings& settings, const SearchScorer& scorer,
                    FormulaGenerator& random, std::int64_t budget, const SearchProgress& progress) {
    SearchResult result;
    std::vector<std::uint8_t> wrong;
    const int draws = scorer.draws();
    // A formula past this many wrong draws can no longer reach the band.
    const int allowed = wrong_allowed(draws, settings.band_low);
    while (result.trials < budget) {
        SearchFormula formula = random.next(settings.formula);
        ++result.trials;
        const SearchScorer::Score s = scorer.score(formula, wrong, settings.max_wrong_run, allowed);
        if (!s.error.empty()) {
            result.error = s.error;
            return result;
        }
        if (s.scored == draws &&
            in_band(s.right, s.scored, settings.band_low, settings.band_high)) {
            result.found = true;
            result.formula = std::move(formula);
            result.right = s.right;
            result.scored = s.scored;
            result.longest_run = s.longest_run;
            if (progress) progress(result.trials, 1);
            return result;
        }
        if (progress && result.trials % kProgressEvery == 0 && !progress(result.trials, 0)) {
            result.stopped = true;
            return result;
        }
    }
    return result;
}

// first_wrong holds 1-based accepted formula numbers; wrong is scratch space reused by every
// trial.
struct SchemeOptimiser::State {
    OptimiseSettings settings;
    const SearchScorer* scorer = nullptr;
    std::vector<AcceptedFormula> accepted;
    std::vector<int> first_wrong;
    std::vector<int> wrong_counts;
    std::vector<std::uint8_t> wrong;
    std::string error;

    // A limit applies while fewer than its formula count are accepted, and never to K = 1.
    bool applies(const std::optional<SchemeLimit>& limit) const {
        return limit && settings.formulas > 1 &&
               static_cast<int>(accepted.size()) < limit->formulas;
    }
};

// State is shared, so copies of an optimiser accept into the same list.
SchemeOptimiser::SchemeOptimiser(const OptimiseSettings& settings, const SearchScorer& scorer)
    : state_(std::make_shared<State>()) {
    state_->settings = settings;
    state_->scorer = &scorer;
    state_->first_wrong.assign(static_cast<std::size_t>(scorer.draws()), kNoWrongFormula);
    state_->wrong_counts.assign(static_cast<std::size_t>(scorer.draws()), 0);
}

SchemeOptimiser::Trial SchemeOptimiser::trial(FormulaGenerator& random) {
    State& st = *state_;
    if (done()) return Trial::rejected;
    SearchFormula formula = random.next(st.settings.search.formula);
    // In random mode every formula is accepted unscored, with right and longest run both 0.
    if (st.settings.random) {
        st.accepted.push_back(AcceptedFormula{std::move(formula), 0, 0});
        return Trial::accepted;
    }
    const SearchScorer::Score s =
        st.scorer->score(formula, st.wrong, st.settings.search.max_wrong_run,
                         wrong_allowed(st.scorer->draws(), st.settings.search.band_low));
    if (!s.error.empty()) {
        st.error = s.error;
        return Trial::failed;
    }
    return consider(formula, s, st.wrong);
}

// Checks in order: full scoring, the run limit, then each limit that still applies, then the band.
// A rejection changes no state.
SchemeOptimiser::Trial SchemeOptimiser::consider(const SearchFormula& formula,
                                                 const SearchScorer::Score& score,
                                                 const std::vector<std::uint8_t>& wrong) {
    State& st = *state_;
    const OptimiseSettings& o = st.settings;
    const int draws = static_cast<int>(st.first_wrong.size());
    if (done() || score.scored < draws) return Trial::rejected;
    if (o.search.max_wrong_run && score.longest_run > *o.search.max_wrong_run)
        return Trial::rejected;
    auto marked = [&](int k) {
        return st.first_wrong[static_cast<std::size_t>(k)] != kNoWrongFormula ||
               wrong[static_cast<std::size_t>(k)] != 0;
    };
    // With limit 2, a draw where two accepted formulas were already wrong rejects any candidate
    // that is also wrong there.
    if (st.applies(o.wrong_per_draw))
        for (int k = 0; k < draws; ++k)
            if (wrong[static_cast<std::size_t>(k)] &&
                st.wrong_counts[static_cast<std::size_t>(k)] + 1 > o.wrong_per_draw->limit)
                return Trial::rejected;
    if (st.applies(o.scheme_wrong_run)) {
        // Each run of draws some formula was wrong in, counting the candidate, that holds one of
        // the candidate's wrong draws.
        int k = 0;
        while (k < draws) {
            if (!marked(k)) {
                ++k;
                continue;
            }
            int end = k;
            bool own = false;
            for (; end < draws && marked(end); ++end)
                if (wrong[static_cast<std::size_t>(end)]) own = true;
            if (own && end - k > o.scheme_wrong_run->limit) return Trial::rejected;
            k = end;
        }
    }
    // While it applies, the candidate must be wrong at the last draw, with a trailing wrong run of
    // at least the limit.
    if (st.applies(o.last_wrong_run) &&
        (draws == 0 || !wrong[static_cast<std::size_t>(draws) - 1] ||
         score.last_run < o.last_wrong_run->limit))
        return Trial::rejected;
    if (!in_band(score.right, draws, o.search.band_low, o.search.band_high)) return Trial::rejected;

    // Recorded after every check has passed, so first_wrong and wrong_counts reflect accepted
    // formulas only.
    const int number = static_cast<int>(st.accepted.size()) + 1;
    for (int k = 0; k < draws; ++k) {
        if (!wrong[static_cast<std::size_t>(k)]) continue;
        int& first = st.first_wrong[static_cast<std::size_t>(k)];
        if (first == kNoWrongFormula) first = number;
        ++st.wrong_counts[static_cast<std::size_t>(k)];
    }
    st.accepted.push_back(AcceptedFormula{formula, score.right, score.longest_run});
    return Trial::accepted;
}

bool SchemeOptimiser::done() const {
    return static_cast<int>(state_->accepted.size()) >= state_->settings.formulas;
}

const std::vector<AcceptedFormula>& SchemeOptimiser::accepted() const {
    return state_->accepted;
}

const std::vector<int>& SchemeOptimiser::first_wrong() const {
    return state_->first_wrong;
}

const std::vector<int>& SchemeOptimiser::wrong_counts() const {
    return state_->wrong_counts;
}

const std::string& SchemeOptimiser::error() const {
    return state_->error;
}

// Stops on the set count, the budget, or a failed trial. Progress is reported on each acceptance
// and every kProgressEvery trials. A false reply stops the run only when it is not yet complete.
OptimiseResult optimise(const OptimiseSettings& settings, const SearchScorer& scorer,
                        FormulaGenerator& random, std::int64_t budget,
                        const SearchProgress& progress) {
    OptimiseResult result;
    SchemeOptimiser optimiser(settings, scorer);
    while (!optimiser.done() && result.trials < budget) {
        const SchemeOptimiser::Trial t = optimiser.trial(random);
        ++result.trials;
        if (t == SchemeOptimiser::Trial::failed) {
            result.error = optimiser.error();
            break;
        }
        const bool report =
            t == SchemeOptimiser::Trial::accepted || result.trials % kProgressEvery == 0;
        if (progress && report &&
            !progress(result.trials, static_cast<int>(optimiser.accepted().size())) &&
            !optimiser.done()) {
            result.stopped = true;
            break;
        }
    }
    result.formulas = optimiser.accepted();
    result.complete = optimiser.done();
    return result;
}

}  // namespace duzuvad
