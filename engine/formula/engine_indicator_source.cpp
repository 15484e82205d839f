/*
 * Compiles each formula code through the indicator engine and reads it back per draw.
 */
#include "engine/formula/engine_indicator_source.h"

namespace duzuvad {

IndicatorSlot EngineIndicatorSource::resolve(std::string_view code) const {
    return {0, std::make_shared<const CompiledIndicator>(compile_indicator(code))};
}

std::int32_t EngineIndicatorSource::value(const IndicatorSlot& slot, const DrawView& view) const {
    const auto* code = static_cast<const CompiledIndicator*>(slot.data.get());
    // A slot without compiled code yields kUnknownIndicatorValue.
    if (!code) return kUnknownIndicatorValue;
    return duzuvad::value(context_, *code, view);
}

}  // namespace duzuvad
