// The online update: the notice page fetched from a server on 127.0.0.1, its values stored, the
// notice pop-up, the draw list appended, the pages offered, and every way the fetch can fail.
#include <QDir>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QtTest>
#include <cstdio>

#include "engine/data/gbk.h"
#include "gui/main/main_window.h"
#include "gui/main/settings_window.h"
#include "gui/maintenance/draw_database_window.h"
#include "gui/maintenance/notice_window.h"
#include "gui/services/wait_message.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/loopback_http_server.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using duzuvad::gui::test::AppFixture;
using duzuvad::gui::test::LoopbackHttpServer;

namespace {

// "0000001:" + issue + the seven numbers as two digits each.
std::string entry(int serial, const std::string& issue, const std::string& numbers) {
    // The key "%07d:" needs eight characters and a terminating zero, which fits the 16 bytes for
    // serials of up to seven digits.
    char key[16];
    // Serial 1 gives "0000001:"; snprintf truncates rather than overruns if a longer serial is
    // passed.
    std::snprintf(key, sizeof key, "%07d:", serial);
    // entry(3, "2024005", "05101520250607") gives "0000003:202400505101520250607": key, issue,
    // then seven two-digit numbers.
    return key + issue + numbers;
}

// The list mixes two web addresses each followed by "$", a local program path and a last address
// with no "$" after it; only a.htm and b.htm are expected to be opened later.
const std::string kPageList =
    "http://127.0.0.1/a.htm$https://127.0.0.1/b.htm$C:\\Windows\\notepad.exe$"
    "http://127.0.0.1/c.htm";

// A page with every tag; its draw list starts with the last stored draw and adds two.
std::string full_page() {
    // Each value sits between its tag and the same tag again, as in "启动时更新:否:启动时更新"; version
    // "0018" is expected to be stored as 18.
    return "<html><body>打开网页:是:打开网页 启动时更新:否:启动时更新 "
           "17提示:请升级到新版本。:17提示 公共提示:祝您中奖！:公共提示 "
           "17下载地址:" +
           kPageList + ":17下载地址 新版本号:0018<br>中奖数据 " +
           entry(1, "2024003", "03040506070203") + " " + entry(2, "2024004", "01112131350112") +
           " " + entry(3, "2024005", "05101520250607") + "</body></html>";
}

QByteArray gbk(const std::string& utf8) {
    // The page is served as GBK bytes, so the update has to decode GBK to read the Chinese tags.
    const std::string bytes = utf8_to_gbk(utf8);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// 超级大乐透 with three stored draws; the notice page is served at the given address.
void prepare(AppFixture& f, const QString& address) {
    f.write_types(AppFixture::shipped_types());
    f.write_history(0, {AppFixture::draw(2024001, {1, 2, 3, 4, 5, 1, 2}),
                        AppFixture::draw(2024002, {2, 3, 4, 5, 6, 2, 3}),
                        AppFixture::draw(2024003, {3, 4, 5, 6, 7, 2, 3})});
    // A null address writes nothing, leaving the notice address unset, unlike an empty string.
    if (!address.isNull()) f.settings->write(setting::noticeurl, address);
    QVERIFY(f.ws.open());
}

int stored_draws(const AppFixture& f) {
    // A fresh t_s_dm reloads the history file, so the count reflects what was saved to disk rather
    // than the open in-memory copy.
    t_s_dm again;
    again.set_file_name(f.ws.history_path(0));
    again.load();
    return again.record_count();
}

}  // namespace

class OnlineUpdateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noticePageIsStoredShownAndImported();
    void failedFetchChangesNothing_data();
    void failedFetchChangesNothing();
    void malformedEntryStopsTheImport();
    void databaseWindowButtonRunsTheUpdate();
    void databaseWindowSaysWhyNothingWasUpdated();
    void startUpRunsTheUpdateBehindTheWaitMessage();
    void noticeClosesItselfAndFitsItsText();
    void settingsPageKeepsTheAddress_data();
    void settingsPageKeepsTheAddress();
};

