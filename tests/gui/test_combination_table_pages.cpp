// "形态图表" and "指标拼图" of the trend analysis window: the pattern table with its mirrored code
// edits and common combinations, the indicator set table with its *.zbz files, and what they
// refuse.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "gui/formula/formula_assistant.h"
#include "gui/views/combination_table_pages.h"
#include "gui/views/indicator_set_dialog.h"
#include "gui/views/trend_analysis_window.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/trend_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// Selects the tab before reading its content, because showing the page is what builds its table
// and resets its range. qobject_cast gives null if the content is some other widget, which each
// test catches with QVERIFY(page).
PatternTablePage* open_patterns(Tf_fxd& w) {
    w.pc_redfxd->setCurrentWidget(w.ts_zhxtdb);
    return qobject_cast<PatternTablePage*>(w.content_of(w.ts_zhxtdb));
}

// Same as open_patterns, for the indicator set tab. Showing it loads the default set, if any, and
// builds the table.
IndicatorSetPage* open_set(Tf_fxd& w) {
    w.pc_redfxd->setCurrentWidget(w.ts_zbzhdb);
    return qobject_cast<IndicatorSetPage*>(w.content_of(w.ts_zbzhdb));
}

// Reads the display text. An index outside the model is invalid, so it yields an empty string
// rather than failing; a missing cell therefore compares equal to "".
QString cell(const QAbstractItemModel& m, int row, int column) {
    return m.index(row, column).data().toString();
}

// Collects the horizontal header texts in column order, so whole heading lists can be compared
// with texts().
QStringList headings(const QAbstractItemModel& m) {
    QStringList out;
    for (int c = 0; c < m.columnCount(); ++c)
        out << m.headerData(c, Qt::Horizontal).toString();
    return out;
}

// Gives the display texts of one row across all columns; callers take .mid(0, n) to compare only
// the leading columns.
QStringList row_of(const QAbstractItemModel& m, int row) {
    QStringList out;
    for (int c = 0; c < m.columnCount(); ++c)
        out << cell(m, row, c);
    return out;
}

// Turns UTF-8 literals into QStrings, so the Chinese headings and pattern texts compare equal to
// the model's strings.
QStringList texts(std::initializer_list<const char*> words) {
    QStringList out;
    for (const char* w : words)
        out << QString::fromUtf8(w);
    return out;
}

// A failing QVERIFY here returns only from this helper. The failure is recorded, but the calling
// test goes on to its next line.
void screenshot(QWidget& w, const QString& name) {
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/") + name));
}

// Runs `step` on the next modal dialog once it is up; a failed step closes it so the test ends.
template <typename Dialog>
void when_modal(std::function<void(Dialog&)> step) {
    // The zero-delay timer fires only once the event loop spins inside the dialog's modal run, so
    // when_modal must be called before the click that opens the dialog. step is captured by value
    // because the parameter is gone by the time the timer fires.
    QTimer::singleShot(0, [step] {
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // If no modal widget of the expected type is up when the timer fires, this check ends the
        // lambda before step runs.
        QVERIFY(d != nullptr);
        step(*d);
        // A failed QCOMPARE inside step returns early and leaves the dialog open. Rejecting it
        // lets the blocking modal call return, so the test finishes instead of hanging.
        if (QTest::currentTestFailed() && d->isVisible()) d->reject();
    });
}

// Types both edits and presses the add button; the dialog decides whether to accept the entry. An
// empty name ends up as the code (see "z_hz z_hz" in the saved file), and an empty code is kept.
void add_entry(Tf_zbzh_set& d, const char* code, const char* name) {
    d.e_zbdm->setText(QString::fromUtf8(code));
    d.e_zbmc->setText(QString::fromUtf8(name));
    d.b_add->click();
}

// The program's files are GBK, so the UTF-8 text is converted before writing. The check treats an
// empty return from the write as success.
void write_text(const std::filesystem::path& file, const std::string& utf8) {
    std::filesystem::create_directories(file.parent_path());
    QVERIFY(write_file_atomically(file, utf8_to_gbk(utf8)).empty());
}

