// The owner-drawn grid: layout, merged headers, connectors, scrolling, highlight, the selection
// row and the ball drawer, checked on rendered pixels.
#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include "engine/data/draw_store.h"
#include "engine/data/lottery_type.h"
#include "gui/widgets/ball_drawer.h"
#include "gui/widgets/grid_view.h"
#include "gui/widgets/owner_drawn_grid.h"

using namespace duzuvad;
using namespace duzuvad::gui;

namespace {

// An issue column of 60 px and seven number columns of 20 px, rows of 20 px, one header row.
constexpr int kFixedWidth = 60;
constexpr int kColWidth = 20;
constexpr int kRowHeight = 20;
constexpr int kCols = 8;
// PixelRect is read here as left, top, right, bottom, with right and bottom exclusive. 210 px
// across less the 60 px fixed column leaves 150 px of band, and 120 px down less the 20 px header
// leaves five rows.
constexpr PixelRect kArea{10, 10, 220, 130};  // 150 px of scrolling band, 5 data rows

// Gives each column its own colour, so a pixel tells which column painted it; column 2, for
// example, is rgb(90, 150, 110).
Colour col_colour(int i) {
    return rgb(40 + 25 * i, 180 - 15 * i, 90 + 10 * i);
}

// The window's order for one repaint, up to SetArea.
void lay_out(t_s_grid& g, bool borders) {
    // Clearing first makes each call a full refill, which the selection row test relies on.
    // SetArea comes last because it recomputes the visible rows from the area and the row heights
    // set before it.
    g.ClearCells();
    g.fixed_rows = 1;
    g.fixed_cols = 1;
    g.used_cols = kCols;
    for (int i = 0; i < kCols; ++i) {
        g.SetColWidth(i, i == 0 ? kFixedWidth : kColWidth);
        g.SetColColor(i, col_colour(i));
        g.SetColBordered(i, borders);
        // Black solid borders of width 0. With borders off, only the fills decide the probed
        // colours.
        g.SetColBorders(i, rgb(0, 0, 0), 0, pen_solid);
    }
    g.SetArea(kArea);
}

QImage render(t_s_grid& g, const BallStrips* strips = nullptr) {
    // The grey fill marks every pixel the grid did not paint, so the checks can tell drawing
    // inside kArea from drawing outside it.
    QImage target(240, 150, QImage::Format_RGB32);
    target.fill(QColor(128, 128, 128));
    QPainter p(&target);
    g.Paint(p, strips);
    return target;
}

// Where a pixel of the bitmap lands on the target for the scroll offset: the scrolling band
// starts one pixel left of the fixed edge.
QPoint on_target(const t_s_grid& g, int bx, int by) {
    // Pixels of the fixed column never move; band pixels shift left by the scroll. With scroll 20,
    // bitmap x 90 lands at area x 71, target x 81.
    const int x = bx < kFixedWidth ? bx : bx - g.scroll + 1;
    return QPoint(kArea.left + x, kArea.top + by);
}

// The colour the unbordered sample paints at bitmap column x.
QColor band_colour(int x) {
    // The columns end at 60 + 7 * 20 = 200. Beyond that, and left of 0, the bitmap is white.
    // Bitmap x 85 gives 1 + 25 / 20 = column 2.
    if (x < 0 || x >= kFixedWidth + 7 * kColWidth) return Qt::white;
    if (x < kFixedWidth) return to_qcolor(col_colour(0));
    return to_qcolor(col_colour(1 + (x - kFixedWidth) / kColWidth));
}

BallStrips shipped_strips() {
    return load_ball_strips(std::filesystem::path(DUZUVAD_SHIPPED_DIR));
}

// Returns the channel that beats both others by more than 40, else '-': (200, 100, 100) is 'r',
// while (150, 120, 100) is '-'. The margin keeps grey and antialiased edges from counting.
char dominant(const QColor& c) {
    if (c.red() > c.green() + 40 && c.red() > c.blue() + 40) return 'r';
    if (c.green() > c.red() + 40 && c.green() > c.blue() + 40) return 'g';
    if (c.blue() > c.red() + 40 && c.blue() > c.green() + 40) return 'b';
    return '-';
}

// The three cell fields that the selection row keeps. The defaulted operator compares them member
// by member, and Pick{} holds their value-initialised state.
struct Pick {
    bool selected;
    QString text;
    CellShape shape;
    bool operator==(const Pick&) const = default;
};
Pick pick_of(const t_s_cell& c) {
    return {c.selected, c.text, c.shape};
}

}  // namespace

class GridTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void visibleRowsFollowTheArea_data();
    void visibleRowsFollowTheArea();
    void fixedColumnsStayWhileTheBandScrolls();
    void hitTestFollowsTheScroll_data();
    void hitTestFollowsTheScroll();
    void mergedHeaderSpansItsZone();
    void hiddenCellsStillDrawConnectors();
    void highlightOnlyInView_data();
    void highlightOnlyInView();
    void selectionRowSurvivesARefill();
    void ballDrawerModes_data();
    void ballDrawerModes();
    void sizesBeyondTheLimitsAreRefusedOrClipped();
    void viewShowsItsImageAndReportsClicks();
    void sampleScreenshot();
};

void GridTest::visibleRowsFollowTheArea_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("dataRowHeight");
    QTest::addColumn<int>("visible");
    // Visible rows are the area height less the 20 px header, divided by the data row height and
    // rounded down: 139 gives 119 / 20 = 5.
    QTest::newRow("five rows") << 120 << 20 << 5;
    QTest::newRow("rounded down") << 139 << 20 << 5;
    QTest::newRow("shorter than the header") << 10 << 20 << 0;
    // Ten allocated rows less the one header row cap the count at nine, whatever the height.
    QTest::newRow("more than allocated") << 100000 << 20 << 9;
    // A zero row height yields no rows rather than a division by zero.
    QTest::newRow("zero-height data row") << 120 << 0 << 0;
}

void GridTest::visibleRowsFollowTheArea() {
    QFETCH(int, height);
    QFETCH(int, dataRowHeight);
    QFETCH(int, visible);
    t_s_grid g(kCols, 10);
    lay_out(g, true);
    // The data row height is read from this cell, so it is set before SetArea recomputes the rows.
    g.cell(0, 1).height = dataRowHeight;
    g.SetArea({0, 0, 200, height});
    QCOMPARE(g.visible_rows(), visible);
    // used_rows also counts the header row.
    QCOMPARE(g.used_rows(), visible + 1);
}

void GridTest::fixedColumnsStayWhileTheBandScrolls() {
    t_s_grid g(kCols, 10);
    // Each scroll value gets a fresh layout, so no state carries over from the previous value.
    for (int scroll : {0, 1, 20, 100}) {
        lay_out(g, false);
        g.scroll = scroll;
        const QImage img = render(g);
        // y 30 lies inside the first data row (20 to 39), clear of the header.
        const int y = kArea.top + 30;
        for (int d = 0; d < kFixedWidth; ++d)
            QCOMPARE(img.pixelColor(kArea.left + d, y), band_colour(d));
        // At scroll 100 the last probes reach bitmap x 308, past every column, so they expect
        // white.
        for (int d = 0; d < kArea.width() - kFixedWidth; ++d)
            QCOMPARE(img.pixelColor(kArea.left + kFixedWidth + d, y),
                     band_colour(kFixedWidth + scroll - 1 + d));
        // Nothing lands outside the area.
        QCOMPARE(img.pixelColor(kArea.right, y), QColor(128, 128, 128));
    }
}

void GridTest::hitTestFollowsTheScroll_data() {
    QTest::addColumn<int>("scroll");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("cell");
    // Points are target coordinates; subtracting the kArea corner (10, 10) gives area coordinates.
    // For example, (70, 35) becomes area (60, 25): the first pixel past the fixed column, in row
    // 1.
    QTest::newRow("issue column") << 0 << QPoint(15, 15) << QPoint(0, 0);
    QTest::newRow("first band column") << 0 << QPoint(70, 35) << QPoint(1, 1);
    // The same point with 20 px of scroll falls one 20 px column later.
    QTest::newRow("scrolled") << 20 << QPoint(70, 35) << QPoint(2, 1);
    // Area x 59 is still in the fixed column, which scrolling never moves.
    QTest::newRow("fixed band ignores scroll") << 20 << QPoint(69, 35) << QPoint(0, 1);
    // Scrolled by 100, area x 110 is 150 px into a band of only 140 px, past every column. The
    // column is -1 while the row still resolves.
    QTest::newRow("past the last column") << 100 << QPoint(120, 35) << QPoint(-1, 1);
    QTest::newRow("above the area") << 0 << QPoint(15, 5) << QPoint(0, -1);
    // Area y 119 is the last pixel of row 5, and y 120 is already below the used rows.
    QTest::newRow("last used row") << 0 << QPoint(15, 129) << QPoint(0, 5);
    QTest::newRow("below the used rows") << 0 << QPoint(15, 130) << QPoint(0, -1);
}

