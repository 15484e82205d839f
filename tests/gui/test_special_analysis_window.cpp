// "蓝球分析": opened from the menu, its seven chart pages, their navigation and the menu rule for
// types without special numbers.
#include <QDir>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "engine/trends/special_series.h"
#include "gui/main/main_window.h"
#include "gui/main/type_editor.h"
#include "gui/views/special_analysis_window.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/trend_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

void screenshot(QWidget& w, const QString& name) {
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/") + name));
}

// What the prompter showed besides the resolution note, which depends on the screen.
QStringList shown_messages(const AppFixture& f) {
    QStringList m = f.prompter.messages();
    m.removeAll(QStringLiteral("请将分辨率调至1024*768以上，否则某些页面不能完全显示"));
    return m;
}

// The main window at the smallest resolution the program asks for, the page opened from the menu.
void open_from_menu(Tf_main& w) {
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The window maximises itself; the test screen is smaller than that resolution.
    w.setWindowState(Qt::WindowNoState);
    w.resize(1024, 768);
    QVERIFY(w.n_blueanalyse->isEnabled());
    w.n_blueanalyse->trigger();
    QCOMPARE(w.pagecontrol1->currentWidget(), w.ts_bluefxd);
    QVERIFY(w.f_bluefxd->isVisible());
}

}  // namespace

class SpecialAnalysisWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuEntryFollowsTheHiddenOne();
    void everyPageDrawsAndNavigates();
    void jumpMovesOnlyToKnownIssues();
    void crossHairAndPositions();
    void fieldStylesAreReadOrMade();
    void typeWithoutSpecialNumbersDisablesTheEntry();
};

void SpecialAnalysisWindowTest::menuEntryFollowsTheHiddenOne() {
    AppFixture f;
    shipped_draws(f);
    Tf_main w(f.ctx);
    const QList<QAction*> actions = w.menu_components->actions();
    const qsizetype hidden = actions.indexOf(w.n_bluefxd);
    QCOMPARE(actions.value(hidden + 1), w.n_blueanalyse);
    QCOMPARE(w.n_blueanalyse->text(), QStringLiteral("蓝球分析"));
    QVERIFY(w.n_blueanalyse->isVisible());
    open_from_menu(w);
    QCOMPARE(w.pagecontrol1->tabText(w.pagecontrol1->currentIndex()), QStringLiteral("蓝球分析"));
    QCOMPARE(w.status_panel->text(), QStringLiteral("蓝球分析"));
    Tf_bluefxd& b = *w.f_bluefxd;
    QCOMPARE(b.windowTitle(), QStringLiteral("蓝球分析"));
    QCOMPARE(b.pc_bluefxd->currentWidget(), b.ts_zhzs);
    QStringList captions;
    for (int i = 0; i < b.pc_bluefxd->count(); ++i)
        captions << b.pc_bluefxd->tabText(i);
    QCOMPARE(captions, QStringList({QStringLiteral("均值走势图"), QStringLiteral("余数走势图"),
                                    QStringLiteral("柱状图"), QStringLiteral("变化量及尾数图"),
                                    QStringLiteral("抖动率"), QStringLiteral("分布图"),
                                    QStringLiteral("田野走势图")}));
    QCOMPARE(b.ts_zhzs->cb_count->currentText(), QStringLiteral("显示36期"));
    QCOMPARE(b.ts_zhzs->cb_count->count(), 5);
    QCOMPARE(b.ts_zhzs->image()->objectName(), QStringLiteral("i_zhzs"));
    QVERIFY(b.ts_zhzs->legend->text().startsWith(QStringLiteral("黑色:常规线")));
    QCOMPARE(b.ts_ddl->legend, nullptr);
    QCOMPARE(b.ts_fbd->intervals[1]->text(), QStringLiteral("间隔二分布"));
    QCOMPARE(b.ts_tyzsd->cb_style->itemText(4), QStringLiteral("田野走势图五"));
    QCOMPARE(b.ts_tyzsd->cb_style->count(), 5);
    QVERIFY(shown_messages(f).filter(QStringLiteral("蓝球")).isEmpty());
}

