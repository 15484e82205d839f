/*
 * Registers import, export and info for the stored draw history. import parses the whole text file
 * before anything is stored, so one bad line leaves the history as it was, then hands the draws to
 * import_draws, which adds or replaces them. export formats the full history with the same layout
 * and writes it through write_file_atomically. info lists the type table and the current type's
 * draw count and issue span. --no-special clears the layout flag for the special numbers in both
 * directions.
 */
#include <memory>
#include <ostream>

#include "cli/cli.h"
#include "engine/data/file_io.h"
#include "engine/maintenance/draw_text.h"

namespace duzuvad::cli {
namespace {

struct ImportOptions {
    std::string file;
    // Passed to import_draws, which is told to replace the stored history rather than add to it.
    bool replace = false;
    bool no_special = false;
};

struct ExportOptions {
    std::string file;
    bool no_special = false;
};

void run_import(Context& ctx, const ImportOptions& o) {
    // The file is read whole; a read failure aborts before any parsing.
    std::optional<std::string> text = read_file_bytes(o.file);
    if (!text) throw Failure{"cannot read " + o.file};
    // The second field is true unless --no-special, so by default each line holds the special
    // numbers too.
    DrawTextLayout layout{ctx.ws.cur, !o.no_special};
    ParsedDraws parsed = parse_draw_text(*text, layout);
    // Every parse error is reported together, and no draw is stored.
    if (!parsed.errors.empty())
        throw Failure{o.file + ": " + describe_errors(parsed.errors) + "; nothing was imported"};
    ImportOutcome outcome = import_draws(ctx.ws.s_dm, parsed.draws, o.replace);
    if (!outcome.error.empty()) throw Failure{"cannot save the history: " + outcome.error};
    // added and skipped come from import_draws, while the total is read from the store afterwards.
    ctx.out << "imported " << outcome.added << " draws, skipped " << outcome.skipped
            << " already stored, history now " << ctx.ws.s_dm.record_count() << " draws\n";
}

void run_export(Context& ctx, const ExportOptions& o) {
    DrawTextLayout layout{ctx.ws.cur, !o.no_special};
    // The whole history is formatted into one string and handed to write_file_atomically.
    std::string err = write_file_atomically(o.file, format_draw_text(ctx.ws.s_dm, layout));
    if (!err.empty()) throw Failure{err};
    ctx.out << "exported " << ctx.ws.s_dm.record_count() << " draws\n";
}

void run_info(Context& ctx) {
    const Workspace& ws = ctx.ws;
    ctx.out << "type table (start-up type " << int(ws.types.start_cpstyle) << "):\n";
    for (int i = 0; i < kTypeCount; ++i) {
        const tcpstyle& t = ws.types.cpstyles[i];
        // The current type is marked with "* ", and the others are indented to line up with it.
        ctx.out << (i == ws.cur_cpstyle ? "* " : "  ") << i << "\t" << t.name << "\t" << int(t.zhgs)
                << " of " << int(t.zh_from) << "-" << int(t.zh_to);
        // Special numbers are listed only when hasspec is exactly 1.
        if (t.hasspec == 1)
            ctx.out << " + " << int(t.fhgs) << " of " << int(t.spec_from) << "-" << int(t.spec_to);
        // ltorsz equal to 1 prints 乐透型; any other value prints 数字型.
        ctx.out << "\t" << (t.ltorsz == 1 ? "乐透型" : "数字型") << "\n";
    }
    const t_s_dm& s = ws.s_dm;
    ctx.out << "current type " << int(ws.cur_cpstyle) << ": " << ws.current_row().name << " ("
            << ws.cur.zh_label << " " << ws.cur.cur_zhgs << ", " << ws.cur.spec_label << " "
            << ws.cur.cur_fhgs << ")\n";
    ctx.out << "draws: " << s.record_count();
    // The first and last issues are read only when there is at least one record.
    if (s.record_count() > 0)
        ctx.out << ", first " << s.record(1)[0] << ", last " << s.record(s.record_count())[0];
    ctx.out << "\n";
}

}  // namespace

std::vector<Command> add_history_commands(CLI::App& program) {
    auto imp = std::make_shared<ImportOptions>();
    CLI::App* import = add_command(
        program, "import",
        "draws from a text file (one draw per line: issue, numbers); a bad line rejects the file");
    import->add_option("FILE", imp->file, "the text file")->type_name("")->required();
    import->add_flag("--replace", imp->replace, "replace the stored history");
    import->add_flag("--no-special", imp->no_special, "the lines hold the main numbers only");

    auto exp = std::make_shared<ExportOptions>();
    CLI::App* export_ = add_command(program, "export", "the history in the same text format");
    export_->add_option("FILE", exp->file, "the text file to write")->type_name("")->required();
    export_->add_flag("--no-special", exp->no_special, "write the main numbers only");

    CLI::App* info =
        add_command(program, "info", "the type table and a summary of the current type's history");
    // info takes no options, so run_info is stored directly as its run.
    return {
        {import, [imp](Context& ctx) { run_import(ctx, *imp); }},
        {export_, [exp](Context& ctx) { run_export(ctx, *exp); }},
        {info, run_info},
    };
}

}  // namespace duzuvad::cli
