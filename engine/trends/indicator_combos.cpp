/*
 * Turns indicator-combination codes into chart data, pattern tables and formula tables, and reads
 * and writes the GBK text files that hold combinations. A chart code goes through
 * combination_inside; a readable 2- or 3-formula pattern or zhfx code is compiled and evaluated
 * column by column in combination_data, and anything else goes to the general formula evaluator.
 * Every table builder first evaluates each formula over its draw range with results_between,
 * reporting progress per formula through part_progress, then derives the row cells. File loaders
 * go through read_text_file and text_lines, and savers through write_lines, which writes
 * atomically. Draws are 1-based store positions throughout, and field 0 of a record is its issue.
 */
#include "engine/trends/indicator_combos.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <system_error>

#include "engine/analysis/indicator_analysis.h"
#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/data/number_text.h"
#include "engine/formula/compiled_formula.h"
#include "engine/formula/engine_indicator_source.h"
#include "engine/indicators/composite_indicator.h"

namespace duzuvad {
namespace {

// Only space and tab count as blank; line ends are handled separately by the trimmers and by
// text_lines.
bool blank(char c) {
    return c == ' ' || c == '\t';
}

// Strips blanks, CR and LF from both ends; an all-blank view becomes empty.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (blank(s.front()) || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (blank(s.back()) || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Strips only the end, so a leading blank survives for split_zbz_line to see.
std::string_view trimmed_right(std::string_view s) {
    while (!s.empty() && (blank(s.back()) || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The lines of a GBK text file as UTF-8, any line end.
std::vector<std::string> text_lines(const std::string& bytes) {
    // The text is converted to UTF-8 once before splitting.
    const std::string text = gbk_to_utf8(bytes);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Every CR and every LF ends a line, so "a\r\nb" gives "a", "", "b" and a trailing newline
    // adds a final empty line. The loop runs to i == size to flush the last line, and an empty
    // file gives one empty line; callers skip blank lines.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        start = i + 1;
    }
    return lines;
}

// Joins the lines into one text and writes it; returns the writer's message, which callers treat
// as success when empty.
std::string write_lines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // A CR or LF inside an entry becomes a space, so each entry reads back as exactly one
        // line.
        for (char c : line)
            text += (c == '\r' || c == '\n') ? ' ' : c;
        text += '\n';
    }
    std::error_code ec;
    // A failure to create the folder is ignored here; the write that follows reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return write_file_atomically(file, lines_to_gbk_text(text));
}

enum class FileState { missing, unreadable, read };

// Fills `bytes` only when the result is read. The error_code overload does not throw; a path that
// is not found is missing, and anything else that is not a regular file (a folder, or a status
// error) is unreadable.
FileState read_text_file(const std::filesystem::path& file, std::string& bytes) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return FileState::missing;
    if (status.type() != std::filesystem::file_type::regular) return FileState::unreadable;
    std::optional<std::string> read = read_file_bytes(file);
    if (!read) return FileState::unreadable;
    bytes = std::move(*read);
    return FileState::read;
}

// %02d pads to at least two digits: 7 gives "07", while 123 and -5 print in full as "123" and
// "-5".
std::string two_digits(std::int32_t v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", static_cast<int>(v));
    return buffer;
}

// Clamps a 64-bit value into the int32 range, so the axis arithmetic below can work in int64 and
// store int32.
std::int32_t saturated(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A combination code inside getzb( … ) or bare; nothing for any other code.
std::optional<std::string_view> combination_inside(std::string_view code) {
    // Blanks are trimmed first, so "  getzb( c_2zbzh:… ) " is accepted.
    code = trimmed(code);
    if (code.starts_with("getzb(") && code.ends_with(')')) {
        // Only when the closing bracket belongs to getzb: "getzb(a)+getzb(b)" is a formula.
        int depth = 0;
        // The walk starts at index 5, the bracket of "getzb(". For "getzb(a)+getzb(b)" depth
        // returns to 0 at the bracket after a, which is not the last character, so the code is
        // left to the formula evaluator.
        for (std::size_t i = 5; i < code.size(); ++i) {
            if (code[i] == '(') ++depth;
            if (code[i] == ')' && --depth == 0 && i + 1 != code.size()) return std::nullopt;
        }
        // Drops the six characters of "getzb(" and the final ')', then trims the inside.
        code = trimmed(code.substr(6, code.size() - 7));
    }
    // A bare code with one of these prefixes counts as well.
    for (std::string_view prefix : {"c_2zbzh", "c_3zbzh", "c_zhfx"})
        if (code.starts_with(prefix)) return code;
    return std::nullopt;
}

// Wraps progress over `parts` passes of `total` draws each.
ComboProgress part_progress(const ComboProgress& progress, int part, int parts) {
    // With no callback there is nothing to wrap. Pass `part` of `parts` maps its own progress onto
    // the whole: in pass 1 of 3, 50 of 100 becomes 150 of 300. The wrapper refers to `progress`,
    // so it is only used while that callback lives.
    if (!progress) return {};
    return [&progress, part, parts](std::int64_t done, std::int64_t total) {
        return progress(done + total * part, total * parts);
    };
}

// A formula's results at draws lo … hi (store positions), element k for draw lo + k. A short
// range is evaluated draw by draw; a long one as a column, which shares the walked values.
std::optional<std::vector<FormulaResult>> results_between(const CompiledFormula& formula,
                                                          const IndicatorSource& source,
                                                          const DrawView& history, int lo, int hi,
                                                          const ComboProgress& progress) {
    std::vector<FormulaResult> out;
    // An empty or reversed range gives no results and never calls the formula.
    if (hi < lo) return out;
    FormulaScratch scratch;
    const int rows = hi - lo + 1;
    // The per-draw path is taken when the range is short against its end: lo 900, hi 1000 gives
    // 101 rows, and 808 < 1000 chooses it; lo 1, hi 1000 uses the column.
    if (static_cast<std::int64_t>(rows) * 8 < hi) {
        out.reserve(static_cast<std::size_t>(rows));
        for (int n = lo; n <= hi; ++n) {
            out.push_back(formula.evaluate(history.at(n), source, scratch));
            const int done = n - lo + 1;
            // Progress is reported every 256 draws and at the last one; a false return stops with
            // nothing.
            if (progress && (done % 256 == 0 || n == hi) && !progress(done, rows))
                return std::nullopt;
        }
        return out;
    }
    std::vector<FormulaResult> column;
    if (progress) {
        // The column always starts at draw 1, whatever lo is; only lo … hi is kept below.
        auto c = formula.evaluate_column(history, source, scratch, progress);
        if (!c) return std::nullopt;
        column = std::move(*c);
    } else {
        column = formula.evaluate_column(history, source, scratch);
    }
    // Truncating to hi and then dropping the first lo - 1 entries leaves element k for draw lo +
    // k.
    column.resize(static_cast<std::size_t>(hi));
    column.erase(column.begin(), column.begin() + (lo - 1));
    return column;
}

// The value names of pattern types 0 … 13, built once.
const std::vector<std::string>& names_of(int formula_count, int type) {
    // Both tables hold every type's names for 2 and for 3 formulas, and are built on first use.
    static const auto tables = [] {
        std::array<std::array<std::vector<std::string>, kPatternTypes>, 2> t;
        for (int type = 0; type < kPatternTypes; ++type) {
            t[0][static_cast<std::size_t>(type)] = pattern_names(2, type);
            t[1][static_cast<std::size_t>(type)] = pattern_names(3, type);
        }
        return t;
    }();
    static const std::vector<std::string> none;
    // Any other formula count or type gets the shared empty list, so callers may index only after
    // checking the size.
    if (type < 0 || type >= kPatternTypes || (formula_count != 2 && formula_count != 3))
        return none;
    return tables[formula_count == 2 ? 0 : 1][static_cast<std::size_t>(type)];
}

// The single-choice 复隔中 (10) and 邻孤传 (12) patterns, the classes the combination codes give
// against the values one and two draws back, worked out here per cell because the general
// evaluation is the larger part of the table's time.
int looking_back_pattern(int type, const std::int32_t* now, const std::int32_t* back1,
                         const std::int32_t* back2, int formula_count) {
    // Each formula's class is one base-3 digit, with the first formula most significant.
    auto among = [formula_count](const std::int32_t* values, std::int32_t x) {
        for (int f = 0; f < formula_count; ++f)
            if (values[f] == x) return true;
        return false;
    };
    int v = 0;
    for (int f = 0; f < formula_count; ++f) {
        const std::int32_t x = now[f];
        int c = 0;
        if (type == 10) {
            // Type 10 gives 0 for a value in the previous draw's values, 1 for one only in the
            // values two back, and 2 otherwise.
            c = among(back1, x) ? 0 : among(back2, x) ? 1 : 2;  // 复, 隔, 中
        } else if (among(back1, x)) {
            c = 2;  // 传
        } else {
            c = 1;  // 孤, unless a neighbour (邻)
            for (int g = 0; g < formula_count; ++g)
                if (std::llabs(std::int64_t{x} - back1[g]) == 1) c = 0;
        }
        v = v * 3 + c;
    }
    return v;
}

// The single-choice pattern of types 0 … 8, which need the values alone: their classes come
// from a table of the small values, the weights from the class count.
int value_pattern(int type, const std::int32_t* now, int formula_count) {
    // Precondition: type 0 … 9; type / 2 selects one of the five tables, which hold the classes of
    // the even types 0, 2, 4, 6, 8 at the values 0 … 511.
    constexpr int kTabled = 512;
    static const auto tables = [] {
        std::array<std::array<std::int8_t, kTabled>, 5> t{};
        for (int k = 0; k < 5; ++k)
            for (int x = 0; x < kTabled; ++x)
                t[static_cast<std::size_t>(k)][static_cast<std::size_t>(x)] =
                    static_cast<std::int8_t>(pattern_value_class(2 * k, x));
        return t;
    }();
    const auto& table = tables[static_cast<std::size_t>(type / 2)];
    const int count = pattern_class_count(type);
    int v = 0;
    for (int f = 0; f < formula_count; ++f) {
        const std::int32_t x = now[f];
        // Values outside the table fall back to the direct call with the given type. Digits are
        // combined in mixed radix: with a class count of 2, classes {1, 0} give 1·2 + 0 = 2.
        v = v * count + (x >= 0 && x < kTabled ? table[static_cast<std::size_t>(x)]
                                               : pattern_value_class(type, x));
    }
    return v;
}

std::int32_t pattern_of(int formula_count, int type, const std::int32_t* now,
                        const std::int32_t* back1, const std::int32_t* back2) {
    // A formula count other than 2 is taken as 3, and three values are read from each pointer.
    if (formula_count == 2)
        return two_formula_pattern(type, {now[0], now[1]}, {back1[0], back1[1]},
                                   {back2[0], back2[1]});
    return three_formula_pattern(type, {now[0], now[1], now[2]}, {back1[0], back1[1], back1[2]},
                                 {back2[0], back2[1], back2[2]});
}

// The combination's value at every draw from its formulas' columns, as the composite evaluator
// gives it, except that a failing formula is reported.
ComboChartData combination_data(const IndicatorContext& ctx, const DrawView& history,
                                const CompositeIndicator& code, const ComboProgress& progress) {
    ComboChartData out;
    const EngineIndicatorSource source(ctx);
    // Each formula is one progress pass, so k formulas report as k passes over the history.
    const int k = static_cast<int>(code.formulas.size());
    std::vector<std::vector<FormulaResult>> columns;
    for (int f = 0; f < k; ++f) {
        auto column = results_between(code.formulas[static_cast<std::size_t>(f)], source, history,
                                      1, history.count, part_progress(progress, f, k));
        // A stop from progress ends the whole combination with `stopped` and no values.
        if (!column) {
            out.stopped = true;
            return out;
        }
        columns.push_back(std::move(*column));
    }
    // The scan goes draw by draw, so the message names the earliest failing draw, and the first
    // formula to fail there; values stay empty.
    for (int n = 0; n < history.count; ++n)
        for (const auto& column : columns)
            if (!column[static_cast<std::size_t>(n)].ok) {
                out.message =
                    std::string(kFormulaErrorPrefix) + column[static_cast<std::size_t>(n)].error;
                return out;
            }
    // Fills v with every formula's value at 1-based draw n, in formula order.
    auto at = [&](int n, std::vector<std::int32_t>& v) {
        v.clear();
        for (const auto& column : columns)
            v.push_back(column[static_cast<std::size_t>(n - 1)].value);
    };
    const bool zhfx = code.kind == CompositeIndicator::Kind::zhfx;
    const bool three = code.kind == CompositeIndicator::Kind::zbzh3;
    out.values.reserve(static_cast<std::size_t>(history.count));
    std::vector<std::int32_t> now, back1, back2;
    for (int n = 1; n <= history.count; ++n) {
        at(n, now);
        // The look-back clamps to draw 1, so draw 1 uses itself for both earlier draws and draw 2
        // uses draw 1 twice.
        at(std::max(n - 1, 1), back1);
        at(std::max(n - 2, 1), back2);
        if (zhfx) {
            // A zhfx row with any negative formula value is -1 instead of a feature.
            const bool negative =
                std::any_of(now.begin(), now.end(), [](std::int32_t v) { return v < 0; });
            out.values.push_back(negative ? -1 : several_formula_feature(code.type, now, back1));
        } else {
            out.values.push_back(
                pattern_of(three ? 3 : 2, code.type, now.data(), back1.data(), back2.data()));
        }
    }
    // Only the pattern kinds have value names; zhfx values are plain numbers.
    if (!zhfx) out.pattern_names = names_of(three ? 3 : 2, code.type);
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

const std::vector<ComboOptionDef>& combo_options() {
    using K = ComboParamKind;
    // Each entry holds the option, its caption, a number, and its parameters as control name,
    // leading text, trailing text, kind and default. compose_code takes each code prefix by the
    // option's enum value, so this table and its prefix list must follow the same order.
    static const std::vector<ComboOptionDef> options = {
        {ComboOption::lwr,
         "次数相关：",
         1,
         {{"cb_c_lwr_1", "期数", "", K::number, "30"},
          {"cb_c_lwr_2", "下限次数", "", K::number, "1"},
          {"cb_c_lwr_3", "上限次数", "", K::number, "2"}}},
        {ComboOption::same,
         "类似性相关：",
         1,
         {{"cb_c_same_1", "期数", "", K::number, "10"},
          {"cb_c_same_2", "相同个数", "", K::number, "1"}}},
        {ComboOption::ylz,
         "遗漏值相关：",
         1,
         {{"cb_c_ylz_3", "", "", K::style, "求奖号个数"},
          {"cb_c_ylz_1", "", "<=遗漏值<=", K::number, "0"},
          {"cb_c_ylz_2", "", "", K::number, "5"}}},
        {ComboOption::gqch,
         "隔期出号相关：",
         1,
         {{"cb_c_gqch_3", "", "", K::style, "求奖号个数"},
          {"cb_c_gqch_1", "", "<=所隔期数<=", K::number, "1"},
          {"cb_c_gqch_2", "", "", K::number, "2"}}},
        {ComboOption::fq,
         "分区相关：",
         1,
         {{"cb_c_fq_style", "", "", K::style, "求奖号个数"},
          {"cb_c_fq_1", "分区数", "", K::count, "4"},
          {"cb_c_fq_2", "第", "分区", K::number, "1"}}},
        {ComboOption::ys,
         "余数相关：",
         1,
         {{"cb_c_ys_style", "", "", K::style, "求奖号个数"},
          {"cb_c_ys_1", "除", "", K::number, "6"},
          {"cb_c_ys_2", "余", "", K::number, "0"}}},
        {ComboOption::cz, "差值相关：", 1, {{"cb_c_cz", "", "", K::number, "2"}}},
        {ComboOption::hz, "和值相关：", 1, {{"cb_c_hz", "", "", K::number, "34"}}},
        {ComboOption::xw_cz, "与上期差值相关：", 1, {{"cb_c_xw_cz", "", "", K::number, "2"}}},
        {ComboOption::xw_hz, "与上期和值相关：", 1, {{"cb_c_xw_hz", "", "", K::number, "34"}}},
        {ComboOption::twyc,
         "同位遗传相关：",
         2,
         {{"cb_c_twyc_3", "", "", K::style, "求奖号个数"},
          {"cb_c_twyc_1", "", "", K::twyc_kind, "同位奇偶遗传"},
          {"cb_c_twyc_2", "", "", K::number, "0"}}},
    };
    return options;
}

// Looks the option up linearly; an option with no entry falls back to the first definition.
const ComboOptionDef& combo_option_def(ComboOption option) {
    for (const ComboOptionDef& def : combo_options())
        if (def.option == option) return def;
    return combo_options().front();
}

std::optional<ComboOption> combo_option_of(std::string_view caption) {
    caption = trimmed(caption);
    for (const ComboOptionDef& def : combo_options()) {
        std::string_view c = def.caption;
        if (caption == c) return def.option;
        // Every caption ends in the full-width colon, so the name without it is also accepted:
        // "次数相关" matches "次数相关：".
        c.remove_suffix(std::string_view("：").size());
        if (caption == c) return def.option;
    }
    return std::nullopt;
}

// The two list kinds return fixed item lists, whose positions are the numbers written into a code.
std::vector<std::string> combo_param_items(ComboParamKind kind) {
    switch (kind) {
        case ComboParamKind::style:
            return {"求奖号个数", "求奖号和值"};
        case ComboParamKind::twyc_kind:
            return {"同位奇偶遗传", "同位质合遗传", "同位012路遗传", "同位尾数大小遗传",
                    "同位尾数大中小遗传"};
        case ComboParamKind::number:
        case ComboParamKind::count:
            break;
    }
    std::vector<std::string> items;
    // A number offers "0" … "100" (101 items), and a count "1" … "100".
    for (int i = kind == ComboParamKind::count ? 1 : 0; i <= 100; ++i)
        items.push_back(std::to_string(i));
    return items;
}

ComposedCode compose_code(ComboOption option, const std::vector<std::string>& texts) {
    const ComboOptionDef& def = combo_option_def(option);
    // The error message states how many parameters the option needs; the code stays empty.
    if (texts.size() != def.params.size())
        return {{}, "参数个数有误：需要" + std::to_string(def.params.size()) + "个参数"};
    static const char* const kPrefixes[] = {"c_lwr_",   "c_same_0_", "c_ylz_", "c_gqch_",
                                            "c_fq_",    "c_ys_",     "c_cz_",  "c_hz_",
                                            "c_xw_cz_", "c_xw_hz_",  "c_twyc_"};
    std::string code = kPrefixes[static_cast<int>(option)];
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const ComboParam& p = def.params[i];
        const std::string_view text = trimmed(texts[i]);
        std::optional<int> v;
        // A list parameter accepts either an item's text or its index: "求奖号和值" and "1" both give
        // 1, while "2" is out of the two-item list and rejected.
        if (p.kind == ComboParamKind::style || p.kind == ComboParamKind::twyc_kind) {
            const std::vector<std::string> items = combo_param_items(p.kind);
            const auto it = std::find(items.begin(), items.end(), text);
            if (it != items.end()) {
                v = static_cast<int>(it - items.begin());
            } else {
                v = parse_whole_number(text);
                if (v && (*v < 0 || *v >= static_cast<int>(items.size()))) v.reset();
            }
            if (!v) return {{}, "参数有误：“" + std::string(text) + "”不是列表中的一项"};
        } else {
            // Free numbers only need to be whole and at least 0 (at least 1 for a count); the 100
            // of the item lists is not enforced here.
            v = parse_whole_number(text);
            const int lowest = p.kind == ComboParamKind::count ? 1 : 0;
            if (!v || *v < lowest)
                return {{},
                        "参数有误：“" + std::string(text) + "”不是" + std::to_string(lowest) +
                            "或以上的整数"};
        }
        // Values are joined by '_' after the prefix: "30", "1", "2" for lwr give "c_lwr_30_1_2".
        if (i > 0) code += '_';
        code += std::to_string(*v);
    }
    return {code, {}};
}

// ---------------------------------------------------------------------------------------------

const std::vector<std::string>& zhfx_feature_names() {
    // A feature number passed to zhfx_code and zhfx_chart_title indexes this list.
    static const std::vector<std::string> names = {"奇数个数",
                                                   "质数个数",
                                                   "平均值",
                                                   "尾组个数",
                                                   "码组个数",
                                                   "不定位遗传个数",
                                                   "定位遗传个数",
                                                   "跨度",
                                                   "最大邻位间距",
                                                   "最小邻位间距",
                                                   "邻位间距个数",
                                                   "高尾个数",
                                                   "尾值三区大数个数",
                                                   "尾值三区中数个数",
                                                   "尾值三区小数个数",
                                                   "除3余0个数",
                                                   "除3余1个数",
                                                   "除3除2个数",
                                                   "除4余0个数",
                                                   "除4余1个数",
                                                   "除4除2个数",
                                                   "除4除3个数",
                                                   "除5余0个数",
                                                   "除5余1个数",
                                                   "除5除2个数",
                                                   "除5余3个数",
                                                   "除5余4个数",
                                                   "和值",
                                                   "和尾",
                                                   "尾和"};
    return names;
}

std::optional<std::string> zhfx_code(const std::vector<std::string>& edits, int feature) {
    // A feature outside 0 … kZhfxFeatures - 1 gives no code.
    if (feature < 0 || feature >= kZhfxFeatures) return std::nullopt;
    std::string codes;
    // At most kZhfxCodeEdits edits are read, and the first empty one ends the list: edits {"a",
    // "b", "", "c"} with feature 3 give "getzb(c_zhfx:a|b:3)".
    for (std::size_t i = 0; i < edits.size() && i < kZhfxCodeEdits; ++i) {
        const std::string_view code = trimmed(edits[i]);
        if (code.empty()) break;
        if (i > 0) codes += '|';
        codes += code;
    }
    // No code when the first edit is empty.
    if (codes.empty()) return std::nullopt;
    return "getzb(c_zhfx:" + codes + ":" + std::to_string(feature) + ")";
}

const std::vector<std::string>& pattern_type_names() {
    // Even types are the single choices and odd ones the group choices; PatternTable uses the
    // names of types 2k.
    static const std::vector<std::string> names = {
        "单选奇偶",     "组选奇偶",       "单选质合",       "组选质合",  "尾的单选大小",
        "尾的组选大小", "尾的单选大中小", "尾的组选大中小", "单选012路", "组选012路",
        "单选复隔中",   "组选复隔中",     "单选邻孤传",     "组选邻孤传"};
    return names;
}

const std::vector<std::string>& more_pattern_type_names() {
    static const std::vector<std::string> names = {
        "ID值",         "位积和",       "AC值",          "遗传值",
        "码距值",       "跨度值",       "平均值",        "最大数",
        "中间数",       "最小数",       "和值",          "和尾",
        "同位奇偶遗传", "同位质合遗传", "同位012路遗传", "同位尾数大小遗传",
        "同位重号个数"};
    return names;
}

// Types from kPatternTypes up to kLastMorePatternType index the second list after subtracting
// kPatternTypes; any other type has an empty name.
std::string pattern_type_name(int type) {
    if (type >= 0 && type < kPatternTypes)
        return pattern_type_names()[static_cast<std::size_t>(type)];
    if (type >= kPatternTypes && type <= kLastMorePatternType)
        return more_pattern_type_names()[static_cast<std::size_t>(type - kPatternTypes)];
    return {};
}

std::string pattern_code(const std::vector<std::string>& codes, int type) {
    // Codes {"a", "b"} with type 5 give "c_2zbzh:a|b:5"; any count other than 2 or 3 gives an
    // empty code.
    if (codes.size() != 2 && codes.size() != 3) return {};
    std::string code = codes.size() == 2 ? "c_2zbzh:" : "c_3zbzh:";
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i > 0) code += '|';
        code += trimmed(codes[i]);
    }
    return code + ":" + std::to_string(type);
}

