#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace duzuvad {

// One lottery type. Text fields are UTF-8 in memory and GBK in the file.
struct tcpstyle {
    std::string name;
    std::uint8_t zhgs = 6;
    std::uint8_t zh_from = 1;
    std::uint8_t zh_to = 33;
    std::uint8_t fhgs = 1;
    std::uint8_t spec_from = 1;
    std::uint8_t spec_to = 16;
    std::uint8_t hasspec = 1;
    std::uint8_t ltorsz = 1;
    std::string zh_label;
    std::string spec_label;

    bool operator==(const tcpstyle&) const = default;
};

inline constexpr int kTypeCount = 21;
inline constexpr int kTypeRecordBytes = 162;
inline constexpr std::size_t kTypeNameBytes = 50;

struct TypeTable {
    std::array<tcpstyle, kTypeCount> cpstyles;
    std::uint8_t start_cpstyle = 0;
};

// The current type's numbers, copied out of the table for everybody to read.
struct CurrentType {
    int cur_zhgs = 0;
    int cur_zh_from = 0;
    int cur_zh_to = 0;
    int cur_fhgs = 0;
    int cur_spec_from = 0;
    int cur_spec_to = 0;
    bool cur_hasspec = false;
    std::string zh_label;
    std::string spec_label;

    // Draw fields holding the numbers: 1..cur_zhgs main, then cur_fhgs special.
    int number_fields() const { return cur_zhgs + cur_fhgs; }
};

// The table written when the file is missing: "自定义彩种0" ... "自定义彩种20", 6 of 1-33 + 1 of
// 1-16.
TypeTable default_type_table();

// Sets zh_label and spec_label from the name ("双色球" → 红号/蓝号, "超级大乐透" → 主号/副号,
// anything else → 主号/特别号).
void apply_label_rule(tcpstyle& row);

// At start-up cur_fhgs is fhgs as stored; after a switch it is 0 when the type has no specials.
CurrentType current_type_of(const tcpstyle& row, bool after_switch);

// File layout: 21 records of 162 bytes.
std::string encode_type_table(const TypeTable& table);

struct TypeTableRead {
    TypeTable table;
    int records_read = 0;  // whole records found in the file
    std::string error;     // empty when the file held all 21 records
};
// Reads what is whole; rows the file lacks keep their defaults and the error says so.
TypeTableRead decode_type_table(std::string_view bytes);

// Missing file: the default table is written first. Returns the error text, empty on success.
TypeTableRead load_type_table(const std::filesystem::path& path);
std::string save_type_table(const std::filesystem::path& path, const TypeTable& table);

// "7" → "07": numbers are shown with at least two digits.
std::string two_digit(int n);

// The edit mask of a number box: "!99-99-99-99-99;1;_" for 5 numbers, ";1;_" for none.
std::string number_mask(int count);

}  // namespace duzuvad
