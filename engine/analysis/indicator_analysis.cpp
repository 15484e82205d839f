/*
 * Turns an indicator expression into a per-draw series and everything the analysis window derives
 * from it. formula_column compiles the expression once and evaluates it over the whole history,
 * and start_analysis pairs that column with the draws' issues and a range. derive_series
 * recomputes the values for a K-line kind, with its chart range and default threshold, and
 * signal_columns groups that series' marks into columns of at most five. Export runs the other
 * way: wrapped_expression puts the K-line transform around the expression, export_refusal checks
 * that it evaluates at the newest draw, and export_entry lists the values a choice keeps.
 */
#include "engine/analysis/indicator_analysis.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/data/number_text.h"
#include "engine/formula/compiled_formula.h"
#include "engine/formula/engine_indicator_source.h"

namespace duzuvad {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// The prime test by table for the small values most series hold; trial division otherwise.
bool prime_value(std::int32_t v) {
    // Built once on the first call; values 0..1023 are then a lookup, while negative values and
    // values from 1024 up go to is_prime.
    static const std::array<bool, 1024> small = [] {
        std::array<bool, 1024> table{};
        for (std::size_t x = 0; x < table.size(); ++x)
            table[x] = is_prime(static_cast<std::int64_t>(x));
        return table;
    }();
    return v >= 0 && v < 1024 ? small[static_cast<std::size_t>(v)] : is_prime(v);
}

std::int32_t clamped(std::int64_t v) {
    // Saturates instead of wrapping: 3000000000 becomes 2147483647.
    return static_cast<std::int32_t>(std::clamp(v, kInt32Min, kInt32Max));
}

std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

// ⌈x ÷ 2⌉ for any sign.
std::int64_t half_up(std::int64_t x) {
    // Integer division truncates toward zero, so the two signs are handled separately: 7 gives 4,
    // and −7 gives −3, which is ⌈−3.5⌉.
    return x >= 0 ? (x + 1) / 2 : -((-x) / 2);
}

bool odd(std::int64_t v) {
    // −3 % 2 is −1, so negative odd values also count as odd.
    return v % 2 != 0;
}

}  // namespace

TypedBound read_range_edit(std::string_view text) {
    const std::string t = trimmed(text);
    // Only blanks, or nothing at all, give an empty bound, and they give no message.
    if (t.empty()) return {};
    if (auto v = parse_whole_number(t)) return {v, {}};
    // The message is built from the text as typed, before trimming.
    return {std::nullopt, not_a_number_message(text)};
}

