// The indicator analysis window through its controls: pages and status texts, the signal chart,
// the export into the combination window, the characteristic table and its two dialogs.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "engine/data/number_text.h"
#include "engine/filter/condition_slots.h"
#include "gui/analysis/analysis_page.h"
#include "gui/analysis/characteristic_page.h"
#include "gui/analysis/characteristic_table_model.h"
#include "gui/analysis/components_dialog.h"
#include "gui/analysis/filter_export_dialog.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/analysis/range_zones_dialog.h"
#include "gui/analysis/signal_page.h"
#include "gui/filter/combination_window.h"
#include "gui/filter/list_condition_page.h"
#include "gui/filter/special_area_page.h"
#include "gui/filter/special_condition_panel.h"
#include "tests/gui/support/analysis_fixtures.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/trend_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;
using duzuvad::gui::test::AppFixture;

namespace {

// Exports go to this combination window, as the main window wires them.
void exports_to(Tf_zbpxz& w, Tf_zh& zh) {
    // Captures zh by reference, so zh must outlive every export. The tests declare zh before the
    // window, so the window is destroyed first.
    w.export_to_filter = [&zh](ExportList list, const CustomEntry& entry) {
        return zh.add_exported_custom(list, entry);
    };
}

CharacteristicPage& characteristic(Tf_zbpxz& w) {
    // Index 1 is the characteristic page. Making it current matters for its scroll timer, which
    // stops once another page is active.
    w.pc_zbpxz->setCurrentIndex(1);
    return *w.characteristic_page;
}

QStringList used_names(const Tf_zbpxz& w) {
    QStringList out;
    for (const AnalysisComponent& c : w.components.rows)
        out << QString::fromStdString(c.name);
    return out;
}

}  // namespace

class IndicatorAnalysisWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fifteenPagesAndTheirStatusTexts();
    void signalMarksFillColumnsOfFive_data();
    void signalMarksFillColumnsOfFive();
    void thresholdDefaultsFollowTheChart();
    void faultyThresholdIsRefused();
    void scrollTimerStopsWhenHidden();
    void exportEndsInTheChosenList_data();
    void exportEndsInTheChosenList();
    void exportRefusals_data();
    void exportRefusals();
    void listRefusalShowsNoSuccess_data();
    void listRefusalShowsNoSuccess();
    void combinationWindowRefusesMoreValuesThanItKeeps();
    void blueListTakesTheExport();
    void yLimitReplacesTheTop();
    void exportWithoutExpressionOrWindow();
    void specialButtonFollowsTheSpecialCount();
    void characteristicTableCells();
    void issueRangeStartsAtTheLastHundred();
    void selectionRowFlags();
    void tableScrollsWhileItsPageIsActive();
    void componentsDialogMovesComponents();
    void zonesDialogListsAndAppliesTheRange();
    void screenshots();
};

// Walks all fifteen tabs, checking each title, the status text emitted on each switch, and which
// pages are analysis pages.
void IndicatorAnalysisWindowTest::fifteenPagesAndTheirStatusTexts() {
    AppFixture f;
    six_draws(f);
    Tf_zbpxz w(f.ctx);
    QSignalSpy status(&w, &Tf_zbpxz::status_changed);
    // Shown before any series: empty pages, nothing to fail on.
    show(w);
    // With no series, the characteristic table holds only its three fixed rows, and the signal
    // grid holds its six rows: an issue row over five mark rows.
    w.pc_zbpxz->setCurrentIndex(1);
    QCOMPARE(w.characteristic_page->model()->rowCount(), 3);
    w.pc_zbpxz->setCurrentIndex(0);
    QCOMPARE(w.signal_page->sg_ftc_signal->model()->rowCount(), 6);
    // Without a series there is nothing to export, so the click only prompts.
    w.signal_page->b_ftc_filter->click();
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("该指标不能转至过滤")});
    w.show_series(first_numbers());
    // The window title and the status texts take the series name.
    QCOMPARE(w.windowTitle(), QStringLiteral("红号一"));
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("红号一的信号图"));
    QCOMPARE(w.pc_zbpxz->count(), 15);
    const QStringList names =
        texts({"信号图", "特性图表", "均值走势图", "遗漏分布图表", "数据分布图", "田野走势图",
               "分项统计", "出现次数统计图", "遗漏次数统计图", "按期数分段走势", "遗漏值走势",
               "单个取值遗漏走势", "余数走势图", "特征图", "变化量及尾数图"});
    // Each tab switch emits the series name, then 的, then the page's name.
    for (int i = 0; i < 15; ++i) {
        QCOMPARE(w.pc_zbpxz->tabText(i), names[i]);
        w.pc_zbpxz->setCurrentIndex(i);
        QCOMPARE(status.last().at(0).toString(), QStringLiteral("红号一的") + names[i]);
        // Every statistics and trend page is built.
        if (i >= 2) QVERIFY(qobject_cast<AnalysisPage*>(w.content_of(i)));
    }
    // A new series brings the signal page back.
    w.show_series(series_of({4, 4, 4}, 1, 10));
    // Showing a new series returns to the signal page, here from the last tab.
    QCOMPARE(w.pc_zbpxz->currentIndex(), 0);
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("红号一的信号图"));
}

