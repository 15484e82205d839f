// "主号分布图" in the trend analysis window: balls and their colours, the selection row's picks
// through scrolling and into the predict draw, highlight and the screenshots.
#include <QDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include "engine/data/draw_record.h"
#include "gui/main/cold_hot_dialog.h"
#include "gui/views/distribution_chart_page.h"
#include "gui/views/trend_analysis_window.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/trend_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// Grid rows 0 and 1 hold headings, the area title and then the number labels, so the first record
// shown sits in row 2.
constexpr int kFirstDataRow = 2;

// Returns nullptr when the window is never exposed or the chart tab's content is not a
// DistributionChartPage. The callers' QVERIFY(page) turns that into a failure.
DistributionChartPage* open_chart(Tf_fxd& w, QSize size = {1280, 760}) {
    w.resize(size);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return nullptr;
    w.pc_redfxd->setCurrentWidget(w.ts_fbd);
    return qobject_cast<DistributionChartPage*>(w.content_of(w.ts_fbd));
}

// The grid row of a store record.
int row_of(DistributionChartPage& page, int record) {
    // grid().first is the record in the first data row. With first 1, record 7 lands in row 7 - 1
    // + 2 = 8; after scrolling to first 2, it lands in row 7.
    return record - page.i_fbd->grid().first + kFirstDataRow;
}

// Column 0 holds the issue and column 1 the drawn numbers as text, so 35 sits in column 36 and the
// grid uses 37 columns.
int column_of(int number) {
    return number + 1;  // main numbers start at 1, in grid column 2
}

// Returns a reference into the page's grid rather than a copy.
const t_s_cell& cell(DistributionChartPage& page, int number, int row) {
    return page.i_fbd->grid().cell(column_of(number), row);
}

// The directory is created first. A failed save fails the test through QVERIFY, which returns only
// from this helper.
void screenshot(QWidget& w, const QString& name) {
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/") + name));
}

}  // namespace

class DistributionChartPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawsAndSelectionRowOfAShortHistory();
    void ballColoursPerChoiceAndHeat();
    void picksSurviveScrollingAndFeedThePredictDraw();
    void leftClickHighlightsADraw();
    void coldHotSettingsRepaintTheChart();
    void scrollBarsAndWheel();
    void screenshots();
};

// The six draws: 01 05 12 23 35, 03 05 15 22 30, 07 09 12 28 33, 01 02 03 04 05,
// 10 11 20 21 31, 06 12 18 24 30.
void DistributionChartPageTest::drawsAndSelectionRowOfAShortHistory() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    DistributionChartPage* page = open_chart(w);
    QVERIFY(page);
    t_s_grid& g = page->i_fbd->grid();
    // A short history starts at record 1, with nothing scrolled past.
    QCOMPARE(g.first, 1);
    QCOMPARE(g.used_cols, 35 + 2);
    QCOMPARE(g.GetText(2, 0), QStringLiteral("开奖主号"));
    QCOMPARE(g.GetText(1, 0), QStringLiteral("开奖号"));
    QCOMPARE(g.GetText(column_of(35), 1), QStringLiteral("35"));
    QCOMPARE(g.GetText(0, row_of(*page, 1)), QStringLiteral("2009001"));
    // The text column shows the five main numbers, then " - ", then the two special numbers, each
    // followed by one space.
    QCOMPARE(g.GetText(1, row_of(*page, 1)), QStringLiteral("01 05 12 23 35 - 02 11 "));
    // Record 7, one past the six draws, is the selection row.
    QCOMPARE(g.GetText(0, row_of(*page, 7)), QStringLiteral("选号区"));
    // A drawn number is marked selected and drawn as a ball; 24, not drawn in record 1, is not.
    QVERIFY(cell(*page, 23, row_of(*page, 1)).selected);
    QCOMPARE(cell(*page, 23, row_of(*page, 1)).shape.kind, shape_ball);
    QVERIFY(!cell(*page, 24, row_of(*page, 1)).selected);
    // The vertical maximum equals the six records.
    QCOMPARE(page->sb_fbd_v->maximum(), 6);
}

