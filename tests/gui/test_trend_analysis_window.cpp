// The trend analysis window through its controls: pages, issue lists, the omission tables and
// their painting, the selection row and the predict draw, scrolling and the pop-up menus.
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "engine/trends/predict_draw.h"
#include "gui/views/data_tables_page.h"
#include "gui/views/main_omission_page.h"
#include "gui/views/special_omission_page.h"
#include "gui/views/tail_omission_page.h"
#include "gui/views/trend_analysis_window.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/trend_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;
using duzuvad::gui::test::AppFixture;

namespace {

// Builds a QStringList from UTF-8 literals, keeping the captions below readable.
QStringList texts(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

QString header(const OmissionTablePage& page, int column) {
    return page.model()->headerData(column, Qt::Horizontal).toString();
}

QString cell_text(const OmissionTablePage& page, int row, int column) {
    return page.model()->index(row, column).data().toString();
}

// An index with no background role yields an invalid QColor, which differs from both part colours.
QColor background(const OmissionTablePage& page, int row, int column) {
    return page.model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
}

// n counts from 1, so record(stored) is the last stored draw. The first eight values are the
// issue, five main numbers and two specials, as the predict-draw checks show.
std::vector<int> draw_numbers(const t_s_dm& store, int n) {
    const DrawRecord& r = store.record(n);
    return std::vector<int>(r.begin(), r.begin() + 8);
}

// Scrolling to the cell first puts its rectangle inside the viewport; otherwise the click would
// land outside the cell.
QPoint centre_of(const OmissionTablePage& page, int row, int column) {
    const QModelIndex at = page.model()->index(row, column);
    page.grid()->scrollTo(at);
    return page.grid()->visualRect(at).center();
}

void click(const OmissionTablePage& page, Qt::MouseButton button, int row, int column) {
    QTest::mouseClick(page.grid()->viewport(), button, {}, centre_of(page, row, column));
}

// Left clicks on the selection row's cells of these numbers (regular order).
void pick(const OmissionTablePage& page, std::initializer_list<int> numbers) {
    // In regular order, column n holds number n, because column 0 holds the issue.
    for (int n : numbers)
        click(page, Qt::LeftButton, page.model()->selection_row(), n);
}

// A right click on the selection row, then a command of the menu it opens.
void selection_command(Tf_fxd& w, const OmissionTablePage& page, QAction* command) {
    // The right click must open pm2 on the selection row. The menu is hidden before the command is
    // triggered directly, so the popup does not take later clicks.
    click(page, Qt::RightButton, page.model()->selection_row(), 1);
    QVERIFY(w.pm2->isVisible());
    w.pm2->hide();
    command->trigger();
}

// The cell as the grid painted it.
QImage painted(const OmissionTablePage& page, int row, int column) {
    const QModelIndex at = page.model()->index(row, column);
    page.grid()->scrollTo(at);
    const QImage shot = page.grid()->viewport()->grab().toImage();
    return shot.copy(page.grid()->visualRect(at));
}

void screenshot(QWidget& w, const QString& name) {
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/") + name));
}

// Backgrounds of alternating parts of the number columns.
const QColor kFirstPart(255, 219, 247);
const QColor kSecondPart(231, 239, 255);

}  // namespace

class TrendAnalysisWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nineteenPagesBuiltWhenFirstActive();
    void listsStartAtTheLastHundredDraws_data();
    void listsStartAtTheLastHundredDraws();
    void showingAgainClearsPicksAndRefillsLists();
    void picksBecomeThePredictDraw();
    void clearPredictRemovesOnlyThePredictDraw();
    void tailTableHasNoImport();
    void ordersAndFiltersShowInTheTable();
    void specialTableHasNoSelection();
    void paintedColours();
    void displayModes_data();
    void displayModes();
    void scrollTimerStopsOnAnotherPage();
    void rightClickElsewhereOpensTheViewMenu();
    void crossHairErasesItsLastPair();
    void screenshotsOfTheTables();
};

