// The main window: first start, pages, menu rules, exit and help.
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "engine/filter/restore_files.h"
#include "gui/filter/combination_window.h"
#include "gui/main/main_window.h"
#include "gui/maintenance/draw_database_window.h"
#include "gui/services/qt_translation.h"
#include "gui/views/trend_analysis_window.h"
#include "tests/gui/support/app_fixture.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using duzuvad::gui::test::AppFixture;

namespace {

// The note appears only on screens narrower than 1024, so the tests strip it from the message
// lists and check it apart.
const QString kResolution = QStringLiteral("请将分辨率调至1024*768以上，否则某些页面不能完全显示");

// The messages a start shows besides the resolution note, which depends on the screen.
QStringList start_messages(const AppFixture& f) {
    // removeAll drops every copy of the note. The remaining list then depends only on the data
    // folder, not on the machine's screen.
    QStringList m = f.prompter.messages();
    m.removeAll(kResolution);
    return m;
}

}  // namespace

// Each private slot is one test. The _data slot feeds one row per run to badDataFilesGiveMessages.
class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartCreatesTheDataFiles();
    void pagesStandInTheOrderTheyWereOpened();
    void closeCurrentPageOnTheLastTab();
    void dataUpdateClosesEveryPageFirst();
    void exitAsksFirst();
    void titleBarCloseAsksToo();
    void tabsCloseWithTheirOwnButton();
    void qtOwnTextsAreChinese();
    void helpFileMissing();
    void toolsGoThroughTheShell();
    void badDataFilesGiveMessages_data();
    void badDataFilesGiveMessages();
    void unusableDataFolderKeepsRunning();
};

// The fixture's folder starts empty. Constructing and showing the main window writes the type
// table and the history of type 0, with one default draw.
void MainWindowTest::firstStartCreatesTheDataFiles() {
    AppFixture f;
    Tf_main w(f.ctx);
    w.show();
    QVERIFY(std::filesystem::exists(f.dir() / "database/cps.typ"));
    QVERIFY(std::filesystem::exists(f.dir() / "database/basedata0.rec"));
    QCOMPARE(w.windowTitle(), QStringLiteral("自定义彩种0"));
    QCOMPARE(f.ws.s_dm.record_count(), 1);
    // Only the 综合分析 page is open after start, and it is current. page_count agrees with
    // open_pages().
    QCOMPARE(w.open_pages(), QList<QWidget*>{w.ts_fxd});
    QCOMPARE(w.pagecontrol1->currentWidget(), w.ts_fxd);
    QVERIFY(w.f_fxd->isVisible());
    QCOMPARE(w.status_panel->text(), QStringLiteral("综合分析"));
    QCOMPARE(w.page_count, 1);
    QCOMPARE(start_messages(f), QStringList());
    // The note is expected exactly when the recorded screen width is under 1024.
    QCOMPARE(f.prompter.showed(kResolution), w.screen_width < 1024);
    // The default draw 2008001 with 1..10 is the latest draw.
    QCOMPARE(w.latest_draw[0], 1);
    QCOMPARE(w.latest_draw[6], 7);
    // A fresh folder has no exported matrix: the filter reads the regular order.
    QCOMPARE(f.ws.filter_matrix().cells[99], 100);
    // One draw in the window: its numbers came once, so they are cold like all the others.
    QCOMPARE(f.ws.coldhot_lists.cold.size(), std::size_t(33));
    QVERIFY(f.ws.coldhot_lists.hot.empty());
    QCOMPARE(w.xgzh_zh_mask, QStringLiteral("!99-99-99-99-99-99;1;_"));
    QCOMPARE(f.ws.coldhot.qs, 20);
    QCOMPARE(f.fresh_settings()->read(setting::f_hotcs), 5);
    // The trend window opens on its main omission table; its "过滤条件" opens 超强组号.
    QCOMPARE(w.f_fxd->pc_redfxd->currentWidget(), w.f_fxd->ts_zhyltb);
    QVERIFY(w.f_fxd->zhyltb);
    // This action switches the main tab to ts_zh.
    w.f_fxd->n_filtercond->trigger();
    QCOMPARE(w.pagecontrol1->currentWidget(), w.ts_zh);
}

