#include "engine/trends/conversions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

namespace duzuvad {

namespace {

const std::vector<ConversionIndicator> kIndicators = {
    {"z_num1", "主号一"},
    {"z_num2", "主号二"},
    {"z_num3", "主号三"},
    {"z_num4", "主号四"},
    {"z_num5", "主号五"},
    {"f_num1", "副号一"},
    {"f_num2", "副号二"},
    {"xc51", "跨度(极差)"},
    {"xh51", "极和"},
    {"z_pd", "偏度"},
    {"z_sd", "散度"},
    {"z_aver", "平均值"},
    {"z_dsgs", "大数个数"},
    {"z_jsgs", "奇数个数"},
    {"z_zsgs", "质数个数"},
    {"z_cmgs", "遗传号个数"},
    {"z_wzgs", "号码组数"},
    {"z_lmzs", "连码组数"},
    {"z_nmzs", "邻码组数"},
    {"z_ac", "AC值"},
    {"z_lwr_lmgs", "冷码个数"},
    {"z_lwr_wmgs", "温码个数"},
    {"z_lwr_rmgs", "热码个数"},
    {"z_3fq_1qgs", "三分区的一区个数"},
    {"z_3fq_2qgs", "三分区的二区个数"},
    {"z_3fq_3qgs", "三分区的三区个数"},
    {"z_c3y0", "除3余0的号码个数"},
    {"z_c3y1", "除3余1的号码个数"},
    {"z_c3y2", "除3余2的号码个数"},
    {"z_c4y0", "除4余0的号码个数"},
    {"z_c4y1", "除4余1的号码个数"},
    {"z_c4y2", "除4余2的号码个数"},
    {"z_c4y3", "除4余3的号码个数"},
    {"z_c5y0", "除5余0的号码个数"},
    {"z_c5y1", "除5余1的号码个数"},
    {"z_c5y2", "除5余2的号码个数"},
    {"z_c5y3", "除5余3的号码个数"},
    {"z_c5y4", "除5余4的号码个数"},
    {"z_zdjj", "最大邻位间距"},
    {"z_zxjj", "最小邻位间距"},
    {"z_jjgs", "邻位间距个数"},
    {"z_hw", "和尾"},
};

constexpr const char* kValueColumn = "指标值";
constexpr const char* kConversionPrefix = "转换";

// Conversions only compare values, so the indicator column is renumbered 0 … d − 1 (ascending);
// a value it never holds becomes d. Every column then fits small position arrays.
class DenseValues {
public:
    explicit DenseValues(const ConversionTable& table) {
        const int rows = table.rows();
        distinct_.reserve(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r)
            distinct_.push_back(table.at(r, 0));
        std::sort(distinct_.begin(), distinct_.end());
        distinct_.erase(std::unique(distinct_.begin(), distinct_.end()), distinct_.end());
        ids_.reserve(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r)
            ids_.push_back(id_of(table.at(r, 0)));
    }
    explicit DenseValues(const std::vector<std::int32_t>& values) : distinct_(values) {
        std::sort(distinct_.begin(), distinct_.end());
        distinct_.erase(std::unique(distinct_.begin(), distinct_.end()), distinct_.end());
        ids_.reserve(values.size());
        for (std::int32_t v : values)
            ids_.push_back(id_of(v));
    }

    std::int32_t id_of(std::int32_t value) const {
        const auto it = std::lower_bound(distinct_.begin(), distinct_.end(), value);
        if (it == distinct_.end() || *it != value) return unseen();
        return static_cast<std::int32_t>(it - distinct_.begin());
    }
    std::int32_t unseen() const { return static_cast<std::int32_t>(distinct_.size()); }
    std::int32_t row(int r) const { return ids_[static_cast<std::size_t>(r)]; }

    // Values of column k stay below unseen() + k + 1 and below the row count + 1.
    std::size_t width(int rows, int columns) const {
        const std::size_t by_values =
            distinct_.size() + static_cast<std::size_t>(std::max(columns, 0)) + 2;
        return std::min(by_values, static_cast<std::size_t>(std::max(rows, 0)) + 2);
    }

private:
    std::vector<std::int32_t> distinct_;
    std::vector<std::int32_t> ids_;
};

// Per-column scratch shared by the list kinds below: a length per column and two arrays of
// `width` entries per column.
class ColumnArrays {
protected:
    ColumnArrays(int columns, std::size_t width, std::int32_t second_fill)
        : width_(width),
          sizes_(static_cast<std::size_t>(std::max(columns, 0)), 0),
          first_(static_cast<std::size_t>(std::max(columns, 0)) * width),
          second_(static_cast<std::size_t>(std::max(columns, 0)) * width, second_fill) {}

