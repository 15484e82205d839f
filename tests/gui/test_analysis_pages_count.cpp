// The count family of the indicator analysis pages through their controls: "分项统计",
// "按期数分段走势", "遗漏值走势", "单个取值遗漏走势" and "余数走势图".
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "gui/analysis/indicator_analysis_window.h"
#include "gui/analysis/item_count_page.h"
#include "gui/analysis/omission_trend_page.h"
#include "gui/analysis/range_zones_dialog.h"
#include "gui/analysis/remainder_trend_page.h"
#include "gui/analysis/segment_trend_page.h"
#include "gui/analysis/value_omission_page.h"
#include "gui/widgets/chart_axes_view.h"
#include "tests/gui/support/analysis_fixtures.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/trend_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;
using duzuvad::gui::test::AppFixture;

namespace {

// Tab indices of the five count pages in the analysis window; each test passes one to page_of to
// get that page, so each must match the window's page order.
constexpr int kItemPage = 6;
constexpr int kSegmentPage = 9;
constexpr int kOmissionPage = 10;
constexpr int kValuePage = 11;
constexpr int kRemainderPage = 12;

// Copies the page's 64-bit counts into a QList so that QCOMPARE can check them against a brace
// list of qint64.
QList<qint64> as_list(const std::vector<std::int64_t>& v) {
    return QList<qint64>(v.begin(), v.end());
}

// Pixels of this colour in the image's rectangle.
int pixels_of(const QImage& image, const QRect& area, QColor colour) {
    // Only exact colour matches count, so anti-aliased edge pixels of a shape are left out.
    int n = 0;
    // Clipping to the image first lets a caller pass a rectangle that reaches past the edges; an
    // area wholly outside the image gives 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y) == colour) ++n;
    return n;
}

}  // namespace

// Each private slot is a QtTest test function that QTEST_MAIN runs in declaration order; every
// test builds its own fixture and window, so no state passes between them.
class AnalysisPagesCountTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The _data slot supplies the rows for the test after it, which runs once per row.
    void itemCountsByEveryItem_data();
    void itemCountsByEveryItem();
    void itemRangesAndZoneDialog();
    void segmentsNewestFirstAndTheirFigures();
    void omissionTrendClampsAndLimits();
    void oneValuesOmissions();
    void remainderBands();
    void emptyAndWideSeries();
    void screenshots();
};

// Every row runs over first_numbers, the six values 1, 3, 7, 1, 10, 6 on issues 2009001..2009006,
// and gives the item button, whether percent is shown, and the expected labels, counts and memo.
void AnalysisPagesCountTest::itemCountsByEveryItem_data() {
    QTest::addColumn<int>("item");  // 0 奇偶, 1 质合, 2 分区 3, 3 除 4 余数
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<qint64>>("counts");
    QTest::addColumn<QString>("memo");
    // 1, 3, 7, 1, 10, 6
    QTest::newRow("parity") << 0 << false << texts({"奇", "偶"}) << QList<qint64>{4, 2}
                            << QString();
    // The two 1s are counted under the first label with 3 and 7, giving 4 against 2 for 10 and 6.
    QTest::newRow("prime") << 1 << true << texts({"质", "合"}) << QList<qint64>{4, 2} << QString();
    // Three zones over 1..10 are 1..3, 4..6 and 7..10: the values 1, 3, 1 fall in the first, 6 in
    // the second, 7 and 10 in the third, so 3, 1, 2, and the memo names each zone.
    QTest::newRow("zones") << 2 << false << texts({"1", "2", "3"}) << QList<qint64>{3, 1, 2}
                           << QStringLiteral("第1分区<1..3>;  第2分区<4..6>;  第3分区<7..10>;  ");
    // With the divisor 4 the values give remainders 1, 3, 3, 1, 2, 2: remainder 0 never comes and
    // 1, 2 and 3 come twice each.
    QTest::newRow("mod 4") << 3 << false << texts({"0", "1", "2", "3"}) << QList<qint64>{0, 2, 2, 2}
                           << QString();
}

