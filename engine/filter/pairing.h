#pragma once

#include <string>

#include "engine/filter/filter_run.h"
#include "engine/filter/result_store.h"
#include "engine/filter/special_results.h"

namespace duzuvad {

// "顺序匹配", "随机匹配", "全组合匹配".
enum class PairingStyle : unsigned char { in_order, random, every };

struct PairingOutcome {
    bool ok = false;
    std::string message;  // the refusal, or the status line
};

// "开始匹配": main results with special results into the paired store, which keeps its content
// when the pairing is refused.
PairingOutcome pair_results(const ResultStore& main, const SpecialResults& special,
                            PairingStyle style, const CurrentType& type, const RandomBelow& random,
                            PairedResults& paired);

// "机选组号" on the paired page: n entries of K random main numbers and random special numbers.
PairingOutcome random_pairs(const CurrentType& type, int n, const RandomBelow& random,
                            PairedResults& paired);

inline constexpr const char* kPairingLimitMessage =
    "双区组合后得到的注数不能超过50000条，请缩小过滤范围";
inline constexpr const char* kNoMainResultsMessage =
    "主区没有过滤结果，请先在主区号码中得出过滤结果";

}  // namespace duzuvad
