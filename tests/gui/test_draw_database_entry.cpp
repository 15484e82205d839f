// Entering draws by clicking balls, and the masked number boxes the entry windows share.
#include <QEnterEvent>
#include <QTimer>
#include <QtTest>

#include "gui/maintenance/draw_database_window.h"
#include "gui/maintenance/edit_mask.h"
#include "gui/maintenance/picture_entry_window.h"
#include "tests/gui/support/app_fixture.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using duzuvad::gui::test::AppFixture;

namespace {

void prepare(AppFixture& f, int zh_to = 35, int spec_to = 12) {
    TypeTable types = AppFixture::shipped_types();
    // The casts narrow to std::uint8_t, so zh_to and spec_to must stay within 0..255; the defaults
    // 35 and 12 set the main and special ranges that the clicking tests rely on.
    types.cpstyles[0].zh_to = std::uint8_t(zh_to);
    types.cpstyles[0].spec_to = std::uint8_t(spec_to);
    f.write_types(types);
    // Issue 2009001 is stored here, so record_count starts at 1 and the "stored issue" row of
    // addChecksBeforeStoring collides with it.
    f.write_history(0, {AppFixture::draw(2009001, {1, 5, 12, 23, 35, 2, 11})});
    QVERIFY(f.ws.open());
}

// Balls are clicked in the order given, and the order matters because clicks fill the slots one
// after another.
void click_balls(Tf_addsj& d, std::initializer_list<int> numbers) {
    for (int n : numbers)
        QTest::mouseClick(d.ball(n), Qt::LeftButton);
}

// An empty slot prints as "__", and slots are joined by single spaces, so three filled main slots
// of seven read "01 03 05 __ __ __ __".
QString slots_text(const Tf_addsj& d) {
    QStringList s;
    for (int i = 0; i < d.slot_count(); ++i)
        s << (d.slot(i)->text().isEmpty() ? QStringLiteral("__") : d.slot(i)->text());
    return s.join(QLatin1Char(' '));
}

// Enter and leave events are sent straight to the widget, so the hover colour is tested without
// moving the real cursor; (5, 5) lies inside a 30 by 30 ball.
void hover(QWidget* w, bool inside) {
    if (inside) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(w, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(w, &leave);
    }
}

}  // namespace

class DrawEntryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boxMasks_data();
    void boxMasks();
    void ballsAndSlots_data();
    void ballsAndSlots();
    void clicksFillTheSlotsInOrder();
    void hoverColourOnPlainBallsOnly();
    void addChecksBeforeStoring_data();
    void addChecksBeforeStoring();
    void pictorialEntryFromTheDatabaseWindow();
};

// Each row pairs a design-time mask with the Qt mask it must become: every number takes two
// digits, numbers are joined by "-", and "_" is the blank character, so number_mask(5) becomes
// "00-00-00-00-00;_" while zero numbers give no mask at all.
void DrawEntryTest::boxMasks_data() {
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("qt");
    QTest::newRow("issue") << QStringLiteral("!9999999;1;_") << QStringLiteral("0000000;_");
    QTest::newRow("five numbers") << QString::fromStdString(number_mask(5))
                                  << QStringLiteral("00-00-00-00-00;_");
    QTest::newRow("one number") << QString::fromStdString(number_mask(1)) << QStringLiteral("00;_");
    QTest::newRow("no numbers: no mask") << QString::fromStdString(number_mask(0)) << QString();
}

void DrawEntryTest::boxMasks() {
    QFETCH(QString, design);
    QFETCH(QString, qt);
    QCOMPARE(qt_input_mask(design.toStdString()), qt);
    // A box with nothing typed reads as empty, whatever separators its mask shows.
    QLineEdit box;
    box.setInputMask(qt);
    QCOMPARE(typed_text(box), QString());
    QTest::keyClicks(&box, QStringLiteral("07"));
    // Only the start is compared, because the separators of the remaining mask positions may still
    // follow the typed digits.
    QVERIFY(typed_text(box).startsWith(QStringLiteral("07")));
}

// The ball count is zh_to rounded up to whole rows of ten: 35 numbers give 40 balls, and 45 need a
// fifth row, so 50.
void DrawEntryTest::ballsAndSlots_data() {
    QTest::addColumn<int>("zh_to");
    QTest::addColumn<int>("balls");
    QTest::newRow("35 numbers: 40 balls") << 35 << 40;
    QTest::newRow("45 numbers: a fifth row") << 45 << 50;
}