void IndicatorAnalysisWindowTest::signalMarksFillColumnsOfFive_data() {
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("kind");  // radio button: 0 升降图, 1 奇偶图
    QTest::addColumn<bool>("words");
    QTest::addColumn<QStringList>("columns");  // per column: issue, then marks joined
    // A column holds up to five equal marks and restarts when the mark changes or the column
    // fills; its first row is the issue of its first mark. Four draws give O, X, then two equal
    // marks.
    QTest::newRow("rise") << QList<int>{5, 7, 7, 3} << 0 << false
                          << texts({"2009001|O", "2009002|X", "2009003|OO"});
    QTest::newRow("rise in words") << QList<int>{5, 7, 7, 3} << 0 << true
                                   << texts({"2009001|降", "2009002|升", "2009003|降降"});
    // Seven equal marks split into five and two, so the second column starts at the sixth issue,
    // 2009006.
    QTest::newRow("seven odd") << QList<int>{3, 3, 3, 3, 3, 3, 3} << 1 << false
                               << texts({"2009001|OOOOO", "2009006|OO"});
}

// Compares each filled column as its issue and its marks joined, so both the column breaks and the
// marks are checked.
void IndicatorAnalysisWindowTest::signalMarksFillColumnsOfFive() {
    QFETCH(QList<int>, values);
    QFETCH(int, kind);
    QFETCH(bool, words);
    QFETCH(QStringList, columns);
    ShownAnalysisWindow shown(
        series_of(std::vector<std::int32_t>(values.begin(), values.end()), 1, 10));
    auto& [f, w] = shown;
    SignalPage& page = *w.signal_page;
    (kind == 0 ? page.rb_ftc_sjt : page.rb_ftc_jot)->click();
    // The word option replaces O and X with words in the same cells.
    if (words) page.rb_ftc_wzbs->click();
    const QAbstractItemModel* grid = page.sg_ftc_signal->model();
    QCOMPARE(grid->rowCount(), 6);
    // There is one column more than the marks need; that last column is empty and starts selected.
    QCOMPARE(grid->columnCount(), columns.size() + 1);
    for (int c = 0; c < columns.size(); ++c) {
        // Rows 1 to 5 hold the marks, and empty cells add nothing to the joined string.
        QString marks;
        for (int r = 1; r < 6; ++r)
            marks += cell(grid, r, c);
        QCOMPARE(cell(grid, 0, c) + QLatin1Char('|') + marks, columns[c]);
    }
    const QModelIndexList selected = page.sg_ftc_signal->selectionModel()->selectedIndexes();
    QVERIFY(!selected.isEmpty());
    QCOMPARE(selected.first().column(), columns.size());
    // Column 0 is as wide as an issue with a space on each side.
    QCOMPARE(
        page.sg_ftc_signal->columnWidth(0),
        QFontMetrics(page.sg_ftc_signal->font()).horizontalAdvance(QStringLiteral(" 2008001 ")));
}

void IndicatorAnalysisWindowTest::thresholdDefaultsFollowTheChart() {
    ShownAnalysisWindow shown(series_of({1, 3, 7, 1, 10, 6}, 1, 35));
    auto& [f, w] = shown;
    SignalPage& page = *w.signal_page;
    // The threshold box offers 1000 entries. Its default depends on the chart kind, and it is 18
    // on this chart for a 1..35 series.
    QCOMPARE(page.cb_ftc_dxd->count(), 1000);
    QCOMPARE(page.cb_ftc_dxd->currentText(), QStringLiteral("18"));
    page.rb_ftc_wst->click();
    QCOMPARE(page.cb_ftc_dxd->currentText(), QStringLiteral("5"));
    // On the remainder chart the divisor moves the default: a divisor of 7 gives 3 and a divisor
    // of 10 gives 5.
    page.cb_ftc_ysd->setCurrentText(QStringLiteral("7"));
    page.rb_ftc_ys->click();
    QCOMPARE(page.cb_ftc_dxd->currentText(), QStringLiteral("3"));
    page.cb_ftc_ysd->setCurrentText(QStringLiteral("10"));
    QCOMPARE(page.cb_ftc_dxd->currentText(), QStringLiteral("5"));
    page.rb_ftc_ylt->click();
    QCOMPARE(page.cb_ftc_dxd->currentText(), QStringLiteral("20"));
    QCOMPARE(page.derived().chart_low, page.derived().low);
    page.rb_ftc_cgt->click();
    QCOMPARE(page.cb_ftc_dxd->currentText(), QStringLiteral("18"));
    // Values below the threshold are small (X), the others big (O).
    page.cb_ftc_dxd->setCurrentText(QStringLiteral("7"));
    // editingFinished is emitted directly, because setting the text alone does not end an edit.
    page.cb_ftc_dxd->lineEdit()->editingFinished();
    page.rb_ftc_dxt->click();
    const QAbstractItemModel* grid = page.sg_ftc_signal->model();
    QCOMPARE(cell(grid, 0, 1), QStringLiteral("2009001"));
    // 1 and 3 lie below 7 and make two X under 2009001. 7 is not below the threshold, so it starts
    // a column of O under 2009003.
    QCOMPARE(cell(grid, 1, 1) + cell(grid, 2, 1), QStringLiteral("XX"));
    QCOMPARE(cell(grid, 0, 2), QStringLiteral("2009003"));
    QCOMPARE(cell(grid, 1, 2), QStringLiteral("O"));
}