void DistributionChartPageTest::ballColoursPerChoiceAndHeat() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    DistributionChartPage* page = open_chart(w);
    QVERIFY(page);
    // Reads the ball colour of a number in a record's row as an int, so the choices compare as
    // plain values.
    auto colour = [&](int number, int record) {
        return static_cast<int>(cell(*page, number, row_of(*page, record)).shape.ball_colour);
    };
    // 01 … 05 in draw 4 run; 05 of draws 1 and 2 repeat once; 35 of draw 1 stands alone.
    QCOMPARE(colour(3, 4), 0);
    QCOMPARE(colour(5, 1), 1);
    QCOMPARE(colour(35, 1), 2);
    // Under this choice, 03 of draw 4 keeps colour 0, while 05 of draw 1 drops to 2, the colour of
    // 35 standing alone.
    page->cb_fbd->setCurrentText(QStringLiteral("标识三个以上连号,重号,斜连号"));
    QCOMPARE(colour(3, 4), 0);
    QCOMPARE(colour(5, 1), 2);
    // 23 of draw 1 and 22 of draw 2 make the one down-left pair.
    page->cb_fbd->setCurrentText(QStringLiteral("左斜连号"));
    QCOMPARE(colour(23, 1), 0);
    QCOMPARE(colour(22, 2), 0);
    QCOMPARE(colour(5, 1), 2);
    // With marking off, 03 of draw 4 also falls back to 2.
    page->cb_fbd->setCurrentText(QStringLiteral("取消标识"));
    QCOMPARE(colour(3, 4), 2);

    // Cold/warm/hot: every number is written in its colour, drawn numbers are balls.
    page->rb_fbd_lwr->setChecked(true);
    // 34 is not drawn in record 6, so its cell holds text only.
    const t_s_cell& empty = cell(*page, 34, row_of(*page, 6));
    QCOMPARE(empty.text, QStringLiteral("34"));
    QVERIFY(!empty.selected);
    // At draw 5, 05 came three times in five draws: warm (cold at most 1, hot from 5).
    QCOMPARE(empty.font.colour, rgb(0, 128, 0));
    // 34, never drawn before draw 6, is written in green, the cold colour. 05 is written in blue,
    // the warm colour.
    QCOMPARE(cell(*page, 5, row_of(*page, 6)).font.colour, rgb(0, 0, 255));
    QCOMPARE(colour(30, 6), 2);  // 30 came once before draw 6: cold
}

