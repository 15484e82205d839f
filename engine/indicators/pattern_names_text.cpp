#include "engine/indicators/pattern_names_text.h"

#include <string>
#include <vector>

#include "engine/indicators/composite_indicator.h"

namespace duzuvad {
namespace {

// The pattern types come in pairs per family: the even type is ordered (单选), the odd one
// unordered (组选).
constexpr int kLastPatternType = 13;

void append_block(std::string& text, const char* title, int formula_count, bool unordered) {
    text += title;
    text += '\n';
    for (int type = unordered ? 1 : 0; type <= kLastPatternType; type += 2) {
        const std::vector<std::string> names = pattern_names(formula_count, type);
        for (std::size_t value = 0; value < names.size(); ++value)
            text += "      " + std::to_string(value) + "=  " + names[value];
        text += '\n';
    }
    text += '\n';
}

}  // namespace

std::string pattern_names_text() {
    std::string text;
    append_block(text, "两个指标组合的单选形态", 2, false);
    append_block(text, "两个指标组合的组选形态", 2, true);
    append_block(text, "三个指标组合的单选形态", 3, false);
    append_block(text, "三个指标组合的组选形态", 3, true);
    return text;
}

}  // namespace duzuvad
