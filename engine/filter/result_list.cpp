/*
 * Serves the result pages with paging arithmetic, status labels, parsing of a typed combination
 * and of a removal list, and removal of listed combinations from the store. It also maps results
 * back through a transform list and writes or clears the prediction record in draw data. Parsers
 * return a message instead of partial results. Removal clears hit counts, while mapping keeps them
 * along with each failure slot.
 */
#include "engine/filter/result_list.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace duzuvad {
namespace {

// Strips spaces, tabs and CR but not LF, because split_lines has already cut on LF. This also
// drops the CR at the end of CRLF lines.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Refuses an empty text, a sign such as '+', and any trailing character, so "12 " must be trimmed
// first.
std::optional<int> whole(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The text "a", newline, newline, "b" gives a, an empty line and b. A final newline adds no
    // empty line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            if (start < text.size()) lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Results are ascending, so only a strictly ascending line of numbers 1..49 can equal one
// position by position; such a line is known by the set of its numbers.
std::optional<std::uint64_t> line_mask(const std::vector<int>& numbers) {
    std::uint64_t mask = 0;
    // For example, 3 5 9 sets bits 3, 5 and 9, while 5 3 9 or 3 3 9 has no mask and so never
    // matches.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < 1 || numbers[i] > kMaxPickTop) return std::nullopt;
        if (i > 0 && numbers[i] <= numbers[i - 1]) return std::nullopt;
        mask |= std::uint64_t{1} << numbers[i];
    }
    return mask;
}

}  // namespace

int result_page_count(int count) {
    // Uses ceiling division: one result past a full page needs another page, and 0 results give 0
    // pages.
    return count / kResultsPerPage + (count % kResultsPerPage != 0 ? 1 : 0);
}

PageRows result_page_rows(int count, int page) {
    return {(page - 1) * kResultsPerPage + 1, std::min(page * kResultsPerPage, count)};
}

std::string main_result_status(int count) {
    return "超强组号  已得到符合条件的主号组有" + std::to_string(count) + "个";
}
std::string result_total_label(int count) {
    return "投注结果：共" + std::to_string(count) + "注";
}
std::string result_page_label(int page, int pages) {
    return "第" + std::to_string(page) + "页/ " + std::to_string(pages) + "页";
}
std::string result_row_label(int index) {
    return "第" + std::to_string(index) + "条";
}
std::string run_status(long long elapsed_ms, int count) {
    return "超强组号  筛选耗时" + std::to_string(elapsed_ms) + "毫秒  已得到符合条件的红号组有" +
           std::to_string(count) + "个";
}