// A missing or unreadable file yields the marker text, which differs from any content the tests
// expect, so the comparison fails visibly.
std::string read_text(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = read_file_bytes(file);
    return bytes ? gbk_to_utf8(*bytes) : std::string("(unreadable)");
}

// Goes through UTF-16 so that non-ASCII path parts survive in the file names handed to the
// prompter.
QString path_text(const std::filesystem::path& p) {
    return QString::fromStdU16String(p.u16string());
}

}  // namespace

// Each slot builds its own AppFixture and window, so the slots share no state.
class CombinationTablePagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void patternTableShowsTheRange();
    void failedFormulaLeavesItsPatternCellsEmpty();
    void patternCharactersAreColouredOneByOne();
    void commonCombinationFillsTheEdits();
    void codeEditsMirrorWithoutFeedback();
    void clickOnACodeEditOpensTheAssistant();
    void stoppedBuildKeepsTheLastTable();
    void setPageCreatesModifiesAndMakesDefault();
    void setPageLoadsAndRefuses();
    void setDialogChecksItsEntries();
    void screenshots();
};

void CombinationTablePagesTest::patternTableShowsTheRange() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    PatternTablePage* page = open_patterns(w);
    QVERIFY(page);
    // Two indicators by default, so the third code edit stays disabled.
    QVERIFY(page->rb_zhxtdb_2zb->isChecked());
    QVERIFY(!page->e_zhxtdb_zb[2]->isEnabled());
    QCOMPARE(page->e_zhxtdb_zb[0]->text(), QStringLiteral("z_num1_w"));

    const QAbstractItemModel& m = *page->sg_zhxtdb->model();
    // Two fixed columns, two indicator values, then seven pattern columns: 11 headings in all.
    QCOMPARE(headings(m), texts({"期数", "开奖号码", "指标一", "指标二", "奇偶", "质合", "尾数大小",
                                 "尾数大中小", "012路", "复隔中", "邻孤传"}));
    // Fewer than 100 draws: all of them.
    QCOMPARE(m.rowCount(), 6);
    // With six draws the range combos span the first and last issue.
    QCOMPARE(page->cb_zhxtdb_startfrom->currentText(), QStringLiteral("2009001"));
    QCOMPARE(page->cb_zhxtdb_to->currentText(), QStringLiteral("2009006"));
    // 01 and 05: tails 1 and 5, odd and odd, both prime (1 counts as prime).
    QCOMPARE(row_of(m, 0).mid(0, 6),
             texts({"2009001", "01 05 12 23 35 -02 11 ", "1", "5", "奇奇", "质质"}));
    // 10 and 11: tails 0 and 1.
    QCOMPARE(row_of(m, 4).mid(0, 5),
             texts({"2009005", "10 11 20 21 31 -05 06 ", "0", "1", "偶奇"}));
    // Issue, numbers and the two indicator values stay fixed while the pattern columns scroll.
    QCOMPARE(page->sg_zhxtdb->fixed_columns(), 4);
    // The first pattern cell of the last row is selected, and the grid has the focus.
    QCOMPARE(page->sg_zhxtdb->currentIndex(), m.index(5, 4));
    QVERIFY(page->sg_zhxtdb->hasFocus());
    const QFontMetrics fm = page->sg_zhxtdb->fontMetrics();
    // The numbers column is sized from a fixed sample string, not from the data; the first pattern
    // column is sized from its longest heading padded with spaces.
    QCOMPARE(page->sg_zhxtdb->columnWidth(1),
             fm.horizontalAdvance(QStringLiteral(" 01 02 03 04 05 06 07 | 08 ")));
    QCOMPARE(page->sg_zhxtdb->columnWidth(4), fm.horizontalAdvance(QStringLiteral(" 尾数大中小 ")));
    QCOMPARE(m.headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
             QColor(255, 203, 179));
    QCOMPARE(m.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    QCOMPARE(m.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    QCOMPARE(m.index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(m.index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));

    // Three indicators: a third value column, five fixed columns; the table follows at once.
    page->rb_zhxtdb_3zb->setChecked(true);
    // Checking the three-indicator radio enables the third edit and rebuilds the table before the
    // next line runs: 12 columns.
    QVERIFY(page->e_zhxtdb_zb[2]->isEnabled());
    QCOMPARE(m.columnCount(), 12);
    QCOMPARE(m.headerData(4, Qt::Horizontal).toString(), QStringLiteral("指标三"));
    // The third default indicator is the tail of the third number, 12 → 2; together with 1 and 5
    // it gives odd, odd, even.
    QCOMPARE(cell(m, 0, 4), QStringLiteral("2"));  // 12
    QCOMPARE(cell(m, 0, 5), QStringLiteral("奇奇偶"));
    QCOMPARE(page->sg_zhxtdb->fixed_columns(), 5);
    // The current cell follows to the first pattern column, which is now 5.
    QCOMPARE(page->sg_zhxtdb->currentIndex(), m.index(5, 5));

    // A narrower range rebuilds at once; an upside-down one is taken in order.
    page->cb_zhxtdb_startfrom->setCurrentIndex(2);
    // Start index 2 is 2009003, so 2009003..2009006 gives 4 rows.
    QCOMPARE(m.rowCount(), 4);
    QCOMPARE(cell(m, 0, 0), QStringLiteral("2009003"));
    // "to" index 0 is 2009001, before the start 2009003; the rows still run ascending, from
    // 2009001 to 2009003, 3 rows.
    page->cb_zhxtdb_to->setCurrentIndex(0);
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(cell(m, 0, 0), QStringLiteral("2009001"));
    QCOMPARE(cell(m, 2, 0), QStringLiteral("2009003"));

    // Showing the page again goes back to the last 100 draws.
    w.pc_redfxd->setCurrentWidget(w.ts_zhyltb);
    w.pc_redfxd->setCurrentWidget(w.ts_zhxtdb);
    QCOMPARE(m.rowCount(), 6);
    // None of the range changes raised a message.
    QVERIFY(f.prompter.messages().isEmpty());
}

void CombinationTablePagesTest::failedFormulaLeavesItsPatternCellsEmpty() {
    AppFixture f;
    six_draws(f);  // the first numbers are 1, 3, 7, 1, 10, 6
    Tf_fxd w(f.ctx);
    show_trend(w);
    PatternTablePage* page = open_patterns(w);
    QVERIFY(page);
    // Divides by zero where the first number is 1.
    page->e_zhxtdb_zb[0]->setText(QStringLiteral("10/(z_num1-1)"));
    page->b_zhxtdb_refresh->click();
    const QAbstractItemModel& m = *page->sg_zhxtdb->model();
    QCOMPARE(m.rowCount(), 6);
    for (int row : {0, 3}) {
        // A failed formula shows 0 in its value column, but every pattern cell of that row
        // (columns 4..10) is left empty.
        QCOMPARE(cell(m, row, 2), QStringLiteral("0"));
        for (int c = 4; c < 11; ++c)
            QVERIFY2(cell(m, row, c).isEmpty(), qPrintable(cell(m, row, c)));
    }
    // 10 / 2 = 5 and 5: odd and odd.
    QCOMPARE(cell(m, 1, 2), QStringLiteral("5"));
    // Row 1: 10/(3-1) = 5.
    QCOMPARE(cell(m, 1, 4), QStringLiteral("奇奇"));
    // The pattern page shows no message for the bad formula, whereas the set page reports "公式有误".
    QVERIFY(f.prompter.messages().isEmpty());
}

void CombinationTablePagesTest::patternCharactersAreColouredOneByOne() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    PatternTablePage* page = open_patterns(w);
    QVERIFY(page);
    FixedColumnsView* grid = page->sg_zhxtdb;
    // Clears the selection and the current cell so that highlight colours do not tint the pixels
    // being sampled.
    grid->clearSelection();
    grid->setCurrentIndex({});
    QApplication::processEvents();
    // The viewport is grabbed once, and cell_image crops each cell by its visual rectangle.
    const QImage image = grid->viewport()->grab().toImage();
    const auto cell_image = [&](int row, int column) {
        return image.copy(grid->visualRect(grid->model()->index(row, column)));
    };
    const QColor green(0, 128, 0);
    const QColor blue(Qt::blue);
    const QColor red(Qt::red);
    // Row 0 "奇奇": two green characters.
    QVERIFY(has_colour(cell_image(0, 4), green, 60));
    QVERIFY(!has_colour(cell_image(0, 4), red, 60));
    // Row 4 "偶奇": blue then green, side by side a "邻" apart.
    const QImage mixed = cell_image(4, 4);
    QVERIFY(has_colour(mixed, green, 60));
    QVERIFY(has_colour(mixed, blue, 60));
    // Splitting the cell in halves shows each character painted in its own colour: 偶 blue on the
    // left, 奇 green on the right.
    const int half = mixed.width() / 2;
    QVERIFY(has_colour(mixed.copy(0, 0, half, mixed.height()), blue, 60));
    QVERIFY(!has_colour(mixed.copy(0, 0, half, mixed.height()), green, 60));
    QVERIFY(has_colour(mixed.copy(half, 0, mixed.width() - half, mixed.height()), green, 60));
    // "质质": red.
    QVERIFY(has_colour(cell_image(0, 5), red, 60));
}