    std::int32_t* first(int column) { return first_.data() + column_start(column); }
    std::int32_t* second(int column) { return second_.data() + column_start(column); }
    const std::int32_t* second(int column) const { return second_.data() + column_start(column); }
    bool within(std::int32_t value) const {
        return value >= 0 && static_cast<std::size_t>(value) < width_;
    }

    std::size_t width_;
    std::vector<std::int32_t> sizes_;

private:
    std::size_t column_start(int column) const { return static_cast<std::size_t>(column) * width_; }

    std::vector<std::int32_t> first_;
    std::vector<std::int32_t> second_;
};

// One move-to-front list per column: the rank of a value is how many different values came
// since it last appeared (the list's length when it never did). Positions are kept for every
// value below the width, absent ones holding the list's length, so a rank is one load.
class RecencyLists : ColumnArrays {
public:
    RecencyLists(int columns, std::size_t width) : ColumnArrays(columns, width, 0) {}

    std::int32_t rank(int column, std::int32_t value) const {
        if (!within(value)) return sizes_[static_cast<std::size_t>(column)];
        return second(column)[value];
    }

    // Moves the value to the front; values outside the width are left out (they never occur in
    // tables this file builds).
    void touch(int column, std::int32_t value) {
        if (!within(value)) return;
        std::int32_t* order = first(column);
        std::int32_t* pos = second(column);
        std::int32_t& size = sizes_[static_cast<std::size_t>(column)];
        std::int32_t p = pos[value];
        if (p == size) {
            // A new value: every other absent value now ranks one further.
            for (std::size_t u = 0; u < width_; ++u)
                if (pos[u] == size) pos[u] = size + 1;
            ++size;
        }
        for (std::int32_t i = p; i > 0; --i) {
            const std::int32_t moved = order[i - 1];
            order[i] = moved;
            pos[moved] = i;
        }
        order[0] = value;
        pos[value] = 0;
    }
};

// The table's ranks without moving anything: each column keeps its values in order of first
// appearance with the row they last appeared in, and a value's rank counts the values seen
// since. The count runs over the whole list with no data-dependent branch.
class LastSeenTable : ColumnArrays {
public:
    LastSeenTable(int columns, std::size_t width) : ColumnArrays(columns, width, -1) {}

    // Every value of a column stays below `width` (see DenseValues::width).
    std::int32_t touch(int column, std::int32_t value, std::int32_t row) {
        std::int32_t* times = first(column);
        std::int32_t& slot = second(column)[value];
        std::int32_t& size = sizes_[static_cast<std::size_t>(column)];
        if (slot < 0) {
            slot = size;
            times[size] = row;
            return size++;
        }
        const std::int32_t since = times[slot];
        std::int32_t rank = 0;
        for (std::int32_t i = 0; i < size; ++i)
            rank += times[i] > since ? 1 : 0;
        times[slot] = row;
        return rank;
    }
};

// Recency lists for columns that only ever hold values 0 … 14: a column keeps the rank of each
// of the values 0 … 15 in a byte (absent values holding the list's length). A rank is one byte
// load; a touch adds one to every rank not beyond the touched one, eight bytes per word step.
class PackedLists {
public:
    static constexpr std::int32_t kValues = 15;

    explicit PackedLists(int columns) : ranks_(static_cast<std::size_t>(std::max(columns, 0))) {}

    // Any value 0 … 15; 15 is never held, so it ranks like every absent value.
    std::int32_t rank(int column, std::int32_t value) const {
        return ranks_[static_cast<std::size_t>(column)].byte[value];
    }

    // The value's rank before it moves to the front; at most 15 different values per column.
    std::int32_t touch(int column, std::int32_t value) {
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kTops = 0x8080808080808080;
        std::uint8_t* bytes = ranks_[static_cast<std::size_t>(column)].byte;
        const std::uint8_t rank = bytes[value];
        // Per byte, (0x80 + rank) − x keeps its top bit exactly when x ≤ rank (both ≤ 15).
        const std::uint64_t bound = kOnes * rank | kTops;
        std::uint64_t words[2];
        std::memcpy(words, bytes, sizeof words);
        for (std::uint64_t& w : words)
            w += ((bound - w) & kTops) >> 7;
        std::memcpy(bytes, words, sizeof words);
        bytes[value] = 0;
        return rank;
    }

private:
    struct alignas(16) Ranks {
        std::uint8_t byte[16] = {};
    };

