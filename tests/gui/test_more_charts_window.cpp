// "更多图表": opened from the main menu, its six pages built, a pick on each chart page, the
// association table with a condition and an indicator, its double click and export, and the
// field-trend style edit; screenshots of every page and dialog.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest>

#include <fstream>
#include <sstream>

#include "engine/trends/matrix_order.h"
#include "engine/trends/more_charts.h"
#include "gui/analysis/field_trend_dialog.h"
#include "gui/filter/value_list_dialog.h"
#include "gui/main/main_window.h"
#include "gui/views/fixed_columns_view.h"
#include "gui/views/indicator_choice_dialog.h"
#include "gui/views/more_charts_models.h"
#include "gui/views/more_charts_window.h"
#include "gui/widgets/grid_view.h"
#include "tests/gui/support/analysis_fixtures.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/recording_opener.h"
#include "tests/gui/support/trend_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// 超级大乐透 with six draws (first numbers 1, 3, 7, 1, 10, 6), opened by the main window.
void six_draws_on_disk(AppFixture& f) {
    // Type 0 gets six draws, each holding five main numbers followed by two special numbers, so
    // every test below starts from the same store of records 1 to 6.
    f.write_types(AppFixture::shipped_types());
    f.write_history(0, {AppFixture::draw(2009001, {1, 5, 12, 23, 35, 2, 11}),
                        AppFixture::draw(2009002, {3, 5, 15, 22, 30, 1, 12}),
                        AppFixture::draw(2009003, {7, 9, 12, 28, 33, 2, 7}),
                        AppFixture::draw(2009004, {1, 2, 3, 4, 5, 3, 4}),
                        AppFixture::draw(2009005, {10, 11, 20, 21, 31, 5, 6}),
                        AppFixture::draw(2009006, {6, 12, 18, 24, 30, 7, 8})});
    copy_pictures(f);
}

// The main window with "更多图表" opened from its menu, the analysis going to a recorder.
struct Opened {
    // The recorder is installed in the context before anything can open an analysis, so double
    // clicks and "剖析" land in opener.shown instead of opening a real window; qFatal ends the whole
    // run if the main window never appears, since every test needs it.
    explicit Opened(AppFixture& f) : main(f.ctx) {
        f.ctx.analysis = &opener;
        main.resize(1280, 800);
        main.show();
        if (!QTest::qWaitForWindowExposed(&main)) qFatal("main window not exposed");
        main.n_moredb->trigger();
        // f_moredb is read only after the menu action has run.
        w = main.f_moredb;
    }
    // Switches the tab page and handles pending events, so the page's reaction to becoming current
    // is done before the test reads its widgets.
    void show(QWidget* page) {
        w->pc_moredb->setCurrentWidget(page);
        QApplication::processEvents();
    }

    // Declared before main, so the recorder is built first and destroyed last, outliving the
    // window whose context points at it.
    RecordingOpener opener;
    Tf_main main;
    Tf_moredb* w = nullptr;
};

// Text of a model's horizontal header for the given column.
QString heading(const QAbstractItemModel* m, int column) {
    return m->headerData(column, Qt::Horizontal).toString();
}

// The grid row of a store record on a chart page.
int row_of(Tf_moredb& w, Tf_moredb::Chart c, int record) {
    const t_s_grid& g = w.chart(c)->grid();
    return record - g.first + g.fixed_rows;
}

// Binary mode keeps the "\r\n" endings exactly as written, so the export checks compare raw bytes.
std::string file_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Each slot builds its own fixture, six-draw store and main window, so no state carries over
// between slots.
class MoreChartsWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensFromTheMenuWithItsSixPages();
    void aPickPerChartPageAndItsClearing();
    void associationWithAConditionAndAnIndicator();
    void anUndrawnPositionFiltersNothing();
    void doubleClickHandsTheColumnOverAndKeepsTheHistory();
    void exportWritesTheNextDraws();
    void fieldStyleEditAndFaultyStyle();
    void pairCountsAndFilterConditions();
    void dialogScreenshots();
};

