/*
 * Fills the paired store with main combinations plus special numbers, either by matching existing
 * main and special results or by random draws. Both functions check their inputs first and build
 * into a local PairedResults. That store is moved into the caller's store only on success, and
 * both then report the new count in the same status line.
 */
#include "engine/filter/pairing.h"

#include <algorithm>

namespace duzuvad {
namespace {

PairedEntry entry_of(const Combination& main, const SpecialResult& s, int per_result) {
    PairedEntry e;
    e.main = main;
    e.special_count = per_result;
    e.special = {s.first, s.second};
    return e;
}

std::string done_message(const PairedResults& paired) {
    return "超强组号  已得到双区组合数有" + std::to_string(paired.count()) + "个";
}

// Shuffles 1..top by swapping each position with a random one, then keeps the last k values
// sorted, so the k numbers are distinct. random_pairs checks beforehand that k does not exceed
// top.
std::vector<int> random_main(const CurrentType& type, const RandomBelow& random) {
    const int top = type.cur_zh_to, k = type.cur_zhgs;
    std::vector<int> numbers(static_cast<std::size_t>(top));
    for (int i = 0; i < top; ++i)
        numbers[static_cast<std::size_t>(i)] = i + 1;
    for (int i = 0; i < top; ++i)
        std::swap(numbers[static_cast<std::size_t>(i)],
                  numbers[static_cast<std::size_t>(random(top))]);
    std::vector<int> pick(numbers.end() - k, numbers.end());
    std::sort(pick.begin(), pick.end());
    return pick;
}

}  // namespace

PairingOutcome pair_results(const ResultStore& main, const SpecialResults& special,
                            PairingStyle style, const CurrentType& type, const RandomBelow& random,
                            PairedResults& paired) {
    const std::int64_t m = main.count(), s = special.count();
    // The limit is checked before any work is done. With every, m × s entries would result, and
    // the product is taken in 64 bits so two int counts cannot overflow.
    if ((style == PairingStyle::every && m * s > kMaxPairedEntries) || m > kMaxPairedEntries)
        return {false, kPairingLimitMessage};
    if (m == 0) return {false, kNoMainResultsMessage};
    if (s == 0)
        return {false, type.spec_label + "没有过滤结果，请先得出" + type.spec_label + "过滤结果"};
    PairedResults out;
    for (int i = 1; i <= main.count(); ++i) {
        const Combination c = main.at(i);
        switch (style) {
            case PairingStyle::in_order:
                // Cycles through the specials: with 3 of them, main results 1 to 4 take specials
                // 0, 1, 2 and 0.
                out.items.push_back(entry_of(
                    c, special.items[static_cast<std::size_t>((i - 1) % s)], special.per_result));
                break;
            case PairingStyle::random:
                out.items.push_back(entry_of(
                    c, special.items[static_cast<std::size_t>(random(static_cast<int>(s)))],
                    special.per_result));
                break;
            case PairingStyle::every:
                for (const SpecialResult& r : special.items)
                    out.items.push_back(entry_of(c, r, special.per_result));
                break;
        }
    }
    paired = std::move(out);
    return {true, done_message(paired)};
}

PairingOutcome random_pairs(const CurrentType& type, int n, const RandomBelow& random,
                            PairedResults& paired) {
    if (n > kMaxPairedEntries) return {false, kPairingLimitMessage};
    if (type.cur_zhgs < 1 || type.cur_zhgs > kMaxPick || type.cur_zh_to > kMaxPickTop ||
        type.cur_zhgs > type.cur_zh_to)
        return {false, "当前彩种的主号个数或取值范围不能组号（主号个数1到7，号码不超过49）"};
    const int from = type.cur_spec_from, range = type.cur_spec_to - type.cur_spec_from + 1;
    // An entry holds at most two special numbers, so other counts are clamped into 0..2.
    const int specials = std::clamp(type.cur_fhgs, 0, 2);
    if (specials > 0 && range < specials) return {false, "特别号的取值范围有误"};
    PairedResults out;
    for (int j = 0; j < n; ++j) {
        PairedEntry e;
        e.main = make_combination(random_main(type, random));
        e.special_count = specials;
        if (specials >= 1) {
            int a = random(range);
            e.special[0] = static_cast<std::uint8_t>(from + a);
            if (specials == 2) {
                // Drawing b below range - 1 and stepping past a keeps the two numbers distinct.
                // For example, with range 10, a 4 and a drawn 4, b becomes 5. The pair is then
                // stored smaller first.
                int b = random(range - 1);
                if (b >= a) ++b;
                e.special[0] = static_cast<std::uint8_t>(from + std::min(a, b));
                e.special[1] = static_cast<std::uint8_t>(from + std::max(a, b));
            }
        }
        out.items.push_back(e);
    }
    paired = std::move(out);
    return {true, done_message(paired)};
}

}  // namespace duzuvad
