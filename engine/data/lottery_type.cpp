/*
 * Keeps the table of 21 lottery types: its defaults, the label rule, the 162-byte record file
 * format, and loading and saving. Encoding and decoding mirror one layout. Byte 0 holds the start
 * type. Bytes 1-51 hold the name as a length byte plus 50 GBK bytes. Bytes 52-59 hold the eight
 * counts and flags, then the two labels follow in the same 51-byte form at 60 and 111. Loading
 * writes the defaults when the file is missing and falls back to them when it cannot be read.
 */
#include "engine/data/lottery_type.h"

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"

namespace duzuvad {
namespace {

void put_short_string(std::string& out, const std::string& utf8) {
    // The text is cut at 50 GBK bytes on a character boundary and zero-padded, so every field
    // takes exactly 51 bytes.
    std::string gbk(gbk_prefix(utf8_to_gbk(utf8), kTypeNameBytes));
    out += static_cast<char>(gbk.size());
    out += gbk;
    out.append(kTypeNameBytes - gbk.size(), '\0');
}

std::string get_short_string(const char* p) {
    // The stored length is clamped to the 50-byte field so a bad byte cannot read past it.
    std::size_t n = static_cast<unsigned char>(p[0]);
    if (n > kTypeNameBytes) n = kTypeNameBytes;
    std::string_view text(p + 1, n);
    // A damaged length byte must not turn the zero padding into text.
    if (std::size_t nul = text.find('\0'); nul != text.npos) text = text.substr(0, nul);
    return gbk_to_utf8(text);
}

}  // namespace

TypeTable default_type_table() {
    TypeTable t;
    for (int n = 0; n < kTypeCount; ++n)
        t.cpstyles[n].name = "自定义彩种" + std::to_string(n);
    return t;
}

void apply_label_rule(tcpstyle& row) {
    if (row.name == "双色球") {
        row.zh_label = "红号";
        row.spec_label = "蓝号";
        return;
    }
    row.zh_label = "主号";
    row.spec_label = row.name == "超级大乐透" ? "副号" : "特别号";
}

CurrentType current_type_of(const tcpstyle& row, bool after_switch) {
    CurrentType c;
    c.cur_zhgs = row.zhgs;
    c.cur_zh_from = row.zh_from;
    c.cur_zh_to = row.zh_to;
    // After a switch, a type whose hasspec is not 1 gets no special fields, whatever fhgs holds.
    c.cur_fhgs = after_switch && row.hasspec != 1 ? 0 : row.fhgs;
    c.cur_spec_from = row.spec_from;
    c.cur_spec_to = row.spec_to;
    c.cur_hasspec = row.hasspec == 1;
    c.zh_label = row.zh_label;
    c.spec_label = row.spec_label;
    return c;
}

std::string encode_type_table(const TypeTable& table) {
    std::string out;
    out.reserve(kTypeCount * kTypeRecordBytes);
    for (const tcpstyle& row : table.cpstyles) {
        // start_cpstyle goes into every record, though decoding takes it from the first only.
        out += static_cast<char>(table.start_cpstyle);
        put_short_string(out, row.name);
        for (std::uint8_t b : {row.zhgs, row.zh_from, row.zh_to, row.fhgs, row.spec_from,
                               row.spec_to, row.hasspec, row.ltorsz})
            out += static_cast<char>(b);
        put_short_string(out, row.zh_label);
        put_short_string(out, row.spec_label);
    }
    return out;
}

TypeTableRead decode_type_table(std::string_view bytes) {
    TypeTableRead r;
    r.table = default_type_table();
    // Only whole records count: 500 bytes give 3 records, 10000 bytes still 21.
    r.records_read =
        static_cast<int>(std::min<std::size_t>(bytes.size() / kTypeRecordBytes, kTypeCount));
    for (int i = 0; i < r.records_read; ++i) {
        const char* p = bytes.data() + static_cast<std::size_t>(i) * kTypeRecordBytes;
        auto u8 = [p](int off) { return static_cast<std::uint8_t>(p[off]); };
        if (i == 0) r.table.start_cpstyle = u8(0);
        tcpstyle& row = r.table.cpstyles[i];
        row.name = get_short_string(p + 1);
        row.zhgs = u8(52);
        row.zh_from = u8(53);
        row.zh_to = u8(54);
        row.fhgs = u8(55);
        row.spec_from = u8(56);
        row.spec_to = u8(57);
        row.hasspec = u8(58);
        row.ltorsz = u8(59);
        row.zh_label = get_short_string(p + 60);
        row.spec_label = get_short_string(p + 111);
    }
    if (r.records_read < kTypeCount)
        r.error = "彩种文件不完整：只读到" + std::to_string(r.records_read) +
                  "个彩种，其余彩种使用默认设置";
    return r;
}

TypeTableRead load_type_table(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        TypeTableRead r;
        r.table = default_type_table();
        // The freshly written defaults count as a full read even when saving them failed.
        r.records_read = kTypeCount;
        std::string err = save_type_table(path, r.table);
        if (!err.empty()) r.error = "无法创建彩种文件：" + err;
        return r;
    }
    std::optional<std::string> bytes = read_file_bytes(path);
    if (!bytes) {
        TypeTableRead r;
        r.table = default_type_table();
        r.error = "无法读取彩种文件：" + path.string();
        return r;
    }
    return decode_type_table(*bytes);
}

std::string save_type_table(const std::filesystem::path& path, const TypeTable& table) {
    return write_file_atomically(path, encode_type_table(table));
}

std::string two_digit(int n) {
    // Zero-padding only for 0..9; negative and larger numbers keep their plain decimal form.
    if (n >= 0 && n < 10) return {'0', static_cast<char>('0' + n)};
    return std::to_string(n);
}

std::string number_mask(int count) {
    std::string m;
    if (count > 0) {
        m = "!";
        // Each number adds "99", with "-" between them, e.g. count 3 gives "!99-99-99".
        for (int i = 0; i < count; ++i)
            m += i + 1 < count ? "99-" : "99";
    }
    return m + ";1;_";
}

}  // namespace duzuvad
