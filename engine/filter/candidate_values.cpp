#include "engine/filter/candidate_values.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace duzuvad {
namespace {

constexpr std::uint64_t bit(int x) {
    return std::uint64_t{1} << x;
}

std::int64_t tail(std::int64_t x) {
    return x % 10;
}

int number(const Combination& c, int i) {
    return c.n[static_cast<std::size_t>(i)];
}

}  // namespace

CandidateValues::CandidateValues(const IndicatorContext& ctx, const DrawView& history)
    : ctx_(ctx),
      history_{history.slots, history.count, history.count},
      history_count_(std::max(history.count, 0)),
      k_(ctx.main_count()),
      pseudo_(DrawView{history.slots, std::max(history.count, 0), 0}, kCandidateIssue) {
    const int h = history_count_;
    if (h < 1) return;
    const DrawRecord& before = history_.record_at(h);
    for (int x = 0; x < 64; ++x) {
        std::int64_t nearest = -1;
        for (int j = 1; j <= k_; ++j) {
            std::int64_t p = before[static_cast<std::size_t>(j)];
            if (p == x) before_mask_ |= bit(x);
            std::int64_t d = std::llabs(x - p);
            if (d == 1) neighbour_mask_ |= bit(x);
            if (nearest < 0 || d < nearest) nearest = d;
        }
        nearest_before_[static_cast<std::size_t>(x)] =
            static_cast<std::int32_t>(std::max<std::int64_t>(nearest, 0));
    }
    // The cold/hot window of the candidate: the qs draws before it.
    const int qs = ctx_.coldhot.qs;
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
        heat_mask_[static_cast<std::size_t>(heat)] |= bit(x);
    }
    // Global omission of every number: the newest draw holding it.
    global_omission_.fill(h);
    std::uint64_t found = 0;
    for (int n = h; n >= 1 && found != ~std::uint64_t{0}; --n)
        for (int j = 1; j <= k_; ++j) {
            std::int64_t v = history_.record_at(n)[static_cast<std::size_t>(j)];
            if (v < 0 || v >= 64 || (found & bit(static_cast<int>(v)))) continue;
            found |= bit(static_cast<int>(v));
            global_omission_[static_cast<std::size_t>(v)] = h - n;
        }
}