// Sheets get their content lazily. Before the first show none exists; showing builds only the main
// omission table, and each further table is built when its sheet first becomes current.
void TrendAnalysisWindowTest::nineteenPagesBuiltWhenFirstActive() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    const QStringList captions =
        texts({"行列式", "指标走势", "常规数据表", "主号分布图", "主号遗漏图表", "蓝号遗漏图表",
               "尾数遗漏图表", "转换法杀号", "扩展系列一", "扩展系列二", "指标组合", "形态走势",
               "形态图表", "指标拼图", "主号余数图", "间隔分析", "主号遗漏走势", "副号遗漏走势",
               "离中量"});
    QCOMPARE(w.pc_redfxd->count(), captions.size());
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(w.pc_redfxd->tabText(i), captions[i]);
    QCOMPARE(w.pc_redfxd->widget(6), w.ts_ws_zqyltb);
    QCOMPARE(w.ts_average->objectName(), QStringLiteral("ts_average"));
    QVERIFY(!w.content_of(w.ts_zhyltb));  // nothing before the first show

    show_trend(w);
    QCOMPARE(w.pc_redfxd->currentWidget(), w.ts_zhyltb);
    QVERIFY(w.zhyltb);
    QCOMPARE(w.content_of(w.ts_zhyltb), static_cast<QWidget*>(w.zhyltb));
    // Six draws plus six extra rows below them; the grid's current index starts on the last row,
    // column 1.
    QCOMPARE(w.zhyltb->model()->rowCount(), 6 + 6);
    QVERIFY(w.zhyltb->sg_zhyltb->hasFocus());
    QCOMPARE(w.zhyltb->sg_zhyltb->currentIndex(), w.zhyltb->model()->index(11, 1));
    QVERIFY(!w.fqyltb && !w.ws_zqyltb);
    QVERIFY(!w.content_of(w.ts_hns));

    w.pc_redfxd->setCurrentWidget(w.ts_fqyltb);
    QVERIFY(w.fqyltb);
    QCOMPARE(w.fqyltb->model()->rowCount(), 12);
    w.pc_redfxd->setCurrentWidget(w.ts_cgd);
    QVERIFY(w.cgd);
    QCOMPARE(w.content_of(w.ts_cgd), static_cast<QWidget*>(w.cgd));
    QCOMPARE(w.cgd->sg_cgsjb->model()->rowCount(), 6);
    // Every sheet builds its own page once it is active.
    for (int i = 0; i < w.pc_redfxd->count(); ++i) {
        w.pc_redfxd->setCurrentIndex(i);
        QVERIFY2(w.content_of(w.pc_redfxd->widget(i)), qPrintable(w.pc_redfxd->tabText(i)));
        QVERIFY(!qobject_cast<QLabel*>(w.content_of(w.pc_redfxd->widget(i))));
    }
}

void TrendAnalysisWindowTest::listsStartAtTheLastHundredDraws_data() {
    QTest::addColumn<int>("draws");
    QTest::addColumn<QString>("from");
    // The from list starts at the first of the last 100 draws: with 105 draws that is 105 − 100 +
    // 1 = 6, so 2009006; with 100 or fewer it is the first draw.
    QTest::newRow("fewer than 100") << 40 << QStringLiteral("2009001");
    QTest::newRow("exactly 100") << 100 << QStringLiteral("2009001");
    QTest::newRow("more than 100") << 105 << QStringLiteral("2009006");
}

void TrendAnalysisWindowTest::listsStartAtTheLastHundredDraws() {
    QFETCH(int, draws);
    QFETCH(QString, from);
    AppFixture f;
    many_draws(f, draws);
    Tf_fxd w(f.ctx);
    show_trend(w);
    w.pc_redfxd->setCurrentWidget(w.ts_ws_zqyltb);
    // Both tables share one issue model, so their lists stay the same.
    for (const OmissionTablePage* page : {static_cast<OmissionTablePage*>(w.zhyltb),
                                          static_cast<OmissionTablePage*>(w.ws_zqyltb)}) {
        QCOMPARE(page->from_list()->count(), draws);
        QCOMPARE(page->from_list()->model(), w.issue_list);
        QCOMPARE(page->from_list()->currentText(), from);
        QCOMPARE(page->to_list()->currentText(), QString::number(2009000 + draws));
        QCOMPARE(page->model()->table().rows(), std::min(draws, 100));
    }
    // A range given backwards shows the draws between.
    w.pc_redfxd->setCurrentWidget(w.ts_zhyltb);
    // From is the last issue and to is two issues earlier. The backwards range still shows three
    // draws, starting with issue 2009000 + draws − 2.
    w.zhyltb->cb_zhyltb_from->setCurrentIndex(draws - 1);
    w.zhyltb->cb_zhyltb_to->setCurrentIndex(draws - 3);
    QCOMPARE(w.zhyltb->model()->table().rows(), 3);
    QCOMPARE(cell_text(*w.zhyltb, 0, 0), QString::number(2009000 + draws - 2));
}