void GridTest::hitTestFollowsTheScroll() {
    QFETCH(int, scroll);
    QFETCH(QPoint, point);
    QFETCH(QPoint, cell);
    t_s_grid g(kCols, 10);
    lay_out(g, true);
    g.scroll = scroll;
    // The grid is painted before the hit test, as on screen, so the test covers the state a paint
    // leaves behind.
    render(g);
    QCOMPARE(g.HitTest(point), cell);
}

void GridTest::mergedHeaderSpansItsZone() {
    t_s_grid g(kCols, 10);
    lay_out(g, true);
    const Colour header = rgb(255, 203, 179);
    const struct {
        int first, last;
        const char* text;
    } spans[] = {{1, 5, "主号"}, {6, 7, "副号"}};
    for (const auto& s : spans) {
        // MergeRight takes the row, then the first and last columns; SetText takes the column,
        // then the row.
        g.MergeRight(0, s.first, s.last);
        g.SetText(0 + s.first, 0, QString::fromUtf8(s.text));
    }
    for (int c = 0; c < kCols; ++c) {
        g.cell(c, 0).background = header;
        g.cell(c, 0).font.colour = rgb(0, 0, 255);
    }
    // SetArea runs again after the cell edits, in the order lay_out uses.
    g.SetArea(kArea);
    const QImage img = render(g);

    for (const auto& s : spans) {
        // The span 1..5 covers bitmap 60 to 160 and the span 6..7 covers 160 to 200.
        const int left = kFixedWidth + (s.first - 1) * kColWidth;
        const int right = kFixedWidth + s.last * kColWidth;
        // The covered cells draw nothing, not even their borders.
        for (int bx = left + 1; bx < right; ++bx)
            QCOMPARE(img.pixelColor(on_target(g, bx, 2)), to_qcolor(header));
        // At y 2, the span's right border is its only vertical border.
        QCOMPARE(img.pixelColor(on_target(g, right, 2)), QColor(Qt::black));
        // The text is centred over the whole span.
        int lo = INT_MAX, hi = INT_MIN;
        for (int bx = left + 1; bx < right; ++bx)
            for (int by = 1; by < kRowHeight; ++by)
                if (dominant(img.pixelColor(on_target(g, bx, by))) == 'b') {
                    lo = std::min(lo, bx);
                    hi = std::max(hi, bx);
                }
        QVERIFY2(lo <= hi, s.text);
        // lo and hi bound the blue text pixels. Their midpoint must lie within 2 px of the span
        // centre, which is 110 for the first span and 180 for the second.
        QVERIFY2(std::abs((lo + hi) / 2 - (left + right) / 2) <= 2, s.text);
    }
}

void GridTest::hiddenCellsStillDrawConnectors() {
    t_s_grid g(kCols, 10);
    lay_out(g, true);
    // The hidden column keeps its width: column 5 stays at 140 to 160, and column 3 itself is
    // painted white.
    g.SetColVisible(3, false);
    t_s_cell& from = g.cell(3, 2);
    from.connector_on = true;
    from.connector_target = {5, 4};
    from.connector_colour = rgb(0, 0, 255);
    const QImage img = render(g);
    // Centres (110, 50) and (150, 90): the line passes (130, 70).
    QCOMPARE(img.pixelColor(on_target(g, 130, 70)), QColor(0, 0, 255));
    QCOMPARE(img.pixelColor(on_target(g, 112, 44)), QColor(Qt::white));
}

void GridTest::highlightOnlyInView_data() {
    QTest::addColumn<int>("highlighted");
    QTest::addColumn<int>("row");
    QTest::newRow("none") << 0 << -1;
    QTest::newRow("before the view") << 9 << -1;
    // With first = 10 and five visible rows, records 10 to 14 fill rows 1 to 5. Records 9 and 15
    // are therefore out of view and colour no row.
    QTest::newRow("first data row") << 10 << 1;
    QTest::newRow("last data row") << 14 << 5;
    QTest::newRow("after the view") << 15 << -1;
}

