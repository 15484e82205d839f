/*
 * Checks the trend and trend-stats commands, which chart an indicator code or formula across a
 * range of draws together with a per-draw feature, on the real history. Each trend line is the
 * issue, the value and the feature, separated by tabs. Rows come out in ascending issue order even
 * when --from is after --to. Bad input must fail with empty output and the bad text in standard
 * error.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

// The first sums of the real history: 141, 137, 80, 74.
TEST(IndicatorTrendCli, ValueAndFeaturePerDraw) {
    TempDir scratch;
    struct Case {
        const char* args;
        const char* out;
    };
    // With no --feature, 141 and 137 give 2 while 80 and 74 give 1; 遗漏 counts 0, 1, 2 over three
    // draws; 大小100 gives 2 for 137 and 1 for 80; 除4 gives the remainder, so 137 gives 1 and 80
    // gives 0.
    const Case cases[] = {
        {"--code z_hz --to 2007004",
         "2007001\t141\t2\n2007002\t137\t2\n2007003\t80\t1\n"
         "2007004\t74\t1\n"},
        {"--code z_hz --feature 遗漏 --to 2007003",
         "2007001\t141\t0\n2007002\t137\t1\n"
         "2007003\t80\t2\n"},
        {"--code z_hz --feature 大小100 --from 2007002 --to 2007003",
         "2007002\t137\t2\n2007003\t80\t1\n"},
        {"--code z_hz --feature 除4 --from 2007003 --to 2007002",
         "2007002\t137\t1\n2007003\t80\t0\n"},
        // Absolute values: 141 - 200 is charted as 59.
        {"--formula z_hz-200 --feature 尾数 --to 2007001", "2007001\t59\t9\n"},
    };
    for (const Case& c : cases) {
        const CliResult r = shipped(std::string("trend ") + c.args, scratch);
        EXPECT_EQ(r.status, 0) << c.args << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST(IndicatorTrendCli, StatisticsMemoOverAReversedRange) {
    TempDir scratch;
    const CliResult r = shipped(
        "trend-stats --code z_hz --name 和值 --feature 奇偶 --from 2007004 --to 2007001", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    // The sums 141, 137, 80 and 74 fall three times in a row, hence the descending counts of 3.
    // 中间值 107 matches (74 + 141) / 2 with the half dropped, and the range is reported in ascending
    // order.
    EXPECT_EQ(r.out,
              "和值统计结果：（最小值：74；最大值：141；中间值：107）；"
              "（最小遗传：0；最大遗传：0；当前遗传：0）；"
              "（最小升序：0；最大升序：0；当前升序：0）；"
              "（最小降序：3；最大降序：3；当前降序：3）；\n"
              "和值的奇偶统计结果：（最小值：1；最大值：2；中间值：1）；"
              "（最小遗传：1；最大遗传：1；当前遗传：1）；"
              "（最小升序：0；最大升序：0；当前升序：0）；"
              "（最小降序：3；最大降序：3；当前降序：3）；\n"
              "（统计范围：从2007001至2007004）\n");
}

TEST(IndicatorTrendCli, BadInputIsNamed) {
    TempDir scratch;
    struct Case {
        const char* args;
        const char* named;
    };
    // 除3 and 大小0 are refused although 除4 and 大小100 are accepted; trend with neither --code nor
    // --formula names both options.
    const Case cases[] = {{"trend --code z_hz --from 1999001", "1999001"},
                          {"trend --code no_such_code", "no_such_code"},
                          {"trend --code z_hz --feature 除3", "除3"},
                          {"trend --code z_hz --feature 大小0", "大小0"},
                          {"trend --code z_hz --to 20x", "20x"},
                          {"trend-stats --formula 'z_hz+('", "公式有误:"},
                          {"trend", "--code or --formula"}};
    for (const Case& c : cases) {
        const CliResult r = shipped(c.args, scratch);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << c.args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
}

TEST(IndicatorTrendCli, HelpDescribesTheOutput) {
    TempDir scratch;
    for (const char* command : {"trend", "trend-stats"}) {
        const CliResult r = shipped(std::string(command) + " --help", scratch);
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_NE(r.out.find("--feature X"), std::string::npos) << command << r.out;
    }
}

}  // namespace
}  // namespace duzuvad