void CombinationTablePagesTest::commonCombinationFillsTheEdits() {
    AppFixture f;
    six_draws(f);
    // One combination per line: its name, spaces, then its codes separated by spaces, with CRLF
    // endings.
    write_text(f.dir() / "save" / "zbzhxt.txt",
               "三码组合        z_num1_w z_num2_w z_num3_w\r\n"
               "和值        z_hz\r\n");
    Tf_fxd w(f.ctx);
    show_trend(w);
    PatternTablePage* page = open_patterns(w);
    QVERIFY(page);
    QCOMPARE(page->cb_zhxtdb_style->count(), 2);
    QCOMPARE(page->cb_zhxtdb_style->itemText(1), QStringLiteral("和值"));

    page->e_zhxtdb_zb[0]->setText(QStringLiteral("z_num4"));
    page->e_zhxtdb_zb[1]->setText(QStringLiteral("z_num5"));
    page->cb_zhxtdb_style->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, since Qt emits it only for user choices. The
    // signal is emitted here so that the page's handler runs.
    Q_EMIT page->cb_zhxtdb_style->activated(1);
    // Fewer codes than edits: the others are emptied, and the other page hears of every edit.
    QCOMPARE(page->e_zhxtdb_zb[0]->text(), QStringLiteral("z_hz"));
    // 和值 lists only one code, so the second and third edits are emptied.
    QCOMPARE(page->e_zhxtdb_zb[1]->text(), QString());
    QCOMPARE(page->e_zhxtdb_zb[2]->text(), QString());
    // Each edit also updates the window's shared pattern_codes.
    QCOMPARE(w.pattern_codes[0], QStringLiteral("z_hz"));
    QCOMPARE(w.pattern_codes[1], QString());
    const QAbstractItemModel& m = *page->sg_zhxtdb->model();
    // An empty second code gives 0 in the next column.
    QCOMPARE(cell(m, 0, 2), QStringLiteral("76"));  // 1 + 5 + 12 + 23 + 35
    QCOMPARE(cell(m, 0, 3), QStringLiteral("0"));

    page->cb_zhxtdb_style->setCurrentIndex(0);
    Q_EMIT page->cb_zhxtdb_style->activated(0);
    QCOMPARE(page->e_zhxtdb_zb[0]->text(), QStringLiteral("z_num1_w"));
    QCOMPARE(page->e_zhxtdb_zb[1]->text(), QStringLiteral("z_num2_w"));
    QCOMPARE(page->e_zhxtdb_zb[2]->text(), QStringLiteral("z_num3_w"));
    // z_num2_w for row 0: the second number is 05, tail 5.
    QCOMPARE(cell(m, 0, 3), QStringLiteral("5"));

    // A list written by "形态走势" meanwhile shows when the page is shown again.
    write_text(f.dir() / "save" / "zbzhxt.txt", "奇偶        z_num1 z_num2\r\n");
    // Showing the page again re-reads the combination file.
    w.pc_redfxd->setCurrentWidget(w.ts_zhyltb);
    w.pc_redfxd->setCurrentWidget(w.ts_zhxtdb);
    QCOMPARE(page->cb_zhxtdb_style->count(), 1);
    QCOMPARE(page->cb_zhxtdb_style->itemText(0), QStringLiteral("奇偶"));
}