std::vector<std::string> pattern_memo_lines(int formula_count, int type) {
    std::vector<std::string> lines;
    const std::vector<std::string>& names = names_of(formula_count, type);
    // Each line reads like "      0=  奇奇", the value then its name.
    for (std::size_t v = 0; v < names.size(); ++v)
        lines.push_back("      " + std::to_string(v) + "=  " + names[v]);
    return lines;
}

std::string combo_expression(std::string_view code) {
    code = trimmed(code);
    // A bare combination code is wrapped in getzb( … ); a code already wrapped starts with "getzb"
    // and passes unchanged.
    for (std::string_view prefix : {"c_2zbzh", "c_3zbzh", "c_zhfx"})
        if (code.starts_with(prefix)) return "getzb(" + std::string(code) + ")";
    return std::string(code);
}

// ---------------------------------------------------------------------------------------------

ComboChartData combo_chart_data(const IndicatorContext& ctx, const DrawView& history,
                                std::string_view code, const ComboProgress& progress) {
    ComboChartData out;
    // A combination code that compiles is evaluated here; any other code, and a combination that
    // does not compile, goes to formula_column.
    if (const std::optional<std::string_view> inside = combination_inside(code)) {
        if (const auto composite = compile_composite(*inside)) {
            out = combination_data(ctx, history, *composite, progress);
        } else {
            // Not a readable combination: the evaluator's stand-in value, like anywhere else.
            FormulaColumn column = formula_column(ctx, history, combo_expression(code), progress);
            out.values = std::move(column.values);
            out.message = std::move(column.message);
            out.stopped = column.stopped;
        }
    } else {
        FormulaColumn column = formula_column(ctx, history, trimmed(code), progress);
        out.values = std::move(column.values);
        out.message = std::move(column.message);
        out.stopped = column.stopped;
    }
    // The code is kept trimmed, whichever path was taken.
    out.code = std::string(trimmed(code));
    // A failed or stopped result keeps its message and flags but no values or names.
    if (!out.ok()) {
        out.values.clear();
        out.pattern_names.clear();
        return out;
    }
    // The swing column is derived from the finished values only.
    out.swing = amplitude_column(out.values);
    return out;
}

