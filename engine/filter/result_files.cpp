/*
 * Reads and writes the text files of main, special and paired results, and the GBK print file.
 * Writing goes through StreamedFile, which buffers into a temporary file and renames it over the
 * target. Reading takes the whole file, splits it with read_number_groups and checks each group
 * with check_numbers. Only then does it replace the caller's results, so any error leaves them
 * unchanged. Writers return an empty string on success and a message otherwise.
 */
#include "engine/filter/result_files.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"

namespace duzuvad {
namespace {

// Writes a large text file through a buffer into a temporary file, then renames it over the
// target, so a failure never leaves half a file behind.
class StreamedFile {
public:
    // The temporary file sits beside the target with the process id appended, for example the
    // target name plus ".tmp1234". The final rename therefore replaces the target within one
    // directory.
    explicit StreamedFile(const std::filesystem::path& target) : target_(target) {
        tmp_ = target;
        tmp_ += ".tmp" + std::to_string(::getpid());
        file_ = std::fopen(tmp_.c_str(), "wb");
        // A failed open is only recorded here. add keeps buffering, flush skips when there is no
        // file, and finish returns this message.
        if (!file_) error_ = "cannot create " + tmp_.string();
        buffer_.reserve(kFlushAt + 256);
    }
    // Any path that did not complete the rename, whether an error or an exception, closes and
    // deletes the temporary file and leaves the target untouched.
    ~StreamedFile() {
        if (file_) std::fclose(file_);
        if (!done_) {
            std::error_code ec;
            std::filesystem::remove(tmp_, ec);
        }
    }
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;

    void add(std::string_view bytes) {
        // Bytes collect in memory and are written in one fwrite once 1 MiB has built up.
        buffer_ += bytes;
        if (buffer_.size() >= kFlushAt) flush();
    }
    std::string finish() {
        if (!error_.empty()) return error_;
        flush();
        // The flush and fsync come before the rename, so the renamed file holds every byte. fclose
        // runs even after a failure, so the handle is always released.
        bool ok = error_.empty() && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
        ok = std::fclose(file_) == 0 && ok;
        file_ = nullptr;
        if (!ok) return error_.empty() ? "cannot write " + target_.string() : error_;
        std::error_code ec;
        std::filesystem::rename(tmp_, target_, ec);
        if (ec) return "cannot replace " + target_.string() + ": " + ec.message();
        done_ = true;
        return {};
    }

private:
    static constexpr std::size_t kFlushAt = 1 << 20;
    void flush() {
        if (!file_ || buffer_.empty()) return;
        // A short write is recorded but the buffer is cleared anyway, and finish later returns the
        // recorded message.
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
            error_ = "cannot write " + target_.string();
        buffer_.clear();
    }

