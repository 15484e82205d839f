/*
 * Classifies indicator values by named analysis components and lays the results out as tables and
 * text grids. A catalogue built once maps each component name to a family and a class count. Any
 * name missing from the catalogue gets no headers and category -1. characteristic_table clamps the
 * requested index range, resolves each component's kind and bounds once, and fills a flat category
 * array with one entry per component per row. When the values shown lie close together, it caches
 * the classes of each distinct value. characteristic_grid turns that table into string rows, and
 * zone_bounds splits an inclusive range into near-equal zones for the zone and size families and
 * for zone_memo.
 */
#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/analysis/indicator_analysis.h"
#include "engine/data/draw_record.h"

namespace duzuvad {
namespace {

// Both the zone components and the remainder components are generated for every part count from 3
// through 15.
constexpr int kFewestParts = 3;
constexpr int kMostParts = 15;

// Indexed by count: entry 0 is never used in a name or a header, and entries 1 to 15 name the
// zones and the part counts.
constexpr std::array<const char*, 16> kNumerals = {"",     "一",   "二",   "三",  "四", "五",
                                                   "六",   "七",   "八",   "九",  "十", "十一",
                                                   "十二", "十三", "十四", "十五"};

enum class Family { tail, parity, prime, size, zones, remainder };

struct Kind {
    Family family = Family::tail;
    // For tail, parity, prime and size, n just repeats the class count.
    int n = 0;  // zones or divisor
};

// Order: the four fixed components, then 三区 to 十五区, then 除三余数 to 除十五余数. First columns run on from
// 1: 尾号 1, 奇偶 11, 质合 13, 小大 15, 三区 17, 四区 20.
std::vector<std::pair<AnalysisComponent, Kind>> make_catalogue() {
    std::vector<std::pair<AnalysisComponent, Kind>> out = {
        {{"尾号", 10, 0}, {Family::tail, 10}},
        {{"奇偶", 2, 0}, {Family::parity, 2}},
        {{"质合", 2, 0}, {Family::prime, 2}},
        {{"小大", 2, 0}, {Family::size, 2}},
    };
    for (int n = kFewestParts; n <= kMostParts; ++n)
        out.push_back({{std::string(kNumerals[static_cast<std::size_t>(n)]) + "区", n, 0},
                       {Family::zones, n}});
    for (int n = kFewestParts; n <= kMostParts; ++n)
        out.push_back({{"除" + std::string(kNumerals[static_cast<std::size_t>(n)]) + "余数", n, 0},
                       {Family::remainder, n}});
    int column = 1;
    for (auto& [component, kind] : out) {
        component.first_column = column;
        column += component.classes;
    }
    return out;
}

const std::vector<std::pair<AnalysisComponent, Kind>>& catalogue() {
    // Built on the first call. Pointers to entries stay valid for the rest of the run.
    static const auto list = make_catalogue();
    return list;
}

const Kind* kind_of(const std::string& name) {
    // Exact name match with a linear search. The returned pointer refers into the static
    // catalogue.
    for (const auto& [component, kind] : catalogue())
        if (component.name == name) return &kind;
    return nullptr;
}

// The first zone whose upper bound reaches v, or -1.
int zone_of(std::int64_t v, const std::vector<std::int64_t>& bounds) {
    // Example with bounds {11,22,33}: 12 falls in zone 1, and 34 gives -1. A value below the
    // range's low end still lands in zone 0, because only upper bounds are kept.
    const auto it = std::lower_bound(bounds.begin(), bounds.end(), v);
    return it == bounds.end() ? -1 : static_cast<int>(it - bounds.begin());
}

// The zone bounds a component needs: its zones, or the two halves for "小大".
std::vector<std::int64_t> bounds_for(const Kind& kind, std::int32_t low, std::int32_t high) {
    if (kind.family == Family::zones) return zone_bounds(low, high, kind.n);
    if (kind.family == Family::size) return zone_bounds(low, high, 2);
    return {};
}

int category_of(const Kind& kind, std::int64_t x, const std::vector<std::int64_t>& bounds) {
    switch (kind.family) {
        case Family::tail:
            // The absolute value makes -23 fall in class 3, like 23.
            return static_cast<int>(std::llabs(x) % 10);
        case Family::parity:
            // Odd maps to 0 and even to 1, the order of the 奇/偶 headers.
            return x % 2 != 0 ? 0 : 1;
        case Family::prime:
            // Every value that is not prime, including 0 and 1, falls in class 1 (合).
            return is_prime(x) ? 0 : 1;
        case Family::size:
            if (bounds.empty()) return -1;
            // Example for 1 to 33: the halves end at {16,33}, so 16 is 小 and 17 is 大.
            return x > bounds[0] ? 1 : 0;
        case Family::zones:
            return zone_of(x, bounds);
        case Family::remainder:
            // Adding n before the second modulo keeps negative values within 0 to n-1. Example: -1
            // with n = 3 gives (-1 + 3) % 3 = 2.
            return static_cast<int>(((x % kind.n) + kind.n) % kind.n);
    }
    return -1;
}

std::string as_text(std::int64_t v) {
    return std::to_string(v);
}

}  // namespace

// Returns each zone's inclusive upper bound in ascending order, or nothing when parts < 1 or low >
// high.
std::vector<std::int64_t> zone_bounds(std::int32_t low, std::int32_t high, int parts) {
    if (parts < 1 || low > high) return {};
    // Computed in 64 bits, so high - low + 1 cannot overflow for any two int32 values.
    const std::int64_t span = std::int64_t{high} - low + 1;
    const std::int64_t size = span / parts;
    const std::int64_t spare = span % parts;
    std::vector<std::int64_t> bounds;
    bounds.reserve(static_cast<std::size_t>(parts));
    std::int64_t b = std::int64_t{low} - 1;
    for (int j = 1; j <= parts; ++j) {
        // The leftover values go one each to the last zones. Example 1 to 33 in 2 parts: size 16,
        // spare 1, bounds {16,33}. With more parts than values, size is 0 and the first zones end
        // below low, so they hold nothing.
        b += size + (parts - j < spare ? 1 : 0);
        bounds.push_back(b);
    }
    return bounds;
}

std::string zone_memo_refusal(std::int32_t low, std::int32_t high, std::optional<int> parts) {
    // Checks in order: range order, then a part count below 1, then one above kMaxZoneCount. Empty
    // text means zone_memo will produce lines.
    if (low > high) return kRangeOrderMessage;
    if (parts && *parts < 1) return kZoneCountMessage;
    if (parts && *parts > kMaxZoneCount) return "分区数不能大于" + std::to_string(kMaxZoneCount);
    return {};
}

std::vector<std::string> zone_memo(std::int32_t low, std::int32_t high, std::optional<int> parts) {
    if (!zone_memo_refusal(low, high, parts).empty()) return {};
    std::vector<std::string> lines;
    // Without a part count, every count from 2 to 15 is described. With one, only that count is.
    const int first = parts ? *parts : 2;
    const int last = parts ? *parts : 15;
    for (int n = first; n <= last; ++n) {
        const std::vector<std::int64_t> b = zone_bounds(low, high, n);
        lines.push_back("(" + std::to_string(n) + "分区的分区设定)");
        // Each zone starts one past the previous bound. Example 1 to 33 in 3 parts: 第1分区<1..11>,
        // 第2分区<12..22>, 第3分区<23..33>. Each count adds a title line, this line and a blank line.
        std::string line = "第1分区<" + as_text(low) + ".." + as_text(b[0]) + ">;  ";
        for (std::size_t j = 1; j < b.size(); ++j)
            line += "第" + std::to_string(j + 1) + "分区<" + as_text(b[j - 1] + 1) + ".." +
                    as_text(b[j]) + ">;  ";
        lines.push_back(std::move(line));
        lines.emplace_back();
    }
    return lines;
}

std::vector<AnalysisComponent> all_analysis_components() {
    // The components keep the first columns assigned in the catalogue.
    std::vector<AnalysisComponent> out;
    for (const auto& entry : catalogue())
        out.push_back(entry.first);
    return out;
}

// Names not in the catalogue are skipped, and a repeated name is kept only the first time. Columns
// run on from 1 in the order given. Example {"奇偶","尾号","奇偶"}: 奇偶 at 1, 尾号 at 3.
tzbpxz_zj1 layout_components(const std::vector<std::string>& names) {
    tzbpxz_zj1 list;
    int column = 1;
    for (const std::string& name : names) {
        const bool repeated =
            std::any_of(list.rows.begin(), list.rows.end(),
                        [&](const AnalysisComponent& c) { return c.name == name; });
        if (repeated) continue;
        for (const auto& entry : catalogue()) {
            if (entry.first.name != name) continue;
            list.rows.push_back({name, entry.first.classes, column});
            column += entry.first.classes;
        }
    }
    return list;
}

std::vector<std::string> component_headers(const AnalysisComponent& component) {
    const Kind* kind = kind_of(component.name);
    if (!kind) return {};
    // Tail and remainder headers are the class numbers 0 to n-1, and zone headers are numerals
    // starting at 一. A name not in the catalogue gets an empty list.
    switch (kind->family) {
        case Family::parity:
            return {"奇", "偶"};
        case Family::prime:
            return {"质", "合"};
        case Family::size:
            return {"小", "大"};
        case Family::zones: {
            std::vector<std::string> out;
            for (int j = 1; j <= kind->n; ++j)
                out.emplace_back(kNumerals[static_cast<std::size_t>(j)]);
            return out;
        }
        case Family::tail:
        case Family::remainder: {
            std::vector<std::string> out;
            for (int j = 0; j < kind->n; ++j)
                out.push_back(std::to_string(j));
            return out;
        }
    }
    return {};
}

int component_category(const AnalysisComponent& component, std::int32_t v, std::int32_t low,
                       std::int32_t high) {
    const Kind* kind = kind_of(component.name);
    if (!kind) return -1;
    // The bounds are recomputed on every call, whereas characteristic_table works them out once
    // per component.
    return category_of(*kind, v, bounds_for(*kind, low, high));
}

int index_of_issue(const AnalysisSeries& series, std::int32_t issue) {
    const auto it = std::find(series.issues.begin(), series.issues.end(), issue);
    return it == series.issues.end() ? -1 : static_cast<int>(it - series.issues.begin());
}

// Covers the last 100 indexes, or all of them when there are fewer. Example: 250 values give {150,
// 249}. An empty series gives {0, -1}.
std::pair<int, int> default_table_range(const AnalysisSeries& series) {
    constexpr int kShown = 100;
    const int last = series.count() - 1;
    return {std::max(0, last - (kShown - 1)), last};
}

CharacteristicTable characteristic_table(const AnalysisSeries& series, const tzbpxz_zj1& components,
                                         int from, int to) {
    CharacteristicTable table;
    table.components = components;
    for (const AnalysisComponent& c : components.rows)
        table.headers.push_back(component_headers(c));
    // Headers are filled even for an empty series, so callers still get the column labels.
    if (series.values.empty()) return table;
    const int last = series.count() - 1;
    // from and to are 0-based indexes into series.values. They are clamped into range and then
    // swapped if reversed.
    from = std::clamp(from, 0, last);
    to = std::clamp(to, 0, last);
    if (from > to) std::swap(from, to);
    // Kinds and zones depend only on the component and the range: found once, not per cell.
    std::vector<const Kind*> kinds;
    std::vector<std::vector<std::int64_t>> bounds;
    for (const AnalysisComponent& c : components.rows) {
        const Kind* kind = kind_of(c.name);
        kinds.push_back(kind);
        bounds.push_back(kind ? bounds_for(*kind, series.low, series.high)
                              : std::vector<std::int64_t>{});
    }
    const std::size_t width = kinds.size();
    auto classes_of = [&](std::int32_t v, int* out) {
        for (std::size_t k = 0; k < width; ++k)
            out[k] = kinds[k] ? category_of(*kinds[k], v, bounds[k]) : -1;
    };
    // Values repeat: when the values shown span little, each one's classes are found once.
    const auto begin = series.values.begin() + from;
    const auto end = series.values.begin() + to + 1;
    const auto [smallest, largest] = std::minmax_element(begin, end);
    const std::int64_t span = std::int64_t{*largest} - *smallest + 1;
    const std::int64_t shown = to - from + 1;
    // Caching by value pays off only when the span is small next to the rows shown. Example: 100
    // rows allow a span of up to 656 values. known holds width classes per offset from the
    // smallest value, and found marks the offsets already filled.
    const bool dense = span <= 4 * shown + 256;
    std::vector<int> known(dense ? static_cast<std::size_t>(span) * width : 0);
    std::vector<char> found(dense ? static_cast<std::size_t>(span) : 0);
    table.rows.resize(static_cast<std::size_t>(shown));
    table.categories.resize(static_cast<std::size_t>(shown) * width);
    for (int i = from; i <= to; ++i) {
        const auto at = static_cast<std::size_t>(i);
        CharacteristicRow& row = table.rows[static_cast<std::size_t>(i - from)];
        // Rows beyond the stored issues get issue 0.
        row.issue = at < series.issues.size() ? series.issues[at] : 0;
        row.value = series.values[at];
        int* out = table.categories.data() + static_cast<std::size_t>(i - from) * width;
        if (!dense) {
            classes_of(row.value, out);
            continue;
        }
        const auto slot = static_cast<std::size_t>(std::int64_t{row.value} - *smallest);
        int* classes = known.data() + slot * width;
        if (!found[slot]) {
            classes_of(row.value, classes);
            found[slot] = 1;
        }
        std::copy(classes, classes + width, out);
    }
    return table;
}

std::vector<std::vector<std::string>> characteristic_grid(const CharacteristicTable& table) {
    // Columns 0 and 1 hold the issue and the value, so component columns are shifted by one.
    // Example: 尾号 at first_column 1 with 10 classes fills grid columns 2 to 11, giving a width of
    // 12.
    int width = 2;
    for (const AnalysisComponent& c : table.components.rows)
        width = std::max(width, c.first_column + c.classes + 1);
    auto blank_row = [&] { return std::vector<std::string>(static_cast<std::size_t>(width)); };
    std::vector<std::vector<std::string>> grid;
    grid.reserve(table.rows.size() + 3);
    auto names = blank_row();
    names[0] = "期号";
    names[1] = "指标值";
    auto headers = blank_row();
    for (std::size_t k = 0; k < table.components.rows.size(); ++k) {
        const AnalysisComponent& c = table.components.rows[k];
        // A component without a column of its own gets no name and no headers.
        if (c.first_column < 1) continue;
        names[static_cast<std::size_t>(c.first_column + 1)] = c.name;
        const auto& h = table.headers[k];
        for (std::size_t j = 0; j < h.size() && static_cast<int>(j) < c.classes; ++j)
            headers[static_cast<std::size_t>(c.first_column + 1) + j] = h[j];
    }
    grid.push_back(names);
    grid.push_back(headers);
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        const CharacteristicRow& r = table.rows[row];
        auto cells = blank_row();
        cells[0] = r.issue == kPredictIssue ? "预测区" : std::to_string(r.issue);
        cells[1] = std::to_string(r.value);
        for (std::size_t k = 0; k < table.components.rows.size(); ++k) {
            const int category = table.category(row, k);
            const AnalysisComponent& c = table.components.rows[k];
            // A category of -1, or one outside the component's classes or headers, leaves the
            // row's cells blank. Otherwise the matched class's header text is placed under that
            // header.
            if (c.first_column < 1 || category < 0 || category >= c.classes ||
                static_cast<std::size_t>(category) >= table.headers[k].size())
                continue;
            cells[static_cast<std::size_t>(c.first_column + 1 + category)] =
                table.headers[k][static_cast<std::size_t>(category)];
        }
        grid.push_back(std::move(cells));
    }
    // The header row is repeated at the end, with 选号区 in column 0. It can be moved because it is
    // not read again.
    headers[0] = "选号区";
    grid.push_back(std::move(headers));
    return grid;
}

}  // namespace duzuvad