std::pair<std::int32_t, std::int32_t> data_range(const std::vector<std::int32_t>& values,
                                                 int main_count) {
    // Worked in 64 bits and saturated, so an extreme main_count cannot wrap when 1 is subtracted.
    if (values.empty()) return {0, clamped(std::int64_t{main_count} - 1)};
    std::int32_t lo = values.front();
    std::int32_t hi = values.front();
    for (std::int32_t v : values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (lo != hi) return {lo, hi};
    // All values equal still give a span: all 3 with main_count 5 gives 3..7.
    return {lo, clamped(std::int64_t{lo} + main_count - 1)};
}

FormulaColumn formula_column(const IndicatorContext& ctx, const DrawView& history,
                             std::string_view expression, const Progress& progress) {
    FormulaColumn out;
    const EngineIndicatorSource source(ctx);
    const CompiledFormula formula(expression, source);
    FormulaScratch scratch;
    std::vector<FormulaResult> results;
    // Only the progress overload can be stopped; it returns no column when progress says stop, and
    // the result is then stopped with no message and no values.
    if (progress) {
        auto column = formula.evaluate_column(history, source, scratch, progress);
        if (!column) {
            out.stopped = true;
            return out;
        }
        results = std::move(*column);
    } else {
        results = formula.evaluate_column(history, source, scratch);
    }
    out.values.reserve(results.size());
    for (const FormulaResult& r : results) {
        // The first failed draw ends the column, and the values already read are dropped, so a
        // partial column is never returned.
        if (!r.ok) {
            out.message = std::string(kFormulaErrorPrefix) + r.error;
            out.values.clear();
            return out;
        }
        out.values.push_back(r.value);
    }
    return out;
}

AnalysisOutcome start_analysis(const IndicatorContext& ctx, const DrawView& history,
                               const AnalysisRequest& request, const Progress& progress) {
    AnalysisOutcome out;
    if (history.count < 1) {
        out.message = kEmptyHistoryMessage;
        return out;
    }
    // Checked before the expression is compiled, so a wrong typed range costs no evaluation.
    if (request.from && request.to && *request.from > *request.to) {
        out.message = kRangeOrderMessage;
        return out;
    }
    const std::string expression = trimmed(request.expression);
    FormulaColumn column = formula_column(ctx, history, expression, progress);
    // A stopped run carries an empty message, so callers tell a stop from an error by `stopped`.
    if (column.stopped || !column.message.empty()) {
        out.stopped = column.stopped;
        out.message = std::move(column.message);
        return out;
    }
    AnalysisSeries series;
    series.values = std::move(column.values);
    series.issues.reserve(series.values.size());
    // record_at is 1-based, so value i belongs to record i + 1, whose field 0 is the issue.
    for (std::size_t i = 0; i < series.values.size(); ++i)
        series.issues.push_back(history.record_at(static_cast<int>(i) + 1)[0]);
    // Only both bounds together replace the data range; a single typed bound is ignored.
    if (request.from && request.to) {
        series.low = *request.from;
        series.high = *request.to;
    } else {
        std::tie(series.low, series.high) = data_range(series.values, ctx.main_count());
    }
    series.expression = expression;
    series.caption = request.caption;
    out.series = std::move(series);
    return out;
}

DerivedSeries derive_series(const AnalysisSeries& series, KLine kline, int main_count,
                            std::optional<std::int32_t> y_limit) {
    DerivedSeries d;
    const std::int64_t low = series.low;
    // y_limit replaces series.high both in the thresholds below and in the regular chart's top.
    const std::int64_t high = y_limit ? *y_limit : series.high;
    const std::vector<std::int32_t>& v = series.values;
    switch (kline.kind) {
        case KLineKind::regular:
            d.values = v;
            d.title = series.caption + "常规图";
            // The midpoint rounded up: low 0 and high 33 give ⌈16.5⌉ = 17.
            d.threshold = clamped(half_up(low + high));
            break;
        case KLineKind::amplitude:
            d.values = amplitude_column(v);
            d.title = series.caption + "振幅图";
            d.threshold = clamped(half_up(high - low));
            break;
        case KLineKind::omission:
            d.values = omission_column(v);
            d.title = series.caption + "遗漏图";
            d.threshold = 20;
            break;
        case KLineKind::omission_amplitude:
            d.values = omission_amplitude_column(v);
            d.title = series.caption + "遗漏振幅图";
            d.threshold = 20;
            break;
        case KLineKind::tail:
            d.values.resize(v.size());
            for (std::size_t i = 0; i < v.size(); ++i)
                d.values[i] = v[i] % 10;
            d.title = series.caption + "尾数图";
            d.threshold = 5;
            break;
        case KLineKind::remainder:
            d.title = series.caption + "除" + std::to_string(kline.divisor) + "余数图";
            // Refused before any % is taken, so a divisor of 0 never divides.
            if (kline.divisor < 1) {
                d.message = kDivisorMessage;
                // Returning here leaves values empty and every range and the threshold at 0; only
                // title and message are set.
                return d;
            }
            d.values.resize(v.size());
            for (std::size_t i = 0; i < v.size(); ++i)
                d.values[i] = v[i] % kline.divisor;
            // Half of the largest remainder, rounded up: divisor 5 gives ⌈2⌉ = 2, divisor 4 gives
            // ⌈1.5⌉ = 2.
            d.threshold = clamped(half_up(std::int64_t{kline.divisor} - 1));
            break;
    }
    std::tie(d.low, d.high) = data_range(d.values, main_count);
    const bool negative =
        !d.values.empty() && *std::min_element(d.values.begin(), d.values.end()) < 0;
    switch (kline.kind) {
        case KLineKind::regular:
            d.chart_low = series.low;
            d.chart_high = clamped(high);
            break;
        case KLineKind::tail:
            d.chart_low = negative ? -9 : 0;
            d.chart_high = 9;
            break;
        case KLineKind::remainder:
            // With a negative value the remainders by 5 can run −4..4, so the chart is widened to
            // 1 − 5 = −4 … 4.
            d.chart_low = negative ? 1 - kline.divisor : 0;
            d.chart_high = kline.divisor - 1;
            break;
        default:
            d.chart_low = d.low;
            d.chart_high = d.high;
    }
    return d;
}

std::string wrapped_expression(const std::string& expression, KLine kline) {
    // An empty result is what makes export_refusal and export_entry refuse a series that has no
    // expression.
    if (expression.empty()) return {};
    switch (kline.kind) {
        case KLineKind::regular:
            return expression;
        case KLineKind::amplitude:
            return "getzf(" + expression + ")";
        case KLineKind::omission:
            return "getylz(" + expression + ")";
        case KLineKind::omission_amplitude:
            return "getylzzf(" + expression + ")";
        case KLineKind::tail:
            return expression + "%10";
        case KLineKind::remainder:
            return expression + "%" + std::to_string(kline.divisor);
    }
    return expression;
}

std::vector<SignalColumn> signal_columns(const std::vector<std::int32_t>& derived,
                                         const std::vector<std::int32_t>& issues, SignalKind kind,
                                         std::int32_t threshold) {
    constexpr unsigned kRows = 5;
    const std::size_t count = derived.size();
    // The marks first (1 for X), then the columns.
    std::vector<char> x(count);
    switch (kind) {
        case SignalKind::rise:
            // The first draw has nothing to rise from, so its mark stays O (0).
            for (std::size_t i = 1; i < count; ++i)
                x[i] = derived[i] > derived[i - 1];
            break;
        case SignalKind::parity:
            for (std::size_t i = 0; i < count; ++i)
                x[i] = !odd(derived[i]);
            break;
        case SignalKind::prime:
            for (std::size_t i = 0; i < count; ++i)
                x[i] = !prime_value(derived[i]);
            break;
        case SignalKind::size:
            for (std::size_t i = 0; i < count; ++i)
                x[i] = derived[i] < threshold;
            break;
    }
    // Each column's first draw and length in one pass without a branch per mark (the marks are
    // as good as random, so branches would mispredict half the time): every draw writes the
    // figures of the column it is in, the last write of a column standing.
    std::vector<std::uint32_t> first(count + 1, 0);
    std::vector<unsigned char> length(count + 1, 0);
    // c is the current column; previous starts as O, so a first O continues column 0 and a first X
    // opens column 1, leaving column 0 empty.
    std::size_t c = 0;
    std::uint32_t opener = 0;
    unsigned previous = 0;
    unsigned filled = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned mark = static_cast<unsigned char>(x[i]);
        // A column opens when the mark changes or the column already holds five: the marks O O X X
        // X X X X give O×2, then X×5, then X×1.
        const unsigned open = (mark != previous) | (filled == kRows);
        // open − 1 is all ones when open is 0, so filled is kept and grows by 1; it is 0 when open
        // is 1, so filled restarts at 1.
        filled = 1 + (filled & (open - 1));  // 1 when a column opens, else one more
        c += open;
        opener = open ? static_cast<std::uint32_t>(i) : opener;
        // Every draw writes to its own column; the column's last draw leaves its final length, and
        // the opener stays fixed while the column lasts.
        first[c] = opener;
        length[c] = static_cast<unsigned char>(filled);
        previous = mark;
    }
    // Each draw opens at most one column, so c never exceeds count and first/length (count + 1
    // entries) hold every index.
    const std::size_t opened = c + 1;
    std::vector<SignalColumn> columns(opened);
    for (std::size_t k = 0; k < opened; ++k) {
        // The empty column is still returned, with issue 0, mark O and 0 rows.
        if (length[k] == 0) continue;  // the empty first column
        const std::size_t at = first[k];
        // An issue list shorter than the derived values gives issue 0 instead of reading out of
        // range.
        columns[k].issue = at < issues.size() ? issues[at] : 0;
        columns[k].mark = x[at] ? 'X' : 'O';
        columns[k].rows = length[k];
    }
    return columns;
}

