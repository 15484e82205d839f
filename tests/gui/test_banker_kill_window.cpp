// The banker and kill scheme window through its controls: pages from the kind table, selectors,
// runs and their painting, drill-down, 交集统计, the custom page's file and stopped runs.
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTabBar>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "engine/schemes/scheme_files.h"
#include "engine/schemes/scheme_run.h"
#include "gui/formula/formula_assistant.h"
#include "gui/schemes/banker_kill_window.h"
#include "gui/schemes/intersection_dialog.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/scheme_fixtures.h"
#include "tests/gui/support/trend_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// The tests reach the fixture as t.f, the banker-kill window as t.w and a page by kind through
// t.page.
struct Window : SchemeWindow {
    Window() : SchemeWindow(1280) {}
};

// Scrolls the cell into view first, then crops a grab of the viewport to the cell's rectangle
// taken after the scroll; a cell off-screen would crop the wrong area.
QImage painted(const SchemePage& page, int row, int column) {
    const QModelIndex at = page.grid_model->index(row, column);
    page.sg->scrollTo(at);
    const QImage shot = page.sg->viewport()->grab().toImage();
    return shot.copy(page.sg->visualRect(at));
}

// The background: a pixel near the bottom-left corner, clear of text and focus frame.
QColor background(const QImage& cell) {
    // Three pixels in from the left and bottom edges, so text and the focus frame do not reach it.
    return cell.pixelColor(3, cell.height() - 3);
}

// Colours compared exactly with background() in the painting tests.
const QColor kGreen(139, 248, 145);
const QColor kHeader(251, 183, 166);
const QColor kRate(255, 162, 255);

// Writes a custom kill definition with the formulas in scheme 0, slots 0 onward, always to
// save/mine.scs, so each call replaces the file before.
std::filesystem::path write_definition(const AppFixture& f, const std::string& expression,
                                       int lower, int upper, std::vector<std::string> formulas) {
    CustomKillDefinition d;
    d.indicator = expression;
    d.lower = lower;
    d.upper = upper;
    for (std::size_t i = 0; i < formulas.size(); ++i)
        d.schemes.set_formula(0, static_cast<int>(i), formulas[i]);
    const std::filesystem::path file = f.dir() / "save" / "mine.scs";
    // A non-empty result from the writer means failure; qFatal stops the whole run, as later steps
    // would read a missing file.
    if (!write_custom_kill_file(file, d).empty()) qFatal("scs");
    return file;
}

}  // namespace

// Each test builds a fresh Window, so scheme files and prompts start from the fixture's state
// every time.
class BankerKillWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesFollowTheKindTable();
    void specialPagesFollowTheType();
    void selectorsShowTheirSlot();
    void confirmStoresIntoTheFile();
    void assistantFillsTheEdit();
    void runFillsTheGridAsTheEngine();
    void failingFormulaIsReportedOnce();
    void predictPlaceholderStays();
    void stoppedRunKeepsTheGrid();
    void drillDownFillsTheMemo();
    void intersectionNeedsADrawRow();
    void intersectionOpensTheCounts();
    void killColoursFromPixels();
    void bankerColoursFromPixels();
    void customPageLoadsItsFile();
    void customPageRefusesABadFile();
    void typeSwitchLoadsTheTypesFiles();
    void unwritableFolderIsSaidOnShow();
    void screenshots();
};