void MainWindowTest::pagesStandInTheOrderTheyWereOpened() {
    AppFixture f;
    Tf_main w(f.ctx);
    w.show();
    // Closing every page leaves an empty tab list. The window itself stays.
    w.close_all_pages();
    QCOMPARE(w.open_pages(), QList<QWidget*>());

    // Triggering n_tjq a second time adds no tab. It only makes the existing tab current, so the
    // order stays tjq, zh and the count stays 2.
    w.n_tjq->trigger();
    w.n_zh->trigger();
    w.n_tjq->trigger();
    QCOMPARE(w.open_pages(), (QList<QWidget*>{w.ts_tjq, w.ts_zh}));
    QCOMPARE(w.pagecontrol1->currentWidget(), w.ts_tjq);
    QCOMPARE(w.status_panel->text(), QStringLiteral("统计区"));
    QCOMPARE(w.page_count, 2);
    QCOMPARE(w.pagecontrol1->tabText(w.pagecontrol1->indexOf(w.ts_zh)), QStringLiteral("超强组号"));

    // Closing a page in the middle and opening another keeps the opening order.
    w.n_set->trigger();
    w.pagecontrol1->setCurrentWidget(w.ts_zh);
    QCOMPARE(w.status_panel->text(), QStringLiteral("超强组号"));
    w.mi_close->trigger();
    w.n_tdsh->trigger();
    QCOMPARE(w.open_pages(), (QList<QWidget*>{w.ts_tjq, w.ts_set, w.ts_tdsh}));
    QCOMPARE(w.page_count, 3);
    QCOMPARE(w.status_panel->text(), QStringLiteral("定胆杀号"));
}

void MainWindowTest::closeCurrentPageOnTheLastTab() {
    AppFixture f;
    Tf_main w(f.ctx);
    w.show();
    QCOMPARE(w.open_pages().size(), 1);

    QTabBar* bar = w.pagecontrol1->tabBar();
    // A right click at the centre of the only tab opens pm1. QTRY_VERIFY keeps processing events
    // until the popup shows or the wait times out.
    const QPoint on_tab = bar->tabRect(w.pagecontrol1->indexOf(w.ts_fxd)).center();
    QTest::mouseClick(bar, Qt::RightButton, {}, on_tab);
    QTRY_VERIFY(w.pm1->isVisible());
    // The tab menu holds a single action, mi_close.
    QCOMPARE(w.pm1->actions(), QList<QAction*>{w.mi_close});
    QCOMPARE(w.mi_close->text(), QStringLiteral("关闭当前页"));
    w.mi_close->trigger();
    // Triggering the action from code does not close the popup, so it is hidden by hand.
    w.pm1->hide();

    QCOMPARE(w.open_pages(), QList<QWidget*>());
    QCOMPARE(w.page_count, 0);
    QVERIFY(!w.f_fxd->isHidden());  // the page's window stays as it is
    // With no page left, a second trigger changes nothing, and page_count stays at 0.
    w.mi_close->trigger();          // nothing left to close
    QCOMPARE(w.page_count, 0);
}

void MainWindowTest::dataUpdateClosesEveryPageFirst() {
    AppFixture f;
    Tf_main w(f.ctx);
    w.show();
    w.n_zh->trigger();
    w.n_tjq->trigger();
    // The start page plus zh and tjq make 3.
    QCOMPARE(w.page_count, 3);

    bool checked = false;
    // The update dialog runs modally, so trigger() below returns only after this timer callback
    // rejects it. The checks therefore see the state while the dialog is up. The flag proves the
    // callback ran, because a QVERIFY failing inside the lambda returns only from the lambda.
    QTimer::singleShot(0, &w, [&] {
        QVERIFY(w.f_gxsjq->isVisible());
        QCOMPARE(w.open_pages(), QList<QWidget*>());
        QCOMPARE(w.page_count, 0);
        QVERIFY(w.f_fxd->isHidden());
        QVERIFY(w.f_zh->isHidden());
        checked = true;
        w.f_gxsjq->reject();
    });
    w.n_gxsjq->trigger();
    QVERIFY(checked);
    QCOMPARE(w.open_pages(), QList<QWidget*>());

    // Opening a page afterwards starts a new row of tabs.
    w.n_zh->trigger();
    QCOMPARE(w.open_pages(), QList<QWidget*>{w.ts_zh});
    QVERIFY(w.f_zh->isVisible());
}

