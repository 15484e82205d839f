#include <fstream>
#include <ostream>

#include "cli/cli.h"
#include "engine/data/file_io.h"
#include "engine/maintenance/draw_text.h"

namespace duzuvad::cli {
namespace {

std::string single_file(const Args& args, const std::string& usage) {
    std::vector<std::string> files = args.positional();
    if (files.size() != 1) throw Failure{"usage: " + usage};
    return files.front();
}

void run_import(Context& ctx, const Args& args) {
    std::string file = single_file(args, "import FILE [--replace] [--no-special]");
    std::optional<std::string> text = read_file_bytes(file);
    if (!text) throw Failure{"cannot read " + file};
    DrawTextLayout layout{ctx.ws.cur, !args.flag("--no-special")};
    ParsedDraws parsed = parse_draw_text(*text, layout);
    if (!parsed.errors.empty())
        throw Failure{file + ": " + describe_errors(parsed.errors) + "; nothing was imported"};
    ImportOutcome outcome = import_draws(ctx.ws.s_dm, parsed.draws, args.flag("--replace"));
    if (!outcome.error.empty()) throw Failure{"cannot save the history: " + outcome.error};
    ctx.out << "imported " << outcome.added << " draws, skipped " << outcome.skipped
            << " already stored, history now " << ctx.ws.s_dm.record_count() << " draws\n";
}

void run_export(Context& ctx, const Args& args) {
    std::string file = single_file(args, "export FILE [--no-special]");
    DrawTextLayout layout{ctx.ws.cur, !args.flag("--no-special")};
    std::string err = write_file_atomically(file, format_draw_text(ctx.ws.s_dm, layout));
    if (!err.empty()) throw Failure{err};
    ctx.out << "exported " << ctx.ws.s_dm.record_count() << " draws\n";
}

void run_info(Context& ctx, const Args&) {
    const Workspace& ws = ctx.ws;
    ctx.out << "type table (start-up type " << int(ws.types.start_cpstyle) << "):\n";
    for (int i = 0; i < kTypeCount; ++i) {
        const tcpstyle& t = ws.types.cpstyles[i];
        ctx.out << (i == ws.cur_cpstyle ? "* " : "  ") << i << "\t" << t.name << "\t" << int(t.zhgs)
                << " of " << int(t.zh_from) << "-" << int(t.zh_to);
        if (t.hasspec == 1)
            ctx.out << " + " << int(t.fhgs) << " of " << int(t.spec_from) << "-" << int(t.spec_to);
        ctx.out << "\t" << (t.ltorsz == 1 ? "乐透型" : "数字型") << "\n";
    }
    const t_s_dm& s = ws.s_dm;
    ctx.out << "current type " << int(ws.cur_cpstyle) << ": " << ws.current_row().name << " ("
            << ws.cur.zh_label << " " << ws.cur.cur_zhgs << ", " << ws.cur.spec_label << " "
            << ws.cur.cur_fhgs << ")\n";
    ctx.out << "draws: " << s.record_count();
    if (s.record_count() > 0)
        ctx.out << ", first " << s.record(1)[0] << ", last " << s.record(s.record_count())[0];
    ctx.out << "\n";
}

}  // namespace

std::vector<Command> history_commands() {
    return {
        {"import", "import FILE [--replace] [--no-special]", {}, run_import},
        {"export", "export FILE [--no-special]", {}, run_export},
        {"info", "info", {}, run_info},
    };
}

}  // namespace duzuvad::cli
