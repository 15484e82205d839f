/*
 * Holds the fixed tables for every storable condition: the main area's value-set and range
 * conditions, its switches and list groups, the blue page and the back-area page. Each table is a
 * constexpr array of rows keyed by slot number. The helpers C, K, N, N2 and F build OfferedBound
 * values, so each row's offered range reads as a formula in the type's count, largest number or
 * smallest number. Public accessors return spans over these arrays, or a pointer to one row found
 * by linear search. main_slot_kind maps any main-area slot number to what is stored there,
 * including list entries that have no row. In kMain, slot 36 has no row, slots 34 and 35 have an
 * empty code and typed bounds, and check ranks 1 to 28 each appear once.
 */
#include "engine/filter/condition_slots.h"

#include <algorithm>
#include <array>

namespace duzuvad {
namespace {

// A constant bound that ignores the type: C(160) is 160 for every count and top.
constexpr OfferedBound C(int v) {
    return {v, 0, 0, 0};
}
// A bound that grows with the count of numbers: K(-1) gives 4 for a 5-number type and 5 for a
// 6-number type. Row 16 sets per_count directly instead: its upper bound 1 - count + top gives 31
// for 5 numbers out of 35.
constexpr OfferedBound K(int v) {
    return {v, 1, 0, 0};
}
// A bound tied to the largest number: N(-5) with top 35 gives 30, and N(0) gives top itself.
constexpr OfferedBound N(int v) {
    return {v, 0, 1, 0};
}
// Twice the largest number plus v: N2(-1) with top 35 gives 69, which is 34 + 35, and N2(-4) gives
// 66.
constexpr OfferedBound N2(int v) {
    return {v, 0, 2, 0};
}
// A bound tied to the type's smallest number, used by the back-area page: F(1) with from 1 gives
// 2, and F(0) gives from itself.
constexpr OfferedBound F(int v) {
    return {v, 0, 0, 1};
}
// All four terms are zero; rows that offer no range (choice and mean rows) use it for both ends.
constexpr OfferedBound kNoBound{};

// One-letter aliases keep each table row on one line: P is cells, X is cells with criteria, L is
// the check list and T is typed bounds.
constexpr ChoiceDialog P = ChoiceDialog::cells;
constexpr ChoiceDialog X = ChoiceDialog::cells_with_criteria;
constexpr ChoiceDialog L = ChoiceDialog::check_list;
constexpr ChoiceDialog T = ChoiceDialog::typed_bounds;

// clang-format off
constexpr ConditionSlot kMain[] = {
    {1, "大数个数", "大数个数", "dsgs", "z_dsgs", C(0), K(0), P, 1},
    {2, "奇数个数", "奇数个数", "jsgs", "z_jsgs", C(0), K(0), P, 2},
    {3, "质数个数", "质数个数", "zsgs", "z_zsgs", C(0), K(0), P, 3},
    {4, "尾组个数", "尾组个数", "wsgs", "z_wzgs", C(1), K(0), P, 0},
    {5, "连号组数", "连号组数", "contzs", "z_lmzs", C(0), K(-1), P, 18},
    {6, "重号个数", "重号个数", "repeatgs", "z_cmgs", C(0), K(0), P, 20},
    {7, "邻号个数", "邻号个数", "nextgs", "z_nmzs", C(0), K(0), P, 0},
    {8, "三分区的一区个数", "一区个数", "yqgs", "z_3fq_1qgs", C(0), K(0), P, 0},
    {9, "三分区的二区个数", "二区个数", "eqgs", "z_3fq_2qgs", C(0), K(0), P, 0},
    {10, "三分区的三区个数", "三区个数", "sqgs", "z_3fq_3qgs", C(0), K(0), P, 0},
    {11, "除3余0个数", "除3余0个数", "mod3get0", "z_c3y0", C(0), K(0), P, 0},
    {12, "除3余1个数", "除3余1个数", "mod3get1", "z_c3y1", C(0), K(0), P, 0},
    {13, "除3余2个数", "除3余2个数", "mod3get2", "z_c3y2", C(0), K(0), P, 0},
    {14, "不同间距个数", "不同间距个数", "notsamejjgs", "z_jjgs", C(1), K(-1), P, 0},
    {15, "ac值", "AC值", "ac", "z_ac", C(0), C(10), P, 0},
    {16, "最大间距", "最大间距", "zdjj", "z_zdjj", C(1), {1, -1, 1, 0}, X, 0},
    {17, "最小间距", "最小间距", "zxjj", "z_zxjj", C(1), C(5), P, 0},
    {18, "高尾个数", "高尾个数", "gwgs", "z_gwgs", C(0), K(0), P, 0},
    {19, "奇号连续", "奇号连续", "jhlx", "z_jhlx", C(0), K(-1), P, 0},
    {20, "偶号连续", "偶号连续", "ohlx", "z_ohlx", C(0), K(-1), P, 0},
    {21, "质号连续", "质号连续", "zhlx", "z_zhlx", C(0), K(-1), P, 0},
    {22, "合号连续", "合号连续", "hhlx", "z_hhlx", C(0), K(-1), P, 0},
    {23, "最大升序连号", "最大升序连号", "maxlh", "z_maxlh", C(1), K(0), P, 0},
    {24, "高尾和", "高尾和", "gwhe", "z_gwhe", C(0), C(50), X, 0},
    {25, "和值", "和值", "hmhz", "z_hz", C(40), C(160), X, 12},
    {26, "尾和", "尾和", "hmwh", "z_wh", C(3), C(50), X, 13},
    {27, "遗漏和值", "遗漏和值", "ylhz", "z_ylhz", C(0), C(100), L, 0},
    {28, "差值2_1", "差值2_1", "jgone", "xc21", C(1), C(28), X, 10},
    {29, "差值3_2", "差值3_2", "jgtwo", "xc32", C(1), N(-5), X, 11},
    {30, "差值4_3", "差值4_3", "jgthree", "xc43", C(1), N(-5), X, 0},
    {31, "差值5_4", "差值5_4", "jgfour", "xc54", C(1), N(-5), X, 0},
    {32, "差值6_5", "差值6_5", "jgfive", "xc65", C(1), N(-5), X, 0},
    {33, "差值7_6", "差值7_6", "jgsix", "xc76", C(1), N(-5), X, 0},
    {34, "标准差", "标准差", "bzc", "", C(0), C(99), T, 0},
    {35, "离散系数", "离散系数(%)", "lsxs", "", C(0), C(99), T, 0},
    {37, "偏度", "偏度", "pd", "z_pd", C(0), C(24), X, 19},
    {38, "散度", "散度", "sd", "z_sd", C(1), C(25), X, 0},
    {39, "冷号个数", "冷号个数", "coldgs", "z_lwr_lmgs", C(0), C(6), P, 0},
    {40, "温号个数", "温号个数", "wengs", "z_lwr_wmgs", C(0), C(6), P, 0},
    {41, "热号个数", "热号个数", "hotgs", "z_lwr_rmgs", C(0), C(6), P, 0},
    {42, "红号一振幅", "主号一振幅", "red1zf", "z_num1zf", C(0), C(27), X, 7},
    {43, "红号二振幅", "主号二振幅", "red2zf", "z_num2zf", C(0), C(27), X, 8},
    {44, "红号三振幅", "主号三振幅", "red3zf", "z_num3zf", C(0), C(27), X, 9},
    {45, "红号四振幅", "主号四振幅", "red4zf", "z_num4zf", C(0), C(27), X, 0},
    {46, "红号五振幅", "主号五振幅", "red5zf", "z_num5zf", C(0), C(27), X, 0},
    {47, "红号六振幅", "红号六振幅", "red6zf", "z_num6zf", C(0), C(27), X, 0},
    {48, "红号七振幅", "红号七振幅", "red7zf", "z_num7zf", C(0), N(-6), X, 0},
    {49, "和值振幅", "和值振幅", "hzzf", "z_hzzf", C(0), C(100), X, 14},
    {50, "尾和振幅", "尾和振幅", "whzf", "z_whzf", C(0), C(44), X, 15},
    {51, "遗和振幅", "遗和振幅", "yhzf", "z_ylhzzf", C(0), C(80), X, 0},
    {52, "差值3_1", "差值3_1", "cz31", "xc31", C(1), C(32), X, 0},
    {53, "差值4_2", "差值4_2", "cz42", "xc42", C(1), C(32), X, 0},
    {54, "差值5_3", "差值5_3", "cz53", "xc53", C(1), C(32), X, 0},
    {55, "差值6_4", "差值6_4", "cz64", "xc64", C(1), N(0), X, 0},
    {56, "差值7_5", "差值7_5", "cz75", "xc75", C(1), N(0), X, 0},
    {57, "差值4_1", "差值4_1", "cz41", "xc41", C(1), C(32), X, 0},
    {58, "差值5_2", "差值5_2", "cz52", "xc52", C(1), C(32), X, 0},
    {59, "差值6_3", "差值6_3", "cz63", "xc63", C(1), N(0), X, 0},
    {60, "差值7_4", "差值7_4", "cz74", "xc74", C(1), N(0), X, 0},
    {61, "差值5_1", "差值5_1", "cz51", "xc51", C(1), C(32), X, 0},
    {62, "差值6_2", "差值6_2", "cz62", "xc62", C(1), N(0), X, 0},
    {63, "差值6_1", "差值6_1", "cz61", "xc61", C(1), N(0), X, 0},
    {64, "差值7_3", "差值7_3", "cz73", "xc73", C(1), N(0), X, 0},
    {65, "差值7_2", "差值7_2", "cz72", "xc72", C(1), N(0), X, 0},
    {66, "差值7_1", "差值7_1", "cz71", "xc71", C(1), N(0), X, 0},
    {67, "和值2_1", "和值2_1", "hz21", "xh21", C(3), N2(-1), X, 16},
    {68, "和值3_2", "和值3_2", "hz32", "xh32", C(3), N2(-1), X, 17},
    {69, "和值4_3", "和值4_3", "hz43", "xh43", C(3), N2(-1), X, 0},
    {70, "和值5_4", "和值5_4", "hz54", "xh54", C(3), N2(-1), X, 0},
    {71, "和值6_5", "和值6_5", "hz65", "xh65", C(3), N2(-1), X, 0},
    {72, "和值7_6", "和值7_6", "hz76", "xh76", C(3), N2(-1), X, 0},
    {73, "和值3_1", "和值3_1", "hz31", "xh31", C(3), N2(-2), X, 0},
    {74, "和值4_2", "和值4_2", "hz42", "xh42", C(3), N2(-2), X, 0},
    {75, "和值5_3", "和值5_3", "hz53", "xh53", C(3), N2(-2), X, 0},
    {76, "和值6_4", "和值6_4", "hz64", "xh64", C(3), N2(-2), X, 0},
    {77, "和值7_5", "和值7_5", "hz75", "xh75", C(3), N2(-2), X, 0},
    {78, "和值4_1", "和值4_1", "hz41", "xh41", C(3), N2(-3), X, 0},
    {79, "和值5_2", "和值5_2", "hz52", "xh52", C(3), N2(-3), X, 0},
    {80, "和值6_3", "和值6_3", "hz63", "xh63", C(3), N2(-3), X, 0},
    {81, "和值7_4", "和值7_4", "hz74", "xh74", C(3), N2(-3), X, 0},
    {82, "和值5_1", "和值5_1", "hz51", "xh51", C(3), N2(-4), X, 0},
    {83, "和值6_2", "和值6_2", "hz62", "xh62", C(3), N2(-4), X, 0},
    {84, "和值6_1", "和值6_1", "hz61", "xh61", C(3), N2(-4), X, 0},
    {85, "和值7_3", "和值7_3", "hz73", "xh73", C(3), N2(-4), X, 0},
    {86, "和值7_2", "和值7_2", "hz72", "xh72", C(3), N2(-4), X, 0},
    {87, "和值7_1", "和值7_1", "hz71", "xh71", C(3), N2(-4), X, 0},
    {88, "红号一", "主号一", "red1", "z_num1", C(1), N(-4), X, 4},
    {89, "红号二", "主号二", "red2", "z_num2", C(1), N(-3), X, 5},
    {90, "红号三", "主号三", "red3", "z_num3", C(1), N(-2), X, 6},
    {91, "红号四", "主号四", "red4", "z_num4", C(1), N(-1), X, 0},
    {92, "红号五", "主号五", "red5", "z_num5", C(1), N(0), X, 0},
    {93, "红号六", "主号六", "red6", "z_num6", C(1), N(0), X, 0},
    {94, "红号七", "主号七", "red7", "z_num7", C(1), N(0), X, 0},
    {95, "和尾", "和尾", "hw", "z_hw", C(0), C(9), X, 21},
    {96, "奇数和", "奇数和", "jshe", "z_jshe", C(0), C(160), X, 0},
    {97, "偶数和", "偶数和", "oshe", "z_oshe", C(0), C(160), X, 0},
    {98, "质数和", "质数和", "zshe", "z_zshe", C(0), C(160), X, 0},
    {99, "合数和", "合数和", "hshe", "z_hshe", C(0), C(160), X, 0},
    {100, "大小区大数和", "大小区大数和", "dxqdshe", "z_dxqdshe", C(0), C(160), X, 0},
    {101, "大小区小数和", "大小区小数和", "dxqxshe", "z_dxqxshe", C(0), C(160), X, 0},
    {102, "大中小区大数和", "大中小区大数和", "dzxqdshe", "z_dzxqdshe", C(0), C(160), X, 0},
    {103, "大中小区中数和", "大中小区中数和", "dzxqzshe", "z_dzxqzshe", C(0), C(160), X, 0},
    {104, "大中小区小数和", "大中小区小数和", "dzxqxshe", "z_dzxqxshe", C(0), C(160), X, 0},
    {105, "除3余数和", "除3余数和", "c3yshe", "z_c3yshe", C(0), C(12), X, 0},
    {106, "除4余数和", "除4余数和", "c4yshe", "z_c4yshe", C(0), C(18), X, 0},
    {107, "除5余数和", "除5余数和", "c5yshe", "z_c5yshe", C(0), C(24), X, 0},
    {108, "0路和", "0路和", "0lhe", "z_0lhe", C(0), C(160), X, 0},
    {109, "1路和", "1路和", "1lhe", "z_1lhe", C(0), C(160), X, 0},
    {110, "2路和", "2路和", "2lhe", "z_2lhe", C(0), C(160), X, 0},
    {111, "平数值", "平均值", "aver", "z_aver", C(1), C(33), X, 0},
    {112, "除4余0个数", "除四余0个数", "mod4get0", "z_c4y0", C(0), C(6), P, 0},
    {113, "除4余1个数", "除四余1个数", "mod4get1", "z_c4y1", C(0), C(6), P, 0},
    {114, "除4余2个数", "除四余2个数", "mod4get2", "z_c4y2", C(0), C(6), P, 0},
    {115, "除4余3个数", "除四余3个数", "mod4get3", "z_c4y3", C(0), C(6), P, 0},
    {116, "除5余0个数", "除五余0个数", "mod5get0", "z_c5y0", C(0), C(6), P, 0},
    {117, "除5余1个数", "除五余1个数", "mod5get1", "z_c5y1", C(0), C(6), P, 0},
    {118, "除5余2个数", "除五余2个数", "mod5get2", "z_c5y2", C(0), C(6), P, 0},
    {119, "除5余3个数", "除五余3个数", "mod5get3", "z_c5y3", C(0), C(6), P, 0},
    {120, "除5余4个数", "除五余4个数", "mod5get4", "z_c5y4", C(0), C(6), P, 0},
    {121, "红号一遗漏", "主号一遗漏", "red1yl", "z_num1yl", C(0), C(200), L, 22},
    {122, "红号二遗漏", "主号二遗漏", "red2yl", "z_num2yl", C(0), C(200), L, 23},
    {123, "红号三遗漏", "主号三遗漏", "red3yl", "z_num3yl", C(0), C(200), L, 24},
    {124, "红号四遗漏", "主号四遗漏", "red4yl", "z_num4yl", C(0), C(200), L, 0},
    {125, "红号五遗漏", "主号五遗漏", "red5yl", "z_num5yl", C(0), C(200), L, 0},
    {126, "红号六遗漏", "主号六遗漏", "red6yl", "z_num6yl", C(0), C(200), L, 0},
    {127, "红号七遗漏", "主号七遗漏", "red7yl", "z_num7yl", C(0), C(200), L, 0},
    {128, "偏度遗漏", "偏度遗漏", "pdyl", "z_pdyl", C(0), C(200), L, 25},
    {129, "散度遗漏", "散度遗漏", "sdyl", "z_sdyl", C(0), C(200), L, 0},
    {130, "平均值遗漏", "平均值遗漏", "averyl", "z_averyl", C(0), C(200), L, 0},
    {131, "和值遗漏", "和值遗漏", "hzyl", "z_hzyl", C(0), C(700), L, 26},
    {132, "和尾遗漏", "和尾遗漏", "hwyl", "z_hwyl", C(0), C(100), L, 27},
    {133, "尾和遗漏", "尾和遗漏", "whyl", "z_whyl", C(0), C(200), L, 28},
};

// Rows for main-area slots that hold a switch or a list group rather than a value set, so they
// carry only texts. Slots 500, 951 and 1351 head lists whose entries take the slots after them.
// Slots 942 to 944 match kNoHistorySlot, kNoEqualGapsSlot and kNoSpecialRunsSlot.
constexpr GroupSlot kGroups[] = {
    {500, "自定义指标", "自定义指标"},
    {940, "可选红号", "可选红号"},
    {941, "胆码", "胆码"},
    {942, "不允许和历史数据相同", "不允许所有主号与历史完全相同"},
    {943, "去除等间距组合", "去除等间距组合"},
    {944, "去除特殊连号", "去除特殊连号(全是连号或一组四连号以上)"},
    {945, "已设定了容错个数", "总容错"},
    {951, "自设条件", "自设条件"},
    {1351, "尾数设置", "尾数设置"},
};

// Choice rows carry two item texts and no bounds, while value_set rows carry bounds; slot 7
// reaches N(0), the largest special number. Mean rows carry only period, the number of draws
// averaged. Slot 150 (kSpecialCustomGroupSlot) offers 0 to 1000, matching kMaxCustomValue. Slot 14
// is kBlueTotalSlot.
constexpr BlueSlot kBlue[] = {
    {1, "奇偶", "bluejo", BlueKind::choice, kNoBound, kNoBound, "奇数", "偶数", 0},
    {2, "质数合数", "bluezh", BlueKind::choice, kNoBound, kNoBound, "质数", "合数", 0},
    {3, "大小区", "bluedxq", BlueKind::choice, kNoBound, kNoBound, "小数区", "大数区", 0},
    {4, "除三余数", "bluec3ys", BlueKind::value_set, C(0), C(2), "", "", 0},
    {5, "除四余数", "bluec4ys", BlueKind::value_set, C(0), C(3), "", "", 0},
    {6, "除五余数", "bluec5ys", BlueKind::value_set, C(0), C(4), "", "", 0},
    {7, "绝对振幅", "bluezf", BlueKind::value_set, C(0), N(0), "", "", 0},
    {8, "遗漏值", "blueyl", BlueKind::value_set, C(0), C(150), "", "", 0},
    {9, "二期均值", "bluetwojz", BlueKind::mean, kNoBound, kNoBound, "", "", 2},
    {10, "三期均值", "bluethreejz", BlueKind::mean, kNoBound, kNoBound, "", "", 3},
    {11, "四期均值", "bluefourjz", BlueKind::mean, kNoBound, kNoBound, "", "", 4},
    {12, "五期均值", "bluefivejz", BlueKind::mean, kNoBound, kNoBound, "", "", 5},
    {13, "十期均值", "bluetenjz", BlueKind::mean, kNoBound, kNoBound, "", "", 10},
    {14, "总容错", "bluercnum", BlueKind::total_tolerance, C(0), C(15), "", "", 0},
    {150, "自定义指标", "lhgl_selfzb", BlueKind::custom_group, C(0), C(1000), "", "", 0},
};

// The slot-0 row is listed by back_slots() but can never be found by back_slot(), because
// find_slot refuses slot 0. Slot 4 has no row, so back_slot(4) is null. With from 1 and top 12,
// slot 1 offers 1..11 and slot 2 offers 2..12.
constexpr BackSlot kBack[] = {
    {1, "副号一", "f_num1", "f_num1", F(0), N(-1)},
    {2, "副号二", "f_num2", "f_num2", F(1), N(0)},
    {3, "副区平均值", "f_aver", "f_aver", F(0), N(0)},
    {0, "副区偏度", "f_pd", "f_pd", C(0), C(15)},
    {5, "副区和值", "f_hz", "f_hz", C(3), N2(-1)},
    {6, "副区差值", "f_cz", "f_cz", C(1), N(-1)},
    {7, "副号一遗漏", "f_num1yl", "f_num1yl", C(0), C(145)},
    {8, "副号二遗漏", "f_num2yl", "f_num2yl", C(0), C(145)},
};
// clang-format on

template <typename Row, std::size_t Size>
const Row* find_slot(const Row (&rows)[Size], int slot) {
    // Linear search that returns the first row whose slot equals the one asked for.
    auto it = std::find_if(std::begin(rows), std::end(rows),
                           [slot](const Row& r) { return r.slot == slot; });
    // Slot 0 always yields nullptr, even though kBack holds a row numbered 0.
    return it == std::end(rows) || slot == 0 ? nullptr : &*it;
}

}  // namespace

// Every accessor returns a span over a static table, so the span stays valid for the whole
// program; the single-row lookups below return nullptr for unknown slots.
std::span<const ConditionSlot> main_condition_slots() {
    return kMain;
}
// Only value-set and range slots have rows here; a number in 1..133 without a row, such as 36,
// gives nullptr.
const ConditionSlot* main_condition_slot(int slot) {
    return find_slot(kMain, slot);
}
std::span<const GroupSlot> main_group_slots() {
    return kGroups;
}
const GroupSlot* main_group_slot(int slot) {
    return find_slot(kGroups, slot);
}
std::span<const BlueSlot> blue_slots() {
    return kBlue;
}
const BlueSlot* blue_slot(int slot) {
    return find_slot(kBlue, slot);
}
std::span<const BackSlot> back_slots() {
    return kBack;
}
const BackSlot* back_slot(int slot) {
    return find_slot(kBack, slot);
}

// Maps any main-area slot number to its kind; the order of the tests matters where bands touch.
SlotKind main_slot_kind(int slot) {
    // Tested before the 1..133 band because slots 34 and 35 also have kMain rows and would
    // otherwise be reported as value_set.
    if (slot == kStdDevSlot || slot == kVariationSlot) return SlotKind::range;
    if (slot >= 1 && slot <= kLastValueSlot) {
        // Gaps in the table, such as slot 36, are unassigned rather than value_set.
        return main_condition_slot(slot) ? SlotKind::value_set : SlotKind::unassigned;
    }
    if (slot == kCustomGroupSlot) return SlotKind::custom_group;
    // Custom-list entries 1..400 take slots 501..900, one past the group slot 500.
    if (slot > kCustomGroupSlot && slot <= custom_entry_slot(kMaxCustomEntries))
        return SlotKind::custom_entry;
    if (slot == kSelectableSlot) return SlotKind::selectable;
    if (slot == kBankerSlot) return SlotKind::banker;
    // Slots 942, 943 and 944 are the three switches; 945 falls outside this band and is tested
    // next.
    if (slot >= kNoHistorySlot && slot <= kNoSpecialRunsSlot) return SlotKind::switch_flag;
    if (slot == kTotalToleranceSlot) return SlotKind::total_tolerance;
    // Self-set entry 1 shares slot 951 with its group, since self_entry_slot(1) is 951, so the
    // strictly-greater test below covers entries 2..400 at 952..1350.
    if (slot == kSelfGroupSlot) return SlotKind::self_group_and_entry;
    if (slot > kSelfGroupSlot && slot <= self_entry_slot(kMaxSelfEntries))
        return SlotKind::self_entry;
    // Tail entries follow the same pattern: the group slot 1351 is also entry 1, and entries 2..50
    // take 1352..1400.
    if (slot == kTailGroupSlot) return SlotKind::tail_group_and_entry;
    if (slot > kTailGroupSlot && slot <= tail_entry_slot(kMaxTailEntries))
        return SlotKind::tail_entry;
    // Everything else holds nothing, e.g. 0, 946..950, 1401 and 134; 134 is kCustomFailureSlot,
    // used only to report a failure.
    return SlotKind::unassigned;
}

}  // namespace duzuvad