    std::filesystem::path target_;
    std::filesystem::path tmp_;
    std::FILE* file_ = nullptr;
    std::string buffer_;
    std::string error_;
    bool done_ = false;
};

void add_numbers(std::string& line, const std::vector<int>& numbers) {
    for (int x : numbers)
        line += two_digit(x) + " ";
}

// Main numbers come first, then special_count specials, which is the order each paired line is
// written in.
std::vector<int> paired_numbers(const PairedEntry& e) {
    std::vector<int> out = e.main.numbers();
    for (int i = 0; i < e.special_count; ++i)
        out.push_back(e.special[static_cast<std::size_t>(i)]);
    return out;
}

std::optional<std::string> read_text(const std::filesystem::path& file, LoadOutcome& out) {
    std::optional<std::string> text = read_file_bytes(file);
    if (!text) out.message = "无法读取文件 " + file.string();
    return text;
}

std::string group_error(std::size_t index, const std::string& why) {
    return "第" + std::to_string(index + 1) + "组号码有误：" + why;
}

}  // namespace

// For example, per_group 3 with the text "1 2", a newline and "3 4 5 6" gives {1,2,3} and {4,5,6}.
// The texts "1 2 x" and "1 2 3 4" each give an error and no groups.
NumberGroups read_number_groups(std::string_view text, int per_group) {
    NumberGroups out;
    std::vector<int> current;
    std::size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < text.size()) {
        while (i < text.size() && blank(text[i]))
            ++i;
        if (i >= text.size()) break;
        std::size_t start = i;
        while (i < text.size() && !blank(text[i]))
            ++i;
        std::string_view word = text.substr(start, i - start);
        int v = 0;
        // The whole word must parse as an int, so "07" is 7 while "7a" and "+7" are refused. "-3"
        // passes here and is left for check_numbers to reject.
        auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
        if (ec != std::errc() || p != word.data() + word.size()) {
            // The word is passed through gbk_to_utf8 before it goes into the message.
            out.error = "组号文件中有不是号码的内容：" + gbk_to_utf8(word);
            out.groups.clear();
            return out;
        }
        current.push_back(v);
        if (static_cast<int>(current.size()) == per_group) {
            out.groups.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) {
        out.error = "组号文件最后一组号码不完整";
        out.groups.clear();
    }
    return out;
}

// Every number must lie both in the range and in 1..kMaxPickTop. Sorting in place then puts
// duplicates side by side: 12 3 12 becomes 3 12 12, and 12 is reported as repeated.
std::string check_numbers(std::vector<int>& numbers, NumberRange range) {
    for (int x : numbers)
        if (x < range.from || x > range.top || x < 1 || x > kMaxPickTop)
            return "号码" + std::to_string(x) + "不在" + std::to_string(range.from) + "到" +
                   std::to_string(range.top) + "之间";
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] == numbers[i - 1]) return "号码" + two_digit(numbers[i]) + "重复";
    return {};
}

std::string write_main_results(const std::filesystem::path& file, const ResultStore& store) {
    StreamedFile out(file);
    for (int i = 1; i <= store.count(); ++i)
        out.add(combination_line(store.at(i)) + "\r\n");
    return out.finish();
}

std::string write_special_results(const std::filesystem::path& file, const SpecialResults& r) {
    StreamedFile out(file);
    for (const SpecialResult& s : r.items) {
        std::string line = two_digit(s.first) + " ";
        if (r.per_result == 2) line += two_digit(s.second) + " ";
        out.add(line + "\r\n");
    }
    return out.finish();
}

std::string write_paired_results(const std::filesystem::path& file, const PairedResults& r) {
    StreamedFile out(file);
    for (const PairedEntry& e : r.items) {
        std::string line;
        add_numbers(line, paired_numbers(e));
        out.add(line + "\r\n");
    }
    return out.finish();
}

LoadOutcome read_main_results(const std::filesystem::path& file, int per_result, NumberRange range,
                              ResultStore& store) {
    LoadOutcome out;
    std::optional<std::string> text = read_text(file, out);
    if (!text) return out;
    // The count is checked after the read, so an unreadable file reports the read error first.
    if (per_result < 1 || per_result > kMaxPick) {
        out.message = "主号个数必须在1到7之间";
        return out;
    }
    NumberGroups g = read_number_groups(*text, per_result);
    if (!g.error.empty()) {
        out.message = g.error;
        return out;
    }
    for (std::size_t i = 0; i < g.groups.size(); ++i) {
        std::string why = check_numbers(g.groups[i], range);
        if (!why.empty()) {
            out.message = group_error(i, why);
            return out;
        }
    }
    // The results are built in a local store and moved in only after every group has passed, so
    // any error leaves store as it was.
    ResultStore loaded;
    loaded.clear(per_result);
    for (const auto& numbers : g.groups)
        loaded.append(make_combination(numbers));
    store = std::move(loaded);
    out.ok = true;
    return out;
}

