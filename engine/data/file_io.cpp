/*
 * Reads whole files and writes them through a temporary file that is flushed, synced and then
 * renamed over the target, so the target holds either the old bytes or the new ones. Failures come
 * back as message strings, and an empty string means success. put_i32 and get_i32 convert int32
 * values to and from four little-endian bytes.
 */
#include "engine/data/file_io.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace duzuvad {

std::optional<std::string> read_file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::string write_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path tmp = path;
    // The process id in the temporary name keeps two processes from sharing one temporary file.
    tmp += ".tmp" + std::to_string(::getpid());
    {
        std::FILE* f = std::fopen(tmp.c_str(), "wb");
        if (!f) return "cannot create " + tmp.string();
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        // ok is combined after each step so that every step still runs, fclose included, after an
        // earlier one fails.
        ok = std::fflush(f) == 0 && ok;
        ok = ::fsync(::fileno(f)) == 0 && ok;
        ok = std::fclose(f) == 0 && ok;
        if (!ok) {
            std::error_code ignored;
            std::filesystem::remove(tmp, ignored);
            return "cannot write " + path.string();
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return "cannot replace " + path.string() + ": " + ec.message();
    }
    return {};
}

// The bytes go low first: 258 becomes 02 01 00 00.
void put_i32(std::string& out, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

std::int32_t get_i32(const char* p) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

}  // namespace duzuvad