void AnalysisPagesCountTest::itemCountsByEveryItem() {
    QFETCH(int, item);
    QFETCH(bool, percent);
    QFETCH(QStringList, labels);
    QFETCH(QList<qint64>, counts);
    QFETCH(QString, memo);
    // The structured binding below gives the fixture f and the shown window w.
    ShownAnalysisWindow shown(first_numbers());
    auto& [f, w] = shown;
    auto& p = page_of<ItemCountPage>(w, kItemPage);
    // The divisor is set before any item is clicked, so the remainder item is computed with 4 and
    // shows four labels.
    p.combo_ys->setCurrentText(QStringLiteral("4"));
    // The array order matches the item numbers 0..3 of the data column.
    QRadioButton* items[] = {p.rb_fxtj_jo, p.rb_fxtj_zh, p.rb_fxtj_fq, p.rb_fxtj_ys};
    items[item]->click();
    // Percent is chosen after the item; counts() keeps raw counts either way, only the drawing
    // changes.
    if (percent) p.rb_fxtj_bfb->click();
    QStringList got;
    for (const std::string& l : p.counts().labels)
        got << QString::fromStdString(l);
    QCOMPARE(got, labels);
    QCOMPARE(as_list(p.counts().counts), counts);
    QCOMPARE(p.m_fxtj->toPlainText(), memo);
    // The bars are drawn; as percentages on a scale of 100 the 67% bar reaches the upper half.
    const QImage& image = p.i_fxtj->image();
    // The bar colour is compared exactly by pixels_of.
    const QColor bar(0, 128, 192);
    QVERIFY(pixels_of(image, image.rect(), bar) > 0);
    // 4 of 6 is about 67%, above the middle of a 0..100 scale, so bar pixels must appear in the
    // top half of the image.
    if (percent) QVERIFY(pixels_of(image, QRect(0, 0, image.width(), image.height() / 2), bar) > 0);
}

void AnalysisPagesCountTest::itemRangesAndZoneDialog() {
    ShownAnalysisWindow shown(first_numbers());
    auto& [f, w] = shown;
    auto& p = page_of<ItemCountPage>(w, kItemPage);
    // "近5期": the last five draws 3, 7, 1, 10, 6; the scroll bar follows.
    p.combo_fxtj_nearqs->setCurrentText(QStringLiteral("5"));
    // The combo and the scroll bar stay in step in both directions, as the next steps check.
    QCOMPARE(p.sb_fxtj->value(), 5);
    // Under the default item the five values 3, 7, 1, 10, 6 split 3 and 2.
    QCOMPARE(as_list(p.counts().counts), (QList<qint64>{3, 2}));
    // Moving the scroll bar updates the combo's text and recounts all six draws, giving 4 and 2.
    p.sb_fxtj->setValue(6);
    QCOMPARE(p.combo_fxtj_nearqs->currentText(), QStringLiteral("6"));
    QCOMPARE(as_list(p.counts().counts), (QList<qint64>{4, 2}));
    // "自定义" from a later issue to an earlier one: the draws between (7, 1, 10).
    p.rb_fxtj_custom->click();
    // The range is given later-first; issues 2009005 down to 2009003 hold 10, 1 and 7, counted as
    // 2 and 1.
    p.cb_fxtj_from->setCurrentText(QStringLiteral("2009005"));
    p.cb_fxtj_to->setCurrentText(QStringLiteral("2009003"));
    QCOMPARE(as_list(p.counts().counts), (QList<qint64>{2, 1}));
    // "分区及范围" takes the dialog's range for the zones.
    p.rb_fxtj_fq->click();
    // The handler fills the zone dialog with 1..7 and applies it; it is set up before the click
    // that opens the dialog.
    answer<Tf_fqfw>([](Tf_fqfw& d) {
        d.me_from->setText(QStringLiteral("1"));
        d.me_to->setText(QStringLiteral("7"));
        d.b_apply->click();
    });
    p.b_fxtj_fqfw->click();
    // Applying the dialog changes the window's series upper bound, not only this page.
    QCOMPARE(w.series().high, 7);
    // Zones 1..2, 3..4, 5..7; 10 lies above high and counts nowhere.
    QCOMPARE(as_list(p.counts().counts), (QList<qint64>{1, 0, 1}));
    // The draw count covers only the values inside the range, 7 and 1; 10 is left out.
    QCOMPARE(p.counts().draws, 2);
    QCOMPARE(p.m_fxtj->toPlainText(),
             QStringLiteral("第1分区<1..2>;  第2分区<3..4>;  第3分区<5..7>;  "));
    // Neither the reversed range nor the dialog produces a prompt.
    QVERIFY(f.prompter.messages().isEmpty());
}

