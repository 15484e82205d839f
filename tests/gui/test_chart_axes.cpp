// The chart axes: scales, tick and label placement, value points and the predict column.
#include <QDir>
#include <QPainter>
#include <QtTest>

#include "engine/data/draw_store.h"
#include "engine/data/lottery_type.h"
#include "gui/widgets/chart_axes.h"
#include "gui/widgets/chart_axes_view.h"
#include "gui/widgets/paint_style.h"

using namespace duzuvad;
using namespace duzuvad::gui;

namespace {

// Both axes from 0 to 10 over 200 px, labelled every 2, no minor ticks, origin (40, 220).
tcoordinate square_axes() {
    // Minor steps and minor tick length are not set here, so these axes draw only the labelled
    // ticks. The scale works out to 200 px over 10 units, which is 20 px per unit. Labels every 2
    // units then fall 40 px apart, giving five labelled ticks at 40, 80, 120, 160 and 200 px from
    // the origin.
    tcoordinate a;
    a.origin_x = 40;
    a.origin_y = 220;
    a.x_min = a.y_min = 0;
    a.x_max = a.y_max = 10;
    a.x_length = a.y_length = 200;
    a.x_label_step = a.y_label_step = 2;
    // Labelled ticks are 8 px long, so a probe 4 px off an axis line lands on a drawn tick.
    a.label_tick_length = 8;
    a.x_label_width = a.y_label_width = 20;
    a.x_label_height = a.y_label_height = 12;
    return a;
}

// The 300×280 canvas holds the whole frame: the x axis runs from 40 to 240 and the y axis from 220
// up to 20. The painter gets ui_font so that every image built here measures its labels the same
// way, which lets drawings be compared pixel for pixel.
QImage draw_axes(tcoordinate& a, const QString& title = {}) {
    QImage img(300, 280, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(ui_font());
    a.DrawAxes(p, title);
    return img;
}

// This accepts any colour with red above 200 and green and blue below 80, not only exact Qt::red.
bool is_red(QColor c) {
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}

}  // namespace

// Each private slot is a Qt Test function. A slot ending in _data declares columns and rows, and
// its partner slot runs once per row, reading the row through QFETCH.
class ChartAxesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scalesAndCounts_data();
    void scalesAndCounts();
    void pointsRoundTiesToEven_data();
    void pointsRoundTiesToEven();
    void predictDrawGetsItsColumnBox_data();
    void predictDrawGetsItsColumnBox();
    void predictIssueLabel();
    void labelledTicksStopAtTheFirstMissingLabel_data();
    void labelledTicksStopAtTheFirstMissingLabel();
    void sampleScreenshot();
};

void ChartAxesTest::scalesAndCounts_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("minorStep");
    QTest::addColumn<int>("labelStep");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("minorCount");
    QTest::addColumn<int>("labelCount");
    // The axis is 100 px long over 10 units, so the scale is 10 px per unit. A minor step of 1
    // gives 10 minor ticks, and a label step of 2 gives 5 labelled ticks.
    QTest::newRow("even") << 0 << 10 << 1 << 2 << 10.0 << 10 << 5;
    // This row expects the same results as the even row, so scales and counts depend on the size
    // of the range and not on its direction.
    QTest::newRow("reversed range") << 10 << 0 << 1 << 2 << 10.0 << 10 << 5;
    // The scale is 100/7 ≈ 14.29 px per unit. The counts drop the remainder: 7/2 gives 3 minor
    // ticks and 7/3 gives 2 labelled ticks.
    QTest::newRow("uneven") << 0 << 7 << 2 << 3 << 100.0 / 7 << 3 << 2;
    // An empty range yields a scale of 0 and no ticks, rather than a division by zero.
    QTest::newRow("zero range has no scale") << 5 << 5 << 1 << 2 << 0.0 << 0 << 0;
    // The scale stays 10 here, but a zero or negative step yields no ticks. The spacings still
    // follow step × scale, which gives 0 and -20.
    QTest::newRow("zero step has no ticks") << 0 << 10 << 0 << -2 << 10.0 << 0 << 0;
}