void MainWindowTest::exitAsksFirst() {
    AppFixture f;
    // Restore files 1 and 3 are created with dummy content before the window starts. They must be
    // gone after a confirmed exit.
    for (int n : {1, 3})
        std::ofstream(restore_file_path(f.dir(), n)) << "x";
    Tf_main w(f.ctx);
    w.show();
    QSignalSpy closed(&w, &Tf_main::closed);

    // The prompter answers queued questions in order: this "no" keeps the window open and emits no
    // closed signal.
    f.prompter.answers = {Prompter::Answer::no};
    w.n_exit->trigger();
    QVERIFY(w.isVisible());
    QCOMPARE(f.prompter.shown.last().title, QStringLiteral("退出提示"));
    QCOMPARE(f.prompter.shown.last().text, QStringLiteral("是否退出本软件"));
    QCOMPARE(closed.count(), 0);

    f.prompter.answers = {Prompter::Answer::yes};
    w.n_exit->trigger();
    QVERIFY(!w.isVisible());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!std::filesystem::exists(restore_file_path(f.dir(), 1)));
    QVERIFY(!std::filesystem::exists(restore_file_path(f.dir(), 3)));
}

// Closing through the window manager (the title bar's button, Alt+F4) is the same question.
void MainWindowTest::titleBarCloseAsksToo() {
    AppFixture f;
    Tf_main w(f.ctx);
    w.show();
    QSignalSpy closed(&w, &Tf_main::closed);
    f.prompter.answers = {Prompter::Answer::no};
    // close() returns false when the question is answered "no". exitset.zh is written only when
    // the exit goes through.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(f.prompter.shown.last().text, QStringLiteral("是否退出本软件"));
    QVERIFY(!std::filesystem::exists(f.dir() / "exitset.zh"));

    f.prompter.answers = {Prompter::Answer::yes};
    QVERIFY(w.close());
    QCOMPARE(closed.count(), 1);
    QVERIFY(std::filesystem::exists(f.dir() / "exitset.zh"));
}