void OnlineUpdateTest::noticePageIsStoredShownAndImported() {
    LoopbackHttpServer server;
    server.answer(200, gbk(full_page()));
    AppFixture f;
    prepare(f, server.url().toString());
    // Moving the shared cursor to record 2 lets the test show that importing appends without
    // moving it.
    f.ws.s_dm.go_to(2);
    Tf_informdownload notice(f.ctx);

    QVERIFY(notice.update_from_notice());
    QCOMPARE(server.requests, 1);
    // Exactly the two newer draws, saved; the shared cursor stays where it was.
    QCOMPARE(f.ws.s_dm.record_count(), 5);
    QCOMPARE(stored_draws(f), 5);
    QCOMPARE(f.ws.s_dm.rec_no(), 2);
    const DrawRecord& last = f.ws.s_dm.record(5);
    // The first eight fields are the issue and the seven numbers decoded from "05101520250607".
    QCOMPARE(std::vector<int>(last.begin(), last.begin() + 8),
             (std::vector<int>{2024005, 5, 10, 15, 20, 25, 6, 7}));
    QCOMPARE(f.prompter.messages(), QStringList());

    const auto stored = f.fresh_settings();
    // The stored notice joins the 17提示 text and the 公共提示 text, in that order.
    QCOMPARE(stored->read(setting::inform), QStringLiteral("请升级到新版本。祝您中奖！"));
    QCOMPARE(stored->read(setting::newbbh), 18);
    QCOMPARE(stored->read(setting::readieonrun), QStringLiteral("否"));
    QCOMPARE(stored->read(setting::downloadie), QString::fromStdString(kPageList));

    // A newer version is announced, so the pop-up shows the stored notice, both parts.
    QVERIFY(notice.isVisible());
    QCOMPARE(notice.windowTitle(), QStringLiteral("提示"));
    QCOMPARE(notice.shown_text(), QStringLiteral("请升级到新版本。祝您中奖！"));
    QVERIFY(notice.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(notice.windowFlags() & Qt::WindowStaysOnTopHint);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The pop-up sits against the right edge of the screen with its bottom 30 pixels above the
    // screen's bottom.
    QCOMPARE(notice.geometry().right(), screen.right());
    QCOMPARE(notice.geometry().bottom(), screen.bottom() - 30);
    // Button1 fills the whole pop-up, so a click anywhere on it counts.
    QCOMPARE(notice.Button1->geometry(), notice.rect());

    // Only the web addresses followed by "$" reach the browser, on the button and at exit.
    const QStringList pages{QStringLiteral("web:http://127.0.0.1/a.htm"),
                            QStringLiteral("web:https://127.0.0.1/b.htm")};
    QTest::mouseClick(notice.Button1, Qt::LeftButton);
    QVERIFY(!notice.isVisible());
    QCOMPARE(f.shell.opened, pages);
    // The list is cleared so the exit call below is seen to open the same two pages a second time.
    f.shell.opened.clear();
    notice.open_pages_at_exit();
    QCOMPARE(f.shell.opened, pages);
}

void OnlineUpdateTest::failedFetchChangesNothing_data() {
    QTest::addColumn<QString>("kind");
    // 17 and 18 also decide the text shown later: 18 yields the stored notice, 17 and 0 the
    // welcome.
    QTest::addColumn<int>("newbbh");  // stored before the update; 0 for none
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("shown");
    QTest::newRow("404") << QStringLiteral("404") << 0 << 1 << QStringLiteral("欢迎使用。");
    QTest::newRow("silent server, old version")
        << QStringLiteral("silent") << 17 << 1 << QStringLiteral("欢迎使用。");
    QTest::newRow("no address, newer version")
        << QStringLiteral("no address") << 18 << 0 << QStringLiteral("旧的提示");
    // A file: address and another type both end before any request is sent, hence 0 requests.
    QTest::newRow("local file address")
        << QStringLiteral("file") << 0 << 0 << QStringLiteral("欢迎使用。");
    QTest::newRow("another type") << QStringLiteral("type") << 0 << 0
                                  << QStringLiteral("欢迎使用。");
}

void OnlineUpdateTest::failedFetchChangesNothing() {
    QFETCH(QString, kind);
    QFETCH(int, newbbh);
    QFETCH(int, requests);
    QFETCH(QString, shown);
    LoopbackHttpServer server;
    // A good page is served by default; the 404 and silent kinds replace that answer before the
    // fixture is prepared.
    server.answer(200, gbk(full_page()));
    QString address = server.url().toString();
    if (kind == QStringLiteral("404")) server.answer(404, "missing");
    if (kind == QStringLiteral("silent")) server.stay_silent();
    if (kind == QStringLiteral("no address")) address = QString();
    if (kind == QStringLiteral("file")) address = QStringLiteral("file:///etc/hostname");
    AppFixture f;
    prepare(f, address);
    // Setting the current type to 1 after opening makes the update see a type other than the
    // first, for which it fetches nothing.
    if (kind == QStringLiteral("type")) f.ws.cur_cpstyle = 1;
    if (newbbh != 0) {
        f.settings->write(setting::newbbh, newbbh);
        // The old notice and page list are stored alongside the version so the later show and exit
        // calls have something to use.
        f.settings->write(setting::inform, QStringLiteral("旧的提示"));
        f.settings->write(setting::downloadie, QStringLiteral("http://127.0.0.1/old.htm$"));
    }
    Tf_informdownload notice(f.ctx);
    // A 300 ms timeout keeps the silent-server row short.
    notice.fetch_timeout_ms = 300;

    QVERIFY(!notice.update_from_notice());
    QCOMPARE(server.requests, requests);
    QVERIFY(!notice.isVisible());
    QCOMPARE(f.ws.s_dm.record_count(), 3);
    // A failed fetch leaves the stored version exactly as it was, including absent when none was
    // stored.
    QCOMPARE(f.fresh_settings()->read(setting::newbbh),
             newbbh ? std::optional<int>(newbbh) : std::nullopt);
    QCOMPARE(f.prompter.messages(), QStringList());

    // The start-up then shows the stored notice of a newer version, else the welcome.
    notice.show_notice();
    QCOMPARE(notice.shown_text(), shown);
    notice.open_pages_at_exit();
    // Even with a stored page list, a failed update opens no pages at exit.
    QCOMPARE(f.shell.opened, QStringList());
}

void OnlineUpdateTest::malformedEntryStopsTheImport() {
    LoopbackHttpServer server;
    server.answer(
        200, gbk("新版本号:17 中奖数据" + entry(1, "2024004", "01112131350112") +
                 entry(2, "2024005", "0510152025x607") + entry(3, "2024006", "01020304050102")));
    AppFixture f;
    prepare(f, server.url().toString());
    Tf_informdownload notice(f.ctx);

    // A bad entry still counts as a completed update; the error is reported through the prompter
    // instead.
    QVERIFY(notice.update_from_notice());
    const QStringList messages = f.prompter.messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(QStringLiteral("第2条开奖数据有误：")),
             qPrintable(messages[0]));
    // The draw before the bad entry stays saved; nothing after it is read.
    QCOMPARE(f.ws.s_dm.record_count(), 4);
    QCOMPARE(stored_draws(f), 4);
    // Record 4 is 2024004, the one entry before the bad one.
    QCOMPARE(f.ws.s_dm.record(4)[0], 2024004);
    // The page announces version 17, so, as in the 17 row above, the welcome text is the one
    // shown.
    QCOMPARE(notice.shown_text(), QStringLiteral("欢迎使用。"));
}

