/*
 * Keeps the formula texts of each scheme kind in a flat `SchemeSet` and moves them between memory
 * and disk. Reading converts GBK to UTF-8, splits the text into lines and lays them into slots
 * scheme by scheme. Writing goes the other way: `append_line` keeps each text on one line, and the
 * file is rewritten atomically. `load_scheme_sets` fills the five file-backed sets of a lottery
 * type and creates missing files with defaults. The store functions change one slot in memory
 * first and then rewrite the whole file; the custom kill file holds an expression, two bounds and
 * 10 × 100 formulas.
 */
#include "engine/schemes/scheme_files.h"

#include <stdexcept>
#include <system_error>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/data/number_text.h"

namespace duzuvad {
namespace {

// Gives the row-major position of [scheme][slot]: with 60 slots, scheme 2 slot 5 is 2 × 60 + 5 =
// 125. A bad index throws rather than yielding a position, so `formula` and `set_formula` never
// index outside `texts_`.
std::size_t index_of(int slots, int scheme, int slot) {
    if (scheme < 0 || scheme >= kSchemesPerKind || slot < 0 || slot >= slots)
        throw std::out_of_range("scheme slot outside the set");
    return static_cast<std::size_t>(scheme) * static_cast<std::size_t>(slots) +
           static_cast<std::size_t>(slot);
}

// This is the non-throwing twin of `index_of`, used before an edit so that a bad index becomes a
// message instead of an exception.
bool valid_slot(const SchemeSet& set, int scheme, int slot) {
    return scheme >= 0 && scheme < kSchemesPerKind && slot >= 0 && slot < set.slots();
}

// One line of a file: a text with a line break in it would shift every later slot.
void append_line(std::string& out, std::string_view text) {
    for (char c : text)
        out += (c == '\r' || c == '\n') ? ' ' : c;
    out += '\n';
}

// A failure of `create_directories` is swallowed in `ec`; only the result of
// `write_file_atomically` is returned.
std::string write_in_folder(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return write_file_atomically(file, bytes);
}

// Indexes are shown 1-based: scheme 0, slot 4 reads as the 1st scheme's 5th formula.
std::string outside_message(int scheme, int slot) {
    return "没有第" + std::to_string(scheme + 1) + "个方案的第" + std::to_string(slot + 1) +
           "条公式";
}

}  // namespace

// A negative count is clamped to 0. `texts_` is sized from the clamped `slots_`, which is
// declared, and so initialised, before it.
SchemeSet::SchemeSet(int slots)
    : slots_(slots < 0 ? 0 : slots),
      texts_(static_cast<std::size_t>(kSchemesPerKind) * static_cast<std::size_t>(slots_)) {}

SchemeSet SchemeSet::with_defaults(int slots) {
    SchemeSet set(slots);
    for (std::string& text : set.texts_)
        text = kDefaultSchemeFormula;
    return set;
}

const std::string& SchemeSet::formula(int scheme, int slot) const {
    return texts_[index_of(slots_, scheme, slot)];
}

void SchemeSet::set_formula(int scheme, int slot, std::string text) {
    texts_[index_of(slots_, scheme, slot)] = std::move(text);
}

// `index_of(..., 0)` still validates the scheme, so a bad scheme throws even when `count` is 0; a
// set of zero slots throws too.
std::vector<std::string> SchemeSet::formulas_in_use(int scheme, int count) const {
    if (count < 0) count = 0;
    if (count > slots_) count = slots_;
    const auto first = texts_.begin() + static_cast<std::ptrdiff_t>(index_of(slots_, scheme, 0));
    return {first, first + count};
}

// Traces: "a\r\nb\rc\n" gives "a", "b", "c", and "a\n\nb" gives "a", "", "b". A final line end
// adds nothing, because `start` then equals the size.
std::vector<std::string> split_scheme_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // Skipping the LF of a CR LF pair makes it one line end rather than two with an empty line
        // between.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

SchemeSet scheme_set_from_lines(const std::vector<std::string>& lines, int slots) {
    SchemeSet set(slots);
    const std::size_t n = std::min(lines.size(), set.lines().size());
    for (std::size_t i = 0; i < n; ++i)
        set.set_formula(static_cast<int>(i) / set.slots(), static_cast<int>(i) % set.slots(),
                        lines[i]);
    return set;
}

std::string scheme_file_bytes(const SchemeSet& set) {
    std::string text;
    for (const std::string& line : set.lines())
        append_line(text, line);
    return lines_to_gbk_text(text);
}

SchemeFileRead load_scheme_file(const std::filesystem::path& file, int slots) {
    SchemeFileRead result;
    std::error_code ec;
    // `status` with `ec` does not throw. A status error yields a type other than `not_found`, so
    // it ends in the read-failure branch rather than creating a file.
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        // On a failed save, the defaults are still returned, together with the error.
        result.set = SchemeSet::with_defaults(slots);
        const std::string error = save_scheme_file(file, result.set);
        if (error.empty())
            result.created = true;
        else
            result.error = "无法创建方案文件 " + file.string() + "：" + error;
        return result;
    }
    std::optional<std::string> bytes;
    // A folder, another non-regular entry or a failed read keeps `bytes` empty. The defaults are
    // then returned in memory only, so the existing file is not overwritten.
    if (status.type() == std::filesystem::file_type::regular) bytes = read_file_bytes(file);
    if (!bytes) {
        result.set = SchemeSet::with_defaults(slots);
        result.error = "无法读取方案文件 " + file.string();
        return result;
    }
    result.set = scheme_set_from_lines(split_scheme_lines(gbk_to_utf8(*bytes)), slots);
    return result;
}

