/*
 * Builds a list for each draw that orders the main numbers by how recently they appeared before
 * that draw. These lists are used to recode a stored history, or to map single numbers between
 * real values and ranks. recency_lists only reads the store. recode_history then rewrites the same
 * store in place and indexes lists up to record_count() - 1, so the lists must come from a store
 * with at least as many records.
 */
#include "engine/maintenance/data_transform.h"

#include <algorithm>

namespace duzuvad {

void shuffle_numbers(std::vector<int>& list, int b) {
    const int d = static_cast<int>(list.size());
    auto at = [&list](int pos) -> int& { return list[static_cast<std::size_t>(pos - 1)]; };
    if (b >= 1 && b <= d) std::swap(at(b), at(1));
    // For a list of one, the modulus d - 1 would be zero; for a list of two, the loop has no
    // steps.
    if (d <= 2) return;
    for (int t = 1; t <= d - 2; ++t) {
        int v = at(t);
        // Targets fall in 2..d: with d 5 and value 7 at t, target is 2 + 6 % 4 = 4.
        int target = 2 + (v - 1) % (d - 1);
        if (target < 1) target += d - 1;  // a number 0 would point before the list
        std::swap(at(t + 1), at(target));
    }
}

std::vector<std::vector<int>> recency_lists(const t_s_dm& store, const CurrentType& type,
                                            int style) {
    const int count = store.record_count();
    const int k_main = std::clamp(type.cur_zhgs, 0, kDrawFields - 1);
    std::vector<std::vector<int>> lists(static_cast<std::size_t>(count) + 1);
    // order holds the numbers seen so far, most recent first.
    std::vector<int> order;
    std::vector<bool> seen(256, false);
    for (int k = 1; k <= count; ++k) {
        // lists[k] is taken before draw k is folded into order, so it reflects draws 1..k-1 only.
        // Draw 1 gets the range in ascending order.
        std::vector<int> list = order;
        for (int x = type.cur_zh_from; x <= type.cur_zh_to; ++x)
            if (x >= 0 && x < 256 && !seen[static_cast<std::size_t>(x)]) list.push_back(x);
        // Style 1 keeps the list as built. Styles 2, 3 and 4 shuffle its first min(cur_zh_to,
        // size) entries with b = 1, 2 and 3.
        if (style >= 2 && style <= 4) {
            int d = std::min<int>(type.cur_zh_to, static_cast<int>(list.size()));
            std::vector<int> head(list.begin(), list.begin() + d);
            shuffle_numbers(head, style - 1);
            std::copy(head.begin(), head.end(), list.begin());
        }
        lists[static_cast<std::size_t>(k)] = std::move(list);

        // The drawn numbers, shuffled with b = 3 and with repeats dropped, move to the front;
        // every earlier number follows in its old order.
        std::vector<int> drawn(store.record(k).begin() + 1, store.record(k).begin() + 1 + k_main);
        shuffle_numbers(drawn, 3);
        std::vector<int> next;
        for (int x : drawn)
            if (std::find(next.begin(), next.end(), x) == next.end()) next.push_back(x);
        for (int x : order)
            if (std::find(drawn.begin(), drawn.end(), x) == drawn.end()) next.push_back(x);
        for (int x : drawn)
            if (x >= 0 && x < 256) seen[static_cast<std::size_t>(x)] = true;
        order = std::move(next);
    }
    return lists;
}

int real_number(const std::vector<int>& list, int recoded) {
    if (recoded < 1 || recoded > static_cast<int>(list.size())) return recoded;
    return list[static_cast<std::size_t>(recoded - 1)];
}

// Ranks are 1-based: in {7, 3, 9}, real 9 gives 3, and 5, which is not listed, comes back as 5.
int recoded_number(const std::vector<int>& list, int real) {
    auto it = std::find(list.begin(), list.end(), real);
    return it == list.end() ? real : static_cast<int>(it - list.begin()) + 1;
}

void recode_history(t_s_dm& store, const CurrentType& type,
                    const std::vector<std::vector<int>>& lists) {
    const int k_main = std::clamp(type.cur_zhgs, 0, kDrawFields - 1);
    // Record 1 is left as it is. Record k is recoded with lists[k - 1], and its main area is
    // sorted again.
    for (int k = store.record_count(); k >= 2; --k) {
        const std::vector<int>& list = lists[static_cast<std::size_t>(k - 1)];
        DrawRecord& rec = store.record_for_write(k);
        for (int i = 1; i <= k_main; ++i)
            rec[i] = recoded_number(list, rec[i]);
        std::sort(rec.begin() + 1, rec.begin() + 1 + k_main);
    }
}

}  // namespace duzuvad
