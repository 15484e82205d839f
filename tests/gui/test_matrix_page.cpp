// The "行列式" page: matrices painted per draw, the selection matrix, the orders designed,
// stored and loaded, and the three exports handed to the combination filter.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <fstream>
#include <numeric>

#include "engine/trends/matrix_analysis.h"
#include "engine/trends/matrix_order.h"
#include "gui/filter/combination_window.h"
#include "gui/filter/list_condition_page.h"
#include "gui/filter/value_list_dialog.h"
#include "gui/main/main_window.h"
#include "gui/views/matrix_dialogs.h"
#include "gui/views/matrix_pad.h"
#include "gui/views/matrix_page.h"
#include "gui/views/trend_analysis_window.h"
#include "gui/widgets/image_canvas.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/recording_opener.h"
#include "tests/gui/support/trend_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// The trend window with its matrix page open and wired to a combination filter as the main
// window wires them.
struct MatrixSetup {
    // The members are built in declaration order, opener first, then zh and w from the same
    // context. The four callbacks capture this and forward to the filter window zh, returning its
    // result. They are wired the way the main window wires them, so the page's exports reach zh.
    explicit MatrixSetup(AppFixture& f) : zh(f.ctx), w(f.ctx) {
        f.ctx.analysis = &opener;
        w.export_group = [this](const std::vector<int>& n, const ValueList& c, bool t) {
            return zh.add_matrix_group(n, c, t);
        };
        w.export_tail_group = [this](const std::vector<int>& d, const ValueList& c, bool t,
                                     bool once) { return zh.add_matrix_tail_group(d, c, t, once); };
        w.export_custom = [this](const std::string& code, const ValueList& v, bool t,
                                 const std::string& typed, const MatrixOrder& order,
                                 const std::string& done) {
            return zh.add_matrix_lines(code, v, t, typed, order, done);
        };
        w.open_custom = [this](const QString& code, const MatrixOrder& order) {
            return zh.open_custom_formula(code, order);
        };
        show_trend(w);
        w.pc_redfxd->setCurrentWidget(w.ts_hns);
        page = qobject_cast<MatrixPage*>(w.content_of(w.ts_hns));
    }

    // Declared first, so it is built before zh and w and destroyed after them.
    RecordingOpener opener;
    Tf_zh zh;
    Tf_fxd w;
    MatrixPage* page = nullptr;
};

void screenshot(QWidget& w, const QString& name) {
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/") + name));
}

// The colour a little under the top middle of a cell: the ball or the hit circle, above the text.
QColor cell_colour(MatrixPage& page, int matrix, int cell) {
    const QRect r = page.cell_rect(matrix, cell);
    return page.i_hns->image().pixelColor(r.center().x(), r.top() + 5);
}

// Sums the absolute differences of the three channels: (255,0,0) against (240,5,0) gives 15 + 5 +
// 0 = 20, within the default 24.
bool near(QColor a, QColor b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <=
           tolerance;
}

// Answers a dialog once its event loop runs.
template <typename Dialog>
void later(Dialog& d, std::function<void()> step) {
    // Fires once the dialog's exec loop runs. With d as the context object, the step is dropped if
    // the dialog is gone before the timer fires.
    QTimer::singleShot(0, &d, std::move(step));
}

// Every cell starts as kEmptyMatrixCell, and then the first numbers.size() cells take the given
// numbers narrowed to one byte. An empty list gives a matrix of empty cells.
MatrixOrder order_of(int cols, int rows, std::vector<int> numbers, const std::string& name) {
    MatrixOrder o;
    o.cols = cols;
    o.rows = rows;
    o.cells.fill(kEmptyMatrixCell);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        o.cells[i] = static_cast<std::uint8_t>(numbers[i]);
    o.name = name;
    return o;
}

// The same order as far as the matrix reaches (cells past C × R are never shown or read).
bool same_order(const MatrixOrder& a, const MatrixOrder& b) {
    return a.cols == b.cols && a.rows == b.rows && a.name == b.name &&
           std::equal(a.cells.begin(), a.cells.begin() + a.cell_count(), b.cells.begin());
}

}  // namespace

class MatrixPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageEndsWithTheLastDrawAndThePicks();
    void hitsAndEmptyLinesArePainted();
    void sizesAndTailModeSetTheOrder();
    void selectionClicksTogglePicks();
    void groupExportsLandInTheFilter();
    void exportsRefuseWhatTheyCannotDo();
    void emptyLinesAndPatternHandTheOrderOver();
    void refusedExportsKeepTheOrder();
    void filterHelpersShowTheirSeries();
    void designedOrderIsStoredAndReloaded();
    void ordersAreSavedAndLoadedAsFiles();
    void designDialogAppliesItsPad();
    void mainWindowHandsExportsToItsFilter();
    void screenshots();
};

