#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/filter/combination.h"
#include "engine/indicators/indicator_values.h"
#include "engine/indicators/pseudo_draw.h"
#include "engine/indicators/value_table.h"

namespace duzuvad {

// Values of indicator codes for candidate combinations, each taken as a draw appended after a
// fixed history, equal to value() on that pseudo-draw. What depends only on the history (the
// previous draw, the cold/hot window, the last draw of every value, global omissions) is gathered
// once, so a candidate's value is a few table lookups and never a walk back.
class CandidateValues {
public:
    // `history` holds draws 1..count; its current position is ignored.
    CandidateValues(const IndicatorContext& ctx, const DrawView& history);
    CandidateValues(const CandidateValues&) = delete;
    CandidateValues& operator=(const CandidateValues&) = delete;

    const IndicatorContext& context() const { return ctx_; }
    int history_count() const { return history_count_; }

    // A code made ready for candidates; returns its handle.
    int add(const CompiledIndicator& code);
    int add(std::string_view code) { return add(compile_indicator(code)); }

    // The value for a candidate. Codes without a quick form are evaluated on the pseudo-draw,
    // which is rewritten for that candidate first.
    std::int32_t value(int handle, const Combination& c);
    // The value at draw n of the history (1..count), computed for the whole column once.
    std::int32_t history_value(int handle, int n);
    // value() on any other view.
    std::int32_t value_on(int handle, const DrawView& view) const;

    // A quick value is a function of one whole number of the combination, its feature (a sum,
    // a count, a number at a position ...). Codes with equal features share one feature id.
    // Slow codes have feature -1.
    int feature(int handle) const { return codes_[static_cast<std::size_t>(handle)]->feature; }
    std::int64_t feature_value(int feature, const Combination& c) const;
    std::int32_t value_from_feature(int handle, std::int64_t f) const;
    // Every value the feature can take for K numbers from 1..top lies in lo..hi.
    struct Span {
        std::int64_t lo = 0;
        std::int64_t hi = 0;
    };
    Span feature_span(int feature) const;
    // Sums of per-number weights and counts of numbers in a set, the commonest features, for
    // callers that compute them in place.
    struct Additive {
        bool is_sum = false;
        bool is_count = false;
        std::array<std::int32_t, 64> w{};  // sum: Σ w[x]
        std::uint64_t bits = 0;            // count: popcount(mask & bits)
    };
    Additive additive(int feature) const;
    // The highest position a feature reads, or kWholeCombination when it reads them all.
    static constexpr int kWholeCombination = 99;
    int feature_reach(int feature) const;

    // How a handle's value is found, cheapest first: from the numbers alone, from their shape,
    // from tables gathered out of the history, or on the pseudo-draw.
    enum class Cost : std::uint8_t { numbers, shape, history, pseudo };
    Cost cost(int handle) const;

    // The pseudo-draw (issue 9999998) holding the candidate's numbers, for formulas.
    DrawView pseudo_view(const Combination& c);
    const DrawView& history() const { return history_; }

private:
    enum class Shape : std::uint8_t {
        sum,        // Σ w[x]
        count,      // popcount(mask & bits)
        deviation,  // max(0, max w[x])
        position,
        position_tail,
        line_sum,
        line_diff,
        tails,
        ones,
        ac,
        zdjj,
        zxjj,
        jjgs,
        pairs,
        maxlh,
        spread,
    };
    // What turns the feature into the base value before the series applies.
    enum class Post : std::uint8_t { none, tail, average, global_omission };
    struct Feature {
        Shape shape = Shape::sum;
        int a = 0;
        int b = 0;
        std::uint64_t bits = 0;
        std::array<std::int32_t, 64> w{};
        bool operator==(const Feature&) const = default;
    };
    struct Code {
        CompiledIndicator compiled;
        int feature = -1;
        Post post = Post::none;
        Series series = Series::plain;
        std::int64_t last_base = 0;        // base value of the newest history draw
        std::int64_t last_omission = 0;    // its omission
        std::unique_ptr<ValueTable> seen;  // the newest history draw of every base value
        std::vector<std::int32_t> column;  // values at draws 1..count, once asked for
        bool column_ready = false;
        bool history_based = false;
    };

    // The feature and post step of a quick code, or false for a slow one.
    bool shape_code(const CompiledIndicator& ci, Feature& f, Post& post, bool& history_based) const;
    void write_pseudo(const Combination& c);

    IndicatorContext ctx_;
    DrawView history_;
    int history_count_ = 0;
    int k_ = 0;
    PseudoDrawHistory pseudo_;
    Combination written_{};
    bool written_valid_ = false;
    std::vector<std::unique_ptr<Code>> codes_;
    std::vector<Feature> features_;
    // Base columns over the history, shared by the codes of one base.
    std::vector<std::pair<CompiledIndicator, std::vector<std::int32_t>>> base_columns_;
    const std::vector<std::int32_t>& base_column(const CompiledIndicator& plain);

    // Gathered once from the history.
    std::array<std::int32_t, 64> global_omission_{};
    std::array<std::int32_t, 64> nearest_before_{};  // distance to the previous draw's numbers
    std::uint64_t before_mask_ = 0;                  // numbers of the previous draw
    std::uint64_t neighbour_mask_ = 0;               // numbers next to one of them
    std::array<std::uint64_t, 3> heat_mask_{};       // cold, warm, hot numbers
};

}  // namespace duzuvad
