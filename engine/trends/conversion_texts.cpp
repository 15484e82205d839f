/*
 * Formats a draw's numbers for the conversion grids by reading the main numbers from field 1
 * onward, then either keeping the special numbers apart or appending them after a "-".
 */
#include "engine/trends/conversion_texts.h"

#include "engine/data/lottery_type.h"

namespace duzuvad {

namespace {

std::string numbers_text(const DrawRecord& record, int first_field, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += two_digit(record[static_cast<std::size_t>(first_field + i)]) + " ";
    return text;
}

}  // namespace

ConversionDrawTexts conversion_draw_texts(const DrawRecord& record, int mains, int specials,
                                          bool split) {
    ConversionDrawTexts t;
    t.numbers = numbers_text(record, 1, mains);
    // Special numbers start right after the mains; for example, 5 mains and 2 specials read fields
    // 6 and 7.
    std::string special = specials > 0 ? numbers_text(record, 1 + mains, specials) : std::string();
    if (split)
        t.specials = std::move(special);
    else if (specials > 0)
        t.numbers += "-" + special;
    return t;
}

}  // namespace duzuvad