void MatrixPageTest::pageEndsWithTheLastDrawAndThePicks() {
    AppFixture f;
    many_draws(f, 40);
    MatrixSetup s(f);
    MatrixPage& page = *s.page;
    // The page opens on the regular 6 × 6 order under its default name.
    QCOMPARE(page.order(), regular_order(6, 6, false));
    QCOMPARE(page.e_hns_qm->text(), QStringLiteral("常规行列式"));
    // 14 a page: 12 draws before the last make 13 draws and the selection matrix.
    QCOMPARE(page.first(), 40 - 12);
    // The selection matrix takes the 14th place (index 13), right after the last draw.
    QCOMPARE(page.selection_rect(), page.matrix_rect(13));
    const QRect last = page.matrix_rect(13);
    // The last matrix fits inside the canvas with at least 30 pixels to spare below.
    QVERIFY(last.right() < page.i_hns->width() && last.bottom() + 30 < page.i_hns->height());

    // A page back moves 14 draws: 28 → 14. No selection matrix is shown away from the last page.
    // b_hns_next moves one draw: 15.
    page.b_hns_prevpage->click();
    QCOMPARE(page.first(), 40 - 12 - 14);
    QVERIFY(!page.selection_rect().isValid());
    page.b_hns_next->click();
    QCOMPARE(page.first(), 40 - 12 - 13);
    page.b_hns_nextpage->click();  // never past the last page
    QCOMPARE(page.first(), 40 - 12);
    // Jumping to 2009003 puts that draw first. An unknown issue or blank text leaves the view and
    // only prompts.
    page.e_hnsqs->setText(QStringLiteral("2009003"));
    page.b_hns_go->click();
    QCOMPARE(page.first(), 3);
    page.e_hnsqs->setText(QStringLiteral("2019001"));
    page.b_hns_go->click();
    QCOMPARE(page.first(), 3);
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("没有找到这一期：2019001")});
    page.e_hnsqs->setText(QStringLiteral(" "));
    page.b_hns_go->click();
    QCOMPARE(page.first(), 3);
    QCOMPARE(f.prompter.messages().back(), QStringLiteral("请输入要跳转的期号"));
    QCOMPARE(page.b_hns_random->text(), QStringLiteral("产生随机顺序  "));

    // Fewer matrices a row than the page holds: every row of matrices is on the image.
    page.cb_hns_x_count->setCurrentText(QStringLiteral("5"));
    page.cb_hns_showqs->setCurrentText(QStringLiteral("12"));
    const QRect bottom = page.matrix_rect(11);
    QVERIFY(bottom.bottom() + 30 < page.i_hns->height());
}

void MatrixPageTest::hitsAndEmptyLinesArePainted() {
    AppFixture f;
    six_draws(f);
    MatrixSetup s(f);
    MatrixPage& page = *s.page;
    // Two matrices a page, the first one 2009001: 1 5 12 23 35.
    page.cb_hns_showqs->setCurrentText(QStringLiteral("2"));
    page.cb_hns_x_count->setCurrentText(QStringLiteral("1"));
    page.e_hnsqs->setText(QStringLiteral("2009001"));
    page.b_hns_go->click();
    // Draw 2009001 is the first of the six, so first() is 1.
    QCOMPARE(page.first(), 1);
    QVERIFY(near(cell_colour(page, 0, 0), Qt::red));   // 01 hit
    QVERIFY(!near(cell_colour(page, 0, 5), Qt::red));  // 06 not drawn, its row and column hit
    const QColor normal = cell_colour(page, 0, 5);
    const QColor empty_row = cell_colour(page, 0, 12);        // 13: row 2 has no hit
    const QColor empty_col = cell_colour(page, 0, 1);         // 02: column 1 has no hit
    // Cells are numbered row × 6 + column: 2 × 6 + 5 = 17, which holds 18 in the regular order.
    const QColor crossing = cell_colour(page, 0, 2 * 6 + 5);  // row 2 × column 5 (hit)
    QVERIFY(!near(normal, empty_row));
    QVERIFY(near(empty_row, empty_col));
    QVERIFY(near(empty_row, crossing));
    QVERIFY(near(cell_colour(page, 0, 5 * 6 + 4), Qt::red));  // 35 hit
}

