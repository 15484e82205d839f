#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/schemes/scheme_kinds.h"

namespace duzuvad {

// The text every slot of a newly created scheme file holds.
inline constexpr const char* kDefaultSchemeFormula = "[-1]z_hw";

// Ten schemes of K formula texts (tschemeset), addressed [scheme 0..9][slot 0..K-1]. A text is the
// formula as typed, UTF-8, possibly empty; it is only checked when a run evaluates it.
class SchemeSet {
public:
    SchemeSet() = default;
    // Ten schemes of `slots` empty texts.
    explicit SchemeSet(int slots);
    // Every slot holding kDefaultSchemeFormula.
    static SchemeSet with_defaults(int slots);

    int slots() const { return slots_; }
    // Indexes outside the set throw std::out_of_range rather than read past it.
    const std::string& formula(int scheme, int slot) const;
    void set_formula(int scheme, int slot, std::string text);
    // The first `count` texts of a scheme (count is cut to 0..K): the G formulas of a run.
    std::vector<std::string> formulas_in_use(int scheme, int count) const;
    // All 10 × K texts, scheme by scheme, slot by slot, as the file holds them.
    const std::vector<std::string>& lines() const { return texts_; }

    bool operator==(const SchemeSet&) const = default;

private:
    int slots_ = 0;
    std::vector<std::string> texts_;
};

// Splits file text (UTF-8) into lines: CR LF, LF and a lone CR each end a line; a final line end
// does not start another line. Texts are kept as they are, blanks included.
std::vector<std::string> split_scheme_lines(std::string_view text);

// 10 × K lines in file order into a set: a missing line is an empty text, extra lines are ignored.
SchemeSet scheme_set_from_lines(const std::vector<std::string>& lines, int slots);

// The bytes of a scheme file: 10 × K GBK lines, CR LF after each. A line break inside a text
// becomes a blank so that every slot stays one line.
std::string scheme_file_bytes(const SchemeSet& set);

struct SchemeFileRead {
    SchemeSet set;         // as read; on an error, the defaults (nothing else to show)
    bool created = false;  // the file was missing and has been written with the defaults
    std::string error;     // empty unless the file could not be read or created
};

// Loads a kind's scheme file; a missing file is first created with 10 × K default lines (and its
// folder when needed), silently. `slots` is the kind's K.
SchemeFileRead load_scheme_file(const std::filesystem::path& file, int slots);

// Rewrites the whole file atomically (GBK, CR LF), creating its folder when needed. Empty on
// success, else the reason.
std::string save_scheme_file(const std::filesystem::path& file, const SchemeSet& set);

// The five file-backed sets of one lottery type; selfsh has no set here (see CustomKillDefinition).
struct SchemeSets {
    SchemeSet hmsh{60}, lmsh{60}, hmtd{15}, fqtd{10}, hmsw{30};

    // The set of a file-backed kind; selfsh throws std::invalid_argument.
    SchemeSet& of(SchemeKind kind);
    const SchemeSet& of(SchemeKind kind) const;
};

struct SchemeSetsRead {
    SchemeSets sets;
    std::vector<std::string> errors;  // one per file that could not be read or created
};

// Loads (creating when absent) the five files of lottery type `type_index` under the data folder,
// in the order hmsh, hmsw, lmsh, hmtd, fqtd: at start-up and on every type switch.
SchemeSetsRead load_scheme_sets(const std::filesystem::path& app_dir, int type_index);

// "确认修改": stores `text` into [scheme][slot] of the kind's set and rewrites the kind's file of
// lottery type `type_index`. The set keeps the edit even when the write fails, so nothing typed is
// lost; the result is then the reason, else empty. Indexes outside the set store nothing and
// return a message.
std::string store_scheme_formula(const std::filesystem::path& app_dir, int type_index,
                                 SchemeKind kind, SchemeSets& sets, int scheme, int slot,
                                 std::string text);

// The custom kill definition (tselfshdef): an indicator expression, its value range and ten
// schemes of 100 formulas, read from a *.scs file.
inline constexpr int kCustomKillSlots = 100;
// Lines of one *.scs record: expression, lower bound, upper bound, 10 × 100 formulas.
inline constexpr int kCustomKillRecordLines = 3 + kSchemesPerKind * kCustomKillSlots;
inline constexpr const char* kCustomKillFilter = "自定义杀号(*.scs)";
inline constexpr const char* kCustomKillSuffix = ".scs";

struct CustomKillDefinition {
    std::string indicator;  // formula text, as in the file
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    std::filesystem::path file;  // the file it was read from; empty until one is loaded
    SchemeSet schemes{kCustomKillSlots};

    bool loaded() const { return !file.empty(); }
    bool operator==(const CustomKillDefinition&) const = default;
};

struct CustomKillRead {
    std::optional<CustomKillDefinition> definition;  // nothing on any error
    std::string error;
};

// Parses the text (UTF-8) of a *.scs file: records of 1003 lines one after the other, the last
// one standing; a record cut short reads its missing formula lines empty. Blank lines after the
// last record start no new one. A bound that is not a whole 32-bit number, or is missing, makes
// the whole read fail with not_a_number_message, so the caller keeps the definition it had; a
// text without any record fails too.
CustomKillRead parse_custom_kill_text(std::string_view text);

// Reads a *.scs file (GBK, any line ends) and remembers its name in the definition.
CustomKillRead read_custom_kill_file(const std::filesystem::path& file);

// The bytes of one record: 1003 GBK lines, CR LF after each, line breaks inside texts as blanks.
std::string custom_kill_file_bytes(const CustomKillDefinition& definition);

// Writes one record atomically, creating the folder when needed. Empty on success, else the
// reason.
std::string write_custom_kill_file(const std::filesystem::path& file,
                                   const CustomKillDefinition& definition);

// "确认修改" on the custom page: stores `text` into [scheme][slot] of the definition and rewrites
// its file (one record). As store_scheme_formula, the edit stays in memory when the write fails;
// a definition with no file stores nothing and says so.
std::string store_custom_kill_formula(CustomKillDefinition& definition, int scheme, int slot,
                                      std::string text);

}  // namespace duzuvad
