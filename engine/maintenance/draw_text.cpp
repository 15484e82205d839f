/*
 * Converts between plain text, one draw per line, and the draw store. parse_draw_text turns text
 * into checked records plus per-line errors without touching the store, and describe_errors
 * condenses those errors into one message. import_draws appends the records and saves once.
 * format_draw_text writes the issue and the chosen number fields of every stored record, each
 * followed by a blank, one record per CRLF-ended line.
 */
#include "engine/maintenance/draw_text.h"

#include <charconv>
#include <set>

namespace duzuvad {
namespace {

std::vector<std::string_view> split_blanks(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        // Blanks, tabs and carriage returns all separate tokens, so CRLF text leaves no stray
        // token at the end of a line.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

bool to_int(std::string_view token, long long& out) {
    const char* end = token.data() + token.size();
    auto [p, ec] = std::from_chars(token.data(), end, out);
    // The whole token must be consumed: 12a fails, and from_chars does not accept a leading +.
    return ec == std::errc() && p == end;
}

}  // namespace

ParsedDraws parse_draw_text(std::string_view text, const DrawTextLayout& layout) {
    ParsedDraws result;
    const CurrentType& t = layout.type;
    const int specials = layout.with_special ? t.cur_fhgs : 0;
    const int expected = t.cur_zhgs + specials;
    int line_no = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        ++line_no;
        std::vector<std::string_view> tokens = split_blanks(line);
        long long issue = 0;
        // A blank line, or a first token equal to 0, ends the input; lines after it are never
        // read, even valid ones.
        if (tokens.empty() || (to_int(tokens[0], issue) && issue == 0)) break;
        auto fail = [&](std::string message) {
            result.errors.push_back({line_no, std::move(message)});
        };
        // A bad line is reported and skipped, and parsing goes on with the next line.
        if (!to_int(tokens[0], issue)) {
            fail("期数不是数字：" + std::string(tokens[0]));
            continue;
        }
        if (issue < 1000000 || issue > 9999999) {
            fail("期数必须是七位比如2009001");
            continue;
        }
        if (issue >= kCandidateIssue) {
            fail("期数" + std::to_string(issue) + "是保留期号");
            continue;
        }
        // Tokens beyond the issue and the expected numbers are ignored.
        if (static_cast<int>(tokens.size()) < 1 + expected) {
            fail("号码个数不足，应有" + std::to_string(expected) + "个号码");
            continue;
        }
        DrawRecord rec{};
        rec[0] = static_cast<std::int32_t>(issue);
        bool ok = true;
        // The loop stops at the first bad number, so each line reports at most one error.
        for (int k = 1; k <= expected && ok; ++k) {
            long long v = 0;
            bool main = k <= t.cur_zhgs;
            int lo = main ? t.cur_zh_from : t.cur_spec_from;
            int hi = main ? t.cur_zh_to : t.cur_spec_to;
            if (!to_int(tokens[static_cast<std::size_t>(k)], v)) {
                fail("号码不是数字：" + std::string(tokens[static_cast<std::size_t>(k)]));
                ok = false;
            } else if (v < lo || v > hi) {
                fail("号码" + std::to_string(v) + "超出取值范围" + std::to_string(lo) + "-" +
                     std::to_string(hi));
                ok = false;
            } else {
                rec[k] = static_cast<std::int32_t>(v);
            }
        }
        if (!ok) continue;
        std::set<int> seen(rec.begin() + 1, rec.begin() + 1 + t.cur_zhgs);
        if (static_cast<int>(seen.size()) != t.cur_zhgs) {
            fail(t.zh_label + "有重复号码");
            continue;
        }
        // When the text carries no specials, the first special field is set to 1 and any further
        // special fields stay 0.
        if (!layout.with_special && t.cur_fhgs > 0) rec[t.cur_zhgs + 1] = 1;
        result.draws.push_back(rec);
    }
    return result;
}

std::string format_draw_text(const t_s_dm& store, const DrawTextLayout& layout) {
    const int fields = layout.type.cur_zhgs + (layout.with_special ? layout.type.cur_fhgs : 0);
    std::string out;
    out.reserve(static_cast<std::size_t>(store.record_count()) * (9 + 3 * fields));
    for (int n = 1; n <= store.record_count(); ++n) {
        const DrawRecord& rec = store.record(n);
        for (int i = 0; i <= fields && i < kDrawFields; ++i) {
            out += two_digit(rec[i]);
            out += ' ';
        }
        out += "\r\n";
    }
    return out;
}

std::string describe_errors(const std::vector<DrawTextError>& errors) {
    if (errors.empty()) return {};
    std::string s = "第" + std::to_string(errors.front().line) + "行：" + errors.front().message;
    if (errors.size() > 1) s += "（另有" + std::to_string(errors.size() - 1) + "行有误）";
    return s;
}

ImportOutcome import_draws(t_s_dm& store, const std::vector<DrawRecord>& draws, bool replace) {
    ImportOutcome out;
    std::set<std::int32_t> stored;
    if (replace) {
        store.clear(false);
    } else {
        for (int n = 1; n <= store.record_count(); ++n)
            stored.insert(store.record(n)[0]);
    }
    for (const DrawRecord& rec : draws) {
        // Stored issues and issues already taken from draws share one set, so a repeat of either
        // kind is skipped. With replace, nothing is checked and every draw is added.
        if (!replace && !stored.insert(rec[0]).second) {
            ++out.skipped;
            continue;
        }
        store.append();
        store.record_for_write(store.rec_no()) = rec;
        ++out.added;
    }
    // The store is saved once after all appends; on failure, added still counts the records
    // appended before the save.
    if (!store.save()) out.error = store.last_error();
    return out;
}

}  // namespace duzuvad
