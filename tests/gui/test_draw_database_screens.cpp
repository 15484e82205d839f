// Pictures of the draw database window over the shipped history and of the pictorial entry,
// for a person to look at, and the checks that nothing in them is cut off.
#include <QDir>
#include <QHeaderView>
#include <QTimer>
#include <QtTest>

#include "gui/maintenance/draw_database_window.h"
#include "gui/maintenance/picture_entry_window.h"
#include "tests/gui/support/app_fixture.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using duzuvad::gui::test::AppFixture;

namespace {

// mkpath also succeeds when the directory already exists; the image is grabbed from the widget
// itself, so it works without reading the screen.
void save(QWidget& w, const char* name) {
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    const QImage image = w.grab().toImage();
    QVERIFY(!image.isNull());
    QVERIFY(image.save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/") + QString::fromLatin1(name)));
}

void copy_shipped(const AppFixture& f) {
    std::filesystem::copy(DUZUVAD_SHIPPED_DIR "/database", f.dir() / "database",
                          std::filesystem::copy_options::recursive);
}

// A button shows its whole caption.
void fits(const QPushButton* b) {
    // The caption serves as the failure message, so a failure names the button whose caption is
    // clipped.
    QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
}

}  // namespace

class DrawDatabaseScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void databaseWindowOnTheShippedHistory();
    void pictorialEntry();
};

void DrawDatabaseScreens::databaseWindowOnTheShippedHistory() {
    AppFixture f;
    copy_shipped(f);
    QVERIFY(f.ws.open());
    Tf_gxsjq w(f.ctx);
    w.show();
    // The shipped history holds 2913 draws, and the window opens with the last one, row 2912,
    // selected.
    QCOMPARE(w.grid_model->rowCount(), 2913);
    QCOMPARE(w.sg_sjk->currentIndex().row(), 2912);
    fits(w.Button2);
    for (QPushButton* b :
         {w.b_adddr, w.Button1, w.b_overlapdr, w.b_dc, w.Button4, w.b_modify, w.b_delete}) {
        fits(b);
        QVERIFY(w.rect().contains(b->geometry()));
        // No button may overlap the grid.
        QVERIFY(!b->geometry().intersects(w.sg_sjk->geometry()));
    }
    QVERIFY(w.rect().contains(w.sg_sjk->geometry()));
    QVERIFY(w.rect().contains(w.group_add->geometry()));
    // Every heading fits its column, and the grid shows every column without scrolling.
    const QFontMetrics fm = w.sg_sjk->horizontalHeader()->fontMetrics();
    for (int c = 0; c < w.grid_model->columnCount(); ++c)
        QVERIFY(fm.horizontalAdvance(w.grid_model->headerData(c, Qt::Horizontal).toString()) <
                w.sg_sjk->columnWidth(c));
    QVERIFY(w.sg_sjk->horizontalHeader()->length() <= w.sg_sjk->viewport()->width());
    // The main-number box must be wide enough to show a full mask of five numbers.
    QVERIFY(w.e_zh->width() >=
            w.e_zh->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00-00-00")));
    save(w, "draw_database.png");

    // A double-click near the lower left corner of group_add brings up b_picadd, which is then
    // checked and pictured.
    QTest::mouseDClick(w.group_add, Qt::LeftButton, {}, QPoint(3, w.group_add->height() - 3));
    fits(w.b_picadd);
    save(w, "draw_database_picadd.png");
}

void DrawDatabaseScreens::pictorialEntry() {
    AppFixture f;
    copy_shipped(f);
    QVERIFY(f.ws.open());
    Tf_addsj d(f.ctx);
    d.show();
    // Seven clicks, one for each slot, so the picture shows every slot filled.
    for (int n : {3, 11, 19, 27, 35, 4, 12})
        QTest::mouseClick(d.ball(n), Qt::LeftButton);
    QTest::keyClicks(d.e_qs, QStringLiteral("2024150"));
    for (QPushButton* b : {d.b_add, d.b_reset, d.b_cancel})
        fits(b);
    QVERIFY(d.Label1->width() >= d.Label1->sizeHint().width());
    save(d, "picture_entry.png");
}

QTEST_MAIN(DrawDatabaseScreens)
#include "test_draw_database_screens.moc"