ComboChartWindow combo_chart_window(int first, int history_count) {
    ComboChartWindow w;
    // Without draws the window stays default.
    if (history_count < 1) return w;
    w.first = std::clamp(first, 1, history_count);
    // The first draw is clamped into 1 … count, and the window runs up to kComboChartDraws draws
    // without passing the last: first 95 of 100 draws gives at most 6.
    w.count = std::min(kComboChartDraws, history_count - w.first + 1);
    return w;
}

ComboChartAxes combo_chart_axes(const std::vector<std::int32_t>& column, const DrawView& history,
                                ComboChartWindow window, int main_count,
                                const std::vector<std::string>& pattern_names,
                                std::optional<std::pair<std::int32_t, std::int32_t>> fixed_range) {
    ComboChartAxes a;
    // The shown draws also stop at the end of the column, so a short column is never read past its
    // end.
    const int last =
        std::min({window.first + window.count - 1, history.count, static_cast<int>(column.size())});
    for (int n = std::max(window.first, 1); n <= last; ++n) {
        a.positions.push_back(n);
        a.values.push_back(column[static_cast<std::size_t>(n - 1)]);
    }
    // A flat range is widened to the main count; it never stays empty, the painter divides by it.
    const std::int64_t widen = std::max(main_count - 1, 1);
    std::int64_t lo = 0, hi = 0;
    if (fixed_range) {
        lo = fixed_range->first;
        hi = fixed_range->second;
    } else if (!a.values.empty()) {
        lo = *std::min_element(a.values.begin(), a.values.end());
        hi = *std::max_element(a.values.begin(), a.values.end());
    }
    // An empty or flat range is widened by main_count - 1, at least 1: values all 7 with 6 main
    // numbers give 7 … 12.
    if (hi <= lo) hi = lo + widen;
    a.min = saturated(lo);
    a.max = saturated(hi);
    // Saturation can make both ends equal near the int32 limits, so the bottom is lowered again.
    if (a.max <= a.min) a.min = saturated(std::int64_t{a.max} - widen);
    // The y axis works in tenths of a value unit.
    a.y_min = saturated(std::int64_t{a.min} * 10);
    a.y_max = saturated(std::int64_t{a.max} * 10);
    const bool pattern = !pattern_names.empty();
    const std::int64_t span = std::int64_t{a.max} - a.min;
    // In tenths, a narrow or pattern range labels every value; otherwise the step rounds the span
    // up to whole tens of tenths: span 57 gives 60, that is one label every 6 values, and (570 /
    // 60) = 9 labels.
    const std::int64_t label_step = span < 10 || pattern ? 10 : span / 10 * 10 + 10;
    a.y_label_step = saturated(label_step);
    a.y_minor_step = span <= 100 ? 10 : a.y_label_step;
    const std::int64_t ticks = (std::int64_t{a.y_max} - a.y_min) / label_step;
    // At most ten labels; each sits at min plus i label steps, converted back from tenths.
    for (std::int64_t i = 1; i <= std::min<std::int64_t>(ticks, 10); ++i) {
        const std::int64_t v = a.min + i * label_step / 10;
        if (pattern) {
            // Pattern labels stop at the first value with no name.
            if (v < 0 || v >= static_cast<std::int64_t>(pattern_names.size())) break;
            a.y_labels.push_back(pattern_names[static_cast<std::size_t>(v)]);
        } else {
            a.y_labels.push_back(std::to_string(v));
        }
    }
    a.x_min = window.first;
    a.x_max = window.first + window.count;
    // The x labels are the issues of every third draw after the window's first, up to 101 of them;
    // they are bounded by the history, not by the window.
    for (int k = 1; k <= 101 && window.first + 3 * k <= history.count; ++k)
        a.x_labels.push_back(std::to_string(history.record_at(window.first + 3 * k)[0]));
    for (std::int32_t v : a.values) {
        // Point labels show a pattern's name where the value has one, and the number otherwise.
        const bool named = pattern && v >= 0 && v < static_cast<std::int32_t>(pattern_names.size());
        a.point_labels.push_back(named ? pattern_names[static_cast<std::size_t>(v)]
                                       : std::to_string(v));
    }
    a.middle = (static_cast<double>(a.max) + a.min) / 2;
    if (pattern)
        for (std::int64_t v = a.min; v < a.max; ++v)
            a.pattern_lines.push_back(static_cast<double>(v) + 0.5);
    return a;
}

