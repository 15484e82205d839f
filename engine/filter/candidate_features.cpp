/*
 * Reduces a candidate combination to the single integer its indicator value follows from. It also
 * describes that integer for callers: its possible range, its additive form and how many leading
 * numbers it reads. Each Feature carries a shape plus, by shape, a weight per number, a bit set of
 * numbers, or one or two positions.
 */
#include "engine/filter/candidate_values.h"

#include <algorithm>
#include <bit>

#include "engine/filter/candidate_arithmetic.h"

// The features of candidate combinations: the one whole number a quick value follows from.
namespace duzuvad {
using namespace candidate_arithmetic;

std::int64_t CandidateValues::feature_value(int feature, const Combination& c) const {
    const Feature& f = features_[static_cast<std::size_t>(feature)];
    const int k = c.count;
    // Weight of the i-th number; i is 0-based while f.a and f.b are 1-based positions.
    auto w = [&](int i) { return std::int64_t{f.w[number(c, i)]}; };
    auto gap = [&](int i) { return number(c, i) - number(c, i - 1); };
    switch (f.shape) {
        case Shape::sum: {
            std::int64_t s = 0;
            for (int i = 0; i < k; ++i)
                s += w(i);
            return s;
        }
        case Shape::count:
            // How many of the combination's numbers lie in f.bits.
            return std::popcount(c.mask() & f.bits);
        case Shape::deviation: {
            std::int64_t largest = 0;
            for (int i = 0; i < k; ++i)
                largest = std::max(largest, w(i));
            return largest;
        }
        case Shape::position:
        case Shape::position_tail:
            // A position outside the combination yields 0 instead of reading past it.
            if (f.a < 1 || f.a > k) return 0;
            return f.shape == Shape::position ? number(c, f.a - 1) : tail(number(c, f.a - 1));
        case Shape::line_sum:
        case Shape::line_diff:
            if (f.a < 1 || f.a > k || f.b < 1 || f.b > k) return 0;
            return f.shape == Shape::line_sum ? number(c, f.a - 1) + number(c, f.b - 1)
                                              : number(c, f.a - 1) - number(c, f.b - 1);
        case Shape::tails: {
            std::uint32_t seen = 0;
            for (int i = 0; i < k; ++i)
                seen |= 1u << tail(number(c, i));
            return std::popcount(seen);
        }
        case Shape::ones: {
            int n = 0;
            for (int i = 1; i < k; ++i)
                n += gap(i) == 1;
            return n;
        }
        case Shape::ac: {
            std::uint64_t diffs = 0;
            for (int i = 0; i < k; ++i)
                for (int j = i + 1; j < k; ++j)
                    diffs |= bit(number(c, j) - number(c, i));
            // Distinct pair differences minus k-1: for 1,2,5 the differences 1, 3 and 4 give 3 - 2
            // = 1; for 1,2,3 the result is 0.
            return std::popcount(diffs) - (k - 1);
        }
        case Shape::zdjj:
        case Shape::zxjj: {
            // With fewer than two numbers there is no gap, so fixed values are returned: 1 for
            // largest, 999 for smallest.
            if (k < 2) return f.shape == Shape::zdjj ? 1 : 999;
            int largest = gap(1), smallest = gap(1);
            for (int i = 2; i < k; ++i) {
                largest = std::max(largest, gap(i));
                smallest = std::min(smallest, gap(i));
            }
            return f.shape == Shape::zdjj ? largest : smallest;
        }
        case Shape::jjgs: {
            // Fewer than three numbers give 1 without looking at gaps.
            if (k < 3) return 1;
            std::uint64_t gaps = 0;
            for (int i = 1; i < k; ++i)
                gaps |= bit(gap(i));
            return std::popcount(gaps);
        }
        case Shape::pairs: {
            int n = 0;
            for (int i = 1; i < k; ++i)
                n += ((f.bits >> number(c, i - 1)) & (f.bits >> number(c, i)) & 1) != 0;
            return n;
        }
        case Shape::maxlh: {
            int best = 1, run = 1;
            for (int i = 1; i < k; ++i) {
                // Length of the longest run of consecutive numbers; 4,5,6,9 gives 3.
                run = gap(i) == 1 ? run + 1 : 1;
                best = std::max(best, run);
            }
            return best;
        }
        case Shape::spread: {
            if (k == 1) return 255;
            std::int64_t largest = 0;
            for (int i = 0; i < k; ++i) {
                // Each number's distance to its nearest neighbour, the first using the gap after
                // it. The result is the largest of these, and 255 for a single number.
                int nearest = i > 0 ? gap(i) : gap(1);
                if (i > 0 && i + 1 < k) nearest = std::min(nearest, gap(i + 1));
                largest = std::max<std::int64_t>(largest, nearest);
            }
            return largest;
        }
    }
    return 0;
}

CandidateValues::Span CandidateValues::feature_span(int feature) const {
    const Feature& f = features_[static_cast<std::size_t>(feature)];
    // Candidate numbers run over 1..top, the type's highest main number kept within
    // 1..kMaxPickTop.
    const int top = std::clamp(ctx_.type.cur_zh_to, 1, kMaxPickTop);
    const std::int64_t k = k_;
    switch (f.shape) {
        case Shape::sum: {
            std::vector<std::int64_t> w;
            for (int x = 1; x <= top; ++x)
                w.push_back(f.w[static_cast<std::size_t>(x)]);
            std::sort(w.begin(), w.end());
            Span s;
            // A sum lies between the k smallest weights added and the k largest: identity weights,
            // top 35 and k 5 give 15..165.
            for (std::int64_t i = 0; i < k && i < static_cast<std::int64_t>(w.size()); ++i) {
                s.lo += w[static_cast<std::size_t>(i)];
                s.hi += w[w.size() - 1 - static_cast<std::size_t>(i)];
            }
            return s;
        }
        case Shape::deviation: {
            std::int64_t hi = 0;
            for (int x = 1; x <= top; ++x)
                hi = std::max<std::int64_t>(hi, f.w[static_cast<std::size_t>(x)]);
            return {0, hi};
        }
        case Shape::line_diff:
            return {-top, top};
        case Shape::line_sum:
            return {0, 2 * top};
        case Shape::zdjj:
        case Shape::zxjj:
            return {0, 999};
        case Shape::spread:
            return {0, 255};
        case Shape::ac:
            // AC is given a loose span of -k up to k squared.
            return {-k, k * k};
        default:
            // Every other shape gets 0..64.
            return {0, 64};
    }
}

CandidateValues::Additive CandidateValues::additive(int feature) const {
    const Feature& f = features_[static_cast<std::size_t>(feature)];
    Additive a;
    a.is_sum = f.shape == Shape::sum;
    a.is_count = f.shape == Shape::count;
    a.w = f.w;
    a.bits = f.bits;
    // A count becomes a sum of 0/1 weights, one per number in f.bits, so callers can treat both
    // shapes alike.
    if (a.is_count)
        for (int x = 0; x < 64; ++x)
            a.w[static_cast<std::size_t>(x)] = static_cast<std::int32_t>((f.bits >> x) & 1);
    return a;
}

int CandidateValues::feature_reach(int feature) const {
    const Feature& f = features_[static_cast<std::size_t>(feature)];
    switch (f.shape) {
        case Shape::position:
        case Shape::position_tail:
            // A position feature depends only on the numbers up to that position; line features
            // with a 2 and b 4 need the first 4.
            return std::max(f.a, 1);
        case Shape::line_sum:
        case Shape::line_diff:
            return std::max({f.a, f.b, 1});
        default:
            // All other shapes read the whole combination.
            return kWholeCombination;
    }
}

}  // namespace duzuvad
