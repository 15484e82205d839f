#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace duzuvad {

// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> read_file_bytes(const std::filesystem::path& path);

// Writes a temporary file beside the target and renames it over the target, so a crash or a full
// disk never leaves a half-written file. Returns an empty string on success, else the reason.
std::string write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

// Little-endian fixed-record helpers.
void put_i32(std::string& out, std::int32_t v);
std::int32_t get_i32(const char* p);

}  // namespace duzuvad
