// Builds the data folder the program ships with: the lottery type table, the history of the home
// game imported from its text file through the engine's own import, and the ball picture strips.
#include <filesystem>
#include <iostream>

#include "engine/data/file_io.h"
#include "engine/maintenance/draw_text.h"
#include "engine/workspace.h"
#include "tools/ball_strips.h"

namespace {

duzuvad::TypeTable shipped_type_table() {
    duzuvad::TypeTable t = duzuvad::default_type_table();
    duzuvad::tcpstyle& dlt = t.cpstyles[0];
    dlt.name = "超级大乐透";
    dlt.zhgs = 5;
    dlt.zh_from = 1;
    dlt.zh_to = 35;
    dlt.fhgs = 2;
    dlt.spec_from = 1;
    dlt.spec_to = 12;
    dlt.hasspec = 1;
    dlt.ltorsz = 1;
    duzuvad::tcpstyle& ssq = t.cpstyles[1];
    ssq.name = "双色球";
    ssq.zhgs = 6;
    ssq.zh_from = 1;
    ssq.zh_to = 33;
    ssq.fhgs = 1;
    ssq.spec_from = 1;
    ssq.spec_to = 16;
    ssq.hasspec = 1;
    ssq.ltorsz = 1;
    for (auto& row : t.cpstyles)
        duzuvad::apply_label_rule(row);
    return t;
}

int fail(const std::string& message) {
    std::cerr << "make_shipped_data: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: make_shipped_data OUT_DIR HISTORY_TXT");
    std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out / "database", ec);
    std::filesystem::create_directories(out / "save", ec);
    std::filesystem::create_directories(out / "pic", ec);

    std::string err = duzuvad::save_type_table(out / "database/cps.typ", shipped_type_table());
    if (!err.empty()) return fail(err);

    duzuvad::Workspace ws(out);
    if (!ws.open()) return fail("cannot open the data folder");
    std::optional<std::string> text = duzuvad::read_file_bytes(argv[2]);
    if (!text) return fail(std::string("cannot read ") + argv[2]);
    duzuvad::ParsedDraws parsed = duzuvad::parse_draw_text(*text, {ws.cur, true});
    if (!parsed.errors.empty()) return fail(duzuvad::describe_errors(parsed.errors));
    duzuvad::ImportOutcome imported = duzuvad::import_draws(ws.s_dm, parsed.draws, true);
    if (!imported.error.empty()) return fail(imported.error);

    const int sizes[] = {18, 46, 25, 18};
    const bool masked[] = {false, true, false, true};
    for (int i = 0; i < 4; ++i) {
        err = duzuvad::write_file_atomically(
            out / ("pic/pic" + std::to_string(i + 1) + ".bmp"),
            duzuvad::tools::make_ball_strip_bmp(sizes[i], masked[i]));
        if (!err.empty()) return fail(err);
    }
    return 0;
}
