/*
 * Serializes the main and special filter conditions to and from a file of fixed-size records. Each
 * condition has a 1-based slot of kConditionRecordBytes bytes. RecordWriter puts fields at fixed
 * offsets as little-endian 32-bit integers, 64-bit doubles and GBK text, and RecordReader reads
 * them back, clipping counts and ignoring slots beyond the file's whole records. Decoding resets
 * the target first, so anything absent from a short file keeps its reset value. The load functions
 * report a partial file as a success that carries a warning message.
 */
#include "engine/filter/condition_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"

namespace duzuvad {
namespace {

// Field offsets inside a record.
constexpr std::size_t kText = 0;
// The text field fills bytes 0..200; at most 200 bytes are written, so the zeroed last byte can
// end it.
constexpr std::size_t kTextBytes = 201;
constexpr std::size_t kEntryCount = 201;
constexpr std::size_t kEnabled = 205;
constexpr std::size_t kNumberCount = 209;
// The numbers array runs from 213 to 409, room for 49 integers, hence kMaxGroupNumbers.
constexpr std::size_t kNumbers = 213;
constexpr std::size_t kValueCount = 409;
constexpr std::size_t kValues = 413;
// kLow and kHigh hold 8-byte doubles; the tolerance flag follows at 8433.
constexpr std::size_t kLow = 8417;
constexpr std::size_t kHigh = 8425;
constexpr std::size_t kTolerance = 8433;
constexpr int kMaxGroupNumbers = 49;

// A table of records being written; fields a slot does not use stay zero.
class RecordWriter {
public:
    // The buffer starts zeroed, so every field left unwritten reads back as 0 or false.
    explicit RecordWriter(int records)
        : bytes_(static_cast<std::size_t>(records) * kConditionRecordBytes, '\0') {}
    void i32(int slot, std::size_t offset, std::int32_t v) {
        // Bytes are written low first whatever the host order, matching RecordReader.
        auto u = static_cast<std::uint32_t>(v);
        char* p = at(slot, offset);
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    // True is stored as −1; the reader takes any nonzero value as true.
    void boolean(int slot, std::size_t offset, bool v) { i32(slot, offset, v ? -1 : 0); }
    void real(int slot, std::size_t offset, double v) {
        auto u = std::bit_cast<std::uint64_t>(v);
        char* p = at(slot, offset);
        for (int i = 0; i < 8; ++i)
            p[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    void text(int slot, const std::string& utf8) {
        std::string gbk = utf8_to_gbk(utf8);
        // Cut at a GBK character boundary within 200 bytes so no double-byte character is split.
        std::string_view cut = gbk_prefix(gbk, kTextBytes - 1);
        std::memcpy(at(slot, kText), cut.data(), cut.size());
    }
    void values(int slot, const ValueList& values) {
        // Longer lists are truncated, and the stored count is the number actually written.
        int m = std::min(static_cast<int>(values.size()), kMaxValues);
        i32(slot, kValueCount, m);
        for (int i = 0; i < m; ++i)
            i32(slot, kValues + 4 * static_cast<std::size_t>(i),
                values[static_cast<std::size_t>(i)]);
    }
    void numbers(int slot, const std::vector<int>& numbers) {
        int n = std::min(static_cast<int>(numbers.size()), kMaxGroupNumbers);
        i32(slot, kNumberCount, n);
        for (int i = 0; i < n; ++i)
            i32(slot, kNumbers + 4 * static_cast<std::size_t>(i),
                numbers[static_cast<std::size_t>(i)]);
    }
    // Number j's flag is stored as j or 0 at kNumbers + 4·(j−1), sharing the numbers array. Only j
    // inside the span clipped to 1..kMaxNumber is written.
    void flags(int slot, const NumberFlags& flags, NumberSpan span) {
        for (int j = std::max(span.from, 1); j <= std::min(span.top, kMaxNumber); ++j)
            i32(slot, kNumberCount + 4 * static_cast<std::size_t>(j),
                flags[static_cast<std::size_t>(j)] ? j : 0);
    }
    // Empty bounds are written as NaN, so a half-typed range survives a save.
    void bound(int slot, std::size_t offset, std::optional<double> v) {
        real(slot, offset, v ? *v : std::numeric_limits<double>::quiet_NaN());
    }
    // Moves the bytes out, leaving the writer empty.
    std::string take() { return std::move(bytes_); }

private:
    // Slots are 1-based.
    char* at(int slot, std::size_t offset) {
        return bytes_.data() + static_cast<std::size_t>(slot - 1) * kConditionRecordBytes + offset;
    }
    std::string bytes_;
};

// The whole records of a file; reading a record beyond them is never asked for.
class RecordReader {
public:
    // Only whole records count, capped at max_records; trailing partial bytes are ignored.
    explicit RecordReader(std::string_view bytes, int max_records)
        : bytes_(bytes),
          records_(static_cast<int>(std::min<std::size_t>(
              bytes.size() / kConditionRecordBytes, static_cast<std::size_t>(max_records)))) {}
    int records() const { return records_; }
    bool has(int slot) const { return slot >= 1 && slot <= records_; }
    std::int32_t i32(int slot, std::size_t offset) const { return get_i32(at(slot, offset)); }
    bool boolean(int slot, std::size_t offset) const { return i32(slot, offset) != 0; }
    double real(int slot, std::size_t offset) const {
        std::uint64_t u = 0;
        const char* p = at(slot, offset);
        for (int i = 0; i < 8; ++i)
            u |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        return std::bit_cast<double>(u);
    }
    std::optional<double> bound(int slot, std::size_t offset) const {
        double v = real(slot, offset);
        // NaN (an empty bound) and infinities both read as no bound.
        if (!std::isfinite(v)) return std::nullopt;
        return v;
    }
    std::string text(int slot) const {
        std::string_view raw(at(slot, kText), kTextBytes);
        // Text ends at the first NUL; without one it is cut to a GBK prefix of 200 bytes.
        std::size_t end = raw.find('\0');
        if (end == std::string_view::npos)
            raw = gbk_prefix(raw, kTextBytes - 1);
        else
            raw = raw.substr(0, end);
        return gbk_to_utf8(raw);
    }
    ValueList values(int slot) const {
        // Clamping keeps a negative or oversized count from a damaged record from driving the
        // loop.
        int m = std::clamp(i32(slot, kValueCount), 0, kMaxValues);
        ValueList out;
        for (int i = 0; i < m; ++i)
            out.push_back(i32(slot, kValues + 4 * static_cast<std::size_t>(i)));
        return normalized_values(out);
    }
    std::vector<int> numbers(int slot, int lo, int hi) const {
        // Values outside lo..hi are dropped, and the rest are sorted and deduplicated; a stored 5,
        // 3, 5, 60 with hi 49 reads back as 3, 5.
        int n = std::clamp(i32(slot, kNumberCount), 0, kMaxGroupNumbers);
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            int v = i32(slot, kNumbers + 4 * static_cast<std::size_t>(i));
            if (v >= lo && v <= hi) out.push_back(v);
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    void flags(int slot, NumberFlags& flags, NumberSpan span) const {
        for (int j = std::max(span.from, 1); j <= std::min(span.top, kMaxNumber); ++j)
            flags[static_cast<std::size_t>(j)] =
                i32(slot, kNumberCount + 4 * static_cast<std::size_t>(j)) != 0;
    }
    // A count kept as a real, rounded and clipped to the list's capacity.
    int real_count(int slot, int capacity) const {
        // The count is a double at kLow, written that way by encode_main_conditions. For example,
        // 3.6 reads as 4, NaN reads as 0, and values above capacity read as capacity.
        double v = real(slot, kLow);
        if (!std::isfinite(v)) return 0;
        return static_cast<int>(std::clamp(std::round(v), 0.0, static_cast<double>(capacity)));
    }

private:
    const char* at(int slot, std::size_t offset) const {
        return bytes_.data() + static_cast<std::size_t>(slot - 1) * kConditionRecordBytes + offset;
    }
    std::string_view bytes_;
    int records_;
};

std::optional<int> whole_bound(std::optional<double> v) {
    if (!v) return std::nullopt;
    // Clamping to ±1e9 keeps the cast to int in range.
    double r = std::clamp(std::round(*v), -1e9, 1e9);
    return static_cast<int>(r);
}

// The group slot holds the enabled flag and the entry count, and entry k occupies slot group_slot
// + k. The count is written even when the group is off, but the entries are written only when it
// is on.
void write_custom(RecordWriter& w, int group_slot, bool enabled, const CustomList& list) {
    w.boolean(group_slot, kEnabled, enabled);
    w.i32(group_slot, kEntryCount, list.size());
    if (!enabled) return;
    for (int k = 1; k <= list.size(); ++k) {
        const CustomEntry& e = list.entries()[static_cast<std::size_t>(k - 1)];
        w.text(group_slot + k, e.formula);
        w.values(group_slot + k, e.values);
        w.boolean(group_slot + k, kTolerance, e.tolerant);
    }
}

void read_custom(const RecordReader& r, int group_slot, bool& enabled, CustomList& list) {
    if (!r.has(group_slot)) return;
    enabled = r.boolean(group_slot, kEnabled);
    std::vector<CustomEntry> entries;
    if (enabled) {
        // The count is clipped to the list's capacity, and reading stops early at the first slot
        // the file lacks.
        int count = std::clamp(r.i32(group_slot, kEntryCount), 0, list.capacity());
        for (int k = 1; k <= count && r.has(group_slot + k); ++k) {
            CustomEntry e{r.text(group_slot + k),
                          r.values(group_slot + k),
                          r.boolean(group_slot + k, kTolerance),
                          {}};
            e.line = custom_loaded_line(e);
            entries.push_back(std::move(e));
        }
    }
    // Loaded even when disabled, which leaves the list empty.
    list.load(std::move(entries));
}

void write_total(RecordWriter& w, int slot, const TotalTolerance& t) {
    w.boolean(slot, kEnabled, t.enabled);
    // The range of the total tolerance uses the first two integers of the numbers array.
    w.i32(slot, kNumbers, t.from);
    w.i32(slot, kNumbers + 4, t.to);
}

void read_total(const RecordReader& r, int slot, TotalTolerance& t) {
    if (!r.has(slot)) return;
    t.enabled = r.boolean(slot, kEnabled);
    // When disabled, from and to keep their reset values.
    if (t.enabled) {
        t.from = r.i32(slot, kNumbers);
        t.to = r.i32(slot, kNumbers + 4);
    }
}

ConditionFileResult read_failure(const std::filesystem::path& file) {
    return {false, "无法读取文件 " + file.string()};
}

ConditionFileResult after_load(std::size_t size, int read, int expected) {
    ConditionFileResult r{true, {}};
    // Fewer records than expected or trailing bytes still load with ok = true, but a message is
    // set.
    if (read < expected || size % kConditionRecordBytes != 0)
        r.message = "条件文件不完整，只载入了" + std::to_string(read) + "条记录";
    return r;
}

}  // namespace

std::string encode_main_conditions(const FilterConditions& c, NumberSpan numbers) {
    RecordWriter w(kMainSlotCount);
    for (const ConditionSlot& row : main_condition_slots()) {
        const ValueCondition& v = c.condition(row.slot);
        w.boolean(row.slot, kEnabled, v.enabled);
        // A disabled slot stores only its false flag.
        if (!v.enabled) continue;
        if (main_slot_kind(row.slot) == SlotKind::range) {
            w.bound(row.slot, kLow, v.from ? std::optional<double>(*v.from) : std::nullopt);
            w.bound(row.slot, kHigh, v.to ? std::optional<double>(*v.to) : std::nullopt);
        } else {
            w.values(row.slot, v.values);
        }
        w.boolean(row.slot, kTolerance, v.tolerant);
    }
    write_custom(w, kCustomGroupSlot, c.custom_enabled, c.custom);
    w.flags(kSelectableSlot, c.selectable(), numbers);
    w.flags(kBankerSlot, c.bankers(), numbers);
    w.boolean(kNoHistorySlot, kEnabled, c.no_history);
    w.boolean(kNoEqualGapsSlot, kEnabled, c.no_equal_gaps);
    w.boolean(kNoSpecialRunsSlot, kEnabled, c.no_special_runs);
    write_total(w, kTotalToleranceSlot, c.total);

    w.boolean(kSelfGroupSlot, kEnabled, c.self_enabled);
    // The entry count is stored as a double at kLow, and read back through real_count.
    w.real(kSelfGroupSlot, kLow, static_cast<double>(c.self_sets().size()));
    if (c.self_enabled) {
        for (std::size_t k = 1; k <= c.self_sets().size(); ++k) {
            const SelfSetEntry& e = c.self_sets()[k - 1];
            int slot = self_entry_slot(static_cast<int>(k));
            w.numbers(slot, e.numbers);
            w.values(slot, e.counts);
            w.boolean(slot, kTolerance, e.tolerant);
        }
    }
    w.boolean(kTailGroupSlot, kEnabled, c.tail_enabled);
    w.real(kTailGroupSlot, kLow, static_cast<double>(c.tails().size()));
    if (c.tail_enabled) {
        for (std::size_t k = 1; k <= c.tails().size(); ++k) {
            const TailEntry& e = c.tails()[k - 1];
            int slot = tail_entry_slot(static_cast<int>(k));
            w.numbers(slot, e.digits);
            w.values(slot, e.counts);
            w.boolean(slot, kTolerance, e.tolerant);
            // count_once is stored as 1.0 or 0.0; the reader takes anything above 0.5 as set.
            w.real(slot, kHigh, e.count_once ? 1.0 : 0.0);
        }
    }
    return w.take();
}

int decode_main_conditions(std::string_view bytes, FilterConditions& c, NumberSpan numbers) {
    RecordReader r(bytes, kMainSlotCount);
    // Reset first so that slots that are missing or disabled fall back to defaults.
    c.reset();
    for (const ConditionSlot& row : main_condition_slots()) {
        if (!r.has(row.slot) || !r.boolean(row.slot, kEnabled)) continue;
        c.set_enabled(row.slot, true);
        if (main_slot_kind(row.slot) == SlotKind::range) {
            // Stored bounds are rounded to whole numbers for the main page's range slots.
            c.set_bounds(row.slot, whole_bound(r.bound(row.slot, kLow)),
                         whole_bound(r.bound(row.slot, kHigh)));
        } else {
            c.set_values(row.slot, r.values(row.slot));
        }
        c.set_tolerant(row.slot, r.boolean(row.slot, kTolerance));
    }
    read_custom(r, kCustomGroupSlot, c.custom_enabled, c.custom);
    if (r.has(kSelectableSlot)) {
        // Starting from the current flags keeps numbers outside the span at their reset values.
        NumberFlags f = c.selectable();
        r.flags(kSelectableSlot, f, numbers);
        c.set_selectable(f);
    }
    if (r.has(kBankerSlot)) {
        NumberFlags f = c.bankers();
        r.flags(kBankerSlot, f, numbers);
        c.set_bankers(f, kMaxNumber);
    }
    if (r.has(kNoHistorySlot)) c.no_history = r.boolean(kNoHistorySlot, kEnabled);
    if (r.has(kNoEqualGapsSlot)) c.no_equal_gaps = r.boolean(kNoEqualGapsSlot, kEnabled);
    if (r.has(kNoSpecialRunsSlot)) c.no_special_runs = r.boolean(kNoSpecialRunsSlot, kEnabled);
    read_total(r, kTotalToleranceSlot, c.total);

    if (r.has(kSelfGroupSlot)) {
        c.self_enabled = r.boolean(kSelfGroupSlot, kEnabled);
        std::vector<SelfSetEntry> entries;
        // A disabled group reads no entries and loads an empty list.
        int count = c.self_enabled ? r.real_count(kSelfGroupSlot, kMaxSelfEntries) : 0;
        for (int k = 1; k <= count && r.has(self_entry_slot(k)); ++k) {
            int slot = self_entry_slot(k);
            SelfSetEntry e{
                r.numbers(slot, 1, kMaxNumber), r.values(slot), r.boolean(slot, kTolerance), {}};
            e.line = self_set_loaded_line(e);
            entries.push_back(std::move(e));
        }
        c.load_self_sets(std::move(entries));
    }
    if (r.has(kTailGroupSlot)) {
        c.tail_enabled = r.boolean(kTailGroupSlot, kEnabled);
        std::vector<TailEntry> entries;
        int count = c.tail_enabled ? r.real_count(kTailGroupSlot, kMaxTailEntries) : 0;
        for (int k = 1; k <= count && r.has(tail_entry_slot(k)); ++k) {
            int slot = tail_entry_slot(k);
            double once = r.real(slot, kHigh);
            // Tail digits are limited to 0..9, and numbers to 1..kMaxNumber.
            TailEntry e{r.numbers(slot, 0, 9),
                        r.values(slot),
                        r.boolean(slot, kTolerance),
                        std::isfinite(once) && once > 0.5,
                        {}};
            e.line = tail_loaded_line(e);
            entries.push_back(std::move(e));
        }
        c.load_tails(std::move(entries));
    }
    // Returns the number of whole records seen, which after_load compares with the expected count.
    return r.records();
}

std::string encode_special_conditions(const SpecialConditions& c, NumberSpan numbers) {
    RecordWriter w(kSpecialSlotCount);
    bool blue = c.page() == SpecialPage::blue;
    // A choice stores its integer at kNumbers, a mean stores two double bounds, and any other slot
    // stores a value list.
    auto write_slot = [&](int slot, bool is_choice, bool is_mean) {
        const SpecialCondition& s = c.condition(slot);
        w.boolean(slot, kEnabled, s.enabled);
        if (!s.enabled) return;
        if (is_choice)
            w.i32(slot, kNumbers, s.choice);
        else if (is_mean) {
            w.bound(slot, kLow, s.low);
            w.bound(slot, kHigh, s.high);
        } else {
            w.values(slot, s.values);
        }
        w.boolean(slot, kTolerance, s.tolerant);
    };
    if (blue) {
        for (const BlueSlot& row : blue_slots()) {
            // The total tolerance and the custom group have their own writers below.
            if (row.kind == BlueKind::total_tolerance || row.kind == BlueKind::custom_group)
                continue;
            write_slot(row.slot, row.kind == BlueKind::choice, row.kind == BlueKind::mean);
        }
        write_total(w, kBlueTotalSlot, c.total);
    } else {
        for (const BackSlot& row : back_slots())
            if (row.slot != 0) write_slot(row.slot, false, false);
        write_total(w, kBackTotalSlot, c.total);
        w.flags(kBackSelectableSlot, c.selectable(), numbers);
        w.flags(kBackBankerSlot, c.bankers(), numbers);
    }
    write_custom(w, kSpecialCustomGroupSlot, c.custom_enabled, c.custom);
    return w.take();
}

int decode_special_conditions(std::string_view bytes, SpecialConditions& c, NumberSpan numbers) {
    RecordReader r(bytes, kSpecialSlotCount);
    c.reset();
    bool blue = c.page() == SpecialPage::blue;
    auto read_slot = [&](int slot, bool is_choice, bool is_mean) {
        if (!r.has(slot) || !r.boolean(slot, kEnabled)) return;
        c.set_enabled(slot, true);
        if (is_choice)
            c.set_choice(slot, r.i32(slot, kNumbers) == 1 ? 1 : 0);
        else if (is_mean)
            c.set_bounds(slot, r.bound(slot, kLow), r.bound(slot, kHigh));
        else
            c.set_values(slot, r.values(slot));
        c.set_tolerant(slot, r.boolean(slot, kTolerance));
    };
    if (blue) {
        for (const BlueSlot& row : blue_slots()) {
            if (row.kind == BlueKind::total_tolerance || row.kind == BlueKind::custom_group)
                continue;
            read_slot(row.slot, row.kind == BlueKind::choice, row.kind == BlueKind::mean);
        }
        read_total(r, kBlueTotalSlot, c.total);
    } else {
        for (const BackSlot& row : back_slots())
            if (row.slot != 0) read_slot(row.slot, false, false);
        read_total(r, kBackTotalSlot, c.total);
        if (r.has(kBackSelectableSlot)) {
            NumberFlags f = c.selectable();
            r.flags(kBackSelectableSlot, f, numbers);
            c.set_selectable(f);
        }
        if (r.has(kBackBankerSlot)) {
            NumberFlags f = c.bankers();
            r.flags(kBackBankerSlot, f, numbers);
            c.set_bankers(f);
        }
    }
    read_custom(r, kSpecialCustomGroupSlot, c.custom_enabled, c.custom);
    return r.records();
}

std::filesystem::path with_condition_extension(std::filesystem::path name, std::string_view ext) {
    // Appends ext only when the file name does not contain it anywhere, so "a" becomes "a" + ext
    // and a name already holding ext is unchanged.
    if (name.filename().string().find(ext) == std::string::npos) name += std::string(ext);
    return name;
}

ConditionFileResult save_main_conditions(const std::filesystem::path& file,
                                         const FilterConditions& conditions, NumberSpan numbers) {
    // The writer returns an empty string on success, which gives ok = true.
    std::string err = write_file_atomically(file, encode_main_conditions(conditions, numbers));
    return {err.empty(), err};
}

ConditionFileResult load_main_conditions(const std::filesystem::path& file,
                                         FilterConditions& conditions, NumberSpan numbers) {
    std::optional<std::string> bytes = read_file_bytes(file);
    if (!bytes) return read_failure(file);
    int read = decode_main_conditions(*bytes, conditions, numbers);
    // A short file still yields ok with a warning about how many records loaded.
    return after_load(bytes->size(), read, kMainSlotCount);
}

ConditionFileResult save_special_conditions(const std::filesystem::path& file,
                                            const SpecialConditions& conditions,
                                            NumberSpan numbers) {
    std::string err = write_file_atomically(file, encode_special_conditions(conditions, numbers));
    return {err.empty(), err};
}

ConditionFileResult load_special_conditions(const std::filesystem::path& file,
                                            SpecialConditions& conditions, NumberSpan numbers) {
    std::optional<std::string> bytes = read_file_bytes(file);
    if (!bytes) return read_failure(file);
    int read = decode_special_conditions(*bytes, conditions, numbers);
    return after_load(bytes->size(), read, kSpecialSlotCount);
}

}  // namespace duzuvad