void MoreChartsWindowTest::opensFromTheMenuWithItsSixPages() {
    AppFixture f;
    six_draws_on_disk(f);
    Opened o(f);
    // The menu action registers the charts page among the main window's open pages.
    QVERIFY(o.main.open_pages().contains(o.main.ts_moredb));
    Tf_moredb& w = *o.w;
    QVERIFY(w.isVisible());

    o.show(w.ts_zhxt);
    const QAbstractItemModel* zhxt = w.sg_zhxt->model();
    // One row per draw, in issue order, so row 5 is the last draw.
    QCOMPARE(zhxt->rowCount(), 6);
    QCOMPARE(heading(zhxt, 0), QStringLiteral("期号"));
    QCOMPARE(zhxt->index(5, 0).data().toString(), QStringLiteral("2009006"));
    screenshot(w, QStringLiteral("more_charts_zhxt.png"));

    o.show(w.ts_glfx);
    QCOMPARE(w.sg_glfx->model()->rowCount(), 6);
    // The next-draw series has one entry fewer because the last of the six draws has no following
    // draw; the current row starts on the last record.
    QCOMPARE(w.l_glfx->text(), QStringLiteral("本期系列一共有6条;下期系列一共有5条"));
    QCOMPARE(w.sg_glfx->currentIndex().row(), 5);
    screenshot(w, QStringLiteral("more_charts_glfx.png"));

    o.show(w.ts_xsxk);
    // The pair table has one row per main number, 01 to 35.
    QCOMPARE(w.sg_xsxk->model()->rowCount(), 35);
    screenshot(w, QStringLiteral("more_charts_xsxk.png"));

    // The three chart pages share the same layout checks, so they are run from one table.
    const struct {
        QWidget* page;
        Tf_moredb::Chart chart;
        const char* shot;
    } charts[] = {{w.ts_whfb, Tf_moredb::whfb, "more_charts_whfb.png"},
                  {w.ts_extend, Tf_moredb::extend, "more_charts_extend.png"},
                  {w.ts_tyzsd, Tf_moredb::tyzsd, "more_charts_tyzsd.png"}};
    for (const auto& c : charts) {
        o.show(c.page);
        const t_s_grid& g = w.chart(c.chart)->grid();
        QCOMPARE(g.first, 1);
        QCOMPARE(g.GetText(0, row_of(w, c.chart, 1)), QStringLiteral("2009001"));
        // Record 7 comes right after the sixth draw and is the pick row, labelled "选号区".
        QCOMPARE(g.GetText(0, row_of(w, c.chart, 7)), QStringLiteral("选号区"));
        screenshot(w, QString::fromLatin1(c.shot));
    }
    // 特性分布 "尾号": the first draw's 01 marks tail 1 of the first zone, joined to 03 below.
    const t_s_grid& g = w.chart(Tf_moredb::whfb)->grid();
    // In this zone column first + k stands for tail k, so 01 is marked at first + 1 and its
    // connector points to the next draw's 03 at first + 3.
    const int first = g.zones[0].first;
    const t_s_cell& mark = g.cell(first + 1, row_of(w, Tf_moredb::whfb, 1));
    QVERIFY(mark.selected);
    QCOMPARE(mark.text, QStringLiteral("1"));
    QVERIFY(mark.connector_on);
    QCOMPARE(mark.connector_target.col, first + 3);
}