void ChartAxesTest::scalesAndCounts() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, minorStep);
    QFETCH(int, labelStep);
    QFETCH(double, scale);
    QFETCH(int, minorCount);
    QFETCH(int, labelCount);
    tcoordinate a;
    a.x_min = a.y_min = from;
    a.x_max = a.y_max = to;
    a.x_length = a.y_length = 100;
    a.x_minor_step = a.y_minor_step = minorStep;
    a.x_label_step = a.y_label_step = labelStep;
    a.UpdateScales();
    // Both axes get identical settings, so each check covers x and y together. Float values are
    // compared within a tolerance.
    for (float s : {a.x_scale, a.y_scale})
        QVERIFY(qAbs(s - scale) < 1e-4);
    // Spacing is step × scale. For example, the uneven row gives label spacing 3 × 100/7 ≈ 42.86
    // px.
    for (float sp : {a.x_minor_spacing, a.y_minor_spacing})
        QVERIFY(qAbs(sp - minorStep * scale) < 1e-3);
    for (float sp : {a.x_label_spacing, a.y_label_spacing})
        QVERIFY(qAbs(sp - labelStep * scale) < 1e-3);
    QCOMPARE(a.x_minor_count, minorCount);
    QCOMPARE(a.y_minor_count, minorCount);
    QCOMPARE(a.x_label_tick_count, labelCount);
    QCOMPARE(a.y_label_tick_count, labelCount);
}

void ChartAxesTest::pointsRoundTiesToEven_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("offset");
    // Half a pixel per unit: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, 3.5 -> 4.
    QTest::newRow("0.5") << 1 << 0;
    QTest::newRow("1.5") << 3 << 2;
    QTest::newRow("2.5") << 5 << 2;
    QTest::newRow("3.5") << 7 << 4;
    // Value -3 lies 3 units from the minimum, which is 1.5 px, and rounds to 2. The expected point
    // lies on the same side of the origin as positive values.
    QTest::newRow("below the minimum counts its distance") << -3 << 2;
}

void ChartAxesTest::pointsRoundTiesToEven() {
    QFETCH(int, value);
    QFETCH(int, offset);
    tcoordinate a = square_axes();
    // A 5 px axis over 10 units gives 0.5 px per unit, so odd values land on half pixels and
    // expose the rounding rule.
    a.x_length = a.y_length = 5;
    a.UpdateScales();
    QImage img(100, 300, QImage::Format_RGB32);
    QPainter p(&img);
    // DrawPoint returns the pixel where the point was placed. Screen y grows downward, so the
    // offset is subtracted from the origin's y.
    QCOMPARE(a.DrawPoint(p, value, value, 2, false), QPoint(40 + offset, 220 - offset));
}

void ChartAxesTest::predictDrawGetsItsColumnBox_data() {
    QTest::addColumn<bool>("predict");
    QTest::newRow("predict draw") << true;
    QTest::newRow("stored draw") << false;
}