void MatrixPageTest::sizesAndTailModeSetTheOrder() {
    AppFixture f;
    six_draws(f);
    MatrixSetup s(f);
    MatrixPage& page = *s.page;
    page.rb_75->click();  // 7 rows × 5 columns
    // regular_order takes columns first: 7 rows × 5 columns is regular_order(5, 7, false). The
    // column and row boxes show 5 and 7.
    QCOMPARE(page.order(), regular_order(5, 7, false));
    QCOMPARE(page.e_hns_c->text(), QStringLiteral("5"));
    QCOMPARE(page.e_hns_r->text(), QStringLiteral("7"));
    page.rb_123->click();
    QCOMPARE(page.order(), regular_order(3, 12, false));
    page.rb_selfsize->click();
    // The custom size starts at 3 columns × 4 rows.
    QCOMPARE(page.order(), regular_order(3, 4, false));
    page.cb_selfsize_row->setCurrentText(QStringLiteral("3"));
    // 3 rows × 33 columns make 99 cells and are accepted.
    page.cb_selfsize_col->setCurrentText(QStringLiteral("33"));
    QCOMPARE(page.order(), regular_order(33, 3, false));
    page.cb_selfsize_row->setCurrentText(QStringLiteral("4"));  // 132 cells: refused
    // The refused size leaves the previous order in place, and the message matches
    // check_matrix_size(33, 4).
    QCOMPARE(page.order(), regular_order(33, 3, false));
    QCOMPARE(f.prompter.messages(), QStringList{QString::fromStdString(check_matrix_size(33, 4))});

    // cb_onlyone appears only in tail mode. Tail mode switches to the 2 × 5 tail order and checks
    // the custom-size button, and leaving it restores 6 × 6 with rb_66 checked.
    QVERIFY(!page.cb_onlyone->isVisible());
    page.cb_hns_wh->setChecked(true);
    QVERIFY(page.cb_onlyone->isVisible());
    QCOMPARE(page.order(), regular_order(2, 5, true));
    QVERIFY(page.rb_selfsize->isChecked());
    page.cb_hns_wh->setChecked(false);
    QCOMPARE(page.order(), regular_order(6, 6, false));
    QVERIFY(page.rb_66->isChecked());

    page.b_hns_random->click();
    QCOMPARE(page.order().name, std::string("随机行列式"));
    QCOMPARE(page.cb_sort->currentText(), QStringLiteral("自定义行列式"));
    // The first 36 cells sorted equal 1…36, so the random order is a permutation of the regular
    // one.
    std::vector<int> cells(page.order().cells.begin(), page.order().cells.begin() + 36);
    std::sort(cells.begin(), cells.end());
    std::vector<int> regular(36);
    std::iota(regular.begin(), regular.end(), 1);
    QCOMPARE(cells, regular);

    // The note label shows only with rb_xs_fh checked.
    QVERIFY(!page.l_hns_note->isVisible());
    page.rb_xs_fh->click();
    QVERIFY(page.l_hns_note->isVisible());
    page.rb_xs_zh->click();
    QVERIFY(!page.l_hns_note->isVisible());
}

void MatrixPageTest::selectionClicksTogglePicks() {
    AppFixture f;
    six_draws(f);
    MatrixSetup s(f);
    MatrixPage& page = *s.page;
    // The last draw and the selection matrix, one a row.
    page.cb_hns_showqs->setCurrentText(QStringLiteral("2"));
    page.cb_hns_x_count->setCurrentText(QStringLiteral("1"));
    const QRect r = page.selection_rect();
    // With one matrix a row and two a page, the selection matrix is the second matrix (index 1).
    QCOMPARE(r, page.matrix_rect(1));
    const QRect first = page.cell_rect(1, 0);
    // Cell 7 = 1 × 6 + 1, that is row 1, column 1 when counting from 0.
    const QRect eighth = page.cell_rect(1, 7);  // row 1, column 1
    QCOMPARE(first.topLeft(), r.topLeft());
    // A left click toggles one pick: 0 and 7 on, then 0 off again, while 7 stays and is painted
    // red.
    QTest::mouseClick(page.i_hns, Qt::LeftButton, {}, first.center());
    QTest::mouseClick(page.i_hns, Qt::LeftButton, {}, eighth.center());
    QVERIFY(page.picks()[0] && page.picks()[7]);
    QVERIFY(near(cell_colour(page, 1, 7), Qt::red));
    QTest::mouseClick(page.i_hns, Qt::LeftButton, {}, first.center());
    QVERIFY(!page.picks()[0] && page.picks()[7]);
    // A right click clears every pick.
    QTest::mouseClick(page.i_hns, Qt::RightButton, {}, first.center());
    QVERIFY(std::none_of(page.picks().begin(), page.picks().end(), [](bool b) { return b; }));
}

void MatrixPageTest::groupExportsLandInTheFilter() {
    AppFixture f;
    six_draws(f);
    MatrixSetup s(f);
    MatrixPage& page = *s.page;
    page.cb_r[0]->setChecked(true);  // row 一: 1 … 6
    page.cb_c[5]->setChecked(true);  // column 6: 6 12 18 24 30 (36 is beyond 35)
    // The count text "1 2" becomes the count list {1, 2}, and cb_hns_rc makes the entry tolerant.
    page.e_chgs->setText(QStringLiteral("1 2"));
    page.cb_hns_rc->setChecked(true);
    page.b_dcfilter->click();
    QCOMPARE(s.zh.conditions().self_sets().size(), std::size_t{1});
    const SelfSetEntry& e = s.zh.conditions().self_sets()[0];
    // Number 6 lies on both chosen lines but is listed once, with the numbers in ascending order.
    QCOMPARE(e.numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 12, 18, 24, 30}));
    QCOMPARE(e.counts, (ValueList{1, 2}));
    QVERIFY(e.tolerant);
    QVERIFY(s.zh.conditions().self_enabled);
    // The confirmation quotes the entry's own line text.
    QCOMPARE(f.prompter.messages().back(), QString::fromStdString(group_exported_message(e.line)));
    QVERIFY(s.zh.page_selfcond->group->isChecked());

    page.cb_hns_wh->setChecked(true);  // 2 × 5: rows 0 1, 2 3, …
    page.cb_hns_rc->setChecked(false);
    // With cb_onlyone and cb_hns_rc unchecked, the tail entry is neither count_once nor tolerant.
    // Count "2" gives counts {2}.
    page.cb_onlyone->setChecked(false);
    page.e_chgs->setText(QStringLiteral("2"));
    page.b_dcfilter->click();
    QCOMPARE(s.zh.conditions().tails().size(), std::size_t{1});
    const TailEntry& t = s.zh.conditions().tails()[0];
    QCOMPARE(t.digits, (std::vector<int>{0, 1}));  // row 一; column 6 lies outside
    QCOMPARE(t.counts, (ValueList{2}));
    QVERIFY(!t.tolerant && !t.count_once);
    QVERIFY(s.zh.conditions().tail_enabled);
    QCOMPARE(f.prompter.messages().back(), QString::fromStdString(group_exported_message(t.line)));
}