void MoreChartsWindowTest::aPickPerChartPageAndItsClearing() {
    AppFixture f;
    six_draws_on_disk(f);
    Opened o(f);
    Tf_moredb& w = *o.w;
    const struct {
        QWidget* page;
        Tf_moredb::Chart chart;
        // column is an offset from the first zone's first column; label is the text the pick cell
        // must show, which is empty on the field-trend page.
        int column;  // within the first zone
        QString label;
    } cases[] = {{w.ts_whfb, Tf_moredb::whfb, 7, QStringLiteral("7")},
                 {w.ts_extend, Tf_moredb::extend, 2, QStringLiteral("2")},
                 {w.ts_tyzsd, Tf_moredb::tyzsd, 3, QString()}};
    for (const auto& c : cases) {
        o.show(c.page);
        t_s_grid& g = w.chart(c.chart)->grid();
        // The pick row lies below the draw rows, so it must be a positive grid row.
        const int row = w.selection_row(c.chart);
        QVERIFY(row > 0);
        const int col = g.zones[0].first + c.column;
        w.chart_click(c.chart, col, row, Qt::LeftButton);
        QVERIFY(g.spare(col).selected);
        QCOMPARE(g.spare(col).text, c.label);
        // The pick is drawn in the spare cell; the grid cell on that row keeps ball colour 0.
        QCOMPARE(g.cell(col, row).shape.ball_colour, 0);
        // Another column of the zone takes the zone's only pick.
        w.chart_click(c.chart, col - 1, row, Qt::LeftButton);
        QVERIFY(!g.spare(col).selected);
        QVERIFY(g.spare(col - 1).selected);
        // The last draw's mark in the zone is joined to the pick.
        const int last = row - 1;
        bool joined = false;
        for (int k = g.zones[0].first; k <= g.zones[0].last; ++k)
            if (g.cell(k, last).connector_on)
                joined = g.cell(k, last).connector_target == CellRef{col - 1, row};
        QVERIFY(joined);
        // A click on the pick clears it; the menu's "清除选号区" clears the rest.
        w.chart_click(c.chart, g.zones[1].first, row, Qt::LeftButton);
        w.chart_click(c.chart, col - 1, row, Qt::LeftButton);
        QVERIFY(!g.spare(col - 1).selected);
        QVERIFY(g.spare(g.zones[1].first).selected);
        // A right click on column 0 of the pick row pops up the menu; it is hidden before its
        // action is triggered directly.
        w.chart_click(c.chart, 0, row, Qt::RightButton);
        QVERIFY(w.pm_zsd->isVisible());
        w.pm_zsd->hide();
        w.n_clearselect->trigger();
        QVERIFY(!g.spare(g.zones[1].first).selected);
        // A draw row click highlights that draw.
        w.chart_click(c.chart, col, row_of(w, c.chart, 3), Qt::LeftButton);
        QCOMPARE(g.highlighted, 3);
    }
    // The wheel and the timer move the first record; the scroll bar follows.
    o.show(w.ts_extend);
    // One step down moves the first shown record from 1 to 2, and the vertical scroll bar takes
    // the same value.
    w.scroll_chart(Tf_moredb::extend, true);
    QCOMPARE(w.chart(Tf_moredb::extend)->grid().first, 2);
    QCOMPARE(w.chart_vbar(Tf_moredb::extend)->value(), 2);
    // Small steps add up to a notch: a third of one each.
    const auto wheel = [&w](int angle) {
        QWheelEvent event(QPointF(50, 50), w.mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &event);
    };
    wheel(-40);
    wheel(-40);
    QCOMPARE(w.chart(Tf_moredb::extend)->grid().first, 2);
    wheel(-40);
    QCOMPARE(w.chart(Tf_moredb::extend)->grid().first, 3);
    wheel(120);
    QCOMPARE(w.chart(Tf_moredb::extend)->grid().first, 2);
    // Switching to another page must stop the running scroll timer; QTRY_VERIFY waits for that
    // instead of checking only once.
    w.n_startscroll->trigger();
    QVERIFY(w.chart_timer(Tf_moredb::extend)->isActive());
    o.show(w.ts_zhxt);
    QTRY_VERIFY(!w.chart_timer(Tf_moredb::extend)->isActive());
}

