/*
 * Hands each combination that passes a check to a keep function, while a progress callback may
 * stop the run. check_all_combinations takes one of three paths. When the check passes everything,
 * each combination is kept unchecked. With no bankers and a check that settles the lowest
 * positions alone, SplitEnumeration judges each low group once. Otherwise each combination is
 * checked in full. The split path holds the ticker and keep function by reference, so they must
 * outlive it.
 */
#include "engine/filter/filter_enumeration.h"

#include "engine/filter/enumeration.h"

namespace duzuvad {
namespace {

// Calls the progress function each time another 65536 combinations are done.
class Ticker {
public:
    Ticker(const Progress& progress, std::int64_t total) : progress_(progress), total_(total) {}
    bool add(std::int64_t n) {
        done_ += n;
        if (!progress_ || done_ < next_) return true;
        // next_ jumps to the multiple of 65536 above done_, so one large add gives one call; for
        // example, going from 60000 to 70000 calls once and sets next_ to 131072.
        next_ = (done_ / kEvery + 1) * kEvery;
        return progress_(done_, total_);
    }
    void end() {
        // Reports the full total even if the counted work fell short; the caller only calls this
        // after an unstopped run.
        if (progress_) progress_(total_, total_);
    }

private:
    static constexpr std::int64_t kEvery = 65536;
    const Progress& progress_;
    std::int64_t total_;
    std::int64_t done_ = 0;
    std::int64_t next_ = kEvery;
};

// One passing group of the m lowest numbers (at most three), with its low verdict passed on to
// check_rest so those positions are not judged again.
struct LowBlock {
    std::array<std::uint8_t, 3> n{};
    int top_index = 0;  // index in the free numbers of its largest number
    CombinationCheck::Verdict verdict = 0;
};

class SplitEnumeration {
public:
    SplitEnumeration(CombinationCheck& check, const std::vector<int>& free, int count,
                     const std::function<void(const Combination&, const CheckResult&)>& keep,
                     Ticker& ticker)
        : check_(check),
          free_(free),
          k_(count),
          m_(check.low_positions()),
          keep_(keep),
          ticker_(ticker) {
        high_ = k_ - m_;
        collect_low_blocks();
        high_picks_.assign(static_cast<std::size_t>(high_), 0);
    }

    bool run() { return step(static_cast<int>(free_.size()), 0); }

private:
    // Every group of m free numbers, in the engine's order, that the low conditions let pass.
    void collect_low_blocks() {
        // Maps each free number to its index in free_; 64 entries cover any number up to 49.
        std::vector<int> index(64, 0);
        for (std::size_t i = 0; i < free_.size(); ++i)
            index[static_cast<std::size_t>(free_[i])] = static_cast<int>(i);
        CombinationEnumerator groups(free_, {}, m_);
        groups.run([&](const Combination& g) {
            Combination probe;
            probe.count = k_;
            for (int i = 0; i < m_; ++i)
                probe.n[static_cast<std::size_t>(i)] = g.n[static_cast<std::size_t>(i)];
            CombinationCheck::Verdict v = check_.low_verdict(probe);
            if (check_.low_verdict_passes(v)) {
                LowBlock b;
                for (int i = 0; i < m_; ++i)
                    b.n[static_cast<std::size_t>(i)] = g.n[static_cast<std::size_t>(i)];
                b.top_index = index[g.n[static_cast<std::size_t>(m_ - 1)]];
                b.verdict = v;
                blocks_.push_back(b);
            }
            return true;
        });
        // Blocks below free_[left] form a suffix of the list; first_below_[left] is its start.
        first_below_.assign(free_.size() + 1, static_cast<int>(blocks_.size()));
        // As left rises, at only moves down, taking in blocks whose largest number has an index
        // below left; with left 4, every block topped by free_[0..3] is in.
        int at = static_cast<int>(blocks_.size());
        for (int left = 0; left <= static_cast<int>(free_.size()); ++left) {
            while (at > 0 && blocks_[static_cast<std::size_t>(at - 1)].top_index < left)
                --at;
            first_below_[static_cast<std::size_t>(left)] = at;
        }
    }

    // Picks high numbers from the top of free_ downward, larger first. It prunes when the free
    // numbers left cannot supply the remaining high picks plus m low ones: with high_ 3, m_ 2 and
    // one pick made, left must be at least 4.
    bool step(int left, int chosen) {
        if (chosen == high_) return complete(left);
        if (left + chosen < high_ + m_) return true;
        high_picks_[static_cast<std::size_t>(chosen)] = free_[static_cast<std::size_t>(left - 1)];
        if (!step(left - 1, chosen + 1)) return false;
        return step(left - 1, chosen);
    }

    // Here left is the index of the smallest high pick, so blocks from first_below_[left] lie
    // wholly below it; high_picks_ is descending and is reversed into positions m_ onward.
    bool complete(int left) {
        Combination c;
        c.count = k_;
        for (int i = 0; i < high_; ++i)
            c.n[static_cast<std::size_t>(m_ + i)] =
                static_cast<std::uint8_t>(high_picks_[static_cast<std::size_t>(high_ - 1 - i)]);
        for (int b = first_below_[static_cast<std::size_t>(left)];
             b < static_cast<int>(blocks_.size()); ++b) {
            const LowBlock& block = blocks_[static_cast<std::size_t>(b)];
            for (int i = 0; i < m_; ++i)
                c.n[static_cast<std::size_t>(i)] = block.n[static_cast<std::size_t>(i)];
            CheckResult r = check_.check_rest(c, block.verdict);
            if (r.pass) keep_(c, r);
        }
        // Counts all binomial(left, m_) combinations this high choice stands for, passing or not,
        // so progress stays in step with all.total().
        return ticker_.add(static_cast<std::int64_t>(binomial(left, m_)));
    }

    CombinationCheck& check_;
    const std::vector<int>& free_;
    int k_;
    int m_;
    int high_ = 0;
    const std::function<void(const Combination&, const CheckResult&)>& keep_;
    Ticker& ticker_;
    std::vector<LowBlock> blocks_;
    std::vector<int> first_below_;
    std::vector<int> high_picks_;
};

}  // namespace

bool check_all_combinations(CombinationCheck& check, const std::vector<int>& free_numbers,
                            const std::vector<int>& bankers, int count,
                            const std::function<void(const Combination&, const CheckResult&)>& keep,
                            const Progress& progress) {
    CombinationEnumerator all(free_numbers, bankers, count);
    Ticker ticker(progress, static_cast<std::int64_t>(all.total()));
    bool finished;
    const int m = check.low_positions();
    if (check.passes_everything()) {
        const CheckResult pass{true, 0, 0};
        finished = all.run([&](const Combination& c) {
            keep(c, pass);
            return ticker.add(1);
        });
    } else if (bankers.empty() && m > 0 && count > m && all.total() > 0) {
        finished = SplitEnumeration(check, free_numbers, count, keep, ticker).run();
    } else {
        finished = all.run([&](const Combination& c) {
            CheckResult r = check.check(c);
            if (r.pass) keep(c, r);
            return ticker.add(1);
        });
    }
    if (finished) ticker.end();
    return finished;
}

}  // namespace duzuvad