void MatrixPageTest::exportsRefuseWhatTheyCannotDo() {
    AppFixture f;
    six_draws(f);
    MatrixSetup s(f);
    MatrixPage& page = *s.page;
    // Each click below is refused with one message, matched in order by the list. No lines picked
    // (twice). Counts missing. Empty-line values missing. A non-integer column count. A 20 × 6
    // size. Then, in tail mode, the empty-line export and its chart and the pattern export and its
    // chart (two each).
    page.b_dcfilter->click();
    page.b_hns_filter1_zs->click();
    page.cb_r[1]->setChecked(true);
    page.b_dcfilter->click();
    page.b_hns_filter2_dc->click();
    page.e_hns_filter2->setText(QStringLiteral("1"));
    page.e_hns_filter2_n->setText(QStringLiteral("x"));
    page.b_hns_filter2_dc->click();
    page.e_hns_filter2_n->setText(QStringLiteral("20"));
    page.b_hns_filter2_dc->click();
    page.cb_hns_wh->setChecked(true);
    page.b_hns_filter2_dc->click();
    page.b_hns_filter2_zs->click();
    page.b_hns_filter3_tofilter->click();
    page.b_hns_filter3_zs->click();
    QCOMPARE(
        f.prompter.messages(),
        (QStringList{
            QString::fromUtf8(kPickLinesMessage), QString::fromUtf8(kPickLinesMessage),
            QString::fromUtf8(kCountsMissingMessage),
            QString::fromUtf8(kEmptyLinesValuesMissingMessage),
            QStringLiteral("请在“列：”和“行：”中输入整数"),
            QString::fromStdString(check_matrix_size(20, 6)),
            QString::fromUtf8(kEmptyLinesTailMessage), QString::fromUtf8(kEmptyLinesTailMessage),
            QString::fromUtf8(kPatternTailMessage), QString::fromUtf8(kPatternTailMessage)}));
    // Lines beyond the 5 rows of the tail matrix hold nothing.
    page.cb_r[1]->setChecked(false);
    page.cb_r[7]->setChecked(true);
    page.e_chgs->setText(QStringLiteral("1"));
    page.b_dcfilter->click();
    QCOMPARE(f.prompter.messages().back(), QStringLiteral("所选的行和列中没有号码"));
    QVERIFY(s.zh.conditions().tails().empty());
    QVERIFY(s.zh.conditions().self_sets().empty());
    QVERIFY(s.zh.conditions().custom.entries().empty());
    // No refused export opened a chart or wrote the stored order file.
    QVERIFY(s.opener.shown.isEmpty());
    QVERIFY(!std::filesystem::exists(f.dir() / "save" / "filterhns.jz"));
}

