// The lottery type editor and the type switch of the main window.
#include <QTimer>
#include <QtTest>
#include <functional>

#include "engine/data/lottery_type.h"
#include "gui/main/main_window.h"
#include "gui/main/type_editor.h"
#include "tests/gui/support/app_fixture.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using duzuvad::gui::test::AppFixture;

namespace {

// Two game types, with a predict draw left behind in the second one's history.
void write_two_games(AppFixture& f) {
    // Type 0 gets two draws. Type 1 gets three draws plus a predict draw with no numbers.
    f.write_types(AppFixture::shipped_types());
    f.write_history(0, {AppFixture::draw(2024001, {1, 2, 3, 4, 5, 6, 7}),
                        AppFixture::draw(2024002, {8, 9, 10, 11, 12, 1, 2})});
    f.write_history(1, {AppFixture::draw(2024010, {1, 2, 3, 4, 5, 6, 7}),
                        AppFixture::draw(2024011, {7, 8, 9, 10, 11, 12, 13}),
                        AppFixture::draw(2024012, {2, 4, 6, 8, 10, 12, 14}),
                        AppFixture::draw(kPredictIssue, {})});
}

// Runs the type switch of the menu while `in_editor` works the editor.
void switch_type(Tf_main& w, const std::function<void(Tf_cpstyle&)>& in_editor) {
    bool ran = false;
    // The zero timer fires only once an event loop runs. trigger() is expected to return after the
    // editor closes, and ran proves the callback ran before that.
    QTimer::singleShot(0, &w, [&] {
        QVERIFY(w.f_cpstyle->isVisible());
        in_editor(*w.f_cpstyle);
        ran = true;
        // If the callback left the editor open, it is rejected here so that trigger() can return.
        if (w.f_cpstyle->isVisible()) w.f_cpstyle->reject();
    });
    w.n_cpstyle->trigger();
    QVERIFY(ran);
}

TypeTable stored_types(const AppFixture& f) {
    // Reads the table back from the file, so tests check what was saved rather than what is in
    // memory.
    return load_type_table(f.dir() / "database/cps.typ").table;
}

}  // namespace

class TypeEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theEntryIsInTheDataMenu();
    void cancelAfterClickingAnotherRowKeepsTheType();
    void confirmWithoutSpecialNumbersStoresCountZero();
    void badBoxChangesNothing();
    void failedSaveIsReported();
    void acceptingRowOneLoadsItsHistory();
    void closeBoxAccepts();
};

// Shown, so a user of another game can switch to it.
void TypeEditorTest::theEntryIsInTheDataMenu() {
    AppFixture f;
    Tf_main w(f.ctx);
    // The entry must be visible and sit in the data menu.
    QVERIFY(w.n_cpstyle->isVisible());
    QVERIFY(w.menu_data->actions().contains(w.n_cpstyle));
    QCOMPARE(w.n_cpstyle->text(), QStringLiteral("彩种选择"));
    QVERIFY(w.n_gxsjq->isVisible());
}

void TypeEditorTest::cancelAfterClickingAnotherRowKeepsTheType() {
    AppFixture f;
    write_two_games(f);
    Tf_main w(f.ctx);
    w.show();
    switch_type(w, [&](Tf_cpstyle& d) {
        QVERIFY(d.rb[0]->isChecked());
        QCOMPARE(d.rb[1]->text(), QStringLiteral("双色球"));
        QCOMPARE(d.e_cpmm->text(), QStringLiteral("超级大乐透"));
        // Clicking a row loads its name and number range into the fields.
        d.rb[1]->click();
        QCOMPARE(d.e_cpmm->text(), QStringLiteral("双色球"));
        QCOMPARE(d.combo_zh_to->currentText(), QStringLiteral("33"));
        // While the editor is open, clicking a row already switches the current type to 1.
        QCOMPARE(f.ws.cur_cpstyle, 1);
        d.Button3->click();
    });
    // Cancelling restores type 0 with its range of 35, its two draws, its title and no open pages.
    QCOMPARE(f.ws.cur_cpstyle, 0);
    QCOMPARE(f.ws.cur.cur_zh_to, 35);
    QCOMPARE(f.ws.s_dm.record_count(), 2);
    QCOMPARE(w.windowTitle(), QStringLiteral("超级大乐透(原始数据)"));
    QCOMPARE(w.open_pages(), QList<QWidget*>());
}