void CombinationTablePagesTest::codeEditsMirrorWithoutFeedback() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    // The other page changed its first edit before this page was made.
    QWidget other;
    // The change is made before the page exists, with a foreign widget as its source; the page
    // picks the value up when it is created.
    w.set_pattern_code(0, QStringLiteral("z_hz"), &other);
    show_trend(w);
    PatternTablePage* page = open_patterns(w);
    QVERIFY(page);
    QCOMPARE(page->e_zhxtdb_zb[0]->text(), QStringLiteral("z_hz"));

    // pattern_code_changed carries the code index and the widget the change came from.
    QSignalSpy changes(&w, &Tf_fxd::pattern_code_changed);
    // This page's edit reports once, as its own.
    page->e_zhxtdb_zb[1]->setText(QStringLiteral("z_num5"));
    QCOMPARE(w.pattern_codes[1], QStringLiteral("z_num5"));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes[0][0].toInt(), 1);
    QCOMPARE(changes[0][1].value<QWidget*>(), page);

    // The other page's change is taken without being reported back.
    w.set_pattern_code(2, QStringLiteral("z_num4"), &other);
    QCOMPARE(page->e_zhxtdb_zb[2]->text(), QStringLiteral("z_num4"));
    // One signal for the other page's change and no second one from this page's edit being set, so
    // the mirroring produces no echo.
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes[1][1].value<QWidget*>(), &other);
    QCOMPARE(w.pattern_codes[2], QStringLiteral("z_num4"));
    // The page's own edits stay as they were.
    QCOMPARE(page->e_zhxtdb_zb[1]->text(), QStringLiteral("z_num5"));
}