TypedCombination parse_typed_combination(std::string_view text, int count, NumberRange range) {
    TypedCombination out;
    std::vector<int> numbers;
    // Fields are split on '-', underscores and spaces are removed, and empty fields are skipped.
    // For example, "01-_5-12" with count 3 gives 1, 5 and 12.
    std::size_t start = 0;
    while (true) {
        std::size_t dash = text.find('-', start);
        std::string_view part = text.substr(
            start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
        std::string cleaned;
        for (char c : part)
            if (c != '_' && c != ' ') cleaned += c;
        if (!cleaned.empty()) {
            std::optional<int> v = whole(cleaned);
            if (!v) {
                out.message = "号码" + cleaned + "不是数字";
                return out;
            }
            numbers.push_back(*v);
        }
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    if (static_cast<int>(numbers.size()) != count) {
        out.message = "组号应有" + std::to_string(count) + "个号码";
        return out;
    }
    out.message = check_numbers(numbers, range);
    if (out.message.empty()) out.combination = make_combination(numbers);
    return out;
}

RemovalList parse_removal_list(std::string_view text, int count) {
    RemovalList out;
    std::vector<std::string_view> lines = split_lines(text);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        std::string_view line = trim(lines[li]);
        std::vector<int> numbers;
        for (int m = 1; m <= count; ++m) {
            // Reads fixed columns: number m starts at byte 3m - 3 and is two bytes wide, so "01 03
            // 04" is read at 0, 3 and 6. A short or blank line fails and clears every line parsed
            // so far.
            std::size_t at = static_cast<std::size_t>(3 * m - 3);
            std::string_view field = at < line.size() ? trim(line.substr(at, 2)) : "";
            std::optional<int> v = whole(field);
            if (!v) {
                out.lines.clear();
                out.message = "第" + std::to_string(li + 1) + "行号码组有误，请正确填入";
                return out;
            }
            numbers.push_back(*v);
        }
        out.lines.push_back(std::move(numbers));
    }
    return out;
}

int remove_listed(ResultStore& store, const RemovalList& list) {
    // Removal shifts results, so all hits are cleared and prize_checked is reset.
    for (int i = 1; i <= store.count(); ++i)
        store.set_hits(i, 0);
    std::unordered_set<std::uint64_t> listed;
    for (const auto& line : list.lines)
        if (auto mask = line_mask(line)) listed.insert(*mask);
    int kept = 0;
    const int before = store.count();
    for (int i = 1; i <= before; ++i) {
        Combination c = store.at(i);
        if (c.count == static_cast<int>(list.lines.empty() ? 0 : list.lines[0].size()) &&
            listed.count(c.mask()))
            continue;
        ++kept;
        // Compacts in place, keeping the order and each failure slot. Removing result 2 of 4 moves
        // 3 to 2 and 4 to 3, then truncates to 3.
        if (kept != i) store.set(kept, c, store.failure_slot(i));
    }
    store.truncate(kept);
    store.prize_checked = false;
    return before - kept;
}

std::string trimmed_lines(std::string_view text) {
    std::string out;
    for (std::string_view line : split_lines(text)) {
        std::string_view t = trim(line);
        if (t.empty()) continue;
        out += std::string(t) + "\n";
    }
    return out;
}

std::string removal_hint(int count) {
    const char* example = count == 6   ? "01 03 04 08 09 12"
                          : count == 7 ? "01 02 05 07 09 13 14"
                                       : "01 03 06 07 09";
    return std::string("号码组格式如：") + example +
           "，当输完一条组号，可按回车键换行输入下一条组号（不能留空行,号码间只能一个空格）";
}

std::vector<int> recency_list_of(const t_s_dm& lists, int top) {
    std::vector<int> list;
    // The list is the last record's slots 1..top. No records, or a top outside 1..kMaxPickTop,
    // give an empty list.
    if (lists.record_count() < 1 || top < 1 || top > kMaxPickTop) return list;
    const DrawRecord& last = lists.record(lists.record_count());
    for (int n = 1; n <= top; ++n)
        list.push_back(last[static_cast<std::size_t>(n)]);
    return list;
}

std::string map_results_back(ResultStore& store, const std::vector<int>& list, int top) {
    if (top < 1 || top > kMaxPickTop || list.size() < static_cast<std::size_t>(top))
        return "没有可用的数据变换表";
    std::vector<bool> seen(static_cast<std::size_t>(top) + 1, false);
    // The list must be a permutation of 1..top: {2, 3, 1} passes, and {2, 2, 1} is refused.
    for (int n = 1; n <= top; ++n) {
        int real = list[static_cast<std::size_t>(n - 1)];
        if (real < 1 || real > top || seen[static_cast<std::size_t>(real)])
            return "数据变换表有误，无法恢复到原始投注结果";
        seen[static_cast<std::size_t>(real)] = true;
    }
    // Every result is checked before any is changed, so an error leaves the store untouched.
    // Results are ascending, so the last number is the largest.
    for (int i = 1; i <= store.count(); ++i) {
        Combination c = store.at(i);
        if (c.n[static_cast<std::size_t>(c.count - 1)] > top) return "组号超出数据变换表的范围";
    }
    for (int i = 1; i <= store.count(); ++i) {
        std::vector<int> numbers = store.at(i).numbers();
        for (int& x : numbers)
            x = list[static_cast<std::size_t>(x - 1)];
        std::sort(numbers.begin(), numbers.end());
        // The hit count is read before set and written back after it, so it survives the
        // replacement.
        int hits = store.hits(i);
        store.set(i, make_combination(numbers), store.failure_slot(i));
        store.set_hits(i, hits);
    }
    return {};
}

void put_predict_draw(t_s_dm& store, const std::vector<int>& main, const std::vector<int>& special,
                      int main_count) {
    // Finds the record with issue kPredictIssue or appends one, and either way writes into the
    // current record.
    bool existed = store.seek_issue(kPredictIssue);
    if (!existed) store.append();
    DrawRecord& r = store.record_for_write(store.rec_no());
    r[0] = kPredictIssue;
    const int k = std::clamp(main_count, 0, kMaxPick);
    // Given main numbers fill up to slots 1..k. With none given, a new record gets 1..k and an
    // existing record keeps its numbers.
    if (!main.empty()) {
        for (int i = 0; i < k && i < static_cast<int>(main.size()); ++i)
            r[static_cast<std::size_t>(1 + i)] = main[static_cast<std::size_t>(i)];
    } else if (!existed) {
        for (int i = 1; i <= k; ++i)
            r[static_cast<std::size_t>(i)] = i;
    }
    // Specials follow the main numbers and stop at slot 9.
    for (std::size_t j = 0; j < special.size() && 1 + k + static_cast<int>(j) < 10; ++j)
        r[static_cast<std::size_t>(1 + k) + j] = special[j];
}

bool clear_predict_draw(t_s_dm& store) {
    if (!store.seek_issue(kPredictIssue)) return false;
    store.delete_current(false);
    return true;
}

}  // namespace duzuvad