std::string save_scheme_file(const std::filesystem::path& file, const SchemeSet& set) {
    return write_in_folder(file, scheme_file_bytes(set));
}

SchemeSet& SchemeSets::of(SchemeKind kind) {
    // The `const_cast` only removes the const that the cast on `*this` added, since this overload
    // is called on a non-const object.
    return const_cast<SchemeSet&>(static_cast<const SchemeSets&>(*this).of(kind));
}

const SchemeSet& SchemeSets::of(SchemeKind kind) const {
    switch (kind) {
        case SchemeKind::hmsh:
            return hmsh;
        case SchemeKind::lmsh:
            return lmsh;
        case SchemeKind::hmtd:
            return hmtd;
        case SchemeKind::fqtd:
            return fqtd;
        case SchemeKind::hmsw:
            return hmsw;
        case SchemeKind::selfsh:
            // `selfsh` leaves the switch and reaches the throw below.
            break;
    }
    throw std::invalid_argument("the custom kill kind has no scheme file");
}

SchemeSetsRead load_scheme_sets(const std::filesystem::path& app_dir, int type_index) {
    SchemeSetsRead result;
    // Each kind loads on its own: a failing file contributes its defaults and one message, and the
    // remaining kinds still load.
    for (SchemeKind kind : kFileSchemeKinds) {
        SchemeFileRead read = load_scheme_file(app_dir / scheme_file_name(kind, type_index),
                                               scheme_kind_info(kind).slots);
        result.sets.of(kind) = std::move(read.set);
        if (!read.error.empty()) result.errors.push_back(std::move(read.error));
    }
    return result;
}

std::string store_scheme_formula(const std::filesystem::path& app_dir, int type_index,
                                 SchemeKind kind, SchemeSets& sets, int scheme, int slot,
                                 std::string text) {
    // This check comes before `sets.of`, which would throw for `selfsh`.
    if (!has_scheme_file(kind)) return "自定义杀号的公式存放在它的 *.scs 文件中";
    SchemeSet& set = sets.of(kind);
    if (!valid_slot(set, scheme, slot)) return outside_message(scheme, slot);
    // The set is updated before the write, so a failed save leaves the edit in memory.
    set.set_formula(scheme, slot, std::move(text));
    const std::filesystem::path file = app_dir / scheme_file_name(kind, type_index);
    const std::string error = save_scheme_file(file, set);
    if (error.empty()) return {};
    return "无法保存方案文件 " + file.string() + "：" + error;
}

