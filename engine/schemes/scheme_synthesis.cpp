/*
 * Runs each selected scheme of one kind with run_scheme over the same history and merges the
 * results row by row. Each row keeps one value list per scheme in selection order, plus a combined
 * list pooled by how many schemes name each value. The combination grid shows every row with those
 * lists, while the comparison grid counts, for one row, how many listed values came.
 * set_comparison_rows narrows the input beforehand to one past record plus the predict row, or to
 * the predict row alone.
 */
#include "engine/schemes/scheme_synthesis.h"

#include <algorithm>
#include <map>

#include "engine/data/lottery_type.h"
#include "engine/schemes/scheme_judging.h"

namespace duzuvad {
namespace {

// The values a scheme's list may hold.
SchemeValueRange synthesis_range(SchemeKind kind, const CurrentType& type) {
    // lmsh lists special numbers and selfsh 0..999, while every other kind uses the main-number
    // bounds.
    switch (kind) {
        case SchemeKind::lmsh:
            return {type.cur_spec_from, type.cur_spec_to};
        case SchemeKind::selfsh:
            return {0, 999};
        default:
            return {type.cur_zh_from, type.cur_zh_to};
    }
}

// The distinct values in ascending order, or by how often they were named (ties ascending).
std::vector<int> ordered(const std::map<int, int>& counts, SchemeListOrder order) {
    std::vector<int> list;
    list.reserve(counts.size());
    for (const auto& [value, n] : counts)
        list.push_back(value);
    // The map iterates its keys ascending, so regular order needs no sort; the stable sort keeps
    // equal counts ascending.
    if (order == SchemeListOrder::regular) return list;
    const bool rarest = order == SchemeListOrder::rarest_first;
    std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
        const int ca = counts.at(a);
        const int cb = counts.at(b);
        return rarest ? ca < cb : ca > cb;
    });
    return list;
}

std::vector<int> scheme_list(const SchemeRow& row, SchemeValueRange range, SchemeListOrder order) {
    std::map<int, int> counts;
    // Failed cells and values outside the range are dropped. A value named by several formulas
    // counts once per formula but appears once.
    for (const SchemeCell& c : row.cells)
        if (c.verdict != SchemeVerdict::failed && range.contains(c.value)) ++counts[c.value];
    return ordered(counts, order);
}

// Each scheme list holds distinct values, so a value's count is the number of schemes naming it.
// Example: lists 1 2 and 2 3 count 2 twice and 1 and 3 once, so commonest_first orders them 2 1 3.
std::vector<int> pooled_list(const std::vector<std::vector<int>>& lists, SchemeListOrder order) {
    std::map<int, int> counts;
    for (const std::vector<int>& list : lists)
        for (int v : list)
            ++counts[v];
    return ordered(counts, order);
}

std::string draw_heading(SchemeKind kind) {
    switch (kind) {
        case SchemeKind::lmsh:
            return "蓝号";
        case SchemeKind::selfsh:
            return "指标";
        default:
            return "红号";
    }
}

// Uses Arabic digits, as in "方案3", unlike scheme_caption's numerals; selection_from_items reads
// these back.
std::string scheme_name(int scheme) {
    return "方案" + std::to_string(scheme);
}

}  // namespace

std::vector<std::string> selection_items(const SchemeSelection& selection) {
    std::vector<std::string> items;
    items.reserve(selection.schemes.size());
    for (int scheme : selection.schemes)
        items.push_back(scheme_name(scheme));
    return items;
}

// Reads the scheme number from each item's last character, with '0' standing for 10, so "方案10"
// gives 10. Items not ending in a digit are skipped.
SchemeSelection selection_from_items(const std::vector<std::string>& items) {
    SchemeSelection selection;
    // Cleared first so that only parsed items end up in the selection.
    selection.schemes.clear();
    for (const std::string& item : items) {
        if (item.empty()) continue;
        const char last = item.back();
        if (last < '0' || last > '9') continue;
        selection.schemes.push_back(last == '0' ? 10 : last - '0');
    }
    return selection;
}

std::optional<Synthesis> synthesise(const SynthesisInput& input, const IndicatorContext& context,
                                    const Progress& progress) {
    Synthesis s;
    s.kind = input.kind;
    s.selection = input.selection;
    s.order = input.order;
    s.expression = input.expression;
    const SchemeValueRange range = synthesis_range(input.kind, context.type);
    const bool custom = input.kind == SchemeKind::selfsh;
    const auto schemes = static_cast<std::int64_t>(input.selection.schemes.size());

    for (std::int64_t i = 0; i < schemes; ++i) {
        const int scheme = input.selection.schemes[static_cast<std::size_t>(i)];
        SchemeRunInput in;
        in.kind = input.kind;
        in.history = input.history;
        // The predict row is a fresh record of zeros; a user's placeholder plays no part here.
        in.predict.reset();
        // Scheme numbers are 1-based here while formulas_in_use is given scheme-1; without a set,
        // the run has no formulas.
        if (input.set) in.formulas = input.set->formulas_in_use(scheme - 1, input.count);
        in.start = input.start;
        in.expression = input.expression;
        // Every run has the same number of steps, so the schemes share the bar evenly.
        Progress step;
        // Maps each run's done-of-total onto one bar of schemes*total steps. Example: with 3
        // schemes of 10 steps, step 4 of the second run reports 14 of 30.
        if (progress)
            step = [&](std::int64_t done, std::int64_t total) {
                return progress(i * total + done, schemes * total);
            };
        const std::optional<SchemeRun> run = run_scheme(in, context, step);
        // A stopped run stops the whole synthesis.
        if (!run) return std::nullopt;
        // Only the first scheme to fail is reported, prefixed with its name.
        if (s.failure.empty() && run->failure)
            s.failure = scheme_name(scheme) + "第" + std::to_string(run->failure->formula) +
                        "条公式有误：" + run->failure->message;
        if (s.indicator_failure.empty() && run->indicator_failure)
            s.indicator_failure = scheme_indicator_failure_text(*run);
        // Every run covers the same rows: the first one lays them out, each adds its lists.
        if (i == 0) {
            s.rows.resize(run->rows.size());
            for (std::size_t r = 0; r < run->rows.size(); ++r) {
                const SchemeRow& from = run->rows[r];
                SynthesisRow& row = s.rows[r];
                row.issue = from.issue;
                row.predict = from.predict;
                // selfsh rows keep no numbers, because their draw column shows the indicator
                // instead.
                if (!custom) row.numbers = from.numbers;
                row.indicator = from.indicator;
                row.lists.reserve(static_cast<std::size_t>(schemes));
            }
        }
        // lists[i] of every row belongs to selection.schemes[i].
        for (std::size_t r = 0; r < s.rows.size(); ++r)
            s.rows[r].lists.push_back(scheme_list(run->rows[r], range, input.order));
    }
    for (SynthesisRow& row : s.rows)
        row.combined = pooled_list(row.lists, input.order);
    return s;
}

