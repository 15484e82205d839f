/*
 * Builds the filter helper's per-draw count series. count_series walks the history's records
 * 1..count, oldest first, and takes field 0 of each record as the issue. A counting lambda reads
 * the main fields 1..k, with k clamped to 0..kMaxPick by main_fields. The group and tail series
 * differ only in that lambda and in the upper bound they pass. Every series gets low 0 and high at
 * least 1, and its expression is left empty.
 */
#include "engine/analysis/helper_series.h"

#include <algorithm>

#include "engine/data/lottery_type.h"
#include "engine/filter/combination.h"

namespace duzuvad {
namespace {

// Main numbers sit in fields 1..K; a type table with a wild count cannot read past the record.
int main_fields(int main_count) {
    return std::clamp(main_count, 0, kMaxPick);
}

template <typename CountOf>
AnalysisSeries count_series(const DrawView& history, int high, CountOf count_of) {
    AnalysisSeries s;
    s.issues.reserve(static_cast<std::size_t>(std::max(history.count, 0)));
    s.values.reserve(s.issues.capacity());
    for (int n = 1; n <= history.count; ++n) {
        const DrawRecord& r = history.record_at(n);
        s.issues.push_back(r[0]);
        s.values.push_back(count_of(r));
    }
    s.low = 0;
    // A bound of 0 (no main fields, or an empty group or digit list) is raised to 1, so low..high
    // never collapses to a single value.
    s.high = std::max(high, 1);
    return s;
}

}  // namespace

AnalysisSeries group_count_series(const DrawView& history, int main_count,
                                  const std::vector<int>& group) {
    const int k = main_fields(main_count);
    // A draw cannot hold more group numbers than it has fields or than the group has members: for
    // k = 6 and a group of 3, high is 3.
    const int high = std::min(k, static_cast<int>(group.size()));
    return count_series(history, high, [&](const DrawRecord& r) {
        std::int32_t n = 0;
        for (int i = 1; i <= k; ++i)
            n += std::find(group.begin(), group.end(), r[static_cast<std::size_t>(i)]) !=
                 group.end();
        return n;
    });
}

AnalysisSeries tail_count_series(const DrawView& history, int main_count,
                                 const std::vector<int>& digits, bool count_once) {
    const int k = main_fields(main_count);
    // With count_once each listed digit adds at most 1, so for k = 5 and digits {0, 3} the most is
    // 2; without it, every field can end in a listed digit, so the most is k.
    const int high = count_once ? std::min(k, static_cast<int>(digits.size())) : k;
    return count_series(history, high, [&](const DrawRecord& r) {
        bool seen[10] = {};
        std::int32_t n = 0;
        for (int i = 1; i <= k; ++i) {
            // The truncating % gives −3 for −13, so adding 10 and taking % 10 again gives 7; tails
            // stay in 0..9 and seen[] is never indexed out of bounds.
            const int tail = ((r[static_cast<std::size_t>(i)] % 10) + 10) % 10;
            if (std::find(digits.begin(), digits.end(), tail) == digits.end()) continue;
            if (count_once && seen[tail]) continue;
            seen[tail] = true;
            ++n;
        }
        return n;
    });
}

std::string group_count_caption(const std::vector<int>& group) {
    std::string text = "号码组：";
    for (std::size_t i = 0; i < group.size(); ++i)
        text += (i ? " " : "") + two_digit(group[i]);
    return text + " 的出现奖号个数走势图（过滤助手）";
}

std::string tail_count_caption(const std::vector<int>& digits) {
    std::string text = "尾号组：";
    for (std::size_t i = 0; i < digits.size(); ++i)
        text += (i ? " " : "") + std::to_string(digits[i]);
    return text + " 的出现尾号个数走势图（过滤助手）";
}

}  // namespace duzuvad