std::string signal_text(SignalKind kind, char mark, bool words) {
    const bool x = mark == 'X';
    if (!words) return x ? "X" : "O";
    switch (kind) {
        case SignalKind::rise:
            return x ? "升" : "降";
        case SignalKind::parity:
            return x ? "偶" : "奇";
        case SignalKind::prime:
            return x ? "合" : "质";
        case SignalKind::size:
            return x ? "小" : "大";
    }
    return {};
}

std::vector<std::string> signal_legend() {
    return {"升降图：如果本期数据的值小于或等于上期数据的值则标示为Ｏ，代表降，否则为",
            "Ｘ，代表升。", "奇偶图：奇数为Ｏ，偶数为Ｘ。",
            // Composites are the X of this chart, not even numbers.
            "质合图：质数为Ｏ，合数为Ｘ。", "大小图：大数为Ｏ，小数为Ｘ。"};
}

ExportOutcome export_entry(const std::string& wrapped, const ExportChoice& choice,
                           std::int32_t last_derived) {
    ExportOutcome out;
    if (wrapped.empty()) {
        out.message = kNotExportableMessage;
        return out;
    }
    if (!choice.from || !choice.to) {
        out.message = kEmptyRangeMessage;
        return out;
    }
    if (*choice.from > *choice.to) {
        out.message = kRangeOrderMessage;
        return out;
    }
    // The choices narrow the range first, so a wide range costs only about the values kept:
    // no prime is below 1, and 2 is the only even one.
    std::int64_t from = *choice.from;
    std::int64_t to = *choice.to;
    // Up keeps only values above the last derived value and down those at or below it, matching
    // the legend's rule that equal counts as a fall.
    if (choice.rise == RiseChoice::up) from = std::max(from, std::int64_t{last_derived} + 1);
    if (choice.rise == RiseChoice::down) to = std::min(to, std::int64_t{last_derived});
    if (choice.prime == PrimeChoice::prime) from = std::max<std::int64_t>(from, 1);
    // Prime and even together leave only 2, so the range shrinks to 2..2.
    if (choice.prime == PrimeChoice::prime && choice.parity == ParityChoice::even) {
        from = std::max<std::int64_t>(from, 2);
        to = std::min<std::int64_t>(to, 2);
    }
    std::int64_t step = 1;
    if (choice.parity != ParityChoice::any) {
        step = 2;
        // The start is moved to the wanted parity, then every second value is taken: from 4 with
        // odd gives 5, 7, 9, …
        if (odd(from) != (choice.parity == ParityChoice::odd)) ++from;
    }
    ValueList kept;
    // 64-bit, so last_derived + 1 at the int32 maximum does not wrap; it leaves from above to and
    // nothing is kept.
    for (std::int64_t v = from; v <= to; v += step) {
        if (choice.prime == PrimeChoice::prime && !is_prime(v)) continue;
        if (choice.prime == PrimeChoice::composite && is_prime(v)) continue;
        // Checked before each push: exactly kMaxValues values are accepted, and one more refuses
        // the whole export.
        if (kept.size() == static_cast<std::size_t>(kMaxValues)) {
            out.message = "符合条件的取值多于" + std::to_string(kMaxValues) + "个，未导出";
            return out;
        }
        kept.push_back(static_cast<std::int32_t>(v));
    }
    if (kept.empty()) {
        out.message = kNothingKeptMessage;
        return out;
    }
    // The loop ascends, so the kept values are in ascending order.
    CustomEntry entry{wrapped, std::move(kept), choice.tolerant, {}};
    // The line is made from the finished entry, so the formula, values and tolerance must be set
    // first.
    entry.line = custom_added_line(entry);
    out.entry = std::move(entry);
    return out;
}