void IndicatorAnalysisWindowTest::faultyThresholdIsRefused() {
    ShownAnalysisWindow shown(first_numbers());
    auto& [f, w] = shown;
    SignalPage& page = *w.signal_page;
    page.cb_ftc_dxd->setCurrentText(QStringLiteral("4"));
    page.cb_ftc_dxd->lineEdit()->editingFinished();
    QCOMPARE(page.threshold(), 4);
    page.cb_ftc_dxd->setCurrentText(QStringLiteral("4x"));
    page.cb_ftc_dxd->lineEdit()->editingFinished();
    // Text that is not a number prompts, keeps the last good threshold, and puts its text back in
    // the box.
    QCOMPARE(f.prompter.messages().last(), QString::fromStdString(not_a_number_message("4x")));
    QCOMPARE(page.threshold(), 4);
    QCOMPARE(page.cb_ftc_dxd->currentText(), QStringLiteral("4"));
}

void IndicatorAnalysisWindowTest::scrollTimerStopsWhenHidden() {
    AppFixture f;
    six_draws(f);
    Tf_zbpxz w(f.ctx);
    // A hundred equal values, more than the chart shows at once.
    std::vector<std::int32_t> values(100, 5);
    w.show_series(series_of(values, 1, 10));
    show(w);
    SignalPage& page = *w.signal_page;
    QCOMPARE(page.sb_ftc->maximum(), 100);
    // The bar starts at its right end, so the chart opens on the last kSignalChartDraws draws.
    QCOMPARE(page.sb_ftc->value(), 100 - kSignalChartDraws);
    page.n_speeds[3]->trigger();
    // On this page, speed 3 gives a 300 ms tick.
    QCOMPARE(page.timer->interval(), 300);
    page.n_scrollleft->trigger();
    page.n_startscroll->trigger();
    QVERIFY(page.scrolling());
    // Scrolling left lowers the bar value; the polling wait gives the timer time to tick.
    QTRY_VERIFY(page.sb_ftc->value() < 100 - kSignalChartDraws);
    // Another page active: the next tick stops it.
    w.pc_zbpxz->setCurrentIndex(2);
    // The timer stops itself on the first tick after its page is no longer current.
    QTRY_VERIFY(!page.scrolling());
    // The stop leaves the stop action checked, as a user's own stop would.
    QVERIFY(page.n_stopscroll->isChecked());
    w.pc_zbpxz->setCurrentIndex(0);
    page.n_startscroll->trigger();
    w.hide();
    // Hiding stops the timer at once, without waiting for a tick.
    QVERIFY(!page.scrolling());
}

void IndicatorAnalysisWindowTest::exportEndsInTheChosenList_data() {
    QTest::addColumn<bool>("special");
    QTest::newRow("main list") << false;
    QTest::newRow("special list") << true;
}

// Runs one export through the scripted dialog and checks the entry, the list text, and the target
// page's state in the chosen list.
void IndicatorAnalysisWindowTest::exportEndsInTheChosenList() {
    QFETCH(bool, special);
    AppFixture f;
    six_draws(f);
    Tf_zh zh(f.ctx);
    Tf_zbpxz w(f.ctx);
    exports_to(w, zh);
    w.show_series(first_numbers());
    show(w);
    // The target page's formula box and tolerance box are filled beforehand to show that a
    // successful export clears both.
    ListConditionPage* target = special ? zh.special_area->back_panel->page_selfzb : zh.page_selfzb;
    target->e_formula->setText(QStringLiteral("z_hz"));
    target->cb_rc->setChecked(true);
    bool seen = false;
    answer<Tf_filter_zbpxz>(
        [special](Tf_filter_zbpxz& d) {
            // The range fields open on the series' own range, 1 to 10.
            QCOMPARE(d.me_qzfwfrom->text(), QStringLiteral("1"));
            QCOMPARE(d.me_qzfwto->text(), QStringLiteral("10"));
            QCOMPARE(d.b_zhexport->text(), QStringLiteral("导出到主号过滤"));
            QCOMPARE(d.b_specexport->text(), QStringLiteral("导出到副号过滤"));
            QVERIFY(d.b_specexport->isEnabled());
            // The choice under cb_sj stays disabled until cb_sj is ticked.
            QVERIFY(!d.rb_s->isEnabled());
            d.cb_sj->click();
            QVERIFY(d.rb_s->isEnabled());
            d.rb_s->click();
            d.cb_jo->click();
            d.rb_js->click();
            // cb_rc makes the exported entry tolerant, which the list text below shows.
            d.cb_rc->click();
            (special ? d.b_specexport : d.b_zhexport)->click();
            // A successful export closes the dialog.
            QVERIFY(!d.isVisible());
        },
        &seen);
    w.signal_page->b_ftc_filter->click();
    QVERIFY(seen);
    const CustomList& list =
        special ? zh.special_area->back_conditions().custom : zh.conditions().custom;
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.entries()[0].formula, std::string("z_num1"));
    // Of the values 1 to 10, only 7 and 9 pass the filters ticked above.
    QCOMPARE(list.entries()[0].values, (ValueList{7, 9}));
    QVERIFY(list.entries()[0].tolerant);
    QCOMPARE(target->list->item(0)->text(), QStringLiteral("z_num1  容错  取值: 7  9  "));
    QVERIFY(target->e_formula->text().isEmpty());
    QVERIFY(!target->cb_rc->isChecked());
    // The export also ticks the list's group and enables the custom conditions, so the new entry
    // takes effect at once.
    QVERIFY(target->group->isChecked());
    QVERIFY(special ? zh.special_area->back_conditions().custom_enabled
                    : zh.conditions().custom_enabled);
    // The confirmation names the list the entry went into.
    QCOMPARE(f.prompter.messages().last(),
             QString::fromStdString(
                 export_confirmation(special ? ExportList::special : ExportList::main, "主号")));
}