CustomKillRead parse_custom_kill_text(std::string_view text) {
    std::vector<std::string> lines = split_scheme_lines(text);
    // Blank lines at the end (an extra line end, say) are no record of their own.
    while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos)
        lines.pop_back();
    CustomKillRead result;
    if (lines.empty()) {
        result.error = "文件中没有自定义杀号记录";
        return result;
    }
    // A read past the end gives an empty text, so a record cut short before its bounds fails below
    // as not a number.
    const auto line = [&](std::size_t i) -> std::string {
        return i < lines.size() ? lines[i] : std::string();
    };
    const std::size_t record = static_cast<std::size_t>(kCustomKillRecordLines);
    CustomKillDefinition definition;
    // Each record replaces `definition`, so the last one stands, and a bad bound in any record
    // fails the whole read. With 2006 lines, the second record is kept. With 1005 lines, the
    // second record's upper bound is "", and the read fails.
    for (std::size_t start = 0; start < lines.size(); start += record) {
        CustomKillDefinition next;
        next.indicator = line(start);
        const std::string lower = line(start + 1);
        const std::string upper = line(start + 2);
        const std::optional<int> from = parse_whole_number(lower);
        if (!from) {
            result.error = not_a_number_message(lower);
            return result;
        }
        const std::optional<int> to = parse_whole_number(upper);
        if (!to) {
            result.error = not_a_number_message(upper);
            return result;
        }
        next.lower = *from;
        next.upper = *to;
        // `record - 3` is 1000 formula lines. Formula i goes to scheme i / 100, slot i % 100, so i
        // = 250 is scheme 2, slot 50; lines past the end stay empty.
        for (std::size_t i = 0; i < record - 3 && start + 3 + i < lines.size(); ++i)
            next.schemes.set_formula(static_cast<int>(i) / kCustomKillSlots,
                                     static_cast<int>(i) % kCustomKillSlots, lines[start + 3 + i]);
        definition = std::move(next);
    }
    result.definition = std::move(definition);
    return result;
}

CustomKillRead read_custom_kill_file(const std::filesystem::path& file) {
    std::error_code ec;
    std::optional<std::string> bytes;
    if (std::filesystem::is_regular_file(file, ec)) bytes = read_file_bytes(file);
    if (!bytes) return {std::nullopt, "无法读取自定义杀号文件 " + file.string()};
    // The path is stored only on success, and it is what `loaded()` tests. A parse error is
    // prefixed with the file name.
    CustomKillRead result = parse_custom_kill_text(gbk_to_utf8(*bytes));
    if (result.definition)
        result.definition->file = file;
    else
        result.error = "自定义杀号文件 " + file.string() + " 有误：" + result.error;
    return result;
}

// The lines are written in the order `parse_custom_kill_text` reads them: expression, lower,
// upper, then the 1000 formulas scheme by scheme.
std::string custom_kill_file_bytes(const CustomKillDefinition& definition) {
    std::string text;
    append_line(text, definition.indicator);
    append_line(text, std::to_string(definition.lower));
    append_line(text, std::to_string(definition.upper));
    for (const std::string& line : definition.schemes.lines())
        append_line(text, line);
    return lines_to_gbk_text(text);
}

std::string write_custom_kill_file(const std::filesystem::path& file,
                                   const CustomKillDefinition& definition) {
    return write_in_folder(file, custom_kill_file_bytes(definition));
}

std::string store_custom_kill_formula(CustomKillDefinition& definition, int scheme, int slot,
                                      std::string text) {
    // Without a file there is nowhere to write, so the definition is left unchanged too.
    if (!definition.loaded()) return "请先载入自定义杀号文件";
    if (!valid_slot(definition.schemes, scheme, slot)) return outside_message(scheme, slot);
    definition.schemes.set_formula(scheme, slot, std::move(text));
    const std::string error = write_custom_kill_file(definition.file, definition);
    if (error.empty()) return {};
    return "无法保存自定义杀号文件 " + definition.file.string() + "：" + error;
}

}  // namespace duzuvad