// Builds its own window with 23 values so segments of length 5 leave partial segments at the ends.
void AnalysisPagesCountTest::segmentsNewestFirstAndTheirFigures() {
    AppFixture f;
    six_draws(f);
    Tf_zbpxz w(f.ctx);
    // 23 draws, all 1 except the last four.
    std::vector<std::int32_t> values(23, 1);
    // The newest segment (four draws) holds 3, 3, 5, 3.
    values[19] = 3;
    values[20] = 3;
    values[21] = 5;
    values[22] = 3;
    w.show_series(series_of(values, 1, 10));
    show(w);
    auto& p = page_of<SegmentTrendPage>(w, kSegmentPage);
    // Defaults: segments of 5 draws, offset 1.
    QCOMPARE(p.cb_qdcd->currentText(), QStringLiteral("5"));
    QCOMPARE(p.cb_wztj->currentText(), QStringLiteral("1"));
    QList<int> sizes;
    for (const Segment& s : p.segments())
        sizes << s.draws();
    QCOMPARE(sizes, (QList<int>{4, 5, 5, 5, 4}));  // oldest first on the chart
    // In the newest segment 3, 3, 5, 3 three values are the same, so its figure is 3.
    p.cb_xslr->setCurrentText(QStringLiteral("相同个数"));
    QCOMPARE(p.figures().back(), 3);
    p.cb_xslr->setCurrentText(QStringLiteral("区段总和"));
    // Segments of all 1s sum to their sizes 4, 5, 5, 5; the newest sums 3+3+5+3 = 14.
    QCOMPARE(as_list(p.figures()), (QList<qint64>{4, 5, 5, 5, 14}));
    p.cb_wztj->setCurrentText(QStringLiteral("5"));  // (5 − 5) mod 5 = 0: whole segments
    sizes.clear();
    for (const Segment& s : p.segments())
        sizes << s.draws();
    // With whole segments from the newest end, 23 = 3 + 4 × 5, so only the oldest segment is
    // short.
    QCOMPARE(sizes, (QList<int>{3, 5, 5, 5, 5}));
    // Twenty segments a view, the newest first shown.
    p.cb_qdcd->setCurrentText(QStringLiteral("2"));
    // Length 2 over 23 draws gives 12 segments.
    QCOMPARE(static_cast<int>(p.segments().size()), 12);
    // Twelve segments fit in one twenty-segment view, so the scroll bar has no range.
    QCOMPARE(p.sb_sjzfdzs->maximum(), 0);
    // Points are drawn: blue circles in the chart.
    QVERIFY(pixels_of(p.i_sjzfdzs->image(), p.i_sjzfdzs->image().rect(), QColor(Qt::blue)) > 0);
}

// Uses first_numbers again; omission here is the draws since the previous value's repeat, as the
// comment below traces.
void AnalysisPagesCountTest::omissionTrendClampsAndLimits() {
    ShownAnalysisWindow shown(first_numbers());
    auto& [f, w] = shown;
    auto& p = page_of<OmissionTrendPage>(w, kOmissionPage);
    // 1 3 7 1 10 6: omissions 0 1 2 2 4 5, changes 0 1 1 0 2 1.
    QCOMPARE(p.trend().omission, (std::vector<std::int32_t>{0, 1, 2, 2, 4, 5}));
    QCOMPARE(p.trend().change, (std::vector<std::int32_t>{0, 1, 1, 0, 2, 1}));
    // Six draws, 36 shown: the window starts at the first draw and nothing runs past the ends.
    QCOMPARE(p.shown->first(), 0);
    // The dynamic top depends on the data, so the test only bounds it: at least the largest
    // omission 5 and below 20.
    const std::int64_t dynamic_top = p.y_top();
    QVERIFY(dynamic_top >= 5 && dynamic_top < 20);
    // The limit option switches the axis to a fixed top, 100 until a value is entered.
    p.rb_ylzzs_limit->click();
    QCOMPARE(p.y_top(), 100);
    // setCurrentText alone does not emit editingFinished, so the test emits it by hand; the bad
    // text gives one prompt and the box goes back to 100.
    p.cb_ylzzs_y_max->setCurrentText(QStringLiteral("5x"));
    Q_EMIT p.cb_ylzzs_y_max->lineEdit()->editingFinished();
    QCOMPARE(f.prompter.messages().size(), 1);
    QCOMPARE(p.cb_ylzzs_y_max->currentText(), QStringLiteral("100"));
    p.cb_ylzzs_y_max->setCurrentText(QStringLiteral("30"));
    Q_EMIT p.cb_ylzzs_y_max->lineEdit()->editingFinished();
    // A valid number takes effect once editing finishes.
    QCOMPARE(p.y_top(), 30);
    // The red change line shows only while ticked.
    const QImage& image = p.i_ylzzs->image();
    QVERIFY(pixels_of(image, image.rect(), QColor(Qt::red)) > 0);
    // Unticking the change line removes every red pixel from a fresh image.
    p.cb_ylzzf->click();
    QCOMPARE(pixels_of(p.i_ylzzs->image(), p.i_ylzzs->image().rect(), QColor(Qt::red)), 0);
    // The scroll bar moves the window, the menu's timer scrolls it, a hidden window stops it.
    p.shown->sb->setValue(4);
    QCOMPARE(p.shown->first(), 4);
    // Scroll left, pick the last (fastest) entry of the speed menu, then start the timer.
    p.shown->n_scrollleft->trigger();
    p.shown->n_speeds.back()->trigger();
    p.shown->n_startscroll->trigger();
    QVERIFY(p.shown->scrolling());
    // QTRY_COMPARE keeps the event loop running until the timer moves the window from 4 to 3, or
    // times out.
    QTRY_COMPARE(p.shown->first(), 3);
    // Hiding the window must stop the scroll timer.
    w.hide();
    QVERIFY(!p.shown->scrolling());
}

