// The settings store, the cold/hot dialog and the settings page.
#include <QDir>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "gui/main/cold_hot_dialog.h"
#include "gui/main/settings_window.h"
#include "gui/services/settings_store.h"
#include "tests/gui/support/app_fixture.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using duzuvad::gui::test::AppFixture;

class SettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstRunWritesTheColdHotDefaults();
    void unreadableValueGetsItsDefault();
    void noticeValuesHaveNoDefaults();
    void coldHotDialogStoresOneArea_data();
    void coldHotDialogStoresOneArea();
    void coldHotDialogRefusesAWrongBox();
    void coldHotDialogReportsAFailedSave();
    void partitionPageShowsThePartitions();
    void patternPageShowsTheValueNames();
};

// On a fresh store load_cold_hot returns an empty string, overwrites qs (set to 0 first) and
// writes the defaults of both areas to the file.
void SettingsTest::firstRunWritesTheColdHotDefaults() {
    AppFixture f;
    ColdHotSettings values;
    values.qs = 0;
    QCOMPARE(f.settings->load_cold_hot(values), QString());
    QCOMPARE(values.qs, 20);
    QSettings file(f.settings_file(), QSettings::IniFormat);
    const std::pair<const char*, int> expected[] = {{"qs", 20},   {"coldcs", 1},   {"hotcs", 5},
                                                    {"f_qs", 20}, {"f_coldcs", 1}, {"f_hotcs", 5}};
    for (const auto& [name, value] : expected)
        QCOMPARE(file.value(QString::fromLatin1(name)).toInt(), value);
}

void SettingsTest::unreadableValueGetsItsDefault() {
    AppFixture f;
    {
        // The scope closes this QSettings so both values are written before a fresh store reads
        // them.
        QSettings file(f.settings_file(), QSettings::IniFormat);
        file.setValue(QStringLiteral("coldcs"), QStringLiteral("abc"));
        file.setValue(QStringLiteral("hotcs"), 7);
    }
    ColdHotSettings values;
    QCOMPARE(f.fresh_settings()->load_cold_hot(values), QString());
    // "abc" is not a number, so coldcs falls back to its default of 1, while the readable 7 for
    // hotcs is kept.
    QCOMPARE(values.coldcs, 1);
    QCOMPARE(values.hotcs, 7);
    QCOMPARE(f.fresh_settings()->read(setting::coldcs), 1);
}

void SettingsTest::noticeValuesHaveNoDefaults() {
    AppFixture f;
    // These two keys have no default, so they read as nullopt until written.
    QCOMPARE(f.settings->read(setting::inform), std::nullopt);
    QCOMPARE(f.settings->read(setting::newbbh), std::nullopt);
    f.settings->write(setting::inform, QStringLiteral("欢迎使用。"));
    f.settings->write(setting::newbbh, 18);
    // flush returns an empty string when the values are written, which fresh_settings then proves
    // by reading them back.
    QCOMPARE(f.settings->flush(), QString());
    QCOMPARE(f.fresh_settings()->read(setting::inform), QStringLiteral("欢迎使用。"));
    QCOMPARE(f.fresh_settings()->read(setting::newbbh), 18);
}

void SettingsTest::coldHotDialogStoresOneArea_data() {
    QTest::addColumn<bool>("special");
    QTest::newRow("main area") << false;
    QTest::newRow("special area") << true;
}

void SettingsTest::coldHotDialogStoresOneArea() {
    QFETCH(bool, special);
    AppFixture f;
    f.settings->load_cold_hot(f.ws.coldhot);
    Tf_coldhotset d(f.ctx);
    QCOMPARE(d.windowTitle(), QStringLiteral("冷热号设置"));

    // Cancel stores nothing.
    QTimer::singleShot(0, &d, [&] {
        d.e_qsfield->setText(QStringLiteral("99"));
        d.b_cancel->click();
    });
    const ColdHotArea area = special ? ColdHotArea::special : ColdHotArea::main;
    QVERIFY(!d.edit(area));
    QCOMPARE(f.ws.coldhot.qs, 20);
    QCOMPARE(f.ws.coldhot.f_qs, 20);

    QTimer::singleShot(0, &d, [&] {
        QCOMPARE(d.e_qsfield->text(), QStringLiteral("20"));
        d.e_qsfield->setText(QStringLiteral("30"));
        // The spaces around " 2 " are accepted, and the value stored is 2.
        d.e_cold->setText(QStringLiteral(" 2 "));
        d.e_hot->setText(QStringLiteral("6"));
        d.b_ok->click();
    });
    QVERIFY(d.edit(area));

    ColdHotSettings next_start;
    QCOMPARE(f.fresh_settings()->load_cold_hot(next_start), QString());
    const ColdHotSettings untouched;
    // The same checks run on the settings in use and on those reloaded from the file. Every field
    // of the edited area must differ from its default, while the other area keeps 20 and 5.
    for (const ColdHotSettings* s : {&f.ws.coldhot, &next_start}) {
        for (const ColdHotField& field : cold_hot_fields(area))
            QVERIFY(s->*field.value != untouched.*field.value);
        QCOMPARE(special ? s->f_qs : s->qs, 30);
        QCOMPARE(special ? s->f_coldcs : s->coldcs, 2);
        QCOMPARE(special ? s->f_hotcs : s->hotcs, 6);
        QCOMPARE(special ? s->qs : s->f_qs, 20);
        QCOMPARE(special ? s->hotcs : s->f_hotcs, 5);
    }
}

