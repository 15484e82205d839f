// Builds the data folder the program ships with: the lottery type table, the history of the home
// game imported from its text file through the engine's own import, and the ball picture strips.
#include <filesystem>
#include <iostream>

#include "engine/data/file_io.h"
#include "engine/data/shipped_types.h"
#include "engine/maintenance/draw_text.h"
#include "engine/workspace.h"
#include "tools/ball_strips.h"

namespace {

int fail(const std::string& message) {
    std::cerr << "make_shipped_data: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly two arguments are needed: the output folder and the history text file.
    if (argc != 3) return fail("usage: make_shipped_data OUT_DIR HISTORY_TXT");
    std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out / "database", ec);
    std::filesystem::create_directories(out / "save", ec);
    std::filesystem::create_directories(out / "pic", ec);

    // The type table is written before the workspace is opened. ws.cur, the layout used to parse
    // the history, comes from that workspace.
    std::string err =
        duzuvad::save_type_table(out / "database/cps.typ", duzuvad::shipped_type_table());
    if (!err.empty()) return fail(err);

    duzuvad::Workspace ws(out);
    if (!ws.open()) return fail("cannot open the data folder");
    std::optional<std::string> text = duzuvad::read_file_bytes(argv[2]);
    if (!text) return fail(std::string("cannot read ") + argv[2]);
    duzuvad::ParsedDraws parsed = duzuvad::parse_draw_text(*text, {ws.cur, true});
    // Any parse error stops the run before anything is imported.
    if (!parsed.errors.empty()) return fail(duzuvad::describe_errors(parsed.errors));
    duzuvad::ImportOutcome imported = duzuvad::import_draws(ws.s_dm, parsed.draws, true);
    if (!imported.error.empty()) return fail(imported.error);

    // Sizes and masked flags pair by index into pic1..pic4. For example, pic2 is 46-pixel masked
    // sprites, ten of them, 460 pixels wide.
    const int sizes[] = {18, 46, 25, 18};
    const bool masked[] = {false, true, false, true};
    for (int i = 0; i < 4; ++i) {
        err = duzuvad::write_file_atomically(
            out / ("pic/pic" + std::to_string(i + 1) + ".bmp"),
            duzuvad::tools::make_ball_strip_bmp(sizes[i], masked[i]));
        if (!err.empty()) return fail(err);
    }
    // Returns 0 only after every step above has succeeded.
    return 0;
}