void OnlineUpdateTest::databaseWindowButtonRunsTheUpdate() {
    LoopbackHttpServer server;
    server.answer(200, gbk(full_page()));
    AppFixture f;
    prepare(f, server.url().toString());
    Tf_showpic wait;
    Tf_informdownload notice(f.ctx);
    Tf_gxsjq window(f.ctx);
    // The window needs both the notice and the wait message before its button can run the update.
    window.set_online_update(&notice, &wait);
    window.show();
    QCOMPARE(window.grid_model->rowCount(), 3);

    QString waiting;
    // The request callback runs while the fetch is in flight, capturing the wait message's text if
    // it is visible at that moment.
    server.on_request = [&] {
        if (wait.isVisible()) waiting = wait.Label1->text();
    };
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    QCOMPARE(waiting, QStringLiteral("在线更新中，请稍候."));
    QVERIFY(!wait.isVisible());
    QCOMPARE(window.grid_model->rowCount(), 5);
    // Five rows, so row index 4 is the last; the grid moves its selection to the newest draw.
    QCOMPARE(window.sg_sjk->currentIndex().row(), 4);
    // The status counts the two new draws and the one already stored, 2024003.
    QCOMPARE(window.l_status->text(), QStringLiteral("在线更新完成，已导入2期，1期已存在"));
}

// The button never does nothing in silence: no address, another type or a failed fetch is said.
void OnlineUpdateTest::databaseWindowSaysWhyNothingWasUpdated() {
    AppFixture f;
    prepare(f, QString());
    Tf_showpic wait;
    Tf_informdownload notice(f.ctx);
    // The timeout bounds the second click's fetch in case the server does not answer.
    notice.fetch_timeout_ms = 2000;
    Tf_gxsjq window(f.ctx);
    window.set_online_update(&notice, &wait);
    window.show();
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    QVERIFY(f.prompter.messages().last().startsWith(QStringLiteral("尚未设置公告页地址")));
    QVERIFY(f.prompter.messages().last().contains(QStringLiteral("公告页地址")));

    LoopbackHttpServer server;
    server.answer(404, QByteArray("gone"));
    // The address is written after the window was built, so the second click has to read the
    // setting again when clicked.
    f.settings->write(setting::noticeurl, server.url().toString());
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    QVERIFY(f.prompter.messages().last().startsWith(QStringLiteral("在线更新失败：")));
    // A failed fetch leaves the grid at the three stored draws.
    QCOMPARE(window.grid_model->rowCount(), 3);
}