void CandidateValues::shape_code(Code& code) const {
    const CompiledIndicator& ci = code.compiled;
    code.series = ci.series;
    code.a = ci.a;
    code.b = ci.b;
    if (history_count_ < 1 || ci.kind != CompiledIndicator::base) return;
    if (ci.series == Series::global_omission) {
        code.shape = Shape::global_omission;
        return;
    }
    const auto& bounds = ctx_.partitions.bounds;
    const std::int64_t half = bounds[2][1];
    const std::int64_t third = bounds[3][1], two_thirds = bounds[3][2];
    const std::int64_t big = (ctx_.type.cur_zh_to - ctx_.type.cur_zh_from + 1) / 2;
    const int a = ci.a, b = ci.b;
    auto weights = [&](Shape shape, auto f) {
        code.shape = shape;
        for (int x = 0; x < 64; ++x)
            code.w[static_cast<std::size_t>(x)] = static_cast<std::int32_t>(f(std::int64_t{x}));
    };
    auto counted = [&](Shape shape, auto pred) {
        code.shape = shape;
        for (int x = 0; x < 64; ++x)
            if (pred(std::int64_t{x})) code.bits |= bit(x);
    };
    auto odd = [](std::int64_t x) { return (x & 1) != 0; };
    auto prime = [](std::int64_t x) { return is_prime(x); };
    switch (ci.base_id) {
        case Base::num:
            code.shape = Shape::position;
            break;
        case Base::num_w:
            code.shape = Shape::position_tail;
            break;
        case Base::xh:
            code.shape = Shape::line_sum;
            break;
        case Base::xc:
            code.shape = Shape::line_diff;
            break;
        case Base::hz:
            weights(Shape::sum, [](std::int64_t x) { return x; });
            break;
        case Base::hw:
            code.shape = Shape::hw;
            break;
        case Base::wh:
            weights(Shape::sum, tail);
            break;
        case Base::jshe:
            weights(Shape::sum, [&](std::int64_t x) { return odd(x) ? x : 0; });
            break;
        case Base::oshe:
            weights(Shape::sum, [&](std::int64_t x) { return odd(x) ? 0 : x; });
            break;
        case Base::zshe:
            weights(Shape::sum, [&](std::int64_t x) { return prime(x) ? x : 0; });
            break;
        case Base::hshe:
            weights(Shape::sum, [&](std::int64_t x) { return prime(x) ? 0 : x; });
            break;
        case Base::dxqdshe:
            weights(Shape::sum, [&](std::int64_t x) { return x > half ? x : 0; });
            break;
        case Base::dxqxshe:
            weights(Shape::sum, [&](std::int64_t x) { return x > half ? 0 : x; });
            break;
        case Base::dzxqxshe:
            weights(Shape::sum, [&](std::int64_t x) { return x <= third ? x : 0; });
            break;
        case Base::dzxqzshe:
            weights(Shape::sum,
                    [&](std::int64_t x) { return third < x && x <= two_thirds ? x : 0; });
            break;
        case Base::dzxqdshe:
            weights(Shape::sum, [&](std::int64_t x) { return x > two_thirds ? x : 0; });
            break;
        case Base::cyshe:
            weights(Shape::sum, [&](std::int64_t x) { return a > 0 ? x % a : 0; });
            break;
        case Base::lhe:
            weights(Shape::sum, [&](std::int64_t x) { return x % 3 == a ? x : 0; });
            break;
        case Base::gwhe:
            weights(Shape::sum, [](std::int64_t x) { return tail(x) >= 5 ? tail(x) : 0; });
            break;
        case Base::xjhe:
            weights(Shape::sum, [&](std::int64_t x) { return odd(x) && x <= half ? x : 0; });
            break;
        case Base::djhe:
            weights(Shape::sum, [&](std::int64_t x) { return odd(x) && x > half ? x : 0; });
            break;
        case Base::xohe:
            weights(Shape::sum, [&](std::int64_t x) { return !odd(x) && x <= half ? x : 0; });
            break;
        case Base::dohe:
            weights(Shape::sum, [&](std::int64_t x) { return !odd(x) && x > half ? x : 0; });
            break;
        case Base::xzhe:
            weights(Shape::sum, [&](std::int64_t x) { return prime(x) && x <= half ? x : 0; });
            break;
        case Base::dzhe:
            weights(Shape::sum, [&](std::int64_t x) { return prime(x) && x > half ? x : 0; });
            break;
        case Base::xhhe:
            weights(Shape::sum, [&](std::int64_t x) { return !prime(x) && x <= half ? x : 0; });
            break;
        case Base::dhhe:
            weights(Shape::sum, [&](std::int64_t x) { return !prime(x) && x > half ? x : 0; });
            break;
        case Base::ylhz:
            weights(Shape::sum,
                    [&](std::int64_t x) { return global_omission_[static_cast<std::size_t>(x)]; });
            break;
        case Base::gwgs:
            counted(Shape::count, [](std::int64_t x) { return tail(x) >= 5; });
            break;
        case Base::dsgs:
            counted(Shape::count, [&](std::int64_t x) { return x > big; });
            break;
        case Base::jsgs:
            counted(Shape::count, odd);
            break;
        case Base::zsgs:
            counted(Shape::count, prime);
            break;
        case Base::cy:
            counted(Shape::count, [&](std::int64_t x) { return a > 0 && x % a == b; });
            break;
        case Base::fq3:
            counted(Shape::count, [&](std::int64_t x) {
                return a >= 1 && a <= 3 && bounds[3][a - 1] < x && x <= bounds[3][a];
            });
            break;
        case Base::cmgs:
            code.shape = Shape::count;
            code.bits = before_mask_;
            break;
        case Base::nmzs:
            code.shape = Shape::count;
            code.bits = neighbour_mask_;
            break;
        case Base::lwr:
            if (a < 0 || a > 2) return;
            code.shape = Shape::count;
            code.bits = heat_mask_[static_cast<std::size_t>(a)];
            break;
        case Base::pd:
            code.shape = Shape::deviation;
            code.w = nearest_before_;
            break;
        case Base::aver:
            code.shape = Shape::aver;
            break;
        case Base::sd:
            code.shape = Shape::spread;
            break;
        case Base::wzgs:
            code.shape = Shape::tails;
            break;
        case Base::lmzs:
            code.shape = Shape::ones;
            break;
        case Base::ac:
            code.shape = Shape::ac;
            break;
        case Base::zdjj:
            code.shape = Shape::zdjj;
            break;
        case Base::zxjj:
            code.shape = Shape::zxjj;
            break;
        case Base::jjgs:
            code.shape = Shape::jjgs;
            break;
        case Base::jhlx:
            counted(Shape::pairs, odd);
            break;
        case Base::ohlx:
            counted(Shape::pairs, [&](std::int64_t x) { return !odd(x); });
            break;
        case Base::zhlx:
            counted(Shape::pairs, prime);
            break;
        case Base::hhlx:
            counted(Shape::pairs, [&](std::int64_t x) { return !prime(x); });
            break;
        case Base::maxlh:
            code.shape = Shape::maxlh;
            break;
        default:
            return;
    }
}