void SettingsTest::coldHotDialogRefusesAWrongBox() {
    AppFixture f;
    f.settings->load_cold_hot(f.ws.coldhot);
    Tf_coldhotset d(f.ctx);
    bool still_open = false;
    QTimer::singleShot(0, &d, [&] {
        d.e_qsfield->setText(QStringLiteral("40"));
        d.e_hot->setText(QStringLiteral("5x"));
        d.b_ok->click();
        // OK with "5x" keeps the dialog open and says why; Cancel then closes it with nothing
        // stored.
        still_open = d.isVisible();
        d.b_cancel->click();
    });
    QVERIFY(!d.edit(ColdHotArea::main));
    QVERIFY(still_open);
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("'5x' 不是有效的整数")});
    QCOMPARE(f.ws.coldhot.qs, 20);
    QCOMPARE(f.fresh_settings()->read(setting::qs), 20);
}

void SettingsTest::coldHotDialogReportsAFailedSave() {
    AppFixture f;
    // "blocker" is a plain file, so the settings path under it cannot be written and the save must
    // fail.
    std::ofstream(f.dir() / "blocker") << "x";
    auto store = SettingsStore::for_file(
        QString::fromStdString((f.dir() / "blocker" / "settings.ini").string()));
    AppContext ctx{f.ws, *store, f.prompter, f.shell};
    Tf_coldhotset d(ctx);
    QTimer::singleShot(0, &d, [&] {
        d.e_qsfield->setText(QStringLiteral("30"));
        d.b_ok->click();
    });
    // edit still reports success: the new value is in use for this run, and one message reports
    // the failed save.
    QVERIFY(d.edit(ColdHotArea::main));
    QCOMPARE(f.ws.coldhot.qs, 30);  // in use for this run
    QCOMPARE(f.prompter.messages().size(), 1);
    QVERIFY(f.prompter.messages()[0].startsWith(QStringLiteral("无法写入设置：")));
}

void SettingsTest::partitionPageShowsThePartitions() {
    AppFixture f;
    f.write_types(AppFixture::shipped_types());
    QVERIFY(f.ws.open());
    Tf_set page(f.ctx);
    page.pc_set->setCurrentWidget(page.TabSheet1);
    // Showing the page switches it to the partition tab, whatever tab was current before.
    page.show();
    QCOMPARE(page.pc_set->currentWidget(), page.ts_fqsm);
    QCOMPARE(page.pc_set->tabText(0), QStringLiteral("分区说明"));
    QCOMPARE(page.pc_set->tabText(1), QStringLiteral("形态取值说明"));
    const QStringList lines = page.Memo1->toPlainText().split(QLatin1Char('\n'));
    const qsizetype title = lines.indexOf(QStringLiteral("(三区的分区设定)"));
    QVERIFY(title >= 0);
    QCOMPARE(lines[title + 1],
             QStringLiteral("一区<1..11>          二区<12..23>          三区<24..35>"));
    QVERIFY(lines.contains(QStringLiteral("(十五区的分区设定)")));

    // "刷新" follows a changed number range.
    f.ws.partitions.build(33);
    page.Button1->click();
    QVERIFY(page.Memo1->toPlainText().contains(QStringLiteral("三区<23..33>")));
    QVERIFY(page.Memo1->isReadOnly());
}

void SettingsTest::patternPageShowsTheValueNames() {
    AppFixture f;
    f.write_types(AppFixture::shipped_types());
    QVERIFY(f.ws.open());
    Tf_set page(f.ctx);
    page.resize(900, 600);
    page.show();
    // The pattern text is filled only when its tab is shown, so it is empty until TabSheet1 is
    // made current.
    QVERIFY(page.m_xtsm->toPlainText().isEmpty());  // filled when its tab is shown
    page.pc_set->setCurrentWidget(page.TabSheet1);
    QVERIFY(page.m_xtsm->isReadOnly());
    const QStringList lines = page.m_xtsm->toPlainText().split(QLatin1Char('\n'));
    for (const char* title : {"两个指标组合的单选形态", "两个指标组合的组选形态",
                              "三个指标组合的单选形态", "三个指标组合的组选形态"})
        QVERIFY2(lines.contains(QString::fromUtf8(title)), title);
    QCOMPARE(lines[1], QStringLiteral("      0=  偶偶      1=  偶奇      2=  奇偶      3=  奇奇"));

    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(page.grab().toImage().save(
        QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/settings_patterns.png")));
}

QTEST_MAIN(SettingsTest)
#include "test_settings.moc"
