// The trend chart painter: scales, points, labels, the predict box, checked on rendered pixels.
#include <QDir>
#include <QPainter>
#include <QtTest>

#include "engine/data/draw_record.h"
#include "engine/data/draw_store.h"
#include "gui/widgets/trend_chart.h"
#include "gui/widgets/trend_chart_view.h"

using namespace duzuvad;
using namespace duzuvad::gui;

namespace {

// Plot rectangle shared by most tests; ToPixel results are checked against its left, top, right
// and bottom edges.
constexpr PixelRect kPlot{40, 30, 640, 230};

// A chart of `count` points with issues 2008001.. and the given values repeated.
void fill(t_s_zsd& z, int count, std::vector<int> values = {3, 8, 5, 1}) {
    // Index 0 holds an empty point, so real points start at index 1, which matches first_shown = 1
    // and MinMax(1, count). For example, count = 5 with the default values gives 3, 8, 5, 1, 3 for
    // issues 2008001 to 2008005.
    z.points.assign(1, ZsdPoint{});
    for (int i = 1; i <= count; ++i)
        z.points.push_back({2008000 + i, values[static_cast<std::size_t>(i - 1) % values.size()]});
    // last is the index of the final real point.
    z.last = count;
    z.first_shown = 1;
    z.plot = kPlot;
    z.outer = {0, 0, 680, 270};
    // The y range comes from the data itself. With the default values and count of at least 4, the
    // range is 1 to 8.
    const ZsdMinMax mm = z.MinMax(1, count);
    z.y_max = mm.max;
    z.y_min = mm.min;
}

QImage render(t_s_zsd& z, QSize size = {}) {
    // Scales are recomputed before every paint, so x_scale and the steps follow the current plot
    // and range. Tests that call ToPixel after render rely on this.
    z.SetScales();
    // The default image is the outer rectangle plus a 20 px margin: 680 by 270 gives 700 by 290,
    // so pixels past the chart stay grey.
    if (size.isEmpty()) size = QSize(z.outer.right + 20, z.outer.bottom + 20);
    QImage img(size, QImage::Format_RGB32);
    // Mid grey separates untouched pixels from the chart's white background.
    img.fill(QColor(128, 128, 128));
    QPainter p(&img);
    z.Paint(p);
    return img;
}

int count_pixels(const QImage& img, const QRect& r, const std::function<bool(QColor)>& match) {
    int n = 0;
    // QRect's right() and bottom() are inclusive, so the loops visit exactly width by height
    // pixels.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (match(img.pixelColor(x, y))) ++n;
    return n;
}

bool is_red(QColor c) {
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}
bool is_dark(QColor c) {
    // The grey background, 128 128 128, has a lightness of exactly 128, so it never counts as
    // dark. White doesn't either.
    return c.lightness() < 128;
}

}  // namespace

// Each slot with a _data partner runs once for every row that partner adds.
class TrendChartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scalesFollowTheRange_data();
    void scalesFollowTheRange();
    void pointShapes_data();
    void pointShapes();
    void issueLabelsShortenWhenNarrow_data();
    void issueLabelsShortenWhenNarrow();
    void predictBoxOnlyInView_data();
    void predictBoxOnlyInView();
    void labelledAxisPrintsLabels();
    void disabledOrEmptyChartsDrawNothing();
    void statisticsStopAtTheLastPoint();
    void sampleScreenshot();
};

void TrendChartTest::scalesFollowTheRange_data() {
    QTest::addColumn<int>("yMin");
    QTest::addColumn<int>("yMax");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<int>>("steps");   // y label, y tick, x label
    QTest::addColumn<QList<int>>("counts");  // y label, y tick, x label, x tick
    // y counts are the multiples of the step from y_min up to y_max. In row "201", range 201 with
    // label step 50 gives 0, 50, 100, 150, 200, so 5. The x label count is points shown over the x
    // label step, rounded up: 151 / 5 gives 31 in row "51".
    QTest::newRow("20") << 0 << 20 << 20 << QList<int>{1, 1, 1} << QList<int>{21, 21, 20, 20};
    QTest::newRow("21") << 0 << 21 << 21 << QList<int>{5, 1, 3} << QList<int>{5, 22, 7, 21};
    QTest::newRow("50") << 0 << 50 << 150 << QList<int>{5, 1, 3} << QList<int>{11, 51, 50, 150};
    QTest::newRow("51") << 0 << 51 << 151 << QList<int>{10, 2, 5} << QList<int>{6, 26, 31, 151};
    QTest::newRow("200") << -100 << 100 << 61 << QList<int>{20, 4, 3} << QList<int>{11, 51, 21, 61};
    QTest::newRow("201") << 0 << 201 << 61 << QList<int>{50, 10, 3} << QList<int>{5, 21, 21, 61};
    QTest::newRow("2000") << 0 << 2000 << 61 << QList<int>{100, 50, 3}
                          << QList<int>{21, 41, 21, 61};
    QTest::newRow("2001") << 0 << 2001 << 61 << QList<int>{500, 250, 3} << QList<int>{5, 9, 21, 61};
    // A flat series is widened to a range of 1.
    QTest::newRow("flat") << 7 << 7 << 61 << QList<int>{1, 1, 3} << QList<int>{2, 2, 21, 61};
}

