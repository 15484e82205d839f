/*
 * Checks that CandidateValues agrees with the general value function. CandidateValues is built
 * once from a history and then scores candidate combinations. value is applied to the same history
 * with the candidate appended as a pseudo-draw. The check runs across many indicator codes and
 * several game types. It also checks that history_value at the last real draw equals value on the
 * history alone.
 */
#include <gtest/gtest.h>

#include "engine/filter/candidate_values.h"
#include "engine/indicators/indicator_catalogue.h"
#include "engine/indicators/pseudo_draw.h"
#include "tests/engine/filter_fixtures.h"

namespace duzuvad {
namespace {

using namespace filter_fixtures;

// Every catalogue code, for random candidates after several histories, equals value() on the
// candidate appended as a pseudo-draw.
TEST(CandidateValues, EqualValueOnTheAppendedPseudoDraw) {
    // A fixed seed makes the random histories and candidates the same on every run.
    std::mt19937 rng(11);
    struct Setting {
        CurrentType type;
        std::vector<DrawRecord> history;
        int qs;
    };
    std::vector<DrawRecord> real = real_history();
    std::vector<DrawRecord> recent(real.end() - 300, real.end());
    recent.insert(recent.begin(), DrawRecord{});
    // The settings include histories of 0, 1 and 2 random draws, a qs of 0, games without specials
    // and a 3-of-10 game, so edge sizes meet the same check.
    std::vector<Setting> settings = {
        {super_lotto(), recent, 20},
        {super_lotto(), random_history(rng, super_lotto(), 1), 20},
        {super_lotto(), random_history(rng, super_lotto(), 2), 0},
        {super_lotto(), random_history(rng, super_lotto(), 0), 20},
        {lottery(6, 33, 1, 16), random_history(rng, lottery(6, 33, 1, 16), 60), 5},
        {lottery(7, 49, 0, 0), random_history(rng, lottery(7, 49, 0, 0), 40), 10},
        {lottery(3, 10, 0, 0), random_history(rng, lottery(3, 10, 0, 0), 30), 3},
    };
    // Unrecognised codes are included so both paths must also agree on codes they do not know.
    std::vector<std::string> codes = {"test", "c_unknown", "nonsense"};
    for (const CatalogueEntry& e : indicator_catalogue())
        codes.push_back(e.code);
    for (const Setting& s : settings) {
        ColdHotSettings coldhot;
        coldhot.qs = s.qs;
        IndicatorContext ctx(s.type, coldhot);
        DrawView history = whole(s.history);
        CandidateValues values(ctx, history);
        std::vector<int> handles;
        for (const std::string& code : codes)
            handles.push_back(values.add(code));
        // Each trial overwrites the main-number fields of the appended pseudo-draw, whose issue is
        // kCandidateIssue, before evaluating.
        PseudoDrawHistory pseudo(history, kCandidateIssue);
        for (int trial = 0; trial < 40; ++trial) {
            Combination c = make_combination(random_pick(rng, s.type.cur_zhgs, s.type.cur_zh_to));
            for (int i = 0; i < s.type.cur_zhgs; ++i)
                pseudo.pseudo()[static_cast<std::size_t>(1 + i)] = c.n[static_cast<std::size_t>(i)];
            for (std::size_t j = 0; j < codes.size(); ++j)
                ASSERT_EQ(values.value(handles[j], c), value(ctx, codes[j], pseudo.view()))
                    << codes[j] << " K=" << s.type.cur_zhgs << " H=" << history.count;
        }
        // history_value is compared only when the history is not empty, since it is read at the
        // last draw's index.
        for (std::size_t j = 0; j < codes.size() && history.count > 0; ++j)
            ASSERT_EQ(values.history_value(handles[j], history.count),
                      value(ctx, codes[j], history))
                << codes[j];
    }
}

}  // namespace
}  // namespace duzuvad
