/*
 * Tests the history commands. info lists the lottery types and the draw range. import loads a text
 * history, either replacing the stored one or adding to it. export writes the history back out.
 * Each test works in its own folder through --data-dir. Import then export must give back the
 * original file byte for byte, and a file with one bad line must change nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/file_io.h"
#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

TEST(HistoryCli, InfoOnTheShippedData) {
    TempDir scratch;
    CliResult r = shipped("info", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    // The "*" marks type 0 as the current type.
    EXPECT_NE(r.out.find("* 0\t超级大乐透\t5 of 1-35 + 2 of 1-12"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1\t双色球\t6 of 1-33 + 1 of 1-16"), std::string::npos);
    EXPECT_NE(r.out.find("draws: 2913, first 2007001, last 2026095"), std::string::npos);
}

TEST(HistoryCli, ImportReplaceThenExportGivesTheFileBack) {
    TempDir dir;
    // Only the type file goes into the new database folder, so the import starts from a history of
    // its own.
    std::filesystem::copy(DUZUVAD_SHIPPED_DIR "/database/cps.typ", dir.path() / "cps.typ");
    std::filesystem::create_directories(dir.path() / "database");
    std::filesystem::rename(dir.path() / "cps.typ", dir.path() / "database/cps.typ");
    std::string data = " --data-dir " + quoted(dir.path());

    CliResult imp =
        run_cli(data + " import " + quoted(DUZUVAD_REAL_HISTORY) + " --replace", dir.path());
    ASSERT_EQ(imp.status, 0) << imp.err;
    EXPECT_NE(imp.out.find("imported 2913 draws"), std::string::npos) << imp.out;

    // Without --replace, all 2913 draws are already stored and are skipped.
    CliResult again = run_cli(data + " import " + quoted(DUZUVAD_REAL_HISTORY), dir.path());
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("imported 0 draws, skipped 2913"), std::string::npos) << again.out;

    std::filesystem::path out = dir.path() / "out.txt";
    CliResult exp = run_cli(data + " export " + quoted(out), dir.path());
    ASSERT_EQ(exp.status, 0) << exp.err;
    // Exporting gives back exactly the bytes that were imported.
    EXPECT_EQ(read_file_bytes(out), read_file_bytes(DUZUVAD_REAL_HISTORY));

    CliResult mains = run_cli(data + " export " + quoted(out) + " --no-special", dir.path());
    ASSERT_EQ(mains.status, 0);
    // --no-special drops the special numbers. The first line is 25 characters: 7 for the issue, 1
    // space, 15 for the numbers and 2 for CR LF.
    EXPECT_EQ(read_file_bytes(out)->substr(0, 25), "2007001 22 24 29 31 35 \r\n");
}

TEST(HistoryCli, BadLineRejectsTheWholeImport) {
    TempDir dir;
    std::filesystem::path file = dir.path() / "bad.txt";
    // The second line has 40, which is outside 1 to 35.
    write_file_atomically(file,
                          "2021001 01 02 03 04 05 06 07 \r\n2021002 01 02 03 04 40 06 07 \r\n");
    std::string data = " --data-dir " + quoted(dir.path());
    CliResult r = run_cli(data + " import " + quoted(file), dir.path());
    EXPECT_NE(r.status, 0);
    // The error names the line at fault.
    EXPECT_NE(r.err.find("第2行"), std::string::npos) << r.err;
    CliResult info = run_cli(data + " info", dir.path());
    // Nothing of the file was stored, so info shows what this folder held before the import.
    EXPECT_NE(info.out.find("draws: 1, first 2008001"), std::string::npos) << info.out;
}

TEST(HistoryCli, UsageErrorsExitNonZero) {
    TempDir dir;
    std::string data = " --data-dir " + quoted(dir.path());
    // No command at all.
    EXPECT_EQ(run_cli(data, dir.path()).status, 2);
    EXPECT_EQ(run_cli(data + " frobnicate", dir.path()).status, 2);
    EXPECT_EQ(run_cli(data + " import", dir.path()).status, 2);
    EXPECT_EQ(run_cli(data + " --type 21 info", dir.path()).status, 2);
    EXPECT_EQ(run_cli(data + " --type x info", dir.path()).status, 2);
    // A missing import file exits with 1, unlike the usage errors above, which exit with 2.
    EXPECT_EQ(run_cli(data + " import " + quoted(dir.path() / "missing.txt"), dir.path()).status,
              1);
}

}  // namespace
}  // namespace duzuvad