// Walks the kind table and checks that tab i is kind i's page, with its caption, object names,
// selectors and buttons.
void BankerKillWindowTest::pagesFollowTheKindTable() {
    Window t;
    Tf_tdsh& w = *t.w;
    QCOMPARE(w.pc_tdsh->count(), kSchemeKindCount);
    for (int i = 0; i < kSchemeKindCount; ++i) {
        const SchemeKindInfo& k = kSchemeKinds[static_cast<std::size_t>(i)];
        const QString name = QString::fromLatin1(k.name);
        QCOMPARE(w.pc_tdsh->tabText(i), QString::fromUtf8(k.caption));
        SchemePage& p = *w.page(k.kind);
        QCOMPARE(w.pc_tdsh->widget(i), &p);
        QCOMPARE(p.sg->objectName(), QStringLiteral("sg_") + name);
        QCOMPARE(p.e_formula->objectName(), QStringLiteral("e_") + name);
        // Banker kinds name this combo _tdgs and kill kinds _shgs.
        QCOMPARE(
            p.cb_shgs->objectName(),
            (k.banker ? QStringLiteral("cb_%1_tdgs") : QStringLiteral("cb_%1_shgs")).arg(name));
        QCOMPARE(p.cb_fa->count(), 10);
        QCOMPARE(p.cb_fa->currentText(), QStringLiteral("方案一"));
        // The count combo offers as many entries as the kind has slots, while the slot list holds
        // only the default count.
        QCOMPARE(p.cb_gsgs->count(), k.slots);
        QCOMPARE(p.cb_gsgs->currentText(), QString::number(k.default_count));
        QCOMPARE(p.cb_shgs->count(), k.default_count);
        QCOMPARE(p.cb_shgs->currentText(), QStringLiteral("1"));
        QCOMPARE(p.cb_lbxs->currentText(), QStringLiteral("常规显示"));
        // The 50th draw from the end starts the analysis.
        QCOMPARE(p.cb_qsq->count(), kSchemeDraws);
        // The start combo lists every draw; its default issue is kSchemeDraws − 49, leaving 50
        // draws to analyse.
        QCOMPARE(p.cb_qsq->currentText(), QString::number(scheme_issue(kSchemeDraws - 49)));
        for (QPushButton* b : {p.b_fzsr, p.b_save, p.b_start, p.b_jq})
            QVERIFY(b->isVisibleTo(&p));
        QCOMPARE(p.b_start->text(), QStringLiteral("开始分析"));
        QCOMPARE(p.b_jq->text(), QStringLiteral("交集统计"));
        // Only the custom page has a load button.
        QCOMPARE(p.b_load != nullptr, k.kind == SchemeKind::selfsh);
        // First start: every file-backed kind's file is created with its defaults.
        if (!has_scheme_file(k.kind)) continue;
        QCOMPARE(p.e_formula->text(), QStringLiteral("[-1]z_hw"));
        const std::vector<std::string> lines = file_lines(t.f.dir() / scheme_file_name(k.kind, 0));
        // Ten schemes times the kind's slots lines, each the default formula.
        QCOMPARE(lines.size(), static_cast<std::size_t>(10 * k.slots));
        QVERIFY(std::all_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l == kDefaultSchemeFormula; }));
    }
    // The kill-number page is current when the window opens.
    QCOMPARE(w.pc_tdsh->currentWidget(), &t.page(SchemeKind::hmsh));
    // shown also holds dialogs, not only messages, so nothing at all was put to the user.
    QVERIFY(t.f.prompter.shown.isEmpty());
}

void BankerKillWindowTest::specialPagesFollowTheType() {
    Window t;
    Tf_tdsh& w = *t.w;
    // Visibility is read per tab through the page's index.
    const auto visible = [&](SchemeKind kind) {
        return w.pc_tdsh->isTabVisible(w.pc_tdsh->indexOf(w.page(kind)));
    };
    struct Case {
        int fhgs;
        bool kill;
        bool banker;
    };
    // Two special pages show both the kill and banker extra pages, one shows only the kill page,
    // none shows neither.
    for (const Case c : {Case{2, true, true}, Case{1, true, false}, Case{0, false, false}}) {
        // The current tab is moved away before each case so the check below sees the switch back
        // to the kill page.
        w.pc_tdsh->setCurrentWidget(w.page(SchemeKind::hmsw));
        w.show_special_pages(special_pages_for(c.fhgs, "蓝号"));
        QCOMPARE(visible(SchemeKind::lmsh), c.kill);
        QCOMPARE(visible(SchemeKind::fqtd), c.banker);
        QVERIFY(visible(SchemeKind::hmsh) && visible(SchemeKind::selfsh));
        QCOMPARE(w.pc_tdsh->currentWidget(), w.page(SchemeKind::hmsh));
    }
}

