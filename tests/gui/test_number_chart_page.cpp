// The number charts of the trend analysis window: remainders, gaps, omission entries and
// spread, drawn on their images, with their lists, paging and the hand-over to the analysis.
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <QtTest>

#include "gui/views/number_chart_page.h"
#include "gui/views/trend_analysis_window.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/recording_opener.h"
#include "tests/gui/support/trend_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// Selecting the tab first matters because the page is read back through content_of for the same
// sheet; qobject_cast yields nullptr when that content is not a Page, which each caller checks
// with QVERIFY.
template <typename Page>
Page* open_page(Tf_fxd& w, QWidget* sheet) {
    w.pc_redfxd->setCurrentWidget(sheet);
    auto* page = qobject_cast<Page*>(w.content_of(sheet));
    return page;
}

void screenshot(QWidget& w, const QString& name) {
    // The screenshot folder is created before saving, since QImage/QPixmap save fails when the
    // target directory does not exist.
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    // QVERIFY inside this void helper records the failure and returns from the helper only, so the
    // calling loop goes on to the next page.
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/") + name));
}

// Delegates to the fixtures' has_colour on the rendered image, so a page passes when at least one
// pixel of that colour was drawn.
bool image_has(const ChartAxesView* image, QColor colour) {
    return has_colour(image->image(), colour);
}

}  // namespace

class NumberChartPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawPagesShowTheLastDrawsAndScroll();
    void gapStylesFollowTheType();
    void omissionPagesPageThroughTheirEntries();
    void analysisGetsTheOmissionSeries();
    void crossHairFollowsThePointerUntilARepaint();
    void screenshots();
};

void NumberChartPageTest::drawPagesShowTheLastDrawsAndScroll() {
    AppFixture f;
    many_draws(f, 100);
    Tf_fxd w(f.ctx);
    show_trend(w);
    // Blue points, or the gap chart's red second position.
    const std::pair<QWidget*, QColor> sheets[] = {
        {w.ts_ysd, Qt::blue}, {w.ts_jgd, Qt::red}, {w.ts_average, Qt::blue}};
    // The same checks run on each of the three sheets, which all open as a DrawChartPage.
    for (const auto& [sheet, colour] : sheets) {
        auto* page = open_page<DrawChartPage>(w, sheet);
        QVERIFY(page);
        // With 100 draws and 36 shown, the first shown draw is 100 - 36 + 1 = 65, so draws 65 …
        // 100 are on screen.
        QCOMPARE(page->first(), 100 - 36 + 1);  // the last 36 draws
        QCOMPARE(page->shown_rows().size(), std::size_t{36});
        QVERIFY(image_has(page->image(), colour));
        page->shown_list()->setCurrentIndex(4);  // "显示66期"
        QCOMPARE(page->shown_list()->currentText(), QStringLiteral("显示66期"));
        // Choosing 66 draws moves the window to start at 100 - 66 + 1 = 35, still ending at draw
        // 100.
        QCOMPARE(page->first(), 100 - 66 + 1);
        // Scrolling one step backwards shifts the window by one draw, to 34 … 99, which the next
        // two checks confirm.
        page->scroll_step(false);
        QCOMPARE(page->first(), 100 - 66);
        QCOMPARE(page->shown_rows().back(), 99);
    }
}

void NumberChartPageTest::gapStylesFollowTheType() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    // The gap chart is opened on six draws only, enough to draw every style on a small image.
    auto* page = open_page<GapChartPage>(w, w.ts_jgd);
    QVERIFY(page);
    // Five main numbers: no span reaches position 6.
    QCOMPARE(page->cb_jjfx_showstyle->count(), 11);
    QCOMPARE(page->cb_jjfx_showstyle->itemText(10), QStringLiteral("5_1显示"));
    // With the first style both colours appear: red for the second position and the teal
    // QColor(51, 138, 140) for the other spans.
    QVERIFY(image_has(page->image(), Qt::red));
    QVERIFY(image_has(page->image(), QColor(51, 138, 140)));
    // Only the span between positions 2 and 1: the second position's colour alone.
    page->cb_jjfx_showstyle->setCurrentIndex(1);
    QVERIFY(image_has(page->image(), Qt::red));
    QVERIFY(!image_has(page->image(), QColor(51, 138, 140)));
}