// Slots 1 and 2 split the height into halves, slots 3 to 5 into thirds, and any other slot uses
// the whole height. The first value is the slot's lower edge less 30 (less 40 for the whole
// height), and the second is the slot's height less 50 (less 60 for the whole height).
ComboChartSlot combo_chart_slot(int slot, int height) {
    switch (slot) {
        case 1:
            return {height / 2 - 30, height / 2 - 50, true};
        case 2:
            return {height - 30, height / 2 - 50, false};
        case 3:
            return {height / 3 - 30, height / 3 - 50, true};
        case 4:
            return {2 * height / 3 - 30, height / 3 - 50, false};
        case 5:
            return {height - 30, height / 3 - 50, false};
        default:
            return {height - 40, height - 60, true};
    }
}

std::string combo_swing_title(std::string_view title) {
    return std::string(title) + "振幅";
}

std::string zhfx_chart_title(int feature, bool swing) {
    std::string title = "当前指标组合的";
    // The feature's name is added only for a feature in range, and the swing suffix after it.
    if (feature >= 0 && feature < kZhfxFeatures)
        title += zhfx_feature_names()[static_cast<std::size_t>(feature)];
    if (swing) title += "的振幅";
    return title;
}

// ---------------------------------------------------------------------------------------------

std::optional<std::pair<int, int>> combo_issue_rows(const DrawView& history, std::int32_t from,
                                                    std::int32_t to) {
    // Takes the first record holding each issue; either order of `from` and `to` works, and the
    // rows come back ascending.
    int a = 0, b = 0;
    for (int n = 1; n <= history.count; ++n) {
        const std::int32_t issue = history.record_at(n)[0];
        if (a == 0 && issue == from) a = n;
        if (b == 0 && issue == to) b = n;
    }
    // Nothing when either issue is absent.
    if (a == 0 || b == 0) return std::nullopt;
    return std::pair{std::min(a, b), std::max(a, b)};
}