void GridTest::highlightOnlyInView() {
    QFETCH(int, highlighted);
    QFETCH(int, row);
    t_s_grid g(kCols, 10);
    lay_out(g, false);
    g.first = 10;
    g.highlighted = highlighted;
    const QImage img = render(g);
    for (int r = 0; r <= 5; ++r) {
        // Probing mid-row in the fixed column keeps scroll and borders out of the result. Row 0,
        // the header, must never take the highlight.
        const QColor c = img.pixelColor(on_target(g, 30, r * kRowHeight + 10));
        QCOMPARE(c == to_qcolor(t_s_grid::kHighlight), r == row);
    }
}

void GridTest::selectionRowSurvivesARefill() {
    const BallStrips strips = shipped_strips();
    QVERIFY(!strips.strips[3].isNull());
    t_s_grid g(kCols, 10);
    lay_out(g, false);
    // The last used row, row 5 here, serves as the selection row.
    const int sel = g.used_rows() - 1;
    // Builds a masked ball shape for a sprite colour index.
    auto ball = [](std::uint8_t colour) {
        CellShape s;
        s.kind = shape_ball;
        s.ball_masked = true;
        s.ball_colour = colour;
        return s;
    };
    g.cell(2, sel).selected = true;
    g.cell(2, sel).shape = ball(0);
    g.cell(6, sel).selected = true;
    g.cell(6, sel).shape = ball(1);
    g.cell(4, sel).selected = true;
    g.cell(4, sel).text = QStringLiteral("选");
    std::vector<Pick> picks;
    for (int c = 0; c < kCols; ++c)
        picks.push_back(pick_of(g.cell(c, sel)));
    // The row is stored before lay_out clears the cells; without this step the selection would be
    // lost in the refill.
    g.SaveRowToSpare(sel);

    // A refill after a scroll and a move of the first record.
    lay_out(g, false);
    QVERIFY(!g.cell(2, sel).selected);
    // Moving first and scroll between the save and the restore shows that the spare row does not
    // depend on the view position.
    g.first = 40;
    g.scroll = 20;
    g.RestoreRowFromSpare(sel);
    for (int c = 0; c < kCols; ++c)
        QCOMPARE(pick_of(g.cell(c, sel)), picks[static_cast<std::size_t>(c)]);
    const QImage img = render(g, &strips);
    const int cy = sel * kRowHeight + kRowHeight / 2;
    // Column 2 spans bitmap 80 to 99 and column 6 spans 160 to 179, so 90 and 170 are their
    // centres. Sprite 0 reads red and sprite 1 reads blue, while the cell corner just below keeps
    // the column fill because of the round mask.
    QCOMPARE(dominant(img.pixelColor(on_target(g, 90, cy))), 'r');
    QCOMPARE(dominant(img.pixelColor(on_target(g, 170, cy))), 'b');
    // The masked ball leaves the cell's corners to the background.
    QCOMPARE(img.pixelColor(on_target(g, 81, sel * kRowHeight + 1)), to_qcolor(col_colour(2)));

    // Reset also empties the spare, so a restore afterwards yields default cells.
    g.Reset();
    g.RestoreRowFromSpare(sel);
    QCOMPARE(pick_of(g.cell(2, sel)), Pick{});
}

void GridTest::ballDrawerModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sprite");
    QTest::addColumn<bool>("dropStrip");
    QTest::addColumn<QString>("probes");  // centre, square corner, outside the square
    // Modes 1 to 4 pick strips 0 to 3. Each probe is either a dominant channel or '.' for
    // untouched background.
    QTest::newRow("masked small red") << 4 << 0 << false << QStringLiteral("r..");
    QTest::newRow("masked large blue") << 2 << 1 << false << QStringLiteral("b..");
    // Stretched modes fill the whole rectangle, so even the probe outside the square is painted.
    QTest::newRow("stretched green") << 1 << 2 << false << QStringLiteral("ggg");
    QTest::newRow("stretched large red") << 3 << 0 << false << QStringLiteral("rrr");
    // A missing strip, a sprite index past the end of the strip, or an unknown mode all paint
    // nothing.
    QTest::newRow("missing strip") << 4 << 0 << true << QStringLiteral("...");
    QTest::newRow("sprite past the strip") << 4 << 12 << false << QStringLiteral("...");
    QTest::newRow("no such mode") << 5 << 0 << false << QStringLiteral("...");
}