void IndicatorAnalysisWindowTest::exportRefusals_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("odd");
    QTest::addColumn<QString>("message");
    auto row = [](const char* name, const char* from, const char* to, bool odd,
                  const QString& message) {
        QTest::newRow(name) << QString::fromUtf8(from) << QString::fromUtf8(to) << odd << message;
    };
    // An inverted range, an empty bound and a non-number each fail before any value is counted.
    row("from above to", "10", "5", false, QStringLiteral("取值最小值不能大于最大值"));
    row("empty bound", "", "5", false, QStringLiteral("取值范围不能为空"));
    row("not a number", "1", "5a", false, QString::fromStdString(not_a_number_message("5a")));
    // 2 is even, so the odd filter leaves nothing.
    row("nothing kept", "2", "2", true, QStringLiteral("没有符合条件的取值，未导出"));
    // At 2147483646, one below the int maximum, walking the range must not overflow, and it still
    // yields nothing.
    row("nothing kept at the 32-bit end", "2147483646", "2147483646", true,
        QStringLiteral("没有符合条件的取值，未导出"));
    // -1000 to 2000 holds 3001 values, more than the 2001 a list keeps.
    row("more values than a list holds", "-1000", "2000", false,
        QStringLiteral("符合条件的取值多于2001个，未导出"));
}

void IndicatorAnalysisWindowTest::exportRefusals() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, odd);
    QFETCH(QString, message);
    AppFixture f;
    six_draws(f);
    Tf_zh zh(f.ctx);
    Tf_zbpxz w(f.ctx);
    exports_to(w, zh);
    w.show_series(first_numbers());
    show(w);
    answer<Tf_filter_zbpxz>([&](Tf_filter_zbpxz& d) {
        d.me_qzfwfrom->setText(from);
        d.me_qzfwto->setText(to);
        if (odd) d.cb_jo->click();
        // A refused export leaves the dialog open for another try.
        d.b_zhexport->click();
        // Refused: the dialog stays for another try.
        QVERIFY(d.isVisible());
    });
    w.signal_page->b_ftc_filter->click();
    // There is exactly one prompt, and the combination window neither gains an entry nor ticks its
    // group.
    QCOMPARE(f.prompter.messages(), QStringList{message});
    QCOMPARE(zh.conditions().custom.size(), 0);
    QVERIFY(!zh.page_selfzb->group->isChecked());
}

void IndicatorAnalysisWindowTest::listRefusalShowsNoSuccess_data() {
    QTest::addColumn<bool>("full");
    QTest::newRow("full list") << true;
    QTest::newRow("long formula") << false;
}

// Either a full list or a formula too long to store must make the combination window refuse the
// export, leaving the list as it was.
void IndicatorAnalysisWindowTest::listRefusalShowsNoSuccess() {
    QFETCH(bool, full);
    AppFixture f;
    six_draws(f);
    Tf_zh zh(f.ctx);
    Tf_zbpxz w(f.ctx);
    exports_to(w, zh);
    // The loop below grows this expression by 7 characters a step, from 6 up to 202, the first
    // length over 200.
    std::string expression = "z_num1";
    if (full) {
        // Fills the main custom list up to kMaxCustomEntries, so one more entry is refused.
        for (int i = 0; i < kMaxCustomEntries; ++i)
            QVERIFY(zh.page_selfzb->add_entry(CustomEntry{"z_hz", {1}, false, {}}).done);
    } else {
        // A sound formula the condition file cannot hold.
        while (expression.size() <= 200)
            expression += "+z_num1";
    }
    const int before = zh.conditions().custom.size();
    w.show_series(series_of({1, 3, 7, 1, 10, 6}, 1, 10, expression));
    show(w);
    answer<Tf_filter_zbpxz>([](Tf_filter_zbpxz& d) {
        d.b_zhexport->click();
        QVERIFY(d.isVisible());
    });
    w.signal_page->b_ftc_filter->click();
    // The refusal is prompted once and no confirmation follows.
    QCOMPARE(f.prompter.messages(),
             QStringList{QString::fromUtf8(full ? custom_capacity_hint().c_str()
                                                : kFormulaTooLongMessage)});
    QCOMPARE(zh.conditions().custom.size(), before);
    // custom_enabled stays off, since nothing was added.
    QVERIFY(!zh.conditions().custom_enabled);
}

void IndicatorAnalysisWindowTest::combinationWindowRefusesMoreValuesThanItKeeps() {
    AppFixture f;
    six_draws(f);
    Tf_zh zh(f.ctx);
    CustomEntry entry{"z_num1", {}, false, {}};
    // 0 to kMaxValues is kMaxValues + 1 values, one over the limit, and the combination window
    // refuses it on its own.
    for (int v = 0; v <= kMaxValues; ++v)
        entry.values.push_back(v);
    QVERIFY(!zh.add_exported_custom(ExportList::main, entry));
    QCOMPARE(f.prompter.messages(),
             QStringList{QStringLiteral("符合条件的取值多于2001个，未导出")});
    QCOMPARE(zh.conditions().custom.size(), 0);
}

