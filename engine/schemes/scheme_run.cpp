/*
 * Evaluates each formula of a scheme over the drawn history plus one predict record, then builds
 * one SchemeRow per analysed draw and a last row for the predict draw. Past cells are judged
 * against their draw, and every row gathers its values into a combined list. run_scheme fills a
 * SchemeRun, which the grid, drill-down and intersection functions only read. Grid row r in 1..D+1
 * maps to rows[r-1], rows 0 and D+2 are headers and D+3 is 正确率, so D=10 gives 14 grid rows.
 */
#include "engine/schemes/scheme_run.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/data/lottery_type.h"
#include "engine/formula/compiled_formula.h"
#include "engine/indicators/pseudo_draw.h"
#include "engine/schemes/scheme_judging.h"

namespace duzuvad {
namespace {

// Numbers the per-number flags and the regular list of the number pages cover.
constexpr int kFlaggedTop = 49;
// Upper bound of every selfsh list and of frequency-ordered lists of number kinds, which count
// values from 0.
constexpr int kListedTop = 999;

bool is_banker(SchemeKind kind) {
    return scheme_kind_info(kind).banker;
}

// What column 2 of a past row holds and a formula is judged against.
void fill_numbers(SchemeKind kind, const IndicatorContext& ctx, const DrawRecord& r,
                  SchemeRow& row) {
    // For selfsh the specials are copied too, from record positions main_count+1 onward, since
    // position 0 of a record holds its issue.
    row.numbers = judged_numbers(kind, ctx, r);
    if (kind == SchemeKind::selfsh)
        for (int i = 1; i <= ctx.special_count(); ++i)
            row.specials.push_back(r[static_cast<std::size_t>(ctx.main_count() + i)]);
}

bool came(SchemeKind kind, const SchemeRow& row, std::int32_t v) {
    return value_came(kind, row.numbers, row.indicator, v);
}

// Counts each non-failed cell value in counted_low..top and lists the distinct ones ascending,
// then stable-sorts by count for the two frequency orders so equal counts stay ascending. Regular
// order of number kinds covers only 1..49, while the frequency orders widen them to 0..999.
// Example with counts 5:2, 7:1, 9:2: rarest_first gives 7 5 9.
std::vector<int> combined_list(SchemeKind kind, SchemeListOrder order, const SchemeRow& row) {
    const int low = kind == SchemeKind::selfsh || kind == SchemeKind::hmsw ? 0 : 1;
    const int top = kind == SchemeKind::hmsw            ? 9
                    : kind == SchemeKind::selfsh        ? kListedTop
                    : order == SchemeListOrder::regular ? kFlaggedTop
                                                        : kListedTop;
    const int counted_low = order == SchemeListOrder::regular ? low : 0;
    std::vector<int> counts(static_cast<std::size_t>(top) + 1, 0);
    for (const SchemeCell& c : row.cells)
        if (c.verdict != SchemeVerdict::failed && c.value >= counted_low && c.value <= top)
            ++counts[static_cast<std::size_t>(c.value)];
    std::vector<int> list;
    for (int v = 0; v <= top; ++v)
        if (counts[static_cast<std::size_t>(v)] > 0) list.push_back(v);
    if (order != SchemeListOrder::regular) {
        const bool rarest = order == SchemeListOrder::rarest_first;
        std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
            const int ca = counts[static_cast<std::size_t>(a)];
            const int cb = counts[static_cast<std::size_t>(b)];
            return rarest ? ca < cb : ca > cb;
        });
    }
    return list;
}

// A banker formula is right when its value came, a kill formula when it did not. Right cells add
// to row.right and to right_counts[k], so right_counts needs one entry per cell. Failed cells stay
// failed and count as wrong formulas without flagging a number. The flag array drops duplicate
// wrong values and yields wrong_numbers ascending, and selfsh never flags any.
void judge(SchemeKind kind, SchemeRow& row, std::vector<int>& right_counts) {
    const bool banker = is_banker(kind);
    std::array<bool, kFlaggedTop + 1> flagged{};
    for (std::size_t k = 0; k < row.cells.size(); ++k) {
        SchemeCell& c = row.cells[k];
        if (c.verdict == SchemeVerdict::failed) {
            row.wrong_formulas.push_back(static_cast<int>(k) + 1);
            continue;
        }
        const bool hit = came(kind, row, c.value);
        const bool right = banker ? hit : !hit;
        c.verdict = right ? SchemeVerdict::right : SchemeVerdict::wrong;
        if (right) {
            ++row.right;
            ++right_counts[k];
            continue;
        }
        row.wrong_formulas.push_back(static_cast<int>(k) + 1);
        // Tail digits may be 0 while other number kinds start at 1, and values above 49 are not
        // flagged.
        if (kind != SchemeKind::selfsh && c.value >= (kind == SchemeKind::hmsw ? 0 : 1) &&
            c.value <= kFlaggedTop)
            flagged[static_cast<std::size_t>(c.value)] = true;
    }
    for (int v = 0; v <= kFlaggedTop; ++v)
        if (flagged[static_cast<std::size_t>(v)]) row.wrong_numbers.push_back(v);
}

