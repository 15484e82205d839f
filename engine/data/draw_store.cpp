/*
 * Keeps the draw history in memory as slots 1…count with one cursor, eof/bof flags and a browse,
 * edit or find state, and loads and saves it as a file of fixed-size little-endian records. Slot 0
 * is spare, and set_count grows or shrinks the slot vector in steps of kCapacityStep. Writing a
 * field needs begin_edit or append first, and a search needs begin_find, set_field and then find.
 * save sorts by issue before writing, which keeps find's binary search over issues valid.
 */
#include "engine/data/draw_store.h"

#include <system_error>

#include "engine/data/file_io.h"

namespace duzuvad {

// The capacity grows once count reaches it, so slots_[count_] always exists. It shrinks only after
// count falls more than one step below it, which avoids resizing back and forth. The cursor is
// pulled back to the new count when that count drops below it.
void t_s_dm::set_count(int n) {
    count_ = n;
    int cap = capacity();
    if (n >= cap) {
        slots_.resize(static_cast<std::size_t>(cap + kCapacityStep), DrawRecord{});
    } else if (n < cap - kCapacityStep) {
        slots_.resize(static_cast<std::size_t>(cap - kCapacityStep));
    }
    if (n < current_) {
        if (n >= 1)
            current_ = n;
        else if (n == 0)
            current_ = 0;
    }
}

bool t_s_dm::load() {
    last_error_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file_name_, ec)) {
        DrawRecord def{};
        // A missing file is created holding one draw with fields 1–10 set to 1–10.
        def[0] = 2008001;
        for (int i = 1; i <= 10; ++i)
            def[i] = i;
        std::string err = write_file_atomically(file_name_, encode({def}));
        if (!err.empty()) {
            last_error_ = err;
            return false;
        }
    }
    std::optional<std::string> bytes = read_file_bytes(file_name_);
    if (!bytes) {
        last_error_ = "cannot read " + file_name_.string();
        return false;
    }
    // Only whole records are read. A trailing partial record sets last_error_, yet the load still
    // returns true.
    std::size_t whole = bytes->size() / kDrawRecordBytes;
    if (bytes->size() % kDrawRecordBytes != 0)
        last_error_ = "历史数据文件末尾有不完整的记录，已忽略";
    // The store is emptied only after the read succeeds, so a failed read leaves the old records
    // in place.
    set_count(0);
    current_ = 0;
    for (std::size_t r = 0; r < whole; ++r) {
        set_count(count_ + 1);
        DrawRecord& rec = slots_[static_cast<std::size_t>(count_)];
        const char* p = bytes->data() + r * kDrawRecordBytes;
        for (int i = 0; i < kDrawFields; ++i)
            rec[i] = get_i32(p + 4 * i);
    }
    // The cursor ends on the newest record.
    last();
    return true;
}

