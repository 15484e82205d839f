/*
 * Checks the indicator catalogue and the tab lists built on it against fixed expectations.
 * describe fills an IndicatorDescriptor for a game type and a code, and the tests pin the name and
 * inclusive value range for each code and show where the type changes them. For an unknown code,
 * describe returns false but still overwrites the code, leaving the earlier name and range in
 * place. Every catalogue entry must be unique and must compile to a known indicator. Every bare
 * lower-case code offered by a series list, other than on the operator tab, must be found in the
 * catalogue.
 */
#include "engine/indicators/indicator_catalogue.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/indicators/indicator_values.h"
#include "engine/indicators/series_lists.h"
#include "tests/engine/indicator_test_support.h"

namespace duzuvad {
namespace {

using testing_support::dlt_type;
using testing_support::make_type;

// One expected row: the name and the inclusive low/high range that describe must give for this
// code under dlt_type().
struct Described {
    const char* code;
    const char* name;
    std::int32_t low, high;
};

TEST(IndicatorCatalogue, DescribeGivesNameAndRangeForTheType) {
    const Described cases[] = {
        {"xh76", "线和7_6", 3, 65},
        {"xc73", "线差7_3", 1, 32},
        {"xh61zf", "线和6_1(极和)振幅", 0, 65},
        {"xc61zf", "线差6_1(极差)振幅", 0, 32},
        {"xc52zf", "线差5_2振幅", 0, 32},
        {"z_aver", "主区平均值", 3, 32},
        {"z_xjhe", "小奇数和值", 0, 175},
        {"z_c4yshezf", "主区除四余数和振幅", 0, 21},
        {"z_gwgszf", "主区高尾个数振幅", 0, 6},
        {"z_num7yl_toall", "红号七全局遗漏", 0, 150},
        {"z_num5ylzf", "红号五遗漏振幅", 0, 150},
        {"z_num2zf", "红号二振幅", 0, 35},
        {"z_c5y4", "除5余4个数", 0, 5},
        {"z_3fq_2qgs", "三分区的二区个数", 0, 5},
        {"z_lmzs", "主区连码组数", 0, 4},
        {"z_zdjj", "主区最大邻位间距", 1, 34},
        {"z_wzgs", "主区尾组个数", 2, 5},
        {"z_cmgszf", "主区重码个数振幅", 0, 5},
        {"z_averylzf", "主区均值遗漏振幅", 0, 150},
        {"z_hzyl", "主区和值遗漏", 0, 500},
        {"z_ylhzzf", "遗漏和值振幅", 0, 100},
        {"f_num1zf", "蓝号振幅", 0, 12},
        {"f_num2", "副号二", 2, 12},
        {"f_sdzf", "副区散度振幅", 0, 16},
    };
    for (const Described& c : cases) {
        // d is declared inside the loop, so each row starts from a fresh descriptor and a value
        // left by the previous row cannot make it pass.
        IndicatorDescriptor d;
        EXPECT_TRUE(describe(dlt_type(), c.code, d)) << c.code;
        EXPECT_EQ(d.code, c.code);
        EXPECT_EQ(d.name, c.name) << c.code;
        EXPECT_EQ(d.low, c.low) << c.code;
        EXPECT_EQ(d.high, c.high) << c.code;
    }
}

TEST(IndicatorCatalogue, SpecialNameAndRangesFollowTheType) {
    IndicatorDescriptor d;
    // The special's name comes from the last make_type argument when one is given, and its range
    // follows the type: a 1..16 special tops out at 16.
    describe(make_type(6, 33, 1, 16, "蓝号"), "f_num1", d);
    EXPECT_EQ(d.name, "蓝号");
    EXPECT_EQ(d.high, 16);
    // Without a name argument, dlt_type() gives the fixed name 副号一.
    describe(dlt_type(), "f_num1", d);
    EXPECT_EQ(d.name, "副号一");
    describe(make_type(7, 30, 1, 10, "特别号"), "f_num1", d);
    EXPECT_EQ(d.name, "特别号");
    // For seven mains from 1..30, z_dhhe tops out at 210 = 7 × 30.
    describe(make_type(7, 30, 1, 10), "z_dhhe", d);
    EXPECT_EQ(d.high, 210);
}

TEST(IndicatorCatalogue, UnknownCodeKeepsThePreviousNameAndRange) {
    IndicatorDescriptor d;
    // Priming d with z_hz lets the loop show that a failed describe leaves that name and its
    // 30..180 range untouched; Z_HZ fails too, so the lookup is case-sensitive.
    ASSERT_TRUE(describe(dlt_type(), "z_hz", d));
    for (const char* code : {"z_foo", "test", "c_cz_1", "Z_HZ"}) {
        EXPECT_FALSE(describe(dlt_type(), code, d));
        EXPECT_EQ(d.code, code);
        EXPECT_EQ(d.name, "主区和值");
        EXPECT_EQ(d.low, 30);
        EXPECT_EQ(d.high, 180);
    }
}

TEST(IndicatorCatalogue, CodesAreUniqueAndCompile) {
    std::set<std::string> seen;
    for (const CatalogueEntry& e : indicator_catalogue()) {
        // insert reports false in .second for a code already seen, so each duplicate is flagged
        // with its own text.
        EXPECT_TRUE(seen.insert(e.code).second) << e.code;
        EXPECT_TRUE(compile_indicator(e.code).known()) << e.code;
    }
}

TEST(SeriesLists, TabsInOrderWithTheirFirstAndLastLines) {
    struct Tab {
        const char* title;
        const char* first;
        const char* last_name;
    };
    // A null first entry marks the custom tab, which must be flagged custom and has no items to
    // check.
    const Tab tabs[] = {{"常规", "z_num1", "主号五除5余数"},
                        {"和值系列", "z_hz", "大合数和值"},
                        {"振幅系列", "z_num1zf", "主区2路和值振幅"},
                        {"遗漏系列", "z_num1yl", "主区2路和值遗漏值"},
                        {"线和线差", "xh21", "线差5_1"},
                        {"运算符及函数", "+", "取某指标的遗漏振幅"},
                        {"保存的自定义指标", nullptr, nullptr},
                        {"遗漏振幅", "z_num1ylzf", "主区2路和值遗漏振幅"},
                        {"振幅遗漏", "getzfylz(z_num1)", "主区2路和值振幅遗漏"},
                        {"副区系列", "f_num1", "副号二遗漏值的尾数的振幅"},
                        {"尾数系列", "z_num1_w", "主区2路和值的尾数"}};
    const auto& lists = series_lists();
    // Asserting the count first keeps tabs[k] in range for every k in the loop.
    ASSERT_EQ(lists.size(), std::size(tabs));
    for (std::size_t k = 0; k < lists.size(); ++k) {
        EXPECT_EQ(lists[k].title, tabs[k].title);
        EXPECT_EQ(lists[k].custom, tabs[k].first == nullptr);
        if (!tabs[k].first) continue;
        ASSERT_FALSE(lists[k].items.empty());
        EXPECT_EQ(lists[k].items.front().expression, tabs[k].first);
        EXPECT_EQ(lists[k].items.back().name, tabs[k].last_name);
    }
}

// Every bare code a list offers is one the engine can evaluate.
TEST(SeriesLists, BareCodesAreCatalogued) {
    // The pattern must match the whole expression, so calls such as getzfylz(z_num1) and formulas
    // with operators are not treated as bare codes.
    const std::regex bare("[a-z][a-z0-9_]*");
    for (const SeriesList& list : series_lists()) {
        // This tab offers operators and functions such as +, not indicator codes.
        if (list.title == "运算符及函数") continue;
        for (const SeriesItem& item : list.items) {
            std::string e(item.expression);
            if (std::regex_match(e, bare)) {
                EXPECT_NE(find_catalogue_entry(e), nullptr) << e;
            }
        }
    }
}

}  // namespace
}  // namespace duzuvad
