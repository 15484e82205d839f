// The chart pages of the indicator analysis through their controls: "均值走势图", "数据分布图",
// "田野走势图" with its layout dialog, "特征图" and "变化量及尾数图", rendered and looked at.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "engine/analysis/chart_series.h"
#include "engine/data/file_io.h"
#include "engine/data/number_text.h"
#include "gui/analysis/average_trend_page.h"
#include "gui/analysis/change_tail_page.h"
#include "gui/analysis/distribution_page.h"
#include "gui/analysis/feature_page.h"
#include "gui/analysis/field_trend_dialog.h"
#include "gui/analysis/field_trend_page.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"
#include "tests/gui/support/analysis_fixtures.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/trend_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// The pixel where the axes put (x, y).
QColor pixel_at(ChartAxesView& view, double x, double y, int dx = 0) {
    // y is subtracted from origin_y because image rows grow downward while values grow upward; dx
    // shifts the sampled pixel sideways.
    const tcoordinate& a = view.axes();
    const int px = a.origin_x + qRound((x - a.x_min) * a.x_scale) + dx;
    const int py = a.origin_y - qRound((y - a.y_min) * a.y_scale);
    return view.image().pixelColor(px, py);
}

// Pure black against pure blue differs by 255, so those two stay apart under the limit of 100.
bool near(const QColor& c, const QColor& want) {
    return std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
               std::abs(c.blue() - want.blue()) <=
           100;  // smoothed edges and text
}

QString file_text(const std::filesystem::path& p) {
    // A missing file compares as the text <missing> rather than as an empty string.
    return QString::fromStdString(read_file_bytes(p).value_or("<missing>"));
}

}  // namespace

class AnalysisChartPagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void averageLinesFollowTheBoxes();
    void exportWritesTheSeries();
    void distributionUpdateAndRefusals_data();
    void distributionUpdateAndRefusals();
    void distributionPlacesValuesByLayout();
    void fieldLayoutFileIsCreatedAndRewritten();
    void featureLevelsAreDrawnOnTheirBands();
    void changeBandsAndShownWindow();
    void screenshots();
};

// Page 2 opens with the regular line and the two-draw average ticked and every other box clear,
// which shows as green present and orange absent.
void AnalysisChartPagesTest::averageLinesFollowTheBoxes() {
    ShownAnalysisWindow shown(series_of({1, 3, 7, 1, 10, 6}, 1, 10));
    auto& [f, w] = shown;
    auto& p = page_of<AverageTrendPage>(w, 2);
    QVERIFY(p.cb_lines[0]->isChecked() && p.cb_lines[1]->isChecked());
    for (std::size_t k = 2; k < p.cb_lines.size(); ++k)
        QVERIFY(!p.cb_lines[k]->isChecked());
    QCOMPARE(p.l_legend->text(),
             QStringLiteral("黑色:常规线    绿色：二期均值    紫色：三期均值    橙色：四期均值    "
                            "红色:五期均期    蓝色:十期均期   "));
    const QColor green(0, 160, 0);
    const QColor orange(255, 140, 0);
    QVERIFY(has_colour(p.i_zhzs->image(), green, 10));
    QVERIFY(!has_colour(p.i_zhzs->image(), orange, 10));
    // Unticking the two-draw average and ticking the four-draw one swaps the colours, checked
    // straight after the clicks.
    p.cb_lines[1]->click();
    p.cb_lines[3]->click();
    QVERIFY(!has_colour(p.i_zhzs->image(), green, 10));
    QVERIFY(has_colour(p.i_zhzs->image(), orange, 10));
    // The regular line passes through the value of the fifth draw (10).
    QVERIFY(near(pixel_at(*p.i_zhzs, 5, 10), Qt::black));
}