void BankerKillWindowTest::selectorsShowTheirSlot() {
    Window t;
    SchemeSets& sets = t.w->sets();
    // Formulas placed in scheme index 2 at slots 0 and 3.
    sets.hmtd.set_formula(2, 0, "z_num1");
    sets.hmtd.set_formula(2, 3, "z_num4");
    SchemePage& p = t.page(SchemeKind::hmtd);
    // Choosing the scheme shows its slot 0 in the edit.
    choose(p.cb_fa, 2);
    QCOMPARE(p.e_formula->text(), QStringLiteral("z_num1"));
    QVERIFY(p.run().has_value());  // a scheme change runs
    choose(p.cb_shgs, 3);
    QCOMPARE(p.e_formula->text(), QStringLiteral("z_num4"));
    // A new count refills the slot list and shows slot 1 again.
    choose(p.cb_gsgs, 11);
    QCOMPARE(p.cb_shgs->count(), 12);
    QCOMPARE(p.cb_shgs->currentText(), QStringLiteral("1"));
    QCOMPARE(p.e_formula->text(), QStringLiteral("z_num1"));
    QCOMPARE(p.run()->formula_count(), 12);
}

void BankerKillWindowTest::confirmStoresIntoTheFile() {
    Window t;
    // 方案三, slot 2 of 副区定胆: line 22 of the file changes and no other.
    SchemePage& p = t.page(SchemeKind::fqtd);
    const std::filesystem::path file = t.f.dir() / scheme_file_name(SchemeKind::fqtd, 0);
    // Read before editing so that one line's change can be checked against all the others.
    std::vector<std::string> expected = file_lines(file);
    choose(p.cb_fa, 2);
    choose(p.cb_shgs, 1);
    p.e_formula->setText(QStringLiteral("f_num1"));
    p.b_save->click();
    // Zero-based index 21 is the 22nd line named above.
    expected[21] = "f_num1";
    QCOMPARE(file_lines(file), expected);
    // The confirmed formula is also in the in-memory sets and in the run that followed.
    QCOMPARE(t.w->sets().fqtd.formula(2, 1), "f_num1");
    QCOMPARE(p.run()->formulas[1], "f_num1");
    // A kill page stores too.
    SchemePage& k = t.page(SchemeKind::hmsh);
    k.e_formula->setText(QStringLiteral("z_num2"));
    k.b_save->click();
    // The first file line is scheme 0, slot 0.
    QCOMPARE(file_lines(t.f.dir() / scheme_file_name(SchemeKind::hmsh, 0))[0], "z_num2");
    QVERIFY(t.f.prompter.messages().isEmpty());
}

void BankerKillWindowTest::assistantFillsTheEdit() {
    Window t;
    SchemePage& p = t.page(SchemeKind::hmsw);
    // The handler is set up before the click that opens the assistant; it finds the assistant's
    // own edit empty.
    when_modal<Tf_fzsr>([](Tf_fzsr& d) {
        QVERIFY(d.e_fzsr->text().isEmpty());
        d.e_fzsr->setText(QStringLiteral("z_num1%10"));
        d.b_ok->click();
    });
    p.b_fzsr->click();
    QCOMPARE(p.e_formula->text(), QStringLiteral("z_num1%10"));
    // Nothing is stored before "确认修改".
    QCOMPARE(t.w->sets().hmsw.formula(0, 0), kDefaultSchemeFormula);
    // Cancelling leaves the page's edit as it was.
    when_modal<Tf_fzsr>([](Tf_fzsr& d) { d.b_cancel->click(); });
    p.b_fzsr->click();
    QCOMPARE(p.e_formula->text(), QStringLiteral("z_num1%10"));
}