std::pair<int, int> combo_default_rows(const DrawView& history) {
    // The last 100 draws, or all of them when there are 100 or fewer.
    if (history.count <= 100) return {1, history.count};
    return {history.count - 99, history.count};
}

std::string combo_issue_text(std::int32_t issue) {
    // The prediction row carries kPredictIssue and is shown with its label instead of a number.
    return issue == kPredictIssue ? "预测区" : std::to_string(issue);
}

namespace {

void append_two_digits(std::string& text, std::int32_t v) {
    // Values 0 … 99 take the fast path; others go through snprintf. Every number is followed by a
    // space.
    if (v >= 0 && v < 100) {
        text += static_cast<char>('0' + v / 10);
        text += static_cast<char>('0' + v % 10);
    } else {
        text += two_digits(v);
    }
    text += ' ';
}

// With 2 main and 1 special numbers {3, 15, 8} the text is "03 15 -08 ".
std::string draw_text_of(const std::int32_t* numbers, int main, int special) {
    std::string text;
    text.reserve(static_cast<std::size_t>(3 * (main + special) + 1));
    for (int i = 0; i < main; ++i)
        append_two_digits(text, numbers[i]);
    if (special > 0) {
        text += '-';
        for (int i = main; i < main + special; ++i)
            append_two_digits(text, numbers[i]);
    }
    return text;
}

}  // namespace

