#include "engine/indicators/indicator_values.h"

// Stands in for the composite evaluator until it defines these two functions; remove this file
// then. Until that, every "c_" code is unknown.
namespace duzuvad {

std::shared_ptr<const CompositeIndicator> compile_composite(std::string_view) {
    return nullptr;
}

std::int32_t composite_value(const IndicatorContext&, const CompositeIndicator&, const DrawView&) {
    return kUnknownIndicatorValue;
}

}  // namespace duzuvad