void AnalysisPagesCountTest::oneValuesOmissions() {
    ShownAnalysisWindow shown(first_numbers());
    auto& [f, w] = shown;
    auto& p = page_of<ValueOmissionPage>(w, kValuePage);
    // One entry per value of the range 1..10, with 1 chosen first.
    QCOMPARE(p.cb_dgqzylzs->count(), 10);
    QCOMPARE(p.value(), 1);
    // 1 came at draws 1 and 4: omissions 0 and 2, then 2 draws since (5 and 6).
    QCOMPARE(as_list(p.points()), (QList<qint64>{0, 2, 2}));
    p.cb_dgqzylzs->setCurrentText(QStringLiteral("6"));
    // As with the omission page, the typed value applies only when editingFinished is emitted.
    Q_EMIT p.cb_dgqzylzs->lineEdit()->editingFinished();
    // 6 came at the last draw: current omission 0.
    QCOMPARE(as_list(p.points()), (QList<qint64>{5, 0}));
    p.cb_dgqzylzs->setCurrentText(QStringLiteral("2"));
    Q_EMIT p.cb_dgqzylzs->lineEdit()->editingFinished();
    // 2 never came: a single point, the six draws without it.
    QCOMPARE(as_list(p.points()), (QList<qint64>{6}));
    // Both the non-number and the value outside 1..10 give a prompt and leave the value at 2.
    p.cb_dgqzylzs->setCurrentText(QStringLiteral("abc"));
    Q_EMIT p.cb_dgqzylzs->lineEdit()->editingFinished();
    p.cb_dgqzylzs->setCurrentText(QStringLiteral("11"));
    Q_EMIT p.cb_dgqzylzs->lineEdit()->editingFinished();
    QCOMPARE(f.prompter.messages().size(), 2);
    QCOMPARE(f.prompter.messages().last(), QStringLiteral("取值必须在1到10之间"));
    QCOMPARE(p.value(), 2);
    // Forty occurrences: the last 36 points shown first.
    std::vector<std::int32_t> many(60, 1);
    for (std::size_t i = 0; i < many.size(); i += 3)
        many[i] = 2;
    w.show_series(series_of(many, 1, 2));
    // The page is fetched again after the new series is shown.
    auto& q = page_of<ValueOmissionPage>(w, kValuePage);
    // The points follow value 1 here: 40 occurrences plus the current omission give 41.
    QCOMPARE(q.points().size(), std::size_t{41});
    // 41 points minus a 36-point view leaves the scroll bar at 5, the last view.
    QCOMPARE(q.sb_dgqzylzs->value(), 5);
    QVERIFY(pixels_of(q.i_dgqzylzs->image(), q.i_dgqzylzs->image().rect(), QColor(Qt::blue)) > 0);
}