void MoreChartsWindowTest::associationWithAConditionAndAnIndicator() {
    AppFixture f;
    six_draws_on_disk(f);
    Opened o(f);
    Tf_moredb& w = *o.w;
    o.show(w.ts_glfx);
    w.cb_glfx[0]->setCurrentText(QStringLiteral("01"));
    // 01 is the first number of 2009001 and 2009004 only.
    QCOMPARE(w.sg_glfx->model()->rowCount(), 2);  // 2009001 and 2009004
    // Ticking follows the order: the second only after the first.
    QVERIFY(!w.cb_glfx_zb[1]->isEnabled());
    w.cb_glfx_zb[0]->setChecked(true);
    QVERIFY(w.cb_glfx_zb[1]->isEnabled());
    QVERIFY(w.e_glfx_zb[0]->isEnabled());

    // A formula that fails to parse gives a message and leaves the model with its plain columns:
    // issue plus seven numbers, for this draw and for the next.
    w.e_glfx_zb[0]->setText(QStringLiteral("z_hz+"));
    w.b_glfx_ok->click();
    QVERIFY(f.prompter.messages().last().startsWith(QStringLiteral("公式有误:")));
    QCOMPARE(w.sg_glfx->model()->columnCount(), 2 * (1 + 7));  // nothing half-built

    // Spaces around both the formula and the value are trimmed. The figures match the sum of the
    // five main numbers: 2009004 gives 1+2+3+4+5 = 15 and 2009001 gives 76, so one row is left,
    // and its next draw 2009005 shows 10+11+20+21+31 = 93 in the next block's indicator column.
    w.e_glfx_zb[0]->setText(QStringLiteral(" z_hz "));
    w.e_glfx_qz[0]->setText(QStringLiteral("15  "));
    w.b_glfx_ok->click();
    const QAbstractItemModel* m = w.sg_glfx->model();
    QCOMPARE(m->columnCount(), 2 * (1 + 7 + 1));
    QCOMPARE(heading(m, 8), QStringLiteral("指标1"));
    QCOMPARE(m->rowCount(), 1);
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("2009004"));
    QCOMPARE(m->index(0, 8).data().toString(), QStringLiteral("15"));
    QCOMPARE(m->index(0, 9).data().toString(), QStringLiteral("2009005"));
    QCOMPARE(m->index(0, 17).data().toString(), QStringLiteral("93"));
    QCOMPARE(m->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(m->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(138, 237, 156));
    QCOMPARE(m->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(162, 222, 223));

    // A value that is not a number gives a message and keeps the previous result of one row.
    w.e_glfx_qz[0]->setText(QStringLiteral("x"));
    w.b_glfx_ok->click();
    QVERIFY(f.prompter.messages().last().startsWith(QStringLiteral("指标输入有误:")));
    QCOMPARE(w.sg_glfx->model()->rowCount(), 1);

    // "主号不对位": 05 anywhere among the main numbers.
    w.cb_glfx_zb[0]->setChecked(false);
    w.b_glfx_ok->click();
    w.cb_glfx[0]->setCurrentText(QStringLiteral("05"));
    QCOMPARE(w.sg_glfx->model()->rowCount(), 0);
    w.cb_glfx_bdw->setChecked(true);
    QCOMPARE(w.sg_glfx->model()->rowCount(), 3);
    QCOMPARE(w.l_glfx->text(), QStringLiteral("本期系列一共有3条;下期系列一共有3条"));
}

void MoreChartsWindowTest::anUndrawnPositionFiltersNothing() {
    AppFixture f;
    six_draws_on_disk(f);
    Opened o(f);
    Tf_moredb& w = *o.w;
    o.show(w.ts_glfx);
    // Only 2009001 has 11 as its seventh number.
    w.cb_glfx[6]->setCurrentText(QStringLiteral("11"));  // the second special number
    QCOMPARE(w.sg_glfx->model()->rowCount(), 1);
    // The type now draws one special number: the seventh position is greyed out and set back
    // to "all", so it no longer filters.
    w.hide();
    f.ws.cur.cur_fhgs = 1;
    w.show();
    QApplication::processEvents();
    QVERIFY(!w.cb_glfx[6]->isEnabled());
    QCOMPARE(w.cb_glfx[6]->currentText(), QStringLiteral("all"));
    QCOMPARE(w.sg_glfx->model()->rowCount(), 6);
}

void MoreChartsWindowTest::doubleClickHandsTheColumnOverAndKeepsTheHistory() {
    AppFixture f;
    six_draws_on_disk(f);
    Opened o(f);
    Tf_moredb& w = *o.w;
    o.show(w.ts_glfx);
    // A copy of every record, to prove the double click reads the store without changing or
    // reordering it.
    std::vector<DrawRecord> before;
    for (int i = 1; i <= f.ws.s_dm.record_count(); ++i)
        before.push_back(f.ws.s_dm.record(i));
    // Column 0 is the this-draw issue column, which has no series to hand over.
    w.sg_glfxDblClick(0);  // an issue column: nothing
    QVERIFY(o.opener.shown.isEmpty());
    // Column 9 is the first main number of the next-draw block; the series holds draws 2 to 6, and
    // low and high are the smallest and largest of its values, 1 and 10.
    w.sg_glfxDblClick(1 + 7 + 1);  // 下期 红号一
    QCOMPARE(o.opener.shown.size(), 1);
    const AnalysisSeries& s = o.opener.shown.front().series;
    QCOMPARE(QString::fromStdString(s.caption), heading(w.sg_glfx->model(), 9));
    QCOMPARE(s.issues, (std::vector<std::int32_t>{2009002, 2009003, 2009004, 2009005, 2009006}));
    QCOMPARE(s.values, (std::vector<std::int32_t>{3, 7, 1, 10, 6}));
    QCOMPARE(s.low, 1);
    QCOMPARE(s.high, 10);
    QCOMPARE(f.ws.s_dm.record_count(), 6);
    for (int i = 1; i <= 6; ++i)
        QVERIFY(f.ws.s_dm.record(i) == before[static_cast<std::size_t>(i - 1)]);

    // "选择" and "剖析" of the next-draw series: the chosen column goes the same way.
    answer<QDialog>([](QDialog& d) {
        auto* list = d.findChild<QListWidget*>(QStringLiteral("lb_columns"));
        QVERIFY(list);
        list->setCurrentRow(1);  // 下期 红号二
        screenshot(d, QStringLiteral("more_charts_next_column.png"));
        d.accept();
    });
    w.b_glfx_xqselClick();
    QCOMPARE(w.l_glfx_xq->text(), heading(w.sg_glfx->model(), 10));
    w.b_glfx_xqpx->click();
    QCOMPARE(o.opener.shown.size(), 2);
    QCOMPARE(o.opener.shown.last().series.values, (std::vector<std::int32_t>{5, 9, 2, 11, 12}));
}