const SchemeKindInfo& info_of(SchemeKind kind) {
    return scheme_kind_info(kind);
}

bool has_number_columns(SchemeKind kind) {
    return kind != SchemeKind::lmsh && kind != SchemeKind::selfsh;
}

// Columns 0..2 are 序号, 期号 and the draw, and selfsh puts its indicator at 3.
int first_formula_column(const SchemeRun& run) {
    return run.kind == SchemeKind::selfsh ? 4 : 3;
}

std::string item_text(SchemeKind kind, int v) {
    if (kind == SchemeKind::hmsw) return std::to_string(v);
    if (kind == SchemeKind::selfsh) {
        std::string s = std::to_string(v);
        return std::string(s.size() < 3 ? 3 - s.size() : 0, ' ') + s;
    }
    return two_digit(v);
}

std::string value_text(SchemeKind kind, std::int32_t v) {
    return kind == SchemeKind::selfsh ? std::to_string(v) : two_digit(v);
}

// A failed cell shows "-1", or nothing for selfsh, and a right cell gets "正确" after four blanks.
std::string cell_text(const SchemeRun& run, const SchemeCell& c) {
    if (c.verdict == SchemeVerdict::failed)
        return run.kind == SchemeKind::selfsh ? std::string() : std::string("-1");
    std::string s = value_text(run.kind, c.value);
    if (c.verdict == SchemeVerdict::right) s += "    正确";
    return s;
}

// selfsh shows the main numbers, a colon, then the specials, each followed by two blanks. Other
// kinds use one blank, and hmsw shows its tail digits without two_digit.
std::string draw_text(const SchemeRun& run, const SchemeRow& row) {
    std::string s;
    if (run.kind == SchemeKind::selfsh) {
        for (int n : row.numbers)
            s += two_digit(n) + "  ";
        s += ":";
        for (int n : row.specials)
            s += two_digit(n) + "  ";
        return s;
    }
    for (int n : row.numbers)
        s += (run.kind == SchemeKind::hmsw ? std::to_string(n) : two_digit(n)) + " ";
    return s;
}

std::string list_text(const SchemeRun& run, const SchemeRow& row, SchemeListOrder order) {
    std::string s;
    const bool leading = order == SchemeListOrder::regular && run.kind != SchemeKind::selfsh;
    for (int v : row.list)
        s += leading ? " " + item_text(run.kind, v) : item_text(run.kind, v) + " ";
    return s;
}

std::string numbers_list(SchemeKind kind, const std::vector<int>& xs) {
    std::string s;
    for (int v : xs)
        s += (kind == SchemeKind::hmsw ? std::to_string(v) : two_digit(v)) + " ";
    return s;
}

// The values the row's formula cells read back as, in slot order; a cell with no integer (a
// failed custom formula) gives nothing.
std::vector<std::int32_t> read_back(const SchemeRun& run, const SchemeRow& row) {
    // A failed cell of a number kind reads back as -1, which no drill-down range contains.
    std::vector<std::int32_t> xs;
    for (const SchemeCell& c : row.cells) {
        if (c.verdict == SchemeVerdict::failed && run.kind == SchemeKind::selfsh) continue;
        xs.push_back(c.verdict == SchemeVerdict::failed ? -1 : c.value);
    }
    return xs;
}

}  // namespace

// With G formulas, most number kinds have 3 leading columns, G formulas, the list and four wrong
// columns, giving G+8. lmsh lacks the two wrong-number columns, giving G+6. selfsh adds the
// indicator column but also lacks those two, giving G+7.
int SchemeRun::grid_columns() const {
    const int g = formula_count();
    switch (kind) {
        case SchemeKind::lmsh:
            return g + 6;
        case SchemeKind::selfsh:
            return g + 7;
        default:
            return g + 8;
    }
}