std::string combo_draw_text(const DrawRecord& record, int main_count, int special_count) {
    // Field 0 is the issue, so at most kDrawFields - 1 numbers follow it; special numbers get what
    // main leaves.
    const int main = std::clamp(main_count, 0, kDrawFields - 1);
    const int special = std::clamp(special_count, 0, kDrawFields - 1 - main);
    return draw_text_of(record.data() + 1, main, special);
}

void ComboRowNumbers::add(const DrawRecord& record) {
    // The counts are clamped in place, so every row added has the same width and text() can step
    // by it.
    main_count = std::clamp(main_count, 0, kDrawFields - 1);
    special_count = std::clamp(special_count, 0, kDrawFields - 1 - main_count);
    numbers.insert(numbers.end(), record.begin() + 1,
                   record.begin() + 1 + main_count + special_count);
}

std::string ComboRowNumbers::text(int row) const {
    // Rows are stored back to back, each main_count + special_count wide; row must be one already
    // added.
    const int width = main_count + special_count;
    return draw_text_of(numbers.data() + static_cast<std::ptrdiff_t>(row) * width, main_count,
                        special_count);
}

// ---------------------------------------------------------------------------------------------

std::string PatternTable::cell(int row, int column) const {
    // Columns are the issue, the draw, the formula values, then one column per pattern kind.
    if (column == 0) return combo_issue_text(issues[static_cast<std::size_t>(row)]);
    if (column == 1) return draws.text(row);
    if (column < 2 + formula_count) return std::to_string(value(row, column - 2));
    const int k = column - 2 - formula_count;
    if (k < 0 || k >= kPatternTableColumns) return {};
    const int v = pattern(row, k);
    // Pattern column k shows the single-choice type 2k: k 0 … 4 are types 0, 2, 4, 6, 8 and k 5, 6
    // are types 10 and 12, matching the order the builder fills.
    const std::vector<std::string>& names = names_of(formula_count, 2 * k);
    // A pattern left at -1 (a failing draw) shows empty.
    return v >= 0 && v < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(v)]
                                                        : std::string{};
}

