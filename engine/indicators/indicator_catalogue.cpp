#include "engine/indicators/indicator_catalogue.h"

namespace duzuvad {

std::int32_t RangeBound::resolve(const CurrentType&) const {
    return offset;
}

const std::vector<CatalogueEntry>& indicator_catalogue() {
    static const std::vector<CatalogueEntry> entries;
    return entries;
}

const CatalogueEntry* find_catalogue_entry(std::string_view) {
    return nullptr;
}

bool describe(const CurrentType&, std::string_view code, IndicatorDescriptor& current) {
    current.code = code;
    return false;
}

}  // namespace duzuvad
