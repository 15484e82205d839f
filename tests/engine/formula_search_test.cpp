/*
 * Tests the formula search and the scheme optimiser on real and random histories. Settings come
 * from stretch_of. SearchScorer::build turns them into a scorer over whole(slots). search or
 * optimise then score candidates that FormulaGenerator makes: coefficients plus the text that
 * template_formula_text derives from them. The scorer has a quick path that works from
 * coefficients and a slow path through the evaluator, and several tests require both to give the
 * same verdicts. LiteralOptimiser restates the optimiser's acceptance steps so SchemeOptimiser can
 * be checked against them trial by trial.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "engine/formula/compiled_formula.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/indicators/indicator_catalogue.h"
#include "engine/schemes/formula_search.h"
#include "engine/schemes/scheme_judging.h"
#include "tests/engine/filter_fixtures.h"

namespace duzuvad {
namespace {

using namespace filter_fixtures;

IndicatorContext home_context() {
    // Super lotto with default cold/hot settings, shared by every scorer here.
    return IndicatorContext{super_lotto(), ColdHotSettings{}};
}

// Sets the stretch from column 0 (the issue) of the slots at first and last.
SearchSettings stretch_of(const std::vector<DrawRecord>& slots, int first, int last,
                          SchemeKind kind = SchemeKind::hmsh) {
    SearchSettings s;
    s.kind = kind;
    s.from_issue = slots[static_cast<std::size_t>(first)][0];
    s.to_issue = slots[static_cast<std::size_t>(last)][0];
    return s;
}

// Records the builder's message as a failure when no scorer comes back.
SearchScorer build_or_fail(const SearchSettings& s, const std::vector<DrawRecord>& slots) {
    SearchScorer::Built b = SearchScorer::build(s, whole(slots), home_context());
    EXPECT_TRUE(b.scorer) << b.message;
    return std::move(*b.scorer);
}

TEST(FormulaSearch, TemplateText) {
    FormulaTemplate t;
    t.terms = 2;
    // Coefficient k multiplies the indicator k draws back, and the last coefficient is the
    // constant. The result is taken modulo upper-lower+1 and shifted by lower; with defaults z_hw,
    // 1..10 that is %10+1.
    EXPECT_EQ(template_formula_text(t, {37, 5, 82}), "((37*[-1]z_hw)+(5*[-2]z_hw)+82)%10+1");
    t.indicator = "xc21";
    t.terms = 1;
    t.lower = 0;
    t.upper = 0;
    // With lower = upper = 0 the modulus is 0-0+1 = 1, so the value is always 0.
    EXPECT_EQ(template_formula_text(t, {0, 99}), "((0*[-1]xc21)+99)%1+0");
}

// terms+1 coefficients, each the next mt19937 output mod 100, so the same seed gives the same
// texts.
TEST(FormulaSearch, GeneratorTakesEachOutputModHundredOnce) {
    FormulaTemplate t;
    t.terms = 3;
    FormulaGenerator a(42);
    FormulaGenerator b(42);
    std::mt19937 reference(42);
    for (int i = 0; i < 5; ++i) {
        const SearchFormula fa = a.next(t);
        EXPECT_EQ(fa.text, b.next(t).text);
        ASSERT_EQ(fa.coefficients.size(), 4U);
        for (std::int32_t c : fa.coefficients)
            EXPECT_EQ(c, static_cast<std::int32_t>(reference() % 100));
        EXPECT_EQ(fa.text, template_formula_text(t, fa.coefficients));
    }
}

TEST(FormulaSearch, IndicatorListFollowsTheCatalogue) {
    const std::vector<std::string>& codes = search_indicator_codes();
    // Pins the list's length and a few positions, so reordering the catalogue shows up here.
    ASSERT_EQ(codes.size(), 78U);
    EXPECT_EQ(codes.front(), "z_num1");
    EXPECT_EQ(codes[17], "f_num1");
    EXPECT_EQ(codes[58], "xh21");
    EXPECT_EQ(codes.back(), "xc51");
    for (const std::string& c : codes) {
        EXPECT_TRUE(compile_indicator(c).known()) << c;
        EXPECT_TRUE(find_catalogue_entry(c)) << c;
    }
    // Items pad the code to a fixed column before the indicator's name.
    EXPECT_EQ(search_indicator_item(kDefaultSearchIndicator), "z_hw                 主区和尾");
    EXPECT_EQ(search_indicator_item("f_num1"), "f_num1               蓝码");
    EXPECT_EQ(search_indicator_item("z_num1"), "z_num1               红号一");
}

// The fast path's value at every draw after the first n equals the evaluator's reading of the
// text: scored as a custom kill against the text itself, every draw is wrong.
TEST(FormulaSearch, FastPathEqualsEvaluatorAfterTheFirstTerms) {
    const std::vector<DrawRecord>& slots = real_history();
    const int count = static_cast<int>(slots.size()) - 1;
    std::mt19937 rng(7);
    const std::vector<std::string>& codes = search_indicator_codes();
    // None of the indicators is negative; sums wrapped below zero give values under lo.
    int below_lower = 0;
    const IndicatorContext ctx = home_context();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        FormulaTemplate t;
        t.indicator = codes[i];
        // Spreads terms over 1..8 across the indicators.
        t.terms = 1 + static_cast<int>(i % 8);
        t.lower = static_cast<std::int32_t>(rng() % 50);
        // Odd indices get narrow ranges (width under 20), even ones ranges up to 2,000,000 wide.
        t.upper = t.lower + static_cast<std::int32_t>(rng() % (i % 2 ? 20 : 2000000));
        std::vector<std::int32_t> coefficients;
        for (int k = 0; k <= t.terms; ++k)
            // Some far beyond 0..99 so that the 32-bit products and sums wrap.
            coefficients.push_back(i % 3 == 0 ? static_cast<std::int32_t>(rng() % 2000000000)
                                              : static_cast<std::int32_t>(rng() % 100));
        const SearchFormula f{coefficients, template_formula_text(t, coefficients)};
        const EngineIndicatorSource source(ctx);
        below_lower +=
            CompiledFormula(f.text, source).evaluate(whole(slots), source).value < t.lower;
        // The stretch starts at draw terms+1 so every [-k] reference lands on a real draw; this
        // leaves count-terms draws scored.
        SearchSettings s = stretch_of(slots, t.terms + 1, count, SchemeKind::selfsh);
        s.formula = t;
        // The formula's own text becomes the custom scheme, so each prediction kills itself and
        // right must be 0.
        s.expression = f.text;
        const SearchScorer scorer = build_or_fail(s, slots);
        std::vector<std::uint8_t> wrong;
        const SearchScorer::Score score = scorer.score(f, wrong);
        EXPECT_EQ(score.scored, count - t.terms) << f.text;
        EXPECT_EQ(score.right, 0) << f.text;
    }
    // Shows that wrapped sums actually occurred among the cases.
    EXPECT_GT(below_lower, 0);
}

TEST(FormulaSearch, FastPathAddsNothingBeforeTheFirstDraw) {
    const std::vector<DrawRecord>& slots = real_history();
    // Draws 1..3 with terms 2, range 3..9, so the modulus is 9-3+1 = 7.
    SearchSettings s = stretch_of(slots, 1, 3, SchemeKind::selfsh);
    s.formula.terms = 2;
    s.formula.lower = 3;
    s.formula.upper = 9;
    // At the first draw only r0 counts, at the second r1 times draw 1's z_hw too.
    const std::int32_t hw1 = value(home_context(), "z_hw", whole(slots).at(1));
    // A constant equal to the candidate's value at draw 2, where only draw 1's z_hw lies behind
    // it.
    s.expression = "(1*" + std::to_string(hw1) + "+5)%7+3";
    const SearchScorer scorer = build_or_fail(s, slots);
    std::vector<std::uint8_t> wrong;
    // Coefficients {1, 2, 5}: at draw 1 nothing lies behind, so the value is 5%7+3 = 8.
    scorer.score(SearchFormula{{1, 2, 5}, "x"}, wrong);
    // Draw 1 is wrong only if 8 happens to equal draw 2's value.
    EXPECT_EQ(wrong[0], (5 % 7 + 3) == (hw1 + 5) % 7 + 3);
    // At draw 2 the candidate equals the expression, so it is wrong.
    EXPECT_EQ(wrong[1], 1);
}

// The search's edge cases over the last 100 real draws, each row with its own seed.
TEST(FormulaSearch, EdgeCases) {
    const std::vector<DrawRecord>& slots = real_history();
    const int count = static_cast<int>(slots.size()) - 1;
    int came05 = 0;
    // Counts how often 5 came among positions 1..5 of the last 100 draws.
    for (int n = count - 99; n <= count; ++n)
        for (int i = 1; i <= 5; ++i)
            came05 += slots[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)] == 5;
    ASSERT_GT(came05, 0);
    const int threshold = 100 - came05;  // the highest band low 05's draws still allow
    struct Case {
        const char* what;
        std::int32_t lower, upper;
        int band_low, band_high;
        // Optional cap on the longest wrong run, passed as max_wrong_run.
        std::optional<int> run;
        bool quick;
        bool found;
    };
    // With lower = upper = 5 every formula names 5 and is right at 100-came05 draws, so a band
    // starting at the threshold is met on the first trial and one starting a point higher never
    // is.
    const Case cases[] = {
        {"5..5 at the threshold", 5, 5, threshold, 100, {}, true, true},
        {"5..5 above it", 5, 5, threshold + 1, 100, {}, true, false},
        {"5..5 slow", 5, 5, threshold, 100, {}, false, true},
        {"limit 1", 1, 10, 0, 100, 1, true, true},
        {"band 100-100", 1, 35, 100, 100, {}, true, false},
        {"band 100-100 over 36..99", 36, 99, 100, 100, {}, true, true},
        {"slow, any", 1, 10, 60, 100, {}, false, true},
    };
    for (const Case& c : cases) {
        SearchSettings s = stretch_of(slots, count - 99, count);
        s.formula.lower = c.lower;
        s.formula.upper = c.upper;
        s.band_low = c.band_low;
        s.band_high = c.band_high;
        s.max_wrong_run = c.run;
        s.quick = c.quick;
        const SearchScorer scorer = build_or_fail(s, slots);
        FormulaGenerator random(11);
        // 200 trials at most, each seeded with 11.
        const SearchResult r = search(s, scorer, random, 200);
        EXPECT_EQ(r.found, c.found) << c.what;
        if (!r.found) {
            EXPECT_EQ(r.trials, 200) << c.what;
            continue;
        }
        // The stretch covers the last 100 draws.
        EXPECT_EQ(r.scored, 100) << c.what;
        EXPECT_TRUE(in_band(r.right, r.scored, c.band_low, c.band_high)) << c.what;
        if (c.run) {
            EXPECT_LE(r.longest_run, *c.run) << c.what;
        }
        if (c.lower == 5) {
            EXPECT_EQ(r.trials, 1) << c.what;
        }
        // Rescored by the other path, the verdicts agree (all draws lie past the first n).
        SearchSettings other = s;
        other.quick = !s.quick;
        std::vector<std::uint8_t> wrong;
        // Rebuilt with the other path and rescored, the winning formula must give the same
        // verdicts.
        const SearchScorer::Score again = build_or_fail(other, slots).score(r.formula, wrong);
        EXPECT_EQ(again.right, r.right) << c.what;
        EXPECT_EQ(again.longest_run, r.longest_run) << c.what;
    }
}

// Quick and slow paths, from the same seed and band, must accept the same formula after the same
// number of trials.
TEST(FormulaSearch, SameSeedSameFormulaOnBothPaths) {
    const std::vector<DrawRecord>& slots = real_history();
    const int count = static_cast<int>(slots.size()) - 1;
    SearchSettings s = stretch_of(slots, count - 49, count);
    s.band_low = 90;
    SearchResult results[2];
    for (int quick = 0; quick < 2; ++quick) {
        s.quick = quick != 0;
        FormulaGenerator random(2024);
        results[quick] = search(s, build_or_fail(s, slots), random, 10000);
        ASSERT_TRUE(results[quick].found);
    }
    EXPECT_EQ(results[0].formula.text, results[1].formula.text);
    EXPECT_EQ(results[0].trials, results[1].trials);
}

TEST(FormulaSearch, RefusesWhatCannotStart) {
    const std::vector<DrawRecord>& slots = real_history();
    const int count = static_cast<int>(slots.size()) - 1;
    struct Case {
        std::function<void(SearchSettings&)> change;
        std::string message;
    };
    // Each case breaks one setting, and the builder must refuse it with that exact message.
    const std::vector<Case> cases = {
        {[](SearchSettings& s) { s.formula.lower = -1; }, kSearchRangeMessage},
        {[](SearchSettings& s) { s.formula.lower = 11; }, kSearchRangeMessage},
        {[](SearchSettings& s) { s.formula.terms = 0; }, kSearchTermsMessage},
        {[](SearchSettings& s) { s.formula.terms = 101; }, kSearchTermsMessage},
        {[](SearchSettings& s) { s.band_low = 90, s.band_high = 80; }, kSearchBandMessage},
        {[](SearchSettings& s) { s.formula.indicator = "z_nothing"; }, kSearchIndicatorMessage},
        {[](SearchSettings& s) { s.from_issue = 2007000; }, kSearchStretchMessage},
        {[](SearchSettings& s) { std::swap(s.from_issue, s.to_issue); }, kSearchStretchMessage},
        {[](SearchSettings& s) {
             s.kind = SchemeKind::selfsh;
             // The custom expression divides by zero, so the build fails with the evaluator's
             // message.
             s.expression = "z_hz/(z_num1-z_num1)";
         },
         "公式有误:除数不能为0"},
    };
    for (const Case& c : cases) {
        SearchSettings s = stretch_of(slots, count - 9, count);
        c.change(s);
        const SearchScorer::Built b = SearchScorer::build(s, whole(slots), home_context());
        EXPECT_FALSE(b.scorer) << c.message;
        EXPECT_EQ(b.message, c.message);
    }
    // A store holding a candidate or predict record after the draws: those are not drawn.
    std::vector<DrawRecord> with_predict = slots;
    // A trailing predict record is not a drawn result, so the stretch still scores just the 10
    // real draws.
    with_predict.push_back(DrawRecord{kPredictIssue});
    SearchSettings s = stretch_of(slots, count - 9, count);
    s.to_issue = kPredictIssue;
    const SearchScorer::Built b = SearchScorer::build(s, whole(with_predict), home_context());
    ASSERT_TRUE(b.scorer);
    EXPECT_EQ(b.scorer->draws(), 10);
}

TEST(FormulaSearch, EvaluatorFailureEndsTheSearch) {
    const std::vector<DrawRecord>& slots = real_history();
    const int count = static_cast<int>(slots.size()) - 1;
    SearchSettings s = stretch_of(slots, count - 9, count);
    // Forces the evaluator path so that formula errors surface.
    s.quick = false;
    const SearchScorer scorer = build_or_fail(s, slots);
    std::vector<std::uint8_t> wrong;
    // Division by zero comes back as the score's error; a valid text leaves the error empty.
    EXPECT_EQ(scorer.score(SearchFormula{{1}, "1/0"}, wrong).error, "公式有误:除数不能为0");
    EXPECT_EQ(scorer.score(SearchFormula{{1}, "[-1]z_hw%10+1"}, wrong).error, "");
}

TEST(FormulaSearch, ProgressStopsAtOnce) {
    const std::vector<DrawRecord>& slots = real_history();
    const int count = static_cast<int>(slots.size()) - 1;
    SearchSettings s = stretch_of(slots, count - 9, count);
    s.band_low = 100;
    // Every formula names a number of the last draw, so the band stays out of reach.
    s.formula.lower = slots[static_cast<std::size_t>(count)][1];
    s.formula.upper = s.formula.lower;
    const SearchScorer scorer = build_or_fail(s, slots);
    int calls = 0;
    FormulaGenerator random(1);
    // The callback returns false once trials reach 3000, so the third call stops the search.
    const SearchResult r = search(s, scorer, random, 1000000, [&](std::int64_t trials, int) {
        ++calls;
        return trials < 3000;
    });
    EXPECT_FALSE(r.found);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(calls, 3);
    EXPECT_LE(r.trials, 3072);
}

TEST(FormulaSearch, AccuracyTextAndBand) {
    EXPECT_EQ(search_accuracy_text(4, 5), "80");
    EXPECT_EQ(search_accuracy_text(5, 6), "83.33333333333333");
    EXPECT_EQ(search_accuracy_text(50, 50), "100");
    EXPECT_EQ(wrong_run_text(2), "实际最大连错：2");
    // 2 of 3 is 66.666…%: inside 66..67, outside 67..100; 4 of 5 is exactly 80.
    EXPECT_TRUE(in_band(2, 3, 66, 67));
    EXPECT_FALSE(in_band(2, 3, 67, 100));
    EXPECT_TRUE(in_band(4, 5, 80, 80));
    // Zero draws scored lies in no band.
    EXPECT_FALSE(in_band(0, 0, 0, 100));
}

// The per-draw verdicts of a candidate, and its score, as the scorer gives them.
SearchScorer::Score score_of(const std::vector<std::uint8_t>& wrong) {
    SearchScorer::Score s;
    for (std::uint8_t w : wrong) {
        ++s.scored;
        if (!w) {
            ++s.right;
            s.last_run = 0;
            continue;
        }
        s.longest_run = std::max(s.longest_run, ++s.last_run);
    }
    return s;
}

// The generation steps as written, marks set draw by draw and undone on rejection.
struct LiteralOptimiser {
    OptimiseSettings settings;
    std::vector<int> first_wrong;
    std::vector<int> counts;
    int accepted = 0;

    // A scheme limit applies only when more than one formula is wanted, and only until l->formulas
    // have been accepted.
    bool applies(const std::optional<SchemeLimit>& l) const {
        return l && settings.formulas > 1 && accepted < l->formulas;
    }

    bool trial(const std::vector<std::uint8_t>& wrong) {
        const int d = static_cast<int>(wrong.size());
        // A copy of counts so that a rejection can restore them.
        const std::vector<int> copy = counts;
        const int number = accepted + 1;
        int right = 0;
        int run = 0;
        int longest = 0;
        // Clears the marks this trial set and restores counts before rejecting.
        auto reject = [&] {
            for (int& f : first_wrong)
                if (f == number) f = 9999;
            counts = copy;
            return false;
        };
        for (int k = 0; k < d; ++k) {
            if (!wrong[static_cast<std::size_t>(k)]) {
                ++right;
                run = 0;
                continue;
            }
            // Marks the draw only if no earlier accepted formula already marked it.
            if (first_wrong[static_cast<std::size_t>(k)] == 9999)
                first_wrong[static_cast<std::size_t>(k)] = number;
            longest = std::max(longest, ++run);
            if (settings.search.max_wrong_run && longest > *settings.search.max_wrong_run)
                return reject();
            if (applies(settings.scheme_wrong_run)) {
                // Grows lo and hi over neighbouring marked draws, so the run counts earlier
                // formulas' marks on both sides. Marks at draws 2 and 3 plus this wrong at 4 give
                // 3.
                int lo = k;
                int hi = k;
                while (lo > 0 && first_wrong[static_cast<std::size_t>(lo - 1)] != 9999)
                    --lo;
                while (hi + 1 < d && first_wrong[static_cast<std::size_t>(hi + 1)] != 9999)
                    ++hi;
                if (hi - lo + 1 > settings.scheme_wrong_run->limit) return reject();
            }
            ++counts[static_cast<std::size_t>(k)];
            if (applies(settings.wrong_per_draw) &&
                counts[static_cast<std::size_t>(k)] > settings.wrong_per_draw->limit)
                return reject();
        }
        // Needs this formula wrong at the last draw with a trailing wrong run of at least the
        // limit.
        if (applies(settings.last_wrong_run) &&
            (!wrong[static_cast<std::size_t>(d - 1)] || run < settings.last_wrong_run->limit))
            return reject();
        // The band is checked last, after marks are set, so an out-of-band result also rolls them
        // back.
        const double accuracy = right * 100.0 / d;
        if (accuracy < settings.search.band_low || accuracy > settings.search.band_high)
            return reject();
        ++accepted;
        return true;
    }
};

TEST(SchemeOptimiser, EqualsTheLiteralStepsOnRandomCases) {
    std::mt19937 rng(5);
    const CurrentType type = super_lotto();
    auto pick = [&](int lo, int hi) {
        return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
    };
    auto limit = [&]() -> std::optional<SchemeLimit> {
        if (pick(0, 1) == 0) return std::nullopt;
        return SchemeLimit{pick(1, 3), pick(1, 6)};
    };
    int accepted_total = 0;
    // 400 random small histories with random limits; acceptance and both mark arrays must match
    // after every trial.
    for (int c = 0; c < 400; ++c) {
        const int d = pick(1, 12);
        const std::vector<DrawRecord> slots = random_history(rng, type, d);
        OptimiseSettings o;
        o.search = stretch_of(slots, 1, d);
        o.search.band_low = pick(0, 3) * 20;
        o.search.band_high = o.search.band_low + pick(0, 5) * 20;
        if (pick(0, 1)) o.search.max_wrong_run = pick(1, 4);
        o.formulas = pick(1, 6);
        o.scheme_wrong_run = limit();
        o.last_wrong_run = limit();
        o.wrong_per_draw = limit();
        const SearchScorer scorer = build_or_fail(o.search, slots);
        SchemeOptimiser optimiser(o, scorer);
        LiteralOptimiser literal{o, std::vector<int>(static_cast<std::size_t>(d), 9999),
                                 std::vector<int>(static_cast<std::size_t>(d), 0)};
        // Each flag is wrong with probability density/10.
        const int density = pick(1, 9);
        for (int t = 0; t < 60 && !optimiser.done(); ++t) {
            std::vector<std::uint8_t> wrong(static_cast<std::size_t>(d));
            for (auto& w : wrong)
                w = pick(0, 9) < density;
            const bool taken = literal.trial(wrong);
            const SchemeOptimiser::Trial got =
                optimiser.consider(SearchFormula{{t}, std::to_string(t)}, score_of(wrong), wrong);
            ASSERT_EQ(got == SchemeOptimiser::Trial::accepted, taken) << "case " << c;
            ASSERT_EQ(optimiser.first_wrong(), literal.first_wrong) << "case " << c;
            ASSERT_EQ(optimiser.wrong_counts(), literal.counts) << "case " << c;
            accepted_total += taken;
        }
    }
    EXPECT_GT(accepted_total, 200);
}

// Wrong flags of every accepted formula, rescored.
std::vector<std::vector<std::uint8_t>> verdicts(const SearchScorer& scorer,
                                                const std::vector<AcceptedFormula>& fs) {
    std::vector<std::vector<std::uint8_t>> out;
    for (const AcceptedFormula& f : fs) {
        std::vector<std::uint8_t> wrong;
        scorer.score(f.formula, wrong);
        out.push_back(wrong);
    }
    return out;
}

TEST(SchemeOptimiser, EdgeCases) {
    const std::vector<DrawRecord>& slots = real_history();
    const int count = static_cast<int>(slots.size()) - 1;
    OptimiseSettings o;
    o.search = stretch_of(slots, count - 29, count);
    o.search.band_low = 70;
    const SearchScorer scorer = build_or_fail(o.search, slots);

    // K = 1: limits that would refuse everything do not apply.
    o.formulas = 1;
    o.last_wrong_run = SchemeLimit{20, 5};
    FormulaGenerator r1(3);
    OptimiseResult single = optimise(o, scorer, r1, 1000);
    ASSERT_TRUE(single.complete);
    EXPECT_EQ(single.formulas.size(), 1U);

    // At most one wrong formula per draw among the first five; the later ones are free.
    o.formulas = 8;
    o.last_wrong_run.reset();
    o.wrong_per_draw = SchemeLimit{1, 5};
    FormulaGenerator r2(4);
    const OptimiseResult per_draw = optimise(o, scorer, r2, 200000);
    ASSERT_TRUE(per_draw.complete);
    const auto flags = verdicts(scorer, per_draw.formulas);
    for (int k = 0; k < 30; ++k) {
        int wrong = 0;
        for (int f = 0; f < 5; ++f)
            wrong += flags[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)];
        EXPECT_LE(wrong, 1) << k;
    }
    for (const AcceptedFormula& f : per_draw.formulas) {
        EXPECT_TRUE(in_band(f.right, 30, 70, 100));
        // 70% of 30 draws means at least 21 right: 21*100 ≥ 2100.
        EXPECT_GE(f.right * 100, 70 * 30);
    }

    // The scheme as a whole is never wrong three draws running while five are gathered.
    o.formulas = 5;
    o.wrong_per_draw.reset();
    // Scheme wrong run capped at 2 while 5 formulas are gathered.
    o.scheme_wrong_run = SchemeLimit{2, 5};
    FormulaGenerator r3(5);
    const OptimiseResult runs = optimise(o, scorer, r3, 200000);
    ASSERT_TRUE(runs.complete);
    const auto run_flags = verdicts(scorer, runs.formulas);
    int run = 0;
    for (int k = 0; k < 30; ++k) {
        bool any = false;
        for (const auto& w : run_flags)
            any = any || w[static_cast<std::size_t>(k)];
        // A draw counts as wrong for the scheme when any accepted formula is wrong there.
        run = any ? run + 1 : 0;
        EXPECT_LE(run, 2) << k;
    }

    // "随机生成" takes K formulas in K trials, unscored.
    o.random = true;
    FormulaGenerator r4(6);
    const OptimiseResult random = optimise(o, scorer, r4, 1000);
    EXPECT_TRUE(random.complete);
    EXPECT_EQ(random.trials, 5);
}

}  // namespace
}  // namespace duzuvad
