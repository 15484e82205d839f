// The general data tables page: its three grids built from the store, their widths, colours and
// selection, and rebuilding after the store changes.
#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>
#include <algorithm>
#include <numeric>
#include <random>

#include "engine/trends/predict_draw.h"
#include "gui/views/data_tables_page.h"
#include "tests/gui/support/app_fixture.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using duzuvad::gui::test::AppFixture;

namespace {

// 超级大乐透 (5 of 1-35 + 2 of 1-12) with three draws.
void prepare(AppFixture& f) {
    // Types are written before the history and the workspace is opened last, so the store holds
    // these three draws by the time a page is built. Each draw lists the issue, five main numbers
    // and two special numbers.
    f.write_types(AppFixture::shipped_types());
    f.write_history(0, {AppFixture::draw(2020001, {1, 2, 3, 10, 11, 3, 7}),
                        AppFixture::draw(2020002, {5, 15, 25, 30, 35, 1, 12}),
                        AppFixture::draw(2020003, {2, 4, 12, 30, 34, 6, 9})});
    // QVERIFY in a helper returns only from the helper, so a failed open is logged as a failure
    // while the calling test goes on.
    QVERIFY(f.ws.open());
}

// Returns the first column whose horizontal header text matches exactly, or -1 when no heading
// matches. Looking columns up by heading keeps the checks independent of where the page places
// each column.
int column_of(const QAbstractItemModel& m, const QString& heading) {
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.headerData(c, Qt::Horizontal).toString() == heading) return c;
    return -1;
}

// Reads a cell's display text, found by row and heading, through the view's own model.
QString cell(const QTableView* view, int row, const QString& heading) {
    const QAbstractItemModel& m = *view->model();
    return m.index(row, column_of(m, heading)).data().toString();
}

// Pixels of a cell's area in a grab of the view, relative to the viewport.
QRect cell_rect(const QTableView* view, int row, int column) {
    // visualRect is in viewport coordinates, while a grab of the view also holds its frame and
    // header. Shifting by the viewport's position puts the rect onto the grabbed image.
    const QRect r = view->visualRect(view->model()->index(row, column));
    return r.translated(view->viewport()->pos());
}

// Whether some pixel of the rect is within `tolerance` of the colour in every channel.
bool has_colour(const QImage& image, const QRect& rect, const QColor& colour, int tolerance) {
    // Rows and columns are scanned inclusively, since QRect::bottom and right are the last pixels
    // inside, and the scan stops at the first match. The per-channel tolerance lets anti-aliased
    // text count: with 40, (220, 30, 30) matches pure red.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - colour.red()) <= tolerance &&
                std::abs(p.green() - colour.green()) <= tolerance &&
                std::abs(p.blue() - colour.blue()) <= tolerance)
                return true;
        }
    return false;
}

// The first pixel row of the rect holding anything but the background colour.
int first_ink_row(const QImage& image, const QRect& rect, const QColor& background) {
    // A pixel counts only if it differs from the background exactly. The result is -1 when the
    // whole rect is background.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) != background) return y;
    return -1;
}

}  // namespace

// Each slot builds its own fixture and page, so no state carries from one test to the next.
class DataTablesPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gridsShowTheTablesWhenShown();
    void cellsArePaintedInTheirColours();
    void refreshFollowsTheStore();
    void screenshots();
};

