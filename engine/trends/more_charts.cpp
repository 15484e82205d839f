/*
 * Builds the tables and charts of several trend views from a DrawView history, each over a
 * RecordSpan of record numbers from span_of_issues or last_draws; draw[0] is the issue and
 * draw[1…] the numbers. build_zhxt turns each draw's numbers and gaps into feature codes, while
 * build_glfx filters draws by position, issue-tail and formula-value conditions and pairs each
 * match with the draw that followed it; its table feeds the export lines and the column series.
 * count_pairs tallies pairs of main numbers that appear together, for the pair listings. For the
 * column charts, chart_layout must run first: its zones decide which columns chart_rows marks and
 * ChartPicks toggles. Field-chart styles are matrix orders kept in .jz files, with a default 6×6
 * style used when a file is missing or invalid.
 */
#include "engine/trends/more_charts.h"

#include <algorithm>
#include <system_error>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/formula/compiled_formula.h"
#include "engine/formula/engine_indicator_source.h"

namespace duzuvad {

namespace {

// Keeps a configured count inside the fixed record width, so draw indexing stays inside the
// record.
int clamp_count(int n) {
    return std::clamp(n, 0, kMaxMainNumbers);
}

// Reads `count` consecutive fields starting at index `from`; the caller keeps from + count inside
// the record.
std::vector<int> field_values(const DrawRecord& draw, int from, int count) {
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(draw[static_cast<std::size_t>(from + i)]);
    return out;
}

// zh_label + k for every main position, then the special area's name alone when it has one
// number, else numbered likewise.
std::vector<std::string> position_names(const CurrentType& type, int mains, int specials) {
    std::vector<std::string> out;
    for (int k = 1; k <= mains; ++k)
        out.push_back(type.zh_label + std::to_string(k));
    for (int k = 1; k <= specials; ++k)
        out.push_back(specials == 1 ? type.spec_label : type.spec_label + std::to_string(k));
    return out;
}

// The same blank set as the .jz word reader: space, tab, CR and LF, trimmed from both ends.
std::string trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

// Maps negative values into 0 … d−1 as well: −1 mod 10 is 9, where the % operator alone gives −1.
int non_negative_mod(int x, int d) {
    const int r = x % d;
    return r < 0 ? r + d : r;
}

std::string write_text_file(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ec;
    // A failure to create the folder is ignored here and shows up as the write's own error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return write_file_atomically(file, bytes);
}

}  // namespace

// Bounds may come in either order. The span starts at the first record whose issue is at least the
// low bound and ends at the last record whose issue is at most the high bound.
std::optional<RecordSpan> span_of_issues(const DrawView& history, std::int32_t from_issue,
                                         std::int32_t to_issue) {
    if (history.count < 1) return std::nullopt;
    const std::int32_t lo = std::min(from_issue, to_issue);
    const std::int32_t hi = std::max(from_issue, to_issue);
    // first starts past the end and last before the start, meaning "not found yet".
    RecordSpan span{history.count + 1, 0};
    for (int n = 1; n <= history.count; ++n) {
        const std::int32_t issue = history.record_at(n)[0];
        // Only the first qualifying record sets first. With issues 101 … 110 and bounds 105 … 107,
        // the span is records 5 … 7.
        if (issue >= lo && span.first > history.count) span.first = n;
        if (issue <= hi) span.last = n;
    }
    // Both bounds beyond one end of the history: the draw at that end.
    if (span.first > history.count) span.first = history.count;
    // With bounds 50 … 60 below every issue, first becomes 1 and last stays 0, so it is lifted to
    // 1, giving {1, 1}. Bounds 200 … 300 above every issue give {10, 10}.
    if (span.last < 1) span.last = 1;
    // Bounds that fall between two issues, such as 102 … 102 over issues 101, 103, give first 2
    // and last 1; that is returned as the empty span {2, 1}.
    if (span.last < span.first) return RecordSpan{span.first, span.first - 1};
    return span;
}

RecordSpan last_draws(const DrawView& history, int n) {
    // A non-positive count, or one at least as large as the history, means the whole history.
    if (n <= 0 || n >= history.count) return RecordSpan{1, history.count};
    return RecordSpan{history.count - n + 1, history.count};
}

// ---------------------------------------------------------------------------------------------

std::optional<ZhxtFeature> zhxt_feature_of(std::string_view name) {
    // The named remainder features and the short forms "除3" … "除10" below produce the same kind;
    // any other name gives nothing.
    if (name == "大小") return ZhxtFeature{ZhxtFeatureKind::big_small, 0};
    if (name == "大中小") return ZhxtFeature{ZhxtFeatureKind::big_mid_small, 0};
    if (name == "奇偶") return ZhxtFeature{ZhxtFeatureKind::odd_even, 0};
    if (name == "质合") return ZhxtFeature{ZhxtFeatureKind::prime_composite, 0};
    if (name == "除三余数") return ZhxtFeature{ZhxtFeatureKind::remainder, 3};
    if (name == "除四余数") return ZhxtFeature{ZhxtFeatureKind::remainder, 4};
    if (name == "除五余数") return ZhxtFeature{ZhxtFeatureKind::remainder, 5};
    const std::string_view prefix = "除";
    if (name.substr(0, prefix.size()) == prefix) {
        const std::string_view digits = name.substr(prefix.size());
        // The exact-match list keeps std::stoi from ever seeing text that is not a number.
        if (digits == "3" || digits == "4" || digits == "5" || digits == "6" || digits == "7" ||
            digits == "8" || digits == "9" || digits == "10")
            return ZhxtFeature{ZhxtFeatureKind::remainder, std::stoi(std::string(digits))};
    }
    return std::nullopt;
}

std::uint32_t zhxt_feature_colour(int value) {
    static constexpr std::array<std::uint32_t, 10> colours{
        0xA6CAF0, 0xFFFF00, 0xFF0000, 0x008000, 0xFFFFFF,
        0x00FF00, 0x7D03AB, 0xFF8E62, 0xAD7AC9, 0x009797,
    };
    // Any integer, including a negative one, picks one of the ten colours by its value modulo 10.
    return colours[static_cast<std::size_t>(non_negative_mod(value, 10))];
}

// One gap per main number: the n − 1 distances between neighbouring positions, then a wrap-around
// gap. Every gap counts the numbers strictly between its two ends.
std::vector<int> zhxt_gaps(const CurrentType& type, const DrawRecord& draw) {
    const int n = clamp_count(type.cur_zhgs);
    std::vector<int> gaps;
    if (n == 0) return gaps;
    for (int k = 1; k < n; ++k)
        gaps.push_back(
            std::abs(draw[static_cast<std::size_t>(k + 1)] - draw[static_cast<std::size_t>(k)]) -
            1);
    // Wrap-around gap from the last position back to the first through the top of the range. With
    // range 1 … 33, first 3 and last 30, it is 33 + 3 − 30 − 1 = 5 (31, 32, 33, 1, 2).
    gaps.push_back(type.cur_zh_to + draw[1] - draw[static_cast<std::size_t>(n)] - type.cur_zh_from);
    return gaps;
}

// Returns a small code per value that indexes the feature's categories; build_zhxt stores these
// codes and zhxt_feature_colour can colour them.
int zhxt_code(const PartitionTables& partitions, const ZhxtFeature& feature, bool tails,
              int value) {
    switch (feature.kind) {
        case ZhxtFeatureKind::big_small:
            // In tail mode the value is a single digit, so the split is fixed: 0–4 give 0 and 5–9
            // give 1, with no partition table involved.
            if (tails) return value > 4 ? 1 : 0;
            return partitions.part_of(2, value) == 2 ? 1 : 0;
        case ZhxtFeatureKind::big_mid_small:
            // Tail digits 0–2 give 0, 3–5 give 1 and 6–9 give 2.
            if (tails) return value <= 2 ? 0 : value <= 5 ? 1 : 2;
            // The partition index is shifted down by one to start at 0, and never goes below 0.
            return std::max(partitions.part_of(3, value) - 1, 0);
        case ZhxtFeatureKind::odd_even:
            // Odd gives 0 and even gives 1; the same order puts prime before composite below.
            return non_negative_mod(value, 2) == 1 ? 0 : 1;
        case ZhxtFeatureKind::prime_composite:
            return is_prime(value) ? 0 : 1;
        case ZhxtFeatureKind::remainder:
            // A divisor of 0 or less gives code 0 instead of dividing by it.
            return feature.divisor > 0 ? non_negative_mod(value, feature.divisor) : 0;
    }
    return 0;
}

ZhxtTable build_zhxt(const IndicatorContext& ctx, const DrawView& history, RecordSpan span,
                     const ZhxtOptions& options) {
    const CurrentType& type = ctx.type;
    const int mains = ctx.main_count();
    const int specials = ctx.special_count();
    // In tail mode every feature heading carries the tail mark.
    const std::string tail_mark = options.tails ? "尾" : "";
    ZhxtTable table;
    table.headings = {"期号", "开奖号码"};
    if (!options.hide_gaps) table.headings.push_back(options.tails ? "间隔数的尾" : "间隔数");
    // Remembers where the feature columns start; the columns before it are plain text.
    table.feature_first = static_cast<int>(table.headings.size());
    // Special numbers get feature columns only in tail mode, which matches the `positions` count
    // used for the codes below.
    for (const std::string& name : position_names(type, mains, options.tails ? specials : 0))
        table.headings.push_back(name + tail_mark);
    if (!options.hide_gaps)
        for (int k = 1; k <= mains; ++k)
            table.headings.push_back(type.zh_label + "间" + std::to_string(k) + tail_mark);

    // In tail mode every value is replaced by its last digit before coding; 27 becomes 7.
    const auto shown = [&](int v) { return options.tails ? non_negative_mod(v, 10) : v; };
    // The span is clipped to the history, so an out-of-range span gives fewer rows, not a bad
    // read.
    for (int n = std::max(span.first, 1); n <= std::min(span.last, history.count); ++n) {
        const DrawRecord& draw = history.record_at(n);
        ZhxtRow row;
        row.issue = draw[0];
        for (int k = 1; k <= mains; ++k)
            row.draw += two_digit(draw[static_cast<std::size_t>(k)]) + " ";
        row.draw += "-";
        for (int k = 1; k <= specials; ++k)
            row.draw += (k > 1 ? " " : "") + two_digit(draw[static_cast<std::size_t>(mains + k)]);
        const std::vector<int> gaps = zhxt_gaps(type, draw);
        for (std::size_t g = 0; g < gaps.size(); ++g) {
            // Tail gaps are single digits joined by two blanks; plain gaps are two-digit numbers
            // joined by one blank, which keeps the columns of the text aligned.
            if (options.tails)
                row.gaps += (g > 0 ? "  " : "") + std::to_string(shown(gaps[g]));
            else
                row.gaps += (g > 0 ? " " : "") + two_digit(gaps[g]);
        }
        // The codes follow the heading order: positions first, then the gaps.
        const int positions = mains + (options.tails ? specials : 0);
        for (int k = 1; k <= positions; ++k)
            row.codes.push_back(zhxt_code(ctx.partitions, options.feature, options.tails,
                                          shown(draw[static_cast<std::size_t>(k)])));
        // Gap codes are left out whenever the gap headings are, so codes and headings stay in
        // step.
        if (!options.hide_gaps)
            for (int g : gaps)
                row.codes.push_back(
                    zhxt_code(ctx.partitions, options.feature, options.tails, shown(g)));
        table.rows.push_back(std::move(row));
    }
    return table;
}

// ---------------------------------------------------------------------------------------------

std::string GlfxTable::cell(int row, int column) const {
    // Columns from half_columns on belong to the following draw. Within each half, column 0 is the
    // issue, then come the numbers, then the indicator values.
    const GlfxRow& r = rows[static_cast<std::size_t>(row)];
    const bool right = column >= half_columns;
    // A row with no following draw has nothing to show on the right.
    if (right && !r.next) return {};
    const GlfxHalf& half = right ? *r.next : r.current;
    const int c = right ? column - half_columns : column;
    if (c == 0) return std::to_string(half.issue);
    const int numbers = static_cast<int>(half.numbers.size());
    if (c <= numbers) return two_digit(half.numbers[static_cast<std::size_t>(c - 1)]);
    const auto& value = half.values[static_cast<std::size_t>(c - 1 - numbers)];
    // An indicator that failed for that draw shows as an empty cell.
    return value ? std::to_string(*value) : std::string();
}

GlfxTable build_glfx(const IndicatorContext& ctx, const DrawView& history, RecordSpan span,
                     const GlfxConditions& conditions) {
    const CurrentType& type = ctx.type;
    const int mains = ctx.main_count();
    const int specials = ctx.special_count();
    // Conditions beyond kGlfxIndicators are ignored, both in the headings and in the filtering.
    const int indicators =
        std::min(static_cast<int>(conditions.indicators.size()), kGlfxIndicators);
    GlfxTable table;
    table.main_count = mains;
    // Both halves get identical headings, so half of the total is the width of one half.
    for (const char* issue_heading : {"本期期号", "下期期号"}) {
        table.headings.push_back(issue_heading);
        for (const std::string& name : position_names(type, mains, specials))
            table.headings.push_back(name);
        for (int i = 1; i <= indicators; ++i)
            table.headings.push_back("指标" + std::to_string(i));
    }
    table.half_columns = static_cast<int>(table.headings.size()) / 2;

    // Every formula once over the whole history: the next draw's values come from the same column.
    std::vector<std::vector<FormulaResult>> columns;
    std::vector<std::vector<int>> value_sets;
    const EngineIndicatorSource source(ctx);
    FormulaScratch scratch;
    // The formula text is trimmed before it is compiled.
    for (int i = 0; i < indicators; ++i) {
        const GlfxIndicator& indicator = conditions.indicators[static_cast<std::size_t>(i)];
        const CompiledFormula formula(trimmed(indicator.formula), source);
        columns.push_back(formula.evaluate_column(history, source, scratch));
        const std::vector<FormulaResult>& column = columns.back();
        const bool any_ok =
            std::any_of(column.begin(), column.end(), [](const FormulaResult& r) { return r.ok; });
        // A formula that failed on every draw stops the build: the table has headings and the
        // first error, but no rows. An empty history skips this check.
        if (!any_ok && !column.empty()) {
            table.message = std::string(kFormulaErrorPrefix) + column.front().error;
            return table;
        }
        std::vector<int> values = indicator.values;
        // Sorted so that each draw's value can be looked up with binary_search below.
        std::sort(values.begin(), values.end());
        value_sets.push_back(std::move(values));
    }

    const auto half_of = [&](int n) {
        const DrawRecord& draw = history.record_at(n);
        GlfxHalf half;
        half.issue = draw[0];
        half.numbers = field_values(draw, 1, mains + specials);
        for (int i = 0; i < indicators; ++i) {
            const FormulaResult& r =
                columns[static_cast<std::size_t>(i)][static_cast<std::size_t>(n - 1)];
            half.values.push_back(r.ok ? std::optional<std::int32_t>(r.value) : std::nullopt);
        }
        return half;
    };

    for (int n = std::max(span.first, 1); n <= std::min(span.last, history.count); ++n) {
        const DrawRecord& draw = history.record_at(n);
        bool match = true;
        // A negative wanted value means "any number" for that position.
        for (int k = 1; k <= kGlfxPositions && match; ++k) {
            const int wanted = conditions.positions[static_cast<std::size_t>(k - 1)];
            if (wanted < 0) continue;
            // In anywhere mode a main-position condition is met by that number at any main
            // position; special positions are always compared in place.
            if (conditions.anywhere && k <= mains) {
                match = std::find(draw.begin() + 1, draw.begin() + 1 + mains, wanted) !=
                        draw.begin() + 1 + mains;
            } else {
                match = draw[static_cast<std::size_t>(k)] == wanted;
            }
        }
        if (match && conditions.issue_tail >= 0)
            match = non_negative_mod(draw[0], 10) == conditions.issue_tail;
        for (int i = 0; i < indicators && match; ++i) {
            const FormulaResult& r =
                columns[static_cast<std::size_t>(i)][static_cast<std::size_t>(n - 1)];
            const std::vector<int>& set = value_sets[static_cast<std::size_t>(i)];
            // The indicator must have succeeded for this draw. An empty value set accepts any
            // value; otherwise the value must be in the set.
            match = r.ok && (set.empty() || std::binary_search(set.begin(), set.end(), r.value));
        }
        if (!match) continue;
        GlfxRow row;
        row.record = n;
        row.current = half_of(n);
        // The next draw of the store, even beyond the span: it is what followed.
        if (n < history.count) {
            row.next = half_of(n + 1);
            ++table.next_rows;
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The label gives the number of matching rows and the number of them that have a following draw.
std::string glfx_label(const GlfxTable& table) {
    return "本期系列一共有" + std::to_string(table.rows.size()) + "条;" + "下期系列一共有" +
           std::to_string(table.next_rows) + "条";
}

std::vector<std::string> glfx_export_lines(const GlfxTable& table, bool with_special) {
    std::vector<std::string> lines;
    for (const GlfxRow& row : table.rows) {
        // Rows are in record order and only the history's last record lacks a following draw, so
        // stopping here only drops that last row.
        if (!row.next) break;
        std::string line = std::to_string(row.next->issue) + " ";
        const int count =
            with_special ? static_cast<int>(row.next->numbers.size())
                         : std::min(table.main_count, static_cast<int>(row.next->numbers.size()));
        for (int k = 0; k < count; ++k)
            line += two_digit(row.next->numbers[static_cast<std::size_t>(k)]) + " ";
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string txt_file_name(const std::string& chosen) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    const std::string_view ext = ".txt";
    // The name must end in ".txt", in any letter case; otherwise ".txt" is appended, so "a.TXT"
    // stays and "a.csv" becomes "a.csv.txt".
    bool has = chosen.size() >= ext.size();
    for (std::size_t i = 0; has && i < ext.size(); ++i)
        has = lower(chosen[chosen.size() - ext.size() + i]) == ext[i];
    return has ? chosen : chosen + ".txt";
}

std::string write_glfx_export(const std::filesystem::path& file,
                              const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    // Like the program's other text files: GBK, each line ended by CR LF.
    const std::string error = write_text_file(file, lines_to_gbk_text(text));
    if (error.empty()) return {};
    return "无法保存文件 " + file.string() + "：" + error;
}

std::optional<AnalysisSeries> glfx_column_series(const GlfxTable& table, int column) {
    // Issue columns and columns outside both halves give no series.
    if (table.half_columns <= 0 || column < 0 || column >= 2 * table.half_columns ||
        table.is_issue_column(column))
        return std::nullopt;
    const bool right = column >= table.half_columns;
    AnalysisSeries series;
    series.caption = table.headings[static_cast<std::size_t>(column)];
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        const GlfxRow& row = table.rows[static_cast<std::size_t>(r)];
        // Rows without a following draw add nothing to a right-half series, so issues and values
        // stay paired.
        if (right && !row.next) continue;
        const std::string text = table.cell(r, column);
        if (text.empty()) continue;  // an indicator that failed for this draw
        series.issues.push_back(right ? row.next->issue : row.current.issue);
        // The cell text is the number itself, from std::to_string or two_digit, so stol reads it
        // back.
        series.values.push_back(static_cast<std::int32_t>(std::stol(text)));
    }
    // A column whose indicator failed on every shown row gives no series instead of an empty one.
    if (series.values.empty()) return std::nullopt;
    std::tie(series.low, series.high) = data_range(series.values, table.main_count);
    return series;
}

// ---------------------------------------------------------------------------------------------

int PairCounts::at(int a, int b) const {
    // Pairs are stored once with the smaller number first, so (7, 3) reads the same count as (3,
    // 7).
    if (a > b) std::swap(a, b);
    // Numbers outside lo … hi count as never seen together.
    if (a < lo || b > hi) return 0;
    return counts[static_cast<std::size_t>((a - lo) * numbers() + (b - lo))];
}

PairCounts count_pairs(const CurrentType& type, const DrawView& history, RecordSpan span) {
    PairCounts out;
    out.lo = type.cur_zh_from;
    // A range whose top is below its start is treated as empty; hi is never set more than one
    // below lo.
    out.hi = std::max(type.cur_zh_to, type.cur_zh_from - 1);
    const int size = out.numbers();
    out.counts.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    const int mains = clamp_count(type.cur_zhgs);
    for (int n = std::max(span.first, 1); n <= std::min(span.last, history.count); ++n) {
        const DrawRecord& draw = history.record_at(n);
        // Every draw in the clipped span is counted, including draws whose numbers give no pair in
        // range.
        ++out.draws;
        for (int i = 1; i <= mains; ++i)
            for (int j = i + 1; j <= mains; ++j) {
                int a = draw[static_cast<std::size_t>(i)];
                int b = draw[static_cast<std::size_t>(j)];
                if (a > b) std::swap(a, b);
                // Repeated numbers and numbers outside the range are skipped, so each counted pair
                // is two different numbers inside lo … hi.
                if (a == b || a < out.lo || b > out.hi) continue;
                // Same layout as at(): row a − lo, column b − lo, upper triangle only.
                ++out.counts[static_cast<std::size_t>((a - out.lo) * size + (b - out.lo))];
            }
    }
    return out;
}

PairKind pair_kind(int count, int xs, int xk) {
    // Both bounds are strict: a count equal to xs or to xk is plain.
    if (count > xs) return PairKind::sheng;
    if (count < xk) return PairKind::ke;
    return PairKind::plain;
}

std::vector<std::string> pair_lines(const PairCounts& counts, int threshold, bool sheng) {
    std::vector<std::string> lines;
    // Each pair is listed once, smaller number first, in ascending order.
    for (int a = counts.lo; a <= counts.hi; ++a)
        for (int b = a + 1; b <= counts.hi; ++b) {
            const int c = counts.at(a, b);
            // Both tests are strict, so a count equal to the threshold is listed in neither case.
            if (sheng ? c > threshold : c < threshold)
                lines.push_back(two_digit(a) + ":" + two_digit(b) + "==>" + std::to_string(c) +
                                "次");
        }
    return lines;
}

std::string pair_label(bool sheng, int n) {
    return std::string(sheng ? "相生[" : "相克[") + std::to_string(n) + "]";
}

// ---------------------------------------------------------------------------------------------

std::optional<ChartKind> chart_kind_of(std::string_view name, int& divisor) {
    if (name == "尾号") return ChartKind::tail;
    if (name == "奇偶") return ChartKind::odd_even;
    if (name == "质合") return ChartKind::prime;
    if (name == "个数图") return ChartKind::counts;
    if (name == "分区出号个数") return ChartKind::parts;
    if (name == "和值分布") return ChartKind::sum;
    if (name == "田野走势图") return ChartKind::field;
    static constexpr std::array<const char*, 7> names{
        "除三余数", "除四余数", "除五余数", "除六余数", "除七余数", "除八余数", "除九余数"};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == names[i] || name == "除" + std::to_string(i + 3)) {
            divisor = static_cast<int>(i) + 3;
            return ChartKind::remainder;
        }
    return std::nullopt;
}

int ChartLayout::zone_of(int column) const {
    // The first zone that holds the column wins; -1 means a fixed, separator or issue column.
    for (std::size_t z = 0; z < zones.size(); ++z)
        if (zones[z].holds(column)) return static_cast<int>(z);
    return -1;
}

namespace {

constexpr int kValueColumnWidth = 20;
constexpr int kSeparatorWidth = 20;

// Each count zone pairs its heading with the indicator code whose column chart_rows reads; both
// callers walk this list in the same order, so zone z matches column z.
const std::array<std::pair<const char*, const char*>, 7>& count_zones() {
    static const std::array<std::pair<const char*, const char*>, 7> zones{{
        {"大数个数", "z_dsgs"},
        {"奇数个数", "z_jsgs"},
        {"质数个数", "z_zsgs"},
        {"重号个数", "z_cmgs"},
        {"连码组数", "z_lmzs"},
        {"尾组个数", "z_wzgs"},
        {"高尾个数", "z_gwgs"},
    }};
    return zones;
}

std::vector<std::string> digit_labels(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(std::to_string(i));
    return out;
}

// Appends zones left to right and keeps them inside the grid: a zone that does not fit is cut
// to the columns that do, and whatever lies beyond the last column is left out.
class LayoutBuilder {
public:
    // Column 0 is always the issue column; every other call appends after it.
    explicit LayoutBuilder(ChartLayout& layout) : layout_(layout) {
        layout_.widths = {kIssueColumnWidth};
        layout_.visible = {true};
    }

    void fixed(ChartFixedColumn column) {
        layout_.widths.push_back(column.width);
        layout_.visible.push_back(true);
        layout_.fixed.push_back(std::move(column));
    }

    void zone(std::string name, std::vector<std::vector<std::string>> labels,
              std::vector<std::string> pick_labels, int width) {
        // The new zone starts right after all the columns added so far, separators included.
        const int first = layout_.used_columns();
        const int room = kMoreChartColumns - first;
        const int wanted = labels.empty() ? 0 : static_cast<int>(labels.front().size());
        // A zone with nothing to show adds nothing; if it had labels but the grid is full, the
        // layout is marked as clipped.
        if (room <= 0 || wanted == 0) {
            layout_.clipped = layout_.clipped || wanted > 0;
            return;
        }
        const int take = std::min(room, wanted);
        if (take < wanted) layout_.clipped = true;
        // Every label row, and the pick labels, are cut to the columns actually taken, so they
        // match the zone's width.
        for (auto& row : labels)
            row.resize(static_cast<std::size_t>(take));
        if (!pick_labels.empty()) pick_labels.resize(static_cast<std::size_t>(take));
        ChartZone zone{std::move(name), first, std::move(labels), std::move(pick_labels)};
        for (int i = 0; i < take; ++i) {
            layout_.widths.push_back(width);
            layout_.visible.push_back(true);
        }
        layout_.zones.push_back(std::move(zone));
    }

    void separator() {
        // A separator takes a column only while there is room, and it is invisible.
        if (layout_.used_columns() >= kMoreChartColumns) return;
        layout_.widths.push_back(kSeparatorWidth);
        layout_.visible.push_back(false);
    }

private:
    ChartLayout& layout_;
};

// Bin 0 is 40 and below, then steps of twenty: 41–60 gives 1, 160 gives 6, and everything from 161
// up gives 7, which matches the eight headings of the sum zone.
int sum_bin(int sum) {
    if (sum <= 40) return 0;
    return std::min(7, (sum - 41) / 20 + 1);
}

// The first matrix column holding v, searching column by column; -1 when none does.
int field_column(const MatrixOrder& order, int v) {
    for (int c = 0; c < order.cols; ++c)
        for (int r = 0; r < order.rows; ++r) {
            const std::uint8_t cell = order.at(r, c);
            // The empty test keeps an empty cell from matching a value equal to the empty marker.
            if (cell != kEmptyMatrixCell && cell == v) return c;
        }
    return -1;
}

}  // namespace

ChartLayout chart_layout(const CurrentType& type, const ChartRequest& request) {
    ChartLayout layout;
    LayoutBuilder build(layout);
    const int mains = clamp_count(type.cur_zhgs);
    // The special count is clamped like the main count, so the position list fits the record.
    const int specials = std::clamp(type.cur_fhgs, 0, kMaxSpecialNumbers);
    const std::vector<std::string> positions = position_names(type, mains, specials);
    switch (request.kind) {
        case ChartKind::tail:
        case ChartKind::odd_even:
        case ChartKind::prime:
        case ChartKind::remainder: {
            std::vector<std::string> labels;
            int width = kValueColumnWidth;
            if (request.kind == ChartKind::tail) labels = digit_labels(10);
            if (request.kind == ChartKind::remainder) labels = digit_labels(request.divisor);
            if (request.kind == ChartKind::odd_even) labels = {"奇", "偶"};
            if (request.kind == ChartKind::prime) labels = {"质", "合"};
            if (request.kind == ChartKind::odd_even || request.kind == ChartKind::prime) width = 40;
            // One zone per position, specials included, with a separator between neighbours but
            // none before the first.
            for (std::size_t z = 0; z < positions.size(); ++z) {
                if (z > 0) build.separator();
                // The labels serve both as the single heading row and as the pick labels.
                build.zone(positions[z], {labels}, labels, width);
            }
            break;
        }
        case ChartKind::counts:
        case ChartKind::parts:
        case ChartKind::sum: {
            build.fixed({"开奖号", 0, "   01 02 03 04 05 06 | 07   "});
            // The issue column plus the draw column make the two fixed columns on the left.
            layout.fixed_columns = 2;
            if (request.kind == ChartKind::counts) {
                for (const auto& [name, code] : count_zones())
                    build.zone(name, {digit_labels(7)}, digit_labels(7), kValueColumnWidth);
            } else if (request.kind == ChartKind::parts) {
                // One zone per partition, each headed "<parts>-<p>"; chart_rows reads a matching
                // indicator column for each.
                for (int p = 1; p <= request.parts; ++p)
                    build.zone(std::to_string(request.parts) + "-" + std::to_string(p) + "分区个数",
                               {digit_labels(7)}, digit_labels(7), kValueColumnWidth);
            } else {
                build.fixed({"和值", 40, {}});
                // No pick labels are given, so the sum zone offers nothing to pick.
                build.zone("红球和值分布",
                           {{"40以下", "41-60", "61-80", "81-100", "101-120", "121-140", "141-160",
                             "161以上"}},
                           {}, 60);
            }
            break;
        }
        case ChartKind::field: {
            const MatrixOrder& order = request.style;
            std::vector<std::vector<std::string>> rows;
            // The matrix becomes the zone's heading rows, one label row per matrix row, with empty
            // cells left blank.
            for (int r = 0; r < order.rows; ++r) {
                std::vector<std::string> row;
                for (int c = 0; c < order.cols; ++c) {
                    const std::uint8_t cell = order.at(r, c);
                    row.push_back(cell == kEmptyMatrixCell ? std::string() : two_digit(cell));
                }
                rows.push_back(std::move(row));
            }
            // The header takes the heading row plus one row per matrix row.
            layout.fixed_rows = 1 + order.rows;
            for (const std::string& name : positions) {
                // Here a separator follows every zone, the last one included, unlike the value
                // charts.
                build.zone(name + (request.tails ? "尾" : ""), rows, {}, kValueColumnWidth);
                build.separator();
            }
            break;
        }
    }
    return layout;
}

bool ChartPicks::click(const ChartLayout& layout, int column) {
    const int zone = layout.zone_of(column);
    // Clicks outside every zone, or in a zone with no pick slot, change nothing and return false.
    if (zone < 0 || zone >= static_cast<int>(columns.size())) return false;
    int& pick = columns[static_cast<std::size_t>(zone)];
    // One pick per zone: clicking the picked column clears it (-1), and clicking any other column
    // of the zone moves the pick there.
    pick = pick == column ? -1 : column;
    return true;
}

bool ChartPicks::picked(int column) const {
    // -1 marks "no pick", so it is never reported as picked.
    return column >= 0 && std::find(columns.begin(), columns.end(), column) != columns.end();
}

// Each number is followed by a blank, with "- " between main and special numbers; one main and one
// special give "01 - 07 ".
std::string extend_draw_text(const CurrentType& type, const DrawRecord& draw) {
    const int mains = clamp_count(type.cur_zhgs);
    const int specials = std::clamp(type.cur_fhgs, 0, kMaxSpecialNumbers);
    std::string text;
    for (int k = 1; k <= mains; ++k)
        text += two_digit(draw[static_cast<std::size_t>(k)]) + " ";
    text += "- ";
    for (int k = 1; k <= specials; ++k)
        text += two_digit(draw[static_cast<std::size_t>(mains + k)]) + " ";
    return text;
}

std::vector<ChartRow> chart_rows(const IndicatorContext& ctx, const DrawView& history,
                                 RecordSpan span, const ChartRequest& request,
                                 const ChartLayout& layout) {
    // The span is clipped to the history; an empty result gives no rows.
    const int first = std::max(span.first, 1);
    const int last = std::min(span.last, history.count);
    std::vector<ChartRow> rows;
    if (last < first) return rows;
    const int mains = ctx.main_count();
    const int zones = static_cast<int>(layout.zones.size());

    // The count charts read whole indicator columns once.
    std::vector<std::vector<std::int32_t>> columns;
    if (request.kind == ChartKind::counts) {
        for (const auto& [name, code] : count_zones())
            columns.push_back(value_column(ctx, compile_indicator(code), history));
    } else if (request.kind == ChartKind::parts) {
        for (int p = 1; p <= request.parts; ++p)
            columns.push_back(
                value_column(ctx,
                             compile_indicator("c_fq_0_" + std::to_string(request.parts) + "_" +
                                               std::to_string(p)),
                             history));
    }

    // Marks offset `v` in zone z unless it lies outside the zone's columns.
    const auto mark = [&](ChartRow& row, int z, int v, int colour, std::string text) {
        const ChartZone& zone = layout.zones[static_cast<std::size_t>(z)];
        // Values beyond a clipped zone, or negative values, are left unmarked rather than placed
        // in another zone.
        if (v < 0 || v >= zone.columns()) return;
        row.marks[static_cast<std::size_t>(z)] = ChartMark{zone.first + v, colour, std::move(text)};
    };

    for (int n = first; n <= last; ++n) {
        const DrawRecord& draw = history.record_at(n);
        ChartRow row;
        row.record = n;
        row.issue = draw[0];
        // One mark slot per zone, all empty until set below.
        row.marks.assign(static_cast<std::size_t>(zones), ChartMark{});
        switch (request.kind) {
            case ChartKind::tail:
            case ChartKind::odd_even:
            case ChartKind::prime:
            case ChartKind::remainder:
                for (int z = 0; z < zones; ++z) {
                    // Zone z shows draw position z + 1, which holds because chart_layout builds
                    // one zone per position in the same order.
                    const int x = draw[static_cast<std::size_t>(z + 1)];
                    const int colour = z % kMoreChartBallColours;
                    if (request.kind == ChartKind::tail) {
                        const int t = non_negative_mod(x, 10);
                        mark(row, z, t, colour, std::to_string(t));
                    } else if (request.kind == ChartKind::remainder) {
                        // A divisor below 1 is raised to 1 so the modulo never divides by zero.
                        const int t = non_negative_mod(x, std::max(request.divisor, 1));
                        mark(row, z, t, colour, std::to_string(t));
                    } else if (request.kind == ChartKind::odd_even) {
                        const bool odd = non_negative_mod(x, 2) == 1;
                        mark(row, z, odd ? 0 : 1, colour, odd ? "奇" : "偶");
                    } else {
                        const bool prime = is_prime(x);
                        mark(row, z, prime ? 0 : 1, colour, prime ? "质" : "合");
                    }
                }
                break;
            case ChartKind::counts:
            case ChartKind::parts:
                row.fixed.push_back(extend_draw_text(ctx.type, draw));
                // Only zones that have a value column are marked, even if the layout holds more.
                for (int z = 0; z < zones && z < static_cast<int>(columns.size()); ++z) {
                    const int v =
                        columns[static_cast<std::size_t>(z)][static_cast<std::size_t>(n - 1)];
                    mark(row, z, v, z % kMoreChartBallColours, std::to_string(v));
                }
                break;
            case ChartKind::sum: {
                row.fixed.push_back(extend_draw_text(ctx.type, draw));
                int sum = 0;
                // The sum covers the main numbers only; the specials appear in the text but are
                // not added.
                for (int k = 1; k <= mains; ++k)
                    sum += draw[static_cast<std::size_t>(k)];
                row.fixed.push_back(std::to_string(sum));
                if (zones > 0) {
                    const int bin = sum_bin(sum);
                    // The sum zone is the layout's first zone; the bin number also serves as its
                    // colour.
                    mark(row, 0, bin, bin, {});
                }
                break;
            }
            case ChartKind::field:
                for (int z = 0; z < zones; ++z) {
                    const int x = draw[static_cast<std::size_t>(z + 1)];
                    const int c =
                        field_column(request.style, request.tails ? non_negative_mod(x, 10) : x);
                    if (c >= 0) mark(row, z, c, z % kMoreChartBallColours, two_digit(x));
                }
                break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// ---------------------------------------------------------------------------------------------

std::vector<std::string> default_field_style_names() {
    // Slot k's default name is the field-chart name followed by k, counting from 1.
    std::vector<std::string> names;
    for (int k = 1; k <= kFieldStyles; ++k)
        names.push_back("田野走势图" + std::to_string(k));
    return names;
}

std::string field_style_list_file() {
    return "save/tyzsdstyle.txt";
}

// The list entry at index k − 1 names the style kept in this file for slot k.
std::string field_style_file(int k) {
    return "save/mb_tyd" + std::to_string(k) + ".jz";
}

std::string read_field_style_names(const std::filesystem::path& file,
                                   std::vector<std::string>& out) {
    // The defaults are set first, so `out` is always full, even when reading fails.
    out = default_field_style_names();
    std::error_code ec;
    // A missing list is written with the defaults; the only error then is that write's error.
    if (!std::filesystem::exists(file, ec)) {
        std::string text;
        for (const std::string& name : out)
            text += name + "\n";
        const std::string error = write_text_file(file, lines_to_gbk_text(text));
        if (error.empty()) return {};
        return "无法保存田野走势图样式列表 " + file.string() + "：" + error;
    }
    const std::optional<std::string> bytes = read_file_bytes(file);
    if (!bytes) return "无法读取田野走势图样式列表 " + file.string();
    const std::string text = gbk_to_utf8(*bytes);
    std::size_t at = 0;
    // Only as many lines are read as there are default slots; empty lines keep their default.
    // Unlike the order list, the first entry may be renamed.
    for (std::size_t line = 0; line < out.size() && at < text.size(); ++line) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string name = text.substr(at, end - at);
        if (!name.empty() && name.back() == '\r') name.pop_back();
        if (!name.empty()) out[line] = name;
        at = end + 1;
    }
    return {};
}

MatrixOrder default_field_style(const std::string& name) {
    MatrixOrder order;
    order.name = name;
    order.cols = 6;
    order.rows = 6;
    // Only the first 36 cells are numbered 1 … 36; all the others are empty, not left with regular
    // values.
    order.cells.fill(kEmptyMatrixCell);
    for (int k = 0; k < 36; ++k)
        order.cells[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k + 1);
    return order;
}

std::string check_field_style(const MatrixOrder& order) {
    // The product is checked too, so the cell count stays within kMatrixCells whatever
    // kFieldStyleMaxSide allows.
    if (order.cols < 1 || order.cols > kFieldStyleMaxSide || order.rows < 1 ||
        order.rows > kFieldStyleMaxSide || order.cols * order.rows > kMatrixCells)
        return "田野走势图的列数和行数须在1到10之间（现为" + std::to_string(order.cols) + "列" +
               std::to_string(order.rows) + "行）";
    return {};
}

FieldStyleLoad load_field_style(const std::filesystem::path& file, const std::string& name) {
    FieldStyleLoad out;
    // The default style is the fallback: it stays when reading fails, because read_field_style
    // changes `out` only on success.
    out.order = default_field_style(name);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // A missing style file is written with the default; the message is empty when that write
        // succeeds.
        out.message = save_field_style(file, out.order);
        return out;
    }
    if (std::string why = read_field_style(file, out.order); !why.empty())
        out.message = why + "，已改用默认样式";
    return out;
}

std::string read_field_style(const std::filesystem::path& file, MatrixOrder& out) {
    // Read into a local so that a file which parses but fails the field-style size check leaves
    // `out` untouched.
    MatrixOrder read;
    if (std::string why = read_jz(file, read); !why.empty()) return why;
    if (std::string why = check_field_style(read); !why.empty())
        return "田野走势图样式 " + file.string() + " 有误：" + why;
    out = std::move(read);
    return {};
}

std::string save_field_style(const std::filesystem::path& file, const MatrixOrder& order) {
    // An invalid style is never written, so every saved file passes read_field_style's check.
    if (std::string why = check_field_style(order); !why.empty()) return why;
    return write_jz(file, order);
}

}  // namespace duzuvad