void IndicatorAnalysisWindowTest::blueListTakesTheExport() {
    AppFixture f;
    six_draws(f);
    Tf_zh zh(f.ctx);
    ListConditionPage* blue = zh.special_area->blue_panel->page_selfzb;
    blue->e_formula->setText(QStringLiteral("f_num1"));
    // An export to the blue list goes through the special area's blue panel.
    QVERIFY(zh.add_exported_custom(ExportList::blue, CustomEntry{"f_num1%3", {0, 2}, false, {}}));
    QCOMPARE(zh.special_area->blue_conditions().custom.size(), 1);
    QVERIFY(zh.special_area->blue_conditions().custom_enabled);
    QCOMPARE(blue->list->item(0)->text(), QStringLiteral("f_num1%3  取值: 0  2  "));
    QVERIFY(blue->e_formula->text().isEmpty());
    QCOMPARE(f.prompter.messages(),
             QStringList{QString::fromStdString(export_confirmation(ExportList::blue, "主号"))});
    // The main list stays untouched.
    QCOMPARE(zh.conditions().custom.size(), 0);
}

void IndicatorAnalysisWindowTest::yLimitReplacesTheTop() {
    ShownAnalysisWindow shown(series_of({1, 3, 7, 1, 10, 6}, 2, 30));
    auto& [f, w] = shown;
    SignalPage& page = *w.signal_page;
    // The chart top starts at the series' high of 30.
    QCOMPARE(page.derived().chart_high, 30);
    page.cb_ftc_ymaxz->setCurrentText(QStringLiteral("20"));
    page.cb_ftc_ymaxz->lineEdit()->editingFinished();
    // Ticking cb_ftc_ymax makes the typed value the chart top.
    page.cb_ftc_ymax->click();
    QCOMPARE(page.derived().chart_high, 20);
    page.cb_ftc_ymaxz->setCurrentText(QStringLiteral("x"));
    page.cb_ftc_ymaxz->lineEdit()->editingFinished();
    QCOMPARE(f.prompter.messages(), QStringList{QString::fromStdString(not_a_number_message("x"))});
    // The bad value is refused, and the last good one stays both in the box and on the chart.
    QCOMPARE(page.cb_ftc_ymaxz->currentText(), QStringLiteral("20"));
    QCOMPARE(page.derived().chart_high, 20);
    // Unticked, the range is the data's again.
    page.cb_ftc_ymax->click();
    // Unticked, both the series and the chart report 1 to 10, the smallest and largest of the six
    // values.
    QCOMPARE(w.series().low, 1);
    QCOMPARE(w.series().high, 10);
    QCOMPARE(page.derived().chart_low, 1);
    QCOMPARE(page.derived().chart_high, 10);
}

void IndicatorAnalysisWindowTest::exportWithoutExpressionOrWindow() {
    ShownAnalysisWindow shown(series_of({1, 3, 7, 1, 10, 6}, 1, 10, ""));
    auto& [f, w] = shown;
    // No dialog may open in either case: a scripted one would fail the test by timing out.
    w.signal_page->b_ftc_filter->click();
    // An empty expression and an incomplete one, "z_num1+", both get this prompt, and no dialog
    // opens.
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("该指标不能转至过滤")});
    w.show_series(series_of({1, 3, 7, 1, 10, 6}, 1, 10, "z_num1+"));
    w.signal_page->b_ftc_filter->click();
    QCOMPARE(f.prompter.messages().last(), QStringLiteral("该指标不能转至过滤"));
    w.show_series(first_numbers());
    w.signal_page->b_ftc_filter->click();
    // A sound expression with no export_to_filter wired gets its own prompt.
    QCOMPARE(f.prompter.messages().last(), QStringLiteral("超强组号窗口不可用，不能导出到过滤"));
}

void IndicatorAnalysisWindowTest::specialButtonFollowsTheSpecialCount() {
    AppFixture f;
    six_draws(f);
    Tf_zbpxz w(f.ctx);
    // The callback refuses every export, so the loop can reopen the dialog without changing any
    // list.
    w.export_to_filter = [](ExportList, const CustomEntry&) { return false; };
    w.show_series(first_numbers());
    show(w);
    for (int count : {0, 1, 2, 3}) {
        // The dialog reads this special count when it opens.
        f.ws.cur.cur_fhgs = count;
        bool enabled = false;
        answer<Tf_filter_zbpxz>(
            [&enabled](Tf_filter_zbpxz& d) { enabled = d.b_specexport->isEnabled(); });
        w.signal_page->b_ftc_filter->click();
        // Only a count of one or two enables the special export.
        QCOMPARE(enabled, count == 1 || count == 2);
    }
}