void AnalysisChartPagesTest::exportWritesTheSeries() {
    // Negative values and a range below zero check that signed values are written as they are.
    ShownAnalysisWindow shown(series_of({1, -3, 17}, -5, 20));
    auto& [f, w] = shown;
    auto& p = page_of<AverageTrendPage>(w, 2);
    const std::filesystem::path target = f.dir() / "export";
    // The queued path has no extension, yet the file is read back as export.txt.
    f.prompter.files << QString::fromStdString(target.string());
    p.b_export->click();
    QCOMPARE(f.prompter.shown.last().kind, QStringLiteral("save"));
    QCOMPARE(f.prompter.shown.last().title, QStringLiteral("导出指标值"));
    QCOMPARE(f.prompter.shown.last().text, QStringLiteral("指标值(*.txt)|*.txt"));
    QCOMPARE(file_text(f.dir() / "export.txt"),
             QStringLiteral("2009001    1\r\n2009002    -3\r\n2009003    17\r\n"));
    // Cancelled: nothing written, nothing said.
    p.b_export->click();
    // The files queue is empty by the second click, so that save dialog returned an empty path.
    QVERIFY(f.prompter.messages().isEmpty());
}

// Range refusals put back the defaults 0 and 35, while refusals of bad text or reversed order
// leave the typed text in the fields.
void AnalysisChartPagesTest::distributionUpdateAndRefusals_data() {
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("message");  // empty: applied
    QTest::addColumn<QString>("min_after");
    QTest::addColumn<QString>("max_after");
    const QString range = QStringLiteral("数据分布图中，最大值与最小值之差不能大于100。");
    QTest::newRow("99 apart") << QStringLiteral("1") << QStringLiteral("100") << QString()
                              << QStringLiteral("1") << QStringLiteral("100");
    // A difference of 100 is refused, while 99 in the row above is applied.
    QTest::newRow("exactly 100 apart, kept as refused")
        << QStringLiteral("0") << QStringLiteral("100") << range << QStringLiteral("0")
        << QStringLiteral("35");
    QTest::newRow("far apart") << QStringLiteral("-5000") << QStringLiteral("5000") << range
                               << QStringLiteral("0") << QStringLiteral("35");
    QTest::newRow("not a number") << QStringLiteral("1a") << QStringLiteral("20")
                                  << QString::fromStdString(not_a_number_message("1a"))
                                  << QStringLiteral("1a") << QStringLiteral("20");
    QTest::newRow("reversed") << QStringLiteral("20") << QStringLiteral("10")
                              << QStringLiteral("取值最小值不能大于最大值") << QStringLiteral("20")
                              << QStringLiteral("10");
}

void AnalysisChartPagesTest::distributionUpdateAndRefusals() {
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, message);
    QFETCH(QString, min_after);
    QFETCH(QString, max_after);
    ShownAnalysisWindow shown(series_of({1, 3, 7, 1, 10, 6}, 1, 10));
    auto& [f, w] = shown;
    auto& p = page_of<DistributionPage>(w, 4);
    QCOMPARE(p.cb_fbd_style->currentText(), QStringLiteral("图二"));
    QCOMPARE(p.cb_fbd_style->count(), 15);
    p.e_fbd_min->setText(min);
    p.e_fbd_max->setText(max);
    p.b_fbd_update->click();
    // Applied rows expect no message at all, refused rows exactly the one given.
    QCOMPARE(f.prompter.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(p.e_fbd_min->text(), min_after);
    QCOMPARE(p.e_fbd_max->text(), max_after);
    // A refusal leaves the layout as it was.
    QCOMPARE(p.layout().min, message.isEmpty() ? min.toInt() : 0);
    QCOMPARE(p.layout().max, message.isEmpty() ? max.toInt() : 35);
}

void AnalysisChartPagesTest::distributionPlacesValuesByLayout() {
    // 40 lies above the range 0 to 11 set below, so it lands on the top position.
    ShownAnalysisWindow shown(series_of({1, 3, 7, 1, 10, 40}, 1, 10));
    auto& [f, w] = shown;
    auto& p = page_of<DistributionPage>(w, 4);
    p.e_fbd_max->setText(QStringLiteral("11"));
    p.cb_fbd_style->setCurrentIndex(0);  // 图一: step 2, 0 2 4 6 8 10 | 1 3 5 7 9 11
    p.b_fbd_update->click();
    // Min 0 kept from the default and max 11 give twelve positions.
    QCOMPARE(p.layout().positions(), 12);
    // 3 is the eighth position, 10 the sixth, 40 (outside) the top.
    QVERIFY(near(pixel_at(*p.i_mlsjfbd, 2, 8), Qt::blue));
    QVERIFY(near(pixel_at(*p.i_mlsjfbd, 5, 6), Qt::blue));
    QVERIFY(near(pixel_at(*p.i_mlsjfbd, 6, 12), Qt::blue));
    // Draw 2's value 3 sits only at position 8, so height 2 stays clear.
    QVERIFY(!near(pixel_at(*p.i_mlsjfbd, 2, 2), Qt::blue));
    // The dashed line between the groups.
    QVERIFY(has_colour(p.i_mlsjfbd->image(), QColor(128, 128, 128), 10));
}