    std::vector<Ranks> ranks_;
};

// The candidates 0 … largest grouped by the value they start from: candidates the table never
// holds all behave alike, so only the first of each group needs following.
struct CandidateStart {
    std::int32_t id = 0;
    std::int32_t first = 0;  // the smallest candidate of the group
};
std::vector<CandidateStart> candidate_starts(const DenseValues& dense, int largest) {
    std::vector<CandidateStart> starts;
    for (std::int32_t x = 0; x <= largest; ++x) {
        const std::int32_t id = dense.id_of(x);
        const bool known = std::any_of(starts.begin(), starts.end(),
                                       [id](const CandidateStart& s) { return s.id == id; });
        if (!known) starts.push_back({id, x});
    }
    return starts;
}

// Counts distinct values in one column while scanning upward; a stamp per scan avoids clearing.
class LiteralScanner {
public:
    explicit LiteralScanner(std::size_t width) : stamp_(width, 0) {}

    // Scans rows from `from` up to 0 in the column `cell(row)` gives; the number of different
    // values met before the first row holding `value`.
    template <typename Cell>
    std::int32_t rank(int from, std::int32_t value, const Cell& cell) {
        ++generation_;
        std::int32_t distinct = 0;
        for (int r = from; r >= 0; --r) {
            const std::int32_t v = cell(r);
            if (v == value) return distinct;
            if (static_cast<std::size_t>(v) >= stamp_.size())
                stamp_.resize(static_cast<std::size_t>(v) + 1, 0);
            auto& seen = stamp_[static_cast<std::size_t>(v)];
            if (seen != generation_) {
                seen = generation_;
                ++distinct;
            }
        }
        return distinct;
    }

private:
    std::vector<std::uint32_t> stamp_;
    std::uint32_t generation_ = 0;
};

void add_killed(std::vector<KilledValue>& killed, std::int32_t value) {
    for (KilledValue& k : killed)
        if (k.value == value) {
            ++k.count;
            return;
        }
    killed.push_back({value, 1});
}

bool killed_holds(const std::vector<KilledValue>& killed, std::int32_t value) {
    return std::any_of(killed.begin(), killed.end(),
                       [value](const KilledValue& k) { return k.value == value; });
}

// Columns are recorded in ascending order already; the killed values need ordering.
void finish_kill(ConversionKill& kill) {
    const auto by_value = [](const KilledValue& a, const KilledValue& b) {
        return a.value < b.value;
    };
    std::sort(kill.absolute.begin(), kill.absolute.end(), by_value);
    std::sort(kill.ordinary.begin(), kill.ordinary.end(), by_value);
}

void record_kill(ConversionKill& kill, int run, int column, std::int32_t value) {
    if (run == 3) {
        add_killed(kill.absolute, value);
        kill.absolute_columns.push_back(column);
    } else {
        add_killed(kill.ordinary, value);
        kill.ordinary_columns.push_back(column);
    }
}

// The verdict of row r's kill against row r + 1's indicator value.
void judge(const ConversionTable& table, int r, ConversionKill& kill, ConversionKillRun& run) {
    if (r + 1 >= table.rows()) return;
    const std::int32_t actual = table.at(r + 1, 0);
    kill.right = !killed_holds(kill.absolute, actual) && !killed_holds(kill.ordinary, actual);
    ++run.judged;
    if (*kill.right) ++run.right;
}

std::string killed_text(const std::vector<KilledValue>& killed) {
    std::string text;
    for (const KilledValue& k : killed)
        text += std::to_string(k.value) + "(" + std::to_string(k.count) + "),";
    return text;
}

std::string columns_text(const std::vector<int>& columns) {
    std::string text;
    for (int c : columns)
        text += std::to_string(c) + ",";
    return text;
}

}  // namespace

const std::vector<ConversionIndicator>& conversion_indicators() {
    return kIndicators;
}

std::vector<std::string> conversion_indicator_items() {
    std::vector<std::string> items;
    items.reserve(kIndicators.size());
    for (const ConversionIndicator& i : kIndicators) {
        std::string code = i.code;
        const std::size_t width = code == "z_hw" ? 24 : 20;
        if (code.size() < width) code.append(width - code.size(), ' ');
        items.push_back(code + i.name);
    }
    return items;
}

std::string conversion_item_code(const std::string& item) {
    return item.substr(0, item.find(' '));
}

std::vector<std::string> conversion_column_names(int levels) {
    std::vector<std::string> names{kValueColumn};
    for (int k = 1; k <= levels; ++k)
        names.push_back(kConversionPrefix + std::to_string(k));
    return names;
}

std::optional<int> conversion_column_of(const std::string& name) {
    if (name == kValueColumn) return 0;
    const std::string prefix = kConversionPrefix;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 3 || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int k = std::stoi(digits);
    if (k < 1 || k > kConversionLevels) return std::nullopt;
    return k;
}

ConversionTable::ConversionTable(int rows, int levels)
    : rows_(std::max(rows, 0)),
      levels_(std::max(levels, 0)),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(levels_ + 1), 0) {}