void DrawEntryTest::ballsAndSlots() {
    QFETCH(int, zh_to);
    QFETCH(int, balls);
    AppFixture f;
    prepare(f, zh_to);
    Tf_addsj d(f.ctx);
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("添加开奖数据"));
    QCOMPARE(d.ball_count(), balls);
    QCOMPARE(d.ball(1)->size(), QSize(30, 30));
    // Rows of ten on a 35-pixel pitch.
    QCOMPARE(d.ball(2)->pos() - d.ball(1)->pos(), QPoint(35, 0));
    QCOMPARE(d.ball(11)->pos() - d.ball(1)->pos(), QPoint(0, 35));
    // The last ball sits in column 9 of row balls / 10 - 1, so with 40 balls it lies (315, 105)
    // from ball 1.
    QCOMPARE(d.ball(balls)->pos() - d.ball(1)->pos(), QPoint(9 * 35, (balls / 10 - 1) * 35));
    QCOMPARE(d.ball(7)->text(), QStringLiteral("07"));
    QCOMPARE(d.ball(7)->colour(), Tf_addsj::kBall);
    // Seven slots: slot 4 still carries the main colour and slot 5 the special colour, which puts
    // the boundary between those two indices.
    QCOMPARE(d.slot_count(), 7);
    QCOMPARE(d.slot(4)->colour(), Tf_addsj::kMainSlot);
    QCOMPARE(d.slot(5)->colour(), Tf_addsj::kSpecialSlot);
    QCOMPARE(d.slot(6)->pos() - d.slot(5)->pos(), QPoint(35, 0));
    // Every ball lies inside its panel.
    QVERIFY(d.panel_balls->rect().contains(d.ball(balls)->geometry()));
}

// The main slots read back in ascending order whatever the click order: 5, 3, 1 show as "01 03
// 05".
void DrawEntryTest::clicksFillTheSlotsInOrder() {
    AppFixture f;
    prepare(f);
    Tf_addsj d(f.ctx);
    d.show();
    // 36 is beyond the main range, the second 3 is taken already.
    click_balls(d, {36, 5, 3, 3, 1});
    QCOMPARE(slots_text(d), QStringLiteral("01 03 05 __ __ __ __"));
    QCOMPARE(d.ball(36)->colour(), Tf_addsj::kBall);
    QCOMPARE(d.ball(3)->colour(), Tf_addsj::kChosen);
    // With the main slots full the clicks go to the special area: 13 is beyond its range, 3 may
    // stand in both areas. Once every slot is full, clicks do nothing.
    click_balls(d, {4, 2, 13, 12, 3, 20});
    // Trace: 4 and 2 complete the main area, sorted to 01 02 03 04 05; 13 exceeds spec_to 12 and
    // is ignored; 12 and then 3 fill the special area, also sorted, as 03 12; 20 comes after every
    // slot is full.
    QCOMPARE(slots_text(d), QStringLiteral("01 02 03 04 05 03 12"));
    QCOMPARE(d.ball(12)->colour(), Tf_addsj::kChosen);
    QCOMPARE(d.ball(13)->colour(), Tf_addsj::kBall);
    QCOMPARE(d.ball(20)->colour(), Tf_addsj::kBall);

    // Reset empties every slot and returns chosen balls to the plain colour.
    QTest::mouseClick(d.b_reset, Qt::LeftButton);
    QCOMPARE(slots_text(d), QStringLiteral("__ __ __ __ __ __ __"));
    QCOMPARE(d.ball(3)->colour(), Tf_addsj::kBall);
}

void DrawEntryTest::hoverColourOnPlainBallsOnly() {
    AppFixture f;
    prepare(f);
    Tf_addsj d(f.ctx);
    d.show();
    click_balls(d, {3});
    hover(d.ball(7), true);
    QCOMPARE(d.ball(7)->colour(), Tf_addsj::kHover);
    hover(d.ball(7), false);
    QCOMPARE(d.ball(7)->colour(), Tf_addsj::kBall);
    hover(d.ball(3), true);
    // A chosen ball keeps kChosen under the pointer, so hovering never hides a selection.
    QCOMPARE(d.ball(3)->colour(), Tf_addsj::kChosen);
    // On the screen: the ball is painted in its colour.
    hover(d.ball(7), true);
    // Pixel (15, 4) lies in the middle column of the 30-pixel ball, near its top, and is read from
    // what was actually painted.
    QCOMPARE(d.ball(7)->grab().toImage().pixelColor(15, 4), Tf_addsj::kHover);
}