void CombinationTablePagesTest::clickOnACodeEditOpensTheAssistant() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    PatternTablePage* page = open_patterns(w);
    QVERIFY(page);
    // Registered before the click that opens the assistant.
    when_modal<Tf_fzsr>([](Tf_fzsr& d) {
        // An empty code edit opens the assistant empty.
        QVERIFY(d.e_fzsr->text().isEmpty());
        d.e_fzsr->setText(QStringLiteral("z_num4+1"));
        d.b_ok->click();
    });
    // Clicking the edit opens the assistant modally; its text lands in the edit once the dialog
    // returns.
    QTest::mouseClick(page->e_zhxtdb_zb[1], Qt::LeftButton);
    QCOMPARE(page->e_zhxtdb_zb[1]->text(), QStringLiteral("z_num4+1"));
    QCOMPARE(w.pattern_codes[1], QStringLiteral("z_num4+1"));
    // "取消" keeps the text.
    when_modal<Tf_fzsr>([](Tf_fzsr& d) { d.b_cancel->click(); });
    QTest::mouseClick(page->e_zhxtdb_zb[1], Qt::LeftButton);
    QCOMPARE(page->e_zhxtdb_zb[1]->text(), QStringLiteral("z_num4+1"));
}

void CombinationTablePagesTest::stoppedBuildKeepsTheLastTable() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    PatternTablePage* page = open_patterns(w);
    QVERIFY(page);
    const QAbstractItemModel& m = *page->sg_zhxtdb->model();
    // The default z_num1_w for row 0 is 1.
    QCOMPARE(cell(m, 0, 2), QStringLiteral("1"));
    int seen = 0;
    // Zero delay makes the progress dialog appear even for six draws, and the observer cancels it
    // at once.
    page->progress_after_ms = 0;
    page->progress_observer = [&seen](QProgressDialog& d) {
        ++seen;
        QCOMPARE(d.labelText().isEmpty(), false);
        d.cancel();
    };
    page->e_zhxtdb_zb[0]->setText(QStringLiteral("z_hz"));
    page->b_zhxtdb_refresh->click();
    QVERIFY(seen > 0);
    // The cancelled build leaves the previous table in place, so the value is not yet the sum 76.
    QCOMPARE(cell(m, 0, 2), QStringLiteral("1"));

    page->progress_observer = nullptr;
    page->b_zhxtdb_refresh->click();
    // With no observer the build completes: 1+5+12+23+35 = 76.
    QCOMPARE(cell(m, 0, 2), QStringLiteral("76"));
}

