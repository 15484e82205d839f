/*
 * Checks the text typed into the draw database window against the current type and builds a
 * DrawRecord with each area sorted. It then stores the record as a new draw or over an existing
 * one, and typed_draw_of goes the other way to fill the boxes. read_typed_draw holds every check
 * and is shared by add_typed_draw and modify_draw. Each returns an empty string on success or the
 * message to show, and the store changes only after the typed draw has passed all checks.
 */
#include "engine/maintenance/draw_editing.h"

#include <algorithm>
#include <set>

#include "engine/data/number_text.h"

namespace duzuvad {
namespace {

std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

// Reads count numbers separated by "-" into out[first..]; a message when they are not right.
std::string read_numbers(const std::string& text, int count, int lo, int hi,
                         const std::string& label, DrawRecord& out, int first) {
    std::vector<int> numbers;
    std::size_t pos = 0;
    // Only the first count pieces are read: with count 5, the text 1-2-3-4-5-6 gives five numbers
    // and the 6 is never looked at.
    while (pos <= text.size() && static_cast<int>(numbers.size()) < count) {
        std::size_t dash = text.find('-', pos);
        std::string piece =
            trim(std::string_view(text).substr(pos, dash == text.npos ? text.npos : dash - pos));
        std::optional<int> v = parse_whole_number(piece);
        if (!v) return label + "必须是" + std::to_string(count) + "个数字，用-分隔";
        if (*v < lo || *v > hi)
            return label + "号码" + std::to_string(*v) + "超出取值范围" + std::to_string(lo) + "-" +
                   std::to_string(hi);
        numbers.push_back(*v);
        if (dash == text.npos) break;
        pos = dash + 1;
    }
    // Too few pieces, as in 1-2-3 for five numbers, end here with the same message as an
    // unreadable piece.
    if (static_cast<int>(numbers.size()) != count)
        return label + "必须是" + std::to_string(count) + "个数字，用-分隔";
    std::sort(numbers.begin(), numbers.end());
    for (int i = 0; i < count; ++i)
        out[first + i] = numbers[static_cast<std::size_t>(i)];
    return {};
}

}  // namespace

std::string read_typed_draw(const TypedDraw& typed, const CurrentType& type, DrawRecord& out) {
    // Cleared first, so every field that no box fills is 0.
    out = DrawRecord{};
    std::string issue = trim(typed.issue);
    std::optional<int> issue_number = parse_whole_number(issue);
    // The issue must be exactly seven characters after trimming and have a value of at least
    // 1000000.
    if (issue.size() != 7 || !issue_number || *issue_number < 1000000)
        return kIssueMustHaveSevenDigits;
    if (*issue_number >= kCandidateIssue) return "期数" + issue + "是保留期号";
    // An empty special box is reported before the main numbers are read.
    if (type.cur_fhgs > 0 && trim(typed.special_numbers).empty()) return "请输入" + type.spec_label;
    out[0] = *issue_number;
    std::string err = read_numbers(typed.main_numbers, type.cur_zhgs, type.cur_zh_from,
                                   type.cur_zh_to, type.zh_label, out, 1);
    if (!err.empty()) return err;
    // Only the main area must be distinct; special numbers may repeat.
    std::set<int> distinct(out.begin() + 1, out.begin() + 1 + type.cur_zhgs);
    if (static_cast<int>(distinct.size()) != type.cur_zhgs) return type.zh_label + "有重复号码";
    if (type.cur_fhgs > 0)
        return read_numbers(typed.special_numbers, type.cur_fhgs, type.cur_spec_from,
                            type.cur_spec_to, type.spec_label, out, 1 + type.cur_zhgs);
    return {};
}

std::string add_typed_draw(t_s_dm& store, const TypedDraw& typed, const CurrentType& type) {
    DrawRecord rec;
    std::string err = read_typed_draw(typed, type, rec);
    if (!err.empty()) return err;
    if (store.seek_issue(rec[0])) return kIssueAlreadyStored;
    store.append();
    store.record_for_write(store.rec_no()) = rec;
    if (!store.save()) return "无法保存历史数据：" + store.last_error();
    return {};
}

std::string modify_draw(t_s_dm& store, int n, const TypedDraw& typed, const CurrentType& type) {
    if (n < 1 || n > store.record_count()) return "请先在上边的列表中选择一期需要修改的号码";
    DrawRecord rec;
    std::string err = read_typed_draw(typed, type, rec);
    if (!err.empty()) return err;
    // Only the other records are compared, so record n may keep its own issue.
    for (int k = 1; k <= store.record_count(); ++k)
        if (k != n && store.record(k)[0] == rec[0]) return kIssueAlreadyStored;
    store.go_to(n);
    store.begin_edit();
    // Only the issue and the type's number fields are written; any later field of the record keeps
    // its stored value.
    const int fields = type.cur_zhgs + type.cur_fhgs;
    for (int i = 0; i <= fields && i < kDrawFields; ++i)
        store.set_field(i, rec[i]);
    if (!store.save()) return "无法保存历史数据：" + store.last_error();
    return {};
}

TypedDraw typed_draw_of(const DrawRecord& record, const CurrentType& type) {
    TypedDraw t;
    t.issue = std::to_string(record[0]);
    // Fields 1..cur_zhgs fill the main box and the remaining fields fill the special box.
    for (int i = 1; i <= type.cur_zhgs + type.cur_fhgs && i < kDrawFields; ++i) {
        std::string& box = i <= type.cur_zhgs ? t.main_numbers : t.special_numbers;
        if (!box.empty()) box += "-";
        box += two_digit(record[i]);
    }
    return t;
}

}  // namespace duzuvad