// Checks the table layout, the cells that the engine's categories fill, the cell colours and
// balls, and the column width box.
void IndicatorAnalysisWindowTest::characteristicTableCells() {
    AppFixture f;
    six_draws(f);
    Tf_zbpxz w(f.ctx);
    w.components = layout_components({"尾号", "奇偶", "三区"});
    w.show_series(series_of({-3, 0, 7, 12, 40}, 1, 12));
    show(w);
    CharacteristicPage& page = characteristic(w);
    const CharacteristicTableModel* m = page.model();
    // Issue, value, ten digits, two, three.
    QCOMPARE(m->columnCount(), 2 + 10 + 2 + 3);
    // The columns are two fixed ones plus ten digits, two for odd-even and three zones. The rows
    // are two header rows, five draws and the selection row.
    QCOMPARE(m->rowCount(), 5 + 3);
    QCOMPARE(cell(m, 0, 0), QStringLiteral("期号"));
    QCOMPARE(cell(m, 0, 1), QStringLiteral("指标值"));
    QCOMPARE(cell(m, 0, 2), QStringLiteral("尾号"));
    QCOMPARE(cell(m, 0, 12), QStringLiteral("奇偶"));
    QCOMPARE(cell(m, 0, 14), QStringLiteral("三区"));
    // The first component's header spans all ten of its columns.
    QCOMPARE(page.sg_txd->columnSpan(0, 2), 10);
    QCOMPARE(cell(m, 1, 2), QStringLiteral("0"));
    QCOMPARE(cell(m, 1, 16), QStringLiteral("三"));
    QCOMPARE(cell(m, m->selection_row(), 0), QStringLiteral("选号区"));
    QCOMPARE(cell(m, m->selection_row(), 13), QStringLiteral("偶"));
    // Each draw row: the filled cells of every component, as the engine classifies them.
    for (int r = 0; r < 5; ++r) {
        // Draw rows start at model row 2. Each must fill one cell for every component the engine
        // classifies, and none for a component whose category is negative.
        const CharacteristicRow& row = m->table().rows[static_cast<std::size_t>(r)];
        QCOMPARE(cell(m, r + 2, 0), QString::number(2009001 + r));
        QCOMPARE(cell(m, r + 2, 1), QString::number(row.value));
        int filled = 0;
        for (int c = 2; c < m->columnCount(); ++c)
            if (!cell(m, r + 2, c).isEmpty()) ++filled;
        int expected = 0;
        for (std::size_t k = 0; k < m->table().components.rows.size(); ++k)
            if (m->table().category(static_cast<std::size_t>(r), k) >= 0) ++expected;
        QCOMPARE(filled, expected);
    }
    // 7: digit 7, odd, zone two (5..8); 0: zone one; 40 is above the range: no zone.
    QCOMPARE(cell(m, 4, 2 + 7), QStringLiteral("7"));
    // Row 4 holds 7, filling column 9 for its digit, 12 for odd and 15 for zone two. Row 3 holds
    // 0, and row 6 holds 40, which lies above 1..12 and takes no zone.
    QCOMPARE(cell(m, 4, 12), QStringLiteral("奇"));
    QCOMPARE(cell(m, 4, 15), QStringLiteral("二"));
    QCOMPARE(cell(m, 3, 14), QStringLiteral("一"));
    QCOMPARE(cell(m, 3, 13), QStringLiteral("偶"));
    for (int c = 14; c < 17; ++c)
        QVERIFY(cell(m, 6, c).isEmpty());
    // The colours of the rows and of the alternating components.
    QCOMPARE(m->look(0, 0).background, QColor(255, 169, 128));
    QCOMPARE(m->look(1, 5).background, QColor(255, 203, 179));
    QCOMPARE(m->look(2, 0).text_colour, QColor(Qt::blue));
    QCOMPARE(m->look(2, 1).text_colour, QColor(223, 95, 245));
    QCOMPARE(m->look(2, 3).background, QColor(231, 239, 255));
    QCOMPARE(m->look(2, 12).background, QColor(255, 219, 247));
    // Sprite 0 marks the digit cells and sprite 1 marks the odd-even cells.
    QCOMPARE(m->look(4, 9).ball, 0);
    QCOMPARE(m->look(4, 12).ball, 1);
    QCOMPARE(m->look(4, 9).text_colour, QColor(252, 254, 216));
    // The cell width follows its box.
    page.cb_txd_cell_width->setCurrentText(QStringLiteral("30"));
    // Column 5 takes the width set in the box.
    QCOMPARE(page.sg_txd->columnWidth(5), 30);
}

void IndicatorAnalysisWindowTest::issueRangeStartsAtTheLastHundred() {
    AppFixture f;
    six_draws(f);
    Tf_zbpxz w(f.ctx);
    std::vector<std::int32_t> values(150, 3);
    AnalysisSeries s = series_of(values, 1, 10);
    // The last entry is the prediction row, shown by its own text in the range boxes and in the
    // table.
    s.issues.back() = kPredictIssue;
    w.show_series(s);
    show(w);
    CharacteristicPage& page = characteristic(w);
    QCOMPARE(page.cb_txd_startfrom->count(), 150);
    // Index 50 of 150 opens the table on the last hundred entries.
    QCOMPARE(page.cb_txd_startfrom->currentIndex(), 50);
    QCOMPARE(page.cb_txd_to->currentIndex(), 149);
    QCOMPARE(page.cb_txd_to->currentText(), QStringLiteral("预测区"));
    QCOMPARE(page.cb_txd_cell_width->currentText(), QStringLiteral("20"));
    // 100 rows plus the three fixed rows; row 101 is the last draw row.
    QCOMPARE(page.model()->rowCount(), 100 + 3);
    QCOMPARE(cell(page.model(), 101, 0), QStringLiteral("预测区"));
    // A range typed backwards shows the same draws.
    page.cb_txd_startfrom->setCurrentIndex(10);
    page.cb_txd_to->setCurrentIndex(7);
    // A range from 10 back to 7 shows entries 7 to 10, which is four rows, starting at issue
    // 2009001 + 7.
    QCOMPARE(page.model()->rowCount(), 4 + 3);
    QCOMPARE(cell(page.model(), 2, 0), QString::number(2009008));
    w.show_series(series_of({1, 2, 3}, 1, 10));
    // A shorter series resets the range to span all three of its entries.
    QCOMPARE(page.cb_txd_startfrom->currentIndex(), 0);
    QCOMPARE(page.cb_txd_to->currentIndex(), 2);
}