void CombinationTablePagesTest::setPageCreatesModifiesAndMakesDefault() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    show_trend(w);
    IndicatorSetPage* page = open_set(w);
    QVERIFY(page);
    const QAbstractItemModel& m = *page->sg_zbzhdb->model();
    // No default set yet: the draws alone.
    QCOMPARE(headings(m), texts({"期数", "开奖号"}));
    QCOMPARE(m.rowCount(), 6);
    QCOMPARE(page->cb_zbzhdb_width->currentText(), QStringLiteral("100"));

    // "创建": a file name without its extension, then the set.
    f.prompter.files << path_text(f.dir() / "save" / "mine");
    // The save prompt is answered from prompter.files first; the set dialog opens after it.
    when_modal<Tf_zbzh_set>([](Tf_zbzh_set& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("指标组合设置"));
        QCOMPARE(d.lb_zbzh->count(), 0);
        add_entry(d, "z_num1", "一号");
        add_entry(d, "", "空列");
        add_entry(d, "z_hz", "");
        d.b_ok->click();
    });
    page->b_zbzhdb_create->click();
    const ScriptedPrompter::Shown& asked = f.prompter.shown.back();
    QCOMPARE(asked.kind, QStringLiteral("save"));
    QCOMPARE(asked.title, QStringLiteral("保存指标组合"));
    QCOMPARE(asked.text, QStringLiteral("指标组合格式文件(*.zbz)|*.zbz"));
    const std::filesystem::path mine = f.dir() / "save" / "mine.zbz";
    // ".zbz" is appended to the name without an extension.
    QCOMPARE(page->set_file(), mine);
    // One "code name" per line with CRLF. The empty code leaves a leading space, and the empty
    // name took the code.
    QCOMPARE(read_text(mine), std::string("z_num1 一号\r\n 空列\r\nz_hz z_hz\r\n"));
    QCOMPARE(headings(m), texts({"期数", "开奖号", "一号", "空列", "z_hz"}));
    // The empty-code column stays blank.
    QCOMPARE(row_of(m, 0), texts({"2009001", "01 05 12 23 35 -02 11 ", "1", "", "76"}));
    QCOMPARE(page->sg_zbzhdb->currentIndex(), m.index(5, 2));
    QCOMPARE(page->sg_zbzhdb->fixed_columns(), 2);
    // Indicator columns take the width chosen in the combo, 100, and a new choice applies at once.
    QCOMPARE(page->sg_zbzhdb->columnWidth(3), 100);
    page->cb_zbzhdb_width->setCurrentText(QStringLiteral("50"));
    QCOMPARE(page->sg_zbzhdb->columnWidth(3), 50);
    QCOMPARE(m.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(172, 253, 186));
    QCOMPARE(m.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    QCOMPARE(m.index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(m.index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));

    // "修改" writes the set back to its file.
    when_modal<Tf_zbzh_set>([](Tf_zbzh_set& d) {
        // Deleting row 1 leaves z_num1 and z_hz. Add appends at the end even though row 0 is
        // current, while insert puts its entry before the current row; the written file below
        // shows both.
        QCOMPARE(d.lb_zbzh->count(), 3);
        d.lb_zbzh->setCurrentRow(1);
        QCOMPARE(d.e_zbmc->text(), QStringLiteral("空列"));
        d.b_delete->click();
        d.lb_zbzh->setCurrentRow(0);
        add_entry(d, "z_num2", "二号");
        d.lb_zbzh->setCurrentRow(0);
        d.e_zbdm->setText(QStringLiteral("z_num2"));
        d.e_zbmc->setText(QStringLiteral("第二"));
        d.b_insert->click();
        d.b_ok->click();
    });
    page->b_zbzhdb_modify->click();
    QCOMPARE(read_text(mine),
             std::string("z_num2 第二\r\nz_num1 一号\r\nz_hz z_hz\r\nz_num2 二号\r\n"));
    QCOMPARE(headings(m), texts({"期数", "开奖号", "第二", "一号", "z_hz", "二号"}));
    // "取消" changes nothing.
    when_modal<Tf_zbzh_set>([](Tf_zbzh_set& d) {
        // Clear followed by cancel writes nothing and keeps the six columns.
        d.b_clear->click();
        d.b_cancel->click();
    });
    page->b_zbzhdb_modify->click();
    QCOMPARE(m.columnCount(), 6);

    // "将当前组合设为默认" writes the default set, which a new window starts with.
    page->b_zbzhdb_default->click();
    // The default is a copy of the set's file under database.
    QCOMPARE(read_text(f.dir() / "database" / "zbzh.zbz"), read_text(mine));
    // A new window loads that default when its set page is shown.
    Tf_fxd again(f.ctx);
    show_trend(again);
    IndicatorSetPage* fresh = open_set(again);
    QVERIFY(fresh);
    QCOMPARE(fresh->model().columnCount(), 6);
}