void BankerKillWindowTest::runFillsTheGridAsTheEngine() {
    Window t;
    SchemePage& p = t.page(SchemeKind::hmsh);
    p.b_start->click();
    QVERIFY(p.run().has_value());
    const SchemeRun& run = *p.run();
    // The default start issue leaves 50 draws.
    QCOMPARE(run.draws, 50);
    const std::vector<std::vector<std::string>> grid = scheme_grid(run);
    // 50 draw rows plus a header, the predict row, a second header and the rate row make 54.
    QCOMPARE(p.grid_model->rowCount(), 54);
    QCOMPARE(p.grid_model->columnCount(), 18);
    // Every cell must match the engine's scheme_grid for the same run.
    for (int r = 0; r < p.grid_model->rowCount(); ++r)
        for (int c = 0; c < p.grid_model->columnCount(); ++c)
            QCOMPARE(p.grid_model->text(r, c), QString::fromStdString(grid[r][c]));
    QCOMPARE(p.grid_model->text(51, 1), QStringLiteral("预测期"));
    QCOMPARE(p.grid_model->text(53, 1), QStringLiteral("正确率"));
    // The last row is selected; the progress bar ran to its end.
    QCOMPARE(p.sg->currentIndex().row(), 53);
    QCOMPARE(p.sg->currentIndex().column(), 1);
    QCOMPARE(p.pb->value(), p.pb->maximum());
    // A later start issue runs again with fewer draws.
    choose(p.cb_qsq, kSchemeDraws - 10);
    QCOMPARE(p.run()->draws, 10);
    QCOMPARE(p.grid_model->rowCount(), 14);
    // A list order runs again.
    choose(p.cb_lbxs, 2);
    QCOMPARE(p.run()->rows.size(), std::size_t{11});
    QVERIFY(t.f.prompter.messages().isEmpty());
    // The store is as it was.
    QCOMPARE(t.f.ws.s_dm.record_count(), kSchemeDraws);
}

void BankerKillWindowTest::failingFormulaIsReportedOnce() {
    Window t;
    SchemePage& p = t.page(SchemeKind::hmsh);
    // Slot index 2 is the third formula, which the message numbers as 第3条.
    choose(p.cb_shgs, 2);
    p.e_formula->setText(QStringLiteral("z_num1+("));
    p.b_save->click();
    // Confirming runs every draw, yet the failing formula is reported in one message.
    QCOMPARE(t.f.prompter.messages().size(), 1);
    QVERIFY(t.f.prompter.messages()[0].startsWith(QStringLiteral("第3条公式有误：")));
    // The message is the engine's failure text for the same run.
    QCOMPARE(t.f.prompter.messages()[0], QString::fromStdString(scheme_failure_text(*p.run())));
    // A failure is never right.
    QCOMPARE(p.grid_model->text(1, 5), QStringLiteral("-1"));
}

void BankerKillWindowTest::predictPlaceholderStays() {
    Window t;
    // Records are 1-based; the appended one carries the predict issue and a first number of 9.
    t.f.ws.s_dm.append();
    t.f.ws.s_dm.record_for_write(kSchemeDraws + 1)[0] = kPredictIssue;
    t.f.ws.s_dm.record_for_write(kSchemeDraws + 1)[1] = 9;
    // Showing again reloads the draws, including the predict row.
    t.w->FormShow();
    SchemePage& p = t.page(SchemeKind::hmsh);
    // Not a start issue to choose, yet the predict row's numbers.
    QCOMPARE(p.cb_qsq->count(), kSchemeDraws);
    t.w->sets().hmsh.set_formula(0, 0, "z_num1");
    p.b_start->click();
    QCOMPARE(p.run()->draws, 50);
    // The run's last row takes its numbers from the predict record.
    QCOMPARE(p.run()->rows.back().cells[0].value, 9);
    // The run leaves the appended record in place.
    QCOMPARE(t.f.ws.s_dm.record_count(), kSchemeDraws + 1);
    QCOMPARE(t.f.ws.s_dm.record(kSchemeDraws + 1)[0], kPredictIssue);
}

void BankerKillWindowTest::stoppedRunKeepsTheGrid() {
    Window t;
    SchemePage& p = t.page(SchemeKind::hmsh);
    p.b_start->click();
    const QString before = p.grid_model->text(1, 3);
    const int rows = p.grid_model->rowCount();
    // The observer cancels the progress dialog as soon as it appears, stopping the run started by
    // the next choice.
    p.progress_observer = [](QProgressDialog& d) { d.cancel(); };
    choose(p.cb_qsq, 0);
    // A stopped run keeps the previous grid and run and says nothing.
    QCOMPARE(p.grid_model->rowCount(), rows);
    QCOMPARE(p.grid_model->text(1, 3), before);
    QCOMPARE(p.run()->draws, 50);
    QVERIFY(t.f.prompter.messages().isEmpty());
}