void AnalysisChartPagesTest::fieldLayoutFileIsCreatedAndRewritten() {
    ShownAnalysisWindow shown(series_of({3, 7, 1, 4}, 1, 10));
    auto& [f, w] = shown;
    const std::filesystem::path four = field_layout_file(f.dir(), 4);
    // The four-row file is absent before page 5 is turned to and present after.
    QVERIFY(!std::filesystem::exists(four));
    auto& p = page_of<FieldTrendPage>(w, 5);
    QCOMPARE(p.cb_tyd_zhs->currentText(), QStringLiteral("4"));
    QCOMPARE(p.cb_tyd_style->count(), 10);
    // Created with row i holding i in every layout.
    QString expected;
    // Ten layouts of four rows, each row holding its own number as two digits with CRLF endings.
    for (int k = 0; k < 10; ++k)
        expected += QStringLiteral("01\r\n02\r\n03\r\n04\r\n");
    QCOMPARE(file_text(four), expected);
    // 3 on row 3 (of rows 1…5 top to bottom, at height 6 − row), 7 on row 5.
    QVERIFY(near(pixel_at(*p.i_mlsjtyzsd, 1, 3, -8), Qt::blue));
    QVERIFY(near(pixel_at(*p.i_mlsjtyzsd, 2, 1, -8), Qt::blue));

    // Style index 1 is the second layout, the only block the dialog below rewrites.
    p.cb_tyd_style->setCurrentIndex(1);
    bool seen = false;
    // Queued before the click that opens the dialog; seen proves the dialog came up at all.
    answer<Tf_tyzsd_modify>(
        [](Tf_tyzsd_modify& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("田野走势图修改"));
            QCOMPARE(d.e_rows[0]->text(), QStringLiteral("01"));
            // Only as many row fields are visible as the row count, here 4.
            QVERIFY(d.e_rows[3]->isVisibleTo(&d));
            QVERIFY(!d.e_rows[4]->isVisibleTo(&d));
            d.e_rows[0]->setText(QStringLiteral("01 02"));
            d.e_rows[1]->setText(QStringLiteral("03 04"));
            d.b_ok->click();
        },
        &seen);
    p.b_tyd_modify->click();
    QVERIFY(seen);
    // Only the second block changes: its rows 1 and 2 take the typed text, rows 3 and 4 keep
    // theirs.
    expected = QStringLiteral("01\r\n02\r\n03\r\n04\r\n01 02\r\n03 04\r\n03\r\n04\r\n");
    for (int k = 2; k < 10; ++k)
        expected += QStringLiteral("01\r\n02\r\n03\r\n04\r\n");
    QCOMPARE(file_text(four), expected);
    // 03 now on row 2, 07 below every row.
    QVERIFY(near(pixel_at(*p.i_mlsjtyzsd, 1, 4, -8), Qt::blue));
    QVERIFY(near(pixel_at(*p.i_mlsjtyzsd, 2, 1, -8), Qt::blue));

    // Another row count reads (or makes) its own file.
    p.cb_tyd_zhs->setCurrentText(QStringLiteral("3"));
    // Choosing 3 rows writes that file at once.
    QVERIFY(std::filesystem::exists(field_layout_file(f.dir(), 3)));
    // The new file's second layout is still the default one.
    QCOMPARE(p.layouts()[1], (FieldLayout{"01", "02", "03"}));
}

// 9 and 2 differ in every feature, so each band holds a different level for each value.
void AnalysisChartPagesTest::featureLevelsAreDrawnOnTheirBands() {
    AppFixture f;
    six_draws(f);
    Tf_zbpxz w(f.ctx);
    // 9: odd, composite, big (above 5.5); 2: even, prime, small.
    w.show_series(series_of({9, 2}, 1, 10));
    show(w);
    auto& p = page_of<FeaturePage>(w, 13);
    QCOMPARE(p.l_tzd_legend->text(),
             QStringLiteral("上：奇偶走势；  中：质合走势；  下：大小走势"));
    ChartAxesView& c = *p.i_tzd;
    const std::pair<int, int> expected[] = {{8, 7}, {4, 5}, {2, 1}};  // levels of 9, of 2
    for (const auto& [nine, two] : expected) {
        QVERIFY(near(pixel_at(c, 1, nine), Qt::blue));
        QVERIFY(near(pixel_at(c, 2, two), Qt::blue));
        // The level 2 takes in the same band must stay blank in draw 1: 7 beside 8, 5 beside 4, 1
        // beside 2.
        QVERIFY(!near(pixel_at(c, 1, nine == 8 ? 7 : nine == 4 ? 5 : 1), Qt::blue));
    }
}