void ChartAxesTest::predictDrawGetsItsColumnBox() {
    QFETCH(bool, predict);
    tcoordinate a = square_axes();
    a.x_minor_step = 1;  // the box is one minor step wide: 20 px
    a.UpdateScales();
    QImage img(300, 280, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // With 20 px per unit, value 5 lands at x = 40 + 5×20 = 140 and value 4 lands at y = 220 −
    // 4×20 = 140.
    const QPoint at = a.DrawPoint(p, 5, 4, 5, predict);
    QCOMPARE(at, QPoint(140, 140));
    // DrawPoint is expected to leave the painter with a white brush.
    QCOMPARE(p.brush().color(), QColor(Qt::white));
    p.end();
    QCOMPARE(img.pixelColor(at), QColor(Qt::blue));
    // Columns 130 and 150 lie half a box width (10 px) on either side of x = 140. The scan runs
    // the full y axis, from 20 to 220. A predict box's red vertical edges give far more than 40
    // red hits, while a stored draw gives almost none.
    int red = 0;
    for (int y = 20; y <= 220; ++y)
        red += is_red(img.pixelColor(130, y)) + is_red(img.pixelColor(150, y));
    QCOMPARE(red > 40, predict);
    // (140, 60) is inside the column but away from the point, so a red pixel here would mean the
    // box is filled.
    QVERIFY(!is_red(img.pixelColor(140, 60)));  // no fill
}

void ChartAxesTest::predictIssueLabel() {
    // Each call draws the axes with a single x label at position 1, so two images differ only by
    // how that label is drawn.
    auto with_label = [](const char* text) {
        tcoordinate a = square_axes();
        a.x_label_count = 1;
        a.x_label(1) = QString::fromUtf8(text);
        return draw_axes(a);
    };
    // Label "9999999" must be drawn exactly like the text in the next call, while a label one
    // digit away must not be. So only that exact text is swapped when drawn.
    const QImage predict = with_label("9999999");
    QCOMPARE(predict, with_label("预测区"));
    QVERIFY(predict != with_label("9999998"));
}

void ChartAxesTest::labelledTicksStopAtTheFirstMissingLabel_data() {
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("ticks");
    // The expected tick count is one more than the label count, capped at the five labelled ticks
    // these axes hold. For example, two labels give ticks at 40, 80 and 120 px.
    QTest::newRow("no labels") << 0 << 1;
    QTest::newRow("two labels") << 2 << 3;
    QTest::newRow("one per tick") << 5 << 5;
    QTest::newRow("more than the table holds") << 500 << 5;
}

void ChartAxesTest::labelledTicksStopAtTheFirstMissingLabel() {
    QFETCH(int, labels);
    QFETCH(int, ticks);
    tcoordinate a = square_axes();
    // The count is stored as std::uint16_t, so 500 fits unchanged. The "more than the table holds"
    // row then checks that the count never pushes ticks past the axis.
    a.x_label_count = a.y_label_count = static_cast<std::uint16_t>(labels);
    // All five labels (2, 4, … 10) are filled in every row, so only the label count limits the
    // ticks.
    for (int k = 1; k <= 5; ++k)
        a.x_label(k) = a.y_label(k) = QString::number(2 * k);
    const QImage img = draw_axes(a);
    // Ticks every 40 px along both axes; probe 4 px off the axis line.
    for (int k = 1; k <= 5; ++k) {
        const bool drawn = k <= ticks;
        // Tick k on the x axis sits at x = 40 + 40k and is probed 4 px above the line at y = 216.
        // The y-axis tick sits at y = 220 − 40k and is probed at x = 44.
        QCOMPARE(img.pixelColor(40 + 40 * k, 216) == QColor(Qt::black), drawn);
        QCOMPARE(img.pixelColor(44, 220 - 40 * k) == QColor(Qt::black), drawn);
    }
}

void ChartAxesTest::sampleScreenshot() {
    // How often each main number of the home game was drawn, with a predict column at the end.
    t_s_dm store;
    // DUZUVAD_SHIPPED_DIR is a build-time path to the data files that ship with the program.
    store.set_file_name(std::filesystem::path(DUZUVAD_SHIPPED_DIR) / "database/basedata0.rec");
    QVERIFY(store.load());
    // The array is indexed directly by the drawn number, so numbers up to 35 fit.
    std::array<int, 36> seen{};
    for (int i = 1; i <= store.record_count(); ++i)
        for (int k = 1; k <= 5; ++k)
            ++seen[static_cast<std::size_t>(store.record(i)[static_cast<std::size_t>(k)])];
    // This rounds the highest count up to the next multiple of 100 strictly above it: 437 gives
    // 500, and 400 also gives 500.
    const int top = (*std::max_element(seen.begin(), seen.end()) / 100 + 1) * 100;

    ChartAxesView view;
    view.set_image_size(QSize(900, 420));
    tcoordinate& a = view.axes();
    a.origin_x = 60;
    a.origin_y = 370;
    a.x_min = 0;
    // The range 0–37 over 810 px gives about 21.9 px per unit. Points 1 to 36 therefore keep a
    // margin at both ends of the axis.
    a.x_max = 37;
    a.x_length = 810;
    a.x_minor_step = 1;
    a.x_label_step = 1;
    a.y_min = 0;
    a.y_max = top;
    a.y_length = 300;
    a.y_minor_step = 10;
    a.y_label_step = 50;
    a.minor_tick_length = 3;
    a.label_tick_length = 6;
    // There is one x label per point: two-digit numbers for 1 to 35, and at position 36 the label
    // text that predictIssueLabel checks.
    a.x_label_count = 36;
    for (int n = 1; n <= 35; ++n)
        a.x_label(n) = QString::fromStdString(two_digit(n));
    a.x_label(36) = QStringLiteral("9999999");
    // There is one y label per 50 up to the top. For example, a top of 500 gives 10 labels, 50 to
    // 500.
    a.y_label_count = static_cast<std::uint16_t>(top / 50);
    for (int k = 1; k <= a.y_label_count; ++k)
        a.y_label(k) = QString::number(50 * k);
    a.x_label_width = 14;
    a.y_label_width = 24;
    // Label height comes from ui_font's metrics, so the label boxes fit the text that is actually
    // drawn.
    a.x_label_height = a.y_label_height = QFontMetrics(ui_font()).height();
    QPainter& p = view.begin(QStringLiteral("主号出现次数"));
    QPoint before;
    for (int n = 1; n <= 36; ++n) {
        // The 36th point is drawn as the predict column and repeats the count of number 1.
        const int count = n <= 35 ? seen[static_cast<std::size_t>(n)] : seen[1];
        const QPoint at = a.DrawPoint(p, n, count, 3, n == 36);
        // A green line joins each point to the one before it, so the first point only records its
        // position.
        if (n > 1) {
            p.setPen(QColor(0, 128, 0));
            p.drawLine(before, at);
        }
        before = at;
    }
    // The view is finished before its image is saved.
    view.finish();
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(view.image().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/chart_axes.png")));
}

QTEST_MAIN(ChartAxesTest)
#include "test_chart_axes.moc"