void MatrixPageTest::emptyLinesAndPatternHandTheOrderOver() {
    AppFixture f;
    six_draws(f);
    MatrixSetup s(f);
    MatrixPage& page = *s.page;
    page.rb_57->click();  // 5 rows × 7 columns
    page.b_hns_random->click();
    const MatrixOrder order = page.order();
    page.pc_hns_filter->setCurrentIndex(1);
    // The empty-lines tab takes its column and row counts, 7 and 5, from the current order.
    QCOMPARE(page.e_hns_filter2_n->text(), QStringLiteral("7"));
    QCOMPARE(page.e_hns_filter2_h->text(), QStringLiteral("5"));
    page.cb_hns_filter2_kind->setCurrentIndex(2);
    page.e_hns_filter2->setText(QStringLiteral("10 3"));  // digit by digit: 0 1 3
    page.cb_hns_filter2_rc->setChecked(true);
    page.b_hns_filter2_dc->click();
    const auto& custom = s.zh.conditions().custom.entries();
    QCOMPARE(custom.size(), std::size_t{1});
    // The formula's suffix matches the kind index 2, the 7 columns and the 5 rows.
    QCOMPARE(custom[0].formula, std::string("c_hnskhkn_2_7_5"));
    QCOMPARE(custom[0].values, (ValueList{0, 1, 3}));
    QVERIFY(custom[0].tolerant);
    // The list shows the values as typed.
    QCOMPARE(custom[0].line, std::string("c_hnskhkn_2_7_5  容错  取值: 10 3"));
    QCOMPARE(s.zh.page_selfzb->list->item(0)->text(),
             QStringLiteral("c_hnskhkn_2_7_5  容错  取值: 10 3"));
    QVERIFY(s.zh.conditions().custom_enabled);
    QCOMPARE(f.prompter.messages().back(), QString::fromUtf8(kEmptyLinesExportedMessage));
    // The export installs the page's random order as the filter matrix and stores it in
    // save/filterhns.jz. read_jz returns an empty string when it reads the file without error.
    QVERIFY(same_order(f.ws.filter_matrix(), order));
    MatrixOrder stored;
    QCOMPARE(read_jz(f.dir() / "save" / "filterhns.jz", stored), std::string());
    QVERIFY(same_order(stored, order));

    // The pattern export opens the custom-indicator page with the code.
    page.rb_66->click();
    page.pc_hns_filter->setCurrentIndex(2);
    // The pattern tab takes 6 from the regular 6 × 6 order.
    QCOMPARE(page.e_hns_filter3_n->text(), QStringLiteral("6"));
    page.cb_hns_filter3_kind->setCurrentIndex(1);
    // Values and tolerance picked for another formula must not go with the pattern's code.
    ListConditionPage& selfzb = *s.zh.page_selfzb;
    selfzb.e_formula->setText(QStringLiteral("z_hz"));
    // Answers the value dialog opened by b_values: value 90 is checked and accepted, and it shows
    // in e_values as "90  ".
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<Tf_getchoiceextend_plus*>(QApplication::activeModalWidget());
        QVERIFY(d);
        d->set_checked(90, true);
        d->accept();
    });
    selfzb.b_values->click();
    QCOMPARE(selfzb.e_values->text(), QStringLiteral("90  "));
    selfzb.cb_rc->setChecked(true);
    // The pattern export replaces the formula, clears the values and tolerance left from z_hz, and
    // brings the custom-indicator page forward. It also installs the page's regular 6 × 6 order.
    // Nothing is added to the list until b_add.
    page.b_hns_filter3_tofilter->click();
    QCOMPARE(selfzb.e_formula->text(), QStringLiteral("c_hnszhxt_1_6_6"));
    QCOMPARE(selfzb.e_values->text(), QString());
    QVERIFY(!selfzb.cb_rc->isChecked());
    QCOMPARE(s.zh.pc_main->currentWidget(), static_cast<QWidget*>(s.zh.page_selfzb));
    QVERIFY(same_order(f.ws.filter_matrix(), regular_order(6, 6, false)));
    QCOMPARE(custom.size(), std::size_t{1});
    selfzb.b_add->click();
    QCOMPARE(custom.size(), std::size_t{2});
    QCOMPARE(custom[1].formula, std::string("c_hnszhxt_1_6_6"));
    QCOMPARE(custom[1].values, ValueList{});
    QVERIFY(!custom[1].tolerant);
}

void MatrixPageTest::refusedExportsKeepTheOrder() {
    AppFixture f;
    six_draws(f);
    MatrixSetup s(f);
    MatrixPage& page = *s.page;
    const MatrixOrder before = f.ws.filter_matrix();
    page.b_hns_random->click();
    page.e_hns_filter2->setText(QStringLiteral("1"));

    // An order that cannot be stored: nothing is added and the page stays where it is.
    const std::filesystem::path stored = f.dir() / "save" / "filterhns.jz";
    // A directory at the file's path makes writing the order fail.
    std::filesystem::create_directories(stored);
    page.b_hns_filter2_dc->click();
    page.b_hns_filter3_tofilter->click();
    // Both exports give the same message naming the file. Neither adds an entry, switches the page
    // or replaces the filter matrix.
    QCOMPARE(f.prompter.messages().size(), 2);
    QVERIFY(f.prompter.messages()[0].contains(QStringLiteral("filterhns.jz")));
    QCOMPARE(f.prompter.messages()[1], f.prompter.messages()[0]);
    QVERIFY(s.zh.conditions().custom.entries().empty());
    QVERIFY(s.zh.pc_main->currentWidget() != s.zh.page_selfzb);
    QCOMPARE(f.ws.filter_matrix(), before);
    // Removes the blocking directory, which is empty, so the second half starts from a writable
    // path.
    std::filesystem::remove(stored);

    // A full custom list refuses both exports before the order is handed over.
    for (int i = 0; i < kMaxCustomEntries; ++i)
        QVERIFY(s.zh.page_selfzb->add_entry(CustomEntry{"z_hz", {}, false, {}}).done);
    page.b_hns_filter2_dc->click();
    page.b_hns_filter3_tofilter->click();
    const QString hint = QString::fromStdString(custom_capacity_hint());
    // mid(2) skips the two earlier messages. Both exports now show the capacity hint, and the list
    // stays at the maximum.
    QCOMPARE(f.prompter.messages().mid(2), (QStringList{hint, hint}));
    QCOMPARE(s.zh.conditions().custom.size(), kMaxCustomEntries);
    QVERIFY(s.zh.pc_main->currentWidget() != s.zh.page_selfzb);
    QCOMPARE(f.ws.filter_matrix(), before);
    // The check on capacity comes before storing, so the order file is never written.
    QVERIFY(!std::filesystem::exists(stored));
}