void MoreChartsWindowTest::exportWritesTheNextDraws() {
    AppFixture f;
    six_draws_on_disk(f);
    Opened o(f);
    Tf_moredb& w = *o.w;
    o.show(w.ts_glfx);
    w.cb_glfx[0]->setCurrentText(QStringLiteral("01"));
    // The saved name has no extension and the export adds ".txt"; the queued answer to the
    // special-number question decides whether the two special numbers follow the five main ones.
    const std::filesystem::path out = f.dir() / "next";
    f.prompter.files << QString::fromStdString(out.string());
    f.prompter.answers << Prompter::Answer::yes;
    w.b_glfx_export->click();
    // The save dialog's record is found by its kind, because the question about special numbers is
    // shown after it.
    const auto save = std::find_if(f.prompter.shown.begin(), f.prompter.shown.end(),
                                   [](const auto& s) { return s.kind == QStringLiteral("save"); });
    QVERIFY(save != f.prompter.shown.end());
    QCOMPARE(save->title, QStringLiteral("导出到文本文件"));
    QCOMPARE(save->text, QStringLiteral("文本文件(*.txt)|*.txt"));
    QCOMPARE(f.prompter.shown.back().text,
             QStringLiteral("是否有蓝号，如果有蓝号请选yes,如果没有请选no."));
    // The rows are the draws after the two 01 draws, with two-digit numbers each followed by a
    // space and a "\r\n" line end.
    QCOMPARE(file_text(f.dir() / "next.txt"),
             std::string("2009002 03 05 15 22 30 01 12 \r\n2009005 10 11 20 21 31 05 06 \r\n"));
    f.prompter.files << QString::fromStdString((f.dir() / "plain.txt").string());
    f.prompter.answers << Prompter::Answer::no;
    w.b_glfx_export->click();
    QCOMPARE(file_text(f.dir() / "plain.txt"),
             std::string("2009002 03 05 15 22 30 \r\n2009005 10 11 20 21 31 \r\n"));
    // A name that cannot be written: a message naming it.
    std::filesystem::create_directories(f.dir() / "taken.txt");
    f.prompter.files << QString::fromStdString((f.dir() / "taken").string());
    f.prompter.answers << Prompter::Answer::no;
    w.b_glfx_export->click();
    QVERIFY(f.prompter.messages().last().startsWith(QStringLiteral("无法保存文件")));
    QVERIFY(f.prompter.messages().last().contains(QStringLiteral("taken.txt")));
}