void BankerKillWindowTest::drillDownFillsTheMemo() {
    Window t;
    SchemeSets& sets = t.w->sets();
    // Ten slots with formulas over the first five numbers.
    for (int s = 0; s < 10; ++s)
        sets.hmsh.set_formula(0, s, "z_num" + std::to_string(s % 5 + 1));
    SchemePage& p = t.page(SchemeKind::hmsh);
    p.b_start->click();
    // A draw row, the predict row and the header; the memo is preset to old so a row without
    // drill-down must leave it as it was.
    for (int row : {3, 51, 0}) {
        p.m_hm->setPlainText(QStringLiteral("old"));
        const QModelIndex at = p.grid_model->index(row, 0);
        p.sg->scrollTo(at);
        QTest::mouseClick(p.sg->viewport(), Qt::RightButton, {}, p.sg->visualRect(at).center());
        QCOMPARE(p.m_hm->toPlainText(),
                 QString::fromStdString(scheme_drill_down(*p.run(), row).value_or("old")));
    }
    const QModelIndex at = p.grid_model->index(3, 0);
    p.sg->scrollTo(at);
    // A left click on the same draw row also fills the memo.
    QTest::mouseClick(p.sg->viewport(), Qt::LeftButton, {}, p.sg->visualRect(at).center());
    // Row 3 names five numbers, each followed by two blanks.
    QCOMPARE(p.m_hm->toPlainText().count(QStringLiteral("  ")), 5);
}

void BankerKillWindowTest::intersectionNeedsADrawRow() {
    Window t;
    SchemePage& p = t.page(SchemeKind::hmsh);
    // Three refusals: no run yet, the header row and the rate row.
    p.b_jq->click();  // no run yet
    p.b_start->click();
    p.sg->setCurrentIndex(p.grid_model->index(0, 1));  // the header row
    p.b_jq->click();
    p.sg->setCurrentIndex(p.grid_model->index(p.grid_model->rowCount() - 1, 1));
    p.b_jq->click();
    // Each refusal gives the same message.
    QCOMPARE(t.f.prompter.messages(), QStringList(3, QString::fromUtf8(kSelectRowMessage)));
}

void BankerKillWindowTest::intersectionOpensTheCounts() {
    Window t;
    SchemeSets& sets = t.w->sets();
    for (int s = 0; s < 10; ++s)
        sets.hmsh.set_formula(0, s, "z_num" + std::to_string(s % 3 + 1));
    SchemePage& p = t.page(SchemeKind::hmsh);
    p.b_start->click();
    // Grid row 3 is the third draw of the run.
    p.sg->setCurrentIndex(p.grid_model->index(3, 3));
    const SchemeIntersection expected = scheme_intersection(*p.run(), 3);
    bool seen = false;
    // The handler checks the dialog against the engine's intersection for the same row.
    when_modal<Tf_resultjq>([&](Tf_resultjq& d) {
        seen = true;
        QCOMPARE(d.windowTitle(), QString::fromStdString(expected.caption));
        QVERIFY(d.windowTitle().endsWith(QStringLiteral("期　　　　多公式运算结果交集统计")));
        QCOMPARE(d.Memo1->toPlainText(), QString::fromStdString(expected.by_value));
        QCOMPARE(d.Memo2->toPlainText(), QString::fromStdString(expected.by_count));
        // Ten formulas over three numbers of the draw: 4, 3 and 3 of them.
        QVERIFY(d.Memo2->toPlainText().startsWith(
            QString::number(t.f.ws.s_dm.record(kSchemeDraws - 49 + 2)[1]) +
            QStringLiteral("（4）；")));
        // The screenshot is taken while the dialog is open, before it is closed.
        screenshot(d, QStringLiteral("banker_kill_intersection.png"));
        d.b_return->click();
    });
    p.b_jq->click();
    // Confirms the dialog opened and the handler ran.
    QVERIFY(seen);
    QVERIFY(t.f.prompter.messages().isEmpty());
}

