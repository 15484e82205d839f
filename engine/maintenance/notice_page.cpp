/*
 * Pulls plain values out of a notice page by their text tags, keeps only the http or https entries
 * of its page list, and imports the draw list that follows the draw list tag into the store.
 * tag_value does all the tag lookups. import_draw_list rebuilds each entry as a text line so that
 * parse_draw_text checks it, then appends and saves new draws one at a time. On a malformed entry
 * or a failed save it stops, and draws already saved stay saved.
 */
#include "engine/maintenance/notice_page.h"

#include <cctype>
#include <cstdio>
#include <set>

namespace duzuvad {
namespace {

constexpr std::string_view kDrawListTag = "中奖数据";

// The empty string counts as not digits, so callers never pass an empty text to stoi.
bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Trims with isspace on the unsigned byte. Bytes of multi-byte UTF-8 characters are 0x80 or above,
// so in the default locale they are kept.
std::string trimmed(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return std::string(s.substr(a, b - a));
}

// The first n characters of UTF-8 text.
std::string_view utf8_chars(std::string_view s, std::size_t n) {
    // Steps by the lead byte's length (4, 3, 2 or 1 bytes) without checking the continuation
    // bytes. The min keeps a character cut short at the end inside the view.
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < s.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        i += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    }
    return s.substr(0, std::min(i, s.size()));
}

}  // namespace

std::string tag_value(std::string_view page, std::string_view open, std::string_view close) {
    std::size_t start = page.find(open);
    if (start == page.npos) return {};
    start += open.size();
    std::size_t end = page.find(close, start);
    if (end == page.npos) return {};
    return std::string(page.substr(start, end - start));
}

NoticeValues parse_notice(std::string_view page) {
    // The version tags carry the program's own number: with kProgramVersion 17, the notice is read
    // from between "17提示:" and ":17提示".
    const std::string v = std::to_string(kProgramVersion);
    NoticeValues n;
    n.open_pages_flag = tag_value(page, "打开网页:", ":打开网页");
    n.update_at_start = tag_value(page, "启动时更新:", ":启动时更新");
    n.version_notice = tag_value(page, v + "提示:", ":" + v + "提示");
    n.public_notice = tag_value(page, "公共提示:", ":公共提示");
    n.page_list = tag_value(page, v + "下载地址:", ":" + v + "下载地址");
    // Takes at most four characters after the tag and trims them, so " 18 " gives 18. Anything
    // that is not all digits afterwards, such as "18:x", gives 0. Four digits at most keeps stoi
    // in range.
    std::size_t at = page.find("新版本号:");
    if (at != page.npos) {
        std::string text =
            trimmed(utf8_chars(page.substr(at + std::string_view("新版本号:").size()), 4));
        n.newest_version = all_digits(text) ? std::stoi(text) : 0;
    }
    return n;
}

std::vector<std::string> web_pages(std::string_view list) {
    std::vector<std::string> pages;
    std::size_t pos = 0;
    // Only pieces ended by '$' are read, so text after the last '$' is dropped.
    for (std::size_t dollar = list.find('$'); dollar != list.npos; dollar = list.find('$', pos)) {
        std::string piece = trimmed(list.substr(pos, dollar - pos));
        pos = dollar + 1;
        std::string lower;
        for (char c : piece)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
        // This line is only reached through has_host's check once web is true, so find has already
        // matched "://".
        std::size_t scheme_end = lower.find("://") + 3;
        bool has_host = web && scheme_end < lower.size() && lower[scheme_end] != '/';
        bool clean = true;
        for (char c : piece)
            if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\'' || c == '`')
                clean = false;
        if (web && has_host && clean) pages.push_back(piece);
    }
    return pages;
}

DrawListImport import_draw_list(t_s_dm& store, std::string_view page, const CurrentType& type) {
    DrawListImport result;
    std::size_t list_at = page.find(kDrawListTag);
    if (list_at == page.npos) return result;
    std::string_view list = page.substr(list_at + kDrawListTag.size());
    const int numbers = type.cur_zhgs + type.cur_fhgs;
    std::set<std::int32_t> stored;
    for (int n = 1; n <= store.record_count(); ++n)
        stored.insert(store.record(n)[0]);
    // Appends move the store's cursor, so the issue that field(0) gives now is sought again once
    // the import ends.
    const int kept_cursor_issue = store.record_count() > 0 ? store.field(0) : 0;

    for (int serial = 1;; ++serial) {
        char key[16];
        // Serials are looked for in order from 1, and the first missing one ends the list. Each
        // key is eight characters (seven digits and a colon), which is why the body starts at at +
        // 8.
        std::snprintf(key, sizeof key, "%07d:", serial);
        std::size_t at = list.find(key);
        if (at == list.npos) break;
        std::string_view body = list.substr(at + 8, static_cast<std::size_t>(7 + 2 * numbers));
        auto fail = [&](const std::string& why) {
            result.error = "第" + std::to_string(serial) + "条开奖数据有误：" + why;
        };
        // substr returns less than 7 + 2 * numbers characters when the page ends early, so a short
        // entry fails here and is never read past the page.
        if (body.size() < static_cast<std::size_t>(7 + 2 * numbers) || !all_digits(body)) {
            fail("应为七位期数和" + std::to_string(numbers) + "个两位数字");
            break;
        }
        // Reuse the text import's checks (range, repeats, seven digits) on a rebuilt line.
        std::string line(body.substr(0, 7));
        for (int k = 0; k < numbers; ++k)
            line += " " + std::string(body.substr(7 + 2 * k, 2));
        ParsedDraws parsed = parse_draw_text(line, {type, true});
        if (!parsed.errors.empty() || parsed.draws.size() != 1) {
            fail(parsed.errors.empty() ? "无法读取" : parsed.errors.front().message);
            break;
        }
        const DrawRecord& rec = parsed.draws.front();
        // The set starts with every stored issue and grows with each import, so an issue repeated
        // within the page is also counted as skipped.
        if (!stored.insert(rec[0]).second) {
            ++result.skipped;
            continue;
        }
        store.append();
        store.record_for_write(store.rec_no()) = rec;
        // Every new draw is saved straight away, so a later failure leaves the earlier ones
        // stored.
        if (!store.save()) {
            result.error = "无法保存历史数据：" + store.last_error();
            break;
        }
        ++result.added;
    }
    if (kept_cursor_issue != 0) store.seek_issue(kept_cursor_issue);
    return result;
}

}  // namespace duzuvad