void TrendAnalysisWindowTest::showingAgainClearsPicksAndRefillsLists() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    pick(*w.zhyltb, {3, 9});
    QCOMPARE(w.zhyltb->model()->picks(), (std::vector<int>{3, 9}));
    // The picks and the moved start must both be undone by showing the window again, while a
    // seventh draw is appended meanwhile.
    w.zhyltb->cb_zhyltb_from->setCurrentIndex(4);
    f.ws.s_dm.append();
    f.ws.s_dm.record_for_write(7) = AppFixture::draw(2009007, {2, 4, 6, 8, 10, 1, 2});
    w.hide();
    w.show();
    QVERIFY(w.zhyltb->model()->picks().empty());
    // Fewer than 100 draws, so the refilled from list starts at the first issue again.
    QCOMPARE(w.zhyltb->cb_zhyltb_from->currentText(), QStringLiteral("2009001"));
    QCOMPARE(w.zhyltb->cb_zhyltb_to->currentText(), QStringLiteral("2009007"));
    QCOMPARE(w.zhyltb->model()->table().rows(), 7);
}

void TrendAnalysisWindowTest::picksBecomeThePredictDraw() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    MainOmissionPage& page = *w.zhyltb;
    const int stored = f.ws.s_dm.record_count();

    // Four picks: the message, and nothing changes.
    pick(page, {30, 4, 17, 9});
    selection_command(w, page, w.n_importpredict);
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("选号区红号个数应为5个")});
    QCOMPARE(f.ws.s_dm.record_count(), stored);
    QCOMPARE(w.issue_list->rowCount(), stored);
    QCOMPARE(page.model()->table().rows(), 6);

    // Five picks: the predict draw, ascending, with specials 1 and 2, shown as the last row.
    pick(page, {22});
    selection_command(w, page, w.n_importpredict);
    QCOMPARE(f.prompter.messages().size(), 1);
    QCOMPARE(f.ws.s_dm.record_count(), stored + 1);
    QCOMPARE(draw_numbers(f.ws.s_dm, stored + 1),
             (std::vector<int>{kPredictIssue, 4, 9, 17, 22, 30, 1, 2}));
    QCOMPARE(page.cb_zhyltb_to->currentText(), QStringLiteral("预测区"));
    QCOMPARE(page.model()->table().rows(), 7);
    QCOMPARE(cell_text(page, 6, 0), QStringLiteral("预测区"));
    QCOMPARE(cell_text(page, 6, 9), QStringLiteral("09"));

    // Importing again overwrites it.
    pick(page, {30, 1});
    selection_command(w, page, w.n_importpredict);
    QCOMPARE(f.ws.s_dm.record_count(), stored + 1);
    QCOMPARE(draw_numbers(f.ws.s_dm, stored + 1),
             (std::vector<int>{kPredictIssue, 1, 4, 9, 17, 22, 1, 2}));
    QCOMPARE(w.issue_list->rowCount(), stored + 1);

    // "清除选号区" clears the picks only.
    selection_command(w, page, w.n_clearselect);
    QVERIFY(page.model()->picks().empty());
    QCOMPARE(f.ws.s_dm.record_count(), stored + 1);

    // Clearing the predict draw removes the record and returns the lists and the table to the last
    // real issue, 2009006.
    selection_command(w, page, w.n_clearpredict);
    QCOMPARE(f.ws.s_dm.record_count(), stored);
    QCOMPARE(f.ws.s_dm.record(stored)[0], 2009006);
    QCOMPARE(w.issue_list->rowCount(), stored);
    QCOMPARE(page.cb_zhyltb_to->currentText(), QStringLiteral("2009006"));
    QCOMPARE(page.model()->table().rows(), 6);
}

void TrendAnalysisWindowTest::clearPredictRemovesOnlyThePredictDraw() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    MainOmissionPage& page = *w.zhyltb;

    // Nothing to clear: the lists keep their last issue.
    selection_command(w, page, w.n_clearpredict);
    QCOMPARE(w.issue_list->rowCount(), 6);
    QCOMPARE(f.ws.s_dm.record_count(), 6);

    // Another window added the predict draw after the lists were filled.
    QVERIFY(import_predict_draw(f.ws.s_dm, f.ws.cur, {1, 2, 3, 4, 5}).empty());
    selection_command(w, page, w.n_clearpredict);
    QCOMPARE(f.ws.s_dm.record_count(), 6);
    QCOMPARE(w.issue_list->rowCount(), 6);
    QCOMPARE(page.cb_zhyltb_to->currentText(), QStringLiteral("2009006"));
    QCOMPARE(page.model()->table().rows(), 6);
}

