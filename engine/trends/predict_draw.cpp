/*
 * Writes or removes the predict draw, the record with issue kPredictIssue. Both functions search
 * the store by issue and then put the store's cursor back where they found it, clamped to the
 * records left.
 */
#include "engine/trends/predict_draw.h"

#include <algorithm>

namespace duzuvad {

std::string predict_count_message(int n) {
    return "选号区红号个数应为" + std::to_string(n) + "个";
}

// Sorting first lets the range check report the smallest bad pick and lets duplicates be found as
// neighbours. The store is changed only after every check has passed.
std::string import_predict_draw(t_s_dm& store, const CurrentType& type, std::vector<int> picks) {
    if (static_cast<int>(picks.size()) != type.cur_zhgs)
        return predict_count_message(type.cur_zhgs);
    std::sort(picks.begin(), picks.end());
    for (std::size_t i = 0; i < picks.size(); ++i) {
        const int n = picks[i];
        if (n < type.cur_zh_from || n > type.cur_zh_to)
            return "号码" + std::to_string(n) + "超出" + std::to_string(type.cur_zh_from) + "到" +
                   std::to_string(type.cur_zh_to) + "的范围";
        if (i > 0 && picks[i - 1] == n) return "号码" + std::to_string(n) + "重复";
    }
    // The cursor is saved before seek_issue and append, because both can move it.
    const int kept = store.rec_no();
    if (!store.seek_issue(kPredictIssue)) store.append();
    DrawRecord& r = store.record_for_write(store.rec_no());
    r = DrawRecord{};
    r[0] = kPredictIssue;
    const int main_count = std::min(type.cur_zhgs, kDrawFields - 1);
    for (int i = 0; i < main_count; ++i)
        r[static_cast<std::size_t>(1 + i)] = picks[static_cast<std::size_t>(i)];
    for (int j = 0; j < type.cur_fhgs && 1 + main_count + j < kDrawFields; ++j)
        r[static_cast<std::size_t>(1 + main_count + j)] = j + 1;
    store.go_to(std::clamp(kept, 1, store.record_count()));
    return {};
}

// With no predict draw the cursor returns to kept unchanged. After a deletion it is clamped, since
// the record count has shrunk.
bool remove_predict_draw(t_s_dm& store) {
    const int kept = store.rec_no();
    if (!store.seek_issue(kPredictIssue)) {
        store.go_to(kept);
        return false;
    }
    store.delete_current(false);
    store.go_to(std::clamp(kept, 1, store.record_count()));
    return true;
}

}  // namespace duzuvad
