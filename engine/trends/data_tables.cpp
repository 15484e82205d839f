/*
 * Builds the three general data tables as rows of display text, one row per draw of a history, and
 * the per-draw cold/warm/hot classification that the third table reads. The first two tables use
 * number_table and add_number_cells for the issue and number columns. They then append computed
 * cells in exactly the order of the headings passed in, so a heading and its push_back must be
 * added or moved together. Indicator-based cells come from value columns computed once for the
 * whole history and indexed by draw − 1. ColdHotByDraw slides a count window once along the
 * history for each area, and build_data_table3 reads its rows for the previous draw and for the
 * current one.
 */
#include "engine/trends/data_tables.h"

#include <algorithm>
#include <cstdlib>

#include "engine/data/draw_record.h"
#include "engine/trends/omission_table.h"

namespace duzuvad {
namespace {

// Remainders and tails of damaged (negative) fields still land in 0..d-1.
int remainder_of(std::int64_t x, int d) {
    // Adding d before the second % lifts a negative C++ remainder: x = −7, d = 3 gives −7 % 3 =
    // −1, then (−1 + 3) % 3 = 2.
    return static_cast<int>(((x % d) + d) % d);
}

bool odd(std::int64_t x) {
    return (x & 1) != 0;
}

std::int64_t tail(std::int64_t x) {
    return x % 10;
}

// Like two_digit, for differences of fields that may not fit an int.
std::string two_digits(std::int64_t x) {
    // 7 becomes "07"; values of 10 or more and negatives are written as they are, so −3 stays
    // "-3".
    return x >= 0 && x < 10 ? "0" + std::to_string(x) : std::to_string(x);
}

// Each number in two digits followed by ",".
std::string listed(const std::vector<int>& numbers) {
    // Every number, the last included, is followed by a comma, so {3, 12} gives "03,12," and an
    // empty list gives an empty text.
    std::string s;
    for (int x : numbers)
        s += two_digit(x) + ",";
    return s;
}

// Groups of numbers: the numbers of a group joined by ",", the groups by " | ".
std::string grouped(const std::vector<std::vector<int>>& groups) {
    // {{3, 4}, {12, 22}} gives "03,04 | 12,22".
    std::string s;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g > 0) s += " | ";
        for (std::size_t i = 0; i < groups[g].size(); ++i)
            s += (i > 0 ? "," : "") + two_digit(groups[g][i]);
    }
    return s;
}

// counts must hold at least parts entries; {2, 1, 3} with parts 3 gives "2:1:3".
std::string ratio(const int* counts, int parts) {
    std::string s;
    for (int p = 0; p < parts; ++p)
        s += (p > 0 ? ":" : "") + std::to_string(counts[p]);
    return s;
}

// The numbers of one area of one draw, in field order.
std::vector<int> area_of(const DrawRecord& record, int first, int width) {
    // The record is read by field index, with field 0 the issue, so first 1 starts at the main
    // numbers.
    std::vector<int> v;
    v.reserve(static_cast<std::size_t>(width));
    for (int i = first; i < first + width; ++i)
        v.push_back(record[static_cast<std::size_t>(i)]);
    return v;
}

// Runs of consecutive numbers (each one more than the one before it), two or more long.
std::vector<std::vector<int>> consecutive_runs(const std::vector<int>& n) {
    std::vector<std::vector<int>> runs;
    std::vector<int> run;
    // {3, 4, 5, 9, 10, 20} gives {3, 4, 5} and {9, 10}: the break at 9 closes the first run, the
    // break at 20 closes the second, and {20} alone is dropped.
    for (std::size_t i = 0; i < n.size(); ++i) {
        // The difference is taken in 64 bits so extreme field values cannot overflow int.
        if (i > 0 && std::int64_t{n[i]} - n[i - 1] == 1) {
            run.push_back(n[i]);
            continue;
        }
        // A break closes the current run, keeping it only if it has two or more numbers, and a new
        // run starts at n[i].
        if (run.size() >= 2) runs.push_back(run);
        run = {n[i]};
    }
    // The run still open at the end is kept under the same two-number rule.
    if (run.size() >= 2) runs.push_back(run);
    return runs;
}

