/*
 * Registers four chart commands: zhxt, glfx, xsxk and marks. Each has an options struct deriving
 * from RangeOptions, so all share --from/--to and span_of's mapping of issues to records. Each run
 * function checks its options, asks an engine builder for a table over the span, and prints it
 * tab-separated through print_line. Bad option values raise Failure with status 2; engine messages
 * raise Failure without an explicit status. The options live behind shared pointers captured by
 * the returned lambdas, so values written during parsing are still there when the command runs.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/cli.h"
#include "engine/data/number_text.h"
#include "engine/trends/more_charts.h"
#include "engine/trends/omission_table.h"

namespace duzuvad::cli {
namespace {

// Exit status for bad option values, the same as main's status for a wrong command line.
constexpr int kBadArguments = 2;

struct RangeOptions {
    std::optional<int> from;
    std::optional<int> to;
};

void add_range_options(CLI::App& command, RangeOptions& o) {
    add_number_option(command, "--from", o.from, "I", "the first issue (default: the first)");
    add_number_option(command, "--to", o.to, "I", "the last issue (default: the last)");
}

// Scans records 1..count and compares field 0, the issue; the first match wins. A miss names the
// option, as in "--from: no draw with issue 12", with status 2.
int record_of(const DrawView& history, int issue, const char* option) {
    for (int r = 1; r <= history.count; ++r)
        if (history.record_at(r)[0] == issue) return r;
    throw Failure{std::string(option) + ": no draw with issue " + std::to_string(issue),
                  kBadArguments};
}

// The records of the range, in order whichever way round the issues were given.
RecordSpan span_of(const DrawView& history, const RangeOptions& o) {
    // The span defaults to the whole history, and each end is replaced on its own. If --from lands
    // on record 40 and --to on record 10, the span becomes 10..40.
    RecordSpan span{1, history.count};
    if (o.from) span.first = record_of(history, *o.from, "--from");
    if (o.to) span.last = record_of(history, *o.to, "--to");
    if (span.first > span.last) std::swap(span.first, span.last);
    return span;
}

// Puts a tab only between cells, so an empty cell still holds its column and the line has no
// leading or trailing tab.
void print_line(std::ostream& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        out << (i ? "\t" : "") << cells[i];
    out << '\n';
}

// Unlike the matrix commands' version, empty text is not a special case here: it is parsed as one
// empty piece.
std::vector<int> numbers_of(const std::string& text, const std::string& option) {
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma - start);
        const std::optional<int> v = parse_whole_number(piece);
        if (!v) throw Failure{option + ": " + not_a_number_message(piece), kBadArguments};
        out.push_back(*v);
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

// ---------------------------------------------------------------------------------------------

struct ZhxtCommand : RangeOptions {
    // Looked up by zhxt_feature_of only when the command runs, so an unknown name exits 2 through
    // a Failure rather than a parse error.
    std::string feature;
    bool tail = false;
    bool hide = false;
};

void run_zhxt(Context& ctx, const ZhxtCommand& o) {
    const std::optional<ZhxtFeature> feature = zhxt_feature_of(o.feature);
    if (!feature) throw Failure{"--feature: unknown feature " + o.feature, kBadArguments};
    const DrawView history = ctx.ws.s_dm.view();
    const ZhxtTable table = build_zhxt(ctx.ws.indicator_context(), history, span_of(history, o),
                                       ZhxtOptions{*feature, o.tail, o.hide});
    print_line(ctx.out, table.headings);
    for (const ZhxtRow& row : table.rows) {
        std::vector<std::string> cells{issue_text(row.issue), row.draw};
        // The gaps cell is added only without --hide-gaps. The same flag goes to build_zhxt
        // through ZhxtOptions, and that is where the headings come from.
        if (!o.hide) cells.push_back(row.gaps);
        for (int code : row.codes)
            cells.push_back(std::to_string(code));
        print_line(ctx.out, cells);
    }
}

// ---------------------------------------------------------------------------------------------

struct GlfxCommand : RangeOptions {
    // Raw "K=NN" texts, one per --pos, parsed in run_glfx.
    std::vector<std::string> positions;
    std::optional<int> tail_digit;
    bool anywhere = false;
    // Raw "F" or "F=V,V,…" texts, split by indicator_of.
    std::vector<std::string> indicators;
};

// "F=V,V,…": the values after the last "=" when that part is numbers and commas, so that a
// formula may hold "=" itself.
GlfxIndicator indicator_of(const std::string& text) {
    // "x=1,3" gives formula "x" and values {1,3}. "a=b" keeps the whole text as the formula with
    // no values, because "b" is not digits. "x=" also stays whole, because the part after "=" is
    // empty. "=5" leaves an empty formula and is rejected below.
    GlfxIndicator indicator{text, {}};
    const std::size_t eq = text.rfind('=');
    if (eq != std::string::npos) {
        const std::string values = text.substr(eq + 1);
        if (!values.empty() && values.find_first_not_of("0123456789,") == std::string::npos) {
            indicator.formula = text.substr(0, eq);
            indicator.values = numbers_of(values, "--indicator");
        }
    }
    if (indicator.formula.find_first_not_of(" \t") == std::string::npos)
        throw Failure{"--indicator: the formula is empty", kBadArguments};
    return indicator;
}

void run_glfx(Context& ctx, const GlfxCommand& o) {
    GlfxConditions conditions;
    for (const std::string& p : o.positions) {
        // Both halves must parse, K must lie within 1..kGlfxPositions, and NN within 0..49. "3=12"
        // sets positions[2] to 12, and a later --pos for the same K overwrites an earlier one.
        const std::size_t eq = p.find('=');
        const std::optional<int> k =
            eq == std::string::npos ? std::nullopt : parse_whole_number(p.substr(0, eq));
        const std::optional<int> n =
            eq == std::string::npos ? std::nullopt : parse_whole_number(p.substr(eq + 1));
        if (!k || !n || *k < 1 || *k > kGlfxPositions || *n < 0 || *n > 49)
            throw Failure{"--pos: " + p + " is not K=NN with K from 1 to 7 and NN from 00 to 49",
                          kBadArguments};
        conditions.positions[static_cast<std::size_t>(*k - 1)] = *n;
    }
    // A missing --tail-digit reaches the engine as -1.
    conditions.issue_tail = o.tail_digit.value_or(-1);
    conditions.anywhere = o.anywhere;
    // The count is checked before any indicator text is parsed.
    if (o.indicators.size() > kGlfxIndicators)
        throw Failure{"--indicator: at most three indicators", kBadArguments};
    for (const std::string& text : o.indicators)
        conditions.indicators.push_back(indicator_of(text));

    const DrawView history = ctx.ws.s_dm.view();
    const GlfxTable table =
        build_glfx(ctx.ws.indicator_context(), history, span_of(history, o), conditions);
    // The engine reports a failing formula through message, and nothing is printed when it is set.
    if (!table.message.empty()) throw Failure{table.message};
    print_line(ctx.out, table.headings);
    // Each row has 2 × half_columns cells, read through table.cell: the first half for the
    // matching draw, the second for the draw after it.
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < 2 * table.half_columns; ++c)
            cells.push_back(table.cell(r, c));
        print_line(ctx.out, cells);
    }
    // The summary label comes after all rows.
    ctx.out << glfx_label(table) << '\n';
}

// ---------------------------------------------------------------------------------------------

struct XsxkCommand : RangeOptions {
    // All three stay empty unless given; run_xsxk supplies the defaults 200, 8 and 1.
    std::optional<int> last;
    std::optional<int> xs;
    std::optional<int> xk;
};

void run_xsxk(Context& ctx, const XsxkCommand& o) {
    const DrawView history = ctx.ws.s_dm.view();
    // --from or --to replaces the --last window entirely; otherwise the span is the last 200 draws
    // unless --last says otherwise.
    const RecordSpan span =
        o.from || o.to ? span_of(history, o) : last_draws(history, o.last.value_or(200));
    const PairCounts counts = count_pairs(ctx.ws.cur, history, span);
    // The sheng block with threshold --xs comes first, then the other block with --xk. Each label
    // carries the number of lines that follow it.
    for (const bool sheng : {true, false}) {
        const std::vector<std::string> lines =
            pair_lines(counts, sheng ? o.xs.value_or(8) : o.xk.value_or(1), sheng);
        ctx.out << pair_label(sheng, static_cast<int>(lines.size())) << '\n';
        for (const std::string& line : lines)
            ctx.out << line << '\n';
    }
}

// ---------------------------------------------------------------------------------------------

struct MarksCommand : RangeOptions {
    std::string chart;
    std::optional<int> parts;
    std::string style;
    bool tail = false;
};

// An unreadable --style file ends the command. Without --style, the saved first style is read if
// it exists, and a bad saved file only produces a warning on standard error.
MatrixOrder field_style_of(Context& ctx, const MarksCommand& o) {
    if (!o.style.empty()) {
        MatrixOrder order;
        if (std::string why = read_field_style(o.style, order); !why.empty()) throw Failure{why};
        return order;
    }
    // The program's first style as the window left it; the command line only reads, so a
    // missing file stands for the default matrix and nothing is created.
    const std::filesystem::path file = ctx.ws.data_path(field_style_file(0));
    // Starts from the default built for the first default style name, which is what a missing file
    // leaves.
    MatrixOrder order = default_field_style(default_field_style_names().front());
    std::error_code ec;
    // An error while checking existence also counts as a missing file.
    if (!std::filesystem::exists(file, ec)) return order;
    if (std::string why = read_field_style(file, order); !why.empty())
        ctx.err << why << "，已改用默认样式\n";
    return order;
}

void run_marks(Context& ctx, const MarksCommand& o) {
    ChartRequest request;
    // request.divisor goes to the lookup, so a divided chart's name can set its divisor.
    const std::optional<ChartKind> kind = chart_kind_of(o.chart, request.divisor);
    if (!kind) throw Failure{"--chart: unknown chart " + o.chart, kBadArguments};
    request.kind = *kind;
    // Options that belong to one chart kind are refused with any other kind, with status 2.
    if (o.parts && request.kind != ChartKind::parts)
        throw Failure{"--parts: only with --chart 分区出号个数", kBadArguments};
    if (!o.style.empty() && request.kind != ChartKind::field)
        throw Failure{"--style: only with --chart 田野走势图", kBadArguments};
    if (o.tail && request.kind != ChartKind::field)
        throw Failure{"--tail: only with --chart 田野走势图", kBadArguments};
    // parts defaults to 3; number_within has already held a given value to 2..11.
    request.parts = o.parts.value_or(3);
    request.tails = o.tail;
    // The style is only loaded for the field chart, so no style file is read for the other charts.
    if (request.kind == ChartKind::field) request.style = field_style_of(ctx, o);

    const DrawView history = ctx.ws.s_dm.view();
    const RecordSpan span = span_of(history, o);
    // The layout is computed once from the current type and the request; its zones give both the
    // heading and the labels.
    const ChartLayout layout = chart_layout(ctx.ws.cur, request);
    std::vector<std::string> heading{"期号"};
    for (const ChartZone& zone : layout.zones)
        heading.push_back(zone.name);
    print_line(ctx.out, heading);
    for (const ChartRow& row :
         chart_rows(ctx.ws.indicator_context(), history, span, request, layout)) {
        std::vector<std::string> cells{issue_text(row.issue)};
        // Marks and zones line up by index.
        for (std::size_t z = 0; z < row.marks.size(); ++z) {
            const ChartMark& mark = row.marks[z];
            const ChartZone& zone = layout.zones[z];
            // A negative column means nothing is marked and leaves the cell empty. Otherwise, a
            // mark's own text takes precedence. Failing both, the label comes from the zone's
            // first label row at the column's offset: zone.first 5 and column 7 give label 2.
            if (mark.column < 0)
                cells.emplace_back();
            else if (!mark.text.empty())
                cells.push_back(mark.text);
            else
                cells.push_back(
                    zone.labels.front()[static_cast<std::size_t>(mark.column - zone.first)]);
        }
        print_line(ctx.out, cells);
    }
    // Clipping is reported on standard error, so standard output holds only the table.
    if (layout.clipped)
        ctx.err << "图表的列数超过" << kMoreChartColumns << "列，只显示放得下的部分\n";
}

constexpr const char* kZhxtFormat =
    "Output, tab-separated: the headings (期号, 开奖号码, 间隔数, the positions, the gaps), then "
    "one line per draw: the issue, the draw (\"01 02 03 04 05 -06 07\"), the gaps in two digits "
    "(the last one round the end), and the feature code of every position and gap. With --tail "
    "the special numbers are included, every value is taken by its tail and the headings end "
    "with 尾; --hide-gaps leaves the gaps out. Features: 大小, 大中小, 奇偶, 质合, 除三余数, "
    "除四余数, 除五余数, 除3 … 除10.";

constexpr const char* kGlfxFormat =
    "Output, tab-separated: the headings of both halves (本期期号 … 下期期号 …), then one line "
    "per matching draw: the draw, its indicator values, then the draw after it and the same "
    "indicators for that one (empty after the last draw, or where an evaluation fails), and last "
    "the line \"本期系列一共有N条;下期系列一共有M条\". --pos K=NN asks for NN at position K (with "
    "--anywhere anywhere among the main numbers for K up to the main count); --tail-digit D "
    "for an issue ending in D; --indicator F or F=V,V,… for formula F evaluating (to one of the "
    "values). A formula that fails at every draw exits 1 with \"公式有误:\" and the reason.";

constexpr const char* kXsxkFormat =
    "Output: \"相生[n]\" and the n pairs counted more than --xs times (default 8), each as "
    "\"01:02==>9次\", then \"相克[n]\" and the pairs counted less than --xk times (default 1). "
    "The pairs are counted over the last --last draws (default 200, 0 for all) or --from … --to.";

constexpr const char* kMarksFormat =
    "Output, tab-separated: 期号 and the zones' names, then one line per draw: the issue and in "
    "each zone the label of its marked column (empty when nothing is marked: a value beyond the "
    "zone, or a number the field style lacks). Charts: 尾号, 奇偶, 质合, 除三余数 … 除九余数 "
    "(or 除3 … 除9), 个数图, 分区出号个数 (--parts 2 … 11, default 3), 和值分布, 田野走势图 "
    "(--style FILE.jz, default the program's first style as saved, else 01 … 36 in 6 × 6; --tail "
    "by tails). Zones beyond the grid's 92 columns are left out and said so on standard error.";

}  // namespace

std::vector<Command> add_more_chart_commands(CLI::App& program) {
    auto zhxt = std::make_shared<ZhxtCommand>();
    CLI::App* zhxt_cmd = add_command(program, "zhxt", "综合形态: feature codes per draw");
    // required() makes a missing --feature a parse error, which exits 2.
    zhxt_cmd->add_option("--feature", zhxt->feature, "the feature")->type_name("F")->required();
    zhxt_cmd->add_flag("--tail", zhxt->tail, "尾号分析: by tails, special numbers included");
    zhxt_cmd->add_flag("--hide-gaps", zhxt->hide, "隐掉间隔数: without the gaps");
    add_range_options(*zhxt_cmd, *zhxt);
    zhxt_cmd->footer(kZhxtFormat);

    auto glfx = std::make_shared<GlfxCommand>();
    CLI::App* glfx_cmd =
        add_command(program, "glfx", "关联分析: matching draws beside the draws after them");
    glfx_cmd->add_option("--pos", glfx->positions, "position K (1 … 7) holds NN")
        ->type_name("K=NN");
    // Checked to lie within 0..9 at parse time.
    add_number_option(*glfx_cmd, "--tail-digit", glfx->tail_digit, "D",
                      "期号尾: the issue's last digit")
        ->check(number_within(0, 9));
    glfx_cmd->add_flag("--anywhere", glfx->anywhere, "主号不对位: a main number anywhere");
    // Repeatable; more than kGlfxIndicators values are refused in run_glfx.
    glfx_cmd->add_option("--indicator", glfx->indicators, "an indicator formula, up to three")
        ->type_name("F[=V,...]");
    add_range_options(*glfx_cmd, *glfx);
    glfx_cmd->footer(kGlfxFormat);

    auto xsxk = std::make_shared<XsxkCommand>();
    CLI::App* xsxk_cmd = add_command(program, "xsxk", "相生相克: pairs drawn often or seldom");
    // --last 0 is allowed, and the help text gives it as all draws.
    add_number_option(*xsxk_cmd, "--last", xsxk->last, "N", "the last N draws (0: all)")
        ->check(number_within(0, 1000000));
    add_number_option(*xsxk_cmd, "--xs", xsxk->xs, "A", "相生: counted more than A times")
        ->check(number_within(0, 1000));
    add_number_option(*xsxk_cmd, "--xk", xsxk->xk, "B", "相克: counted less than B times")
        ->check(number_within(0, 1000));
    add_range_options(*xsxk_cmd, *xsxk);
    xsxk_cmd->footer(kXsxkFormat);

    auto marks = std::make_shared<MarksCommand>();
    CLI::App* marks_cmd =
        add_command(program, "marks", "特性分布/扩展图表/田野走势图: the marked column per zone");
    // required() makes a missing --chart a parse error; the name itself is only looked up in
    // run_marks.
    marks_cmd->add_option("--chart", marks->chart, "the chart")->type_name("C")->required();
    add_number_option(*marks_cmd, "--parts", marks->parts, "P", "分区数 of 分区出号个数")
        ->check(number_within(2, 11));
    marks_cmd->add_option("--style", marks->style, "a field-trend style")->type_name("FILE.jz");
    marks_cmd->add_flag("--tail", marks->tail, "尾号分析 of 田野走势图");
    add_range_options(*marks_cmd, *marks);
    marks_cmd->footer(kMarksFormat);

    return {
        {zhxt_cmd, [zhxt](Context& ctx) { run_zhxt(ctx, *zhxt); }},
        {glfx_cmd, [glfx](Context& ctx) { run_glfx(ctx, *glfx); }},
        {xsxk_cmd, [xsxk](Context& ctx) { run_xsxk(ctx, *xsxk); }},
        {marks_cmd, [marks](Context& ctx) { run_marks(ctx, *marks); }},
    };
}

}  // namespace duzuvad::cli