std::optional<SchemeRun> run_scheme(const SchemeRunInput& input, const IndicatorContext& context,
                                    const Progress& progress) {
    SchemeRun run;
    run.kind = input.kind;
    run.type = context.type;
    run.formulas = input.formulas;
    run.expression = input.expression;
    run.lower = input.lower;
    run.upper = input.upper;
    const int count = std::max(input.history.count, 0);
    // start is clamped to 1..count+1, so D is never negative. Example: count 100 and start 91 give
    // D=10, past rows for records 91..100 and the predict row as record 101. start = count+1
    // leaves only the predict row.
    const int start = std::clamp(input.start, 1, count + 1);
    run.draws = count - start + 1;

    // The pseudo history exposes one record after the drawn ones, at position count+1, which the
    // formulas see as the predict draw.
    PseudoDrawHistory pseudo(DrawView{input.history.slots, count, count}, kPredictIssue);
    if (input.predict) pseudo.pseudo() = *input.predict;
    // Set after any copied placeholder, so the predict record always carries kPredictIssue.
    pseudo.pseudo()[0] = kPredictIssue;
    const DrawView view = pseudo.view();
    HistoryColumnSource source(context, view);
    FormulaScratch scratch;

    const int g = static_cast<int>(input.formulas.size());
    const bool custom = input.kind == SchemeKind::selfsh;
    // One progress step per formula, plus one for the selfsh indicator expression; a callback
    // returning false ends the run with nothing.
    const std::int64_t total = g + (custom ? 1 : 0);
    // Each column kept as cells, with the last row it failed at: the rows are then put
    // together from compact columns instead of from every draw's full result.
    struct Column {
        std::vector<SchemeCell> cells;
        int failed_at = -1;
        std::string error;
    };
    std::vector<Column> columns(static_cast<std::size_t>(g));
    for (int k = 0; k < g; ++k) {
        const CompiledFormula formula(input.formulas[static_cast<std::size_t>(k)], source);
        const std::vector<FormulaResult> results = formula.evaluate_column(view, source, scratch);
        Column& c = columns[static_cast<std::size_t>(k)];
        c.cells.reserve(results.size());
        // results[at] belongs to record at+1. Every record, including those before start, gets a
        // cell, so rows can later index cells by record.
        for (std::size_t at = 0; at < results.size(); ++at) {
            const FormulaResult& r = results[at];
            if (r.ok) {
                c.cells.push_back({r.value, SchemeVerdict::open});
                continue;
            }
            c.cells.push_back({-1, SchemeVerdict::failed});
            // Only failures at analysed rows or the predict row are reported, and since at
            // ascends, failed_at ends at the last such row.
            if (static_cast<int>(at) >= start - 1) {
                c.failed_at = static_cast<int>(at);
                c.error = r.error;
            }
        }
        if (progress && !progress(k + 1, total)) return std::nullopt;
    }
    // The failure reported: the last row holding one, the last slot in that row.
    int failed_row = -1;
    // Using >= lets a later slot win a tie. Example: slot 3 failing at row 40 and slots 2 and 5 at
    // row 50 report slot 5.
    for (int k = 0; k < g; ++k) {
        const Column& c = columns[static_cast<std::size_t>(k)];
        if (c.failed_at >= 0 && c.failed_at >= failed_row) {
            failed_row = c.failed_at;
            run.failure = SchemeFailure{k + 1, c.error};
        }
    }
    std::vector<FormulaResult> indicator;
    if (custom) {
        indicator =
            CompiledFormula(input.expression, source).evaluate_column(view, source, scratch);
        if (progress && !progress(total, total)) return std::nullopt;
    }

    run.right_counts.assign(static_cast<std::size_t>(g), 0);
    run.rows.reserve(static_cast<std::size_t>(run.draws) + 1);
    for (int n = start; n <= count + 1; ++n) {
        const auto at = static_cast<std::size_t>(n - 1);
        SchemeRow row;
        row.predict = n == count + 1;
        row.issue = view.record_at(n)[0];
        row.cells.reserve(static_cast<std::size_t>(g));
        for (int k = 0; k < g; ++k)
            row.cells.push_back(columns[static_cast<std::size_t>(k)].cells[at]);
        // The predict row is not judged: its cells stay open, its numbers empty and its indicator
        // unset, yet it still gets a combined list.
        if (!row.predict) {
            if (custom) {
                // An indicator failure is overwritten at each failing row, so the last past row's
                // error remains.
                if (indicator[at].ok)
                    row.indicator = indicator[at].value;
                else
                    run.indicator_failure = indicator[at].error;
            }
            fill_numbers(input.kind, context, view.record_at(n), row);
            judge(input.kind, row, run.right_counts);
        }
        row.list = combined_list(input.kind, input.order, row);
        run.rows.push_back(std::move(row));
    }
    run.order = input.order;
    return run;
}