int CandidateValues::add(const CompiledIndicator& compiled) {
    auto code = std::make_unique<Code>();
    code->compiled = compiled;
    shape_code(*code);
    if (code->shape != Shape::slow && code->shape != Shape::global_omission &&
        code->series != Series::plain) {
        CompiledIndicator plain = compiled;
        plain.series = Series::plain;
        std::vector<std::int32_t> column = value_column(ctx_, plain, history_);
        code->last_base = column.back();
        if (code->series == Series::omission || code->series == Series::omission_amplitude) {
            code->seen = std::make_unique<ValueTable>(0);
            for (std::size_t t = 0; t < column.size(); ++t)
                code->seen->at(column[t]) = static_cast<std::int32_t>(t + 1);
            code->last_omission = omission_column(column).back();
        }
    }
    codes_.push_back(std::move(code));
    return static_cast<int>(codes_.size()) - 1;
}

std::int64_t CandidateValues::base(const Code& code, const Combination& c) const {
    const int k = c.count;
    auto w = [&](int i) { return std::int64_t{code.w[number(c, i)]}; };
    auto gap = [&](int i) { return number(c, i) - number(c, i - 1); };
    switch (code.shape) {
        case Shape::sum: {
            std::int64_t s = 0;
            for (int i = 0; i < k; ++i)
                s += w(i);
            return s;
        }
        case Shape::count:
            return std::popcount(c.mask() & code.bits);
        case Shape::deviation: {
            std::int64_t largest = 0;
            for (int i = 0; i < k; ++i)
                largest = std::max(largest, w(i));
            return largest;
        }
        case Shape::hw:
        case Shape::aver: {
            std::int64_t s = 0;
            for (int i = 0; i < k; ++i)
                s += number(c, i);
            if (code.shape == Shape::hw) return tail(s);
            return k == 0 ? 0 : static_cast<std::int64_t>(static_cast<double>(s) / k + 0.5);
        }
        case Shape::position:
        case Shape::position_tail:
            if (code.a < 1 || code.a > k) return 0;
            return code.shape == Shape::position ? number(c, code.a - 1)
                                                 : tail(number(c, code.a - 1));
        case Shape::line_sum:
        case Shape::line_diff:
            if (code.a < 1 || code.a > k || code.b < 1 || code.b > k) return 0;
            return code.shape == Shape::line_sum ? number(c, code.a - 1) + number(c, code.b - 1)
                                                 : number(c, code.a - 1) - number(c, code.b - 1);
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
            return std::popcount(diffs) - (k - 1);
        }
        case Shape::zdjj:
        case Shape::zxjj: {
            if (k < 2) return code.shape == Shape::zdjj ? 1 : 999;
            int largest = gap(1), smallest = gap(1);
            for (int i = 2; i < k; ++i) {
                largest = std::max(largest, gap(i));
                smallest = std::min(smallest, gap(i));
            }
            return code.shape == Shape::zdjj ? largest : smallest;
        }
        case Shape::jjgs: {
            if (k < 3) return 1;
            std::uint64_t gaps = 0;
            for (int i = 1; i < k; ++i)
                gaps |= bit(gap(i));
            return std::popcount(gaps);
        }
        case Shape::pairs: {
            int n = 0;
            for (int i = 1; i < k; ++i)
                n += ((code.bits >> number(c, i - 1)) & (code.bits >> number(c, i)) & 1) != 0;
            return n;
        }
        case Shape::maxlh: {
            int best = 1, run = 1;
            for (int i = 1; i < k; ++i) {
                run = gap(i) == 1 ? run + 1 : 1;
                best = std::max(best, run);
            }
            return best;
        }
        case Shape::spread: {
            if (k == 1) return 255;
            std::int64_t largest = 0;
            for (int i = 0; i < k; ++i) {
                int nearest = i > 0 ? gap(i) : gap(1);
                if (i > 0 && i + 1 < k) nearest = std::min(nearest, gap(i + 1));
                largest = std::max<std::int64_t>(largest, nearest);
            }
            return largest;
        }
        case Shape::slow:
        case Shape::global_omission:
            return 0;
    }
    return 0;
}

