#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/data/lottery_type.h"
#include "engine/indicators/cold_hot.h"
#include "engine/indicators/indicator_catalogue.h"
#include "engine/indicators/partition.h"

namespace duzuvad {

// The value of a code that is neither in the catalogue, nor "test", nor a known composite code.
inline constexpr std::int32_t kUnknownIndicatorValue = -999;

// Main and special positions a code can name (z_num1..z_num7, f_num1..f_num7).
inline constexpr int kMaxMainNumbers = 7;
inline constexpr int kMaxSpecialNumbers = 7;

// The order the matrix codes lay the numbers out in: a matrix of `cols` columns has in cell
// (row i, column j) the number cells[i * cols + j]; kEmptyMatrixCell marks a cell without one.
inline constexpr int kMatrixCells = 100;
inline constexpr std::uint8_t kEmptyMatrixCell = 99;
using MatrixCells = std::array<std::uint8_t, kMatrixCells>;
// Cell k (from 0) holds k + 1.
MatrixCells regular_matrix_cells();

// Everything besides the draws that a value depends on. Build it from the current type and the
// cold/hot settings; rebuild it after a type switch or a settings change.
struct IndicatorContext {
    IndicatorContext() = default;
    IndicatorContext(const CurrentType& current, const ColdHotSettings& settings);

    CurrentType type;
    PartitionTables partitions;  // over 1..cur_zh_to
    ColdHotSettings coldhot;
    MatrixCells matrix = regular_matrix_cells();  // the filter's matrix order

    // Positions actually read from a draw: the type's counts, kept within 0..7 so that a damaged
    // type row never reaches past the number fields.
    int main_count() const;
    int special_count() const;
};

// The compiled form of a "c_..." code; defined by the composite evaluator.
struct CompositeIndicator;

// A code resolved once, then evaluated per draw without any string work.
struct CompiledIndicator {
    enum Kind : std::uint8_t { unknown, base, composite };
    Kind kind = unknown;
    Base base_id = Base::hz;
    Series series = Series::plain;
    std::int8_t a = 0;
    std::int8_t b = 0;
    std::shared_ptr<const CompositeIndicator> composite_code;

    bool known() const { return kind != unknown; }
};

// Catalogue codes, "test" (working field 10) and composite codes; anything else compiles to
// unknown. Codes are compared exactly.
CompiledIndicator compile_indicator(std::string_view code);

// The value of the code for the view's current draw; the draws before it are its history. A
// pseudo-draw is simply the last record of the view. Unknown codes give -999; a view without a
// current draw gives 0 for every known code.
std::int32_t value(const IndicatorContext& ctx, const CompiledIndicator& code,
                   const DrawView& view);
std::int32_t value(const IndicatorContext& ctx, std::string_view code, const DrawView& view);

// The values of the code for draws 1..history.count (element n - 1 is draw n) in one pass;
// omission-type series cost linear time. Equal to value() at every draw.
std::vector<std::int32_t> value_column(const IndicatorContext& ctx, const CompiledIndicator& code,
                                       const DrawView& history);

// Dispatch point for composite codes, implemented by the composite evaluator: compile returns
// nullptr for a code it does not know (which then evaluates to -999).
std::shared_ptr<const CompositeIndicator> compile_composite(std::string_view code);
std::int32_t composite_value(const IndicatorContext& ctx, const CompositeIndicator& code,
                             const DrawView& view);

// 1 counts as prime, 0 and negative numbers do not.
bool is_prime(std::int64_t x);

// Derived series of any per-draw function f(const DrawView&) -> int32, walking back through the
// view (the cost grows with the omission found).
// Amplitude: |f(this) - f(previous)|, the previous counting as 0 at the first draw.
template <class F>
std::int32_t amplitude_of(const DrawView& view, F&& f) {
    std::int64_t now = f(view);
    std::int64_t before = view.current > 1 ? std::int64_t{f(view.back(1))} : 0;
    return static_cast<std::int32_t>(std::llabs(now - before));
}

// Omission: draws passed, walking back from the previous draw, before one with the same value;
// the number of earlier draws when none has it.
template <class F>
std::int32_t omission_of(const DrawView& view, F&& f) {
    std::int32_t now = f(view);
    for (int n = view.current - 1; n >= 1; --n)
        if (f(view.at(n)) == now) return view.current - 1 - n;
    return view.current > 1 ? view.current - 1 : 0;
}

template <class F>
std::int32_t omission_amplitude_of(const DrawView& view, F&& f) {
    std::int64_t now = omission_of(view, f);
    std::int64_t before = view.current > 1 ? std::int64_t{omission_of(view.back(1), f)} : 0;
    return static_cast<std::int32_t>(std::llabs(now - before));
}

// The same series over a whole column of values (element n - 1 for draw n), in linear time.
std::vector<std::int32_t> amplitude_column(const std::vector<std::int32_t>& xs);
std::vector<std::int32_t> omission_column(const std::vector<std::int32_t>& xs);
std::vector<std::int32_t> omission_amplitude_column(const std::vector<std::int32_t>& xs);

}  // namespace duzuvad
