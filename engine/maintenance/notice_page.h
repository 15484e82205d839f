#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/draw_record.h"
#include "engine/data/draw_store.h"
#include "engine/maintenance/draw_text.h"

namespace duzuvad {

inline constexpr int kProgramVersion = 17;

// The values a notice page carries between its tags (UTF-8; the page itself is GBK).
struct NoticeValues {
    std::string open_pages_flag;  // "是": open the listed pages when the program ends
    std::string update_at_start;  // stored as "readieonrun"
    std::string version_notice;
    std::string public_notice;
    std::string page_list;   // pieces each followed by "$", stored as "downloadie"
    int newest_version = 0;  // "newbbh"

    // What "inform" holds: the version notice followed by the public notice.
    std::string inform() const { return version_notice + public_notice; }
};

// The text between the end of the first "open" and the start of the first "close" after it;
// empty when either is missing.
std::string tag_value(std::string_view page, std::string_view open, std::string_view close);

NoticeValues parse_notice(std::string_view page_utf8);

// Pieces of the page list that are followed by "$" and are http or https web addresses; anything
// else (a local path, a program, a bare word) is never offered for opening.
std::vector<std::string> web_pages(std::string_view page_list);

struct DrawListImport {
    int added = 0;
    int skipped = 0;    // already stored
    std::string error;  // a malformed entry (it and what follows are not imported) or a failed save
};

// The draw list after "中奖数据": entries "0000001:" + 7-digit issue + the numbers as 2-digit
// decimals, read in serial order until a serial is missing. Each new draw is checked against the
// type and appended and saved at once; stored issues are skipped.
DrawListImport import_draw_list(t_s_dm& store, std::string_view page_utf8, const CurrentType& type);

}  // namespace duzuvad