std::string export_refusal(const IndicatorContext& ctx, const DrawView& history,
                           const std::string& wrapped) {
    if (trimmed(wrapped).empty() || history.count < 1) return kNotExportableMessage;
    const EngineIndicatorSource source(ctx);
    const CompiledFormula formula(wrapped, source);
    // Only the newest draw is evaluated; a formula that fails at older draws still passes here.
    const FormulaResult r = formula.evaluate(history.at(history.count), source);
    return r.ok ? std::string() : std::string(kNotExportableMessage);
}

std::optional<ExportList> special_export_list(int special_count) {
    if (special_count == 1) return ExportList::blue;
    if (special_count == 2) return ExportList::special;
    return std::nullopt;
}

std::string export_confirmation(ExportList list, const std::string& zh_label) {
    switch (list) {
        case ExportList::main:
            // zh_label appears twice: once for where the setting lives and once for the list to
            // look in.
            return "过滤设置成功。该项过滤设置是在超强组号的" + zh_label +
                   "过滤自定义指标中实现的，可在超强组号的" + zh_label +
                   "过滤自定义指标的列表框中查看。";
        case ExportList::blue:
            return "过滤设置成功。该项过滤设置是在超强组号的蓝号过滤自定义指标中实现的，可在超强组"
                   "号的蓝号过滤自定义指标的列表框中查看。";
        case ExportList::special:
            return "过滤设置成功。该项过滤设置是在超强组号的副区过滤自定义指标中实现的，可在超强组"
                   "号的副区过滤自定义指标的列表框中查看。";
    }
    return {};
}

}  // namespace duzuvad
