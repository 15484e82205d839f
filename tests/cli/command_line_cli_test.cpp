/*
 * Tests the command-line tool's outer layer: the help and version text, its usage errors, the
 * global options and how it treats a data folder that is missing. Each test runs the program
 * through shipped() or run_cli() inside a scratch folder, then checks the exit status and both
 * output streams. Status 0 is success, 2 is a command line that is wrong, and 1 is work that
 * cannot be done, such as a data folder that is absent. expect_cases applies one rule to a whole
 * list: the expected text must appear in the stream chosen by the status, and the other stream
 * must be empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/file_io.h"
#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// One invocation and what it must produce. The status also decides which stream `text` is looked
// for in.
struct Case {
    std::string arguments;
    int status;
    std::string text;  // in standard output on success, else in standard error
};

// A success prints nothing on standard error and a failure nothing on standard output.
void expect_cases(const std::vector<Case>& cases) {
    // One scratch folder serves every case in the list, so the cases run one after another in the
    // same place.
    TempDir scratch;
    for (const Case& c : cases) {
        CliResult r = shipped(c.arguments, scratch);
        EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.err;
        // A zero status means the text is looked for on standard output, and any other status
        // means standard error. For example, {"frobnicate", 2, ...} is checked in r.err.
        const std::string& shown = c.status == 0 ? r.out : r.err;
        const std::string& silent = c.status == 0 ? r.err : r.out;
        // This is a substring match, so a case only has to name the telling part, such as the
        // usage line inside the whole help text.
        EXPECT_NE(shown.find(c.text), std::string::npos) << c.arguments << ":\n" << shown;
        // The other stream must be exactly empty, not just free of the text.
        EXPECT_EQ(silent, "") << c.arguments;
    }
}

TEST(CommandLineCli, HelpAndVersion) {
    // The global usage line. Three spellings of help, "--help", "-h" and "help", must each print
    // it.
    const std::string usage = "usage: duzuvad-cli [--data-dir DIR] [--type N] COMMAND ...\n";
    expect_cases({
        {"--help", 0, usage},
        {"-h", 0, usage},
        {"help", 0, usage},
        {"--version", 0, "duzuvad-cli " DUZUVAD_VERSION "\n"},
        // Each command's own help, its usage line as the README gives it.
        {"import --help", 0, "usage: duzuvad-cli import FILE [--replace] [--no-special]\n"},
        {"export -h", 0, "usage: duzuvad-cli export FILE [--no-special]\n"},
        {"info --help", 0, "usage: duzuvad-cli info\n"},
        {"value --help", 0, "usage: duzuvad-cli value --issue I --code C [--matrix FILE.jz]\n"},
        {"values --help", 0,
         "usage: duzuvad-cli values --codes C1,C2,... [--from I] [--to I] [--matrix FILE.jz]\n"},
        {"describe --help", 0, "usage: duzuvad-cli describe --code C\n"},
        {"formula --help", 0,
         "usage: duzuvad-cli formula [--issue I] --text F [--matrix FILE.jz]\n"},
        {"filter --help", 0,
         "usage: duzuvad-cli filter --conditions FILE.zh [--issue I] [--out FILE]\n"},
        {"continue --help", 0,
         "usage: duzuvad-cli continue --conditions FILE.zh --results FILE [--issue I] "
         "[--out FILE]\n"},
        {"rotate --help", 0,
         "usage: duzuvad-cli rotate --conditions FILE.zh --guarantee 54|44 [--filtered] "
         "[--issue I] [--out FILE]\n"},
        {"check-conditions --help", 0,
         "usage: duzuvad-cli check-conditions --conditions FILE.zh --issue I [--mode 0|1|2|3]\n"},
        {"prize --help", 0, "usage: duzuvad-cli prize --results FILE --issue I\n"},
        {"show-conditions --help", 0, "usage: duzuvad-cli show-conditions --conditions FILE.zh\n"},
    });
}

// Each command and global option must be listed in the top-level help, each entry on its own line.
TEST(CommandLineCli, HelpListsEveryCommandAndTheGlobalOptions) {
    TempDir scratch;
    CliResult r = shipped("--help", scratch);
    ASSERT_EQ(r.status, 0);
    // Every pattern is a newline, two spaces, the name and then a space. The trailing space keeps
    // "value " from matching "values " and "scheme " from matching "scheme-stats ".
    for (const char* line : {"\n  --data-dir DIR ",  "\n  --type N ",
                             "\n  --version ",       "\n  import ",
                             "\n  export ",          "\n  info ",
                             "\n  value ",           "\n  values ",
                             "\n  describe ",        "\n  formula ",
                             "\n  filter ",          "\n  continue ",
                             "\n  rotate ",          "\n  check-conditions ",
                             "\n  prize ",           "\n  show-conditions ",
                             "\n  stats ",           "\n  omission ",
                             "\n  table ",           "\n  analyse ",
                             "\n  scheme ",          "\n  scheme-stats ",
                             "\n  search ",          "\n  optimise ",
                             "\n  schemes-combine ", "\n  schemes-compare ",
                             "\n  analyse-page ",    "\n  trend ",
                             "\n  trend-stats ",     "\n  fbd ",
                             "\n  remainders ",      "\n  gaps ",
                             "\n  spread ",          "\n  omission-entries "})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    // Every command has its one-line summary beside it.
    EXPECT_NE(r.out.find("\n  describe                    an indicator's name and range\n"),
              std::string::npos)
        << r.out;
}

// Every usage error exits with 2 and names the problem on standard error.
TEST(CommandLineCli, UsageErrorsExitWithTwo) {
    expect_cases({
        {"", 2, "no command given"},
        {"frobnicate", 2, "unknown command: frobnicate"},
        {"--frobnicate info", 2, "unknown option: --frobnicate"},
        {"info --frobnicate", 2, "unknown option: --frobnicate"},
        {"export a.txt b.txt", 2, "unexpected argument: b.txt"},
        {"value --issue 2007001", 2, "--code is required"},
        {"import", 2, "FILE is required"},
        {"value --code z_hz --issue", 2, "--issue"},
        {"value --issue x --code z_hz", 2, "--issue: not a whole number: x"},
        // Only decimal digits: no hexadecimal, no exponent.
        {"value --issue 0x1E9A21 --code z_hz", 2, "not a whole number: 0x1E9A21"},
        {"formula --issue 2e6 --text 1", 2, "not a whole number: 2e6"},
        {"--type x info", 2, "--type: not a whole number: x"},
        {"--type 21 info", 2, "--type: must be 0 to 20"},
        // The synopsis of the command follows the message.
        {"describe", 2, "usage: duzuvad-cli describe --code C\n"},
    });
}

// Both --data-dir options are given, so the run shows which one counts. --type 1 sits between
// them.
TEST(CommandLineCli, GlobalOptionsInAnyOrderTheLastRepeatCounting) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "database");
    // The new folder holds only the type file, so its history cannot be the shipped one.
    std::filesystem::copy(DUZUVAD_SHIPPED_DIR "/database/cps.typ", dir.path() / "database");
    // run_cli is used because the data folder is named on the command line here.
    CliResult r = run_cli("--data-dir " + quoted(DUZUVAD_SHIPPED_DIR) + " --type 1 --data-dir " +
                              quoted(dir.path()) + " info",
                          dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    // Type 1 is made current and its name is printed.
    EXPECT_NE(r.out.find("current type 1: 双色球"), std::string::npos) << r.out;
    // "draws: 1" differs from the 2913 draws of the shipped folder. That shows the later
    // --data-dir won.
    EXPECT_NE(r.out.find("draws: 1, "), std::string::npos) << r.out;  // the new folder's history
}

// A data folder that is missing, or a path that is not a folder, exits with 1 and is never
// created.
TEST(CommandLineCli, AMissingDataFolderIsRefusedNotMade) {
    TempDir dir;
    // An ordinary file, used below as a data folder to get the "not a folder" refusal.
    write_file_atomically(dir.path() / "file.txt", "");
    struct Case {
        std::filesystem::path folder;
        std::string command;
        std::string message;
    };
    const Case cases[] = {
        {dir.path() / "missing", "info", "no such data folder: "},
        {dir.path() / "missing" / "deeper", "import " + quoted(DUZUVAD_REAL_HISTORY),
         "no such data folder: "},
        {dir.path() / "file.txt", "info", "not a folder: "},
    };
    for (const Case& c : cases) {
        CliResult r = run_cli("--data-dir " + quoted(c.folder) + " " + c.command, dir.path());
        EXPECT_EQ(r.status, 1) << c.folder;
        // The message must be followed by the exact path given and a newline.
        EXPECT_NE(r.err.find(c.message + c.folder.string() + "\n"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // No attempt created the missing folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
    // The file that was passed as a folder is still a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "file.txt"));
}

}  // namespace
}  // namespace duzuvad