void MatrixPageTest::filterHelpersShowTheirSeries() {
    AppFixture f;
    six_draws(f);
    MatrixSetup s(f);
    MatrixPage& page = *s.page;
    page.cb_r[0]->setChecked(true);
    page.b_hns_filter1_zs->click();
    page.b_hns_filter2_zs->click();
    page.cb_hns_filter3_kind->setCurrentIndex(0);
    page.b_hns_filter3_zs->click();
    // Each of the three chart buttons hands one series to the opener, in click order.
    QCOMPARE(s.opener.shown.size(), 3);
    QCOMPARE(s.opener.shown[0].series.caption,
             std::string("行：一, 列： 的奖号出现个数走势图（过滤助手）"));
    // 2009001 … 2009006 hold 2, 2, 0, 5, 0, 1 numbers of row 一.
    QCOMPARE(s.opener.shown[0].series.values, (std::vector<std::int32_t>{2, 2, 0, 5, 0, 1}));
    QCOMPARE(s.opener.shown[1].series.caption, std::string("空行个数走势图（过滤助手）"));
    QCOMPARE(s.opener.shown[2].series.caption, std::string("行组合形态走势图（过滤助手）"));
    // The first series goes to the opener with over unset.
    QVERIFY(!s.opener.shown[0].over);
}

void MatrixPageTest::designedOrderIsStoredAndReloaded() {
    AppFixture f;
    six_draws(f);
    MatrixSetup s(f);
    MatrixPage& page = *s.page;
    // Twelve built-in entries. Entry 3 starts under its default name.
    QCOMPARE(page.cb_sort->count(), 12);
    QCOMPARE(page.cb_sort->itemText(3), QStringLiteral("内置行列式3"));
    // The hooks receive each dialog before it runs. later() defers the answers until the dialog's
    // event loop is up.
    page.jzset_hook = [](Tf_jzset& d) {
        later(d, [&d] {
            d.cb_jz_c->setCurrentText(QStringLiteral("3"));
            d.cb_jz_r->setCurrentText(QStringLiteral("2"));
            // At 3 columns × 2 rows, cell(0, 3) lies past the last column and is hidden, while
            // cell(1, 2) shows.
            QVERIFY(!d.cell(0, 3)->isVisible() && d.cell(1, 2)->isVisible());
            const int cells[] = {7, 0, 35, 12, -1, 3};  // -1: "空"
            for (int i = 0; i < 6; ++i)
                d.cell(i / 3, i % 3)->setCurrentIndex(cells[i] + 1);
            // Named as the last item of the list: the page still shows that item.
            d.e_qm->setText(QStringLiteral("自定义行列式"));
            d.b_ok->click();
        });
    };
    page.hns_save_hook = [](Tf_hns_save& d) {
        later(d, [&d] {
            QVERIFY(d.rb_int->isChecked());
            QCOMPARE(d.cb_int->count(), 10);
            d.cb_int->setCurrentIndex(2);
            d.b_ok->click();
        });
    };
    page.b_hns_set->click();
    const MatrixOrder designed =
        order_of(3, 2, {7, 0, 35, 12, kEmptyMatrixCell, 3}, "自定义行列式");
    QCOMPARE(page.order(), designed);
    QCOMPARE(page.e_hns_qm->text(), QStringLiteral("自定义行列式"));
    QCOMPARE(page.cb_sort->itemText(3), QStringLiteral("自定义行列式"));
    QCOMPARE(page.cb_sort->currentIndex(), 11);
    std::vector<std::string> names;
    QCOMPARE(read_order_names(f.dir() / "save" / "hnssort.txt", names), std::string());
    QCOMPARE(names[3], std::string("自定义行列式"));

    // The change handler is called directly after each index change. Entry 0 gives the regular
    // order at the current 3 × 2 size, and entry 3 reloads the stored design.
    page.cb_sort->setCurrentIndex(0);
    page.cb_sortChange(0);
    QCOMPARE(page.order(), regular_order(3, 2, false));
    page.cb_sort->setCurrentIndex(3);
    page.cb_sortChange(3);
    QCOMPARE(page.order(), designed);
    QCOMPARE(page.cb_sort->currentIndex(), 3);
    page.cb_sort->setCurrentIndex(5);  // no file: nothing changes
    page.cb_sortChange(5);
    QCOMPARE(page.order(), designed);
    // A damaged stored order says so by name and changes nothing.
    std::ofstream(f.dir() / built_in_order_file(6)) << "坏的\n40\n40\n01 02\n";
    const qsizetype said = f.prompter.messages().size();
    page.cb_sort->setCurrentIndex(6);
    page.cb_sortChange(6);
    QCOMPARE(page.order(), designed);
    QCOMPARE(f.prompter.messages().size(), said + 1);
    QVERIFY(f.prompter.messages().back().contains(QStringLiteral("inthns6.jz")));

    // "另存为" names the file; a cancelled save dialog keeps the order; "取消" does nothing.
    const std::filesystem::path other = f.dir() / "other";
    page.jzset_hook = [](Tf_jzset& d) { later(d, [&d] { d.b_ok->click(); }); };
    page.hns_save_hook = [](Tf_hns_save& d) {
        later(d, [&d] {
            d.rb_saveas->setChecked(true);
            d.b_ok->click();
        });
    };
    // No file is queued, so the save dialog counts as cancelled and the designed order stays.
    page.b_hns_set->click();
    QCOMPARE(page.order(), designed);
    // The queued path has no extension. The saved file gets .jz, and the order becomes the
    // accepted 6 × 6 dialog of empty cells under the same name.
    f.prompter.files << QString::fromStdString(other.string());
    page.b_hns_set->click();
    QVERIFY(std::filesystem::exists(f.dir() / "other.jz"));
    QCOMPARE(page.order(), order_of(6, 6, {}, "自定义行列式"));
    // The prompter records the save dialog's title and filter text.
    QCOMPARE(f.prompter.shown.back().title, QStringLiteral("保存矩阵文件"));
    QCOMPARE(f.prompter.shown.back().text, QStringLiteral("矩阵文件(*.jz)|*.jz"));
    page.hns_save_hook = [](Tf_hns_save& d) { later(d, [&d] { d.b_cancel->click(); }); };
    page.b_hns_random->click();
    const MatrixOrder random = page.order();
    page.b_hns_set->click();
    QCOMPARE(page.order(), random);
}