void DistributionChartPageTest::picksSurviveScrollingAndFeedThePredictDraw() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    DistributionChartPage* page = open_chart(w);
    QVERIFY(page);
    // Picks are made by left clicks on the selection row, which is record 7 while six draws are
    // stored.
    auto pick = [&](int number) {
        page->i_fbdClick(column_of(number), row_of(*page, 7), Qt::LeftButton);
    };
    pick(3);
    // A right click on the selection row opens the picks menu pm2. The menu is hidden again before
    // its action is triggered.
    page->i_fbdClick(column_of(1), row_of(*page, 7), Qt::RightButton);
    w.pm2->hide();
    w.n_importpredict->trigger();  // one pick is not a draw
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("选号区红号个数应为5个")});
    // The refused import leaves the six records as they were.
    QCOMPARE(f.ws.s_dm.record_count(), 6);
    for (int n : {8, 17, 26, 34, 35})
        pick(n);  // the sixth is one too many
    // Picks come back in ascending order. 35, the sixth, was ignored.
    QCOMPARE(page->picks(), (std::vector<int>{3, 8, 17, 26, 34}));
    // Clicking a picked number again drops it, which makes room for 35.
    pick(34);
    pick(35);
    QCOMPARE(page->picks(), (std::vector<int>{3, 8, 17, 26, 35}));
    QVERIFY(cell(*page, 3, row_of(*page, 7)).selected);
    // A pick is both selected and masked.
    QVERIFY(cell(*page, 3, row_of(*page, 7)).shape.ball_masked);

    // scroll_step(true) moves one record down. The scroll bar follows, and row_of now maps record
    // 7 one row higher.
    page->scroll_step(true);
    QCOMPARE(page->i_fbd->grid().first, 2);
    QCOMPARE(page->sb_fbd_v->value(), 2);
    QCOMPARE(page->i_fbd->grid().GetText(0, row_of(*page, 7)), QStringLiteral("选号区"));
    // The selection row keeps its picks after scrolling.
    QVERIFY(cell(*page, 26, row_of(*page, 7)).selected);
    page->sb_fbd_v->setValue(1);
    QCOMPARE(page->picks(), (std::vector<int>{3, 8, 17, 26, 35}));

    page->i_fbdClick(column_of(1), row_of(*page, 7), Qt::RightButton);
    QVERIFY(w.pm2->isVisible());
    w.pm2->hide();
    // With five picks, the import adds record 7, carrying kPredictIssue and the picks as its main
    // numbers.
    w.n_importpredict->trigger();
    QCOMPARE(f.ws.s_dm.record_count(), 7);
    const DrawRecord& predict = f.ws.s_dm.record(7);
    QCOMPARE(predict[0], kPredictIssue);
    QCOMPARE((std::vector<int>(predict.begin() + 1, predict.begin() + 6)),
             (std::vector<int>{3, 8, 17, 26, 35}));
    // The former selection row now shows the predict draw, and a new selection row follows it as
    // record 8.
    QCOMPARE(page->i_fbd->grid().GetText(0, row_of(*page, 7)), QStringLiteral("预测区"));
    QVERIFY(cell(*page, 17, row_of(*page, 7)).selected);
    QCOMPARE(page->i_fbd->grid().GetText(0, row_of(*page, 8)), QStringLiteral("选号区"));

    page->i_fbdClick(column_of(1), row_of(*page, 8), Qt::RightButton);
    w.pm2->hide();
    // Clearing empties the picks and unmarks the new selection row.
    w.n_clearselect->trigger();
    QVERIFY(page->picks().empty());
    QVERIFY(!cell(*page, 3, row_of(*page, 8)).selected);

    // Right clicks elsewhere open the view menu.
    page->i_fbdClick(column_of(1), row_of(*page, 2), Qt::RightButton);
    QVERIFY(w.pm1->isVisible());
    w.pm1->hide();
}

void DistributionChartPageTest::leftClickHighlightsADraw() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    DistributionChartPage* page = open_chart(w);
    QVERIFY(page);
    // A left click in a record's row highlights that record, and its issue cell takes kHighlight.
    page->i_fbdClick(column_of(10), row_of(*page, 3), Qt::LeftButton);
    QCOMPARE(page->i_fbd->grid().highlighted, 3);
    QCOMPARE(page->i_fbd->grid().cell(0, row_of(*page, 3)).background, t_s_grid::kHighlight);
    page->i_fbdClick(column_of(10), row_of(*page, 5), Qt::LeftButton);
    // Highlighting record 5 returns record 3's issue cell to white, so the earlier highlight is
    // cleared.
    QCOMPARE(page->i_fbd->grid().cell(0, row_of(*page, 3)).background, rgb(255, 255, 255));
}