void AnalysisChartPagesTest::changeBandsAndShownWindow() {
    AppFixture f;
    six_draws(f);
    Tf_zbpxz w(f.ctx);
    std::vector<std::int32_t> values;
    // (i * 7) % 23 spreads the 80 values over 0 to 22, the series range.
    for (int i = 0; i < 80; ++i)
        values.push_back((i * 7) % 23);
    w.show_series(series_of(values, 0, 22));
    show(w);
    auto& p = page_of<ChangeTailPage>(w, 14);
    QCOMPARE(p.l_change_legend->text(), QStringLiteral("上:常规图;中:绝对振幅图;下:尾数图"));
    // The last 36 draws shown; x labels every third draw.
    QCOMPARE(p.sw->first(), 80 - 36);
    // x_max is one past the 36 shown draws.
    QCOMPARE(p.i_change->axes().x_max, 37);
    // Label 1 names the draw two past the first shown: index 44 + 2 gives issue 2009047.
    QCOMPARE(p.i_change->axes().x_label(1), QStringLiteral("%1").arg(2009001 + 44 + 2));
    // Last draw: 79*7 % 23 = 1; the draw before 78*7 % 23 = 17, change 16, tail 1.
    QVERIFY(near(pixel_at(*p.i_change, 36, 1), Qt::blue));
    QVERIFY(near(pixel_at(*p.i_change_amp, 36, 16), Qt::blue));
    QVERIFY(near(pixel_at(*p.i_change_tail, 36, 1), Qt::blue));
    p.sw->cb_count->setCurrentIndex(1);
    // The second count entry widens the window, so x_max becomes 46.
    QCOMPARE(p.i_change->axes().x_max, 46);
    p.sw->sb->setValue(0);
    // Scrolled to the start, label 1 again names the draw two in, 2009003.
    QCOMPARE(p.i_change->axes().x_label(1), QStringLiteral("2009003"));
    // The scroll menu moves the window while the page is active.
    p.sw->n_speeds[3]->trigger();
    p.sw->n_startscroll->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(p.sw->first() >= 1, 2000);
    w.pc_zbpxz->setCurrentIndex(0);
    // Turning to page 0 must stop the scrolling within the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(!p.sw->scrolling(), 2000);
}

void AnalysisChartPagesTest::screenshots() {
    AppFixture f;
    six_draws(f);
    Tf_zbpxz w(f.ctx);
    std::vector<std::int32_t> values;
    for (int i = 0; i < 60; ++i)
        values.push_back((i * 13 + i / 3) % 35 + 1);
    w.show_series(series_of(values, 1, 35));
    show(w);
    const std::pair<int, const char*> pages[] = {{2, "analysis_average_trend.png"},
                                                 {4, "analysis_distribution.png"},
                                                 {5, "analysis_field_trend.png"},
                                                 {13, "analysis_features.png"},
                                                 {14, "analysis_change_tail.png"}};
    for (const auto& [index, name] : pages) {
        w.pc_zbpxz->setCurrentIndex(index);
        // A short wait lets the turned page paint before it is grabbed.
        QTest::qWait(50);
        screenshot(w, QString::fromLatin1(name));
    }
    auto& field = page_of<FieldTrendPage>(w, 5);
    bool seen = false;
    // The dialog is grabbed inside the queued step while it is open; answer then rejects it.
    answer<Tf_tyzsd_modify>(
        [](Tf_tyzsd_modify& d) { screenshot(d, QStringLiteral("analysis_field_dialog.png")); },
        &seen);
    field.b_tyd_modify->click();
    QVERIFY(seen);
}

QTEST_MAIN(AnalysisChartPagesTest)
#include "test_analysis_pages_chart.moc"
