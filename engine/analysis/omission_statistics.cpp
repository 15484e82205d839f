/*
 * Computes omission statistics for an indicator series over a clamped range of draws, where an
 * omission is the number of draws since a value last came. Every entry point first normalises its
 * range through clamp_draw_range. value_omissions feeds each row to a per-value OmissionTally and
 * keeps only the values that came, in ascending order. OmissionRanking reads those figures to
 * order the values by current omission. omission_distribution fills a row-by-column grid through
 * OmissionPass, and distribution_grid turns that grid into text. occurrence_counts, last_draws and
 * ordered_counts build the occurrence bar chart.
 */
#include "engine/analysis/omission_statistics.h"

#include <algorithm>
#include <limits>

namespace duzuvad {
namespace {

// A dense table over the values that occur pays while their span stays near the draw count.
constexpr std::int64_t kDenseSlack = 1024;

// last_row stays -1 until the first hit, so the first gap counts every row before it: a value
// first hit at row 3 gets a gap of 3 - (-1) - 1 = 3.
struct ValueRun {
    OmissionTally tally;
    int last_row = -1;
};

// Each hit passes the tally the row and the rows skipped since the previous hit. Hits at rows 3
// and 7 give gaps of 3 and then 3.
void add_hit(ValueRun& run, int row) {
    run.tally.hit(row, row - run.last_row - 1);
    run.last_row = row;
}

}  // namespace

// With 10 draws, from -5 and to 20 clamp to {0, 9}, and from 7 with to 2 gives {2, 7}. The
// empty-series answer {0, -1} makes last - first + 1 zero for every caller.
std::pair<int, int> clamp_draw_range(const AnalysisSeries& series, int from, int to) {
    if (series.values.empty()) return {0, -1};
    const int last = series.count() - 1;
    from = std::clamp(from, 0, last);
    to = std::clamp(to, 0, last);
    if (from > to) std::swap(from, to);
    return {from, to};
}

// Binary search on the ascending values. A value that is absent gets a default footer whose
// current omission covers the whole range.
OmissionFooter ValueOmissions::of(std::int32_t v) const {
    const auto it = std::lower_bound(values.begin(), values.end(), v);
    if (it != values.end() && *it == v)
        return figures[static_cast<std::size_t>(it - values.begin())];
    OmissionFooter never;
    never.current = draws;
    return never;
}

ValueOmissions value_omissions(const AnalysisSeries& series, int from, int to) {
    ValueOmissions out;
    const auto [first, last] = clamp_draw_range(series, from, to);
    out.draws = last - first + 1;
    // An empty range returns draws 0 with no values.
    if (out.draws <= 0) return out;
    const std::int32_t* v = series.values.data() + first;
    const auto [lo, hi] = std::minmax_element(v, v + out.draws);
    // The span is computed in 64 bits because hi - lo can exceed the int32 range when the values
    // sit far apart.
    const std::int64_t span = std::int64_t{*hi} - *lo + 1;
    // Dense path when the span is small: 100 draws of values 1…33 give a span of 33 ≤ 4·100 +
    // 1024, so the table is indexed directly by value - lo. Walking the indices upward yields the
    // values in ascending order, and indices never hit (last_row < 0) are skipped.
    if (span <= 4 * std::int64_t{out.draws} + kDenseSlack) {
        std::vector<ValueRun> runs(static_cast<std::size_t>(span));
        for (int row = 0; row < out.draws; ++row)
            add_hit(runs[static_cast<std::size_t>(std::int64_t{v[row]} - *lo)], row);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (runs[i].last_row < 0) continue;
            out.values.push_back(static_cast<std::int32_t>(*lo + static_cast<std::int64_t>(i)));
            // The current omission counts the rows after the last hit: with 10 draws and a last
            // hit at row 7 it is 10 - 1 - 7 = 2.
            out.figures.push_back(runs[i].tally.footer(out.draws - 1 - runs[i].last_row));
        }
        return out;
    }
    // A wide span: the values that occur found through a small open-addressed table (at most
    // one slot in two used), then put in order.
    std::size_t slots = 1;
    // The slot count is the smallest power of two ≥ 2·draws (100 draws give 256), so masking with
    // slots - 1 replaces a modulo. Because there are more slots than distinct keys, linear probing
    // always reaches an empty slot.
    while (slots < 2 * static_cast<std::size_t>(out.draws))
        slots *= 2;
    std::vector<int> slot_run(slots, -1);  // index into runs
    std::vector<std::int32_t> keys;
    std::vector<ValueRun> runs;
    for (int row = 0; row < out.draws; ++row) {
        // The key is cast to unsigned so that negative values hash without signed overflow.
        const auto key = static_cast<std::uint32_t>(v[row]);
        std::size_t at = (key * 2654435761U) & (slots - 1);
        while (slot_run[at] >= 0 && keys[static_cast<std::size_t>(slot_run[at])] != v[row])
            at = (at + 1) & (slots - 1);
        // An empty slot means the value is new. Its run and its key are appended at the same
        // index, so keys and runs stay parallel.
        if (slot_run[at] < 0) {
            slot_run[at] = static_cast<int>(runs.size());
            keys.push_back(v[row]);
            runs.emplace_back();
        }
        add_hit(runs[static_cast<std::size_t>(slot_run[at])], row);
    }
    // Keys are distinct, so sorting the run indices by key yields strictly ascending values,
    // matching the dense path's output.
    std::vector<int> order(runs.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    for (const int i : order) {
        const ValueRun& run = runs[static_cast<std::size_t>(i)];
        out.values.push_back(keys[static_cast<std::size_t>(i)]);
        out.figures.push_back(run.tally.footer(out.draws - 1 - run.last_row));
    }
    return out;
}

OmissionDistribution omission_distribution(const AnalysisSeries& series, int from, int to,
                                           int order, int parts) {
    OmissionDistribution table;
    // 64-bit: high − low + 1 of a full 32-bit range must not wrap below 200.
    const std::int64_t width = std::int64_t{series.high} - series.low + 1;
    if (width > kMaxDistributionValues) {
        table.message = kTooWideMessage;
        return table;
    }
    std::vector<int> ascending;
    // The values low…high go to order_columns, and column_of then maps value - low back to the
    // column it was placed in.
    for (std::int64_t v = series.low; v <= series.high; ++v)
        ascending.push_back(static_cast<int>(v));
    table.layout = order_columns(ascending, order, parts);
    const std::size_t columns = table.layout.columns.size();
    std::vector<int> column_of(columns, -1);  // by value − low
    for (std::size_t c = 0; c < columns; ++c)
        column_of[static_cast<std::size_t>(table.layout.columns[c] - series.low)] =
            static_cast<int>(c);

    const auto [first, last] = clamp_draw_range(series, from, to);
    const int rows = last - first + 1;
    if (rows <= 0) {
        // An empty range still gets one footer per column, from a pass with no rows.
        table.footers = OmissionPass(columns, 0).footers();
        return table;
    }
    table.issues.assign(series.issues.begin() + first, series.issues.begin() + last + 1);
    table.values.assign(series.values.begin() + first, series.values.begin() + last + 1);
    OmissionPass pass(columns, static_cast<std::size_t>(rows));
    // Each row needs begin_row and end_row even when no column is hit, so that every other
    // column's omission grows by one.
    for (const std::int32_t v : table.values) {
        pass.begin_row();
        // A value outside the range hits no column.
        if (v >= series.low && v <= series.high)
            pass.hit(column_of[static_cast<std::size_t>(v - series.low)], CellKind::hit);
        pass.end_row();
    }
    table.footers = pass.footers();
    table.cells = pass.take_cells();
    return table;
}

std::string draw_numbers_text(const DrawRecord& record, int main_count, int special_count) {
    // The counts are clamped so that field 0 (the issue) is never read and main + special never
    // exceeds the 50 number fields. With main 5 and special 2, fields 1–5 come before "| " and
    // fields 6–7 after it.
    const int main = std::clamp(main_count, 0, kDrawFields - 1);
    const int special = std::clamp(special_count, 0, kDrawFields - 1 - main);
    std::string text;
    for (int f = 1; f <= main; ++f)
        text += column_text(OmissionArea::main, record[static_cast<std::size_t>(f)]) + " ";
    text += "| ";
    for (int f = main + 1; f <= main + special; ++f)
        text += column_text(OmissionArea::main, record[static_cast<std::size_t>(f)]) + " ";
    return text;
}

std::vector<std::vector<std::string>> distribution_grid(const OmissionDistribution& table,
                                                        const std::vector<std::string>& texts) {
    // texts needs at least rows() entries, since row r reads texts[r].
    std::vector<std::vector<std::string>> grid;
    const int columns = table.columns();
    std::vector<std::string> header = {"期号", "开奖号", "指标值"};
    for (const int v : table.layout.columns)
        header.push_back(std::to_string(v));
    grid.push_back(header);
    for (int r = 0; r < table.rows(); ++r) {
        std::vector<std::string> row = {issue_text(table.issues[static_cast<std::size_t>(r)]),
                                        texts[static_cast<std::size_t>(r)],
                                        std::to_string(table.values[static_cast<std::size_t>(r)])};
        for (int c = 0; c < columns; ++c) {
            const OmissionCell& cell = table.cell(r, c);
            // A missed cell shows its running omission, while a hit cell shows the column's own
            // value.
            row.push_back(std::to_string(cell.kind == CellKind::miss
                                             ? cell.omission
                                             : table.layout.columns[static_cast<std::size_t>(c)]));
        }
        grid.push_back(std::move(row));
    }
    // The figures array must list its entries in the same order as omission_footer_names, since
    // entry k is printed under name k.
    const std::vector<std::string> names = omission_footer_names();
    for (std::size_t k = 0; k < names.size(); ++k) {
        std::vector<std::string> row = {names[k], "", ""};
        for (int c = 0; c < columns; ++c) {
            const OmissionFooter& f = table.footers[static_cast<std::size_t>(c)];
            const std::int32_t figures[] = {table.layout.columns[static_cast<std::size_t>(c)],
                                            f.count,
                                            f.max,
                                            f.average,
                                            f.last,
                                            f.current};
            row.push_back(std::to_string(figures[k]));
        }
        grid.push_back(std::move(row));
    }
    return grid;
}

// With 100 draws, n = 30 gives {70, 99}, and n = 0 or n = 500 gives {0, 99}.
std::pair<int, int> last_draws(const AnalysisSeries& series, int n) {
    const int count = series.count();
    if (count == 0) return {0, -1};
    if (n <= 0 || n > count) return {0, count - 1};
    return {count - n, count - 1};
}

OccurrenceCounts occurrence_counts(const AnalysisSeries& series, int from, int to) {
    OccurrenceCounts out;
    const auto [first, last] = clamp_draw_range(series, from, to);
    // The max with 0 keeps draws at 0 for the {0, -1} empty range.
    out.draws = std::max(last - first + 1, 0);
    // low…high is cut to 0…kMaxCountedValue, so low -5 with high 2000 yields 1001 bars. Every bar
    // exists even when its count is 0.
    const std::int64_t lo = std::max<std::int64_t>(series.low, 0);
    const std::int64_t hi = std::min<std::int64_t>(series.high, kMaxCountedValue);
    // A range wholly outside 0…1000 returns the draw count with no bars.
    if (lo > hi) return out;
    out.bars.resize(static_cast<std::size_t>(hi - lo + 1));
    for (std::size_t i = 0; i < out.bars.size(); ++i)
        out.bars[i].value = static_cast<std::int32_t>(lo + static_cast<std::int64_t>(i));
    for (int i = first; i <= last; ++i) {
        const std::int32_t v = series.values[static_cast<std::size_t>(i)];
        if (v >= lo && v <= hi) ++out.bars[static_cast<std::size_t>(v - lo)].count;
    }
    return out;
}

// The sorts are stable, so bars with equal counts keep their incoming order, which is by value
// when the bars come from occurrence_counts.
std::vector<ValueCount> ordered_counts(std::vector<ValueCount> bars, BarOrder order) {
    if (order == BarOrder::ascending)
        std::stable_sort(bars.begin(), bars.end(), [](const ValueCount& a, const ValueCount& b) {
            return a.count < b.count;
        });
    else if (order == BarOrder::descending)
        std::stable_sort(bars.begin(), bars.end(), [](const ValueCount& a, const ValueCount& b) {
            return a.count > b.count;
        });
    else
        std::stable_sort(bars.begin(), bars.end(), [](const ValueCount& a, const ValueCount& b) {
            return a.value < b.value;
        });
    return bars;
}

OmissionRanking::OmissionRanking(const ValueOmissions& omissions, std::int32_t low,
                                 std::int32_t high, BarOrder order)
    : low_(low), order_(order) {
    // size_ is computed in 64 bits and floored at 0, so high < low gives an empty ranking.
    size_ = std::max<std::int64_t>(std::int64_t{high} - low + 1, 0);
    // seen_ is the slice of the ascending omissions.values that lies within low…high, found by two
    // binary searches.
    const auto begin = std::lower_bound(omissions.values.begin(), omissions.values.end(), low);
    const auto end = std::upper_bound(begin, omissions.values.end(), high);
    if (size_ > 0) seen_.assign(begin, end);
    ranked_ = seen_;
    if (order == BarOrder::value) return;
    std::vector<std::pair<std::int32_t, std::int32_t>> keyed;  // (current, value)
    keyed.reserve(seen_.size());
    // The stable sort on (current, value) pairs keeps equal current omissions in value order. A
    // value that never came has current = draws, while every seen value's current is at most draws
    // - 1. The unseen values therefore belong after the ranked ones when ascending and before them
    // when descending.
    for (const std::int32_t v : seen_)
        keyed.emplace_back(omissions.of(v).current, v);
    if (order == BarOrder::ascending)
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    else
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        ranked_[i] = keyed[i].second;
}

// Example: low 1 with seen {2, 3, 6} gives 1, 1 and 3 missing values below each. For k = 1 the
// search passes the first two, so the answer is 1 + 1 + 2 = 4, the second unseen value after 1.
std::int32_t OmissionRanking::unseen_at(std::int64_t k) const {
    // seen_[i] − low − i values below seen_[i] never came: the answer lies past the first
    // `past` seen values, those with at most k such values below them.
    std::size_t past = 0;
    std::size_t end = seen_.size();
    while (past < end) {
        const std::size_t mid = past + (end - past) / 2;
        if (std::int64_t{seen_[mid]} - low_ - static_cast<std::int64_t>(mid) <= k)
            past = mid + 1;
        else
            end = mid;
    }
    return static_cast<std::int32_t>(std::int64_t{low_} + k + static_cast<std::int64_t>(past));
}

// With low 1, high 7 and seen {2, 3, 6}, unseen is 4. Descending position 4 is then ranked_[0],
// and ascending position 3 is unseen_at(0) = 1.
std::int32_t OmissionRanking::value_at(std::int64_t position) const {
    const auto seen = static_cast<std::int64_t>(seen_.size());
    const std::int64_t unseen = size_ - seen;
    switch (order_) {
        case BarOrder::ascending:
            return position < seen ? ranked_[static_cast<std::size_t>(position)]
                                   : unseen_at(position - seen);
        case BarOrder::descending:
            return position < unseen ? unseen_at(position)
                                     : ranked_[static_cast<std::size_t>(position - unseen)];
        case BarOrder::value:
            break;
    }
    // Value order needs no list: the value is low + position.
    return static_cast<std::int32_t>(std::int64_t{low_} + position);
}

std::vector<std::string> omission_count_row_names() {
    return {"指标取值", "最大遗漏", "最小遗漏", "平均遗漏", "上次遗漏", "本次遗漏"};
}

bool omission_overdue(const OmissionFooter& f) {
    // A value that never came keeps the kNoOmission maximum, so it is never flagged.
    return f.max != kNoOmission && f.current > f.max;
}

}  // namespace duzuvad