// Numbers sharing a tail digit, two or more, each group once, in the order of its first number.
std::vector<std::vector<int>> same_tail_groups(const std::vector<int>& n) {
    std::vector<std::vector<int>> groups;
    // taken stops a number from seeding or joining a second group: {3, 13, 5, 23, 15} gives {3,
    // 13, 23} and {5, 15}.
    std::vector<bool> taken(n.size(), false);
    for (std::size_t i = 0; i < n.size(); ++i) {
        if (taken[i]) continue;
        std::vector<int> group;
        for (std::size_t j = i; j < n.size(); ++j)
            if (!taken[j] && tail(n[j]) == tail(n[i])) {
                taken[j] = true;
                group.push_back(n[j]);
            }
        if (group.size() >= 2) groups.push_back(group);
    }
    return groups;
}

// The number columns shared by the first two tables: headings and fixed layout.
DataTable number_table(const IndicatorContext& ctx, const DrawView& history,
                       std::initializer_list<const char*> more) {
    // A copy of the type carrying the context's counts, so the headings and number widths follow
    // the context rather than the stored type.
    CurrentType shown = ctx.type;
    shown.cur_zhgs = ctx.main_count();
    shown.cur_fhgs = ctx.special_count();
    DataTable t;
    t.headings = draw_headings(shown);
    for (const char* h : more)
        t.headings.emplace_back(h);
    t.main_columns = shown.cur_zhgs;
    t.special_columns = shown.cur_fhgs;
    // The issue column plus every number column; add_number_cells reads exactly these fields.
    t.fixed_columns = 1 + t.main_columns + t.special_columns;
    // These are reservations only; a negative count reserves nothing.
    t.issues.reserve(static_cast<std::size_t>(std::max(history.count, 0)));
    t.cells.reserve(static_cast<std::size_t>(std::max(history.count, 0)) * t.headings.size());
    return t;
}

// Column 0 and the numbers of one row.
void add_number_cells(DataTable& t, const DrawRecord& record) {
    // Field 0 is the issue; fields 1 … fixed_columns − 1 are the main and then the special
    // numbers, each written in two digits.
    t.issues.push_back(record[0]);
    t.cells.push_back(issue_text(record[0]));
    for (int i = 1; i < t.fixed_columns; ++i)
        t.cells.push_back(two_digit(record[static_cast<std::size_t>(i)]));
}

std::vector<std::int32_t> column_of(const IndicatorContext& ctx, const char* code,
                                    const DrawView& history) {
    // The indicator's value at every draw of the history, which the tables read at index draw − 1.
    return value_column(ctx, compile_indicator(code), history);
}

}  // namespace

std::vector<std::string> draw_headings(const CurrentType& type) {
    // With two main numbers, one special and labels A and B this gives 期数, A1, A2, B; with two
    // specials it gives B1 and B2, and with none no special heading.
    std::vector<std::string> h{"期数"};
    for (int i = 1; i <= type.cur_zhgs; ++i)
        h.push_back(type.zh_label + std::to_string(i));
    if (type.cur_fhgs == 1) {
        h.push_back(type.spec_label);
    } else {
        for (int i = 1; i <= type.cur_fhgs; ++i)
            h.push_back(type.spec_label + std::to_string(i));
    }
    return h;
}