void TrendAnalysisWindowTest::tailTableHasNoImport() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    click(*w.zhyltb, Qt::RightButton, w.zhyltb->model()->selection_row(), 1);
    QVERIFY(w.n_importpredict->isVisible());
    w.pm2->hide();

    w.pc_redfxd->setCurrentWidget(w.ts_ws_zqyltb);
    TailOmissionPage& tail = *w.ws_zqyltb;
    // Column 1 holds tail 0, so column 3 picks tail 2.
    pick(tail, {3});  // column 3 holds tail 2
    QCOMPARE(tail.model()->picks(), std::vector<int>{2});
    click(tail, Qt::RightButton, tail.model()->selection_row(), 1);
    QVERIFY(w.pm2->isVisible());
    // The tail table's selection menu has no import command, though clearing the picks still
    // works.
    QVERIFY(!w.n_importpredict->isVisible());
    w.pm2->hide();
    w.n_clearselect->trigger();
    QVERIFY(tail.model()->picks().empty());
}

void TrendAnalysisWindowTest::ordersAndFiltersShowInTheTable() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    MainOmissionPage& page = *w.zhyltb;

    // 35 numbers in 3 parts: 11, 12 and 12 columns.
    QCOMPARE(page.cb_fq->currentText(), QStringLiteral("3"));
    QCOMPARE(background(page, 0, 11), kFirstPart);
    QCOMPARE(background(page, 0, 12), kSecondPart);
    QCOMPARE(background(page, 0, 23), kSecondPart);
    QCOMPARE(background(page, 0, 24), kFirstPart);

    // Evens first: 17 even columns, then the odd ones, each group its own colour.
    page.cb_sortaccofq->setCurrentText(QStringLiteral("按奇偶"));
    QCOMPARE(header(page, 1), QStringLiteral("02"));
    QCOMPARE(header(page, 17), QStringLiteral("34"));
    QCOMPARE(header(page, 18), QStringLiteral("01"));
    QCOMPARE(header(page, 36), QString());
    QCOMPARE(background(page, 0, 17), kFirstPart);
    QCOMPARE(background(page, 0, 18), kSecondPart);
    QCOMPARE(cell_text(page, 0, 18), QStringLiteral("01"));  // hit in the first draw
    QCOMPARE(cell_text(page, 0, 1), QStringLiteral("1"));    // 02 missed

    // Primes only (1 counts as prime): the other columns keep just their background.
    page.cb_sortaccofq->setCurrentText(QStringLiteral("常规顺序"));
    // Only columns of prime numbers, with 1 among them, keep their text, and this holds in the
    // statistics rows too; the other columns keep their background and header.
    page.cb_specshow->setCurrentText(QStringLiteral("显示质数号"));
    QCOMPARE(cell_text(page, 0, 1), QStringLiteral("01"));
    QCOMPARE(cell_text(page, 1, 1), QStringLiteral("1"));
    QCOMPARE(cell_text(page, 0, 4), QString());
    QCOMPARE(cell_text(page, page.model()->selection_row(), 4), QString());
    QCOMPARE(cell_text(page, page.model()->selection_row() + 1, 4), QString());
    QCOMPARE(background(page, 0, 4), kFirstPart);
    QCOMPARE(header(page, 4), QStringLiteral("04"));

    // "主号和副号": the specials after "| "; special 07 is a hit of column 07 in the last draw.
    page.cb_specshow->setCurrentText(QStringLiteral("显示全部"));
    // With both kinds shown, the draw text lists the specials after "| ". The model's column 7 is
    // table cell column 6, where special 07 counts as a special hit.
    page.rb_show_zhspec->click();
    QCOMPARE(cell_text(page, 2, 36), QStringLiteral("07 09 12 28 33 | 02,07,"));
    QCOMPARE(page.model()->table().cell(5, 6).kind, CellKind::special_hit);
    QCOMPARE(cell_text(page, 5, 7), QStringLiteral("07"));
    // With only specials shown, column 36 lists the specials and column 2 shows 02 as a hit of the
    // first draw's special.
    page.rb_show_spec->click();
    QCOMPARE(cell_text(page, 0, 36), QStringLiteral("02 11 "));
    QCOMPARE(cell_text(page, 0, 2), QStringLiteral("02"));

    // The tail table: digits in the chosen order, 60-px columns.
    w.pc_redfxd->setCurrentWidget(w.ts_ws_zqyltb);
    TailOmissionPage& tail = *w.ws_zqyltb;
    QCOMPARE(tail.cb_ws_fq->currentText(), QStringLiteral("2"));
    QCOMPARE(header(tail, 1), QStringLiteral("0"));
    QCOMPARE(tail.sg_ws_zqyltb->columnWidth(1), 60);
    // Ordering by remainder of 3 groups the digits 0, 3, 6, 9 before 1, which lands in column 5.
    // The draw text lists the tails of the first draw's main numbers, and the specials' tails are
    // added in the mode with both kinds.
    tail.cb_ws_sortaccofq->setCurrentText(QStringLiteral("按除3余数"));
    QCOMPARE(header(tail, 1), QStringLiteral("0"));
    QCOMPARE(header(tail, 2), QStringLiteral("3"));
    QCOMPARE(header(tail, 5), QStringLiteral("1"));
    QCOMPARE(cell_text(tail, 0, 11), QStringLiteral("1 5 2 3 5 "));
    tail.rb_ws_show_zhspec->click();
    QCOMPARE(cell_text(tail, 0, 11), QStringLiteral("1 5 2 3 5 | 2,1,"));
}