void MatrixPageTest::ordersAreSavedAndLoadedAsFiles() {
    AppFixture f;
    six_draws(f);
    MatrixSetup s(f);
    MatrixPage& page = *s.page;
    // rb_49 gives 9 columns, which the column box shows after the load.
    page.rb_49->click();
    page.b_hns_random->click();
    const MatrixOrder saved = page.order();
    // Chinese folder and file names.
    const QString folder = QString::fromStdU16String(f.dir().u16string()) + QStringLiteral("/矩阵");
    QVERIFY(QDir().mkpath(folder));
    f.prompter.files << folder + QStringLiteral("/我的");
    // The queued name has no extension, and saving adds .jz.
    page.b_hns_save->click();
    QVERIFY(std::filesystem::exists(
        std::filesystem::path((folder + QStringLiteral("/我的.jz")).toStdU16String())));
    page.rb_66->click();
    f.prompter.files << folder + QStringLiteral("/我的.jz");
    page.b_hns_load->click();
    QVERIFY(same_order(page.order(), saved));
    QCOMPARE(page.e_hns_c->text(), QStringLiteral("9"));

    // A damaged file says so by name and changes nothing.
    const std::filesystem::path bad = f.dir() / "bad.jz";
    std::ofstream(bad) << "坏的\n40\n40\n01 02\n";
    f.prompter.files << QString::fromStdString(bad.string());
    page.b_hns_load->click();
    QVERIFY(same_order(page.order(), saved));
    QVERIFY(f.prompter.messages().back().contains(QStringLiteral("bad.jz")));
    // An empty queue makes the open dialog return nothing. No message is added, so the count stays
    // at the one from bad.jz.
    f.prompter.files.clear();  // a cancelled dialog does nothing
    page.b_hns_load->click();
    QCOMPARE(f.prompter.messages().size(), 1);
}

void MatrixPageTest::designDialogAppliesItsPad() {
    AppFixture f;
    six_draws(f);
    MatrixSetup s(f);
    MatrixPage& page = *s.page;
    // Unfinished: every writing button refuses.
    page.selfhns_hook = [](Tf_selfhns& d) {
        later(d, [&d] {
            // One number placed is not a finished design. Save, apply and b_self[0] each refuse,
            // in that order, and the order is unchanged.
            d.pick(3);
            d.b_save->click();
            d.b_apply->click();
            d.b_self[0]->click();
            d.reject();
        });
    };
    page.b_hns_design->click();
    QCOMPARE(f.prompter.messages(), (QStringList{QStringLiteral("请先将行列式设计完，再保存."),
                                                 QStringLiteral("请先将行列式设计完，再应用."),
                                                 QStringLiteral("请先将行列式设计完，再保存.")}));
    QCOMPARE(page.order(), regular_order(6, 6, false));

    // "5X7": 5 rows of 7, laid from 35 down; used numbers and "撤消" as the mouse does them.
    page.selfhns_hook = [](Tf_selfhns& d) {
        later(d, [&d] {
            d.cb_type->setCurrentIndex(1);
            // Picks 35 down to 1 fill all 35 cells. 36 is ignored on a full pad. 撤消 removes the 1,
            // and picking 35 again is ignored because 35 is already used.
            for (int n = 35; n >= 1; --n)
                d.pick(n);
            d.pick(36);  // the pad is full
            d.b_undo->click();
            d.pick(35);  // used
            QVERIFY(!d.full());
            // Clicking palette entry 40 fills the last free cell, so the design ends with 35…2
            // followed by 40.
            QTest::mouseClick(d.pad(), Qt::LeftButton, {}, MatrixPad::palette_rect(40).center());
            QVERIFY(d.full());
            d.b_self[1]->click();
            d.b_apply->click();
        });
    };
    page.b_hns_design->click();
    std::vector<int> cells;
    for (int n = 35; n >= 2; --n)
        cells.push_back(n);
    cells.push_back(40);
    const MatrixOrder designed = order_of(7, 5, cells, "自定义行列式");
    QCOMPARE(page.order(), designed);
    QCOMPARE(page.cb_sort->currentText(), QStringLiteral("自定义行列式"));
    // temppadnote.hls and database/selfhls2.hls each hold exactly hls_bytes of the applied design.
    for (const auto& file : {f.dir() / "temppadnote.hls", f.dir() / "database" / "selfhls2.hls"}) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        QCOMPARE(text, hls_bytes(designed));
    }
}