namespace {

// Heats of 1..top at every draw: the counts of a window of qs draws slide along the history,
// taking in the newest draw and letting go of the one that leaves.
std::vector<Heat> slide(const DrawView& history, int first, int width, int top, int qs, int coldcs,
                        int hotcs) {
    // heats holds one row of top entries per draw, row d − 1 for draw d, the layout that index()
    // reads.
    const int draws = std::max(history.count, 0);
    std::vector<Heat> heats(static_cast<std::size_t>(draws) * static_cast<std::size_t>(top));
    // seen is indexed by the number itself, so slot 0 stays unused.
    std::vector<int> seen(static_cast<std::size_t>(top) + 1, 0);
    auto count = [&](int n, int delta) {
        const DrawRecord& r = history.record_at(n);
        for (int i = first; i < first + width; ++i) {
            const std::int32_t x = r[static_cast<std::size_t>(i)];
            // Numbers outside 1..top are not counted.
            if (x >= 1 && x <= top) seen[static_cast<std::size_t>(x)] += delta;
        }
    };
    // out advances by top per draw, so each draw's row is written right after the previous one.
    Heat* out = heats.data();
    for (int d = 1; d <= draws; ++d) {
        // No window at all when qs is not positive: every count stays 0.
        if (qs > 0) {
            // Draw d enters and draw d − qs leaves, so the counts cover draws d − qs + 1 … d: with
            // qs 3, at draw 5 draws 1 and 2 have left and 3, 4, 5 remain, while the early draws
            // see a shorter window.
            count(d, 1);
            if (d > qs) count(d - qs, -1);
        }
        for (int x = 1; x <= top; ++x)
            *out++ = heat_of(seen[static_cast<std::size_t>(x)], coldcs, hotcs);
    }
    return heats;
}

void lists_of(const Heat* heats, int top, std::vector<int>& cold, std::vector<int>& warm,
              std::vector<int>& hot) {
    // The lists are cleared first, so reused vectors hold only this draw's numbers, in ascending
    // order.
    cold.clear();
    warm.clear();
    hot.clear();
    for (int x = 1; x <= top; ++x)
        add_by_heat(heats[x - 1], x, cold, warm, hot);
}

}  // namespace

// Negative tops become 0, giving empty rows. Both areas slide over the same history; the special
// fields start right after the clamped main fields and use their own window and thresholds.
ColdHotByDraw::ColdHotByDraw(const CurrentType& type, const ColdHotSettings& settings,
                             const DrawView& history)
    : draws_(std::max(history.count, 0)),
      main_top_(std::max(type.cur_zh_to, 0)),
      special_top_(std::max(type.cur_spec_to, 0)) {
    // Damaged type rows must not reach past the number fields.
    const int mains = std::clamp(type.cur_zhgs, 0, kMaxMainNumbers);
    const int specials = std::clamp(type.cur_fhgs, 0, kMaxSpecialNumbers);
    main_ = slide(history, 1, mains, main_top_, settings.qs, settings.coldcs, settings.hotcs);
    special_ = slide(history, 1 + mains, specials, special_top_, settings.f_qs, settings.f_coldcs,
                     settings.f_hotcs);
}

void ColdHotByDraw::lists_at(int draw, ColdHotLists& lists) const {
    // A draw outside 1..draws_ leaves all six lists empty instead of reading outside the tables.
    if (draw < 1 || draw > draws_) {
        lists = {};
        return;
    }
    lists_of(main_row(draw), main_top_, lists.cold, lists.warm, lists.hot);
    lists_of(special_row(draw), special_top_, lists.f_cold, lists.f_warm, lists.f_hot);
}

