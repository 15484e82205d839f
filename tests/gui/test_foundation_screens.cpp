// Pictures of the foundation windows over the shipped data, for a person to look at, and the
// checks that nothing in them is cut off.
#include <QDir>
#include <QMenuBar>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

#include "gui/main/cold_hot_dialog.h"
#include "gui/main/main_window.h"
#include "gui/main/settings_window.h"
#include "gui/main/startup_picture.h"
#include "gui/main/type_editor.h"
#include "gui/services/wait_message.h"
#include "tests/gui/support/app_fixture.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using duzuvad::gui::test::AppFixture;

namespace {

// Grabs the widget as it is currently painted and writes it into the screenshot folder, creating
// the folder first (mkpath also succeeds when it already exists). A failing QVERIFY here returns
// only from this helper, so the calling test is marked failed but keeps running.
void save(QWidget& w, const char* name) {
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    const QImage image = w.grab().toImage();
    QVERIFY(!image.isNull());
    QVERIFY(image.save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/") + QString::fromLatin1(name)));
}

// The shipped data folder, copied so the test changes nothing beside the executables.
void copy_shipped(const AppFixture& f) {
    // No overwrite option is given, so a file already at the target makes this copy throw. Each
    // test therefore calls it once, on its own fixture.
    std::filesystem::copy(DUZUVAD_SHIPPED_DIR "/database", f.dir() / "database",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(DUZUVAD_SHIPPED_DIR "/pic", f.dir() / "pic",
                          std::filesystem::copy_options::recursive);
}

}  // namespace

class FoundationScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mainWindowOnTheShippedData();
    void dialogsShowEveryControl();
    void startupPictureAndWaitMessage();
};

void FoundationScreens::mainWindowOnTheShippedData() {
    AppFixture f;
    copy_shipped(f);
    // The window is built after the copy so it loads the copied draws and pictures. The record
    // count and ball picture checks below fail if the copy is skipped.
    Tf_main w(f.ctx);
    // The menu bar and tab checks below measure against this fixed size.
    w.resize(1024, 700);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("超级大乐透"));
    QVERIFY(f.ws.s_dm.record_count() > 2000);
    QVERIFY(!w.ball_pictures[0].isNull());
    QStringList menus;
    for (QAction* a : w.menuBar()->actions())
        menus << a->text();
    QCOMPARE(menus,
             (QStringList{QStringLiteral("组件"), QStringLiteral("数据维护"),
                          QStringLiteral("工具"), QStringLiteral("帮助"), QStringLiteral("退出")}));
    // Every top entry fits the bar (none pushed into its overflow).
    for (QAction* a : w.menuBar()->actions())
        QVERIFY(w.menuBar()->actionGeometry(a).right() < w.menuBar()->width());
    // Opening two pages gives the tab bar at least two tabs to compare.
    w.n_zh->trigger();
    w.n_set->trigger();
    // The tabs stand side by side, in the order the pages were opened.
    QTabBar* bar = w.pagecontrol1->tabBar();
    // Starts left of any tab edge so the first tab always passes. Each later tab must then start
    // at or after the previous tab's right edge.
    int right = -1;
    for (QWidget* page : w.open_pages()) {
        const QRect tab = bar->tabRect(w.pagecontrol1->indexOf(page));
        QVERIFY(tab.left() >= right);
        right = tab.right();
    }
    save(w, "main_window.png");

    // The menu may show asynchronously, so the polling wait comes before its entries are read.
    w.menu_components->popup(w.mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(w.menu_components->isVisible());
    // Hidden actions are skipped and separators are written as "-", so the joined string checks
    // the grouping as well as the texts.
    QStringList entries;
    for (QAction* a : w.menu_components->actions())
        if (a->isVisible()) entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(
        entries.join(QLatin1Char(' ')),
        QStringLiteral("超强组号 - 综合分析 更多图表 蓝球分析 - 统计区 - 指标管理 - 定胆杀号 - "
                       "数据变换 - 设置"));
    save(*w.menu_components, "menu_components.png");
    w.menu_components->hide();
}

void FoundationScreens::dialogsShowEveryControl() {
    AppFixture f;
    copy_shipped(f);
    QVERIFY(f.ws.open());
    f.settings->load_cold_hot(f.ws.coldhot);

    Tf_cpstyle types(f.ctx);
    // The zero-delay timer fires inside the event loop that exec starts, after the dialog is shown
    // and laid out. The reject then ends exec, which would otherwise block the test.
    QTimer::singleShot(0, &types, [&] {
        save(types, "type_editor.png");
        // A width below the size hint would mean the controls are squeezed and may be cut off.
        QVERIFY(types.size().width() >= types.sizeHint().width());
        QCOMPARE(types.rb[0]->text(), QStringLiteral("超级大乐透"));
        types.reject();
    });
    types.exec();

    Tf_coldhotset coldhot(f.ctx);
    QTimer::singleShot(0, &coldhot, [&] {
        save(coldhot, "cold_hot_dialog.png");
        QVERIFY(coldhot.size().width() >= coldhot.sizeHint().width());
        coldhot.reject();
    });
    // The queued lambda runs inside the loop that edit spins, so it has to reject the dialog for
    // edit to return.
    coldhot.edit(ColdHotArea::main);

    Tf_set page(f.ctx);
    // The settings page is a plain shown widget, so it can be grabbed at once without a timer.
    page.resize(700, 500);
    page.show();
    save(page, "settings_page.png");
}

void FoundationScreens::startupPictureAndWaitMessage() {
    Tf_runpic pic;
    pic.show_now();
    QCOMPARE(pic.size(), QSize(400, 295));
    save(pic, "startup_picture.png");
    // A left click anywhere on the picture closes it.
    QTest::mouseClick(&pic, Qt::LeftButton);
    QVERIFY(!pic.isVisible());

    Tf_showpic wait;
    wait.show_text(QStringLiteral("请稍候，正在更新数据."));
    const int text = wait.Label1->fontMetrics().horizontalAdvance(wait.Label1->text());
    // The label is 30 px wider than its text and the window 60 px wider: a text 200 px wide gives
    // a 230 px label in a 260 px window.
    QCOMPARE(wait.Label1->width(), text + 30);
    QCOMPARE(wait.width(), text + 60);
    save(wait, "wait_message.png");
}

QTEST_MAIN(FoundationScreens)
#include "test_foundation_screens.moc"