void MainWindowTest::tabsCloseWithTheirOwnButton() {
    AppFixture f;
    Tf_main w(f.ctx);
    w.show();
    // The click slots are called directly rather than through their actions, and the pages still
    // open in call order.
    w.n_zhClick();
    w.n_tjqClick();
    QCOMPARE(w.open_pages(), (QList<QWidget*>{w.ts_fxd, w.ts_zh, w.ts_tjq}));
    QVERIFY(w.pagecontrol1->tabsClosable());
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/main_window_tabs.png")));
    // The middle tab's own button closes it, not the current one.
    const int middle = w.pagecontrol1->indexOf(w.ts_zh);
    QTabBar* bar = w.pagecontrol1->tabBar();
    // The style decides on which side of a tab the close button sits. tabButton on the other side
    // returns null, which the QVERIFY below would catch.
    const auto side = static_cast<QTabBar::ButtonPosition>(
        bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
    QWidget* button = bar->tabButton(middle, side);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(w.open_pages(), (QList<QWidget*>{w.ts_fxd, w.ts_tjq}));
    QCOMPARE(w.page_count, 2);
    // Closing a tab that is not current leaves the current tab, ts_tjq, as it was.
    QCOMPARE(w.pagecontrol1->currentWidget(), w.ts_tjq);
}

// Standard buttons and dialogs speak Chinese like the rest of the program.
void MainWindowTest::qtOwnTextsAreChinese() {
    // Installs the Chinese Qt translations into the running application. Buttons created
    // afterwards pick them up.
    QVERIFY(install_qt_chinese(*QCoreApplication::instance()));
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No);
    QCOMPARE(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    // Only the leading character is fixed for 是 and 否, so the rest of the label may vary.
    QVERIFY(box.button(QDialogButtonBox::Yes)->text().startsWith(QStringLiteral("是")));
    QVERIFY(box.button(QDialogButtonBox::No)->text().startsWith(QStringLiteral("否")));
}

void MainWindowTest::helpFileMissing() {
    AppFixture f;
    Tf_main w(f.ctx);
    w.show();
    w.n_help->trigger();
    QCOMPARE(f.prompter.messages().last(), QStringLiteral("帮助文件丢失"));
    // Without the chm file, a message is shown and the shell still opens document:help.htm.
    QCOMPARE(f.shell.opened, QStringList{QStringLiteral("document:help.htm")});

    // Once database/help.chm exists, no new message appears, and the shell opens the chm first and
    // then the same document.
    std::ofstream(f.dir() / "database/help.chm") << "x";
    f.shell.opened.clear();
    const qsizetype before = f.prompter.messages().size();
    w.n_help->trigger();
    QCOMPARE(f.prompter.messages().size(), before);
    QCOMPARE(f.shell.opened.size(), 2);
    QVERIFY(f.shell.opened[0].endsWith(QStringLiteral("help.chm")));
    QCOMPARE(f.shell.opened[1], QStringLiteral("document:help.htm"));
}

void MainWindowTest::toolsGoThroughTheShell() {
    AppFixture f;
    Tf_main w(f.ctx);
    w.show();
    w.n_jsq->trigger();
    w.n_jsb->trigger();
    QCOMPARE(f.shell.opened,
             (QStringList{QStringLiteral("tool:calculator"), QStringLiteral("tool:notepad")}));
    // With tools_found false, the shell reports the calculator missing, and the window shows a
    // message instead.
    f.shell.tools_found = false;
    w.n_jsq->trigger();
    QCOMPARE(f.prompter.messages().last(), QStringLiteral("找不到计算器程序"));
}

void MainWindowTest::badDataFilesGiveMessages_data() {
    QTest::addColumn<int>("type_records");
    QTest::addColumn<int>("trailing_bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("draws");
    // Type table cut to 5 records: only the type message. Both draws are still read.
    QTest::newRow("short type table")
        << 5 << 0 << QStringLiteral("彩种文件不完整：只读到5个彩种，其余彩种使用默认设置") << 2;
    // A type table of 21 records gives no type message. Ten trailing bytes after the two draws
    // give the partial-record message, and both draws are still read.
    QTest::newRow("partial draw record")
        << 21 << 10 << QStringLiteral("历史数据文件末尾有不完整的记录，已忽略") << 2;
}

void MainWindowTest::badDataFilesGiveMessages() {
    QFETCH(int, type_records);
    QFETCH(int, trailing_bytes);
    QFETCH(QString, message);
    QFETCH(int, draws);
    AppFixture f;
    std::filesystem::create_directories(f.dir() / "database");
    std::string types = encode_type_table(AppFixture::shipped_types());
    // resize cuts the encoded table to type_records whole records of kTypeRecordBytes each, for
    // example 5 × kTypeRecordBytes for the first row.
    types.resize(static_cast<std::size_t>(type_records * kTypeRecordBytes));
    std::ofstream(f.dir() / "database/cps.typ", std::ios::binary) << types;
    std::string history = t_s_dm::encode({AppFixture::draw(2024001, {1, 2, 3, 4, 5, 6, 7}),
                                          AppFixture::draw(2024002, {8, 9, 10, 11, 12, 1, 2})});
    // Appends trailing_bytes filler bytes after the two encoded draws, so the file ends in a
    // partial record.
    history.append(static_cast<std::size_t>(trailing_bytes), '\x7f');
    std::ofstream(f.dir() / "database/basedata0.rec", std::ios::binary) << history;

    Tf_main w(f.ctx);
    w.show();
    QCOMPARE(start_messages(f), QStringList{message});
    // The window title comes from the type table that was read, even when it was cut short.
    QCOMPARE(w.windowTitle(), QStringLiteral("超级大乐透"));
    QCOMPARE(f.ws.s_dm.record_count(), draws);
    QCOMPARE(w.open_pages(), QList<QWidget*>{w.ts_fxd});
}

void MainWindowTest::unusableDataFolderKeepsRunning() {
    // A data folder below a plain file can be neither read nor created, even by root.
    AppFixture probe;
    std::ofstream(probe.dir() / "blocker") << "x";
    // The fixture's data folder lies below a plain file, so neither it nor anything in it can be
    // created.
    AppFixture f(probe.dir() / "blocker" / "app");
    Tf_main w(f.ctx);
    w.show();
    const QStringList messages = start_messages(f);
    // Four messages in this order: the type file, the history file, the file creation failure and
    // the message naming zbzhxt.txt.
    QCOMPARE(messages.size(), 4);
    QVERIFY(messages[0].startsWith(QStringLiteral("无法创建彩种文件")));
    QVERIFY(messages[1].startsWith(QStringLiteral("无法读取或创建历史数据文件")));
    // The two lists of common indicator combinations.
    QVERIFY(messages[2].startsWith(QStringLiteral("无法创建文件")));
    QVERIFY(messages[3].contains(QStringLiteral("zbzhxt.txt")));
    QCOMPARE(f.ws.s_dm.record_count(), 0);
    QCOMPARE(w.windowTitle(), QStringLiteral("自定义彩种0"));
    // Pages still open with no data: the start page plus these two make 3.
    w.n_set->trigger();
    w.n_tjq->trigger();
    QCOMPARE(w.page_count, 3);
}

// Creates the application object and runs every private slot, the data-driven one once per row.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
