#include "cli/scheme_source.h"

namespace duzuvad::cli {

namespace {
constexpr int kBadArguments = 2;
}  // namespace

void refuse_arguments(const std::string& message) {
    throw Failure{message, kBadArguments};
}

SchemeSource read_scheme_source(Context& ctx, SchemeKind kind, const std::string& file) {
    SchemeSource source;
    if (kind == SchemeKind::selfsh) {
        if (file.empty()) refuse_arguments("--file: the *.scs file is required for selfsh");
        CustomKillRead read = read_custom_kill_file(file);
        if (!read.definition) refuse_arguments(file + ": " + read.error);
        source.set = std::move(read.definition->schemes);
        source.expression = read.definition->indicator;
        source.lower = read.definition->lower;
        source.upper = read.definition->upper;
        return source;
    }
    const std::filesystem::path path =
        file.empty() ? ctx.ws.data_path(scheme_file_name(kind, ctx.ws.cur_cpstyle))
                     : std::filesystem::path(file);
    SchemeFileRead read = load_scheme_file(path, scheme_kind_info(kind).slots);
    if (!read.error.empty()) refuse_arguments(path.string() + ": " + read.error);
    source.set = std::move(read.set);
    return source;
}

int scheme_start_record(const DrawView& history, std::optional<int> from) {
    const int drawn = history.count;
    if (!from) return drawn >= 50 ? drawn - 49 : 1;
    for (int n = 1; n <= drawn; ++n)
        if (history.record_at(n)[0] == *from) return n;
    refuse_arguments("--from: no draw with issue " + std::to_string(*from));
}

}  // namespace duzuvad::cli
