/*
 * Checks the type editor's boxes and writes them into a type row, and picks the special-area pages
 * a type shows. The row changes only after every box parses and every check passes.
 */
#include "engine/data/type_editing.h"

#include "engine/data/number_text.h"

namespace duzuvad {
namespace {

struct Box {
    const std::string& text;
    int low;
    int high;
    const char* what;
};

}  // namespace

std::string apply_type_row(const TypeRowInput& in, tcpstyle& row) {
    const Box boxes[] = {
        {in.zhgs, 1, 7, "主号个数"},
        {in.fhgs, 0, 7, "特别号个数"},
        {in.zh_from, 0, kMaxTypeNumber, "主号取值范围"},
        {in.zh_to, 0, kMaxTypeNumber, "主号取值范围"},
        {in.spec_from, 0, kMaxTypeNumber, "特别号取值范围"},
        {in.spec_to, 0, kMaxTypeNumber, "特别号取值范围"},
    };
    int v[6] = {};
    // The first failing box is reported. The special boxes are checked even when the type has no
    // specials.
    for (int i = 0; i < 6; ++i) {
        std::optional<int> n = parse_whole_number(boxes[i].text);
        if (!n) return not_a_number_message(boxes[i].text);
        if (*n < boxes[i].low || *n > boxes[i].high)
            return std::string(boxes[i].what) + "应在" + std::to_string(boxes[i].low) + "到" +
                   std::to_string(boxes[i].high) + "之间";
        v[i] = *n;
    }
    const int zhgs = v[0];
    const int fhgs = in.hasspec ? v[1] : 0;
    // A range must hold as many numbers as are drawn from it: 1..33 takes 6, while 1..5 cannot.
    if (v[2] > v[3] || zhgs > v[3] - v[2] + 1) return "主号取值范围容纳不下" + in.zhgs + "个主号";
    if (in.hasspec && (v[4] > v[5] || fhgs > v[5] - v[4] + 1))
        return "特别号取值范围容纳不下" + in.fhgs + "个特别号";
    // 7 main plus 2 special is allowed, 7 plus 3 is not.
    if (zhgs + fhgs > kMaxNumbersPerDraw)
        return "主号与特别号合计不能超过" + std::to_string(kMaxNumbersPerDraw) + "个";

    row.zhgs = static_cast<std::uint8_t>(zhgs);
    row.fhgs = static_cast<std::uint8_t>(fhgs);
    row.name = in.name;
    row.hasspec = in.hasspec ? 1 : 0;
    row.zh_from = static_cast<std::uint8_t>(v[2]);
    row.zh_to = static_cast<std::uint8_t>(v[3]);
    row.spec_from = static_cast<std::uint8_t>(v[4]);
    row.spec_to = static_cast<std::uint8_t>(v[5]);
    row.ltorsz = in.lotto ? 1 : 0;
    return {};
}

SpecialPages special_pages_for(int fhgs, const std::string& spec_label) {
    SpecialPages p;
    // fhgs 1 turns on blue_filter, both_match and second_kill only; fhgs 2 turns on all but
    // blue_filter.
    if (fhgs >= 0 && fhgs <= 2) {
        p.blue_filter = fhgs == 1;
        p.second_filter = fhgs == 2;
        p.both_match = fhgs != 0;
        p.second_banker = fhgs == 2;
        p.second_kill = fhgs != 0;
    }
    if (spec_label == "特别号") p.both_match = false;
    return p;
}

}  // namespace duzuvad
