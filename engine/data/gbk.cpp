/*
 * Converts text between UTF-8 and GBK through iconv, and trims GBK byte strings without splitting
 * a character. Both directions share one routine. It feeds iconv through a fixed 1024-byte buffer
 * and appends each filled part to the result. On a bad input sequence it emits a replacement and
 * steps past it, so a conversion never stops early.
 */
#include "engine/data/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace duzuvad {
namespace {

// Deleter that lets unique_ptr close the iconv descriptor on every return path.
struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// Converts piece by piece; an input sequence the target cannot take is replaced and skipped.
std::string convert(std::string_view in, const char* to, const char* from,
                    std::string_view replacement, std::size_t skip_on_error) {
    iconv_t raw = iconv_open(to, from);
    // When iconv cannot open the pair, the input comes back unchanged rather than empty.
    if (raw == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    std::unique_ptr<void, IconvCloser> cd(raw);
    std::string out;
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    char buffer[1024];
    while (src_left > 0) {
        char* dst = buffer;
        std::size_t dst_left = sizeof buffer;
        std::size_t rc = iconv(raw, &src, &src_left, &dst, &dst_left);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        if (rc != static_cast<std::size_t>(-1)) break;
        // E2BIG only means the buffer filled; the next round empties it and goes on.
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: replace the offending sequence.
        out.append(replacement);
        std::size_t step = std::min(skip_on_error, src_left);
        if (errno == EILSEQ && from == std::string_view("UTF-8")) {
            // Skip one whole UTF-8 character.
            unsigned char lead = static_cast<unsigned char>(*src);
            // The lead byte gives the character length, e.g. 0xE4 gives 3, capped at what is left.
            step = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            step = std::min(step, src_left);
        }
        src += step;
        src_left -= step;
    }
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    // Flush call: writes any reset bytes the target needs at the end.
    iconv(raw, nullptr, nullptr, &dst, &dst_left);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    return out;
}

}  // namespace

std::string utf8_to_gbk(std::string_view utf8) {
    return convert(utf8, "GBK", "UTF-8", "?", 1);
}

std::string gbk_to_utf8(std::string_view gbk) {
    return convert(gbk, "UTF-8", "GBK", "\xEF\xBF\xBD", 1);
}

std::string_view gbk_prefix(std::string_view gbk, std::size_t max_bytes) {
    std::size_t i = 0;
    while (i < gbk.size()) {
        // Bytes from 0x81 up start a two-byte character, e.g. max_bytes 3 over two such characters
        // stops at 2 bytes.
        std::size_t width = static_cast<unsigned char>(gbk[i]) >= 0x81 ? 2 : 1;
        if (i + width > max_bytes || i + width > gbk.size()) break;
        i += width;
    }
    return gbk.substr(0, i);
}

std::string lines_to_gbk_text(const std::string& utf8_text_with_lf) {
    std::string crlf;
    crlf.reserve(utf8_text_with_lf.size() + utf8_text_with_lf.size() / 16);
    for (char c : utf8_text_with_lf) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return utf8_to_gbk(crlf);
}

}  // namespace duzuvad