void DistributionChartPageTest::coldHotSettingsRepaintTheChart() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    DistributionChartPage* page = open_chart(w);
    QVERIFY(page);
    page->rb_fbd_lwr->setChecked(true);
    const int row = row_of(*page, 6);
    QCOMPARE(cell(*page, 5, row).font.colour, rgb(0, 0, 255));  // 05 three times: warm
    // The timer must be queued before the click. The QCOMPARE right after the click needs the
    // dialog's OK to have run already, so the click runs the dialog in an event loop, and the
    // timer fires there. With f_coldhotset as the context object, Qt drops the call if the dialog
    // is destroyed first.
    QTimer::singleShot(0, page->f_coldhotset, [page] {
        QCOMPARE(page->f_coldhotset->windowTitle(), QStringLiteral("冷热号设置"));
        // Lowering the hot threshold to 3 makes 05, seen three times, hot.
        page->f_coldhotset->e_hot->setText(QStringLiteral("3"));
        page->f_coldhotset->b_ok->click();
    });
    page->b_coldhot->click();
    // The new threshold is stored in the workspace's cold/hot settings.
    QCOMPARE(f.ws.coldhot.hotcs, 3);
    QCOMPARE(cell(*page, 5, row).font.colour, rgb(255, 0, 0));  // now hot
    // The button caption keeps its trailing spaces.
    QCOMPARE(page->b_coldhot->text(), QStringLiteral("主号冷热设置   "));
}

void DistributionChartPageTest::scrollBarsAndWheel() {
    AppFixture f;
    shipped_draws(f);
    Tf_fxd w(f.ctx);
    // A 600 by 500 window shows fewer rows than the shipped history holds, so both scroll bars
    // have a range.
    DistributionChartPage* page = open_chart(w, {600, 500});
    QVERIFY(page);
    t_s_grid& g = page->i_fbd->grid();
    // The last draw is followed by the selection row and nothing else.
    const int count = f.ws.s_dm.record_count();
    QCOMPARE(g.first + g.visible_rows() - 2, count);
    QCOMPARE(page->sb_fbd_v->maximum(), count);
    // One page step is ten records.
    QCOMPARE(page->sb_fbd_v->pageStep(), 10);
    QVERIFY(page->sb_fbd_h->maximum() > 1);
    page->sb_fbd_h->setValue(51);
    // The grid's scroll value is the bar's value less one, so 51 gives 50.
    QCOMPARE(g.scroll, 50);
    page->sb_fbd_v->setValue(100);
    QCOMPARE(g.first, 100);
    // The top data row then shows the issue of record 100.
    QCOMPARE(g.GetText(0, kFirstDataRow), QString::number(f.ws.s_dm.record(100)[0]));
    // An angle delta of -240 is two standard wheel notches of 120 downward. They move the chart
    // two records, from 100 to 102.
    QWheelEvent down(QPointF(50, 50), page->mapToGlobal(QPointF(50, 50)), {}, {0, -240},
                     Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(page, &down);
    QCOMPARE(g.first, 102);
    // The vertical bar follows the wheel.
    QCOMPARE(page->sb_fbd_v->value(), 102);
}

void DistributionChartPageTest::screenshots() {
    AppFixture f;
    shipped_draws(f);
    Tf_fxd w(f.ctx);
    DistributionChartPage* page = open_chart(w);
    QVERIFY(page);
    // The selection row is the record after the last one, and the test requires it to fall within
    // the first 40 grid rows.
    const int picks_row = row_of(*page, f.ws.s_dm.record_count() + 1);
    QVERIFY(picks_row < 40);
    // Five clicks on the selection row make five picks, which the first screenshot shows.
    for (int n : {3, 4, 5, 15, 16})
        page->i_fbdClick(column_of(n), picks_row, Qt::LeftButton);
    QCOMPARE(page->picks().size(), std::size_t{5});
    screenshot(w, QStringLiteral("trend_fbd_links.png"));
    page->cb_fbd->setCurrentText(QStringLiteral("三角"));
    // The third display mode is used with the triangle choice. The first mode is restored before
    // the heat screenshot.
    w.n_display_modes[2]->trigger();
    screenshot(w, QStringLiteral("trend_fbd_triangles_blocks.png"));
    w.n_display_modes[0]->trigger();
    page->rb_fbd_lwr->setChecked(true);
    screenshot(w, QStringLiteral("trend_fbd_heat.png"));
}

QTEST_MAIN(DistributionChartPageTest)
#include "test_distribution_chart_page.moc"
