#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/draw_record.h"
#include "engine/data/draw_view.h"

namespace duzuvad {

inline constexpr const char* kNotEditStateMessage = "现在不是修改状态，不能修改字段值";

// The draw history: records numbered from 1 with a shared cursor and a browse/edit/find state,
// kept in a file of 204-byte records.
class t_s_dm {
public:
    enum State : std::uint8_t { edit = 0, find_state = 1, browse = 2 };
    static constexpr int kCapacityStep = 1000;

    t_s_dm() = default;

    // Called with the design's message when a field is written outside edit state.
    void set_message_sink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

    void set_file_name(std::filesystem::path name) { file_name_ = std::move(name); }
    const std::filesystem::path& file_name() const { return file_name_; }

    // A missing file is first written with one default draw. False when the file cannot be read;
    // the store then keeps what it held. A trailing piece shorter than a record is ignored and
    // reported by last_error().
    bool load();
    // Sorts by issue and rewrites the file atomically. False (store sorted, file untouched) when
    // the file cannot be written; last_error() says why.
    bool save();
    const std::string& last_error() const { return last_error_; }

    int record_count() const { return count_; }
    // The newest record that was drawn: a predict or candidate record left at the end is passed
    // over. 0 when there is none.
    int last_drawn() const {
        int n = count_;
        while (n > 0 && record(n)[0] >= kCandidateIssue)
            --n;
        return n;
    }
    int rec_no() const { return current_; }
    int capacity() const { return static_cast<int>(slots_.size()); }
    State state() const { return state_; }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool is_empty() const { return count_ == 0; }

    void go_to(int n);
    void first();
    void last();
    void next();
    void prior();
    int move_by(int n);

    // Field i of the current record; 0 for an index outside 0-50 or an empty store.
    std::int32_t field(int i) const;
    void begin_edit() { state_ = edit; }
    void begin_find() { state_ = find_state; }
    // False when nothing was written (browse state, bad index, empty store).
    bool set_field(int i, std::int32_t v);
    bool find();
    void append();
    bool delete_current(bool save_after);
    bool clear(bool save_after);

    // Direct access for evaluation: slot 0 is the spare, slots 1..count the draws.
    const DrawRecord& record(int n) const { return slots_[static_cast<std::size_t>(n)]; }
    DrawRecord& record_for_write(int n) { return slots_[static_cast<std::size_t>(n)]; }
    DrawView view() const { return DrawView{slots_.data(), count_, current_}; }
    DrawView view_at(int n) const { return DrawView{slots_.data(), count_, n}; }

    // The seek idiom: begin_find, set_field(0, issue), find.
    bool seek_issue(std::int32_t issue);

    // Raw file form, shared by load/save and the tests.
    static std::string encode(const std::vector<DrawRecord>& records);

private:
    void set_count(int n);
    void sort_by_issue();

    std::vector<DrawRecord> slots_;
    State state_ = browse;
    bool eof_ = true;
    bool bof_ = true;
    std::filesystem::path file_name_;
    int count_ = 0;
    int current_ = 0;
    int search_field_ = 0;
    std::int32_t search_value_ = 0;
    std::string last_error_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace duzuvad