DataTable build_data_table1(const IndicatorContext& ctx, const DrawView& history) {
    // These headings are listed in the order in which the loop below pushes its cells.
    DataTable t = number_table(
        ctx, history,
        {"跨度",       "尾组个数",     "连号组数",     "重复号数",     "邻号组数",     "主区奇偶比",
         "主区奇数号", "主区偶数号",   "主区质合比",   "主区质数号",   "主区合数号",   "主区连续号",
         "主区同尾号", "主区邻位间距", "最大邻位间距", "最小邻位间距", "邻位间距个数", "和值",
         "和值012路",  "尾和",         "尾和012路",    "邻位号"});
    const int mains = ctx.main_count();
    // Computed once for the whole history; the loop reads row k = d − 1 of each.
    const auto wzgs = column_of(ctx, "z_wzgs", history);
    const auto lmzs = column_of(ctx, "z_lmzs", history);
    const auto cmgs = column_of(ctx, "z_cmgs", history);
    const auto nmzs = column_of(ctx, "z_nmzs", history);
    const auto zdjj = column_of(ctx, "z_zdjj", history);
    const auto zxjj = column_of(ctx, "z_zxjj", history);
    const auto jjgs = column_of(ctx, "z_jjgs", history);

    // before holds the previous draw's main numbers for the neighbour test; the first draw is
    // compared with itself.
    std::vector<int> before;
    for (int d = 1; d <= history.count; ++d) {
        const std::size_t k = static_cast<std::size_t>(d - 1);
        const DrawRecord& record = history.record_at(d);
        const std::vector<int> n = area_of(record, 1, mains);
        // The first draw stands for its own previous draw.
        if (d == 1) before = n;
        add_number_cells(t, record);

        std::vector<int> odds, evens, primes, others, neighbours;
        std::int64_t sum = 0, tail_sum = 0;
        for (int x : n) {
            (odd(x) ? odds : evens).push_back(x);
            (is_prime(x) ? primes : others).push_back(x);
            sum += x;
            tail_sum += tail(x);
            // x is a neighbour when some number of the previous draw differs from it by exactly 1:
            // with previous {4, 9} and current {5, 7, 10}, 5 and 10 are listed.
            if (std::any_of(before.begin(), before.end(),
                            [x](int y) { return std::llabs(std::int64_t{x} - y) == 1; }))
                neighbours.push_back(x);
        }
        std::string gaps;
        // These are the differences of numbers that sit next to each other in field order: {3, 7,
        // 12} gives "04,05,".
        for (std::size_t i = 1; i < n.size(); ++i)
            gaps += two_digits(std::int64_t{n[i]} - n[i - 1]) + ",";
        // The last field minus the first, made positive; an empty area gives 0.
        const std::int64_t span = n.empty() ? 0 : std::llabs(std::int64_t{n.back()} - n.front());
        const int odd_count = static_cast<int>(odds.size());
        const int prime_count = static_cast<int>(primes.size());

        t.cells.push_back(std::to_string(span));
        t.cells.push_back(std::to_string(wzgs[k]));
        t.cells.push_back(std::to_string(lmzs[k]));
        t.cells.push_back(std::to_string(cmgs[k]));
        t.cells.push_back(std::to_string(nmzs[k]));
        // The second part is mains minus the odd count, so every main number counts on one side of
        // the ratio.
        t.cells.push_back(std::to_string(odd_count) + ":" + std::to_string(mains - odd_count));
        t.cells.push_back(listed(odds));
        t.cells.push_back(listed(evens));
        t.cells.push_back(std::to_string(prime_count) + ":" + std::to_string(mains - prime_count));
        t.cells.push_back(listed(primes));
        t.cells.push_back(listed(others));
        t.cells.push_back(grouped(consecutive_runs(n)));
        t.cells.push_back(grouped(same_tail_groups(n)));
        t.cells.push_back(gaps);
        t.cells.push_back(std::to_string(zdjj[k]));
        t.cells.push_back(std::to_string(zxjj[k]));
        t.cells.push_back(std::to_string(jjgs[k]));
        t.cells.push_back(std::to_string(sum));
        t.cells.push_back(std::to_string(sum % 3));
        t.cells.push_back(std::to_string(tail_sum));
        t.cells.push_back(std::to_string(tail_sum % 3));
        t.cells.push_back(listed(neighbours));
        // Set after the cells, so the next draw is compared with this one.
        before = n;
    }
    return t;
}