void AnalysisPagesCountTest::remainderBands() {
    // A range that starts below zero, so remainders of negative values are part of the drawing.
    ShownAnalysisWindow shown(series_of({-7, 3, 7, 1, 10, 6}, -7, 10));
    auto& [f, w] = shown;
    auto& p = page_of<RemainderTrendPage>(w, kRemainderPage);
    // Six style entries; the default gives three divisors.
    QCOMPARE(p.cb_ysstyle->count(), 6);
    QCOMPARE(p.divisors(), (std::vector<int>{3, 4, 5}));
    p.cb_ysstyle->setCurrentIndex(5);
    // The last style gives two divisors, so the chart holds two bands.
    QCOMPARE(p.divisors(), (std::vector<int>{14, 15}));
    // Each of the two bands has its points: blue in the upper and the lower half.
    const QImage& image = p.i_yszsd->image();
    // The two bands are checked as the upper and lower halves of the image.
    const int half = image.height() / 2;
    QVERIFY(pixels_of(image, QRect(0, 0, image.width(), half), QColor(Qt::blue)) > 0);
    QVERIFY(pixels_of(image, QRect(0, half, image.width(), half), QColor(Qt::blue)) > 0);
}

// Two cases: a window shown before any series, and a series whose range spans every int32.
void AnalysisPagesCountTest::emptyAndWideSeries() {
    AppFixture f;
    six_draws(f);
    Tf_zbpxz w(f.ctx);
    show(w);
    // Before any series every page is built over nothing.
    QVERIFY(page_of<ItemCountPage>(w, kItemPage).counts().draws == 0);
    QVERIFY(page_of<SegmentTrendPage>(w, kSegmentPage).segments().empty());
    QVERIFY(page_of<OmissionTrendPage>(w, kOmissionPage).trend().omission.empty());
    QVERIFY(page_of<ValueOmissionPage>(w, kValuePage).points().empty());
    QCOMPARE(page_of<RemainderTrendPage>(w, kRemainderPage).divisors().size(), std::size_t{3});
    // A range of over two billion values: nothing is listed or allocated over it.
    w.show_series(series_of({INT32_MIN, 0, INT32_MAX, 0}, INT32_MIN, INT32_MAX));
    auto& items = page_of<ItemCountPage>(w, kItemPage);
    items.rb_fxtj_fq->click();
    // Three zones over the full range put INT32_MIN in the first, both 0s in the middle and
    // INT32_MAX in the last: 1, 2, 1.
    QCOMPARE(as_list(items.counts().counts), (QList<qint64>{1, 2, 1}));
    auto& value = page_of<ValueOmissionPage>(w, kValuePage);
    // The value combo lists nothing for so wide a range, yet a typed value still works.
    QCOMPARE(value.cb_dgqzylzs->count(), 0);
    value.cb_dgqzylzs->setCurrentText(QStringLiteral("0"));
    Q_EMIT value.cb_dgqzylzs->lineEdit()->editingFinished();
    // 0 came at draws 2 and 4: one draw before each, then current omission 0.
    QCOMPARE(as_list(value.points()), (QList<qint64>{1, 1, 0}));
    // The remainder page's window starts at the first draw even with extreme values.
    QCOMPARE(page_of<RemainderTrendPage>(w, kRemainderPage).shown->first(), 0);
    QVERIFY(f.prompter.messages().isEmpty());
}

// Saves one image per page over 80 varied values so each chart has something to show.
void AnalysisPagesCountTest::screenshots() {
    AppFixture f;
    six_draws(f);
    Tf_zbpxz w(f.ctx);
    std::vector<std::int32_t> values;
    // (i × 7 + i / 3) mod 12 + 1 keeps each value in 1..12, the range given to series_of.
    for (int i = 0; i < 80; ++i)
        values.push_back((i * 7 + i / 3) % 12 + 1);
    w.show_series(series_of(values, 1, 12));
    show(w);
    // The item page is shown with zones rather than its default item.
    page_of<ItemCountPage>(w, kItemPage).rb_fxtj_fq->click();
    screenshot(w, QStringLiteral("analysis_count_items.png"));
    // Only the page selection matters here; the returned reference is discarded.
    page_of<SegmentTrendPage>(w, kSegmentPage);
    screenshot(w, QStringLiteral("analysis_count_segments.png"));
    page_of<OmissionTrendPage>(w, kOmissionPage);
    screenshot(w, QStringLiteral("analysis_count_omission_trend.png"));
    page_of<ValueOmissionPage>(w, kValuePage);
    screenshot(w, QStringLiteral("analysis_count_value_omission.png"));
    page_of<RemainderTrendPage>(w, kRemainderPage);
    screenshot(w, QStringLiteral("analysis_count_remainders.png"));
}

// QTEST_MAIN creates the QApplication and runs every test slot in turn.
QTEST_MAIN(AnalysisPagesCountTest)
#include "test_analysis_pages_count.moc"
