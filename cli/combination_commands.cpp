/*
 * Registers four combination commands. pattern-table and zbz-table print tables of indicator
 * values per draw, pattern-names prints the memo lines of a pattern type, and compose prints the
 * code an option builds from its parameters. Each command's options live in a struct held by a
 * shared_ptr, bound to the parser and captured by the run lambda, so they outlive this function
 * and are read when the command runs. The table commands turn issues into 1-based history rows,
 * ask the engine for a table and print it tab-separated. Errors throw Failure, with status 2 for
 * bad arguments.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "engine/data/number_text.h"
#include "engine/trends/indicator_combos.h"

namespace duzuvad::cli {
namespace {

constexpr int kBadArguments = 2;

// A bound left unset keeps the default row from combo_default_rows.
struct RangeOptions {
    std::optional<int> from;
    std::optional<int> to;
};

struct PatternTableOptions : RangeOptions {
    std::string codes;
};

struct ZbzTableOptions : RangeOptions {
    std::string set;
};

struct PatternNamesOptions {
    std::optional<int> formulas;
    std::optional<int> type;
};

struct ComposeOptions {
    std::string option;
    std::string params;
    std::string type;
};

// Pieces separated by commas outside brackets, so that max(a,b) stays one code.
std::vector<std::string> pieces_of(const std::string& text) {
    std::vector<std::string> out;
    std::string piece;
    int depth = 0;
    for (char c : text) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) {
            out.push_back(std::move(piece));
            // A moved-from string has an unspecified value, so it is cleared before the next piece
            // is built.
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last piece is always added, so n separating commas give n + 1 pieces and an empty text
    // gives one empty piece.
    out.push_back(std::move(piece));
    return out;
}

// Scans for the issue in field 0 of each record and returns the first match's 1-based row. An
// issue that is not found is a bad argument.
int row_of(const DrawView& history, const char* option, int issue) {
    for (int n = 1; n <= history.count; ++n)
        if (history.record_at(n)[0] == issue) return n;
    throw Failure{std::string(option) + ": no draw with issue " + std::to_string(issue),
                  kBadArguments};
}

// The rows of --from and --to, by default the 100th draw from the end to the last.
std::pair<int, int> rows_of(const DrawView& history, const RangeOptions& o) {
    auto [first, last] = combo_default_rows(history);
    if (o.from) first = row_of(history, "--from", *o.from);
    if (o.to) last = row_of(history, "--to", *o.to);
    // Bounds given in reverse order are swapped rather than refused.
    if (first > last) std::swap(first, last);
    return {first, last};
}

void print_row(std::ostream& out, const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c)
        out << (c > 0 ? "\t" : "") << cells[c];
    out << '\n';
}

template <class Table>
void print_table(std::ostream& out, const Table& t) {
    print_row(out, t.headings);
    std::vector<std::string> cells(t.headings.size());
    for (int r = 0; r < t.rows(); ++r) {
        for (int c = 0; c < t.columns(); ++c)
            cells[static_cast<std::size_t>(c)] = t.cell(r, c);
        print_row(out, cells);
    }
}

void run_pattern_table(Context& ctx, const PatternTableOptions& o) {
    const std::vector<std::string> codes = pieces_of(o.codes);
    // Only two or three codes are accepted, counted after pieces_of has kept bracketed commas
    // together.
    if (codes.size() != 2 && codes.size() != 3)
        throw Failure{"--codes takes two or three codes: C1,C2[,C3]", kBadArguments};
    const DrawView history = ctx.ws.s_dm.view();
    const auto [first, last] = rows_of(history, o);
    print_table(ctx.out,
                build_pattern_table(ctx.ws.indicator_context(), history, codes, first, last));
}

void run_zbz_table(Context& ctx, const ZbzTableOptions& o) {
    const ZbzRead set = load_zbz(o.set);
    if (!set.ok()) throw Failure{set.message};
    // A set that cannot be loaded throws. A notice, such as a list that was cut, goes to standard
    // error and the table is still printed.
    if (!set.notice.empty()) ctx.err << set.notice << '\n';
    const DrawView history = ctx.ws.s_dm.view();
    const auto [first, last] = rows_of(history, o);
    const ZbzTable t =
        build_zbz_table(ctx.ws.indicator_context(), history, set.entries, first, last);
    if (!t.ok()) throw Failure{t.message};
    print_table(ctx.out, t);
}

void run_pattern_names(Context& ctx, const PatternNamesOptions& o) {
    // The parser has already required both options and kept them within 2..3 and
    // 0..kLastMorePatternType. Two formulas allow only types up to kPatternTypes - 1.
    const int last = *o.formulas == 2 ? kPatternTypes - 1 : kLastMorePatternType;
    if (*o.type > last)
        throw Failure{"--type: " + std::to_string(*o.formulas) + " formulas have types 0 to " +
                          std::to_string(last),
                      kBadArguments};
    for (const std::string& line : pattern_memo_lines(*o.formulas, *o.type))
        ctx.out << line << '\n';
}

// --type as an index or a name of the list.
int type_of(const std::string& text, const std::vector<std::string>& names, int last) {
    // A name from the list wins over a number, so a name written in digits gives its own index.
    // Otherwise the text must be a whole number from 0 to last.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<int>(i);
    const std::optional<int> v = parse_whole_number(text);
    if (!v || *v < 0 || *v > last)
        throw Failure{"--type: '" + text + "' is not a type from 0 to " + std::to_string(last),
                      kBadArguments};
    return *v;
}

void run_compose(Context& ctx, const ComposeOptions& o) {
    const std::vector<std::string> params = pieces_of(o.params);
    // 指标组合 and 形态走势 are composed here; every other caption goes through combo_option_of below.
    if (o.option == "指标组合") {
        if (params.size() > static_cast<std::size_t>(kZhfxCodeEdits))
            throw Failure{"--params: at most 7 codes", kBadArguments};
        // An empty --type means feature 0.
        const int feature =
            type_of(o.type.empty() ? "0" : o.type, zhfx_feature_names(), kZhfxFeatures - 1);
        const std::optional<std::string> code = zhfx_code(params, feature);
        // zhfx_code gives nothing when the first code is empty; this is reported as failed work,
        // status 1.
        if (!code) throw Failure{"指标组合: the first code is empty, no code"};
        ctx.out << *code << '\n';
        return;
    }
    if (o.option == "形态走势") {
        if (params.size() != 2 && params.size() != 3)
            throw Failure{"--params: 形态走势 takes two or three codes", kBadArguments};
        std::vector<std::string> names = pattern_type_names();
        // With three codes the extra pattern types are appended, so the highest accepted index
        // grows with them.
        if (params.size() == 3)
            for (const std::string& n : more_pattern_type_names())
                names.push_back(n);
        const int type =
            type_of(o.type.empty() ? "0" : o.type, names, static_cast<int>(names.size()) - 1);
        ctx.out << pattern_code(params, type) << '\n';
        return;
    }
    const std::optional<ComboOption> option = combo_option_of(o.option);
    if (!option) throw Failure{"--option: unknown option '" + o.option + "'", kBadArguments};
    const ComposedCode code = compose_code(*option, params);
    // compose_code reports parameters it cannot use as a message, which becomes a bad-argument
    // failure.
    if (!code.ok()) throw Failure{code.message, kBadArguments};
    ctx.out << code.code << '\n';
}

void add_range(CLI::App& command, RangeOptions& o) {
    add_number_option(command, "--from", o.from, "I",
                      "the first issue (default: the 100th draw from the end)");
    add_number_option(command, "--to", o.to, "I", "the last issue (default: the last draw)");
}

std::string options_list() {
    std::string list;
    for (const ComboOptionDef& def : combo_options()) {
        std::string caption = def.caption;
        // The full-width colon at the end of a caption is removed by cutting its UTF-8 byte length
        // off the end; every caption is taken to end with it.
        caption.resize(caption.size() - std::string("：").size());
        list += caption + " (";
        for (std::size_t i = 0; i < def.params.size(); ++i) {
            const ComboParam& p = def.params[i];
            if (i > 0) list += ", ";
            // Style and twyc_kind parameters show their fixed ranges; any other kind shows its
            // control text.
            list += p.kind == ComboParamKind::style       ? std::string("style 0|1")
                    : p.kind == ComboParamKind::twyc_kind ? std::string("kind 0…4")
                                                          : std::string(p.control);
        }
        // Each entry ends in a comma and a blank, and the compose footer continues the list with
        // the two captions composed in run_compose.
        list += "), ";
    }
    return list;
}

}  // namespace

std::vector<Command> add_combination_commands(CLI::App& program) {
    // The shared_ptr keeps the options alive after this function returns; the parser's bindings
    // and the run lambda share it.
    auto table = std::make_shared<PatternTableOptions>();
    CLI::App* table_cmd = add_command(program, "pattern-table",
                                      "形态图表: two or three indicators and their patterns");
    table_cmd->add_option("--codes", table->codes, "two or three indicator codes or formulas")
        ->type_name("C1,C2[,C3]")
        ->required();
    add_range(*table_cmd, *table);
    table_cmd->footer(
        "Output, tab-separated: the heading row 期数, 开奖号码, 指标一, 指标二 (指标三), 奇偶, "
        "质合, "
        "尾数大小, 尾数大中小, 012路, 复隔中, 邻孤传, then one row per draw: the issue "
        "(\"预测区\"), "
        "the main numbers (then \"-\" and the special numbers), each indicator's value (0 where it "
        "fails) and the single-choice pattern names of the codes' combination (empty where a "
        "formula fails). Commas inside brackets belong to the code.");

    auto zbz = std::make_shared<ZbzTableOptions>();
    CLI::App* zbz_cmd =
        add_command(program, "zbz-table", "指标拼图: the columns of an indicator set file");
    zbz_cmd->add_option("--set", zbz->set, "the indicator set (code, blank, name per line)")
        ->type_name("FILE.zbz")
        ->required();
    add_range(*zbz_cmd, *zbz);
    zbz_cmd->footer(
        "Output, tab-separated: the heading row 期数, 开奖号 and each entry's name, then one row "
        "per draw: the issue, the numbers and each entry's value (empty for an entry without a "
        "code). At most 50 entries are shown; a longer file is cut, said on standard error. A "
        "formula error stops with \"公式有误:\" and the message.");

    auto names = std::make_shared<PatternNamesOptions>();
    CLI::App* names_cmd =
        add_command(program, "pattern-names", "形态走势: the names of a pattern type's values");
    add_number_option(*names_cmd, "--formulas", names->formulas, "2|3", "how many indicators")
        ->check(number_within(2, 3))
        ->required();
    add_number_option(*names_cmd, "--type", names->type, "T",
                      "the pattern type: 0 … 13, with three indicators also 14 … 30")
        ->check(number_within(0, kLastMorePatternType))
        ->required();
    names_cmd->footer(
        "Output: the memo lines, six blanks, the value, \"=  \" and its name; nothing for the "
        "numeric types 14 … 30.");

    auto compose = std::make_shared<ComposeOptions>();
    CLI::App* compose_cmd =
        add_command(program, "compose", "扩展系列, 指标组合, 形态走势: the code of an option");
    compose_cmd->add_option("--option", compose->option, "the option's caption")
        ->type_name("NAME")
        ->required();
    compose_cmd->add_option("--params", compose->params, "the parameters in code order")
        ->type_name("P1,P2,...")
        ->required();
    // --type is optional; run_compose reads an empty value as 0.
    compose_cmd
        ->add_option("--type", compose->type,
                     "指标组合: the feature (0 … 29 or its name); 形态走势: the pattern type (0 … "
                     "30 or its name); default 0")
        ->type_name("T");
    compose_cmd->footer("Options and their parameters: " + options_list() +
                        "指标组合 (up to seven codes, stopping at the first empty one), 形态走势 "
                        "(two or three codes). Prints the code, e.g. --option 分区相关 --params "
                        "0,4,1 prints c_fq_0_4_1.");

    // Each lambda copies its shared_ptr, so the options live as long as the returned commands.
    return {
        {table_cmd, [table](Context& ctx) { run_pattern_table(ctx, *table); }},
        {zbz_cmd, [zbz](Context& ctx) { run_zbz_table(ctx, *zbz); }},
        {names_cmd, [names](Context& ctx) { run_pattern_names(ctx, *names); }},
        {compose_cmd, [compose](Context& ctx) { run_compose(ctx, *compose); }},
    };
}

}  // namespace duzuvad::cli
