/*
 * Computes indicator values for a candidate combination as if it were the draw after the history,
 * and the same indicators over the history itself. The constructor derives per-number tables once:
 * numbers in or next to the newest draw, distance to the nearest of them, the cold/hot class over
 * the last qs draws, and global omission. add() turns an indicator into a handle. Indicators
 * shape_code can express become a shared Feature with post-processing and series state. Others
 * write the combination into a pseudo draw and evaluate there.
 */
#include "engine/filter/candidate_values.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "engine/filter/candidate_arithmetic.h"

namespace duzuvad {
using namespace candidate_arithmetic;

CandidateValues::CandidateValues(const IndicatorContext& ctx, const DrawView& history)
    : ctx_(ctx),
      history_{history.slots, history.count, history.count},
      history_count_(std::max(history.count, 0)),
      k_(ctx.main_count()),
      pseudo_(DrawView{history.slots, std::max(history.count, 0), 0}, kCandidateIssue) {
    const int h = history_count_;
    // Without history the tables stay as initialised and shape_code refuses every indicator, so
    // all handles take the pseudo-draw path.
    if (h < 1) return;
    // Draw h is the newest, the one the candidate follows.
    const DrawRecord& before = history_.record_at(h);
    for (int x = 0; x < 64; ++x) {
        std::int64_t nearest = -1;
        for (int j = 1; j <= k_; ++j) {
            // Slots 1..k_ of a record hold the main numbers.
            std::int64_t p = before[static_cast<std::size_t>(j)];
            if (p == x) before_mask_ |= bit(x);
            // With a newest draw of 3, 10, 20, x 4 enters neighbour_mask_ through 3, and x 5 gets
            // nearest distance 2.
            std::int64_t d = std::llabs(x - p);
            if (d == 1) neighbour_mask_ |= bit(x);
            if (nearest < 0 || d < nearest) nearest = d;
        }
        // With no main numbers nearest stays -1 and is stored as 0.
        nearest_before_[static_cast<std::size_t>(x)] =
            static_cast<std::int32_t>(std::max<std::int64_t>(nearest, 0));
    }
    // The cold/hot window of the candidate: the qs draws before it.
    const int qs = ctx_.coldhot.qs;
    // qs of 0 or less leaves the window empty, so every number is seen 0 times. Otherwise h 100
    // and qs 10 give draws 91..100, never before draw 1.
    const int first = qs <= 0 ? h + 1 : std::max(1, h + 1 - qs);
    std::array<int, 64> seen{};
    for (int n = first; n <= h; ++n)
        for (int j = 1; j <= k_; ++j) {
            std::int64_t v = history_.record_at(n)[static_cast<std::size_t>(j)];
            if (v >= 0 && v < 64) ++seen[static_cast<std::size_t>(v)];
        }
    for (int x = 0; x < 64; ++x) {
        auto heat =
            heat_of(seen[static_cast<std::size_t>(x)], ctx_.coldhot.coldcs, ctx_.coldhot.hotcs);
        // Each number joins exactly one heat mask, chosen by heat_of from its count and the cold
        // and hot limits.
        heat_mask_[static_cast<std::size_t>(heat)] |= bit(x);
    }
    // Global omission of every number: the newest draw holding it.
    global_omission_.fill(h);
    // Numbers never drawn keep h; others get how many draws ago they last appeared, 0 for the
    // newest draw.
    std::uint64_t found = 0;
    // Scanning newest first makes the first sighting the latest one; the loop stops once all 64
    // numbers are found.
    for (int n = h; n >= 1 && found != ~std::uint64_t{0}; --n)
        for (int j = 1; j <= k_; ++j) {
            std::int64_t v = history_.record_at(n)[static_cast<std::size_t>(j)];
            if (v < 0 || v >= 64 || (found & bit(static_cast<int>(v)))) continue;
            found |= bit(static_cast<int>(v));
            global_omission_[static_cast<std::size_t>(v)] = h - n;
        }
}

bool CandidateValues::shape_code(const CompiledIndicator& ci, Feature& f, Post& post,
                                 bool& history_based) const {
    // Returning false sends the indicator to the pseudo-draw path: with no history, for non-base
    // kinds, for unlisted bases and for lwr outside 0..2.
    if (history_count_ < 1 || ci.kind != CompiledIndicator::base) return false;
    const int a = ci.a, b = ci.b;
    f.a = a;
    f.b = b;
    // Any series but plain depends on earlier draws, so the handle is history-based.
    history_based = ci.series != Series::plain;
    if (ci.series == Series::global_omission) {
        // The feature reads the number at position a; Post::global_omission later turns it into
        // that number's global omission.
        f.shape = Shape::position;
        post = Post::global_omission;
        return true;
    }
    const auto& bounds = ctx_.partitions.bounds;
    // Split points from the partitions: bounds[2][1] divides numbers into two zones, bounds[3][1]
    // and bounds[3][2] into three.
    const std::int64_t half = bounds[2][1];
    const std::int64_t third = bounds[3][1], two_thirds = bounds[3][2];
    // Half the width of the main range: 1..35 gives 17, so dsgs counts numbers above 17.
    const std::int64_t big = (ctx_.type.cur_zh_to - ctx_.type.cur_zh_from + 1) / 2;
    // Fills one weight per number 0..63, making the feature a weighted sum.
    auto weights = [&](auto w) {
        f.shape = Shape::sum;
        for (int x = 0; x < 64; ++x)
            f.w[static_cast<std::size_t>(x)] = static_cast<std::int32_t>(w(std::int64_t{x}));
        return true;
    };
    // Sets the bit of each number the predicate accepts.
    auto counted = [&](Shape shape, auto pred) {
        f.shape = shape;
        for (int x = 0; x < 64; ++x)
            if (pred(std::int64_t{x})) f.bits |= bit(x);
        return true;
    };
    auto plain = [&](Shape shape) {
        f.shape = shape;
        return true;
    };
    auto odd = [](std::int64_t x) { return (x & 1) != 0; };
    auto prime = [](std::int64_t x) { return is_prime(x); };
    auto identity = [](std::int64_t x) { return x; };
    switch (ci.base_id) {
        case Base::num:
            return plain(Shape::position);
        case Base::num_w:
            return plain(Shape::position_tail);
        case Base::xh:
            return plain(Shape::line_sum);
        case Base::xc:
            return plain(Shape::line_diff);
        case Base::hz:
            return weights(identity);
        case Base::hw:
            // hw and aver share the identity sum with hz and differ only in the post step.
            post = Post::tail;
            return weights(identity);
        case Base::aver:
            post = Post::average;
            return weights(identity);
        case Base::wh:
            return weights(tail);
        case Base::jshe:
            return weights([&](std::int64_t x) { return odd(x) ? x : 0; });
        case Base::oshe:
            return weights([&](std::int64_t x) { return odd(x) ? 0 : x; });
        case Base::zshe:
            return weights([&](std::int64_t x) { return prime(x) ? x : 0; });
        case Base::hshe:
            return weights([&](std::int64_t x) { return prime(x) ? 0 : x; });
        case Base::dxqdshe:
            return weights([&](std::int64_t x) { return x > half ? x : 0; });
        case Base::dxqxshe:
            return weights([&](std::int64_t x) { return x > half ? 0 : x; });
        case Base::dzxqxshe:
            return weights([&](std::int64_t x) { return x <= third ? x : 0; });
        case Base::dzxqzshe:
            return weights([&](std::int64_t x) { return third < x && x <= two_thirds ? x : 0; });
        case Base::dzxqdshe:
            return weights([&](std::int64_t x) { return x > two_thirds ? x : 0; });
        case Base::cyshe:
            // Each number adds its remainder mod a; a of 0 or less gives all weights 0.
            return weights([&](std::int64_t x) { return a > 0 ? x % a : 0; });
        case Base::lhe:
            // Only numbers whose remainder mod 3 equals a are summed.
            return weights([&](std::int64_t x) { return x % 3 == a ? x : 0; });
        case Base::gwhe:
            return weights([](std::int64_t x) { return tail(x) >= 5 ? tail(x) : 0; });
        case Base::xjhe:
            return weights([&](std::int64_t x) { return odd(x) && x <= half ? x : 0; });
        case Base::djhe:
            return weights([&](std::int64_t x) { return odd(x) && x > half ? x : 0; });
        case Base::xohe:
            return weights([&](std::int64_t x) { return !odd(x) && x <= half ? x : 0; });
        case Base::dohe:
            return weights([&](std::int64_t x) { return !odd(x) && x > half ? x : 0; });
        case Base::xzhe:
            return weights([&](std::int64_t x) { return prime(x) && x <= half ? x : 0; });
        case Base::dzhe:
            return weights([&](std::int64_t x) { return prime(x) && x > half ? x : 0; });
        case Base::xhhe:
            return weights([&](std::int64_t x) { return !prime(x) && x <= half ? x : 0; });
        case Base::dhhe:
            return weights([&](std::int64_t x) { return !prime(x) && x > half ? x : 0; });
        case Base::ylhz:
            history_based = true;
            // Weights are the global omissions, so the sum adds how long each picked number had
            // been absent.
            return weights(
                [&](std::int64_t x) { return global_omission_[static_cast<std::size_t>(x)]; });
        case Base::gwgs:
            return counted(Shape::count, [](std::int64_t x) { return tail(x) >= 5; });
        case Base::dsgs:
            return counted(Shape::count, [&](std::int64_t x) { return x > big; });
        case Base::jsgs:
            return counted(Shape::count, odd);
        case Base::zsgs:
            return counted(Shape::count, prime);
        case Base::cy:
            return counted(Shape::count, [&](std::int64_t x) { return a > 0 && x % a == b; });
        case Base::fq3:
            return counted(Shape::count, [&](std::int64_t x) {
                // Counts numbers in zone a of three, a from 1 to 3, where bounds[3][a-1] < x <=
                // bounds[3][a].
                return a >= 1 && a <= 3 && bounds[3][a - 1] < x && x <= bounds[3][a];
            });
        case Base::cmgs:
            history_based = true;
            return counted(Shape::count, [&](std::int64_t x) { return (before_mask_ >> x) & 1; });
        case Base::nmzs:
            history_based = true;
            return counted(Shape::count,
                           [&](std::int64_t x) { return (neighbour_mask_ >> x) & 1; });
        case Base::lwr:
            if (a < 0 || a > 2) return false;
            history_based = true;
            return counted(Shape::count, [&](std::int64_t x) {
                return (heat_mask_[static_cast<std::size_t>(a)] >> x) & 1;
            });
        case Base::pd:
            history_based = true;
            f.shape = Shape::deviation;
            // The value becomes the largest distance from a picked number to the nearest number of
            // the newest draw.
            f.w = nearest_before_;
            return true;
        case Base::sd:
            return plain(Shape::spread);
        case Base::wzgs:
            return plain(Shape::tails);
        case Base::lmzs:
            return plain(Shape::ones);
        case Base::ac:
            return plain(Shape::ac);
        case Base::zdjj:
            return plain(Shape::zdjj);
        case Base::zxjj:
            return plain(Shape::zxjj);
        case Base::jjgs:
            return plain(Shape::jjgs);
        case Base::jhlx:
            return counted(Shape::pairs, odd);
        case Base::ohlx:
            return counted(Shape::pairs, [&](std::int64_t x) { return !odd(x); });
        case Base::zhlx:
            return counted(Shape::pairs, prime);
        case Base::hhlx:
            return counted(Shape::pairs, [&](std::int64_t x) { return !prime(x); });
        case Base::maxlh:
            return plain(Shape::maxlh);
        default:
            return false;
    }
}

int CandidateValues::add(const CompiledIndicator& compiled) {
    auto code = std::make_unique<Code>();
    code->compiled = compiled;
    code->series = compiled.series;
    Feature f;
    if (shape_code(compiled, f, code->post, code->history_based)) {
        // Equal features are stored once and shared by every handle needing them.
        auto it = std::find(features_.begin(), features_.end(), f);
        if (it == features_.end()) it = features_.insert(features_.end(), f);
        code->feature = static_cast<int>(it - features_.begin());
        // Amplitude and omission series need the plain values over the history, taken from a cache
        // shared by handles with the same base.
        if (code->series != Series::plain && code->series != Series::global_omission) {
            CompiledIndicator plain = compiled;
            plain.series = Series::plain;
            const std::vector<std::int32_t>& column = base_column(plain);
            // The newest draw's plain value, which amplitude compares against.
            code->last_base = column.back();
            if (code->series != Series::amplitude) {
                code->seen = std::make_unique<ValueTable>(0);
                for (std::size_t t = 0; t < column.size(); ++t)
                    code->seen->at(column[t]) = static_cast<std::int32_t>(t + 1);
                // The newest draw's omission, which omission_amplitude compares against.
                code->last_omission = omission_column(column).back();
            }
        }
    }
    codes_.push_back(std::move(code));
    // Handles are indices into codes_, handed out in order from 0.
    return static_cast<int>(codes_.size()) - 1;
}

const std::vector<std::int32_t>& CandidateValues::base_column(const CompiledIndicator& plain) {
    // Columns match on kind, base and both parameters; the series is plain for every caller here.
    for (const auto& [code, column] : base_columns_)
        if (code.kind == plain.kind && code.base_id == plain.base_id && code.a == plain.a &&
            code.b == plain.b)
            return column;
    base_columns_.emplace_back(plain, value_column(ctx_, plain, history_));
    return base_columns_.back().second;
}

std::int32_t CandidateValues::value_from_feature(int handle, std::int64_t f) const {
    const Code& code = *codes_[static_cast<std::size_t>(handle)];
    std::int64_t base = f;
    switch (code.post) {
        case Post::none:
            break;
        case Post::tail:
            base = tail(f);
            break;
        case Post::average:
            // Rounds to nearest: sum 87 over 5 numbers is 17.4 and gives 17, 88 gives 18; with k_
            // 0 the result is 0.
            base = k_ == 0 ? 0 : static_cast<std::int64_t>(static_cast<double>(f) / k_ + 0.5);
            break;
        case Post::global_omission:
            // Feature 0 is a position the type does not have.
            return f >= 1 && f < 64 ? global_omission_[static_cast<std::size_t>(f)] : 0;
    }
    const std::int64_t now = static_cast<std::int32_t>(base);
    const std::int64_t h = history_count_;
    auto omission = [&]() -> std::int64_t {
        std::int32_t last = code.seen->get(now);
        // Draws since the value was last seen, or h when never: h 100 and last seen in draw 95
        // give 5.
        return last > 0 ? h - last : h;
    };
    switch (code.series) {
        case Series::plain:
            return static_cast<std::int32_t>(now);
        case Series::amplitude:
            // Absolute change from the newest draw's plain value.
            return static_cast<std::int32_t>(std::llabs(now - code.last_base));
        case Series::omission:
            return static_cast<std::int32_t>(omission());
        case Series::omission_amplitude:
            return static_cast<std::int32_t>(std::llabs(omission() - code.last_omission));
        case Series::global_omission:
            break;
    }
    return 0;
}

std::int32_t CandidateValues::value(int handle, const Combination& c) {
    const Code& code = *codes_[static_cast<std::size_t>(handle)];
    if (code.feature < 0) {
        // Handles without a feature evaluate the compiled indicator over the history with the
        // combination as the next draw.
        write_pseudo(c);
        return duzuvad::value(ctx_, code.compiled, pseudo_.view());
    }
    return value_from_feature(handle, feature_value(code.feature, c));
}

std::int32_t CandidateValues::history_value(int handle, int n) {
    Code& code = *codes_[static_cast<std::size_t>(handle)];
    // The whole column is computed on the first call and kept for later ones.
    if (!code.column_ready) {
        code.column = value_column(ctx_, code.compiled, history_);
        code.column_ready = true;
    }
    // n is 1-based; anything outside 1..history_count_ yields 0.
    if (n < 1 || n > history_count_) return 0;
    return code.column[static_cast<std::size_t>(n - 1)];
}

std::int32_t CandidateValues::value_on(int handle, const DrawView& view) const {
    // Evaluates over any given view, skipping the feature path and the caches.
    return duzuvad::value(ctx_, codes_[static_cast<std::size_t>(handle)]->compiled, view);
}

CandidateValues::Cost CandidateValues::cost(int handle) const {
    const Code& code = *codes_[static_cast<std::size_t>(handle)];
    // Classes a handle by what its value needs: the pseudo draw, history tables, only numbers and
    // weights, or the combination's shape.
    if (code.feature < 0) return Cost::pseudo;
    if (code.history_based) return Cost::history;
    switch (features_[static_cast<std::size_t>(code.feature)].shape) {
        case Shape::sum:
        case Shape::count:
        case Shape::position:
        case Shape::position_tail:
        case Shape::line_sum:
        case Shape::line_diff:
            return Cost::numbers;
        default:
            return Cost::shape;
    }
}

void CandidateValues::write_pseudo(const Combination& c) {
    // Writing the same combination again is skipped; a new one rewrites all k_ slots.
    if (written_valid_ && written_ == c) return;
    DrawRecord& r = pseudo_.pseudo();
    for (int i = 0; i < k_; ++i)
        r[static_cast<std::size_t>(1 + i)] = i < c.count ? number(c, i) : 0;
    written_ = c;
    written_valid_ = true;
}

DrawView CandidateValues::pseudo_view(const Combination& c) {
    write_pseudo(c);
    return pseudo_.view();
}

}  // namespace duzuvad