void CombinationTablePagesTest::setPageLoadsAndRefuses() {
    AppFixture f;
    six_draws(f);
    std::string many;
    // 51 entries z_num1+k, named 第k列.
    for (int k = 1; k <= 51; ++k)
        many += "z_num1+" + std::to_string(k) + " 第" + std::to_string(k) + "列\r\n";
    write_text(f.dir() / "save" / "many.zbz", many);
    // The second code is an incomplete formula.
    write_text(f.dir() / "save" / "bad.zbz", "z_num1 一号\r\nz_num1+ 坏\r\n");
    write_text(f.dir() / "database" / "zbzh.zbz", "z_num2 二号\r\n");
    Tf_fxd w(f.ctx);
    show_trend(w);
    IndicatorSetPage* page = open_set(w);
    QVERIFY(page);
    const QAbstractItemModel& m = *page->sg_zbzhdb->model();
    QCOMPARE(headings(m), texts({"期数", "开奖号", "二号"}));

    // 51 entries: the first 50, and the user is told.
    f.prompter.files << path_text(f.dir() / "save" / "many.zbz");
    page->b_zbzhdb_load->click();
    QCOMPARE(f.prompter.shown[0].kind, QStringLiteral("open"));
    QCOMPARE(f.prompter.shown[0].title, QStringLiteral("载入指标组合"));
    QCOMPARE(f.prompter.messages().size(), 1);
    QVERIFY(f.prompter.messages()[0].contains(QStringLiteral("50")));
    // 2 fixed columns + 50 kept entries = 52; the 51st entry is dropped.
    QCOMPARE(m.columnCount(), 52);
    QCOMPARE(m.headerData(51, Qt::Horizontal).toString(), QStringLiteral("第50列"));
    // Row 0: z_num1 is 1, and 1+50 = 51.
    QCOMPARE(cell(m, 0, 51), QStringLiteral("51"));

    // A file that cannot be read: a message naming it, the set unchanged.
    f.prompter.files << path_text(f.dir() / "save" / "gone.zbz");
    // gone.zbz was never written.
    page->b_zbzhdb_load->click();
    QCOMPARE(f.prompter.messages().size(), 2);
    QVERIFY(f.prompter.messages()[1].contains(QStringLiteral("gone.zbz")));
    // The refused load keeps both the entries and the file of the previous set.
    QCOMPARE(page->entries().size(), std::size_t{50});
    QCOMPARE(page->set_file(), f.dir() / "save" / "many.zbz");
    QCOMPARE(m.columnCount(), 52);

    // A formula error stops the build: its message, no table.
    f.prompter.files << path_text(f.dir() / "save" / "bad.zbz");
    // Unlike the pattern page, a bad formula here empties the whole table, with no rows or
    // columns.
    page->b_zbzhdb_load->click();
    QCOMPARE(f.prompter.messages().size(), 3);
    QVERIFY2(f.prompter.messages()[2].startsWith(QStringLiteral("公式有误:")),
             qPrintable(f.prompter.messages()[2]));
    QCOMPARE(m.columnCount(), 0);
    QCOMPARE(m.rowCount(), 0);
}