void DataTablesPageTest::gridsShowTheTablesWhenShown() {
    AppFixture f;
    prepare(f);
    DataTablesPage page(f.ctx);
    QCOMPARE(page.Button1->text(), QStringLiteral("刷新"));
    QCOMPARE(page.pc_cgsjb->count(), 3);
    QCOMPARE(page.pc_cgsjb->tabText(0), QStringLiteral("数据表1"));
    QCOMPARE(page.pc_cgsjb->tabText(1), QStringLiteral("数据表2"));
    QCOMPARE(page.pc_cgsjb->tabText(2), QStringLiteral("数据表3"));
    page.resize(1000, 300);
    page.show();

    const QTableView* t1 = page.sg_cgsjb;
    // Three rows, one for each stored draw.
    QCOMPARE(t1->model()->rowCount(), 3);
    QCOMPARE(cell(t1, 0, QStringLiteral("期数")), QStringLiteral("2020001"));
    QCOMPARE(cell(t1, 0, QStringLiteral("主号1")), QStringLiteral("01"));
    // Runs of consecutive main numbers are joined by commas, and the runs are split by " | ". Draw
    // 2020001 has 1, 2, 3, 10, 11, which gives the runs 01–03 and 10–11.
    QCOMPARE(cell(t1, 0, QStringLiteral("主区连续号")), QStringLiteral("01,02,03 | 10,11"));
    // Main numbers sharing a last digit are listed. Draw 2020002 has 5, 15, 25, 30, 35, and all
    // but 30 end in 5.
    QCOMPARE(cell(t1, 1, QStringLiteral("主区同尾号")), QStringLiteral("05,15,25,35"));
    // The last row, first column after the issue and the numbers; the grid has the focus.
    QCOMPARE(t1->currentIndex(), t1->model()->index(2, 8));
    QCOMPARE(page.focusWidget(), t1);
    // Widths come from the advance of a fixed sample text in the grid's font, not from the cell
    // text. They must match exactly, so no margin is added.
    const QFontMetrics fm = t1->fontMetrics();
    QCOMPARE(t1->columnWidth(column_of(*t1->model(), QStringLiteral("主区同尾号"))),
             fm.horizontalAdvance(QStringLiteral("01,11 | 02,22 | 03,33 | 04 44")));
    // This column's width is taken from another heading's text rather than from its own.
    QCOMPARE(t1->columnWidth(column_of(*t1->model(), QStringLiteral("和值012路"))),
             fm.horizontalAdvance(QStringLiteral("最大邻位间距")));

    // The other sub-pages are built when they are shown.
    QCOMPARE(page.sg_cgsjb2->model()->rowCount(), 0);
    // Choosing the tab is what fills the second grid and moves the focus and the current cell to
    // it.
    page.pc_cgsjb->setCurrentIndex(1);
    const QTableView* t2 = page.sg_cgsjb2;
    QCOMPARE(t2->model()->rowCount(), 3);
    // Remainders by three are counted in the order 0:1:2. For 1, 2, 3, 10, 11 the remainders are
    // 1, 2, 0, 1, 2, which gives one 0, two 1s and two 2s.
    QCOMPARE(cell(t2, 0, QStringLiteral("除三余数比")), QStringLiteral("1:2:2"));
    QCOMPARE(t2->currentIndex(), t2->model()->index(2, 8));
    QCOMPARE(page.focusWidget(), t2);

    page.pc_cgsjb->setCurrentIndex(2);
    const QTableView* t3 = page.sg_cgsjb3;
    QCOMPARE(t3->model()->rowCount(), 3);
    QCOMPARE(t3->model()->headerData(5, Qt::Horizontal).toString(),
             QStringLiteral("主号下期冷温热号"));
    // The third grid puts its current cell in column 1, not in column 8 like the other two.
    QCOMPARE(t3->currentIndex(), t3->model()->index(2, 1));
    QCOMPARE(t3->columnWidth(1), fm.horizontalAdvance(QStringLiteral("红码冷温热比")));
    // The sample holds "01," once for each main number from 1 to 35, followed by the labels.
    // Column 10 uses 12, the special range.
    QCOMPARE(t3->columnWidth(5), fm.horizontalAdvance(QStringLiteral("01,").repeated(35) +
                                                      QStringLiteral("冷号： 温号： 热号：   ")));
    QCOMPARE(t3->columnWidth(10), fm.horizontalAdvance(QStringLiteral("01,").repeated(12) +
                                                       QStringLiteral("冷号： 温号： 热号：   ")));
}