void MoreChartsWindowTest::fieldStyleEditAndFaultyStyle() {
    AppFixture f;
    six_draws_on_disk(f);
    Opened o(f);
    Tf_moredb& w = *o.w;
    o.show(w.ts_tyzsd);
    // Opening the field-trend page writes the style list and the first style's matrix file into
    // the save directory.
    QVERIFY(std::filesystem::exists(f.dir() / "save/tyzsdstyle.txt"));
    QVERIFY(std::filesystem::exists(f.dir() / "save/mb_tyd0.jz"));
    QCOMPARE(w.cb_tyzsd_style->itemText(0), QStringLiteral("田野走势图1"));
    const t_s_grid& g = w.chart(Tf_moredb::tyzsd)->grid();
    QCOMPARE(g.fixed_rows, 7);
    QCOMPARE(g.GetText(g.zones[0].first, 1), QStringLiteral("01"));

    // The dialog shows the first matrix row of the default style; the edited row has three values,
    // so the cells after them become empty in both the saved matrix and the grid.
    answer<Tf_tyzsd_modify>([](Tf_tyzsd_modify& d) {
        QCOMPARE(d.e_rows[0]->text(), QStringLiteral("01 02 03 04 05 06"));
        screenshot(d, QStringLiteral("more_charts_style_edit.png"));
        d.e_rows[0]->setText(QStringLiteral("35 02 03"));
        d.b_ok->click();
    });
    w.b_tyzsd_modify->click();
    MatrixOrder saved;
    QCOMPARE(read_jz(f.dir() / "save/mb_tyd0.jz", saved), std::string());
    QCOMPARE(int(saved.at(0, 0)), 35);
    QCOMPARE(int(saved.at(0, 3)), int(kEmptyMatrixCell));
    QCOMPARE(g.GetText(g.zones[0].first, 1), QStringLiteral("35"));
    QCOMPARE(g.GetText(g.zones[0].first + 3, 1), QString());
    // 01 is gone from the matrix: the first draw's first number marks nothing in zone 1.
    bool marked = false;
    for (int k = g.zones[0].first; k <= g.zones[0].last; ++k)
        marked = marked || g.cell(k, row_of(w, Tf_moredb::tyzsd, 1)).selected;
    QVERIFY(!marked);

    // A style of 11 columns: a message and the default matrix; the file stays.
    MatrixOrder wide = regular_order(11, 2, false);
    wide.name = "宽";
    QCOMPARE(write_jz(f.dir() / "save/mb_tyd1.jz", wide), std::string());
    // Clearing the recorded prompts makes the message count refer to this choice alone.
    f.prompter.shown.clear();
    w.cb_tyzsd_style->setCurrentIndex(1);
    w.tyzsd_style_chosen(1);
    QCOMPARE(f.prompter.messages().size(), 1);
    QCOMPARE(g.fixed_rows, 7);
    QCOMPARE(g.GetText(g.zones[0].first, 1), QStringLiteral("01"));

    // "另存为" and "载入": the edited style goes to a file and back into another slot.
    const std::filesystem::path copy = f.dir() / "mine";
    w.cb_tyzsd_style->setCurrentIndex(0);
    w.tyzsd_style_chosen(0);
    f.prompter.files << QString::fromStdString(copy.string());
    w.b_tyzsd_saveas->click();
    QVERIFY(std::filesystem::exists(f.dir() / "mine.jz"));
    w.cb_tyzsd_style->setCurrentIndex(2);
    w.tyzsd_style_chosen(2);
    // Declining the question replaces nothing.
    f.prompter.files << QString::fromStdString((f.dir() / "mine.jz").string());
    f.prompter.answers << Prompter::Answer::no;
    w.b_tyzsd_load->click();
    // The question names the target slot's style; answering no leaves both the grid and the slot's
    // file with 01 at (0, 0).
    QCOMPARE(f.prompter.shown.last().text,
             QStringLiteral("载入的样式将替换样式“田野走势图3”，是否继续？"));
    QCOMPARE(g.GetText(g.zones[0].first, 1), QStringLiteral("01"));
    QCOMPARE(read_jz(f.dir() / "save/mb_tyd2.jz", saved), std::string());
    QCOMPARE(int(saved.at(0, 0)), 1);
    f.prompter.files << QString::fromStdString((f.dir() / "mine.jz").string());
    f.prompter.answers << Prompter::Answer::yes;
    w.b_tyzsd_load->click();
    QCOMPARE(g.GetText(g.zones[0].first, 1), QStringLiteral("35"));
    QCOMPARE(read_jz(f.dir() / "save/mb_tyd2.jz", saved), std::string());
    QCOMPARE(int(saved.at(0, 0)), 35);
    // The style keeps its name: the name shown and the list agree.
    QCOMPARE(saved.name, std::string("田野走势图3"));
    QCOMPARE(w.e_tyzsd_qm->text(), w.cb_tyzsd_style->currentText());
    // An unreadable file: a message naming it, nothing replaced.
    f.prompter.files << QString::fromStdString((f.dir() / "missing.jz").string());
    w.b_tyzsd_load->click();
    QVERIFY(f.prompter.messages().last().contains(QStringLiteral("missing.jz")));
}