void GridTest::ballDrawerModes() {
    QFETCH(int, mode);
    QFETCH(int, sprite);
    QFETCH(bool, dropStrip);
    QFETCH(QString, probes);
    BallStrips strips = shipped_strips();
    // Mode n reads strip n - 1, so that strip is the one emptied.
    if (dropStrip) strips.strips[static_cast<std::size_t>(mode - 1)] = QImage();
    const QColor background(128, 128, 128);
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(background);
    {
        // The painter lives in its own block, so painting has ended before any pixel is read.
        QPainter p(&img);
        draw_ball(p, QRect(0, 0, 60, 40), mode, sprite, strips);
    }
    // The masked square is 40 x 40 at x = 10.
    const QPoint at[] = {QPoint(30, 20), QPoint(11, 1), QPoint(4, 20)};
    // The square is centred: (60 - 40) / 2 = 10. (11, 1) lies just inside its corner and (4, 20)
    // lies left of it.
    for (int i = 0; i < 3; ++i) {
        const QColor c = img.pixelColor(at[i]);
        if (probes[i] == QLatin1Char('.'))
            QCOMPARE(c, background);
        else
            QCOMPARE(QChar::fromLatin1(dominant(c)), probes[i]);
    }
}

void GridTest::sizesBeyondTheLimitsAreRefusedOrClipped() {
    t_s_grid big(1000, 1000);
    // Asking for more than the limits allocates exactly the limits.
    QCOMPARE(big.allocated_cols(), t_s_grid::kMaxCols);
    QCOMPARE(big.allocated_rows(), t_s_grid::kMaxRows);

    t_s_grid g(kCols, 10);
    lay_out(g, true);
    // Writes through cell() outside the allocation reach no real cell: GetText at the same place
    // stays empty.
    g.cell(200, 3).text = QStringLiteral("x");
    g.SetText(-1, 0, QStringLiteral("x"));
    QVERIFY(g.GetText(200, 3).isEmpty());
    QVERIFY(g.GetText(-1, 0).isEmpty());
    // A merge that reaches past the allocation is refused as a whole.
    g.MergeRight(0, 1, 500);
    QVERIFY(!g.cell(1, 0).merged);
    // These targets are set directly, bypassing the setters, so Paint below meets out-of-range
    // connector and merge ends.
    g.cell(1, 1).connector_on = true;
    g.cell(1, 1).connector_target = {99, 500};
    g.cell(2, 1).merged = true;
    g.cell(2, 1).merge_end = {-4, 1};
    // add_zone accepts exactly kMaxZones zones, and the next one is refused.
    for (int z = 0; z < t_s_grid::kMaxZones; ++z)
        QVERIFY(g.add_zone(z, z));
    QVERIFY(!g.add_zone(0, 0));

    // Absurd counts and widths: everything is clamped, the bitmap clipped to its fixed size.
    g.used_cols = 500;
    // Counts past the allocation and negative counts, with widths summing to 8000000, which still
    // fits an int.
    g.fixed_cols = 600;
    g.fixed_rows = -3;
    for (int i = 0; i < kCols; ++i)
        g.SetColWidth(i, 1000000);
    g.SetArea(kArea);
    const QImage img = render(g);
    // total_width adds up the set widths without clamping: 8 * 1000000.
    QCOMPARE(g.total_width(), kCols * 1000000);
    // Area point (5, 5) lies in column 0, so the fixed column still paints its own colour.
    QCOMPARE(img.pixelColor(kArea.left + 5, kArea.top + 5), to_qcolor(col_colour(0)));
}

void GridTest::viewShowsItsImageAndReportsClicks() {
    GridView view(kCols, 10);
    view.set_image_size(QSize(240, 150));
    lay_out(view.grid(), true);
    view.grid().scroll = 20;
    view.render();
    // Sized to its hint, the widget shows the whole image. Its grab, converted to the image's
    // format, must match the image pixel for pixel.
    view.resize(view.sizeHint());
    QCOMPARE(view.grab().toImage().convertToFormat(QImage::Format_RGB32), view.image());

    QSignalSpy clicks(&view, &GridView::cellClicked);
    // View coordinates equal target coordinates here. With scroll 20 this is the same point as the
    // "scrolled" hit test row: column 2, row 1.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(70, 35));
    QCOMPARE(clicks.size(), 1);
    // The signal carries the column first, then the row.
    QCOMPARE(clicks[0][0].toInt(), 2);
    QCOMPARE(clicks[0][1].toInt(), 1);
}