void TypeEditorTest::confirmWithoutSpecialNumbersStoresCountZero() {
    AppFixture f;
    write_two_games(f);
    Tf_main w(f.ctx);
    w.show();
    switch_type(w, [&](Tf_cpstyle& d) {
        QVERIFY(d.combo_fhgs->isEnabled());
        // Unticking special numbers disables both special-number boxes.
        d.cb_hasspec->click();
        QVERIFY(!d.combo_fhgs->isEnabled());
        QVERIFY(!d.combo_spec_to->isEnabled());
        // The disabled count box still shows 2, but the stored count is 0.
        QCOMPARE(d.combo_fhgs->currentText(), QStringLiteral("2"));
        d.e_cpmm->setText(QStringLiteral("大乐透前区"));
        // Button1 saves the row and renames its radio button at once.
        d.Button1->click();
        QCOMPARE(d.rb[0]->text(), QStringLiteral("大乐透前区"));
        d.Button3->click();
    });
    const tcpstyle row = stored_types(f).cpstyles[0];
    QCOMPARE(row.hasspec, 0);
    QCOMPARE(row.fhgs, 0);
    QCOMPARE(row.name, std::string("大乐透前区"));
    QCOMPARE(row.zh_to, 35);
    QCOMPARE(w.windowTitle(), QStringLiteral("大乐透前区(原始数据)"));
    QCOMPARE(f.ws.cur.spec_label, std::string("特别号"));
}

void TypeEditorTest::badBoxChangesNothing() {
    AppFixture f;
    write_two_games(f);
    Tf_main w(f.ctx);
    w.show();
    switch_type(w, [&](Tf_cpstyle& d) {
        // A value that is not an integer in the range box.
        d.combo_zh_to->setEditText(QStringLiteral("abc"));
        d.e_cpmm->setText(QStringLiteral("改名"));
        d.Button1->click();
        QCOMPARE(f.prompter.messages().last(), QStringLiteral("'abc' 不是有效的整数"));
        QCOMPARE(d.rb[0]->text(), QStringLiteral("超级大乐透"));
    });
    // The stored row still equals the shipped one, so the rename was not saved either.
    QCOMPARE(stored_types(f).cpstyles[0], AppFixture::shipped_types().cpstyles[0]);
    QCOMPARE(f.ws.current_row().name, std::string("超级大乐透"));
}

void TypeEditorTest::failedSaveIsReported() {
    AppFixture f;
    write_two_games(f);
    Tf_main w(f.ctx);
    w.show();
    // A folder where the table file should be: the file cannot be replaced.
    std::filesystem::remove(f.dir() / "database/cps.typ");
    std::filesystem::create_directory(f.dir() / "database/cps.typ");
    switch_type(w, [&](Tf_cpstyle& d) {
        d.e_cpmm->setText(QStringLiteral("改名"));
        d.Button1->click();
        // The message begins with the fixed prefix, followed by text that the test does not check.
        QVERIFY(f.prompter.messages().last().startsWith(QStringLiteral("彩种设置保存失败：")));
    });
}

void TypeEditorTest::acceptingRowOneLoadsItsHistory() {
    AppFixture f;
    write_two_games(f);
    Tf_main w(f.ctx);
    w.show();
    switch_type(w, [&](Tf_cpstyle& d) {
        d.rb[1]->click();
        // b_ok accepts the dialog with row 1 chosen.
        d.b_ok->click();
    });
    QCOMPARE(f.ws.cur_cpstyle, 1);
    // The history file switches to basedata1.rec.
    QCOMPARE(f.ws.s_dm.file_name().filename().string(), std::string("basedata1.rec"));
    // The predict draw is gone, from memory and from the file.
    QCOMPARE(f.ws.s_dm.record_count(), 3);
    // Reloading the file confirms that the predict draw was also removed on disk.
    t_s_dm reread;
    reread.set_file_name(f.ws.history_path(1));
    QVERIFY(reread.load());
    QCOMPARE(reread.record_count(), 3);
    // These values come from row 1 of the shipped table: 6 numbers up to 33 and 1 special number.
    QCOMPARE(f.ws.cur.cur_zhgs, 6);
    QCOMPARE(f.ws.cur.cur_zh_to, 33);
    QCOMPARE(f.ws.cur.cur_fhgs, 1);
    QCOMPARE(f.ws.partitions.top, 33);
    QCOMPARE(w.windowTitle(), QStringLiteral("双色球(原始数据)"));
    // The masks follow the row: six two-digit fields for the main numbers and one for the special
    // number.
    QCOMPARE(w.xgzh_zh_mask, QStringLiteral("!99-99-99-99-99-99;1;_"));
    QCOMPARE(w.xgzh_spec_mask, QStringLiteral("!99;1;_"));
    QCOMPARE(w.xgzh_zh_label, QStringLiteral("红号"));
    QCOMPARE(w.xgzh_spec_label, QStringLiteral("蓝号"));
    QVERIFY(w.n_gxsjq->isEnabled());
}

void TypeEditorTest::closeBoxAccepts() {
    AppFixture f;
    write_two_games(f);
    // The workspace is opened directly, with no main window.
    f.ws.open();
    Tf_cpstyle d(f.ctx);
    QTimer::singleShot(0, &d, [&] {
        d.rb[1]->click();
        // close(), as from the window's close box, must end exec() with Accepted and keep row 1.
        d.close();
    });
    QCOMPARE(d.exec(), int(QDialog::Accepted));
    QCOMPARE(f.ws.cur_cpstyle, 1);
}

QTEST_MAIN(TypeEditorTest)
#include "test_type_editor.moc"