void IndicatorAnalysisWindowTest::selectionRowFlags() {
    ShownAnalysisWindow shown(first_numbers());
    auto& [f, w] = shown;
    CharacteristicPage& page = characteristic(w);
    CharacteristicTableModel* m = page.model();
    // Scrolls the cell into view before clicking its centre, since the row may lie outside the
    // viewport.
    auto click = [&page, m](Qt::MouseButton button, int row, int column) {
        const QModelIndex at = m->index(row, column);
        page.sg_txd->scrollTo(at);
        QTest::mouseClick(page.sg_txd->viewport(), button, {},
                          page.sg_txd->visualRect(at).center());
    };
    const int row = m->selection_row();
    click(Qt::LeftButton, row, 3);
    click(Qt::LeftButton, row, 12);
    click(Qt::LeftButton, row, 1);  // the value column has no flag
    QVERIFY(m->flagged(3) && m->flagged(12) && !m->flagged(1));
    // A flagged cell shows sprite 0, while an unflagged one has no ball (-1).
    QCOMPARE(m->look(row, 3).ball, 0);
    QCOMPARE(m->look(row, 4).ball, -1);
    click(Qt::LeftButton, row, 3);
    QVERIFY(!m->flagged(3));
    // A right click on the selection row clears every flag and opens no menu; on a draw row it
    // opens the menu.
    click(Qt::RightButton, row, 5);
    QVERIFY(!m->flagged(12));
    QVERIFY(!page.pm_txd->isVisible());
    click(Qt::RightButton, 3, 5);
    QVERIFY(page.pm_txd->isVisible());
    page.pm_txd->hide();
    page.n_display_modes[2]->trigger();
    QCOMPARE(page.display_mode(), DisplayMode::block_number);
    // A new series clears the flags.
    click(Qt::LeftButton, row, 3);
    w.show_series(first_numbers());
    // Showing a new series clears the flags.
    QVERIFY(!m->flagged(3));
}

void IndicatorAnalysisWindowTest::tableScrollsWhileItsPageIsActive() {
    ShownAnalysisWindow shown(series_of(std::vector<std::int32_t>(100, 4), 1, 10));
    auto& [f, w] = shown;
    CharacteristicPage& page = characteristic(w);
    QScrollBar* bar = page.sg_txd->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    page.n_speeds[3]->trigger();
    // The same speed gives a 200 ms tick on this page.
    QCOMPARE(page.timer->interval(), 200);
    QVERIFY(page.n_speeds[3]->isChecked());
    page.n_startscroll->trigger();
    // Scrolling starts downward, raising the bar value.
    QTRY_VERIFY(bar->value() >= 2);
    page.n_scrollup->trigger();
    const int down_to = bar->value();
    QTRY_VERIFY(bar->value() < down_to);
    w.pc_zbpxz->setCurrentIndex(0);
    // Once another page is active, the next tick stops the scroll.
    QTRY_VERIFY(!page.scrolling());
    QVERIFY(page.n_stopscroll->isChecked());
}

void IndicatorAnalysisWindowTest::componentsDialogMovesComponents() {
    ShownAnalysisWindow shown(first_numbers());
    auto& [f, w] = shown;
    CharacteristicPage& page = characteristic(w);
    QCOMPARE(used_names(w),
             (texts({"尾号", "奇偶", "质合", "小大", "三区", "四区", "除三余数", "除四余数"})));
    answer<Tf_zj1>([](Tf_zj1& d) {
        // There are eight components in use and twenty-two available.
        QCOMPARE(d.lb_using->count(), 8);
        QCOMPARE(d.lb_usable->count(), 22);
        d.lb_usable->setCurrentRow(
            d.lb_usable->row(d.lb_usable->findItems(QStringLiteral("五区"), Qt::MatchExactly)[0]));
        d.b_add->click();
        d.lb_using->setCurrentRow(0);
        d.b_remove->click();
        // A removed component goes to the end of the available list.
        QCOMPARE(d.lb_usable->item(d.lb_usable->count() - 1)->text(), QStringLiteral("尾号"));
        d.b_close->click();
    });
    page.b_txd_zj->click();
    QCOMPARE(used_names(w),
             (texts({"奇偶", "质合", "小大", "三区", "四区", "除三余数", "除四余数", "五区"})));
    QCOMPARE(w.components.rows.front().first_column, 1);
    QCOMPARE(cell(page.model(), 0, 2), QStringLiteral("奇偶"));
    // Two fixed columns, then 2 + 2 + 2 + 3 + 4 + 3 + 4 + 5 for the seven kept components and the
    // added one.
    QCOMPARE(page.model()->columnCount(), 2 + 2 + 2 + 2 + 3 + 4 + 3 + 4 + 5);
    // Closing the window keeps the list as it stands; the list outlives the series.
    answer<Tf_zj1>([](Tf_zj1& d) {
        d.lb_using->setCurrentRow(d.lb_using->count() - 1);
        d.b_remove->click();
    });
    page.b_txd_zj->click();
    w.show_series(first_numbers());
    // The component list belongs to the window, so a new series keeps all seven, and the table is
    // built from them.
    QCOMPARE(used_names(w).size(), 7);
    QCOMPARE(page.model()->table().components.rows.size(), std::size_t{7});
}

