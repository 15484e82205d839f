/*
 * Builds, once, the static table of indicator codes with display names, default ranges, base
 * quantity, series kind and parameters, and answers lookups into it. The add_* functions append
 * entries through Builder, and their call order becomes the listing order. Derived entries
 * (amplitudes, omissions) look up their base entry by code, so a base must be added before
 * anything derived from it. index() runs the builders on first use and keys a string_view map on
 * the stored codes. describe() copies one entry into the current descriptor, resolving its bounds
 * against the current type's counts.
 */
#include "engine/indicators/indicator_catalogue.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "engine/indicators/partition.h"

namespace duzuvad {
namespace {

// A fixed bound ignores the type: resolve returns v unchanged.
RangeBound fix(std::int32_t v) {
    return {RangeBound::fixed, v};
}
// The helpers differ only in Kind; the offset is added to the type's quantity at resolve time, so
// zhgs(-1) with five main numbers resolves to 4.
RangeBound zhgs(std::int32_t off = 0) {
    return {RangeBound::zhgs, off};
}
RangeBound zh_to(std::int32_t off = 0) {
    return {RangeBound::zh_to, off};
}
// The bound is the special area's top number, with no offset.
RangeBound spec_to() {
    return {RangeBound::spec_to, 0};
}

// Keeps entries in call order; find() sees only entries added before the call.
class Builder {
public:
    void add(std::string code, std::string name, RangeBound low, RangeBound high, Base base,
             Series series = Series::plain, int a = 0, int b = 0) {
        // a and b are narrowed to int8, so parameters must fit -128..127; every value passed in
        // this file is a small position, divisor, remainder or part number.
        entries.push_back({std::move(code), std::move(name), low, high, base, series,
                           static_cast<std::int8_t>(a), static_cast<std::int8_t>(b)});
    }
    // The amplitude of a code added before, named after it.
    void add_amplitude(const std::string& base_code, RangeBound low, RangeBound high) {
        // Copied rather than held by reference because the add below may reallocate entries and
        // leave a reference dangling. The amplitude keeps the base's quantity and parameters and
        // appends "zf" to its code.
        CatalogueEntry b = find(base_code);
        add(base_code + "zf", b.name + "振幅", low, high, b.base, Series::amplitude, b.a, b.b);
    }
    const CatalogueEntry& find(const std::string& code) const {
        // Linear search returning the first match; the builders only pass codes added earlier in
        // index().
        return *std::find_if(entries.begin(), entries.end(),
                             [&](const CatalogueEntry& e) { return e.code == code; });
    }
    std::vector<CatalogueEntry> entries;
};

struct Pair {
    int i, j;
};
// Every ordered pair of positions 1..7 with i > j, once each (21 pairs); {2, 1} yields codes such
// as "xh21".
constexpr Pair kLinePairs[] = {{2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {3, 1},
                               {4, 2}, {5, 3}, {6, 4}, {7, 5}, {4, 1}, {5, 2}, {6, 3},
                               {7, 4}, {5, 1}, {6, 2}, {6, 1}, {7, 3}, {7, 2}, {7, 1}};
// The same pairs minus any that involve position 7 (15 pairs), so line amplitudes exist only
// within the first six positions.
constexpr Pair kLineAmplitudePairs[] = {{2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5},
                                        {3, 1}, {4, 2}, {5, 3}, {6, 4}, {4, 1},
                                        {5, 2}, {6, 3}, {5, 1}, {6, 2}, {6, 1}};

// For example, family "xc" with {5, 3} gives "xc53".
std::string pair_code(const char* family, Pair p) {
    return family + std::to_string(p.i) + std::to_string(p.j);
}

// All plain sums, then all plain differences, then the amplitudes, because the amplitude loops
// find the plain entries by code.
void add_lines(Builder& t) {
    for (Pair p : kLinePairs)
        t.add(pair_code("xh", p), "线和" + std::to_string(p.i) + "_" + std::to_string(p.j), fix(3),
              fix(65), Base::xh, Series::plain, p.i, p.j);
    for (Pair p : kLinePairs)
        t.add(pair_code("xc", p), "线差" + std::to_string(p.i) + "_" + std::to_string(p.j), fix(1),
              fix(32), Base::xc, Series::plain, p.i, p.j);
    // The outermost pair of six carries its common name.
    for (Pair p : kLineAmplitudePairs) {
        CatalogueEntry b = t.find(pair_code("xh", p));
        // Only the pair (6, 1) gets the bracketed tag before the amplitude suffix.
        std::string name = b.name + (p.i == 6 && p.j == 1 ? "(极和)" : "") + "振幅";
        // Amplitudes span 0 up to the plain high: 65 for sums, 32 for differences.
        t.add(b.code + "zf", name, fix(0), fix(65), Base::xh, Series::amplitude, p.i, p.j);
    }
    for (Pair p : kLineAmplitudePairs) {
        CatalogueEntry b = t.find(pair_code("xc", p));
        std::string name = b.name + (p.i == 6 && p.j == 1 ? "(极差)" : "") + "振幅";
        t.add(b.code + "zf", name, fix(0), fix(32), Base::xc, Series::amplitude, p.i, p.j);
    }
}

void add_sums(Builder& t) {
    t.add("f_hz", "副区和值", fix(3), fix(23), Base::f_hz);
    t.add("f_cz", "副区差值", fix(1), fix(11), Base::f_cz);
    t.add_amplitude("f_hz", fix(0), fix(23));
    t.add_amplitude("f_cz", fix(0), fix(11));

    // One row per plain main-area sum; a carries the divisor for cyshe and the remainder class for
    // lhe, and is 0 otherwise.
    struct Sum {
        const char* code;
        const char* name;
        std::int32_t low, high;
        Base base;
        int a;
    };
    static const Sum sums[] = {
        {"z_hz", "主区和值", 30, 180, Base::hz, 0},
        {"z_hw", "主区和尾", 0, 9, Base::hw, 0},
        {"z_wh", "主区尾和", 5, 60, Base::wh, 0},
        {"z_jshe", "主区奇数和", 0, 150, Base::jshe, 0},
        {"z_oshe", "主区偶数和", 0, 140, Base::oshe, 0},
        {"z_zshe", "主区质数和", 0, 150, Base::zshe, 0},
        {"z_hshe", "主区合数和", 0, 160, Base::hshe, 0},
        {"z_dxqdshe", "主区大小区大数和", 0, 150, Base::dxqdshe, 0},
        {"z_dxqxshe", "主区大小区小数和", 0, 80, Base::dxqxshe, 0},
        {"z_dzxqdshe", "主区大中小区大数和", 0, 150, Base::dzxqdshe, 0},
        {"z_dzxqzshe", "主区大中小区中数和", 0, 120, Base::dzxqzshe, 0},
        {"z_dzxqxshe", "主区大中小区小数和", 0, 80, Base::dzxqxshe, 0},
        {"z_c3yshe", "主区除三余数和", 0, 14, Base::cyshe, 3},
        {"z_c4yshe", "主区除四余数和", 0, 21, Base::cyshe, 4},
        {"z_c5yshe", "主区除五余数和", 0, 28, Base::cyshe, 5},
        {"z_0lhe", "主区0路和", 0, 160, Base::lhe, 0},
        {"z_1lhe", "主区1路和", 0, 160, Base::lhe, 1},
        {"z_2lhe", "主区2路和", 0, 160, Base::lhe, 2},
    };
    for (const Sum& s : sums)
        t.add(s.code, s.name, fix(s.low), fix(s.high), s.base, Series::plain, s.a);
    t.add("z_gwhe", "高尾和", fix(0), fix(50), Base::gwhe);

    static const std::pair<const char*, const char*> half_sums[] = {
        {"z_xjhe", "小奇数和值"}, {"z_djhe", "大奇数和值"}, {"z_xohe", "小偶数和值"},
        {"z_dohe", "大偶数和值"}, {"z_xzhe", "小质数和值"}, {"z_dzhe", "大质数和值"},
        {"z_xhhe", "小合数和值"}, {"z_dhhe", "大合数和值"}};
    static const Base half_bases[] = {Base::xjhe, Base::djhe, Base::xohe, Base::dohe,
                                      Base::xzhe, Base::dzhe, Base::xhhe, Base::dhhe};
    // half_sums and half_bases are parallel arrays matched by index k, so an entry added to one
    // needs its partner in the other. The high bound is the highest number times the count, for
    // example 35 * 5 = 175.
    for (std::size_t k = 0; k < std::size(half_sums); ++k)
        t.add(half_sums[k].first, half_sums[k].second, fix(0), {RangeBound::zh_to_times_zhgs, 0},
              half_bases[k]);

    // Each amplitude spans 0 up to its plain high; z_hz, for example, gets 0..180.
    for (const Sum& s : sums)
        t.add_amplitude(s.code, fix(0), fix(s.high));
    // add_amplitude cannot be used here: z_gwgs is only added by add_shapes, which runs later, so
    // find would not see it.
    t.add("z_gwgszf", "主区高尾个数振幅", fix(0), fix(6), Base::gwgs, Series::amplitude);
}

// each calls f for positions 1..7 with code z_numk. Every lambda below is a separate pass, so all
// seven plain codes come before all seven tail codes, and so on.
void add_positions(Builder& t) {
    auto each = [&](auto&& f) {
        for (int k = 1; k <= 7; ++k)
            f(k, "z_num" + std::to_string(k), "红号" + chinese_number(k));
    };
    each([&](int k, const std::string& c, const std::string& n) {
        // Ranges from 1 up to the type's highest main number.
        t.add(c, n, fix(1), zh_to(), Base::num, Series::plain, k);
    });
    each([&](int k, const std::string& c, const std::string& n) {
        t.add(c + "_w", n + "尾数", fix(0), fix(9), Base::num_w, Series::plain, k);
    });
    each([&](int k, const std::string& c, const std::string& n) {
        t.add(c + "zf", n + "振幅", fix(0), zh_to(), Base::num, Series::amplitude, k);
    });
    each([&](int k, const std::string& c, const std::string& n) {
        t.add(c + "yl", n + "遗漏", fix(0), fix(150), Base::num, Series::omission, k);
    });
    each([&](int k, const std::string& c, const std::string& n) {
        t.add(c + "yl_toall", n + "全局遗漏", fix(0), fix(150), Base::num, Series::global_omission,
              k);
    });
    // Omission amplitude exists only for positions 1..5.
    each([&](int k, const std::string& c, const std::string& n) {
        if (k <= 5)
            t.add(c + "ylzf", n + "遗漏振幅", fix(0), fix(150), Base::num,
                  Series::omission_amplitude, k);
    });

    // f_num1's name follows the type (see describe).
    t.add("f_num1", "", fix(1), spec_to(), Base::f_num, Series::plain, 1);
    // Position two of the special area uses fixed 2..12 bounds, while position one follows
    // spec_to.
    t.add("f_num2", "副号二", fix(2), fix(12), Base::f_num, Series::plain, 2);
    t.add("f_num1zf", "蓝号振幅", fix(0), spec_to(), Base::f_num, Series::amplitude, 1);
    t.add("f_num2zf", "副号二振幅", fix(0), fix(12), Base::f_num, Series::amplitude, 2);
    t.add("f_num1yl", "蓝号遗漏", fix(0), fix(150), Base::f_num, Series::omission, 1);
    t.add("f_num2yl", "副号二遗漏", fix(0), fix(150), Base::f_num, Series::omission, 2);
    t.add("f_num1ylzf", "蓝号遗漏振幅", fix(0), fix(150), Base::f_num, Series::omission_amplitude,
          1);
    t.add("f_num2ylzf", "副号二遗漏振幅", fix(0), fix(150), Base::f_num, Series::omission_amplitude,
          2);
}

// Counts mostly span 0 up to the number of main numbers; with six main numbers, zhgs(-1) resolves
// to 5.
void add_shapes(Builder& t) {
    t.add("z_pd", "主区偏度", fix(0), fix(24), Base::pd);
    t.add("z_sd", "主区散度", fix(0), fix(25), Base::sd);
    // With a highest number of 35, the range is 3..32.
    t.add("z_aver", "主区平均值", fix(3), zh_to(-3), Base::aver);
    t.add("z_dsgs", "主区大数个数", fix(0), zhgs(), Base::dsgs);
    t.add("z_jsgs", "主区奇数个数", fix(0), zhgs(), Base::jsgs);
    t.add("z_zsgs", "主区质数个数", fix(0), zhgs(), Base::zsgs);
    t.add("z_cmgs", "主区重码个数", fix(0), zhgs(), Base::cmgs);
    t.add("z_wzgs", "主区尾组个数", fix(2), zhgs(), Base::wzgs);
    t.add("z_lmzs", "主区连码组数", fix(0), zhgs(-1), Base::lmzs);
    t.add("z_nmzs", "主区邻码组数", fix(0), zhgs(), Base::nmzs);
    t.add("z_ac", "主区AC值", fix(0), fix(14), Base::ac);
    t.add("z_zdjj", "主区最大邻位间距", fix(1), zh_to(-1), Base::zdjj);
    t.add("z_zxjj", "主区最小邻位间距", fix(1), fix(5), Base::zxjj);
    t.add("z_jjgs", "主区邻位间距个数", fix(1), zhgs(-1), Base::jjgs);
    t.add("z_gwgs", "高尾个数", fix(0), zhgs(), Base::gwgs);
    t.add("z_jhlx", "奇号连续", fix(0), zhgs(-1), Base::jhlx);
    t.add("z_ohlx", "偶号连续", fix(0), zhgs(-1), Base::ohlx);
    t.add("z_zhlx", "质号连续", fix(0), zhgs(-1), Base::zhlx);
    t.add("z_hhlx", "合号连续", fix(0), zhgs(-1), Base::hhlx);
    t.add("z_maxlh", "最大升序连号", fix(1), zhgs(), Base::maxlh);
    // d runs 3..5 and r runs 0..d-1, giving 12 codes; z_c4y2 is added with a = 4, b = 2.
    for (int d = 3; d <= 5; ++d)
        for (int r = 0; r < d; ++r)
            t.add("z_c" + std::to_string(d) + "y" + std::to_string(r),
                  "除" + std::to_string(d) + "余" + std::to_string(r) + "个数", fix(0), zhgs(),
                  Base::cy, Series::plain, d, r);
    for (int p = 1; p <= 3; ++p)
        t.add("z_3fq_" + std::to_string(p) + "qgs", "三分区的" + chinese_number(p) + "区个数",
              fix(0), zhgs(), Base::fq3, Series::plain, p);
    t.add("z_lwr_lmgs", "冷码个数", fix(0), zhgs(), Base::lwr, Series::plain, 0);
    t.add("z_lwr_wmgs", "温码个数", fix(0), zhgs(), Base::lwr, Series::plain, 1);
    t.add("z_lwr_rmgs", "热码个数", fix(0), zhgs(), Base::lwr, Series::plain, 2);
    t.add("f_aver", "副区平均值", fix(1), fix(12), Base::f_aver);
    t.add("f_pd", "副区偏度", fix(0), fix(15), Base::f_pd);
    t.add("f_sd", "副区散度", fix(0), fix(16), Base::f_sd);

    // Amplitude highs are given explicitly and need not equal the plain ones: z_ac spans 0..14 but
    // its amplitude only 0..6.
    t.add_amplitude("z_pd", fix(0), fix(24));
    t.add_amplitude("z_sd", fix(0), fix(25));
    t.add_amplitude("z_aver", fix(0), fix(33));
    for (const char* c : {"z_dsgs", "z_jsgs", "z_zsgs", "z_cmgs", "z_wzgs", "z_nmzs"})
        t.add_amplitude(c, fix(0), zhgs());
    t.add_amplitude("z_lmzs", fix(0), zhgs(-1));
    t.add_amplitude("z_ac", fix(0), fix(6));
    t.add_amplitude("f_aver", fix(0), fix(12));
    t.add_amplitude("f_pd", fix(0), fix(15));
    t.add_amplitude("f_sd", fix(0), fix(16));
}

// Names come from the table, not the base entry. find needs the bases from add_sums and
// add_shapes, which index() runs first. Order: plain omissions, then z_ylhz, then omission
// amplitudes, then z_ylhzzf.
void add_omissions(Builder& t) {
    struct Om {
        const char* base;
        const char* name;
        std::int32_t high;
    };
    static const Om oms[] = {{"z_pd", "主区偏度", 150},   {"z_sd", "主区散度", 150},
                             {"z_aver", "主区均值", 150}, {"z_wh", "主区尾和", 150},
                             {"z_hz", "主区和值", 500},   {"z_hw", "主区和尾", 50}};
    for (const Om& o : oms) {
        CatalogueEntry b = t.find(o.base);
        // Range 0..high: 500 for z_hz, 50 for z_hw, 150 for the rest.
        t.add(b.code + "yl", std::string(o.name) + "遗漏", fix(0), fix(o.high), b.base,
              Series::omission);
    }
    t.add("z_ylhz", "主区遗漏和值", fix(0), fix(100), Base::ylhz);
    for (const Om& o : oms) {
        CatalogueEntry b = t.find(o.base);
        t.add(b.code + "ylzf", std::string(o.name) + "遗漏振幅", fix(0), fix(o.high), b.base,
              Series::omission_amplitude);
    }
    t.add("z_ylhzzf", "遗漏和值振幅", fix(0), fix(100), Base::ylhz, Series::amplitude);
}

// by_code keys view the strings held in entries, so entries must not change once the map is built.
struct Index {
    std::vector<CatalogueEntry> entries;
    std::unordered_map<std::string_view, std::size_t> by_code;
};

const Index& index() {
    // A function-local static is initialised once, on the first call, and C++ makes that
    // initialisation thread-safe.
    static const Index built = [] {
        Builder t;
        add_lines(t);
        add_sums(t);
        add_positions(t);
        add_shapes(t);
        add_omissions(t);
        Index idx;
        // Entries move in before the map is built, so the views point at strings inside
        // idx.entries, whose buffer a later vector move keeps.
        idx.entries = std::move(t.entries);
        for (std::size_t k = 0; k < idx.entries.size(); ++k)
            idx.by_code.emplace(idx.entries[k].code, k);
        return idx;
    }();
    return built;
}

}  // namespace

// For zh_to_times_zhgs, a highest number of 35 and 5 main numbers with offset 0 give 175.
std::int32_t RangeBound::resolve(const CurrentType& type) const {
    switch (kind) {
        case zhgs:
            return type.cur_zhgs + offset;
        case zh_to:
            return type.cur_zh_to + offset;
        case spec_to:
            return type.cur_spec_to + offset;
        case zh_to_times_zhgs:
            return type.cur_zh_to * type.cur_zhgs + offset;
        // For a fixed bound the offset is the whole value.
        case fixed:
            break;
    }
    return offset;
}

// A reference to the static table, valid for the rest of the program.
const std::vector<CatalogueEntry>& indicator_catalogue() {
    return index().entries;
}

const CatalogueEntry* find_catalogue_entry(std::string_view code) {
    const Index& idx = index();
    auto it = idx.by_code.find(code);
    // The pointer refers to the static entries and stays valid for the program's lifetime.
    return it == idx.by_code.end() ? nullptr : &idx.entries[it->second];
}

bool describe(const CurrentType& type, std::string_view code, IndicatorDescriptor& current) {
    // The code is set before the lookup, so an unknown code still becomes current while name and
    // range keep their previous values.
    current.code = code;
    const CatalogueEntry* e = find_catalogue_entry(code);
    if (!e) return false;
    current.name = e->name;
    // A spec_label equal to "副号" becomes "副号一"; any other label is used as it is.
    if (e->code == "f_num1") current.name = type.spec_label == "副号" ? "副号一" : type.spec_label;
    // Bounds are resolved on every call, so they follow the type passed in rather than the one
    // used at the previous call.
    current.low = e->low.resolve(type);
    current.high = e->high.resolve(type);
    return true;
}

}  // namespace duzuvad