void NumberChartPageTest::omissionPagesPageThroughTheirEntries() {
    AppFixture f;
    many_draws(f, 400);
    Tf_fxd w(f.ctx);
    show_trend(w);
    // With 400 draws, number 1 is drawn every 31 draws in the generated history.
    auto* main = open_page<OmissionChartPage>(w, w.ts_dgqzylzs);
    QVERIFY(main);
    QCOMPARE(main->numbers()->count(), 35);  // the type's 1 … 35, not 1 … 40
    QCOMPARE(main->numbers()->currentText(), QStringLiteral("1"));
    // 1 is drawn at draws 1, 32, 63, …, 373: 13 entries and the current omission.
    QCOMPARE(main->entries().entries.size(), std::size_t{14});
    // The current omission counts the draws after the last hit: 400 - 373 = 27.
    QCOMPARE(main->entries().entries.back().omission, 27);
    // With only 14 entries, all fit on one page of 36, so the page starts at entry 1.
    QCOMPARE(main->first(), 1);
    QVERIFY(image_has(main->image(), QColor(0, 0, 255)));

    auto* special = open_page<OmissionChartPage>(w, w.ts_fhylzs);
    QVERIFY(special);
    QCOMPARE(special->numbers()->count(), 12);
    special->numbers()->setCurrentIndex(special->numbers()->findData(3));
    // 3 is a special number every 11 draws in both fields: more than 36 entries.
    const int count = static_cast<int>(special->entries().entries.size());
    QVERIFY(count > 36);
    // Opening shows the last page: 36 entries ending at the last one, so the first is count - 35.
    QCOMPARE(special->first(), count - 35);
    special->b_nextpage->click();
    // Going forward a page clamps the first entry at the last one instead of stepping 36 past it.
    QCOMPARE(special->first(), count);  // not beyond the entries
    special->b_next->click();
    QCOMPARE(special->first(), count);  // one more would leave them
    special->b_prevpage->click();
    // A page back from count moves by 36 entries, and a single step back then moves by one more.
    QCOMPARE(special->first(), count - 36);
    special->b_prev->click();
    QCOMPARE(special->first(), count - 37);
}

void NumberChartPageTest::analysisGetsTheOmissionSeries() {
    AppFixture f;
    six_draws(f);
    RecordingOpener opener;
    // The recording opener takes the place of the analysis window, so the series handed over can
    // be inspected without showing anything.
    f.ctx.analysis = &opener;
    Tf_fxd w(f.ctx);
    show_trend(w);
    // The shared history cursor is noted before opening the page, to prove the analysis leaves it
    // alone.
    const std::int32_t issue_before = f.ws.s_dm.view().current;
    auto* page = open_page<OmissionChartPage>(w, w.ts_fhylzs);
    QVERIFY(page);
    // findData picks the list entry whose data is 2, independent of its position in the list.
    page->numbers()->setCurrentIndex(page->numbers()->findData(2));
    page->analyse_button()->click();
    QCOMPARE(opener.shown.size(), 1);
    const AnalysisSeries& s = opener.shown[0].series;
    // Special 2 in draws 1 and 3 only.
    QCOMPARE(s.issues, (std::vector<std::int32_t>{2009001, 2009003, 2009006}));
    // Each value is the omission up to that issue: 0 before draw 1, 1 for draw 2, then 3 for draws
    // 4, 5 and 6.
    QCOMPARE(s.values, (std::vector<std::int32_t>{0, 1, 3}));
    // low and high are the smallest and largest values, 0 and 3.
    QCOMPARE(s.low, 0);
    QCOMPARE(s.high, 3);
    QCOMPARE(QString::fromStdString(s.caption), QStringLiteral("副区号码2的遗漏"));
    // The history is left as it was.
    QCOMPARE(f.ws.s_dm.record_count(), 6);
    QCOMPARE(f.ws.s_dm.view().current, issue_before);
}

void NumberChartPageTest::crossHairFollowsThePointerUntilARepaint() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    auto* page = open_page<SpreadChartPage>(w, w.ts_average);
    QVERIFY(page);
    // A copy of the image is kept so the cross-hair's drawing can be detected as a change of
    // pixels.
    const QImage before = page->image()->image();
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 100),
                     page->image()->mapToGlobal(QPointF(100, 100)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the move synchronously, so the cross-hair state is updated by the time
    // the next line runs.
    QApplication::sendEvent(page->image(), &move);
    QCOMPARE(w.cross_hair.last(), QPoint(100, 100));
    // The cross-hair is drawn into the image itself, which is why the pixels differ from the copy.
    QVERIFY(page->image()->image() != before);
    // A new figure repaints the image: no old pair is left to erase.
    page->cb_average->setCurrentIndex(2);
    QCOMPARE(w.cross_hair.last(), CrossHair::kNone);
}

void NumberChartPageTest::screenshots() {
    AppFixture f;
    many_draws(f, 100);
    Tf_fxd w(f.ctx);
    show_trend(w);
    const std::pair<QWidget*, const char*> pages[] = {
        {w.ts_ysd, "number_chart_remainders.png"},
        {w.ts_jgd, "number_chart_gaps.png"},
        {w.ts_dgqzylzs, "number_chart_main_omission.png"},
        {w.ts_fhylzs, "number_chart_special_omission.png"},
        {w.ts_average, "number_chart_spread.png"},
    };
    for (const auto& [sheet, name] : pages) {
        // Only the tab is switched here; the content_of check confirms the page exists before the
        // whole window is grabbed.
        w.pc_redfxd->setCurrentWidget(sheet);
        QVERIFY(w.content_of(sheet));
        // Each grab is saved under the file name paired with its sheet.
        screenshot(w, QString::fromLatin1(name));
    }
}

QTEST_MAIN(NumberChartPageTest)
#include "test_number_chart_page.moc"