LoadOutcome read_special_results(const std::filesystem::path& file, NumberRange range,
                                 SpecialResults& results) {
    LoadOutcome out;
    std::optional<std::string> text = read_text(file, out);
    if (!text) return out;
    NumberGroups g = read_number_groups(*text, results.per_result);
    if (!g.error.empty()) {
        out.message = g.error;
        return out;
    }
    std::vector<SpecialResult> items;
    for (std::size_t i = 0; i < g.groups.size(); ++i) {
        std::string why = check_numbers(g.groups[i], range);
        if (!why.empty()) {
            out.message = group_error(i, why);
            return out;
        }
        // check_numbers sorted the group, so with two specials the first is the smaller.
        SpecialResult s{static_cast<std::uint8_t>(g.groups[i][0]), 0};
        if (results.per_result == 2) s.second = static_cast<std::uint8_t>(g.groups[i][1]);
        items.push_back(s);
    }
    results.items = std::move(items);
    out.ok = true;
    return out;
}

LoadOutcome read_paired_results(const std::filesystem::path& file, const CurrentType& type,
                                PairedResults& results) {
    LoadOutcome out;
    std::optional<std::string> text = read_text(file, out);
    if (!text) return out;
    const int k = type.cur_zhgs;
    // A line holds k main numbers followed by f specials, with f clamped to 0..2. With k 5 and f
    // 2, groups of seven are read and the first five are main numbers.
    const int f = std::clamp(type.cur_fhgs, 0, 2);
    if (k < 1 || k > kMaxPick) {
        out.message = "主号个数必须在1到7之间";
        return out;
    }
    NumberGroups g = read_number_groups(*text, k + f);
    if (!g.error.empty()) {
        out.message = g.error;
        return out;
    }
    std::vector<PairedEntry> items;
    for (std::size_t i = 0; i < g.groups.size(); ++i) {
        std::vector<int> main(g.groups[i].begin(), g.groups[i].begin() + k);
        std::vector<int> specials(g.groups[i].begin() + k, g.groups[i].end());
        std::string why = check_numbers(main, {type.cur_zh_from, type.cur_zh_to});
        // The specials are checked only when the main numbers pass, so the message names the first
        // fault.
        if (why.empty()) why = check_numbers(specials, {type.cur_spec_from, type.cur_spec_to});
        if (!why.empty()) {
            out.message = group_error(i, why);
            return out;
        }
        PairedEntry e;
        e.main = make_combination(main);
        e.special_count = f;
        for (int j = 0; j < f; ++j)
            e.special[static_cast<std::size_t>(j)] =
                static_cast<std::uint8_t>(specials[static_cast<std::size_t>(j)]);
        items.push_back(e);
    }
    // The limit applies only after all groups parse, so a file over it is refused whole and
    // results keeps its content.
    if (items.size() > static_cast<std::size_t>(kMaxPairedEntries)) {
        out.message = "双区组合后得到的注数不能超过50000条，请缩小过滤范围";
        return out;
    }
    results.items = std::move(items);
    out.ok = true;
    return out;
}

std::string write_print_file(const std::filesystem::path& file, int count,
                             const std::function<std::vector<int>(int)>& numbers_of,
                             bool with_header) {
    StreamedFile out(file);
    if (with_header)
        out.add(
            utf8_to_gbk("记录号          红号一  红号二  红号三  红号四  红号五  红号六  红号七") +
            "\r\n");
    for (int i = 1; i <= count; ++i) {
        // Padding with 32 spaces ensures at least 12 bytes before the cut, so the numbers always
        // start at byte 12. For example, "第1条" is 5 GBK bytes followed by 7 spaces.
        std::string label = utf8_to_gbk("第" + std::to_string(i) + "条") + std::string(32, ' ');
        std::string line(gbk_prefix(label, 12));
        line.resize(12, ' ');  // a character never splits; a shorter cut is padded
        // Each number takes six spaces followed by two digits.
        for (int x : numbers_of(i))
            line += "      " + two_digit(x);
        out.add(line + "\r\n");
    }
    return out.finish();
}

}  // namespace duzuvad