void MoreChartsWindowTest::pairCountsAndFilterConditions() {
    AppFixture f;
    six_draws_on_disk(f);
    Opened o(f);
    Tf_moredb& w = *o.w;
    o.show(w.ts_xsxk);
    // Pairs met twice are 01 with 05 (2009001, 2009004) and 03 with 05 (2009002, 2009004), hence
    // the count of 2 and the first list entry.
    w.cb_xsxk_xs->setCurrentText(QStringLiteral("1"));
    // 01 with 05 and 03 with 05 come twice.
    QCOMPARE(w.l_xsxk_xs->text(), QStringLiteral("相生[2]"));
    QCOMPARE(w.lb_xsxk_xs->item(0)->text(), QStringLiteral("01:05==>2次"));
    const QAbstractItemModel* m = w.sg_xsxk->model();
    // Row 4 is 05 and column 12 is 12; they meet once, in 2009001, and the cells below the
    // diagonal stay empty.
    QCOMPARE(m->index(4, 12).data().toString(), QStringLiteral("1"));  // 05 with 12
    QCOMPARE(m->index(11, 5).data().toString(), QString());            // below the diagonal
    // The filter button opens the main window's condition page.
    w.b_xsxk_filter->click();
    QVERIFY(o.main.open_pages().contains(o.main.ts_zh));
}

void MoreChartsWindowTest::dialogScreenshots() {
    AppFixture f;
    six_draws_on_disk(f);
    Opened o(f);
    Tf_moredb& w = *o.w;
    o.show(w.ts_glfx);
    w.cb_glfx_zb[0]->setChecked(true);
    // Showing an indicator's range leaves the workspace's current indicator alone.
    QVERIFY(f.ctx.ws.describe("z_num1"));
    answer<Tf_selfsh_set>([](Tf_selfsh_set& d) {
        for (int i = 0; i < d.lb_xtzb->count(); ++i)
            if (d.lb_xtzb->item(i)->text().startsWith(QStringLiteral("z_hz ")))
                d.lb_xtzb->setCurrentRow(i);
        QCOMPARE(d.e_qzfrom->text(), QStringLiteral("30"));
        QCOMPARE(d.e_qzto->text(), QStringLiteral("180"));
        screenshot(d, QStringLiteral("more_charts_choose_indicator.png"));
        d.b_ok->click();
    });
    w.b_glfx_zb[0]->click();
    QCOMPARE(w.e_glfx_zb[0]->text(), QStringLiteral("z_hz"));
    QCOMPARE(f.ctx.ws.descriptor.code, std::string("z_num1"));

    // A faulty custom formula gives a message and the dialog is still visible; the edit field and
    // the workspace's indicator keep their earlier values.
    answer<Tf_selfsh_set>([&f](Tf_selfsh_set& d) {
        d.rb_zdyzb->setChecked(true);
        d.e_zdyzb->setText(QStringLiteral("z_hz+("));
        d.b_ok->click();
        QVERIFY(f.prompter.messages().last().startsWith(QStringLiteral("公式有误:")));
        QVERIFY(d.isVisible());
    });
    w.b_glfx_zb[0]->click();
    QCOMPARE(w.e_glfx_zb[0]->text(), QStringLiteral("z_hz"));
    QCOMPARE(f.ctx.ws.descriptor.code, std::string("z_num1"));

    // Values ticked in the list dialog are written to the field as each value followed by two
    // spaces, the same form the filter trims when it reads it.
    answer<Tf_getchoiceextend_plus>([](Tf_getchoiceextend_plus& d) {
        d.set_checked(15, true);
        d.set_checked(93, true);
        screenshot(d, QStringLiteral("more_charts_values.png"));
        d.accept();
    });
    w.b_glfx_qz[0]->click();
    QCOMPARE(w.e_glfx_qz[0]->text(), QStringLiteral("15  93  "));
}

// QTEST_MAIN creates the application object and runs the slots in their declared order; the moc
// include that follows is needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(MoreChartsWindowTest)
#include "test_more_charts_window.moc"
