/*
 * Tests the notice page handling. Tag values are cut from the page text, and only web addresses
 * closed by a dollar sign are offered. A draw list found in the page is appended to a draw store
 * that starts with two draws, and whatever was saved before a faulty entry is kept.
 */
#include "engine/maintenance/notice_page.h"

#include <gtest/gtest.h>

#include "engine/data/shipped_types.h"
#include "tests/engine/temp_dir.h"

namespace duzuvad {
namespace {

CurrentType dlt() {
    return home_game_type();
}

TEST(NoticePage, TagValues) {
    // Each value sits between "tag:" and ":tag"; the 16 notice is not read, and the version number
    // is taken without a closing tag.
    std::string page =
        "<html>打开网页:是:打开网页 启动时更新:否:启动时更新 17提示:请更新:17提示"
        "公共提示:祝您好运:公共提示 17下载地址:http://a.example/$https://b.example/x$"
        ":17下载地址 新版本号:18  16提示:旧版:16提示</html>";
    NoticeValues n = parse_notice(page);
    EXPECT_EQ(n.open_pages_flag, "是");
    EXPECT_EQ(n.update_at_start, "否");
    EXPECT_EQ(n.version_notice, "请更新");
    EXPECT_EQ(n.public_notice, "祝您好运");
    // inform() joins the version notice and the public notice.
    EXPECT_EQ(n.inform(), "请更新祝您好运");
    EXPECT_EQ(n.page_list, "http://a.example/$https://b.example/x$");
    EXPECT_EQ(n.newest_version, 18);

    // A tag without its closing half gives empty text, and a missing or non-numeric version gives
    // 0.
    NoticeValues empty = parse_notice("nothing here 公共提示:no close");
    EXPECT_EQ(empty.public_notice, "");
    EXPECT_EQ(empty.newest_version, 0);
    EXPECT_EQ(parse_notice("新版本号:").newest_version, 0);
    EXPECT_EQ(parse_notice("新版本号:abcd").newest_version, 0);
}

TEST(NoticePage, OnlyWebAddressesFollowedByDollarAreOffered) {
    EXPECT_EQ(web_pages("http://a.example/$https://b.example/$http://c.example/"),
              (std::vector<std::string>{"http://a.example/", "https://b.example/"}));
    // A path, a bare program name, a file address, an address with no host, one with a space and
    // empty entries are all dropped; the scheme check ignores case.
    EXPECT_EQ(web_pages("c:\\windows\\system32\\cmd.exe$calc.exe$file:///etc/passwd$"
                        "HTTPS://ok.example/p?q=1$http:///nohost$http://a b/$$"),
              (std::vector<std::string>{"HTTPS://ok.example/p?q=1"}));
}

class DrawListTest : public ::testing::Test {
protected:
    // The store starts with draws 2020001 and 2020002, saved to a file in the temporary directory.
    void SetUp() override {
        store.set_file_name(dir.path() / "h.rec");
        ParsedDraws p = parse_draw_text(
            "2020001 01 02 03 04 05 01 02\n2020002 06 07 08 09 10 03 04\n", {dlt(), true});
        import_draws(store, p.draws, true);
    }
    TempDir dir;
    t_s_dm store;
};

TEST_F(DrawListTest, AppendsOnlyTheNewDraws) {
    std::string page =
        "中奖数据 0000001:20200020607080910030400000002:2020003111213141505060000003:"
        "20200041617181920070800000005:2020009010203040501020";
    // 2020002 is already stored and counts as skipped; 2020003 and 2020004 are added and saved, as
    // the reread shows.
    DrawListImport r = import_draw_list(store, page, dlt());
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(r.skipped, 1);
    ASSERT_EQ(store.record_count(), 4);
    EXPECT_EQ(store.record(3)[0], 2020003);
    // Field 5 is the fifth main and field 7 the second special.
    EXPECT_EQ(store.record(3)[5], 15);
    EXPECT_EQ(store.record(4)[7], 8);
    t_s_dm reread;
    reread.set_file_name(store.file_name());
    reread.load();
    EXPECT_EQ(reread.record_count(), 4);
}

TEST_F(DrawListTest, MalformedEntryStopsAndKeepsWhatWasSaved) {
    std::string page =
        "中奖数据0000001:20200031112131415050600000002:20200041617181920x708"
        "0000003:2020005161718192007080";
    // The second entry holds a letter, so the import stops there with the entry's index in the
    // error; the first entry is kept and the third is never reached.
    DrawListImport r = import_draw_list(store, page, dlt());
    EXPECT_EQ(r.added, 1);
    EXPECT_NE(r.error.find("第2条"), std::string::npos) << r.error;
    EXPECT_EQ(store.record_count(), 3);

    // An out-of-range number rejects the entry and leaves the store unchanged.
    DrawListImport range = import_draw_list(store, "中奖数据0000001:202000636171819200708", dlt());
    EXPECT_NE(range.error.find("超出取值范围"), std::string::npos) << range.error;
    EXPECT_EQ(store.record_count(), 3);
}

TEST_F(DrawListTest, NoListNoChange) {
    EXPECT_EQ(import_draw_list(store, "<html>no draws</html>", dlt()).added, 0);
    EXPECT_EQ(store.record_count(), 2);
}

}  // namespace
}  // namespace duzuvad
