#pragma once

#include <string>
#include <vector>

#include "engine/data/draw_store.h"
#include "engine/data/lottery_type.h"

namespace duzuvad {

// "选号区红号个数应为" + n + "个": the picks of a selection row must number exactly n.
std::string predict_count_message(int n);

// "将选号导入到预测区": the picks become the main numbers of the predict draw (issue 9999999),
// ascending, with special numbers 1..S. A stored predict draw is cleared and rewritten, else one
// is appended at the end. Picks of another count than cur_zhgs, or outside the main range, or
// repeated, change nothing and give the message; empty on success. The cursor is restored.
std::string import_predict_draw(t_s_dm& store, const CurrentType& type, std::vector<int> picks);

// "清除预测区": removes the predict draw (and only it); false when there was none. The cursor
// stays on the same draw where it can.
bool remove_predict_draw(t_s_dm& store);

}  // namespace duzuvad
