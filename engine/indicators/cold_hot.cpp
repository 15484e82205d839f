#include "engine/indicators/cold_hot.h"

namespace duzuvad {

bool classify_cold_hot(const CurrentType&, const ColdHotSettings&, const DrawView&, std::int32_t,
                       ColdHotLists& lists) {
    lists = {};
    return false;
}

}  // namespace duzuvad