PatternTable build_pattern_table(const IndicatorContext& ctx, const DrawView& history,
                                 const std::vector<std::string>& codes, int first, int last,
                                 const ComboProgress& progress) {
    PatternTable t;
    // Three or more codes make a 3-formula table and fewer make a 2-formula one; codes past the
    // third are ignored, and a missing second code compiles from empty text.
    const int fc = codes.size() >= 3 ? 3 : 2;
    t.formula_count = fc;
    t.fixed_columns = 2 + fc;
    t.headings = {"期数", "开奖号码", "指标一", "指标二"};
    if (fc == 3) t.headings.push_back("指标三");
    for (const char* h : {"奇偶", "质合", "尾数大小", "尾数大中小", "012路", "复隔中", "邻孤传"})
        t.headings.push_back(h);
    // These texts size the columns: two fixed ones, one per formula, and the rest for the
    // patterns.
    t.width_texts = {"", " 01 02 03 04 05 06 07 | 08 "};
    t.width_texts.resize(static_cast<std::size_t>(2 + fc), " 指标一 ");
    t.width_texts.resize(t.headings.size(), " 尾数大中小 ");

    first = std::max(first, 1);
    last = std::min(last, history.count);
    // An empty range keeps only headings.
    if (last < first) return t;
    // Types 10 and 12 look two draws back.
    const int lo = std::max(first - 2, 1);
    const EngineIndicatorSource source(ctx);
    std::vector<std::vector<FormulaResult>> columns;
    // Each formula is evaluated from lo, up to two draws before the first row, so rows near the
    // start can look back.
    for (int f = 0; f < fc; ++f) {
        const std::string_view code =
            f < static_cast<int>(codes.size()) ? trimmed(codes[static_cast<std::size_t>(f)]) : "";
        const CompiledFormula formula(code, source);
        auto column =
            results_between(formula, source, history, lo, last, part_progress(progress, f, fc));
        if (!column) {
            t.stopped = true;
            return t;
        }
        columns.push_back(std::move(*column));
    }
    // Draw-major values (0 where a formula fails) and whether every formula holds at a draw.
    const std::size_t width = static_cast<std::size_t>(fc);
    const std::size_t span = static_cast<std::size_t>(last - lo + 1);
    std::vector<std::int32_t> values(span * width);
    std::vector<std::uint8_t> holds(span, 1);
    // Values are stored draw-major: draw i's formulas sit at i · width … i · width + width - 1,
    // with 0 where a formula fails.
    for (std::size_t f = 0; f < width; ++f)
        for (std::size_t i = 0; i < span; ++i) {
            const FormulaResult& r = columns[f][i];
            values[i * width + f] = r.ok ? r.value : 0;
            holds[i] = static_cast<std::uint8_t>(holds[i] && r.ok);
        }
    // The result columns are released once copied, before the rows are built.
    columns.clear();

    const std::size_t rows = static_cast<std::size_t>(last - first + 1);
    t.issues.resize(rows);
    t.values.resize(rows * width);
    // Every pattern starts at -1, so cells of draws whose formulas fail stay empty.
    t.patterns.assign(rows * kPatternTableColumns, -1);
    t.draws = {ctx.main_count(), ctx.special_count(), {}};
    t.draws.numbers.reserve(rows *
                            static_cast<std::size_t>(t.draws.main_count + t.draws.special_count));
    for (std::size_t r = 0; r < rows; ++r) {
        const int n = first + static_cast<int>(r);
        const DrawRecord& record = history.record_at(n);
        t.issues[r] = record[0];
        t.draws.add(record);
        // Indices are relative to lo, and the look-back clamps to draw 1: with first 5 and lo 3,
        // draw 5 reads indices 2, 1 and 0, while draw 1 reads itself three times.
        const std::size_t i = static_cast<std::size_t>(n - lo);
        const std::size_t i1 = static_cast<std::size_t>(std::max(n - 1, 1) - lo);
        const std::size_t i2 = static_cast<std::size_t>(std::max(n - 2, 1) - lo);
        const std::int32_t* now = &values[i * width];
        std::copy_n(now, width, &t.values[r * width]);
        // A row whose formulas fail keeps its values but gets no patterns.
        if (!holds[i]) continue;
        std::int8_t* out = &t.patterns[r * kPatternTableColumns];
        for (int k = 0; k < 5; ++k)
            out[k] = static_cast<std::int8_t>(value_pattern(2 * k, now, fc));
        // The look-back patterns also need both earlier draws to hold.
        if (holds[i1] && holds[i2]) {
            out[5] = static_cast<std::int8_t>(
                looking_back_pattern(10, now, &values[i1 * width], &values[i2 * width], fc));
            out[6] = static_cast<std::int8_t>(
                looking_back_pattern(12, now, &values[i1 * width], &values[i2 * width], fc));
        }
    }
    return t;
}

PatternColour pattern_colour(std::string_view character) {
    // Only an exact single-character match is coloured green or red; every other text is blue.
    for (std::string_view c : {"邻", "复", "冷", "零", "小", "奇", "合"})
        if (character == c) return PatternColour::green;
    for (std::string_view c : {"传", "隔", "热", "贰", "大", "质"})
        if (character == c) return PatternColour::red;
    return PatternColour::blue;
}

// ---------------------------------------------------------------------------------------------

ZbzEntry split_zbz_line(std::string_view line) {
    line = trimmed_right(line);
    // A line starting with a blank has no code, and all of it after trimming is the name.
    if (!line.empty() && blank(line.front())) return {{}, std::string(trimmed(line))};
    const std::size_t at = line.find_first_of(" \t");
    // A line with no blank is both code and name.
    if (at == std::string_view::npos) return {std::string(line), std::string(line)};
    // Otherwise the code runs to the first blank and the name is the trimmed rest: "c1  Sum" gives
    // code "c1" and name "Sum".
    return {std::string(line.substr(0, at)), std::string(trimmed(line.substr(at + 1)))};
}

std::string zbz_line(const ZbzEntry& entry) {
    // An empty code leaves a leading blank, which split_zbz_line reads back as a name alone.
    return entry.code + " " + entry.name;
}

ZbzRead load_zbz(const std::filesystem::path& file) {
    ZbzRead out;
    std::string bytes;
    switch (read_text_file(file, bytes)) {
        // A missing file is flagged apart from an unreadable one, so the caller can tell them
        // apart.
        case FileState::missing:
            out.missing = true;
            out.message = "指标组合文件不存在：" + file.string();
            return out;
        case FileState::unreadable:
            out.message = "无法读取指标组合文件：" + file.string();
            return out;
        case FileState::read:
            break;
    }
    int total = 0;
    // Blank lines are neither loaded nor counted; only the first kMaxZbzEntries others are kept.
    for (const std::string& line : text_lines(bytes)) {
        if (trimmed(line).empty()) continue;
        ++total;
        if (total <= kMaxZbzEntries) out.entries.push_back(split_zbz_line(line));
    }
    // The notice reports the total, but the entries already hold only the first kMaxZbzEntries.
    if (total > kMaxZbzEntries)
        out.notice = "指标组合文件 " + file.string() + " 有" + std::to_string(total) +
                     "个指标，指标拼图最多显示" + std::to_string(kMaxZbzEntries) + "个，只载入前" +
                     std::to_string(kMaxZbzEntries) + "个";
    return out;
}

std::string save_zbz(const std::filesystem::path& file, const std::vector<ZbzEntry>& entries) {
    std::vector<std::string> lines;
    // Entries past kMaxZbzEntries are not written.
    for (std::size_t i = 0; i < entries.size() && i < kMaxZbzEntries; ++i)
        lines.push_back(zbz_line(entries[i]));
    const std::string why = write_lines(file, lines);
    // Empty on success; otherwise the file name and the writer's reason.
    return why.empty() ? why : "无法保存指标组合文件 " + file.string() + "：" + why;
}

