#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/data/draw_view.h"

namespace duzuvad {

// An indicator code as a source resolved it when the formula was read. Only the source that made
// it (or another source of the same kind) knows what id and data mean.
struct IndicatorSlot {
    std::int64_t id = 0;
    std::shared_ptr<const void> data;
};

// Where formulas get the values of their indicator codes. Codes are resolved once, when a formula
// is read, and evaluated per draw.
class IndicatorSource {
public:
    virtual ~IndicatorSource() = default;
    virtual IndicatorSlot resolve(std::string_view code) const = 0;
    // The value of a resolved code for the view's current draw; -999 for an unknown code.
    virtual std::int32_t value(const IndicatorSlot& slot, const DrawView& view) const = 0;
};

}  // namespace duzuvad