// An empty message means the draw is accepted; otherwise it is the single prompt expected: the
// issue must have seven digits, all seven slots must be filled, and the issue must not already be
// stored.
void DrawEntryTest::addChecksBeforeStoring_data() {
    QTest::addColumn<QString>("issue");
    QTest::addColumn<bool>("all_slots");
    QTest::addColumn<QString>("message");
    QTest::newRow("new draw") << QStringLiteral("2009002") << true << QString();
    QTest::newRow("six-digit issue")
        << QStringLiteral("200900") << true << QStringLiteral("期数必须是七位比如2009001");
    QTest::newRow("empty slots") << QStringLiteral("2009002") << false
                                 << QStringLiteral("本彩票中，添加的开奖数据不能少于7个");
    QTest::newRow("stored issue") << QStringLiteral("2009001") << true
                                  << QStringLiteral("数据库中已经存在此期的记录");
}

void DrawEntryTest::addChecksBeforeStoring() {
    QFETCH(QString, issue);
    QFETCH(bool, all_slots);
    QFETCH(QString, message);
    AppFixture f;
    prepare(f);
    Tf_addsj d(f.ctx);
    d.show();
    // These six clicks fill the five main slots, 2 4 9 17 30, and the first special slot with 10;
    // the extra 1 fills the second special slot, sorted ahead of 10.
    click_balls(d, {30, 2, 17, 9, 4, 10});
    if (all_slots) click_balls(d, {1});
    QTest::keyClicks(d.e_qs, issue);
    QTest::mouseClick(d.b_add, Qt::LeftButton);

    QCOMPARE(f.prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // A refused draw leaves the dialog open, while an accepted one closes it with
    // QDialog::Accepted.
    QCOMPARE(d.isVisible(), !message.isEmpty());
    QCOMPARE(f.ws.s_dm.record_count(), message.isEmpty() ? 2 : 1);
    if (message.isEmpty()) {
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const DrawRecord& r = f.ws.s_dm.record(2);
        // The stored record starts with the issue, then the main numbers, then the special
        // numbers, each group in its sorted slot order.
        QCOMPARE(std::vector<int>(r.begin(), r.begin() + 8),
                 (std::vector<int>{2009002, 2, 4, 9, 17, 30, 1, 10}));
    }
}

void DrawEntryTest::pictorialEntryFromTheDatabaseWindow() {
    AppFixture f;
    prepare(f);
    Tf_gxsjq w(f.ctx);
    w.show();
    // A stale issue typed beforehand checks that opening the dialog clears its issue box.
    w.f_addsj->e_qs->setText(QStringLiteral("2009009"));
    bool entered = false;
    // b_picaddClick returns only after the dialog closes, so this queued timer does its typing and
    // clicking inside the dialog's own event loop, and entered shows that it ran.
    QTimer::singleShot(0, &w, [&] {
        Tf_addsj& d = *w.f_addsj;
        QVERIFY(d.isVisible());
        QCOMPARE(d.e_qs->text(), QString());  // opened with an empty issue box
        QTest::keyClicks(d.e_qs, QStringLiteral("2009002"));
        click_balls(d, {6, 7, 8, 9, 10, 1, 2});
        QTest::mouseClick(d.b_add, Qt::LeftButton);
        entered = true;
    });
    w.b_picaddClick();
    QVERIFY(entered);
    // The one draw from prepare plus the new one gives two rows, with the new issue in row 1,
    // column 0.
    QCOMPARE(w.grid_model->rowCount(), 2);
    QCOMPARE(w.grid_model->index(1, 0).data().toString(), QStringLiteral("2009002"));

    // Cancel stores nothing.
    QTimer::singleShot(0, &w, [&] { QTest::mouseClick(w.f_addsj->b_cancel, Qt::LeftButton); });
    w.b_picaddClick();
    QCOMPARE(w.grid_model->rowCount(), 2);
}

QTEST_MAIN(DrawEntryTest)
#include "test_draw_database_entry.moc"