// Walks back from the last record while its issue is at least kCandidateIssue; the returned view
// covers only the prefix before those records.
DrawView drawn_history(const DrawView& store) {
    int drawn = std::max(store.count, 0);
    while (drawn > 0 && store.record_at(drawn)[0] >= kCandidateIssue)
        --drawn;
    return DrawView{store.slots, drawn, drawn};
}

void set_scheme_history(SchemeRunInput& input, const DrawView& store) {
    input.history = drawn_history(store);
    const int drawn = input.history.count;
    input.predict.reset();
    // Scans only the records after the drawn ones. When several carry kPredictIssue the last one
    // wins, and with none the predict record stays empty.
    for (int n = drawn + 1; n <= store.count; ++n)
        if (store.record_at(n)[0] == kPredictIssue) input.predict = store.record_at(n);
}

int scheme_list_column(const SchemeRun& run) {
    return first_formula_column(run) + run.formula_count();
}

std::vector<std::string> scheme_grid_headers(const SchemeRun& run) {
    const SchemeKind kind = run.kind;
    std::vector<std::string> h{"序号", "期号"};
    switch (kind) {
        case SchemeKind::hmsh:
        case SchemeKind::hmtd:
            h.emplace_back("主区号码");
            break;
        case SchemeKind::lmsh:
        case SchemeKind::fqtd:
            h.emplace_back("副区号码");
            break;
        case SchemeKind::hmsw:
            h.emplace_back("主区尾数");
            break;
        case SchemeKind::selfsh:
            h.emplace_back("开奖号码");
            h.push_back("指标" + run.expression);
            break;
    }
    for (int k = 1; k <= run.formula_count(); ++k)
        h.push_back("公式" + std::to_string(k));
    h.emplace_back(kind == SchemeKind::selfsh ? "杀" + run.expression + "列表"
                                              : std::string(info_of(kind).list_header));
    const std::string verb = is_banker(kind) ? "定错的" : "杀错的";
    h.push_back(verb + "公式个数");
    h.push_back(verb + "公式序号");
    if (has_number_columns(kind)) {
        const std::string what = kind == SchemeKind::hmsw ? "尾数" : "号码";
        h.push_back(verb + what + "个数");
        h.push_back(verb + what);
    }
    return h;
}

// Row 0 and row rows-2 repeat the headers, row rows-1 holds accuracies under the formula columns,
// and rows 1..D+1 map to run.rows. On the predict row, only the formula cells, the list and "预测期"
// in column 1 have text.
std::string scheme_cell_text(const SchemeRun& run, int row, int column) {
    const int rows = run.grid_rows();
    const int columns = run.grid_columns();
    if (row < 0 || row >= rows || column < 0 || column >= columns) return {};
    if (row == 0 || row == rows - 2)
        return scheme_grid_headers(run)[static_cast<std::size_t>(column)];
    const int first = first_formula_column(run);
    const int list = scheme_list_column(run);
    if (row == rows - 1) {
        if (column == 1) return "正确率";
        if (column >= first && column < list)
            return scheme_accuracy_text(run.right_counts[static_cast<std::size_t>(column - first)],
                                        run.draws);
        return {};
    }
    const SchemeRow& r = run.rows[static_cast<std::size_t>(row - 1)];
    if (column >= first && column < list)
        return cell_text(run, r.cells[static_cast<std::size_t>(column - first)]);
    if (column == list) return list_text(run, r, run.order);
    if (column == 1 && r.predict) return "预测期";
    if (r.predict) return {};
    const bool all_right = r.right == run.formula_count();
    switch (column) {
        case 0:
            return std::to_string(row);
        case 1:
            return std::to_string(r.issue);
        case 2:
            return draw_text(run, r);
        // Column 3 reaches this case only for selfsh, because for other kinds it is the first
        // formula column, handled above.
        case 3:
            return r.indicator ? std::to_string(*r.indicator) : std::string();
        default:
            break;
    }
    // Columns after the list hold the wrong formula count, the wrong slot numbers, the wrong
    // number count and the wrong numbers.
    const int after = column - list;
    if (after == 1) return std::to_string(run.formula_count() - r.right);
    // hmsh is passed only to get two_digit formatting of the slot numbers.
    if (after == 2)
        return all_right ? std::string() : numbers_list(SchemeKind::hmsh, r.wrong_formulas);
    if (after == 3) return std::to_string(all_right ? 0 : r.wrong_numbers.size());
    if (after == 4) return all_right ? std::string() : numbers_list(run.kind, r.wrong_numbers);
    return {};
}

