#pragma once

#include <string>

#include "engine/data/draw_record.h"

namespace duzuvad {

// The numbers of a draw as the conversion grids show them, each two digits followed by " ".
struct ConversionDrawTexts {
    std::string numbers;   // "开奖号"
    std::string specials;  // the special-number column of the kill grids; empty in the table
};

// `split` (the kill grids) keeps the special numbers in their own column so nothing shows twice;
// otherwise (the conversion table) they follow the main numbers after a "-", which a type without
// special numbers does not get.
ConversionDrawTexts conversion_draw_texts(const DrawRecord& record, int mains, int specials,
                                          bool split);

}  // namespace duzuvad
