/*
 * Compiles an indicator code into a CompiledIndicator and evaluates it for one draw view, together
 * with the context that evaluation reads. Compiling tries the catalogue, then the literal "test",
 * then a composite parse. value() dispatches on kind and series; the amplitude and omission
 * helpers receive the base evaluator to apply to the view.
 */
#include "engine/indicators/indicator_values.h"

#include <algorithm>

#include "engine/indicators/base_indicators.h"

namespace duzuvad {

// Cells are numbered 1..kMatrixCells in order.
MatrixCells regular_matrix_cells() {
    MatrixCells cells{};
    for (int k = 0; k < kMatrixCells; ++k)
        cells[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k + 1);
    return cells;
}

IndicatorContext::IndicatorContext(const CurrentType& current, const ColdHotSettings& settings)
    : type(current), coldhot(settings) {
    // Partitions reflect the highest main number of the type given at construction.
    partitions.build(current.cur_zh_to);
}

int IndicatorContext::main_count() const {
    // Clamped so the count can index arrays sized kMaxMainNumbers.
    return std::clamp(type.cur_zhgs, 0, kMaxMainNumbers);
}

int IndicatorContext::special_count() const {
    return std::clamp(type.cur_fhgs, 0, kMaxSpecialNumbers);
}

// A catalogue match takes precedence over a composite parse of the same text.
CompiledIndicator compile_indicator(std::string_view code) {
    CompiledIndicator c;
    if (const CatalogueEntry* e = find_catalogue_entry(code)) {
        c.kind = CompiledIndicator::base;
        c.base_id = e->base;
        c.series = e->series;
        c.a = e->a;
        c.b = e->b;
    } else if (code == "test") {
        c.kind = CompiledIndicator::base;
        c.base_id = Base::test;
    } else {
        // A composite prefix counts wherever it stands in the code, not only at its start.
        c.composite_code = compile_composite(code);
        // When the parse yields nothing, kind keeps its default.
        if (c.composite_code) c.kind = CompiledIndicator::composite;
    }
    return c;
}

std::int32_t value(const IndicatorContext& ctx, const CompiledIndicator& code,
                   const DrawView& view) {
    // Unknown codes are checked before the view, so they report kUnknownIndicatorValue even for an
    // invalid view, which otherwise yields 0.
    if (!code.known()) return kUnknownIndicatorValue;
    if (!view.valid()) return 0;
    if (code.kind == CompiledIndicator::composite)
        return composite_value(ctx, *code.composite_code, view);
    // The helpers receive this evaluator so they can apply the base quantity to the view.
    auto base = [&](const DrawView& v) { return base_value(ctx, code.base_id, code.a, code.b, v); };
    switch (code.series) {
        case Series::plain:
            return base(view);
        case Series::amplitude:
            return amplitude_of(view, base);
        case Series::omission:
            return omission_of(view, base);
        case Series::omission_amplitude:
            return omission_amplitude_of(view, base);
        case Series::global_omission: {
            AreaNumbers n = main_numbers(ctx, view.record());
            // A position the type does not have has no number to look for.
            if (code.a < 1 || code.a > n.count) return 0;
            return global_omission(ctx, view, n.v[code.a - 1]);
        }
    }
    return kUnknownIndicatorValue;
}

// Compiles on every call; for many draws, compile once, or use value_column.
std::int32_t value(const IndicatorContext& ctx, std::string_view code, const DrawView& view) {
    return value(ctx, compile_indicator(code), view);
}

}  // namespace duzuvad