void CombinationTablePagesTest::setDialogChecksItsEntries() {
    AppFixture f;
    six_draws(f);
    // 50 entries fill the dialog, so the next add is refused with a message.
    std::vector<std::string> full;
    for (int k = 1; k <= 50; ++k)
        full.push_back("z_num1 " + std::to_string(k));
    Tf_zbzh_set d(f.ctx, full);
    add_entry(d, "z_num2", "多一个");
    QCOMPARE(d.lb_zbzh->count(), 50);
    QCOMPARE(f.prompter.messages().size(), 1);
    QVERIFY(f.prompter.messages()[0].contains(QStringLiteral("50")));
    d.b_clear->click();
    QCOMPARE(d.lb_zbzh->count(), 0);

    // Nothing typed; a code the formula check refuses; a change without a chosen entry.
    add_entry(d, "", "");
    add_entry(d, "(z_num1", "坏");
    QCOMPARE(d.lb_zbzh->count(), 0);
    d.b_modify->click();
    d.b_delete->click();
    // Five messages: the full list, nothing typed, the bad formula, then modify and delete with no
    // chosen entry.
    QCOMPARE(f.prompter.messages().size(), 5);
    add_entry(d, "z_num1", "一号");
    QCOMPARE(d.entries(), std::vector<std::string>{"z_num1 一号"});
    // The assistant's formula goes into the code edit.
    when_modal<Tf_fzsr>([](Tf_fzsr& a) {
        a.e_fzsr->setText(QStringLiteral("z_num3"));
        a.b_ok->click();
    });
    // The assistant's result goes into the code edit only.
    d.b_fzsr->click();
    QCOMPARE(d.e_zbdm->text(), QStringLiteral("z_num3"));
    // An entry is chosen now, so modify writes both edits into it; the name edit still holds 一号.
    d.b_modify->click();
    QCOMPARE(d.entries(), std::vector<std::string>{"z_num3 一号"});
}

void CombinationTablePagesTest::screenshots() {
    AppFixture f;
    // 120 draws is more than 100, so the pattern page starts on the last 100.
    many_draws(f, 120);
    // The default set includes an empty-code line, so the shot shows a blank column.
    write_text(f.dir() / "database" / "zbzh.zbz",
               "z_num1 主号一\r\nz_hz 和值\r\n 备注\r\nz_jsgs 奇数个数\r\n");
    Tf_fxd w(f.ctx);
    show_trend(w);
    PatternTablePage* patterns = open_patterns(w);
    QVERIFY(patterns);
    patterns->rb_zhxtdb_3zb->setChecked(true);
    QApplication::processEvents();
    screenshot(w, QStringLiteral("combination_pattern_table.png"));
    IndicatorSetPage* set = open_set(w);
    QVERIFY(set);
    QApplication::processEvents();
    screenshot(w, QStringLiteral("combination_indicator_set.png"));
    // The dialog is built straight from "code name" entries, without going through the page.
    Tf_zbzh_set d(f.ctx, {"z_num1 主号一", "z_hz 和值", " 备注"});
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    screenshot(d, QStringLiteral("combination_indicator_set_dialog.png"));
}

QTEST_MAIN(CombinationTablePagesTest)
#include "test_combination_table_pages.moc"