void BankerKillWindowTest::killColoursFromPixels() {
    Window t;
    SchemePage& p = t.page(SchemeKind::hmsh);
    // One formula: 序号 期号 主区号码 公式1, the list, then the four error columns.
    p.grid_model->set_cells({
        {"序号", "期号", "主区号码", "公式1", "杀号列表", "杀错的公式个数", "杀错的公式序号",
         "杀错的号码个数", "杀错的号码"},
        {"1", "2020001", "03 11 19 27 35 ", "07    正确", " 07", "0", "", "0", ""},
        {"2", "2020002", "03 07 19 27 35 ", "07", " 07", "1", "01 ", "1", "07 "},
        {"", "预测期", "", "12", " 12", "", "", "", ""},
        {"序号", "期号", "主区号码", "公式1", "杀号列表", "杀错的公式个数", "杀错的公式序号",
         "杀错的号码个数", "杀错的号码"},
        {"", "正确率", "", "50", "", "", "", "", ""},
    });
    // Wide columns keep the sampled corner pixel clear of text.
    for (int c = 0; c < 9; ++c)
        p.sg->setColumnWidth(c, 110);
    // With no current cell, no selection colour covers the cells.
    p.sg->setCurrentIndex({});
    // Both header rows and the rate row have their own backgrounds.
    QCOMPARE(background(painted(p, 0, 3)), kHeader);
    QCOMPARE(background(painted(p, 4, 8)), kHeader);
    QCOMPARE(background(painted(p, 5, 3)), kRate);
    // The row whose wrong count reads 0 is green, the others white.
    for (int c : {0, 3, 4, 8})
        QCOMPARE(background(painted(p, 1, c)), kGreen);
    QCOMPARE(background(painted(p, 2, 3)), QColor(Qt::white));
    QCOMPARE(background(painted(p, 3, 3)), QColor(Qt::white));
    // Text colours differ by column, checked on row 1.
    QVERIFY(has_colour(painted(p, 1, 0), Qt::blue));
    QVERIFY(has_colour(painted(p, 1, 1), QColor(204, 102, 219)));
    QVERIFY(has_colour(painted(p, 1, 2), Qt::red));
    QVERIFY(has_colour(painted(p, 1, 3), QColor(13, 4, 172)));
    QVERIFY(has_colour(painted(p, 2, 3), QColor(194, 75, 24)));
    // A list item is red when it came, else black.
    QVERIFY(has_colour(painted(p, 2, 4), Qt::red));
    QVERIFY(!has_colour(painted(p, 1, 4), Qt::red));
    QVERIFY(has_colour(painted(p, 1, 4), Qt::black));
}

void BankerKillWindowTest::bankerColoursFromPixels() {
    Window t;
    SchemePage& p = t.page(SchemeKind::hmtd);
    const std::vector<std::string> head = {
        "序号",     "期号",           "主区号码",       "公式1",          "公式2",
        "提胆列表", "定错的公式个数", "定错的公式序号", "定错的号码个数", "定错的号码"};
    // Row 1's wrong-formula count is 1, so its row is not green; only the right formula's cell is.
    p.grid_model->set_cells(
        {head,
         {"1", "2020001", "03 11 19 27 35 ", "03    正确", "08", " 03 08", "1", "02 ", "1", "08 "},
         {"", "预测期", "", "05", "06", " 05 06", "", "", "", ""},
         head,
         {"", "正确率", "", "100", "0", "", "", "", "", ""}});
    for (int c = 0; c < 10; ++c)
        p.sg->setColumnWidth(c, 110);
    p.sg->setCurrentIndex({});
    QCOMPARE(background(painted(p, 1, 3)), kGreen);
    QCOMPARE(background(painted(p, 1, 4)), QColor(Qt::white));
    QCOMPARE(background(painted(p, 1, 0)), QColor(Qt::white));
    QVERIFY(has_colour(painted(p, 1, 5), Qt::red));  // 03 came
    QVERIFY(has_colour(painted(p, 1, 0), Qt::blue));
}