void SpecialAnalysisWindowTest::everyPageDrawsAndNavigates() {
    AppFixture f;
    shipped_draws(f);
    Tf_main w(f.ctx);
    open_from_menu(w);
    Tf_bluefxd& b = *w.f_bluefxd;
    const int count = f.ws.s_dm.record_count();
    // What each page must show: the averages' colours, the bars', the field marks'.
    const std::pair<SpecialChartPage*, QColor> looks[] = {{b.ts_zhzs, QColor(255, 140, 0)},
                                                          {b.ts_yszsd, Qt::blue},
                                                          {b.ts_jzd, QColor(0, 160, 0)},
                                                          {b.ts_bluechange, Qt::blue},
                                                          {b.ts_ddl, QColor(160, 32, 240)},
                                                          {b.ts_fbd, Qt::blue},
                                                          {b.ts_tyzsd, Qt::red}};
    for (const auto& [page, colour] : looks) {
        b.pc_bluefxd->setCurrentWidget(page);
        QVERIFY(QTest::qWaitForWindowExposed(page->image()));
        QCOMPARE(page->image()->image().size(), page->image()->size());
        QVERIFY2(has_colour(page->image()->image(), colour),
                 qPrintable(b.pc_bluefxd->tabText(b.pc_bluefxd->currentIndex())));
        screenshot(b, QStringLiteral("special_analysis_%1.png").arg(page->image()->objectName()));
        // Each page moves the one position the pages share, kept within the history.
        QCOMPARE(b.last_shown(36), count);
        page->b_prevpage->click();
        QCOMPARE(b.last_shown(36), count - 36);
        page->b_next->click();
        QCOMPARE(b.last_shown(36), count - 35);
        page->b_nextpage->click();
        QCOMPARE(b.last_shown(36), count);
        page->b_next->click();
        QCOMPARE(b.last_shown(36), count);
        page->b_prev->click();
        QCOMPARE(b.last_shown(36), count - 1);
        page->b_nextpage->click();
    }
    // Unticking every line leaves the averages page without its colours.
    b.pc_bluefxd->setCurrentWidget(b.ts_zhzs);
    for (QCheckBox* box : b.ts_zhzs->averages)
        box->setChecked(false);
    QVERIFY(!has_colour(b.ts_zhzs->image()->image(), QColor(255, 140, 0), 6));
    // 66 draws shown: the first page's back button stops at the 66th draw.
    b.ts_zhzs->cb_count->setCurrentIndex(4);
    for (int i = 0; i < 60; ++i)
        b.ts_zhzs->b_prevpage->click();
    QCOMPARE(b.last_shown(66), 66);
    QCOMPARE(shown_messages(f), QStringList());
}

void SpecialAnalysisWindowTest::jumpMovesOnlyToKnownIssues() {
    AppFixture f;
    shipped_draws(f);
    Tf_main w(f.ctx);
    open_from_menu(w);
    Tf_bluefxd& b = *w.f_bluefxd;
    SpecialChartPage& page = *b.ts_jzd;
    b.pc_bluefxd->setCurrentWidget(&page);
    const int count = f.ws.s_dm.record_count();
    page.e_issue->setText(QStringLiteral("2026001"));
    page.b_go->click();
    const int at = *position_of_issue(f.ws.s_dm.view(), 2026001);
    QCOMPARE(b.last_shown(36), at);
    // Near the start the page stays full.
    page.e_issue->setText(QStringLiteral("2007003"));
    page.b_go->click();
    QCOMPARE(b.last_shown(36), 36);
    // An empty edit does nothing; an unknown issue moves nothing and says so.
    page.e_issue->clear();
    page.b_go->click();
    QCOMPARE(shown_messages(f), QStringList());
    for (const char* typed : {"1234567", "abc"}) {
        page.e_issue->setText(QString::fromUtf8(typed));
        page.b_go->click();
        QCOMPARE(b.last_shown(36), 36);
        QCOMPARE(shown_messages(f).last(),
                 QStringLiteral("没有找到这一期：") + QString::fromUtf8(typed));
    }
    // Restoring the minimised main window keeps the page and the draws shown.
    w.setWindowState(Qt::WindowMinimized);
    w.setWindowState(Qt::WindowNoState);
    QCOMPARE(b.pc_bluefxd->currentWidget(), &page);
    QCOMPARE(b.last_shown(36), 36);
    // Showing the window again starts at the last draw on "均值走势图".
    w.n_tjq->trigger();
    w.n_blueanalyse->trigger();
    QCOMPARE(b.last_shown(36), count);
    QCOMPARE(b.pc_bluefxd->currentWidget(), b.ts_zhzs);
}