void DataTablesPageTest::cellsArePaintedInTheirColours() {
    AppFixture f;
    prepare(f);
    DataTablesPage page(f.ctx);
    page.resize(1000, 300);
    page.show();
    QTableView* view = page.sg_cgsjb;
    // With no selection and no current cell, no highlight covers the cells whose colours are
    // sampled.
    view->clearSelection();
    view->setCurrentIndex({});
    // grab() paints the whole view, header and frame included.
    const QImage image = view->grab().toImage();

    // The header rect is in view coordinates, like the grab. The sample point 2 px right and 1 px
    // down falls inside it.
    const QRect header = QRect(view->horizontalHeader()->pos(), view->horizontalHeader()->size());
    QCOMPARE(image.pixelColor(header.left() + 2, header.top() + 1), QColor(255, 203, 179));
    const QColor green(172, 253, 186);
    const QColor white(Qt::white);
    // Each case pairs a column with the background expected just inside its top-left corner and a
    // colour that some text pixel must come close to.
    struct Case {
        int column;
        QColor background;
        QColor text;
    };
    // Column 0 is the issue, 1 to 5 are the main numbers, 6 and 7 the special numbers, and columns
    // from 8 on are derived. All are read in row 0.
    const Case cases[] = {
        {0, green, QColor(Qt::blue)},     {1, white, QColor(Qt::red)},
        {5, white, QColor(Qt::red)},      {6, white, QColor(223, 95, 245)},
        {7, white, QColor(223, 95, 245)}, {8, white, QColor(Qt::black)},
        {9, white, QColor(Qt::black)},
    };
    for (const Case& c : cases) {
        const QRect r = cell_rect(view, 0, c.column);
        // The background is read exactly, one pixel in from the cell's top-left corner.
        QCOMPARE(image.pixelColor(r.left() + 1, r.top() + 1), c.background);
        // QVERIFY2 adds the column number to the failure message, so a failing case inside the
        // loop can be told apart.
        QVERIFY2(has_colour(image, r, c.text, 40), qPrintable(QString::number(c.column)));
        // The text starts 4 px below the cell's top.
        QVERIFY(first_ink_row(image, r.adjusted(0, 0, -1, -1), c.background) >= r.top() + 4);
    }
    // Numbers of the other areas never take the number colours.
    QVERIFY(!has_colour(image, cell_rect(view, 0, 8), QColor(Qt::red), 40));

    // Scrolled to the far right, the issue and the numbers stay where they were.
    const QRect issue = cell_rect(view, 0, 0);
    // Both rects are taken before scrolling, because the fixed columns must be painted at the same
    // pixels afterwards.
    const QRect special = cell_rect(view, 0, 7);
    // Without a horizontal range the scroll below would do nothing, and the checks after it would
    // hold trivially.
    QVERIFY(view->horizontalScrollBar()->maximum() > 0);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    const QImage scrolled = view->grab().toImage();
    QCOMPARE(scrolled.pixelColor(issue.left() + 1, issue.top() + 1), green);
    QVERIFY(has_colour(scrolled, issue, QColor(Qt::blue), 40));
    QVERIFY(has_colour(scrolled, special, QColor(223, 95, 245), 40));
    // Column 8's viewport position lies left of the special column's right edge, so the scrolled
    // columns pass beneath the fixed ones.
    QVERIFY(view->columnViewportPosition(8) < special.right());  // slid under the fixed ones
}