void TrendAnalysisWindowTest::specialTableHasNoSelection() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    w.pc_redfxd->setCurrentWidget(w.ts_fqyltb);
    SpecialOmissionPage& page = *w.fqyltb;
    // Twelve special numbers plus the issue and draw-text columns.
    QCOMPARE(page.model()->columnCount(), 12 + 2);
    QCOMPARE(header(page, 12), QStringLiteral("12"));
    QCOMPARE(page.cb_f_fq->currentText(), QStringLiteral("2"));
    // The columns are made square, as wide as the header is tall, once the layout has settled; the
    // comparison retries until then.
    QTRY_COMPARE(page.sg_fqyltb->columnWidth(1), page.sg_fqyltb->horizontalHeader()->height());
    // Here selection_row() marks a footer that starts with the issue caption, so left clicks pick
    // nothing and a right click opens the view menu.
    const int footer = page.model()->selection_row();
    QCOMPARE(cell_text(page, footer, 0), QStringLiteral("期号"));
    QCOMPARE(cell_text(page, footer + 1, 0), QStringLiteral("出现次数"));
    QCOMPARE(cell_text(page, footer + 1, 2), QStringLiteral("2"));
    pick(page, {2});
    QVERIFY(page.model()->picks().empty());
    click(page, Qt::RightButton, footer, 2);
    QVERIFY(!w.pm2->isVisible());
    QVERIFY(w.pm1->isVisible());
    w.pm1->hide();
}

void TrendAnalysisWindowTest::paintedColours() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    MainOmissionPage& page = *w.zhyltb;

    // A miss shows its count as text on the part background.
    const QImage miss = painted(page, 0, 2);  // 02 not in the first draw: "1"
    QCOMPARE(miss.pixelColor(1, 1), kFirstPart);
    QVERIFY(has_colour(miss, QColor(53, 96, 142)));

    // A hit is drawn as a ball: the corner keeps the background and the centre does not.
    const QImage hit = painted(page, 0, 1);  // 01 in the first draw: a masked ball
    QCOMPARE(hit.pixelColor(0, 0), kFirstPart);
    QVERIFY(hit.pixelColor(hit.width() / 2, hit.height() / 2) != kFirstPart);

    // Statistics rows alternate; with six draws "出现次数" stands in grid row 8.
    const int count_row = page.model()->selection_row() + 1;
    QCOMPARE(painted(page, count_row, 3).pixelColor(1, 1), QColor(236, 176, 240));
    QCOMPARE(painted(page, count_row + 1, 3).pixelColor(1, 1), QColor(176, 240, 182));
    QCOMPARE(painted(page, count_row, 0).pixelColor(1, 1), QColor(236, 176, 240));

    // Issue column blue on white, draw text green on white.
    const QImage issue = painted(page, 0, 0);
    QCOMPARE(issue.pixelColor(1, 1), QColor(Qt::white));
    QVERIFY(has_colour(issue, QColor(0, 0, 255)));
    QVERIFY(has_colour(painted(page, 0, 36), QColor(0, 128, 0)));

    // The selection row: white, a picked number as a ball with a white number.
    const int sel = page.model()->selection_row();
    QCOMPARE(painted(page, sel, 5).pixelColor(1, 1), QColor(Qt::white));
    const QImage before = painted(page, sel, 5);
    pick(page, {5});
    const QImage after = painted(page, sel, 5);
    QVERIFY(after != before);
    QCOMPARE(after.pixelColor(0, 0), QColor(Qt::white));

    const QImage head = page.sg_zhyltb->horizontalHeader()->grab().toImage();
    QCOMPARE(head.pixelColor(3, 2), QColor(255, 203, 179));
}

