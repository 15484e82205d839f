/*
 * Computes, for one compiled indicator, the values of a whole history at once, one per draw, with
 * draw t at index t-1. value_column chooses the path. Unknown codes fill with
 * kUnknownIndicatorValue, and composites fall back to the per-draw value(). Catalogue codes build
 * the base column, then derive amplitude, omission or omission amplitude from it. Cold/hot counts
 * and global omissions get their own running passes, because they depend on the numbers of earlier
 * draws rather than on one base value.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/indicators/base_indicators.h"
#include "engine/indicators/indicator_values.h"
#include "engine/indicators/value_table.h"

// The column API: one pass over the history, carrying what the per-draw walk back would find
// (the last draw of each value, the counts of the cold/hot window) from draw to draw.
namespace duzuvad {
namespace {

using Column = std::vector<std::int32_t>;

// Global omission of every main number of every draw, as rows of the type's positions.
std::vector<std::array<std::int32_t, kMaxMainNumbers>> global_omissions(const IndicatorContext& ctx,
                                                                        const DrawView& history) {
    // One row per draw, at index t-1.
    std::vector<std::array<std::int32_t, kMaxMainNumbers>> rows(
        static_cast<std::size_t>(history.count));
    ValueTable last_seen(0);  // draw numbers start at 1, so 0 means never
    for (int t = 1; t <= history.count; ++t) {
        AreaNumbers n = main_numbers(ctx, history.record_at(t));
        auto& row = rows[static_cast<std::size_t>(t - 1)];
        for (int i = 0; i < n.count; ++i) {
            // A number last seen at draw 4 gives 9 - 1 - 4 = 4 at draw 9; a number never seen
            // gives t - 1.
            std::int32_t last = last_seen.get(n.v[i]);
            row[i] = last > 0 ? t - 1 - last : t - 1;
        }
        // Updated only after the whole row, so every number of draw t is measured against earlier
        // draws only.
        for (int i = 0; i < n.count; ++i)
            last_seen.at(n.v[i]) = t;
    }
    return rows;
}

// Counts the main numbers of draw t whose occurrence count over the window, classed by heat_of,
// equals heat.
Column heat_column(const IndicatorContext& ctx, const DrawView& history, int heat) {
    Column out(static_cast<std::size_t>(history.count));
    const std::int64_t qs = ctx.coldhot.qs;
    ValueTable seen(0);
    auto add_draw = [&](int t, int delta) {
        AreaNumbers n = main_numbers(ctx, history.record_at(t));
        for (int i = 0; i < n.count; ++i)
            seen.at(n.v[i]) += delta;
    };
    for (int t = 1; t <= history.count; ++t) {
        // The window of draw t is draws t - qs .. t - 1.
        if (qs > 0 && t > 1) {
            add_draw(t - 1, 1);
            if (t - 1 - qs >= 1) add_draw(static_cast<int>(t - 1 - qs), -1);
        }
        AreaNumbers n = main_numbers(ctx, history.record_at(t));
        std::int32_t matching = 0;
        for (int i = 0; i < n.count; ++i)
            if (static_cast<int>(
                    heat_of(seen.get(n.v[i]), ctx.coldhot.coldcs, ctx.coldhot.hotcs)) == heat)
                ++matching;
        out[static_cast<std::size_t>(t - 1)] = matching;
    }
    return out;
}

Column base_column(const IndicatorContext& ctx, const CompiledIndicator& code,
                   const DrawView& history) {
    // Cold/warm/hot counts take their class from a.
    if (code.base_id == Base::lwr) return heat_column(ctx, history, code.a);
    Column out(static_cast<std::size_t>(history.count));
    // Sums every position's global omission per draw in 64 bits before narrowing.
    if (code.base_id == Base::ylhz) {
        auto rows = global_omissions(ctx, history);
        const int count = ctx.main_count();
        for (std::size_t t = 0; t < rows.size(); ++t) {
            std::int64_t s = 0;
            for (int i = 0; i < count; ++i)
                s += rows[t][i];
            out[t] = static_cast<std::int32_t>(s);
        }
        return out;
    }
    for (int t = 1; t <= history.count; ++t)
        out[static_cast<std::size_t>(t - 1)] =
            base_value(ctx, code.base_id, code.a, code.b, history.at(t));
    return out;
}

}  // namespace

// The first value is compared with 0, so [4, 9, 6] gives [4, 5, 3]. The difference is taken in 64
// bits, so it cannot overflow 32-bit values.
Column amplitude_column(const Column& xs) {
    Column out(xs.size());
    for (std::size_t t = 0; t < xs.size(); ++t) {
        std::int64_t before = t > 0 ? xs[t - 1] : 0;
        out[t] = static_cast<std::int32_t>(std::llabs(xs[t] - before));
    }
    return out;
}

// [5, 7, 5] gives [0, 1, 1]: the first sighting yields the number of draws before it, and a repeat
// yields the draws between the two sightings.
Column omission_column(const Column& xs) {
    Column out(xs.size());
    ValueTable last_seen(0);
    for (std::size_t t = 0; t < xs.size(); ++t) {
        const auto draw = static_cast<std::int32_t>(t + 1);
        std::int32_t last = last_seen.get(xs[t]);
        out[t] = last > 0 ? draw - 1 - last : draw - 1;
        last_seen.at(xs[t]) = draw;
    }
    return out;
}

Column omission_amplitude_column(const Column& xs) {
    return amplitude_column(omission_column(xs));
}

std::vector<std::int32_t> value_column(const IndicatorContext& ctx, const CompiledIndicator& code,
                                       const DrawView& history) {
    // A negative count is treated as an empty history.
    const int count = std::max(history.count, 0);
    if (count == 0) return {};
    if (code.kind == CompiledIndicator::unknown)
        return Column(static_cast<std::size_t>(count), kUnknownIndicatorValue);
    // Composites have no column form, so each draw is evaluated on its own.
    if (code.kind == CompiledIndicator::composite) {
        Column out(static_cast<std::size_t>(count));
        for (int t = 1; t <= count; ++t)
            out[static_cast<std::size_t>(t - 1)] = value(ctx, code, history.at(t));
        return out;
    }
    switch (code.series) {
        case Series::plain:
            return base_column(ctx, code, history);
        case Series::amplitude:
            return amplitude_column(base_column(ctx, code, history));
        case Series::omission:
            return omission_column(base_column(ctx, code, history));
        case Series::omission_amplitude:
            return omission_amplitude_column(base_column(ctx, code, history));
        case Series::global_omission: {
            Column out(static_cast<std::size_t>(count), 0);
            // A position outside 1..main_count yields all zeros, the same value that value()
            // returns per draw.
            if (code.a < 1 || code.a > ctx.main_count()) return out;
            auto rows = global_omissions(ctx, history);
            for (std::size_t t = 0; t < rows.size(); ++t)
                out[t] = rows[t][static_cast<std::size_t>(code.a - 1)];
            return out;
        }
    }
    // Reached only for a series value outside the enum.
    return Column(static_cast<std::size_t>(count), kUnknownIndicatorValue);
}

}  // namespace duzuvad
