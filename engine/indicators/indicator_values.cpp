#include "engine/indicators/indicator_values.h"

namespace duzuvad {

IndicatorContext::IndicatorContext(const CurrentType& current, const ColdHotSettings& settings)
    : type(current), coldhot(settings) {
    partitions.build(current.cur_zh_to);
}

int IndicatorContext::main_count() const {
    return type.cur_zhgs < 0                 ? 0
           : type.cur_zhgs > kMaxMainNumbers ? kMaxMainNumbers
                                             : type.cur_zhgs;
}

int IndicatorContext::special_count() const {
    return type.cur_fhgs < 0                    ? 0
           : type.cur_fhgs > kMaxSpecialNumbers ? kMaxSpecialNumbers
                                                : type.cur_fhgs;
}

CompiledIndicator compile_indicator(std::string_view) {
    return {};
}

std::int32_t value(const IndicatorContext&, const CompiledIndicator&, const DrawView&) {
    return kUnknownIndicatorValue;
}

std::int32_t value(const IndicatorContext& ctx, std::string_view code, const DrawView& view) {
    return value(ctx, compile_indicator(code), view);
}

std::vector<std::int32_t> value_column(const IndicatorContext& ctx, const CompiledIndicator& code,
                                       const DrawView& history) {
    std::vector<std::int32_t> out;
    for (int n = 1; n <= history.count; ++n)
        out.push_back(value(ctx, code, history.at(n)));
    return out;
}

}  // namespace duzuvad