void BankerKillWindowTest::customPageLoadsItsFile() {
    Window t;
    SchemePage& p = t.page(SchemeKind::selfsh);
    // Nothing to run before a file is loaded; a cancelled dialog changes nothing.
    p.b_start->click();
    QCOMPARE(t.f.prompter.messages().size(), 1);
    p.b_load->click();
    // With no file queued the open dialog returns nothing, and the page keeps no run.
    QCOMPARE(t.f.prompter.shown.last().kind, QStringLiteral("open"));
    QCOMPARE(t.f.prompter.shown.last().title, QStringLiteral(" 打开自定义杀号存储文件"));
    QCOMPARE(t.f.prompter.shown.last().text, QStringLiteral("自定义杀号(*.scs)|*.scs"));
    QVERIFY(!p.run().has_value());

    const std::filesystem::path file =
        write_definition(t.f, "z_num1", 1, 40, {"z_num2", "z_num1", "z_num3"});
    // Three formulas chosen before loading; nothing runs on this choice.
    p.cb_gsgs->setCurrentIndex(2);  // three formulas, no run yet
    // The queued path is the answer to the next open-file dialog.
    t.f.prompter.files << QString::fromStdString(file.string());
    p.b_load->click();
    QVERIFY(p.run().has_value());
    // Loading fills the indicator, range and slot-1 edits from the file and runs.
    QCOMPARE(p.e_zb->text(), QStringLiteral("z_num1"));
    QCOMPARE(p.e_qzfrom->text(), QStringLiteral("1"));
    QCOMPARE(p.e_qzto->text(), QStringLiteral("40"));
    QCOMPARE(p.e_formula->text(), QStringLiteral("z_num2"));
    QCOMPARE(p.grid_model->columnCount(), 3 + 7);
    // Formula 2 equals the indicator, so it is wrong on every row.
    QCOMPARE(p.grid_model->text(1, 5), QString::fromStdString(scheme_grid(*p.run())[1][5]));
    // Formula 2 is right on no draw.
    QCOMPARE(p.run()->right_counts[1], 0);
    // "确认修改" rewrites the loaded file.
    choose(p.cb_shgs, 2);
    p.e_formula->setText(QStringLiteral("z_num4"));
    p.b_save->click();
    const CustomKillRead back = read_custom_kill_file(file);
    QVERIFY(back.definition.has_value());
    QCOMPARE(back.definition->schemes.formula(0, 2), "z_num4");
    QCOMPARE(back.definition->indicator, "z_num1");
    // Still only the message from the start before loading.
    QCOMPARE(t.f.prompter.messages().size(), 1);
}

void BankerKillWindowTest::customPageRefusesABadFile() {
    Window t;
    SchemePage& p = t.page(SchemeKind::selfsh);
    const std::filesystem::path good = write_definition(t.f, "z_num1", 0, 99, {"z_num2"});
    // Index 0 gives one formula, matching the single formula of the good file.
    p.cb_gsgs->setCurrentIndex(0);
    t.f.prompter.files << QString::fromStdString(good.string());
    p.b_load->click();
    const CustomKillDefinition before = p.definition();
    const std::filesystem::path bad = t.f.dir() / "save" / "bad.scs";
    {
        std::ofstream out(bad, std::ios::binary);
        // Its second line, 1.5, is not a whole number.
        out << "z_num5\r\n1.5\r\n30\r\nz_num1\r\n";
    }
    t.f.prompter.files << QString::fromStdString(bad.string());
    p.b_load->click();
    // The bad file gives one message and leaves the loaded definition and indicator edit as
    // before.
    QCOMPARE(t.f.prompter.messages().size(), 1);
    QCOMPARE(p.definition(), before);
    QCOMPARE(p.e_zb->text(), QStringLiteral("z_num1"));
}

void BankerKillWindowTest::typeSwitchLoadsTheTypesFiles() {
    Window t;
    const std::filesystem::path type0 = t.f.dir() / scheme_file_name(SchemeKind::hmsh, 0);
    // The type-0 file's write time shows whether switching types rewrote it.
    const auto stamp = std::filesystem::last_write_time(type0);
    t.page(SchemeKind::hmsh).e_formula->setText(QStringLiteral("unsaved"));
    // Switching to type 3 creates its files with defaults and replaces the unsaved edit.
    t.w->reload_schemes(3);
    QCOMPARE(t.w->type_index(), 3);
    for (SchemeKind kind : kFileSchemeKinds) {
        QVERIFY(std::filesystem::exists(t.f.dir() / scheme_file_name(kind, 3)));
        QCOMPARE(t.page(kind).e_formula->text(), QStringLiteral("[-1]z_hw"));
    }
    QCOMPARE(std::filesystem::last_write_time(type0), stamp);
    // Edits now go to the type-3 file.
    SchemePage& p = t.page(SchemeKind::hmsw);
    p.e_formula->setText(QStringLiteral("z_num1%10"));
    p.b_save->click();
    QCOMPARE(file_lines(t.f.dir() / scheme_file_name(SchemeKind::hmsw, 3))[0], "z_num1%10");
    QCOMPARE(file_lines(t.f.dir() / scheme_file_name(SchemeKind::hmsw, 0))[0],
             kDefaultSchemeFormula);
}

