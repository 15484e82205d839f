/*
 * Defines the options several commands share and the steps that apply them: cold/hot limits,
 * predict draw and matrix order. Each add_ function only registers the text option. The matching
 * apply_ function parses that text and changes the workspace, so it must run before the workspace
 * is read. Empty text leaves the workspace as it is, and bad text throws a Failure.
 */
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "engine/data/number_text.h"
#include "engine/trends/predict_draw.h"

namespace duzuvad::cli {
namespace {

// Comma-separated whole numbers; the first piece that is not one ends the command.
std::vector<int> numbers_of(const std::string& text) {
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // When there is no further comma, npos minus start takes the rest of the text. An empty
        // piece, as in "1,,2" or an empty string, fails the parse.
        const std::string piece = text.substr(start, comma - start);
        const std::optional<int> v = parse_whole_number(piece);
        if (!v) throw Failure{not_a_number_message(piece)};
        out.push_back(*v);
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

void read_limits(const std::string& text, const char* option, int& qs, int& cold, int& hot) {
    if (text.empty()) return;
    const std::vector<int> v = numbers_of(text);
    // Exactly three values, in the order Q,C,H. For example "20,1" is refused.
    if (v.size() != 3) throw Failure{std::string(option) + " takes three numbers: Q,C,H"};
    qs = v[0];
    cold = v[1];
    hot = v[2];
}

}  // namespace

void add_coldhot_options(CLI::App& command, std::string& main, std::string& special) {
    command.add_option("--coldhot", main, "main-area cold/hot limits: draws, cold, hot (20,1,5)")
        ->type_name("Q,C,H");
    command
        .add_option("--f-coldhot", special,
                    "special-area cold/hot limits: draws, cold, hot (20,1,5)")
        ->type_name("Q,C,H");
}

void apply_coldhot_options(Workspace& ws, const std::string& main, const std::string& special) {
    ColdHotSettings& s = ws.coldhot;
    // The two areas are read independently, so either option can be given without the other.
    read_limits(main, "--coldhot", s.qs, s.coldcs, s.hotcs);
    read_limits(special, "--f-coldhot", s.f_qs, s.f_coldcs, s.f_hotcs);
}

void add_predict_option(CLI::App& command, std::string& picks) {
    command.add_option("--predict", picks, "append the predict draw with these main numbers")
        ->type_name("NN,NN,...");
}

void apply_predict_option(Workspace& ws, const std::string& picks) {
    if (picks.empty()) return;
    // The import reports problems as text, and empty text means the draw was added.
    const std::string error = import_predict_draw(ws.s_dm, ws.cur, numbers_of(picks));
    if (!error.empty()) throw Failure{error};
}

void add_matrix_option(CLI::App& command, std::string& file) {
    command
        .add_option("--matrix", file, "the matrix order (*.jz) the c_hnskhkn/c_hnszhxt codes read")
        ->type_name("FILE.jz");
}

void apply_matrix_option(Workspace& ws, const std::string& file) {
    if (file.empty()) return;
    MatrixOrder order;
    // The order is handed to the workspace only after read_jz returns no error.
    const std::string error = read_jz(file, order);
    if (!error.empty()) throw Failure{error};
    ws.use_filter_matrix(order);
}

}  // namespace duzuvad::cli