void IndicatorAnalysisWindowTest::zonesDialogListsAndAppliesTheRange() {
    AppFixture f;
    six_draws(f);
    Tf_zbpxz w(f.ctx);
    w.components = layout_components({"三区"});
    w.show_series(first_numbers());
    show(w);
    CharacteristicPage& page = characteristic(w);
    answer<Tf_fqfw>([&f](Tf_fqfw& d) {
        // The dialog opens on the series range, 1 to 10, with 16 as the zone count.
        QCOMPARE(d.me_from->text(), QStringLiteral("1"));
        QCOMPARE(d.me_to->text(), QStringLiteral("10"));
        QCOMPARE(d.cb_zd_fq->currentText(), QStringLiteral("16"));
        d.me_from->setText(QStringLiteral("1"));
        d.me_to->setText(QStringLiteral("35"));
        d.b_apply->click();
        const QStringList lines = d.m_fqfw->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines[0], QStringLiteral("(2分区的分区设定)"));
        const int three = static_cast<int>(lines.indexOf(QStringLiteral("(3分区的分区设定)")));
        QVERIFY(three > 0);
        // 1 to 35 in three zones gives zones of 11, 12 and 12 values.
        QCOMPARE(lines[three + 1],
                 QStringLiteral("第1分区<1..11>;  第2分区<12..23>;  第3分区<24..35>;  "));
        // Faulty inputs change nothing.
        const QString memo = d.m_fqfw->toPlainText();
        d.me_to->setText(QStringLiteral("3 5"));
        d.b_apply->click();
        d.me_to->setText(QStringLiteral("0"));
        d.b_apply->click();
        d.me_to->setText(QStringLiteral("20"));
        d.cb_zd_fq->setCurrentText(QStringLiteral("0"));
        d.rb_zdfq->click();
        // "3 5" is not a number, 0 puts the low above the high, and a count of 0 is below 1; each
        // of these prompts once.
        QCOMPARE(f.prompter.messages(),
                 (QStringList{QString::fromStdString(not_a_number_message("3 5")),
                              QStringLiteral("取值最小值不能大于最大值"),
                              QStringLiteral("分区数不能小于1")}));
        // The refused inputs leave both the listing and the stored high unchanged.
        QCOMPARE(d.m_fqfw->toPlainText(), memo);
        QCOMPARE(d.high(), 35);
        d.cb_zd_fq->setCurrentText(QStringLiteral("4"));
        d.b_apply->click();
        QCOMPARE(d.m_fqfw->toPlainText().split(QLatin1Char('\n'))[0],
                 QStringLiteral("(4分区的分区设定)"));
        // me_to was left at 20, so this apply takes 20 together with the count of 4.
        QCOMPARE(d.high(), 20);
        d.b_close->click();
    });
    page.b_txd_fqfw->click();
    // After the dialog closes, the series carries its last applied range of 1 to 20, and the table
    // is rebuilt over it.
    QCOMPARE(w.series().low, 1);
    QCOMPARE(w.series().high, 20);
    // Rebuilt over 1..20: 10 falls into zone two (7..13).
    QCOMPARE(cell(page.model(), 6, 3), QStringLiteral("二"));
}

void IndicatorAnalysisWindowTest::screenshots() {
    AppFixture f;
    six_draws(f);
    Tf_zh zh(f.ctx);
    Tf_zbpxz w(f.ctx);
    exports_to(w, zh);
    std::vector<std::int32_t> values;
    // The values cycle within 1 to 23: i = 0 gives 4, i = 1 gives 11 and i = 3 gives 2.
    for (int i = 0; i < 60; ++i)
        values.push_back((i * 7 + 3) % 23 + 1);
    AnalysisSeries s = series_of(values, 1, 23);
    s.issues.back() = kPredictIssue;
    w.show_series(s);
    show(w);
    screenshot(w, QStringLiteral("analysis_signal.png"));
    w.signal_page->rb_ftc_ylt->click();
    w.signal_page->rb_ftc_zht->click();
    w.signal_page->rb_ftc_wzbs->click();
    screenshot(w, QStringLiteral("analysis_signal_omission_prime.png"));
    answer<Tf_filter_zbpxz>([](Tf_filter_zbpxz& d) {
        d.cb_jo->click();
        d.cb_rc->click();
        screenshot(d, QStringLiteral("analysis_filter_export.png"));
    });
    w.signal_page->b_ftc_filter->click();
    CharacteristicPage& page = characteristic(w);
    const int row = page.model()->selection_row();
    // The flags are set through the model directly rather than by clicks.
    page.model()->toggle_flag(3);
    page.model()->toggle_flag(13);
    page.sg_txd->scrollTo(page.model()->index(row, 0));
    screenshot(w, QStringLiteral("analysis_characteristic.png"));
    page.n_display_modes[3]->trigger();
    screenshot(w, QStringLiteral("analysis_characteristic_blocks.png"));
    answer<Tf_zj1>([](Tf_zj1& d) { screenshot(d, QStringLiteral("analysis_components.png")); });
    page.b_txd_zj->click();
    answer<Tf_fqfw>([](Tf_fqfw& d) {
        d.b_apply->click();
        screenshot(d, QStringLiteral("analysis_zones.png"));
    });
    page.b_txd_fqfw->click();
    // Index 4 is one of the statistics and trend pages.
    w.pc_zbpxz->setCurrentIndex(4);
    screenshot(w, QStringLiteral("analysis_later_page.png"));
}

QTEST_MAIN(IndicatorAnalysisWindowTest)
#include "test_indicator_analysis_window.moc"