void GridTest::sampleScreenshot() {
    // The last draws of the home game as a distribution chart: issue column, 35 main and 12
    // special number columns, merged zone headers, masked balls, a connector through the first
    // special number, a highlighted draw and a selection row.
    t_s_dm store;
    store.set_file_name(std::filesystem::path(DUZUVAD_SHIPPED_DIR) / "database/basedata0.rec");
    QVERIFY(store.load());
    const BallStrips strips = shipped_strips();

    GridView view(48, 40);
    view.set_ball_strips(&strips);
    view.set_image_size(QSize(1040, 640));
    t_s_grid& g = view.grid();
    g.ClearCells();
    g.fixed_rows = 2;
    g.fixed_cols = 1;
    g.used_cols = 48;
    // Zone 0 covers columns 1 to 35 and zone 1 covers columns 36 to 47, matching the merged
    // headers below.
    g.add_zone(1, 35);
    g.add_zone(36, 47);
    for (int c = 0; c < 48; ++c) {
        g.SetColWidth(c, c == 0 ? 64 : 20);
        const int zone = c == 0 ? -1 : c <= 35 ? 0 : 1;
        // Even palette entries colour the two zones, and the issue column is white.
        g.SetColColor(c, zone < 0 ? rgb(255, 255, 255) : t_s_grid::kPalette[zone * 2]);
        g.SetColBorders(c, rgb(190, 190, 190), 0, pen_solid);
    }
    g.MergeRight(0, 1, 35);
    g.MergeRight(0, 36, 47);
    g.SetText(0, 0, QStringLiteral("期号"));
    g.SetText(1, 0, QStringLiteral("主号"));
    g.SetText(36, 0, QStringLiteral("副号"));
    for (int c = 0; c < 48; ++c) {
        // Both header rows get the header colour. Row 1 numbers the main columns 01 to 35 and the
        // special columns 01 to 12.
        g.cell(c, 0).background = g.cell(c, 1).background = rgb(255, 203, 179);
        if (c > 0) g.SetText(c, 1, QString::fromStdString(two_digit(c <= 35 ? c : c - 35)));
    }
    g.SetArea({0, 0, 1040, 640});
    g.record_count = store.record_count();
    // Draw row r shows record first + r - 2, so this sets the first shown record by counting back
    // from record_count.
    g.first = store.record_count() - (g.visible_rows() - 1) + 1;
    g.highlighted = store.record_count() - 3;
    // Row sel is the selection row, and rows 2 to sel - 1 carry draws.
    const int sel = g.used_rows() - 1;
    for (int r = 2; r < sel; ++r) {
        const DrawRecord& d = store.record(g.first + r - 2);
        g.SetText(0, r, QString::number(d[0]));
        for (int k = 1; k <= 7; ++k) {
            // Main numbers d[1..5] go to the column of their own value; special numbers d[6..7]
            // are offset by 35, so special 3 lands in column 38.
            const int col =
                k <= 5 ? d[static_cast<std::size_t>(k)] : 35 + d[static_cast<std::size_t>(k)];
            t_s_cell& cell = g.cell(col, r);
            cell.selected = true;
            cell.text = QString::fromStdString(two_digit(d[static_cast<std::size_t>(k)]));
            cell.font.colour = rgb(255, 255, 255);
            cell.shape.kind = shape_ball;
            cell.shape.ball_masked = true;
            cell.shape.ball_colour = k <= 5 ? 0 : 1;
            // Only the first special number gets a connector, and only when the next row still
            // holds a draw, so no line runs into the selection row.
            if (k == 6 && r + 1 < sel) {
                cell.connector_on = true;
                cell.connector_colour = rgb(30, 90, 210);
                cell.connector_target = {35 + store.record(g.first + r - 1)[6], r + 1};
            }
        }
    }
    g.SetText(0, sel, QStringLiteral("选号区"));
    // Columns 3, 17, 22 and 30 are main numbers and 38 and 45 are special numbers; all of them use
    // sprite 4.
    for (int c : {3, 17, 22, 30, 38, 45}) {
        g.cell(c, sel).selected = true;
        g.cell(c, sel).shape.kind = shape_ball;
        g.cell(c, sel).shape.ball_masked = true;
        g.cell(c, sel).shape.ball_colour = 4;
    }
    view.render();
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(view.image().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/grid.png")));
}

QTEST_MAIN(GridTest)
#include "test_grid.moc"