void t_s_dm::sort_by_issue() {
    // A stable bubble sort over slots 1…count: after pass k, slot k holds the smallest issue of
    // k…count. It stops at the first pass with no swaps.
    for (int k = 1; k <= count_ - 1; ++k) {
        bool swapped = false;
        for (int i = count_ - 1; i >= k; --i) {
            if (slots_[i + 1][0] < slots_[i][0]) {
                std::swap(slots_[i], slots_[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

std::string t_s_dm::encode(const std::vector<DrawRecord>& records) {
    std::string out;
    out.reserve(records.size() * kDrawRecordBytes);
    for (const DrawRecord& rec : records)
        for (std::int32_t v : rec)
            put_i32(out, v);
    return out;
}

// The sort happens before the write, so a failed write still leaves the store sorted.
bool t_s_dm::save() {
    sort_by_issue();
    state_ = browse;
    std::vector<DrawRecord> records(slots_.begin() + 1, slots_.begin() + 1 + count_);
    last_error_ = write_file_atomically(file_name_, encode(records));
    return last_error_.empty();
}

void t_s_dm::go_to(int n) {
    if (n < 1 || n > count_) return;
    current_ = n;
    eof_ = bof_ = false;
}

void t_s_dm::first() {
    if (count_ >= 1) current_ = 1;
    bof_ = true;
    eof_ = false;
}

void t_s_dm::last() {
    current_ = count_;
    eof_ = true;
    bof_ = false;
}

void t_s_dm::next() {
    if (current_ < count_)
        ++current_;
    else
        eof_ = true;
    bof_ = false;
}

void t_s_dm::prior() {
    if (current_ >= 2)
        --current_;
    else
        bof_ = true;
    eof_ = false;
}

// Returns the steps actually moved. Example: with current 5 and count 8, n = 10 stops at 8 and
// returns 3, while n = -10 stops at 1 and returns -4. The sum is computed in long long so a large
// n cannot overflow int.
int t_s_dm::move_by(int n) {
    eof_ = bof_ = false;
    long long target = static_cast<long long>(current_) + n;
    int old = current_;
    if (target > count_) {
        current_ = count_;
        eof_ = true;
        return count_ - old;
    }
    if (target < 1) {
        current_ = count_ >= 1 ? 1 : 0;
        bof_ = true;
        return 1 - old;
    }
    current_ = static_cast<int>(target);
    return n;
}

std::int32_t t_s_dm::field(int i) const {
    if (i < 0 || i >= kDrawFields) return 0;
    return slots_.empty() ? 0 : slots_[static_cast<std::size_t>(current_)][i];
}

bool t_s_dm::set_field(int i, std::int32_t v) {
    // In find state the index and value become the search key rather than a record change.
    if (state_ == browse) {
        if (sink_) sink_(kNotEditStateMessage);
        return false;
    }
    if (i < 0 || i >= kDrawFields) return false;
    if (state_ == find_state) {
        search_field_ = i;
        search_value_ = v;
        return true;
    }
    if (current_ < 1 || current_ > count_) return false;
    slots_[static_cast<std::size_t>(current_)][i] = v;
    return true;
}

// A binary search over slots 1…count that needs the search field to be ascending, as the issue is
// after save. With duplicate values it may land on any match, and on a miss the cursor stays put.
bool t_s_dm::find() {
    if (state_ != find_state) return false;
    int lo = 1, hi = count_;
    while (hi >= lo) {
        int mid = lo + (hi - lo) / 2;
        std::int32_t v = slots_[static_cast<std::size_t>(mid)][search_field_];
        if (v == search_value_) {
            current_ = mid;
            eof_ = bof_ = false;
            return true;
        }
        if (search_value_ < v)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return false;
}

bool t_s_dm::seek_issue(std::int32_t issue) {
    begin_find();
    set_field(0, issue);
    return find();
}

void t_s_dm::append() {
    set_count(count_ + 1);
    // A fresh record is all zeros, so a pseudo-draw never carries another draw's numbers.
    slots_[static_cast<std::size_t>(count_)] = DrawRecord{};
    current_ = count_;
    state_ = edit;
    eof_ = bof_ = false;
}

// Deleting from the middle shifts the later records down one slot, so the cursor stays on the
// record that followed.
bool t_s_dm::delete_current(bool save_after) {
    if (count_ == 0 || current_ < 1) return true;
    if (count_ == 1) {
        set_count(0);
        current_ = 0;
        eof_ = bof_ = true;
    } else if (current_ == count_) {
        set_count(count_ - 1);
        // The cursor ends one before the new last record.
        current_ = count_ >= 2 ? count_ - 1 : count_;
    } else {
        for (int i = current_; i < count_; ++i)
            slots_[i] = slots_[i + 1];
        set_count(count_ - 1);
    }
    return save_after ? save() : true;
}

bool t_s_dm::clear(bool save_after) {
    slots_.clear();
    slots_.shrink_to_fit();
    count_ = 0;
    current_ = 0;
    state_ = browse;
    eof_ = bof_ = true;
    return save_after ? save() : true;
}

}  // namespace duzuvad