std::int32_t CandidateValues::value(int handle, const Combination& c) {
    const Code& code = *codes_[static_cast<std::size_t>(handle)];
    if (code.shape == Shape::slow) {
        write_pseudo(c);
        return duzuvad::value(ctx_, code.compiled, pseudo_.view());
    }
    if (code.shape == Shape::global_omission) {
        if (code.a < 1 || code.a > c.count) return 0;
        return global_omission_[number(c, code.a - 1)];
    }
    const std::int64_t now = static_cast<std::int32_t>(base(code, c));
    const std::int64_t h = history_count_;
    auto omission = [&]() -> std::int64_t {
        std::int32_t last = code.seen->get(now);
        return last > 0 ? h - last : h;
    };
    switch (code.series) {
        case Series::plain:
            return static_cast<std::int32_t>(now);
        case Series::amplitude:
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

std::int32_t CandidateValues::history_value(int handle, int n) {
    Code& code = *codes_[static_cast<std::size_t>(handle)];
    if (!code.column_ready) {
        code.column = value_column(ctx_, code.compiled, history_);
        code.column_ready = true;
    }
    if (n < 1 || n > history_count_) return 0;
    return code.column[static_cast<std::size_t>(n - 1)];
}

std::int32_t CandidateValues::value_on(int handle, const DrawView& view) const {
    return duzuvad::value(ctx_, codes_[static_cast<std::size_t>(handle)]->compiled, view);
}

CandidateValues::Cost CandidateValues::cost(int handle) const {
    const Code& code = *codes_[static_cast<std::size_t>(handle)];
    if (code.shape == Shape::slow) return Cost::pseudo;
    if (code.shape == Shape::global_omission || code.series != Series::plain) return Cost::history;
    switch (code.compiled.base_id) {
        case Base::cmgs:
        case Base::nmzs:
        case Base::pd:
        case Base::lwr:
        case Base::ylhz:
            return Cost::history;
        default:
            break;
    }
    switch (code.shape) {
        case Shape::sum:
        case Shape::count:
        case Shape::hw:
        case Shape::aver:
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
