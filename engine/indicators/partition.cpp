/*
 * Splits the main range 1..top into k = 2..15 nearly equal parts and prints those parts as the
 * settings text. build must run first. Until then every bound is 0, part_of finds no part, and
 * each part prints as <1..0>.
 */
#include "engine/indicators/partition.h"

namespace duzuvad {

void PartitionTables::build(int cur_zh_to) {
    top = cur_zh_to;
    for (int k = kMinParts; k <= kMaxParts; ++k) {
        // With top 33 and k 5, q is 6 and r is 3. Parts 3..5 each get one extra number, so the
        // bounds are 0, 6, 12, 19, 26, 33.
        int q = cur_zh_to / k;
        int r = cur_zh_to % k;
        bounds[k][0] = 0;
        for (int p = 1; p <= k; ++p)
            bounds[k][p] = bounds[k][p - 1] + q + (p > k - r ? 1 : 0);
    }
}

int PartitionTables::part_of(int k, int x) const {
    if (k < kMinParts || k > kMaxParts) return 0;
    for (int p = 1; p <= k; ++p)
        if (bounds[k][p - 1] < x && x <= bounds[k][p]) return p;
    return 0;
}

std::string chinese_number(int n) {
    static const char* const digits[] = {"零", "一", "二", "三", "四",
                                         "五", "六", "七", "八", "九"};
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 10) return digits[n];
    // From 20 up the tens digit leads: 15 gives 十五, 20 gives 二十, 37 gives 三十七.
    std::string s = n >= 20 ? std::string(digits[n / 10]) + "十" : std::string("十");
    if (n % 10 != 0) s += digits[n % 10];
    return s;
}

std::string partition_description(const PartitionTables& tables) {
    std::string text;
    for (int k = kMinParts; k <= kMaxParts; ++k) {
        text += "(" + chinese_number(k) + "区的分区设定)\n";
        for (int p = 1; p <= k; ++p) {
            if (p > 1) text += std::string(p <= 5 ? 10 : 9, ' ');
            std::string name = k == 2 ? (p == 1 ? "小区" : "大区") : chinese_number(p) + "区";
            text += name + "<" + std::to_string(tables.low(k, p)) + ".." +
                    std::to_string(tables.high(k, p)) + ">";
        }
        text += "\n\n";
    }
    return text;
}

}  // namespace duzuvad