void SpecialAnalysisWindowTest::crossHairAndPositions() {
    AppFixture f;
    shipped_draws(f);
    Tf_main w(f.ctx);
    open_from_menu(w);
    Tf_bluefxd& b = *w.f_bluefxd;
    // 超级大乐透 has two special numbers: the list offers both.
    QVERIFY(b.cb_position->isVisible());
    QCOMPARE(b.cb_position->count(), 2);
    QCOMPARE(b.position(), 1);
    // Named like the other windows name special positions.
    QCOMPARE(b.cb_position->itemText(0), QStringLiteral("副号1"));
    QCOMPARE(b.cb_position->itemText(1), QStringLiteral("副号2"));
    ChartAxesView* image = b.ts_zhzs->image();
    const QImage before = image->image();
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 100), QPointF(100, 100), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(image, &move);
    QCOMPARE(b.cross_hair.last(), QPoint(100, 100));
    QVERIFY(image->image() != before);
    // A repaint forgets the pair: choosing the second position redraws.
    b.cb_position->setCurrentIndex(1);
    QCOMPARE(b.cross_hair.last(), CrossHair::kNone);
    QCOMPARE(b.position(), 2);
}

void SpecialAnalysisWindowTest::fieldStylesAreReadOrMade() {
    AppFixture f;
    shipped_draws(f);
    std::filesystem::create_directories(f.dir() / "save");
    // Style 2 holds only a 2 × 1 matrix of 03 and 99; style 3 is too wide.
    {
        std::ofstream(f.dir() / "save/mb_tyd2.jz", std::ios::binary)
            << "two\r\n2\r\n1\r\n03 99 \r\n";
        std::ofstream(f.dir() / "save/mb_tyd3.jz", std::ios::binary)
            << "wide\r\n11\r\n1\r\n01 02 03 04 05 06 07 08 09 10 11 \r\n";
    }
    Tf_main w(f.ctx);
    open_from_menu(w);
    Tf_bluefxd& b = *w.f_bluefxd;
    b.pc_bluefxd->setCurrentWidget(b.ts_tyzsd);
    // The first style was missing: made with the default matrix.
    QVERIFY(std::filesystem::exists(f.dir() / "save/mb_tyd0.jz"));
    QCOMPARE(b.style().cols, 6);
    QCOMPARE(b.style().at(5, 5), 36);
    b.ts_tyzsd->cb_style->setCurrentIndex(2);
    QCOMPARE(b.style().name, std::string("two"));
    QCOMPARE(b.style().cols, 2);
    QVERIFY(shown_messages(f).isEmpty());
    b.ts_tyzsd->cb_style->setCurrentIndex(3);
    QCOMPARE(shown_messages(f).size(), 1);
    QVERIFY(shown_messages(f).last().contains(QStringLiteral("mb_tyd3.jz")));
    QCOMPARE(b.style().cols, 6);  // the default for this showing; the file is left alone
    QVERIFY(std::filesystem::file_size(f.dir() / "save/mb_tyd3.jz") > 40);
    // A style edited elsewhere while the window was hidden is read again when it shows.
    b.ts_tyzsd->cb_style->setCurrentIndex(2);
    std::ofstream(f.dir() / "save/mb_tyd2.jz", std::ios::binary | std::ios::trunc)
        << "again\r\n1\r\n1\r\n05 \r\n";
    w.n_tjq->trigger();
    w.n_blueanalyse->trigger();
    b.pc_bluefxd->setCurrentWidget(b.ts_tyzsd);
    QCOMPARE(b.style().name, std::string("again"));
    QCOMPARE(b.style().cols, 1);
}

void SpecialAnalysisWindowTest::typeWithoutSpecialNumbersDisablesTheEntry() {
    AppFixture f;
    TypeTable types = AppFixture::shipped_types();
    types.cpstyles[1].fhgs = 0;
    types.cpstyles[1].hasspec = 0;
    f.write_types(types);
    f.write_history(0, {AppFixture::draw(2024001, {1, 2, 3, 4, 5, 6, 7}),
                        AppFixture::draw(2024002, {8, 9, 10, 11, 12, 1, 2})});
    f.write_history(1, {AppFixture::draw(2024010, {1, 2, 3, 4, 5, 6})});
    Tf_main w(f.ctx);
    w.show();
    QVERIFY(w.n_blueanalyse->isEnabled());
    bool ran = false;
    QTimer::singleShot(0, &w, [&] {
        w.f_cpstyle->rb[1]->click();
        w.f_cpstyle->b_ok->click();
        ran = true;
        if (w.f_cpstyle->isVisible()) w.f_cpstyle->reject();
    });
    w.n_cpstyle->trigger();
    QVERIFY(ran);
    QCOMPARE(f.ws.cur.cur_fhgs, 0);
    QVERIFY(!w.n_blueanalyse->isEnabled());
    QCOMPARE(w.f_bluefxd->cb_position->count(), 0);
    // Its handler, reached however, opens nothing either.
    w.n_blueanalyseClick();
    QVERIFY(!w.open_pages().contains(w.ts_bluefxd));
}

QTEST_MAIN(SpecialAnalysisWindowTest)
#include "test_special_analysis_window.moc"