ConversionTable conversion_table(const std::vector<std::int32_t>& values, int levels) {
    const int rows = static_cast<int>(values.size());
    ConversionTable table(rows, levels);
    levels = table.levels();
    const DenseValues dense(values);
    for (int r = 0; r < rows; ++r)
        table.at(r, 0) = values[static_cast<std::size_t>(r)];
    // A column never holds more different values than the one before it, so with at most 15
    // indicator values every column fits the byte ranks.
    if (dense.unseen() <= PackedLists::kValues) {
        PackedLists lists(levels);
        for (int r = 0; r < rows; ++r) {
            std::int32_t* row = &table.at(r, 0);
            std::int32_t v = dense.row(r);
            for (int k = 0; k < levels; ++k) {
                v = lists.touch(k, v);
                row[k + 1] = v;
            }
        }
        return table;
    }
    LastSeenTable lists(levels, dense.width(rows, levels));
    // A band of lists at a time walks all rows, so the band's lists stay in the first-level cache.
    constexpr int kBand = 16;
    for (int k0 = 0; k0 < levels; k0 += kBand) {
        const int k1 = std::min(levels, k0 + kBand);
        for (int r = 0; r < rows; ++r) {
            std::int32_t* row = &table.at(r, 0);
            std::int32_t v = k0 == 0 ? dense.row(r) : row[k0];
            for (int k = k0; k < k1; ++k) {
                v = lists.touch(k, v, r);
                row[k + 1] = v;
            }
        }
    }
    return table;
}

ConversionTable conversion_table_literal(const std::vector<std::int32_t>& values, int levels) {
    const int rows = static_cast<int>(values.size());
    ConversionTable table(rows, levels);
    levels = table.levels();
    const DenseValues dense(values);
    LiteralScanner scanner(dense.width(rows, levels));
    for (int r = 0; r < rows; ++r) {
        table.at(r, 0) = values[static_cast<std::size_t>(r)];
        for (int k = 1; k <= levels; ++k) {
            if (k == 1) {
                table.at(r, 1) =
                    scanner.rank(r - 1, dense.row(r), [&dense](int row) { return dense.row(row); });
            } else {
                const int column = k - 1;
                table.at(r, k) =
                    scanner.rank(r - 1, table.at(r, column),
                                 [&table, column](int row) { return table.at(row, column); });
            }
        }
    }
    return table;
}

int largest_candidate(const ConversionTable& table) {
    std::int32_t largest = -1;
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c)
            largest = std::max(largest, table.at(r, c));
    return std::max(40, largest + 1);
}

std::vector<std::int32_t> values_for_conversion(const ConversionTable& table, int column,
                                                const std::vector<std::int32_t>& wanted,
                                                std::optional<int> last) {
    std::vector<std::int32_t> found;
    if (column < 0 || column > table.levels()) return found;
    const int largest = largest_candidate(table);
    if (column == 0) {
        for (std::int32_t w : wanted)
            if (w >= 0 && w <= largest) found.push_back(w);
        return found;
    }
    const int last_row = std::clamp(last.value_or(table.rows() - 1), -1, table.rows() - 1);
    const DenseValues dense(table);
    RecencyLists lists(column, dense.width(table.rows(), table.levels()));
    for (int r = 0; r <= last_row; ++r) {
        lists.touch(0, dense.row(r));
        for (int k = 1; k < column; ++k)
            lists.touch(k, table.at(r, k));
    }
    const std::vector<CandidateStart> starts = candidate_starts(dense, largest);
    std::vector<std::int32_t> reached;
    reached.reserve(starts.size());
    for (const CandidateStart& s : starts) {
        std::int32_t c = s.id;
        for (int k = 0; k < column; ++k)
            c = lists.rank(k, c);
        reached.push_back(c);
    }
    for (std::int32_t w : wanted)
        for (std::size_t i = 0; i < starts.size(); ++i)
            if (reached[i] == w) {
                found.push_back(starts[i].first);
                break;
            }
    return found;
}