DataTable build_data_table2(const IndicatorContext& ctx, const DrawView& history) {
    DataTable t = number_table(
        ctx, history,
        {"小大比", "三区比", "五区比", "七区比", "除三余数比", "除四余数比", "除五余数比"});
    const int mains = ctx.main_count();
    // The boundary of z_dsgs: a number above it is big.
    const std::int64_t big = (ctx.type.cur_zh_to - ctx.type.cur_zh_from + 1) / 2;
    for (int d = 1; d <= history.count; ++d) {
        const DrawRecord& record = history.record_at(d);
        add_number_cells(t, record);
        // Each array holds one count per part and is cleared for every draw.
        int sizes[2] = {}, zones3[3] = {}, zones5[5] = {}, zones7[7] = {};
        int mod3[3] = {}, mod4[4] = {}, mod5[5] = {};
        for (int x : area_of(record, 1, mains)) {
            ++sizes[x > big ? 1 : 0];
            // A number outside the partitioned range lies in no zone.
            if (int p = ctx.partitions.part_of(3, x)) ++zones3[p - 1];
            if (int p = ctx.partitions.part_of(5, x)) ++zones5[p - 1];
            if (int p = ctx.partitions.part_of(7, x)) ++zones7[p - 1];
            // remainder_of keeps negative fields inside the arrays.
            ++mod3[remainder_of(x, 3)];
            ++mod4[remainder_of(x, 4)];
            ++mod5[remainder_of(x, 5)];
        }
        t.cells.push_back(ratio(sizes, 2));
        t.cells.push_back(ratio(zones3, 3));
        t.cells.push_back(ratio(zones5, 5));
        t.cells.push_back(ratio(zones7, 7));
        t.cells.push_back(ratio(mod3, 3));
        t.cells.push_back(ratio(mod4, 4));
        t.cells.push_back(ratio(mod5, 5));
    }
    return t;
}

namespace {

// The five cells of one area at draw d: the ratio and lists of the draw's numbers by the heats
// `judged` (numbers outside 1..top are in no list), then the classification `now`.
void add_heat_cells(DataTable& t, const std::vector<int>& numbers, const Heat* judged,
                    const Heat* now, int top) {
    std::vector<int> drawn[3];
    for (int x : numbers)
        if (x >= 1 && x <= top) drawn[static_cast<int>(judged[x - 1])].push_back(x);
    const int counts[3] = {static_cast<int>(drawn[0].size()), static_cast<int>(drawn[1].size()),
                           static_cast<int>(drawn[2].size())};
    t.cells.push_back(ratio(counts, 3));
    for (const auto& list : drawn)
        t.cells.push_back(listed(list));
    std::vector<int> cold, warm, hot;
    // This classification covers all numbers 1..top, not only the drawn ones.
    lists_of(now, top, cold, warm, hot);
    t.cells.push_back("冷号：" + listed(cold) + " 温号：" + listed(warm) + " 热号：" + listed(hot));
}

}  // namespace

DataTable build_data_table3(const IndicatorContext& ctx, const DrawView& history) {
    DataTable t;
    t.headings = {"期数"};
    for (const std::string& area : {ctx.type.zh_label, ctx.type.spec_label})
        for (const char* what :
             {"冷温热比", "本期开奖冷号", "本期开奖温号", "本期开奖热号", "下期冷温热号"})
            t.headings.push_back(area + what);
    // One sliding pass serves every row below.
    const ColdHotByDraw heats(ctx.type, ctx.coldhot, history);
    const int mains = ctx.main_count();
    const int specials = ctx.special_count();
    const int main_top = heats.main_top();
    const int special_top = heats.special_top();
    for (int d = 1; d <= history.count; ++d) {
        const DrawRecord& record = history.record_at(d);
        t.issues.push_back(record[0]);
        t.cells.push_back(issue_text(record[0]));
        // The draw's numbers are judged by the classification at the draw before, and the first
        // draw by its own.
        const int judged = d > 1 ? d - 1 : d;
        add_heat_cells(t, area_of(record, 1, mains), heats.main_row(judged), heats.main_row(d),
                       main_top);
        add_heat_cells(t, area_of(record, 1 + mains, specials), heats.special_row(judged),
                       heats.special_row(d), special_top);
    }
    return t;
}

DataTable build_data_table(int grid, const IndicatorContext& ctx, const DrawView& history) {
    switch (grid) {
        case 1:
            return build_data_table1(ctx, history);
        case 2:
            return build_data_table2(ctx, history);
        case 3:
            return build_data_table3(ctx, history);
        default:
            return {};
    }
}

}  // namespace duzuvad