void MatrixPageTest::mainWindowHandsExportsToItsFilter() {
    AppFixture f;
    six_draws(f);
    Tf_main w(f.ctx);
    w.show();
    // In the real main window, the matrix page of the trend window exports into the window's own
    // filter.
    w.f_fxd->pc_redfxd->setCurrentWidget(w.f_fxd->ts_hns);
    auto* page = qobject_cast<MatrixPage*>(w.f_fxd->content_of(w.f_fxd->ts_hns));
    QVERIFY(page);
    // Column 1 with count 0 is a plain group export. It adds a self-set entry without switching
    // the main tab, whereas the pattern export brings ts_zh forward with the default pattern
    // formula.
    page->cb_c[0]->setChecked(true);
    page->e_chgs->setText(QStringLiteral("0"));
    page->b_dcfilter->click();
    QCOMPARE(w.f_zh->conditions().self_sets().size(), std::size_t{1});
    QCOMPARE(w.pagecontrol1->currentWidget(), w.ts_fxd);  // no page change for a plain export
    page->b_hns_filter3_tofilter->click();
    QCOMPARE(w.pagecontrol1->currentWidget(), w.ts_zh);
    QCOMPARE(w.f_zh->page_selfzb->e_formula->text(), QStringLiteral("c_hnszhxt_0_6_6"));
}

void MatrixPageTest::screenshots() {
    AppFixture f;
    shipped_draws(f);
    MatrixSetup s(f);
    MatrixPage& page = *s.page;
    // Two picks in the selection matrix (index 13) before the first screenshot.
    QTest::mouseClick(page.i_hns, Qt::LeftButton, {}, page.cell_rect(13, 8).center());
    QTest::mouseClick(page.i_hns, Qt::LeftButton, {}, page.cell_rect(13, 20).center());
    screenshot(s.w, QStringLiteral("matrix_page_6x6.png"));
    page.cb_hns_wh->setChecked(true);
    // Tail mode with rb_xs_zfh on the empty-lines tab for the second screenshot.
    page.rb_xs_zfh->click();
    page.pc_hns_filter->setCurrentIndex(1);
    screenshot(s.w, QStringLiteral("matrix_page_tails.png"));

    page.jzset_hook = [](Tf_jzset& d) {
        later(d, [&d] {
            d.cb_jz_c->setCurrentText(QStringLiteral("7"));
            d.cb_jz_r->setCurrentText(QStringLiteral("5"));
            // Fills 12 cells of a 7 × 5 design row by row. Index i + 2 stands for the number i +
            // 1.
            for (int i = 0; i < 12; ++i)
                d.cell(i / 7, i % 7)->setCurrentIndex(i + 2);
            d.e_qm->setText(QStringLiteral("我的行列式"));
            screenshot(d, QStringLiteral("matrix_jzset.png"));
            d.reject();
        });
    };
    page.b_hns_set->click();
    // The second design is accepted unchanged so the save dialog opens, and it is captured and
    // then rejected.
    page.jzset_hook = [](Tf_jzset& d) { later(d, [&d] { d.accept(); }); };
    page.hns_save_hook = [](Tf_hns_save& d) {
        later(d, [&d] {
            screenshot(d, QStringLiteral("matrix_hns_save.png"));
            d.reject();
        });
    };
    page.b_hns_set->click();
    page.selfhns_hook = [](Tf_selfhns& d) {
        later(d, [&d] {
            // The design dialog's third type with eight numbers placed, captured and then
            // rejected.
            d.cb_type->setCurrentIndex(2);
            for (int n : {5, 17, 3, 22, 9, 40, 31, 12})
                d.pick(n);
            screenshot(d, QStringLiteral("matrix_selfhns.png"));
            d.reject();
        });
    };
    page.b_hns_design->click();
}

// Creates the application object and runs every private slot in order.
QTEST_MAIN(MatrixPageTest)
#include "test_matrix_page.moc"