std::vector<std::vector<std::string>> scheme_grid(const SchemeRun& run) {
    std::vector<std::vector<std::string>> grid;
    const int rows = run.grid_rows();
    const int columns = run.grid_columns();
    grid.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string> cells;
        cells.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            cells.push_back(scheme_cell_text(run, r, c));
        grid.push_back(std::move(cells));
    }
    return grid;
}

std::string scheme_failure_text(const SchemeRun& run) {
    if (!run.failure) return {};
    return "第" + std::to_string(run.failure->formula) + "条公式有误：" + run.failure->message;
}

std::string scheme_indicator_failure_text(const SchemeRun& run) {
    if (!run.indicator_failure) return {};
    return "公式有误:" + *run.indicator_failure;
}

// Refused when the row's column-4 cell has no text, and header or 正确率 rows that pass get an empty
// line. Otherwise the row's read-back values are sorted, deduplicated and kept only inside the
// kind's drill-down range.
std::optional<std::string> scheme_drill_down(const SchemeRun& run, int row) {
    if (row < 0 || row >= run.grid_rows()) return std::nullopt;
    if (scheme_cell_text(run, row, 4).empty()) return std::nullopt;
    if (row < 1 || row > run.draws + 1) return std::string();
    const SchemeValueRange range = drill_down_range(run.kind, run.type);
    std::vector<std::int32_t> xs = read_back(run, run.rows[static_cast<std::size_t>(row - 1)]);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::string line;
    for (std::int32_t v : xs)
        if (range.contains(v)) line += std::to_string(v) + "  ";
    return line;
}

// For each value of the statistics range, counts how many formula cells of the row read back as
// it. Example: values 3 3 5 over 1..5 give by_value "1（0）；2（0）；3（2）；4（0）；5（1）；". The by_count
// order is 3, 5, 1, 2, 4, with the stable sort keeping ties ascending.
SchemeIntersection scheme_intersection(const SchemeRun& run, int row) {
    SchemeIntersection out;
    if (row < 1 || row > run.draws + 1) {
        out.message = kSelectRowMessage;
        return out;
    }
    const SchemeValueRange range = statistics_range(run.kind, run.type, run.lower, run.upper);
    const std::vector<std::int32_t> xs =
        read_back(run, run.rows[static_cast<std::size_t>(row - 1)]);
    std::vector<std::pair<int, int>> pairs;  // value, count
    for (int v = range.from; v <= range.to; ++v)
        pairs.emplace_back(v, static_cast<int>(std::count(xs.begin(), xs.end(), v)));
    auto line = [](const std::vector<std::pair<int, int>>& ps) {
        std::string s;
        for (const auto& [v, n] : ps)
            s += std::to_string(v) + "（" + std::to_string(n) + "）；";
        return s;
    };
    out.by_value = line(pairs);
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    out.by_count = line(pairs);
    out.caption = "第" + scheme_cell_text(run, row, 1) + "期　　　　多公式运算结果交集统计";
    return out;
}

// Rounds right*1000/draws to the nearest per-mille in 64 bits, with halves going to even, then
// prints tenths and drops ".0". Examples: 2 of 3 is 666 remainder 2, and twice that exceeds 3, so
// "66.7". 1 of 16 is an exact half with even q, so "6.2". 3 of 16 has odd q 187, raised to "18.8".
// 5 of 10 gives "50".
std::string scheme_accuracy_text(int right, int draws) {
    if (draws <= 0) return {};
    const std::int64_t scaled = std::int64_t{right} * 1000;
    std::int64_t q = scaled / draws;
    const std::int64_t twice = 2 * (scaled % draws);
    if (twice > draws || (twice == draws && q % 2 == 1)) ++q;
    std::string s = std::to_string(q / 10);
    if (q % 10 != 0) s += "." + std::to_string(q % 10);
    return s;
}

}  // namespace duzuvad
