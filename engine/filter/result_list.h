#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/draw_store.h"
#include "engine/data/lottery_type.h"
#include "engine/filter/result_files.h"
#include "engine/filter/result_store.h"
#include "engine/filter/special_results.h"

namespace duzuvad {

// Paging of the main grid: 10000 results a page.
inline constexpr int kResultsPerPage = 10000;
int result_page_count(int count);
// Global indices shown on page p (1-based): first..last, empty when last < first.
struct PageRows {
    int first = 1;
    int last = 0;
};
PageRows result_page_rows(int count, int page);
// The result at a grid row of a page (row 1 is the first result of the page).
inline int result_index(int page, int row) {
    return row + (page - 1) * kResultsPerPage;
}

std::string main_result_status(int count);  // status bar after a display
std::string result_total_label(int count);  // "投注结果：共n注"
std::string result_page_label(int page, int pages);
std::string result_row_label(int index);                  // "第i条"
std::string run_status(long long elapsed_ms, int count);  // after a plain/rotation/random run

// A combination typed as "01-02-03-04-05": the count, the range and repeats are checked, and the
// numbers come back ascending.
struct TypedCombination {
    std::optional<Combination> combination;
    std::string message;
};
TypedCombination parse_typed_combination(std::string_view text, int count, NumberRange range);

// The removal list ("滤除组号"): lines of two-digit numbers separated by single spaces.
struct RemovalList {
    std::vector<std::vector<int>> lines;  // numbers in typed order
    std::string message;  // "第n行号码组有误，请正确填入" for a bad line
};
RemovalList parse_removal_list(std::string_view text, int count);
// Clears every hit count, then removes every result equal to a listed line position by
// position; kept results keep their order. Returns how many were removed.
int remove_listed(ResultStore& store, const RemovalList& list);
// The memo lines a removal file loads: each line trimmed, empty lines left out.
std::string trimmed_lines(std::string_view text);
// The example in the removal hint for 5, 6 or 7 main numbers.
std::string removal_hint(int count);

// "恢复到原始投注结果": every number n becomes list[n - 1], the real number at rank n of the last
// recency list of the data transformation, then each result is sorted again. The list must hold
// every number 1..top once; otherwise nothing changes and the reason comes back.
std::string map_results_back(ResultStore& store, const std::vector<int>& list, int top);
// That list as a work store keeps it: fields 1..top of its last record.
std::vector<int> recency_list_of(const t_s_dm& lists, int top);

// "加到预测区": writes the numbers into the predict draw 9999999, appending one when there is
// none. `main` fills fields 1..K (empty: keep them, or 1..K for a new draw); `special` fills the
// fields after them.
void put_predict_draw(t_s_dm& store, const std::vector<int>& main, const std::vector<int>& special,
                      int main_count);
// "清除预测区"; true when there was one.
bool clear_predict_draw(t_s_dm& store);

inline constexpr const char* kPickResultMessage = "请先在上边的列表中选择一组号码";
inline constexpr const char* kPickResultToDeleteMessage =
    "请先在上边的列表中选择一组需要删除的号码";
inline constexpr const char* kPickResultToModifyMessage =
    "请先在上边的列表中选择一组需要修改的号码";

}  // namespace duzuvad
