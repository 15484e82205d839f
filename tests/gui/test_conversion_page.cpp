// "转换法杀号" of the trend analysis window: the conversion table of an indicator, the values
// that give wanted conversions, the column export, the kill run with its verdicts, stopping it,
// and the ranges it refuses.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>
#include <vector>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/trends/predict_draw.h"
#include "gui/views/conversion_page.h"
#include "gui/views/trend_analysis_window.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/recording_opener.h"
#include "tests/gui/support/trend_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// Exercises the conversion page inside the trend analysis window through its public widgets. Each
// test builds its own AppFixture with a draw history, creates the window, switches to the
// conversion tab, then drives combo boxes and buttons with QTest and compares the grids' models
// cell by cell. The fixture's prompter both supplies answers, such as save paths, and records
// every message, so refusals and errors are checked as exact texts. Kill runs are observed through
// the page's progress_observer hook, which the stop and history tests use to cancel the run or
// change data while it is running.
ConversionPage* open_page(Tf_fxd& w) {
    w.pc_redfxd->setCurrentWidget(w.ts_zhb);
    return qobject_cast<ConversionPage*>(w.content_of(w.ts_zhb));
}

// Reads the display role as text; an index outside the model is invalid and yields an empty
// string, which the expected rows use for blank cells.
QString cell(const QAbstractItemModel& m, int row, int column) {
    return m.index(row, column).data().toString();
}

using Texts = std::vector<const char*>;

// Expected rows are written as UTF-8 char literals so that Chinese headings and verdicts compare
// equal to the QString data of the models.
QStringList texts(const Texts& words) {
    QStringList out;
    for (const char* w : words)
        out << QString::fromUtf8(w);
    return out;
}

// Returns every column; the conversion table has 203 columns, so callers take only the leading
// cells with mid().
QStringList row_of(const QAbstractItemModel& m, int row) {
    QStringList out;
    for (int c = 0; c < m.columnCount(); ++c)
        out << cell(m, row, c);
    return out;
}

// 超级大乐透 draws whose first main numbers are the given series.
void first_numbers(AppFixture& f, const std::vector<int>& series) {
    // Lottery types are written before the history so that the workspace has them when it opens.
    f.write_types(AppFixture::shipped_types());
    std::vector<DrawRecord> draws;
    // Periods count up from 2009001; with a = 1 the main numbers are 01 11 16 21 26, and the bonus
    // numbers are always 1 and 2, which shows as "01 02 " in the kill grids.
    for (std::size_t i = 0; i < series.size(); ++i) {
        const int a = series[i];
        draws.push_back(AppFixture::draw(2009001 + static_cast<int>(i),
                                         {a, a + 10, a + 15, a + 20, a + 25, 1, 2}));
    }
    f.write_history(0, draws);
    QVERIFY(f.ws.open());
}

// The directory macro is a string literal, so it joins "/" at compile time. mkpath creates the
// directory when it is missing, and grab() renders the window into the saved image.
void screenshot(QWidget& w, const QString& name) {
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/") + name));
}

}  // namespace

// QTEST_MAIN runs each private slot as a separate test. Every slot builds its own fixture and
// window, so no state carries over between them.
class ConversionPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableShowsTheIndicatorAndItsConversions();
    void wantedConversionsGiveTheirValues();
    void exportWritesTheChosenColumn();
    void analysisOpensOnTheIndicator();
    void killRunJudgesEveryDraw();
    void killRunCanBeStopped();
    void killRunShowsTheHistoryItWasStartedOn();
    void refusedRangesLeaveTheKillPageEmpty();
    void screenshots();
};