void BankerKillWindowTest::unwritableFolderIsSaidOnShow() {
    // A data folder below a plain file can be neither read nor created.
    AppFixture probe;
    // A plain file named blocker, under which the app folder is placed.
    std::ofstream(probe.dir() / "blocker") << "x";
    AppFixture f(probe.dir() / "blocker" / "app");
    f.ws.open();
    // Prompts from opening the store are cleared so only the window's are counted.
    f.prompter.shown.clear();
    Tf_tdsh w(f.ctx);
    // Building the window says nothing; the message comes when it is shown.
    QVERIFY(f.prompter.messages().isEmpty());
    w.show();
    QCOMPARE(f.prompter.messages().size(), 1);
    // The pages still work on the defaults; a confirmed edit says it was not saved.
    SchemePage& p = *w.page(SchemeKind::hmsh);
    QCOMPARE(p.e_formula->text(), QStringLiteral("[-1]z_hw"));
    p.e_formula->setText(QStringLiteral("z_num1"));
    p.b_save->click();
    // The confirmed edit gives a second message, yet the in-memory sets hold the new formula.
    QCOMPARE(f.prompter.messages().size(), 2);
    QCOMPARE(w.sets().hmsh.formula(0, 0), "z_num1");
}

void BankerKillWindowTest::screenshots() {
    Window t;
    SchemeSets& sets = t.w->sets();
    // Fifteen slots per kind get differing formulas so every page's grid varies.
    for (int s = 0; s < 15; ++s) {
        const std::string n = std::to_string(s % 5 + 1);
        sets.hmsh.set_formula(0, s, "z_num" + n + "+" + std::to_string(s));
        sets.hmtd.set_formula(0, s, "z_num" + n);
        sets.hmsw.set_formula(0, s, "(z_num" + n + "+" + std::to_string(s) + ")%10");
        sets.lmsh.set_formula(0, s, "f_num1+" + std::to_string(s % 4));
    }
    sets.fqtd.set_formula(0, 0, "f_num1");
    sets.fqtd.set_formula(0, 1, "f_num2");
    // The queued file answers the custom page's open dialog.
    t.f.prompter.files << QString::fromStdString(
        write_definition(t.f, "z_num1+z_num2", 0, 80,
                         {"z_num3", "z_num1+z_num2", "z_num4", "z_num5", "z_num2+9", "z_num1",
                          "z_num3+z_num4", "z_num5-1", "z_num2", "z_num4+3"})
            .string());
    t.page(SchemeKind::selfsh).b_load->click();
    for (const SchemeKindInfo& k : kSchemeKinds) {
        SchemePage& p = t.page(k.kind);
        t.w->pc_tdsh->setCurrentWidget(&p);
        // The custom page already ran when it loaded its file.
        if (k.kind != SchemeKind::selfsh) p.b_start->click();
        const QModelIndex at = p.grid_model->index(3, 0);
        p.sg->scrollTo(at);
        // A left click on row 3 fills the memo shown in each image.
        QTest::mouseClick(p.sg->viewport(), Qt::LeftButton, {}, p.sg->visualRect(at).center());
        // Lets the window repaint before the screenshot.
        QApplication::processEvents();
        screenshot(*t.w, QStringLiteral("banker_kill_%1.png").arg(QString::fromLatin1(k.name)));
    }
    QVERIFY(t.f.prompter.messages().isEmpty());
}

// QTEST_MAIN creates the application and runs every test slot.
QTEST_MAIN(BankerKillWindowTest)
#include "test_banker_kill_window.moc"