void TrendChartTest::scalesFollowTheRange() {
    QFETCH(int, yMin);
    QFETCH(int, yMax);
    QFETCH(int, shown);
    QFETCH(QList<int>, steps);
    QFETCH(QList<int>, counts);
    t_s_zsd z;
    z.plot = kPlot;
    z.y_min = yMin;
    z.y_max = yMax;
    z.points_shown = shown;
    // With the first shown point at 10, point 10 at y_min must land on the plot's bottom-left
    // corner.
    z.first_shown = 10;
    z.SetScales();
    QCOMPARE((QList<int>{z.y_label_step, z.y_tick_step, z.x_label_step}), steps);
    QCOMPARE((QList<int>{z.y_label_count, z.y_tick_count, z.x_label_count, z.x_tick_count}),
             counts);
    // This holds for the flat row too, where SetScales widens an empty range.
    QVERIFY(z.y_max > z.y_min);
    QCOMPARE(z.ToPixel(10, z.y_min), QPoint(kPlot.left, kPlot.bottom));
    // The last shown point is 10 + shown - 1. At y_max it maps to the top-right corner, allowing
    // one pixel of rounding.
    const QPoint far = z.ToPixel(10 + shown - 1, z.y_max);
    QVERIFY(std::abs(far.x() - kPlot.right) <= 1);
    QVERIFY(std::abs(far.y() - kPlot.top) <= 1);
}

void TrendChartTest::pointShapes_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<QColor>("centre");
    QTest::addColumn<QColor>("corner");  // inside the marker's box, outside a circle
    const QColor blue(0, 0, 255), white(Qt::white);
    // The offset (-5, 5) is about 7.07 px from the centre. That is outside a radius-6 circle but
    // inside its 12 px box, so only squares paint the corner.
    QTest::newRow("filled circle") << 1 << blue << white;
    QTest::newRow("filled square") << 2 << blue << blue;
    QTest::newRow("hollow circle") << 3 << white << white;
    QTest::newRow("hollow square") << 4 << white << blue;
}

void TrendChartTest::pointShapes() {
    QFETCH(int, shape);
    QFETCH(QColor, centre);
    QFETCH(QColor, corner);
    t_s_zsd z;
    // Point 2 holds the maximum 10, so its marker sits on the plot's top edge.
    fill(z, 3, {0, 10, 5});
    z.points_shown = 3;
    // Grid and value labels are off so that nothing but the marker and line paints near the
    // sampled pixels.
    z.grid_on = false;
    z.value_labels_on = false;
    z.point_shape = static_cast<std::uint8_t>(shape);
    z.point_radius = 6;
    const QImage img = render(z);
    const QPoint c = z.ToPixel(2, 10);
    QCOMPARE(img.pixelColor(c), centre);
    QCOMPARE(img.pixelColor(c + QPoint(-5, 5)), corner);
    // The line to the next point, half-way, in the line colour.
    const QPoint next = z.ToPixel(3, 5);
    // The half-way pixel of the segment between points 2 and 3 lies away from both markers.
    QVERIFY(is_dark(img.pixelColor((c + next) / 2)));
}

void TrendChartTest::issueLabelsShortenWhenNarrow_data() {
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("plotWidth");
    QTest::addColumn<int>("issue");
    QTest::addColumn<QString>("text");
    // 61 points over 800 px: labels every 3 points, 40 px apart, narrower than "2008001".
    QTest::newRow("narrow") << 61 << 800 << 2008001 << QStringLiteral("8001");
    // Five points over 600 px leave room for the full issue number.
    QTest::newRow("wide") << 5 << 600 << 2008001 << QStringLiteral("2008001");
    // An issue of 9999999 gets the predict label text instead of a number.
    QTest::newRow("predict") << 61 << 800 << 9999999 << QStringLiteral("预测区");
}