void ConversionPageTest::tableShowsTheIndicatorAndItsConversions() {
    AppFixture f;
    six_draws(f);  // 主号一: 1, 3, 7, 1, 10, 6
    Tf_fxd w(f.ctx);
    show_trend(w);
    ConversionPage* page = open_page(w);
    QVERIFY(page);
    QCOMPARE(page->pc_zhb->tabText(0), QStringLiteral("转换表"));
    QCOMPARE(page->pc_zhb->tabText(1), QStringLiteral("转换法杀号"));
    // Checks that the indicator list holds 42 entries and the column combo holds 201.
    QCOMPARE(page->cb_zhb1_zb->count(), 42);
    QVERIFY(page->cb_zhb1_zb->currentText().startsWith(QStringLiteral("z_num1 ")));
    QCOMPARE(page->cb_zhb1_dc->currentText(), QStringLiteral("转换1"));
    QCOMPARE(page->cb_zhb1_dc->count(), 201);

    const QAbstractItemModel& m = *page->sg_zhb1->model();
    QCOMPARE(m.rowCount(), 6);
    // The first three columns are the period, the drawn numbers and the indicator value; they are
    // followed by 200 conversion columns, so header 202 is the last conversion.
    QCOMPARE(m.columnCount(), 3 + 200);
    QCOMPARE(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("主号一"));
    QCOMPARE(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("转换1"));
    QCOMPARE(m.headerData(202, Qt::Horizontal).toString(), QStringLiteral("转换200"));
    // Conversion 1 counts the different values since the draw's value was last seen; conversion
    // 2 does the same on conversion 1 (the 2 repeats at once: 0).
    const Texts expected[] = {
        {"2009001", "01 05 12 23 35 -02 11 ", "1", "0", "0", "0"},
        {"2009002", "03 05 15 22 30 -01 12 ", "3", "1", "1", "1"},
        {"2009003", "07 09 12 28 33 -02 07 ", "7", "2", "2", "2"},
        {"2009004", "01 02 03 04 05 -03 04 ", "1", "2", "0", "2"},
        {"2009005", "10 11 20 21 31 -05 06 ", "10", "3", "3", "3"},
        {"2009006", "06 12 18 24 30 -07 08 ", "6", "4", "4", "4"},
    };
    // Traced for conversion 1: the 10 in row 5 is new, and the four distinct values 1, 3 and 7
    // before it give 3; the new 6 gives 4. Conversion 2 on the series 0, 1, 2, 2, 3, 4 gives 3 and
    // 4 for the same reason, and the first draw has nothing before it, so it gives 0.
    for (int r = 0; r < 6; ++r)
        QCOMPARE(row_of(m, r).mid(0, 6), texts(expected[r]));
    // The last row is selected, in the first conversion.
    QCOMPARE(page->sg_zhb1->currentIndex(), m.index(5, 3));

    // Colours differ by column: the period, the numbers and the indicator each have their own
    // foreground, and conversion cells are black on white under a tinted header.
    const QColor purple(223, 95, 245);
    QCOMPARE(m.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(172, 253, 186));
    QCOMPARE(m.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    QCOMPARE(m.index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(m.index(0, 2).data(Qt::ForegroundRole).value<QColor>(), purple);
    QCOMPARE(m.index(0, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    QCOMPARE(m.index(0, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    QCOMPARE(m.headerData(3, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
             QColor(255, 203, 179));

    // Another indicator rebuilds the table; the predict draw shows after "刷新".
    page->cb_zhb1_zb->setCurrentIndex(13);  // z_jsgs 奇数个数
    // Changing the indicator rebuilds the headers and values at once, without a refresh.
    QCOMPARE(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("奇数个数"));
    QCOMPARE(cell(m, 3, 2), QStringLiteral("3"));  // 01 03 05
    // An empty result from import_predict_draw is taken as success. The table does not pick up the
    // new draw until the refresh button is clicked.
    QVERIFY(import_predict_draw(f.ws.s_dm, f.ws.cur, {2, 4, 6, 8, 10}).empty());
    QTest::mouseClick(page->b_zhb1_sx, Qt::LeftButton);
    // The refresh appends a 预测区 row. 2, 4, 6, 8 and 10 are all even, so its odd count is 0, and
    // the selection moves to this new last row.
    QCOMPARE(m.rowCount(), 7);
    QCOMPARE(cell(m, 6, 0), QStringLiteral("预测区"));
    QCOMPARE(cell(m, 6, 2), QStringLiteral("0"));
    QCOMPARE(page->sg_zhb1->currentIndex(), m.index(6, 3));
}

void ConversionPageTest::wantedConversionsGiveTheirValues() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    ConversionPage* page = open_page(w);
    QVERIFY(page);
    // After 1, 3, 7, 1, 10, 6 the next value's conversion 1 is 0 for 6, 1 for 10, 2 for 1, 3 for
    // 7, 4 for 3, and 5 for any new value; no value gives 9.
    struct Case {
        const char* column;
        const char* wanted;
        const char* values;
    };
    // Wanted values may be separated by spaces, repeated spaces or a tab. Results keep the order
    // of the request and end with a space, 5 gives 0 (a value absent from the history), and 9 adds
    // nothing, so a request for only 9 gives empty text. For 指标值 each value maps to itself.
    const Case cases[] = {
        {"转换1", "0 2  4\t5 9", "6 1 3 0 "},
        {"转换1", "9", ""},
        {"指标值", "3 7", "3 7 "},
        {"转换2", "0", "3 "},  // conversion 1 of 3 is 4, the last row's conversion 1
    };
    // The column is chosen before the text is set and 计算 is clicked, so each case computes against
    // its own column.
    for (const Case& c : cases) {
        page->cb_zhb1_dc->setCurrentText(QString::fromUtf8(c.column));
        page->e_zhb1_ycqqz->setText(QString::fromUtf8(c.wanted));
        QTest::mouseClick(page->b_zhb1_js, Qt::LeftButton);
        QCOMPARE(page->e_zhb1_zbqz->text(), QString::fromUtf8(c.values));
    }
    // An empty result is not an error, so none of the cases prompts.
    QVERIFY(f.prompter.messages().isEmpty());

    // Words that are not whole numbers are named and change nothing.
    for (const char* bad : {"1 a", "2.5", ""}) {
        // The result field is pre-filled so the test can show that a refused input leaves it
        // untouched.
        page->e_zhb1_zbqz->setText(QStringLiteral("1 "));
        page->e_zhb1_ycqqz->setText(QString::fromUtf8(bad));
        QTest::mouseClick(page->b_zhb1_js, Qt::LeftButton);
        QCOMPARE(page->e_zhb1_zbqz->text(), QStringLiteral("1 "));
    }
    // There is one message for each bad input: the first word that is not an integer is named, and
    // empty input asks for a value instead.
    const QStringList said = f.prompter.messages();
    QCOMPARE(said.size(), 3);
    QVERIFY(said[0].contains(QStringLiteral("“a”不是整数")));
    QVERIFY(said[1].contains(QStringLiteral("“2.5”不是整数")));
    QVERIFY(said[2].contains(QStringLiteral("请输入预测期的取值")));
}

void ConversionPageTest::exportWritesTheChosenColumn() {
    AppFixture f;
    six_draws(f);
    // The predict draw is imported before the window exists, so the export includes it as 预测区.
    QVERIFY(import_predict_draw(f.ws.s_dm, f.ws.cur, {1, 2, 3, 4, 5}).empty());
    Tf_fxd w(f.ctx);
    show_trend(w);
    ConversionPage* page = open_page(w);
    QVERIFY(page);
    page->cb_zhb1_dc->setCurrentText(QStringLiteral("转换2"));
    const std::filesystem::path file = f.dir() / "conv";
    // The prompter's queue supplies the save path. The path has no extension, and the file is then
    // read back as conv.txt.
    f.prompter.files << QString::fromStdU16String(file.u16string());
    QTest::mouseClick(page->b_zhb1_dc, Qt::LeftButton);
    const ScriptedPrompter::Shown& asked = f.prompter.shown.back();
    QCOMPARE(asked.kind, QStringLiteral("save"));
    QCOMPARE(asked.title, QStringLiteral("导出转换结果"));
    // The filter is given as description|pattern.
    QCOMPARE(asked.text, QStringLiteral("转换结果(*.txt)|*.txt"));
    // The predict draw's 1 came two different values ago: conversion 1 is 2, and 2 was last
    // seen before the 4 and the 3 of conversion 1: conversion 2 is 2.
    const std::optional<std::string> bytes = read_file_bytes(f.dir() / "conv.txt");
    QVERIFY(bytes);
    // The file is GBK-encoded with CRLF line ends, with the period and the value separated by four
    // spaces. The rows repeat conversion 2 of the table: 0, 1, 2, 0, 3, 4.
    QCOMPARE(*bytes, utf8_to_gbk("2009001    0\r\n2009002    1\r\n2009003    2\r\n2009004    0\r\n"
                                 "2009005    3\r\n2009006    4\r\n预测区    2\r\n"));

    // A file that cannot be written is reported; nothing is cancelled silently.
    f.prompter.files << QString::fromStdU16String((f.dir() / "missing" / "x.txt").u16string());
    // The parent directory does not exist, so the write fails and a message is shown instead of a
    // silent return.
    QTest::mouseClick(page->b_zhb1_dc, Qt::LeftButton);
    QCOMPARE(f.prompter.messages().size(), 1);
    QVERIFY(f.prompter.messages()[0].startsWith(QStringLiteral("无法写入文件：")));
}

void ConversionPageTest::analysisOpensOnTheIndicator() {
    AppFixture f;
    six_draws(f);
    RecordingOpener opener;
    // Analysis requests go to the context's opener, which records the expression, caption and
    // range of each request.
    f.ctx.analysis = &opener;
    Tf_fxd w(f.ctx);
    show_trend(w);
    ConversionPage* page = open_page(w);
    QVERIFY(page);
    page->cb_zhb1_zb->setCurrentIndex(8);  // xh51 极和
    // The expression is the indicator's code, the caption is its name, and no range is passed.
    QTest::mouseClick(page->b_zhb1_zbpx, Qt::LeftButton);
    QCOMPARE(opener.analysed.size(), 1);
    QCOMPARE(opener.analysed[0].expression, QStringLiteral("xh51"));
    QCOMPARE(opener.analysed[0].caption, QStringLiteral("极和"));
    QVERIFY(!opener.analysed[0].range);

    // A double click on a conversion picks its column as well; the draw's columns do nothing.
    QTableView* grid = page->sg_zhb1;
    // Column 3 is conversion 1, so column 5 is conversion 3.
    const QModelIndex conversion3 = grid->model()->index(2, 5);
    // Scrolling first puts the cell inside the viewport, so its visual rectangle is a real click
    // point.
    grid->scrollTo(conversion3);
    const QPoint at = grid->visualRect(conversion3).center();
    // The single click comes first, as in a real double click, and selects the cell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(page->cb_zhb1_dc->currentText(), QStringLiteral("转换3"));
    QCOMPARE(opener.analysed.size(), 2);
    QCOMPARE(opener.analysed[1].expression, QStringLiteral("xh51"));
    // The signal is emitted directly for the indicator column; only conversion columns open an
    // analysis.
    Q_EMIT grid->doubleClicked(grid->model()->index(2, 2));
    QCOMPARE(opener.analysed.size(), 2);
}

void ConversionPageTest::killRunJudgesEveryDraw() {
    AppFixture f;
    // 主号一 1, 2, 1, 2, 1, 2, 5, 5: conversion 1 is 0, 1, 1, 1, 1, 1, 2, 0. The run of 1s is two
    // long at the third draw (普杀 of 2, the value that would give 1 next) and three long at the
    // fourth (绝杀 of 1); both kills miss. Longer runs kill nothing.
    first_numbers(f, {1, 2, 1, 2, 1, 2, 5, 5});
    // The predict draw becomes the target of the last kill, shown in the 预测期 row.
    QVERIFY(import_predict_draw(f.ws.s_dm, f.ws.cur, {3, 4, 5, 6, 7}).empty());
    Tf_fxd w(f.ctx);
    show_trend(w);
    ConversionPage* page = open_page(w);
    QVERIFY(page);
    // The kill tab's defaults are checked before anything is changed: the whole range up to the
    // predict draw, levels 1 to 50, and column widths up to 1200.
    page->pc_zhb->setCurrentWidget(page->ts_zhb1sh);
    QCOMPARE(page->cb_zhb1sh_qsfrom->currentText(), QStringLiteral("2009001"));
    QCOMPARE(page->cb_zhb1sh_qsto->currentText(), QStringLiteral("预测区"));
    QCOMPARE(page->cb_zhb1sh_param1->currentText(), QStringLiteral("1"));
    QCOMPARE(page->cb_zhb1sh_param2->currentText(), QStringLiteral("50"));
    QCOMPARE(page->cb_zhb1sh_shwidth->currentText(), QStringLiteral("500"));
    QCOMPARE(page->cb_zhb1sh_shwidth->itemText(page->cb_zhb1sh_shwidth->count() - 1),
             QStringLiteral("1200"));
    // The second level is lowered from 50 to 1 for this run.
    page->cb_zhb1sh_param2->setCurrentText(QStringLiteral("1"));
    QTest::mouseClick(page->Button55, Qt::LeftButton);

    // The predict draw is the draw the last kill is for, not a row of the range.
    const QAbstractItemModel& t = *page->sg_zhb1sh->model();
    QCOMPARE(t.rowCount(), 8);
    QCOMPARE(t.headerData(2, Qt::Horizontal).toString(), QStringLiteral("副号"));
    // The table adds a 副号 column. For 2009004 the value 2 has conversion 1 of 1, the third 1 in
    // the run 0, 1, 1, 1.
    QCOMPARE(row_of(t, 3).mid(0, 5), texts({"2009004", "02 12 17 22 27 ", "01 02 ", "2", "1"}));

    const QAbstractItemModel& m = *page->sg_shaccozhb1->model();
    QCOMPARE(m.columnCount(), 7);
    // Two extra rows follow the draws: the predict draw's kill and the accuracy.
    QCOMPARE(m.rowCount(), 8 + 2);
    const QStringList headings =
        texts({"期数", "开奖号", "副号", "主号一", "杀号", "是否正确", "杀号位置"});
    for (int c = 0; c < 7; ++c)
        QCOMPARE(m.headerData(c, Qt::Horizontal).toString(), headings[c]);
    // Labels stay in place even when their lists are empty.
    const char* none = "绝杀：普杀：";
    const char* nowhere = "绝杀位置：普杀位置：";
    const char* ok = "正确";
    // The first draw has no verdict. 2009004 draws the 2 that its 普杀 removed, and 2009005 draws
    // the 1 that its 绝杀 removed, so both rows have an empty 是否正确.
    const Texts rows[] = {
        {"2009001", "01 11 16 21 26 ", "01 02 ", "1", "", "", ""},
        {"2009002", "02 12 17 22 27 ", "01 02 ", "2", none, ok, nowhere},
        {"2009003", "01 11 16 21 26 ", "01 02 ", "1", none, ok, nowhere},
        {"2009004", "02 12 17 22 27 ", "01 02 ", "2", "绝杀：普杀：2(1),", "",
         "绝杀位置：普杀位置：1,"},
        {"2009005", "01 11 16 21 26 ", "01 02 ", "1", "绝杀：1(1),普杀：", "",
         "绝杀位置：1,普杀位置："},
        {"2009006", "02 12 17 22 27 ", "01 02 ", "2", none, ok, nowhere},
        {"2009007", "05 15 20 25 30 ", "01 02 ", "5", none, ok, nowhere},
        {"2009008", "05 15 20 25 30 ", "01 02 ", "5", none, ok, nowhere},
        {"预测期", "", "", "", none, "", nowhere},
        {"正确率", "71%", "", "", "", "", ""},  // 5 of the 7 judged draws
    };
    for (int r = 0; r < 10; ++r)
        QCOMPARE(row_of(m, r), texts(rows[r]));
    const QColor green(139, 248, 145);
    // Correct rows are green across all columns; missed rows stay white.
    for (int c = 0; c < 7; ++c) {
        QCOMPARE(m.index(1, c).data(Qt::BackgroundRole).value<QColor>(), green);
        QCOMPARE(m.index(3, c).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    }
    QCOMPARE(m.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    QCOMPARE(m.index(1, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(223, 95, 245));
    // A finished run leaves the progress bar at its maximum.
    QCOMPARE(page->pb_zhb1sh->value(), page->pb_zhb1sh->maximum());
    QCOMPARE(page->sg_shaccozhb1->currentIndex(), m.index(8, 4));  // the coming draw's kill

    // The kill columns take the chosen width.
    QCOMPARE(page->sg_shaccozhb1->columnWidth(4), 500);
    page->cb_zhb1sh_shwidth->setCurrentText(QStringLiteral("800"));
    QCOMPARE(page->sg_shaccozhb1->columnWidth(4), 800);
    QCOMPARE(page->sg_shaccozhb1->columnWidth(6), 800);
}

void ConversionPageTest::killRunCanBeStopped() {
    AppFixture f;
    // 300 draws give the run enough progress steps to reach the tenth call.
    many_draws(f, 300);
    Tf_fxd w(f.ctx);
    show_trend(w);
    ConversionPage* page = open_page(w);
    QVERIFY(page);
    page->pc_zhb->setCurrentWidget(page->ts_zhb1sh);
    int asked = 0;
    // The observer is called with the dialog at each progress step; cancelling on the tenth stops
    // the run midway.
    page->progress_observer = [&](QProgressDialog& p) {
        if (++asked == 10) p.cancel();
    };
    QTest::mouseClick(page->Button55, Qt::LeftButton);
    QCOMPARE(asked, 10);
    // A stopped run shows no rows, resets the bar and enables the start button again.
    QCOMPARE(page->sg_shaccozhb1->model()->rowCount(), 0);
    QCOMPARE(page->pb_zhb1sh->value(), 0);
    QVERIFY(page->Button55->isEnabled());

    // A finished run stays when the next one is stopped.
    page->progress_observer = {};
    // Clearing the hook lets the run finish: 300 draws plus the predict and accuracy rows give
    // 302.
    QTest::mouseClick(page->Button55, Qt::LeftButton);
    QCOMPARE(page->sg_shaccozhb1->model()->rowCount(), 302);
    // Row 301 is the accuracy row, and its second cell holds the percentage.
    const QString percent = cell(*page->sg_shaccozhb1->model(), 301, 1);
    QVERIFY(percent.endsWith(QLatin1Char('%')));
    asked = 0;
    // Cancelling at the first step must leave the previous result, including its percentage,
    // unchanged.
    page->progress_observer = [&](QProgressDialog& p) {
        ++asked;
        p.cancel();
    };
    QTest::mouseClick(page->Button55, Qt::LeftButton);
    QCOMPARE(asked, 1);
    QCOMPARE(page->sg_shaccozhb1->model()->rowCount(), 302);
    QCOMPARE(cell(*page->sg_shaccozhb1->model(), 301, 1), percent);
}

// The run lets events through; the progress dialog blocks every window, and what the grids show
// is the history the run started on even if it changes meanwhile.
void ConversionPageTest::killRunShowsTheHistoryItWasStartedOn() {
    AppFixture f;
    many_draws(f, 300);
    Tf_fxd w(f.ctx);
    show_trend(w);
    ConversionPage* page = open_page(w);
    QVERIFY(page);
    page->pc_zhb->setCurrentWidget(page->ts_zhb1sh);
    const Texts first = {"2009001", "01 02 03 04 05 ", "01 02 "};
    const Texts last = {"2009300", "21 22 23 24 25 ", "03 04 "};
    // The reference lets the observer change the workspace's history while the run is going.
    t_s_dm& store = f.ws.s_dm;
    int asked = 0;
    page->progress_observer = [&](QProgressDialog& p) {
        // Only the first call checks modality and changes the data; later calls return at once.
        if (++asked > 1) return;
        QCOMPARE(p.windowModality(), Qt::ApplicationModal);
        // Records are numbered from 1 to record_count. Here the first two fields of every record
        // are changed.
        for (int n = 1; n <= store.record_count(); ++n) {
            store.record_for_write(n)[0] += 1000;
            store.record_for_write(n)[1] = 33;
        }
    };
    QTest::mouseClick(page->Button55, Qt::LeftButton);
    // More than one call shows that the run kept going after the change.
    QVERIFY(asked > 1);
    const QAbstractItemModel& m = *page->sg_shaccozhb1->model();
    QCOMPARE(m.rowCount(), 302);
    // The first and last draws (row 299 is 2009300) and the table still show the values from
    // before the change.
    QCOMPARE(row_of(m, 0).mid(0, 3), texts(first));
    QCOMPARE(row_of(m, 299).mid(0, 3), texts(last));
    const QAbstractItemModel& table = *page->sg_zhb1sh->model();
    QCOMPARE(row_of(table, 0).mid(0, 3), texts(first));
}

void ConversionPageTest::refusedRangesLeaveTheKillPageEmpty() {
    AppFixture f;
    six_draws(f);
    QVERIFY(import_predict_draw(f.ws.s_dm, f.ws.cur, {1, 2, 3, 4, 5}).empty());
    Tf_fxd w(f.ctx);
    show_trend(w);
    ConversionPage* page = open_page(w);
    QVERIFY(page);
    page->pc_zhb->setCurrentWidget(page->ts_zhb1sh);
    struct Case {
        int from;
        int to;
        const char* first_level;
        const char* last_level;
        const char* message;
    };
    // With six draws, indices 0 to 5 are drawn periods and 6 is the predict draw, so 6 to 6 holds
    // no drawn period. 60 against 50 puts the levels the wrong way round.
    const Case cases[] = {
        {4, 2, "1", "50", "转换表使用范围的起始期在结束期之后，请重新选择。"},
        {6, 6, "1", "50", "转换表使用范围内没有已开奖的期号。"},  // only the predict draw
        {0, 5, "60", "50", "分析期数的起始值大于结束值，请重新选择。"},
    };
    for (const Case& c : cases) {
        // Each case first runs a valid range over all six draws, so the refusal is seen to empty
        // grids that were filled.
        page->cb_zhb1sh_qsfrom->setCurrentIndex(0);
        page->cb_zhb1sh_qsto->setCurrentIndex(5);
        page->cb_zhb1sh_param1->setCurrentText(QStringLiteral("1"));
        page->cb_zhb1sh_param2->setCurrentText(QStringLiteral("50"));
        QTest::mouseClick(page->Button55, Qt::LeftButton);
        QCOMPARE(page->sg_shaccozhb1->model()->rowCount(), 6 + 2);
        QCOMPARE(page->sg_zhb1sh->model()->rowCount(), 6);

        page->cb_zhb1sh_qsfrom->setCurrentIndex(c.from);
        page->cb_zhb1sh_qsto->setCurrentIndex(c.to);
        page->cb_zhb1sh_param1->setCurrentText(QString::fromUtf8(c.first_level));
        page->cb_zhb1sh_param2->setCurrentText(QString::fromUtf8(c.last_level));
        // Clearing the record leaves only the refusal's own message to compare.
        f.prompter.shown.clear();
        QTest::mouseClick(page->Button55, Qt::LeftButton);
        QCOMPARE(f.prompter.messages(), QStringList{QString::fromUtf8(c.message)});
        // A refused run empties both grids instead of keeping the earlier result.
        QCOMPARE(page->sg_shaccozhb1->model()->rowCount(), 0);
        QCOMPARE(page->sg_zhb1sh->model()->rowCount(), 0);
    }

    // Turning the range upside down is pointed out as it happens.
    f.prompter.shown.clear();
    page->cb_zhb1sh_qsfrom->setCurrentIndex(3);
    page->cb_zhb1sh_qsto->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which fires only on user choice, so the signal is
    // emitted by hand to trigger the check.
    Q_EMIT page->cb_zhb1sh_qsto->activated(1);
    QCOMPARE(f.prompter.messages(),
             QStringList{QStringLiteral("转换表使用范围的起始期在结束期之后，请重新选择。")});

    // A range within the history counts its conversions from its own first draw.
    page->cb_zhb1sh_qsfrom->setCurrentIndex(2);
    page->cb_zhb1sh_qsto->setCurrentIndex(5);
    // The level is reset because the last case left 60 in it.
    page->cb_zhb1sh_param1->setCurrentText(QStringLiteral("1"));
    QTest::mouseClick(page->Button55, Qt::LeftButton);
    const QAbstractItemModel& t = *page->sg_zhb1sh->model();
    QCOMPARE(t.rowCount(), 4);
    // Counted from its own start, 7 is the range's first value, so its conversion is 0; over the
    // full history it would be 2.
    QCOMPARE(row_of(t, 0).mid(0, 5), texts({"2009003", "07 09 12 28 33 ", "02 07 ", "7", "0"}));
    QCOMPARE(cell(t, 1, 4), QStringLiteral("1"));  // 1: one value (7) since the range began
}

void ConversionPageTest::screenshots() {
    AppFixture f;
    shipped_draws(f);
    Tf_fxd w(f.ctx);
    // A fixed size keeps the saved images comparable between runs.
    w.resize(1280, 760);
    w.show();
    // The window must be exposed before grab() renders it.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ConversionPage* page = open_page(w);
    QVERIFY(page);
    QCOMPARE(page->sg_zhb1->model()->rowCount(), f.ws.s_dm.record_count());
    screenshot(w, QStringLiteral("conversion_table.png"));
    page->pc_zhb->setCurrentWidget(page->ts_zhb1sh);
    // The kill tab has its own indicator combo, separate from the table's.
    page->cb_zhb1sh_zb->setCurrentIndex(8);  // xh51: values past 40
    QTest::mouseClick(page->Button55, Qt::LeftButton);
    // The rows are the drawn periods plus the predict and accuracy rows.
    QCOMPARE(page->sg_shaccozhb1->model()->rowCount(), f.ws.s_dm.last_drawn() + 2);
    screenshot(w, QStringLiteral("conversion_kill.png"));
}

// QTEST_MAIN creates the application and runs the slots. The class is declared in this .cpp, so
// its moc output is included at the end.
QTEST_MAIN(ConversionPageTest)
#include "test_conversion_page.moc"
