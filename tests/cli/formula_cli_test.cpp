/*
 * Tests the formula command, which evaluates a formula either alone or on the draw of --issue. A
 * valid formula prints "ok" and its value. An invalid one prints "error" and the message on
 * standard output but still exits with 0. Only a wrong command line (2) or an unknown issue (1)
 * changes the status.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_cli.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

CliResult formula(const std::string& arguments, const TempDir& scratch) {
    return shipped("formula " + arguments, scratch);
}

TEST(FormulaCli, PrintsOkAndTheValueOrErrorAndTheMessage) {
    struct Case {
        std::string arguments;
        std::string out;
    };
    // Worked values: z_num1+z_num2 is 22+24 = 46. [-1]z_hz is the previous draw's sum,
    // 22+24+29+31+35 = 141, and adding 2007002's second special number, 12, gives 153. 7 is the
    // distance from 2007001's 22 to 2007002's 15.
    const std::vector<Case> cases = {
        {"--text '2+3*4'", "ok 20\n"},
        {"--issue 2007001 --text 'max(7,9)-(1+1)'", "ok 7\n"},
        // 2007001 22 24 29 31 35 + 04 11, 2007002 15 22 31 34 35 + 05 12.
        {"--issue 2007001 --text 'z_num1+z_num2'", "ok 46\n"},
        {"--issue 2007002 --text '[-1]z_hz+f_num2'", "ok 153\n"},
        {"--issue 2007002 --text 'getzf(z_num1)'", "ok 7\n"},
        {"--text ''", "error 你还未输入公式\n"},
        {"--text 'z_hz+'", "error 运算符号后只能接指标或数据或括号\n"},
        {"--text '7/0'", "error 除数不能为0\n"},
        {"--text '-7'", "error\n"},
    };
    TempDir scratch;
    for (const Case& c : cases) {
        CliResult r = formula(c.arguments, scratch);
        EXPECT_EQ(r.status, 0) << c.arguments << r.err;
        EXPECT_EQ(r.out, c.out) << c.arguments;
    }
}

TEST(FormulaCli, RefusesAMissingTextOrAnUnknownIssue) {
    TempDir scratch;
    CliResult no_text = formula("--issue 2007001", scratch);
    // With no --text the command line is wrong: status 2 and the usage text.
    EXPECT_EQ(no_text.status, 2);
    EXPECT_NE(no_text.err.find("usage"), std::string::npos) << no_text.err;
    CliResult unknown = formula("--issue 1999001 --text 1", scratch);
    // An issue that is not in the history is work that cannot be done: status 1, with the issue
    // named.
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("1999001"), std::string::npos) << unknown.err;
    EXPECT_EQ(formula("--issue x --text 1", scratch).status, 2);
}

}  // namespace
}  // namespace duzuvad