std::string values_text(const std::vector<std::int32_t>& values) {
    std::string text;
    for (std::int32_t v : values)
        text += std::to_string(v) + " ";
    return text;
}

std::optional<int> ConversionKillRun::percent() const {
    if (judged <= 0) return std::nullopt;
    return right * 100 / judged;
}

namespace {

// Moves the counted groups into a killed list and clears the counts.
void collect_killed(const std::vector<CandidateStart>& starts, std::vector<int>& counts,
                    std::vector<KilledValue>& killed) {
    for (std::size_t i = 0; i < starts.size(); ++i)
        if (counts[i] > 0) {
            killed.push_back({starts[i].first, counts[i]});
            counts[i] = 0;
        }
}

// The first of the n candidate groups whose chain holds the value; n when none does.
template <typename Chain>
std::size_t first_reaching(const Chain& chain, std::size_t n, std::int32_t value) {
    if constexpr (std::is_same_v<Chain, std::vector<std::int32_t>>) {
        return static_cast<std::size_t>(std::find(chain.begin(), chain.end(), value) -
                                        chain.begin());
    } else {
        // A bit per group; spare places stay beyond n.
        unsigned hits = 1u << n;
        for (std::size_t i = 0; i < chain.size(); ++i)
            hits |= (chain[i] == value ? 1u : 0u) << i;
        return static_cast<std::size_t>(std::countr_zero(hits));
    }
}

// The fast kill over any list kind with touch(column, value) and rank(column, value). Chain holds
// one value per candidate group: a vector, or a short array the compiler keeps in registers
// (spare places start at the absent value 15 and never count as a group).
template <typename Chain, typename Lists>
ConversionKillRun kill_with(Lists& lists, const ConversionTable& table, const DenseValues& dense,
                            int first, int last, const Progress& progress) {
    ConversionKillRun run;
    const int rows = table.rows();
    const std::vector<CandidateStart> starts = candidate_starts(dense, largest_candidate(table));
    std::vector<int> runs(static_cast<std::size_t>(last) + 1, 0);
    std::vector<int> killing(static_cast<std::size_t>(last) + 1, 0);
    Chain chain{};
    if constexpr (std::is_same_v<Chain, std::vector<std::int32_t>>)
        chain.resize(starts.size());
    else
        chain.fill(PackedLists::kValues);
    // How many columns killed each candidate group in the current row.
    std::vector<int> absolute(starts.size(), 0);
    std::vector<int> ordinary(starts.size(), 0);
    ConversionKill kill;
    run.kills.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        if (last > 0) lists.touch(0, dense.row(r));
        for (int k = 1; k < last; ++k)
            lists.touch(k, table.at(r, k));
        // Runs and the columns that kill, without a branch per column: equal values in
        // random order defeat branch prediction.
        int killing_columns = 0;
        for (int k = first; k <= last; ++k) {
            int& j = runs[static_cast<std::size_t>(k)];
            const int same = r > 0 && table.at(r - 1, k) == table.at(r, k) ? 1 : 0;
            j = same * j + 1;
            killing[static_cast<std::size_t>(killing_columns)] = k;
            killing_columns += j == 2 || j == 3 ? 1 : 0;
        }
        // One scratch kill keeps its capacity from row to row; the stored copy is exact.
        kill.absolute.clear();
        kill.ordinary.clear();
        kill.absolute_columns.clear();
        kill.ordinary_columns.clear();
        kill.right.reset();
        if (killing_columns > 0) {
            for (std::size_t i = 0; i < starts.size(); ++i)
                chain[i] = starts[i].id;
            int level = 0;
            for (int t = 0; t < killing_columns; ++t) {
                const int k = killing[static_cast<std::size_t>(t)];
                for (; level < k; ++level)
                    for (std::int32_t& c : chain)
                        c = lists.rank(level, c);
                const std::size_t i = first_reaching(chain, starts.size(), table.at(r, k));
                if (i == starts.size()) continue;
                const bool three = runs[static_cast<std::size_t>(k)] == 3;
                ++(three ? absolute : ordinary)[i];
                (three ? kill.absolute_columns : kill.ordinary_columns).push_back(k);
            }
            // The groups run in ascending order of their first candidate, and the columns
            // were met in ascending order, so nothing needs sorting.
            collect_killed(starts, absolute, kill.absolute);
            collect_killed(starts, ordinary, kill.ordinary);
        }
        judge(table, r, kill, run);
        run.kills.push_back(kill);
        if (progress && !progress(r + 1, rows)) {
            run.stopped = true;
            break;
        }
    }
    return run;
}