void TrendChartTest::issueLabelsShortenWhenNarrow() {
    QFETCH(int, shown);
    QFETCH(int, plotWidth);
    QFETCH(int, issue);
    QFETCH(QString, text);
    t_s_zsd z;
    fill(z, 80, {5});
    z.y_min = 0;  // keeps the markers well above the labels
    z.y_max = 10;
    z.points_shown = shown;
    // Only the plot width changes per row. The outer rectangle, and with it the image, grows to
    // match.
    z.plot.right = z.plot.left + plotWidth;
    z.outer.right = z.plot.right + 40;
    z.SetScales();
    // The first labelled tick is u = 2: point first shown + x label step.
    const int point = 1 + z.x_label_step;
    // The point at the first labelled tick takes this row's issue.
    z.points[static_cast<std::size_t>(point)].issue = issue;
    const QImage img = render(z);

    // Paint the expected label over a copy: the two must be the same image.
    const int x = z.ToPixel(point, 0).x();
    // Half a label step in pixels. In the narrow row, labels 40 px apart give 20.
    const int half = static_cast<int>(z.x_label_step * z.x_scale / 2);
    QImage expected = img.copy();
    {
        QPainter p(&expected);
        // The comparison is exact, so it passes only if the painter draws this label in ui_font
        // and black, centred on the tick with its top 5 px below the plot, over a white strip of
        // this size.
        p.fillRect(QRect(x - half, z.plot.bottom + 3, 2 * half, 30), Qt::white);
        p.setFont(ui_font());
        const QFontMetrics fm = p.fontMetrics();
        p.setPen(Qt::black);
        p.drawText(x - fm.horizontalAdvance(text) / 2, z.plot.bottom + 5 + fm.ascent(), text);
    }
    QCOMPARE(img, expected);
}

void TrendChartTest::predictBoxOnlyInView_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("predict");
    QTest::addColumn<bool>("valueLabels");
    QTest::addColumn<bool>("box");
    QTest::newRow("in view") << 1 << 40 << true << true << true;
    QTest::newRow("in view, no value labels") << 1 << 40 << true << false << true;
    // The predict point is point 30. A view of points 1 to 20 ends before it, and a view of 31 to
    // 50 starts after it.
    QTest::newRow("right of the view") << 1 << 20 << true << true << false;
    QTest::newRow("left of the view") << 31 << 20 << true << true << false;
    QTest::newRow("no predict point") << 1 << 40 << false << true << false;
}

void TrendChartTest::predictBoxOnlyInView() {
    QFETCH(int, first);
    QFETCH(int, shown);
    QFETCH(bool, predict);
    QFETCH(bool, valueLabels);
    QFETCH(bool, box);
    t_s_zsd z;
    fill(z, 30);
    // The last of the 30 points becomes the predict point.
    if (predict) z.points.back().issue = kPredictIssue;
    z.first_shown = first;
    z.points_shown = shown;
    z.value_labels_on = valueLabels;
    const QImage img = render(z);
    const int red = count_pixels(img, img.rect(), is_red);
    QCOMPARE(red > 0, box);
    if (box) {
        // The box's left side runs down the plot half a step left of the point.
        const int x = z.ToPixel(30, 0).x() - static_cast<int>(z.x_scale / 2);
        // More than 20 red pixels in a one-pixel column of the 200 px high plot.
        QVERIFY(count_pixels(img, QRect(x, kPlot.top, 1, kPlot.height()), is_red) > 20);
    }
}

void TrendChartTest::labelledAxisPrintsLabels() {
    // An odd/even feature: 1 even, 2 odd, on an axis from 0 to 3.
    t_s_zsd z;
    fill(z, 10, {1, 2, 2, 1});
    z.labelled = true;
    z.label_count = 2;
    z.labels[1] = QStringLiteral("偶");
    z.labels[2] = QStringLiteral("奇");
    z.y_min = 0;
    // y_max sits one above the top label, so the axis runs 0 to 3.
    z.y_max = z.label_count + 1;
    const QImage img = render(z);
    const int th = QFontMetrics(ui_font()).height();
    auto label_box = [&](int v) {
        const int y = z.ToPixel(1, v).y();
        // The strip to the left of the plot, one text height tall, centred on value v and stopping
        // 4 px short of the plot edge.
        return QRect(0, y - th / 2, kPlot.left - 4, th);
    };
    QVERIFY(count_pixels(img, label_box(1), is_dark) > 0);
    QVERIFY(count_pixels(img, label_box(2), is_dark) > 0);
    QCOMPARE(count_pixels(img, label_box(3), is_dark), 0);  // no label 3
    QCOMPARE(count_pixels(img, label_box(0), is_dark), 0);  // y min is never labelled
    // The two labels have different text, so their pixels must differ.
    QVERIFY(img.copy(label_box(1)) != img.copy(label_box(2)));
}