void OnlineUpdateTest::startUpRunsTheUpdateBehindTheWaitMessage() {
    LoopbackHttpServer server;
    server.answer(200, gbk(full_page()));
    AppFixture f;
    prepare(f, server.url().toString());
    Tf_main w(f.ctx);
    QString waiting;
    server.on_request = [&] {
        // Same capture as in the database window, here on the main window's own wait message.
        if (w.f_showpic->isVisible()) waiting = w.f_showpic->Label1->text();
    };
    w.show();
    QCOMPARE(waiting, QStringLiteral("请稍候，正在更新数据."));
    QVERIFY(!w.f_showpic->isVisible());
    QVERIFY(w.f_informdownload->isVisible());
    QCOMPARE(f.ws.s_dm.record_count(), 5);
    QCOMPARE(w.latest_draw[0], 5);  // the newest draw, 2024005, came from the page

    // The notice asked for its pages to be opened when the program ends.
    f.prompter.answers = {Prompter::Answer::yes};
    w.close();
    QCOMPARE(f.shell.opened, (QStringList{QStringLiteral("web:http://127.0.0.1/a.htm"),
                                          QStringLiteral("web:https://127.0.0.1/b.htm")}));
}

void OnlineUpdateTest::noticeClosesItselfAndFitsItsText() {
    AppFixture f;
    prepare(f, QString());
    f.settings->write(setting::newbbh, 18);
    QString long_text;
    for (int i = 0; i < 12; ++i)
        long_text += QStringLiteral("新版本已经发布，请到网站下载。");
    f.settings->write(setting::inform, long_text);
    Tf_informdownload notice(f.ctx);
    notice.close_after_ms = 100;
    notice.show_notice();
    QCOMPARE(notice.shown_text(), long_text);
    const QFontMetrics fm(notice.font());
    // A rough line count: the text's total width divided by the pop-up's width.
    const int lines = fm.horizontalAdvance(long_text) / notice.width();
    // The height must hold those lines plus four more rows of the font's height.
    QVERIFY(notice.height() >= (lines + 4) * fm.height());
    QVERIFY(notice.height() >=
            notice.Button1->layout()->itemAt(0)->widget()->heightForWidth(notice.width() - 24));
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(notice.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/notice.png")));
    // The close timer starts when the notice is shown, and the pop-up hides itself after
    // close_after_ms.
    QVERIFY(notice.Timer1->isActive());
    // QTRY polls for up to five seconds, far more than the 100 ms delay.
    QTRY_VERIFY_WITH_TIMEOUT(!notice.isVisible(), 5000);
    QVERIFY(!notice.Timer1->isActive());
}

void OnlineUpdateTest::settingsPageKeepsTheAddress_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");  // null: nothing stored
    const QString refused = QStringLiteral("公告页地址必须是以http://或https://开头的网址");
    const QString saved = QStringLiteral("公告页地址已保存");
    // Surrounding spaces are trimmed before the address is checked and stored.
    QTest::newRow("web address") << QStringLiteral(" http://127.0.0.1:8080/notice.htm ") << saved
                                 << QStringLiteral("http://127.0.0.1:8080/notice.htm");
    // An empty address is accepted and stored as an empty string, not removed.
    QTest::newRow("empty: no update") << QString() << saved << QStringLiteral("");
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/notice.htm") << refused << QString();
    QTest::newRow("local path") << QStringLiteral("C:\\notice.htm") << refused << QString();
}

void OnlineUpdateTest::settingsPageKeepsTheAddress() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    AppFixture f;
    Tf_set page(f.ctx);
    page.show();
    // The settings window is expected to have two pages.
    QCOMPARE(page.pc_set->count(), 2);
    QCOMPARE(page.e_noticeurl->text(), QString());
    page.e_noticeurl->setText(typed);
    QTest::mouseClick(page.b_noticeurl, Qt::LeftButton);
    QCOMPARE(f.prompter.messages(), QStringList{message});
    const std::optional<QString> read = f.fresh_settings()->read(setting::noticeurl);
    // A null expected value means the setting must be absent after the click.
    QCOMPARE(read.has_value(), !stored.isNull());
    if (read) QCOMPARE(*read, stored);

    // The page shows the stored address the next time it is shown.
    Tf_set again(f.ctx);
    again.show();
    QCOMPARE(again.e_noticeurl->text(), read.value_or(QString()));
}

QTEST_MAIN(OnlineUpdateTest)
#include "test_online_update.moc"
