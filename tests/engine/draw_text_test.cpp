/*
 * Tests the text form of draws. parse_draw_text turns lines into records and collects one error
 * per bad line. describe_errors prefixes each error with its line. format_draw_text writes the
 * store back out as text, and import_draws adds or replaces records. The options pair a game type
 * with whether lines carry specials. dlt wraps the shipped game type, which takes five main
 * numbers of 1-35 and two specials of 1-12.
 */
#include "engine/maintenance/draw_text.h"

#include <gtest/gtest.h>

#include "engine/data/shipped_types.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

CurrentType dlt() {
    return home_game_type();
}

TEST(DrawText, ParsesLinesAndStopsAtAnEmptyLine) {
    // CRLF endings, trailing words after the last number and single-digit numbers are all
    // accepted. Parsing stops at the blank line, so 2009003 is never read.
    std::string text =
        "2009001 01 05 12 23 35 02 11 \r\n"
        "2009002 3 7 11 20 35 1 2 trailing words\n"
        "\r\n"
        "2009003 01 02 03 04 05 06 07 \r\n";
    ParsedDraws p = parse_draw_text(text, {dlt(), true});
    ASSERT_TRUE(p.errors.empty()) << describe_errors(p.errors);
    ASSERT_EQ(p.draws.size(), 2u);
    EXPECT_EQ(p.draws[0][0], 2009001);
    EXPECT_EQ(p.draws[0][5], 35);
    EXPECT_EQ(p.draws[0][7], 11);
    EXPECT_EQ(p.draws[1][2], 7);
    // Field 8 lies beyond the two specials and stays 0.
    EXPECT_EQ(p.draws[1][8], 0);
}

TEST(DrawText, LinesWithoutSpecialsGetOneThenZero) {
    // Without specials, field 6 is set to 1 and field 7 to 0.
    ParsedDraws p = parse_draw_text("2009001 01 05 12 23 35\n", {dlt(), false});
    ASSERT_EQ(p.draws.size(), 1u);
    EXPECT_EQ(p.draws[0][6], 1);
    EXPECT_EQ(p.draws[0][7], 0);
}

TEST(DrawText, EveryBadLineIsNamed) {
    struct Case {
        const char* line;
        const char* message_part;
    };
    const Case cases[] = {
        {"209001 01 05 12 23 35 02 11", "期数必须是七位比如2009001"},
        {"2009001 01 05 12 23 02 11", "号码个数不足"},
        {"2009001 01 05 12 23 36 02 11", "超出取值范围1-35"},
        {"2009001 01 05 12 23 35 02 13", "超出取值范围1-12"},
        {"2009001 01 05 12 23 23 02 11", "主号有重复号码"},
        {"2009001 01 05 x 23 35 02 11", "号码不是数字"},
        {"2009x01 01 05 12 23 35 02 11", "期数不是数字"},
        {"9999999 01 05 12 23 35 02 11", "保留期号"},
    };
    for (const Case& c : cases) {
        std::string text = std::string("2008001 01 02 03 04 05 01 02\n") + c.line + "\n";
        ParsedDraws p = parse_draw_text(text, {dlt(), true});
        ASSERT_EQ(p.errors.size(), 1u) << c.line;
        EXPECT_EQ(p.errors[0].line, 2) << c.line;
        EXPECT_NE(p.errors[0].message.find(c.message_part), std::string::npos)
            << c.line << " → " << p.errors[0].message;
        EXPECT_EQ(describe_errors(p.errors).rfind("第2行：", 0), 0u);
    }
}

TEST(DrawText, ExportFormatAndImportModes) {
    TempDir dir;
    t_s_dm store;
    store.set_file_name(dir.path() / "h.rec");
    ParsedDraws p = parse_draw_text("2009002 03 07 11 20 35 01 02\n2009001 01 05 12 23 35 02 11\n",
                                    {dlt(), true});
    // Replacing with input in descending issue order still stores the draws ascending, as the
    // exported text shows.
    ImportOutcome first = import_draws(store, p.draws, true);
    EXPECT_EQ(first.added, 2);
    EXPECT_EQ(first.error, "");
    // Each exported line ends with a space and CRLF. With specials left out, only the issue and
    // the main numbers are written.
    EXPECT_EQ(format_draw_text(store, {dlt(), true}),
              "2009001 01 05 12 23 35 02 11 \r\n2009002 03 07 11 20 35 01 02 \r\n");
    EXPECT_EQ(format_draw_text(store, {dlt(), false}),
              "2009001 01 05 12 23 35 \r\n2009002 03 07 11 20 35 \r\n");

    ParsedDraws again = parse_draw_text(format_draw_text(store, {dlt(), true}), {dlt(), true});
    // Appending skips issues already in the store, so re-importing the export adds nothing.
    ImportOutcome appended = import_draws(store, again.draws, false);
    EXPECT_EQ(appended.added, 0);
    EXPECT_EQ(appended.skipped, 2);
    EXPECT_EQ(store.record_count(), 2);

    ParsedDraws one = parse_draw_text("2010001 01 02 03 04 05 06 07\n", {dlt(), true});
    // The true flag replaces the whole store, leaving only the new draw.
    import_draws(store, one.draws, true);
    EXPECT_EQ(store.record_count(), 1);
    EXPECT_EQ(store.record(1)[0], 2010001);
}

}  // namespace
}  // namespace duzuvad
