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

    // How a handle's value is found, cheapest first: from the numbers alone, from their shape,
    // from tables gathered out of the history, or on the pseudo-draw.
    enum class Cost : std::uint8_t { numbers, shape, history, pseudo };
    Cost cost(int handle) const;

    // The pseudo-draw (issue 9999998) holding the candidate's numbers, for formulas.
    DrawView pseudo_view(const Combination& c);
    const DrawView& history() const { return history_; }

private:
    enum class Shape : std::uint8_t {
        slow,
        sum,        // Σ w[x]
        count,      // popcount(mask & bits)
        deviation,  // max w[x]
        hw,
        aver,
        position,
        position_tail,
        line_sum,
        line_diff,
        global_omission,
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
    struct Code {
        CompiledIndicator compiled;
        Shape shape = Shape::slow;
        Series series = Series::plain;
        int a = 0;
        int b = 0;
        std::array<std::int32_t, 64> w{};
        std::uint64_t bits = 0;
        std::int64_t last_base = 0;        // base value of the newest history draw
        std::int64_t last_omission = 0;    // its omission
        std::unique_ptr<ValueTable> seen;  // the newest history draw of every base value
        std::vector<std::int32_t> column;  // values at draws 1..count, once asked for
        bool column_ready = false;
    };

    void shape_code(Code& code) const;
    std::int64_t base(const Code& code, const Combination& c) const;
    void write_pseudo(const Combination& c);

    IndicatorContext ctx_;
    DrawView history_;
    int history_count_ = 0;
    int k_ = 0;
    PseudoDrawHistory pseudo_;
    Combination written_{};
    bool written_valid_ = false;
    std::vector<std::unique_ptr<Code>> codes_;

    // Gathered once from the history.
    std::array<std::int32_t, 64> global_omission_{};
    std::array<std::int32_t, 64> nearest_before_{};  // distance to the previous draw's numbers
    std::uint64_t before_mask_ = 0;                  // numbers of the previous draw
    std::uint64_t neighbour_mask_ = 0;               // numbers next to one of them
    std::array<std::uint64_t, 3> heat_mask_{};       // cold, warm, hot numbers
};

}  // namespace duzuvad