void DataTablesPageTest::refreshFollowsTheStore() {
    AppFixture f;
    prepare(f);
    DataTablesPage page(f.ctx);
    page.resize(1000, 300);
    page.show();
    QCOMPARE(page.sg_cgsjb->model()->rowCount(), 3);

    // The predict numbers are given out of order. The test takes an empty result from the import
    // as success.
    QVERIFY(import_predict_draw(f.ws.s_dm, f.ws.cur, {5, 4, 3, 2, 1}).empty());
    QCOMPARE(page.sg_cgsjb->model()->rowCount(), 3);  // the grid in view waits for "刷新"
    page.pc_cgsjb->setCurrentIndex(2);                // a sub-page is rebuilt when shown
    // The tab switch alone rebuilds the third grid, which now counts the predict draw as a fourth
    // row.
    QCOMPARE(page.sg_cgsjb3->model()->rowCount(), 4);
    page.pc_cgsjb->setCurrentIndex(0);
    // Refreshing must leave the store's shared record cursor where it was.
    const int cursor = f.ws.s_dm.rec_no();
    QTest::mouseClick(page.Button1, Qt::LeftButton);
    QCOMPARE(f.ws.s_dm.rec_no(), cursor);
    // The click refreshes all three grids, including the second, which this test never showed.
    for (const QTableView* view : {page.sg_cgsjb, page.sg_cgsjb2, page.sg_cgsjb3}) {
        QCOMPARE(view->model()->rowCount(), 4);
        QCOMPARE(cell(view, 3, QStringLiteral("期数")), QStringLiteral("预测区"));
    }
    // The picks 5, 4, 3, 2, 1 come out sorted as one run, so no " | " appears.
    QCOMPARE(cell(page.sg_cgsjb, 3, QStringLiteral("主区连续号")),
             QStringLiteral("01,02,03,04,05"));
    QCOMPARE(cell(page.sg_cgsjb2, 3, QStringLiteral("小大比")), QStringLiteral("5:0"));
    // After the refresh the current cell moves to the new last row, column 8, and the first grid
    // keeps the focus.
    QCOMPARE(page.sg_cgsjb->currentIndex(), page.sg_cgsjb->model()->index(3, 8));
    QCOMPARE(page.focusWidget(), page.sg_cgsjb);

    // Calling refresh() directly rebuilds the third grid as well, although its tab is not the one
    // shown.
    QVERIFY(remove_predict_draw(f.ws.s_dm));
    page.refresh();
    QCOMPARE(page.sg_cgsjb3->model()->rowCount(), 3);
}

void DataTablesPageTest::screenshots() {
    AppFixture f;
    f.write_types(AppFixture::shipped_types());
    // The generator is seeded with a constant, so each run draws the same sequence from it.
    std::mt19937 rng(13);
    std::vector<DrawRecord> draws;
    for (int d = 0; d < 40; ++d) {
        // Shuffling 1 to 35 and sorting the first five gives five distinct main numbers in
        // ascending order.
        std::vector<int> pool(35);
        std::iota(pool.begin(), pool.end(), 1);
        std::shuffle(pool.begin(), pool.end(), rng);
        std::sort(pool.begin(), pool.begin() + 5);
        // The first special comes from 1 to 6 and the second from 7 to 12. The pair is therefore
        // distinct, ascending and within 1 to 12.
        std::vector<int> specials{static_cast<int>(rng() % 6) + 1, static_cast<int>(rng() % 6) + 7};
        // Value-initialised, so any field not set below stays zero. Field 0 is the issue, 1 to 5
        // the main numbers, and 6 and 7 the specials.
        DrawRecord r{};
        // Issues run from 2020001 to 2020040, one per draw.
        r[0] = 2020001 + d;
        for (int i = 0; i < 5; ++i)
            r[static_cast<std::size_t>(i + 1)] = pool[static_cast<std::size_t>(i)];
        r[6] = specials[0];
        r[7] = specials[1];
        draws.push_back(r);
    }
    f.write_history(0, draws);
    QVERIFY(f.ws.open());
    // The predict draw gives each screenshot a "预测区" row as well.
    QVERIFY(import_predict_draw(f.ws.s_dm, f.ws.cur, {3, 9, 17, 18, 33}).empty());

    DataTablesPage page(f.ctx);
    page.resize(1100, 480);
    page.show();
    // mkpath creates the directory and any missing parents, and it succeeds if the directory
    // already exists.
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    // Each tab is made current before its grab, so each grid is built before it is saved, as
    // data_tables_1.png to data_tables_3.png.
    for (int i = 0; i < 3; ++i) {
        page.pc_cgsjb->setCurrentIndex(i);
        QVERIFY(page.grab().save(
            QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/data_tables_%1.png").arg(i + 1)));
    }
}

QTEST_MAIN(DataTablesPageTest)
#include "test_data_tables_page.moc"
