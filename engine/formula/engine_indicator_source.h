#pragma once

#include "engine/formula/indicator_source.h"
#include "engine/indicators/indicator_values.h"

namespace duzuvad {

// Formula codes read through the indicator engine: catalogue codes, "test" and composite codes,
// compiled once when the formula is read. The context must outlive the source.
class EngineIndicatorSource : public IndicatorSource {
public:
    explicit EngineIndicatorSource(const IndicatorContext& context) : context_(context) {}

    IndicatorSlot resolve(std::string_view code) const override;
    std::int32_t value(const IndicatorSlot& slot, const DrawView& view) const override;

    const IndicatorContext& context() const { return context_; }

private:
    const IndicatorContext& context_;
};

}  // namespace duzuvad