void TrendAnalysisWindowTest::displayModes_data() {
    QTest::addColumn<int>("mode");
    // Ball modes keep the background in the corners, and modes with "数字" print the number.
    QTest::addColumn<bool>("round");        // the corners keep the background
    QTest::addColumn<bool>("with_number");  // the number is drawn on the ball
    QTest::newRow("球+数字") << 0 << true << true;
    QTest::newRow("球") << 1 << true << false;
    QTest::newRow("方块+数字") << 2 << false << true;
    QTest::newRow("方块") << 3 << false << false;
}

void TrendAnalysisWindowTest::displayModes() {
    QFETCH(int, mode);
    QFETCH(bool, round);
    QFETCH(bool, with_number);
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    MainOmissionPage& page = *w.zhyltb;
    // Display modes are indexed 0..3 in the order of the data rows.
    w.n_display_modes[static_cast<std::size_t>(mode)]->trigger();
    QCOMPARE(static_cast<int>(w.display_mode), mode);
    QVERIFY(w.n_display_modes[static_cast<std::size_t>(mode)]->isChecked());

    const QImage hit = painted(page, 0, 1);
    QCOMPARE(hit.pixelColor(0, 0) == kFirstPart, round);
    // The same ball without its number, drawn by hand in this mode's strip.
    QImage bare(hit.size(), QImage::Format_RGB32);
    {
        QPainter p(&bare);
        p.fillRect(bare.rect(), kFirstPart);
        draw_ball(p, bare.rect(), round ? 2 : 1, 0, w.balls());
    }
    QCOMPARE(hit.convertToFormat(QImage::Format_RGB32) != bare, with_number);
    QVERIFY(has_colour(painted(page, 0, 2), QColor(53, 96, 142)));  // misses keep their text
}

void TrendAnalysisWindowTest::scrollTimerStopsOnAnotherPage() {
    AppFixture f;
    // 80 draws give the grid enough rows to scroll.
    many_draws(f, 80);
    Tf_fxd w(f.ctx);
    show_trend(w);
    QScrollBar* bar = w.zhyltb->sg_zhyltb->verticalScrollBar();
    QVERIFY(bar->maximum() > 10);
    bar->setValue(5);
    w.n_speeds[3]->trigger();
    // A speed choice does not start scrolling; the stop command stays checked.
    QVERIFY(w.n_stopscroll->isChecked());
    w.n_startscroll->trigger();
    QVERIFY(w.scrolling(w.ts_zhyltb));
    QTRY_VERIFY(bar->value() > 5);

    w.n_stopscroll->trigger();
    QVERIFY(!w.scrolling(w.ts_zhyltb));
    // Reversing the direction makes the next run scroll up from where it stopped.
    w.n_scrollup->trigger();
    const int top = bar->value();
    w.n_startscroll->trigger();
    QTRY_VERIFY(bar->value() < top);

    // Leaving the page stops its timer after a while, so the check retries; at the moment of
    // switching the start command is still checked.
    w.pc_redfxd->setCurrentWidget(w.ts_hns);
    QVERIFY(w.n_startscroll->isChecked());
    QTRY_VERIFY(!w.scrolling(w.ts_zhyltb));
    QVERIFY(w.n_stopscroll->isChecked());

    // Hiding the window stops scrolling too.
    w.pc_redfxd->setCurrentWidget(w.ts_zhyltb);
    w.n_startscroll->trigger();
    // Unlike switching pages, hiding the window stops scrolling at once.
    w.hide();
    QVERIFY(!w.scrolling(w.ts_zhyltb));
    QVERIFY(w.n_stopscroll->isChecked());
}