std::filesystem::path zbz_path_of(const std::filesystem::path& chosen) {
    std::string ext = chosen.extension().string();
    // The extension is compared case-blind, so ".ZBZ" is kept, while "a.txt" becomes "a.txt.zbz".
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".zbz") return chosen;
    std::filesystem::path p = chosen;
    p += ".zbz";
    return p;
}

std::vector<std::string> zbz_width_items() {
    std::vector<std::string> items;
    // Widths 10 to 300 in steps of 10, 30 items.
    for (int w = 10; w <= 300; w += 10)
        items.push_back(std::to_string(w));
    return items;
}

std::string ZbzTable::cell(int row, int column) const {
    if (column == 0) return combo_issue_text(issues[static_cast<std::size_t>(row)]);
    if (column == 1) return draws.text(row);
    const int e = column - 2;
    // An entry without a code, or a column past the entries, shows empty.
    if (e < 0 || e >= entry_count || !has_code[static_cast<std::size_t>(e)]) return {};
    return std::to_string(value(row, e));
}

ZbzTable build_zbz_table(const IndicatorContext& ctx, const DrawView& history,
                         const std::vector<ZbzEntry>& entries, int first, int last,
                         const ComboProgress& progress) {
    ZbzTable t;
    // Entries past kMaxZbzEntries get no column.
    const int count = std::min(static_cast<int>(entries.size()), kMaxZbzEntries);
    t.entry_count = count;
    t.headings = {"期数", "开奖号"};
    t.width_texts = {"", "01 02 03 04 05 06 07 |08 "};
    for (int e = 0; e < count; ++e) {
        const ZbzEntry& entry = entries[static_cast<std::size_t>(e)];
        t.headings.push_back(entry.name);
        t.width_texts.emplace_back();
        t.has_code.push_back(!trimmed(entry.code).empty());
    }
    first = std::max(first, 1);
    last = std::min(last, history.count);
    // An empty or reversed range gives zero rows, so only headings are built.
    const int rows = std::max(last - first + 1, 0);
    const EngineIndicatorSource source(ctx);
    // Values are row-major, one column per entry; entries without a code stay 0 and are hidden by
    // has_code.
    t.values.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(count), 0);
    for (int e = 0; e < count && rows > 0; ++e) {
        if (!t.has_code[static_cast<std::size_t>(e)]) continue;
        const CompiledFormula formula(trimmed(entries[static_cast<std::size_t>(e)].code), source);
        auto column = results_between(formula, source, history, first, last,
                                      part_progress(progress, e, count));
        // A stop clears all values and marks the table stopped.
        if (!column) {
            t.values.clear();
            t.stopped = true;
            return t;
        }
        for (int r = 0; r < rows; ++r) {
            const FormulaResult& result = (*column)[static_cast<std::size_t>(r)];
            // The first failing result in any row of any entry clears the values and reports its
            // error.
            if (!result.ok) {
                t.values.clear();
                t.message = std::string(kFormulaErrorPrefix) + result.error;
                return t;
            }
            t.values[static_cast<std::size_t>(r * count + e)] = result.value;
        }
    }
    // Issues and draw numbers are filled only after every formula succeeded.
    t.issues.reserve(static_cast<std::size_t>(rows));
    t.draws = {ctx.main_count(), ctx.special_count(), {}};
    for (int n = first; n <= last; ++n) {
        t.issues.push_back(history.record_at(n)[0]);
        t.draws.add(history.record_at(n));
    }
    return t;
}

// ---------------------------------------------------------------------------------------------

std::string common_combination_line(const CommonCombination& combination) {
    // The name is followed by eight spaces and then the codes separated by single spaces; on
    // reading, the name ends at its first blank.
    std::string line = combination.name + "        ";
    for (std::size_t i = 0; i < combination.codes.size(); ++i) {
        if (i > 0) line += ' ';
        line += combination.codes[i];
    }
    return line;
}

std::vector<std::string> split_codes(std::string_view text) {
    std::vector<std::string> codes;
    std::size_t i = 0;
    // Runs of blanks separate codes; empty or all-blank text gives none.
    while (i < text.size()) {
        while (i < text.size() && blank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !blank(text[i]))
            ++i;
        if (i > start) codes.emplace_back(text.substr(start, i - start));
    }
    return codes;
}

CommonCombination split_common_combination_line(std::string_view line) {
    line = trimmed(line);
    const std::size_t at = line.find_first_of(" \t");
    // A line with no blank is a name without codes.
    if (at == std::string_view::npos) return {std::string(line), {}};
    return {std::string(line.substr(0, at)), split_codes(line.substr(at))};
}

CommonCombinationsRead load_common_combinations(const std::filesystem::path& file) {
    CommonCombinationsRead out;
    std::string bytes;
    switch (read_text_file(file, bytes)) {
        // A missing file is not an error: no combinations and no message.
        case FileState::missing:
            return out;
        case FileState::unreadable:
            out.message = "无法读取常用指标组合文件：" + file.string();
            return out;
        case FileState::read:
            break;
    }
    // Blank lines are skipped; every other line becomes one combination.
    for (const std::string& line : text_lines(bytes))
        if (!trimmed(line).empty()) out.combinations.push_back(split_common_combination_line(line));
    return out;
}

std::string save_common_combinations(const std::filesystem::path& file,
                                     const std::vector<CommonCombination>& combinations) {
    std::vector<std::string> lines;
    for (const CommonCombination& c : combinations)
        lines.push_back(common_combination_line(c));
    const std::string why = write_lines(file, lines);
    return why.empty() ? why : "无法保存常用指标组合文件 " + file.string() + "：" + why;
}

std::vector<std::string> create_common_combination_files(const std::filesystem::path& app_dir) {
    std::vector<std::string> messages;
    for (const char* name : {kZhfxCombinationsFile, kPatternCombinationsFile}) {
        const std::filesystem::path file = app_dir / name;
        std::error_code ec;
        // A file that exists, or whose existence cannot be checked, is left alone.
        if (std::filesystem::exists(file, ec) || ec) continue;
        // An empty line list writes an empty file; each failure adds one message naming the file.
        const std::string why = write_lines(file, {});
        if (!why.empty()) messages.push_back("无法创建文件 " + file.string() + "：" + why);
    }
    return messages;
}

}  // namespace duzuvad