// With a record, the history is cut to it (clamped to 0..count) and start is set so the run holds
// that record and the predict row. Without one, start = count+1 leaves only the predict row.
// Example: count 200 and record 150 give history 150 and start 150.
void set_comparison_rows(SynthesisInput& input, std::optional<int> record) {
    if (record) input.history.count = std::clamp(*record, 0, input.history.count);
    input.history.current = input.history.count;
    input.start = record ? input.history.count : input.history.count + 1;
}

bool synthesis_value_came(const Synthesis& s, const SynthesisRow& row, int value) {
    return value_came(s.kind, row.numbers, row.indicator, value);
}

std::string synthesis_draw_text(const Synthesis& s, const SynthesisRow& row) {
    if (s.kind == SchemeKind::selfsh)
        return row.indicator ? std::to_string(*row.indicator) : std::string();
    std::string text;
    for (int n : row.numbers)
        text += two_digit(n) + " ";
    return text;
}

std::string synthesis_list_text(const Synthesis& s, const std::vector<int>& list) {
    std::string text;
    for (int v : list) {
        if (s.kind == SchemeKind::selfsh) {
            const std::string digits = std::to_string(v);
            text += std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits + " ";
        } else {
            text += two_digit(v) + " ";
        }
    }
    return text;
}

// Past rows are numbered upward from first_row_number. The predict row leaves its number and draw
// blank and shows "预测期".
std::vector<std::vector<std::string>> combination_grid(const Synthesis& s, int first_row_number) {
    std::vector<std::vector<std::string>> grid;
    grid.reserve(s.rows.size() + 1);
    std::vector<std::string> header{"序号", "期号", draw_heading(s.kind)};
    for (int scheme : s.selection.schemes)
        header.push_back(scheme_name(scheme));
    header.emplace_back("方案组合");
    grid.push_back(std::move(header));
    int number = first_row_number;
    for (const SynthesisRow& row : s.rows) {
        std::vector<std::string> cells;
        cells.reserve(s.selection.schemes.size() + 4);
        if (row.predict) {
            cells.insert(cells.end(), {std::string(), "预测期", std::string()});
        } else {
            cells.push_back(std::to_string(number++));
            cells.push_back(std::to_string(row.issue));
            cells.push_back(synthesis_draw_text(s, row));
        }
        for (const std::vector<int>& list : row.lists)
            cells.push_back(synthesis_list_text(s, list));
        cells.push_back(synthesis_list_text(s, row.combined));
        grid.push_back(std::move(cells));
    }
    return grid;
}

std::vector<std::vector<std::string>> comparison_grid(const Synthesis& s, const SynthesisRow& row) {
    // Banker captions are used for hmtd only.
    const bool banker = s.kind == SchemeKind::hmtd;
    std::vector<std::vector<std::string>> grid;
    grid.push_back({"方案", banker ? "推荐列表" : "杀号列表", banker ? "推荐个数" : "杀号个数",
                    banker ? "正确个数" : "杀错个数"});
    auto add = [&](std::string name, const std::vector<int>& list) {
        std::string came = "未知";
        // A past row counts the listed values that came, while the predict row has no draw and
        // shows "未知".
        if (!row.predict) {
            const auto n = std::count_if(list.begin(), list.end(),
                                         [&](int v) { return synthesis_value_came(s, row, v); });
            came = std::to_string(n);
        }
        grid.push_back({std::move(name), synthesis_list_text(s, list), std::to_string(list.size()),
                        std::move(came)});
    };
    // Stops at the shorter of the selection and the row's lists.
    for (std::size_t i = 0; i < s.selection.schemes.size() && i < row.lists.size(); ++i)
        add(scheme_name(s.selection.schemes[i]), row.lists[i]);
    add("方案组合", row.combined);
    return grid;
}

// Position 0 of the record, the issue, is skipped: the main numbers follow from 1, then a "-" and
// the specials.
std::string comparison_draw_text(const DrawRecord& record, const IndicatorContext& context) {
    const int main = context.main_count();
    const int special = context.special_count();
    std::string text;
    for (int i = 1; i <= main; ++i)
        text += two_digit(record[static_cast<std::size_t>(i)]) + " ";
    text += "-";
    for (int i = 1; i <= special; ++i)
        text += two_digit(record[static_cast<std::size_t>(main + i)]) + " ";
    return text;
}

}  // namespace duzuvad