void TrendAnalysisWindowTest::rightClickElsewhereOpensTheViewMenu() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    // Row 2 holds a draw, not the selection row, so the view menu opens instead of the selection
    // menu.
    click(*w.zhyltb, Qt::RightButton, 2, 3);
    QVERIFY(w.pm1->isVisible());
    QVERIFY(!w.pm2->isVisible());
    w.pm1->hide();
    QStringList items;
    for (const QAction* a : w.pm1->actions())
        if (!a->isSeparator()) items << a->text();
    QCOMPARE(items,
             texts({"显示模式", "开始滚动", "停止滚动", "滚动方向", "滚动速度", "过滤条件"}));
    QSignalSpy asked(&w, &Tf_fxd::filter_conditions_requested);
    w.n_filtercond->trigger();
    QCOMPARE(asked.size(), 1);
    // A display mode refreshes the table, keeping the picks.
    pick(*w.zhyltb, {7});
    // Switching the display mode refreshes the table but keeps the picks.
    w.n_display_modes[2]->trigger();
    QCOMPARE(w.zhyltb->model()->picks(), std::vector<int>{7});
}

void TrendAnalysisWindowTest::crossHairErasesItsLastPair() {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    const QImage blank = image;
    // Each channel is inverted as 255 minus its value: 10, 20, 30 become 245, 235, 225.
    const QColor inverted(245, 235, 225);
    CrossHair hair;
    hair.move(image, {4, 6});
    QCOMPARE(image.pixelColor(4, 0), inverted);
    QCOMPARE(image.pixelColor(4, 1), QColor(10, 20, 30));  // dotted
    QCOMPARE(image.pixelColor(0, 6), inverted);
    QCOMPARE(image.pixelColor(12, 6), inverted);

    // The second move inverts the first pair again, which erases it, so only the new pair differs
    // from the blank image.
    hair.move(image, {9, 3});
    QImage only_second = blank;
    CrossHair::draw_pair(only_second, {9, 3});
    QCOMPARE(image, only_second);
    QCOMPARE(hair.last(), QPoint(9, 3));

    // After a repaint the next move erases nothing.
    hair.reset();
    QImage repainted = blank;
    hair.move(repainted, {2, 2});
    QImage only_third = blank;
    CrossHair::draw_pair(only_third, {2, 2});
    QCOMPARE(repainted, only_third);
}

void TrendAnalysisWindowTest::screenshotsOfTheTables() {
    AppFixture f;
    shipped_draws(f);
    Tf_fxd w(f.ctx);
    w.resize(1280, 760);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Five picks show the picked balls in every mode's shot.
    pick(*w.zhyltb, {3, 11, 18, 26, 34});
    const char* modes[] = {"ball_number", "ball", "block_number", "block"};
    for (int m = 0; m < 4; ++m) {
        w.n_display_modes[static_cast<std::size_t>(m)]->trigger();
        screenshot(w, QStringLiteral("trend_main_%1.png").arg(QString::fromLatin1(modes[m])));
    }
    // Ball mode with both kinds shown, in prime/composite order, then the special table with only
    // odd numbers, then the tail table with picks, in block mode with both kinds.
    w.n_display_modes[0]->trigger();
    w.zhyltb->rb_show_zhspec->click();
    w.zhyltb->cb_sortaccofq->setCurrentText(QStringLiteral("按质合"));
    screenshot(w, QStringLiteral("trend_main_both_prime.png"));
    w.pc_redfxd->setCurrentWidget(w.ts_fqyltb);
    screenshot(w, QStringLiteral("trend_special.png"));
    w.fqyltb->cb_f_specshow->setCurrentText(QStringLiteral("显示奇数号"));
    screenshot(w, QStringLiteral("trend_special_odd.png"));
    w.pc_redfxd->setCurrentWidget(w.ts_ws_zqyltb);
    pick(*w.ws_zqyltb, {2, 5});
    screenshot(w, QStringLiteral("trend_tail.png"));
    w.n_display_modes[3]->trigger();
    w.ws_zqyltb->rb_ws_show_zhspec->click();
    screenshot(w, QStringLiteral("trend_tail_block_both.png"));
}

QTEST_MAIN(TrendAnalysisWindowTest)
#include "test_trend_analysis_window.moc"
