#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/draw_record.h"
#include "engine/data/draw_view.h"
#include "engine/formula/indicator_source.h"
#include "engine/indicators/indicator_values.h"
#include "engine/schemes/scheme_kinds.h"

namespace duzuvad {

// What a draw judges a kind's formulas against: its main numbers (hmsh, hmtd, and selfsh's
// column 2), its special numbers (lmsh, fqtd) or the last digits of its main numbers (hmsw).
std::vector<int> judged_numbers(SchemeKind kind, const IndicatorContext& ctx, const DrawRecord& r);

// Whether the value came in the draw: among its numbers, a tail digit 0..9 among its tails, or
// the custom indicator's value (selfsh; nothing came when the indicator failed).
bool value_came(SchemeKind kind, const std::vector<int>& numbers,
                const std::optional<std::int32_t>& indicator, std::int32_t v);

// Indicator values of one history, each code's column computed once on first use; any other view
// is served by the indicator engine directly.
class HistoryColumnSource : public IndicatorSource {
public:
    HistoryColumnSource(const IndicatorContext& context, const DrawView& history)
        : context_(context), history_(history) {}

    IndicatorSlot resolve(std::string_view code) const override;
    std::int32_t value(const IndicatorSlot& slot, const DrawView& view) const override;

private:
    struct Entry {
        CompiledIndicator code;
        std::vector<std::int32_t> column;
        bool computed = false;
    };
    const IndicatorContext& context_;
    DrawView history_;
    mutable std::map<std::string, int, std::less<>> ids_;
    mutable std::vector<Entry> entries_;
};

}  // namespace duzuvad