constexpr std::size_t kShortChain = 8;

// Whether the columns the kill's lists follow fit packed lists: at most 15 indicator values,
// and conversions that stay below both 15 and the width the wide lists keep.
bool fits_packed(const ConversionTable& table, const DenseValues& dense, int last) {
    if (dense.unseen() > PackedLists::kValues) return false;
    const auto limit = static_cast<std::int32_t>(
        std::min<std::size_t>(PackedLists::kValues, dense.width(table.rows(), table.levels())));
    for (int r = 0; r < table.rows(); ++r)
        for (int k = 1; k < last; ++k)
            if (table.at(r, k) < 0 || table.at(r, k) >= limit) return false;
    return true;
}

}  // namespace

ConversionKillRun conversion_kill(const ConversionTable& table, int first, int last,
                                  const Progress& progress) {
    first = std::max(first, 1);
    last = std::max(std::min(last, table.levels()), 0);
    const DenseValues dense(table);
    if (fits_packed(table, dense, last)) {
        PackedLists lists(last);
        // The candidate groups are the indicator's values and one for all others.
        if (static_cast<std::size_t>(dense.unseen()) < kShortChain)
            return kill_with<std::array<std::int32_t, kShortChain>>(lists, table, dense, first,
                                                                    last, progress);
        return kill_with<std::vector<std::int32_t>>(lists, table, dense, first, last, progress);
    }
    RecencyLists lists(last, dense.width(table.rows(), table.levels()));
    return kill_with<std::vector<std::int32_t>>(lists, table, dense, first, last, progress);
}

ConversionKillRun conversion_kill_literal(const ConversionTable& table, int first, int last) {
    ConversionKillRun run;
    const int rows = table.rows();
    first = std::max(first, 1);
    last = std::min(last, table.levels());
    const DenseValues dense(table);
    const int largest = largest_candidate(table);
    LiteralScanner scanner(dense.width(rows, table.levels()));
    run.kills.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        ConversionKill kill;
        for (int k = first; k <= last; ++k) {
            const std::int32_t v = table.at(r, k);
            int j = 0;
            while (r - j >= 0 && table.at(r - j, k) == v)
                ++j;
            if (j != 2 && j != 3) continue;
            for (std::int32_t x = 0; x <= largest; ++x) {
                std::int32_t c =
                    scanner.rank(r, dense.id_of(x), [&dense](int row) { return dense.row(row); });
                for (int level = 2; level <= k; ++level) {
                    const int column = level - 1;
                    c = scanner.rank(r, c,
                                     [&table, column](int row) { return table.at(row, column); });
                }
                if (c == v) {
                    record_kill(kill, j, k, x);
                    break;
                }
            }
        }
        finish_kill(kill);
        judge(table, r, kill, run);
        run.kills.push_back(std::move(kill));
    }
    return run;
}

std::string kill_values_text(const ConversionKill& kill) {
    return "绝杀：" + killed_text(kill.absolute) + "普杀：" + killed_text(kill.ordinary);
}

std::string kill_columns_text(const ConversionKill& kill) {
    return "绝杀位置：" + columns_text(kill.absolute_columns) + "普杀位置：" +
           columns_text(kill.ordinary_columns);
}

std::string kill_verdict_text(const ConversionKill& kill) {
    return kill.right.value_or(false) ? "正确" : "";
}

std::string kill_percent_text(const ConversionKillRun& run) {
    const std::optional<int> p = run.percent();
    return p ? std::to_string(*p) + "%" : std::string();
}

}  // namespace duzuvad