void TrendChartTest::disabledOrEmptyChartsDrawNothing() {
    const QColor grey(128, 128, 128);
    t_s_zsd z;
    fill(z, 10);
    z.outer = {20, 20, 700, 290};
    QCOMPARE(render(z).pixelColor(10, 10), grey);  // outside the outer rectangle
    // Just inside the moved outer rectangle, the chart paints its white background.
    QCOMPARE(render(z).pixelColor(25, 25), QColor(Qt::white));
    z.enabled = false;
    // A disabled chart leaves even its own area grey.
    QCOMPARE(render(z).pixelColor(25, 25), grey);

    // Indexes the client got wrong: no crash, nothing read past the points.
    t_s_zsd bad;
    fill(bad, 10);
    // last runs past the 11 stored entries, first_shown is negative, nothing is shown, one value
    // lies far outside an empty y range, and labelled is on without labels.
    bad.last = 500;
    bad.first_shown = -20;
    bad.points_shown = 0;
    bad.labelled = true;
    bad.points[3].value = 7000;
    bad.y_min = bad.y_max = 0;
    // Passing means only that painting these values returns.
    render(bad);
    // A huge outer rectangle is clipped to the bitmap's limit.
    bad.outer = {0, 0, 100000, 100000};
    QCOMPARE(render(bad, QSize(300, 300)).pixelColor(5, 5), QColor(Qt::white));
}

void TrendChartTest::statisticsStopAtTheLastPoint() {
    t_s_zsd z;
    fill(z, 6, {1, 2, 3, 3, 9, 9});
    // Only points 1 to 4 count (1, 2, 3, 3). The 9s at points 5 and 6 lie past last.
    z.last = 4;
    // The upper bound 99 is limited by last, so the maximum is 3, not 9.
    const ZsdMinMax mm = z.MinMax(1, 99);
    QCOMPARE(mm.max, 3);
    QCOMPARE(z.RisingRuns(1, 99), (ZsdRuns{0, 2, 0}));
    QCOMPARE(z.EqualRuns(1, 99), (ZsdRuns{1, 1, 0}));
    QCOMPARE(z.ValueOmission(5), 0);
}

void TrendChartTest::sampleScreenshot() {
    // The sum of the main numbers over the last 60 draws with the predict column, and its
    // odd/even feature below, as the indicator trend page lays them out.
    t_s_dm store;
    // Reads the shipped history rather than made-up points.
    store.set_file_name(std::filesystem::path(DUZUVAD_SHIPPED_DIR) / "database/basedata0.rec");
    QVERIFY(store.load());
    const int n = store.record_count();

    TrendChartView view;
    view.set_image_size(QSize(1000, 640));
    t_s_zsd& sum = view.chart();
    t_s_zsd odd;
    for (t_s_zsd* z : {&sum, &odd}) {
        z->points.assign(1, ZsdPoint{});
        for (int i = 1; i <= n; ++i) {
            const DrawRecord& d = store.record(i);
            const int s = d[1] + d[2] + d[3] + d[4] + d[5];
            // The sum chart plots the sum of d[1] to d[5]. The odd chart plots 1 for an even sum
            // and 2 for an odd one, matching labels[1] and labels[2].
            z->points.push_back({d[0], z == &sum ? s : (s % 2 == 0 ? 1 : 2)});
        }
        // The predict point repeats the last real value.
        z->points.push_back({kPredictIssue, z->points.back().value});
        z->last = n + 1;
        z->points_shown = 61;
        // first_shown is n - 58, so the 61-point window runs to index n + 2, one past the predict
        // point at n + 1.
        z->first_shown = z->last - z->points_shown + 2;
    }
    const int th = QFontMetrics(ui_font()).height();
    sum.title = QStringLiteral("和值");
    sum.line_colour = rgb(0, 0, 255);
    sum.outer = {10, 10, 990, 410};
    sum.plot = {40, th + 10, sum.outer.width() - 10, sum.outer.height() - th - 10};
    const ZsdMinMax mm = sum.MinMax(1, sum.last);
    sum.y_max = mm.max;
    sum.y_min = mm.min;
    odd.title = QStringLiteral("和值的奇偶");
    odd.line_colour = odd.point_colour = rgb(255, 0, 0);
    odd.labelled = true;
    odd.label_count = 2;
    odd.labels[1] = QStringLiteral("偶");
    odd.labels[2] = QStringLiteral("奇");
    odd.y_min = 0;
    odd.y_max = 3;
    odd.outer = {10, 420, 990, 630};
    odd.plot = {40, th + 10, odd.outer.width() - 10, odd.outer.height() - th - 10};
    sum.SetScales();
    odd.SetScales();
    // The view paints only its own chart, the sum. The odd chart is painted afterwards onto the
    // same image.
    view.render();
    {
        QPainter p(&view.image());
        odd.Paint(p);
    }
    // mkpath creates the screenshot folder if it is missing, so save can write the file.
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(view.image().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/trend_chart.png")));
}

QTEST_MAIN(TrendChartTest)
#include "test_trend_chart.moc"
