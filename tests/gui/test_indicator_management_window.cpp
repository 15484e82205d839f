// "指标管理" through its controls: the catalogue lists, the saved custom indicators and their
// file, "开始剖析" and its refusals, the blue-number menu entry.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/data/number_text.h"
#include "engine/formula/custom_indicator_store.h"
#include "gui/analysis/custom_indicator_dialog.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/analysis/indicator_management_window.h"
#include "gui/filter/combination_window.h"
#include "gui/formula/formula_assistant.h"
#include "gui/main/main_window.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/recording_opener.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// Five draws of 超级大乐透: first numbers 3 7 1 12 5, specials 01..12.
void small_history(AppFixture& f) {
    // Writes the shipped types and the five draws, then opens the workspace. Each QVERIFY here
    // only returns from this helper on failure, so the calling test goes on after a failed open.
    // With these draws, field 0 of each record gives 3 7 1 12 5, and the sixth number gives 1 2 6
    // 3 11.
    f.write_types(AppFixture::shipped_types());
    f.write_history(0, {
                           AppFixture::draw(2009001, {3, 9, 15, 21, 30, 1, 12}),
                           AppFixture::draw(2009002, {7, 8, 17, 22, 33, 2, 5}),
                           AppFixture::draw(2009003, {1, 2, 3, 4, 5, 6, 7}),
                           AppFixture::draw(2009004, {12, 14, 16, 18, 20, 3, 9}),
                           AppFixture::draw(2009005, {5, 10, 15, 25, 35, 11, 12}),
                       });
    QVERIFY(f.ws.open());
    QCOMPARE(f.ws.s_dm.record_count(), 5);
}

// Reads field 10 of every record, numbered from 1 through record_count. A run that goes through
// writes its series into this field, so the start tests compare it with the shown values.
std::vector<std::int32_t> field10(const AppFixture& f) {
    std::vector<std::int32_t> out;
    for (int n = 1; n <= f.ws.s_dm.record_count(); ++n)
        out.push_back(f.ws.s_dm.record(n)[10]);
    return out;
}

// Writes the marker v into field 10 of every record through record_for_write. A later field10 that
// still shows only v proves a refused or stopped run wrote nothing.
void mark_field10(AppFixture& f, std::int32_t v) {
    for (int n = 1; n <= f.ws.s_dm.record_count(); ++n)
        f.ws.s_dm.record_for_write(n)[10] = v;
}

// Collects the item texts in row order, so whole lists can be compared in one QCOMPARE.
QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Reads the whole file in binary mode so the raw bytes and the CRLF line ends reach the comparison
// unchanged.
std::string file_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `work` on the next modal dialog of type D (the work closes it).
template <typename D>
void on_modal(const std::function<void(D&)>& work) {
    // A zero-delay single shot runs only once an event loop spins, and that happens inside the
    // modal loop opened by the caller's next click. So on_modal must be armed before that click,
    // and the work must close the dialog, or the exec never returns. A failed QVERIFY inside only
    // leaves the lambda.
    QTimer::singleShot(0, [work] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        QVERIFY(d);
        work(*d);
    });
}

void save_shot(QWidget& w, const char* name) {
    // The directory is created first because QPixmap::save fails when the folder is missing. The
    // macro is a string literal, so it is pasted onto "/" at compile time.
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/") + QString::fromLatin1(name)));
}

}  // namespace

// QtTest runs these private slots in declaration order. Each slot named with _data fills the rows
// for the slot of the same name, which then runs once per row.
class IndicatorManagementTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void catalogueListsInTheirOrder();
    void entriesFillTheInputs();
    void savedIndicatorsKeepTheirFile();
    void startShowsTheSeries_data();
    void startShowsTheSeries();
    void faultyStartChangesNothing_data();
    void faultyStartChangesNothing();
    void stoppedRunChangesNothing();
    void blueMenuOpensTheBluePage();
    void screenshots();
};

// Checks the nine catalogue tabs against their titles, their object names and their row counts,
// and the saved-indicator tab after them.
void IndicatorManagementTest::catalogueListsInTheirOrder() {
    AppFixture f;
    Tf_zbpx w(f.ctx);
    const char* titles[] = {"常规系列", "和值系列", "振幅系列", "遗漏系列", "遗漏振幅",
                            "振幅遗漏", "线和线差", "尾数系列", "副区系列"};
    const int counts[] = {58, 27, 91, 97, 97, 91, 20, 68, 47};
    const char* names[] = {"lb_cgxl", "lb_hzxl", "lb_zfxl", "lb_ylxl", "lb_ylzf",
                           "lb_zfyl", "lb_xhxc", "lb_wsxl", "lb_lhxl"};
    // Ten tabs: the nine catalogue lists at indexes 0 to 8, then the saved list at index 9.
    QCOMPARE(w.pc_lists->count(), 10);
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(w.pc_lists->tabText(i), QString::fromUtf8(titles[i]));
        QCOMPARE(w.pc_lists->widget(i), w.catalogue[static_cast<std::size_t>(i)]);
        QCOMPARE(w.catalogue[static_cast<std::size_t>(i)]->objectName(),
                 QString::fromLatin1(names[i]));
        QCOMPARE(w.catalogue[static_cast<std::size_t>(i)]->count(), counts[i]);
    }
    QCOMPARE(w.pc_lists->tabText(9), QStringLiteral("已保存的自定义指标"));
    // Telling rows: key, blanks, name.
    const auto has = [&](QListWidget* list, const char* key, const char* name) {
        for (const QString& t : texts(list))
            if (t.section(QLatin1Char(' '), 0, 0) == QString::fromUtf8(key))
                return t.section(QLatin1Char(' '), 1).trimmed() == QString::fromUtf8(name);
        return false;
    };
    QVERIFY(has(w.catalogue[0], "z_num1%3", "主号一除3余数"));
    QVERIFY(has(w.catalogue[0], "z_c3y0", "除3余0的号码个数"));
    QVERIFY(has(w.catalogue[8], "getzf(f_num1%3)", "副号一除3余数的振幅"));
    QVERIFY(has(w.catalogue[8], "min(f_num1,[-1]f_num1,[-2]f_num1)", "副号一近三期最小值"));
    QVERIFY(has(w.catalogue[8], "getylz(getylz(f_num1)%10)", "副号一遗漏值的尾数的遗漏值"));
}

void IndicatorManagementTest::entriesFillTheInputs() {
    AppFixture f;
    Tf_zbpx w(f.ctx);
    // A new window starts on the built-in choice with z_num1 and its name filled in, and the
    // custom inputs and the assist button disabled.
    QCOMPARE(w.e_yyzb->text(), QStringLiteral("z_num1"));
    QCOMPARE(w.e_zbmm->text(), QStringLiteral("红号一"));
    QVERIFY(w.rb_yyzb->isChecked() && w.e_yyzb->isEnabled());
    QVERIFY(!w.e_selfzb->isEnabled() && !w.b_fzsr->isEnabled());

    // The custom choice names the indicator and empties the range.
    w.me_zbqzfrom->setText(QStringLiteral("1"));
    w.me_zbqzto->setText(QStringLiteral("9"));
    w.rb_selfzb->click();
    QCOMPARE(w.e_zbmm->text(), QStringLiteral("自定义指标"));
    QVERIFY(w.me_zbqzfrom->text().isEmpty() && w.me_zbqzto->text().isEmpty());
    QVERIFY(!w.e_yyzb->isEnabled() && w.e_selfzb->isEnabled() && w.b_fzsr->isEnabled());

    // A click on an entry goes back to the built-in choice with its key and name.
    w.me_zbqzto->setText(QStringLiteral("9"));
    QListWidget* list = w.catalogue[8];
    // Row 16 is made current before the click so the click lands on a known item. The expected key
    // and name come from that item's own text, not from fixed strings.
    list->setCurrentRow(16);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(16)).center());
    QVERIFY(w.rb_yyzb->isChecked() && w.e_yyzb->isEnabled() && !w.e_selfzb->isEnabled());
    QCOMPARE(w.e_yyzb->text(), list->item(16)->text().section(QLatin1Char(' '), 0, 0));
    QCOMPARE(w.e_zbmm->text(), list->item(16)->text().section(QLatin1Char(' '), 1).trimmed());
    QVERIFY(w.me_zbqzto->text().isEmpty());

    // Nothing selected: said, inputs kept.
    list->clearSelection();
    // The handler is called directly with nothing selected. The whole message list equals this
    // single prompt, which also shows that none of the earlier steps raised a message.
    w.lb_cgxlDblClick(list);
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("请在列表框中单击你要输入的内容")});

    // " 辅助输入" fills the custom formula.
    w.rb_selfzb->click();
    // Armed before the click on b_fzsr, whose handler opens Tf_fzsr modally. OK copies the
    // dialog's text into e_selfzb.
    on_modal<Tf_fzsr>([](Tf_fzsr& d) {
        d.e_fzsr->setText(QStringLiteral("z_hz%7"));
        d.b_ok->click();
    });
    w.b_fzsr->click();
    QCOMPARE(w.e_selfzb->text(), QStringLiteral("z_hz%7"));
}

void IndicatorManagementTest::savedIndicatorsKeepTheirFile() {
    AppFixture f;
    // Both windows in this test read and write this one file in the fixture's directory.
    const std::filesystem::path store = f.dir() / kCustomIndicatorFile;
    {
        Tf_zbpx w(f.ctx);
        QCOMPARE(w.lb_save->count(), 0);
        // With no saved row selected, each button only prompts. The file is not created by these
        // refusals.
        w.b_mod->click();
        w.b_delete->click();
        QCOMPARE(f.prompter.messages(), (QStringList{QStringLiteral("请先选择你要修改的指标"),
                                                     QStringLiteral("请先选择你要删除的指标")}));
        QVERIFY(!std::filesystem::exists(store));

        // "添加": a formula with a blank is refused by the pre-check and the dialog stays.
        on_modal<Tf_addselfzb>([&f](Tf_addselfzb& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("添加自定义指标"));
            QVERIFY(d.Edit1->text().isEmpty() && d.Edit2->text().isEmpty());
            d.Edit1->setText(QStringLiteral("z_hz %7"));
            d.b_ok->click();
            QVERIFY(d.isVisible());
            QCOMPARE(f.prompter.messages().size(), 3);
            d.Edit1->setText(QStringLiteral(" z_hz%7 "));
            d.Edit2->setText(QStringLiteral("和值除7余数 "));
            d.b_ok->click();
        });
        // b_addClick is called directly; it opens the dialog, and the armed work fills it and
        // closes it.
        w.b_addClick();
        // The item joins the formula and the name with eight blanks. The file holds that line as
        // raw bytes ended by CRLF.
        QCOMPARE(texts(w.lb_save), QStringList{QStringLiteral("z_hz%7        和值除7余数")});
        QCOMPARE(file_text(store), std::string("z_hz%7        \xba\xcd\xd6\xb5\xb3\xfd"
                                               "7\xd3\xe0\xca\xfd\r\n"));

        // A name-less entry; then "修改" on it shows the whole item as the formula.
        on_modal<Tf_addselfzb>([](Tf_addselfzb& d) {
            d.Edit1->setText(QStringLiteral("z_num1+z_num2"));
            d.b_ok->click();
        });
        w.b_addClick();
        QCOMPARE(w.lb_save->item(1)->text(), QStringLiteral("z_num1+z_num2"));
        w.lb_save->setCurrentRow(1);
        // "修改" opens the same dialog type under another title, with its inputs filled from the
        // selected row. A row without a name gives an empty Edit2.
        on_modal<Tf_addselfzb>([](Tf_addselfzb& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("修改自定义指标"));
            QCOMPARE(d.Edit1->text(), QStringLiteral("z_num1+z_num2"));
            QCOMPARE(d.Edit2->text(), QString());
            d.Edit2->setText(QStringLiteral("前两码和"));
            d.b_ok->click();
        });
        w.b_mod->click();
        QCOMPARE(w.lb_save->item(1)->text(), QStringLiteral("z_num1+z_num2        前两码和"));
        // Cancel changes nothing.
        w.lb_save->setCurrentRow(0);
        // Cancel closes the dialog, and row 0 keeps its old text. The delete that follows acts on
        // row 0, which is still current.
        on_modal<Tf_addselfzb>([](Tf_addselfzb& d) {
            d.Edit1->setText(QStringLiteral("z_hz"));
            d.b_cancel->click();
        });
        w.b_mod->click();
        QCOMPARE(w.lb_save->item(0)->text(), QStringLiteral("z_hz%7        和值除7余数"));
        w.b_delete->click();
        QCOMPARE(texts(w.lb_save), QStringList{QStringLiteral("z_num1+z_num2        前两码和")});
    }
    // The next start reads what was written.
    Tf_zbpx again(f.ctx);
    QCOMPARE(texts(again.lb_save), QStringList{QStringLiteral("z_num1+z_num2        前两码和")});
    QCOMPARE(f.prompter.messages().size(), 3);
}

// Each row gives the choice, the expression, the typed bounds and the expected series and range.
// For "one bound", only the lower bound is given, so the range comes from the data instead: the
// smallest and largest of 3 7 1 12 5, which are 1 and 12.
void IndicatorManagementTest::startShowsTheSeries_data() {
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<std::vector<std::int32_t>>("values");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::newRow("from the data") << false << QStringLiteral("z_num1") << QString() << QString()
                                   << std::vector<std::int32_t>{3, 7, 1, 12, 5} << 1 << 12;
    QTest::newRow("constant widened by the main count")
        << true << QStringLiteral(" 7 ") << QString() << QString()
        << std::vector<std::int32_t>{7, 7, 7, 7, 7} << 7 << 11;
    QTest::newRow("typed with blanks")
        << false << QStringLiteral("f_num1") << QStringLiteral("  5") << QStringLiteral(" 20")
        << std::vector<std::int32_t>{1, 2, 6, 3, 11} << 5 << 20;
    QTest::newRow("one bound: from the data")
        << false << QStringLiteral("z_num1") << QStringLiteral("2") << QStringLiteral("   ")
        << std::vector<std::int32_t>{3, 7, 1, 12, 5} << 1 << 12;
}

void IndicatorManagementTest::startShowsTheSeries() {
    QFETCH(bool, custom);
    QFETCH(QString, expression);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(std::vector<std::int32_t>, values);
    QFETCH(int, low);
    QFETCH(int, high);
    AppFixture f;
    small_history(f);
    RecordingOpener opener;
    f.ctx.analysis = &opener;
    // The current record is moved to 2 before the run. The check at the end shows the run leaves
    // the cursor where it was.
    f.ws.s_dm.go_to(2);
    Tf_zbpx w(f.ctx);
    (custom ? w.rb_selfzb : w.rb_yyzb)->click();
    (custom ? w.e_selfzb : w.e_yyzb)->setText(expression);
    w.e_zbmm->setText(QStringLiteral("指标甲"));
    w.me_zbqzfrom->setText(from);
    w.me_zbqzto->setText(to);
    w.b_ok->click();
    QVERIFY(f.prompter.messages().isEmpty());
    QCOMPARE(opener.shown.size(), 1);
    const AnalysisSeries& s = opener.shown[0].series;
    // The series is shown without a parent window.
    QCOMPARE(opener.shown[0].over, nullptr);
    QCOMPARE(s.values, values);
    // The series starts at the first draw's issue, not at the current record.
    QCOMPARE(s.issues.front(), 2009001);
    QCOMPARE(s.low, low);
    QCOMPARE(s.high, high);
    QCOMPARE(s.caption, std::string("指标甲"));
    // The stored expression is trimmed, so " 7 " becomes "7".
    QCOMPARE(QString::fromStdString(s.expression), expression.trimmed());
    QCOMPARE(field10(f), values);
    QCOMPARE(f.ws.s_dm.rec_no(), 2);
}

// Each row must end in exactly one message that starts with the given text. A prefix suffices
// where the message goes on with details, such as after "公式有误:".
void IndicatorManagementTest::faultyStartChangesNothing_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("empty_history");
    QTest::addColumn<QString>("message");
    QTest::newRow("formula") << QStringLiteral("z_num1+") << QString() << QString() << false
                             << QStringLiteral("公式有误:");
    QTest::newRow("from above to")
        << QStringLiteral("z_num1") << QStringLiteral("20") << QStringLiteral("5") << false
        << QStringLiteral("取值最小值不能大于最大值");
    QTest::newRow("not a number") << QStringLiteral("z_num1") << QStringLiteral("1")
                                  << QStringLiteral("1x") << false
                                  << QString::fromStdString(not_a_number_message("1x"));
    QTest::newRow("empty history") << QStringLiteral("z_num1") << QString() << QString() << true
                                   << QStringLiteral("历史数据为空，不能剖析");
}

void IndicatorManagementTest::faultyStartChangesNothing() {
    QFETCH(QString, expression);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, empty_history);
    QFETCH(QString, message);
    AppFixture f;
    small_history(f);
    // Clearing the history leaves no records, so field10 is expected to be empty in that row.
    if (empty_history) QVERIFY(f.ws.s_dm.clear(false));
    mark_field10(f, -7);
    RecordingOpener opener;
    f.ctx.analysis = &opener;
    Tf_zbpx w(f.ctx);
    w.e_yyzb->setText(expression);
    w.me_zbqzfrom->setText(from);
    w.me_zbqzto->setText(to);
    w.b_ok->click();
    QCOMPARE(f.prompter.messages().size(), 1);
    QVERIFY2(f.prompter.messages()[0].startsWith(message), qPrintable(f.prompter.messages()[0]));
    QVERIFY(opener.shown.isEmpty());
    // Field 10 still holds the marker in every record, so a refused start wrote nothing.
    QCOMPARE(field10(f), std::vector<std::int32_t>(empty_history ? 0 : 5, -7));
}

// "停止" in the progress window: no message, no analysis, the draws as they were.
void IndicatorManagementTest::stoppedRunChangesNothing() {
    AppFixture f;
    small_history(f);
    mark_field10(f, -7);
    RecordingOpener opener;
    f.ctx.analysis = &opener;
    Tf_zbpx w(f.ctx);
    int steps = 0;
    // The observer is called with the progress dialog during the run. It checks that the dialog's
    // button reads "停止", then cancels at the first step.
    w.progress_observer = [&steps](QProgressDialog& p) {
        ++steps;
        const QPushButton* stop = p.findChild<QPushButton*>();
        QVERIFY(stop && stop->text() == QStringLiteral("停止"));
        p.cancel();
    };
    w.b_ok->click();
    QVERIFY(steps > 0);
    QVERIFY(f.prompter.messages().isEmpty());
    QVERIFY(opener.shown.isEmpty());
    QCOMPARE(field10(f), std::vector<std::int32_t>(5, -7));
    // The next run goes through.
    w.progress_observer = {};
    w.b_ok->click();
    QCOMPARE(opener.shown.size(), 1);
}

// The hidden menu entry: f_num1 named "蓝号" over 1..12 on the page "蓝号分析"; another name
// gives the page back its own caption.
void IndicatorManagementTest::blueMenuOpensTheBluePage() {
    AppFixture f;
    small_history(f);
    Tf_main w(f.ctx);
    // The main window sets itself as the context's analysis opener, so series from its indicator
    // window reach its own page.
    QCOMPARE(f.ctx.analysis, static_cast<AnalysisOpener*>(&w));
    // A different expression is typed first to show that the blue entry replaces it with f_num1.
    w.f_zbpx->e_yyzb->setText(QStringLiteral("z_hz"));
    w.n_bluefxd->trigger();
    const int page = w.pagecontrol1->indexOf(w.ts_zbpxz);
    QCOMPARE(w.open_pages(), QList<QWidget*>{w.ts_zbpxz});
    QCOMPARE(w.pagecontrol1->currentWidget(), w.ts_zbpxz);
    QCOMPARE(w.pagecontrol1->tabText(page), QStringLiteral("蓝号分析"));
    QCOMPARE(w.status_panel->text(), QStringLiteral("蓝号的分析"));
    QCOMPARE(w.zbpxz_status->text(), QStringLiteral("蓝号的信号图"));
    const AnalysisSeries& s = w.f_zbpxz->series();
    QCOMPARE(s.expression, std::string("f_num1"));
    QCOMPARE(s.low, 1);
    QCOMPARE(s.high, 12);
    QCOMPARE(s.values, (std::vector<std::int32_t>{1, 2, 6, 3, 11}));
    // The blue entry also writes its upper bound 12 into the window's "to" field.
    QCOMPARE(w.f_zbpx->me_zbqzto->text(), QStringLiteral("12"));

    // A normal run from the indicator window reuses the same page but gives back its own tab
    // caption.
    w.n_zbpx->trigger();
    w.f_zbpx->e_yyzb->setText(QStringLiteral("z_hz"));
    w.f_zbpx->e_zbmm->setText(QStringLiteral("和值"));
    w.f_zbpx->me_zbqzfrom->clear();
    w.f_zbpx->me_zbqzto->clear();
    w.f_zbpx->b_ok->click();
    QCOMPARE(w.pagecontrol1->tabText(page), QStringLiteral("指标剖析"));
    QCOMPARE(w.pagecontrol1->currentWidget(), w.ts_zbpxz);
    QCOMPARE(w.status_panel->text(), QStringLiteral("和值的分析"));
    QCOMPARE(w.zbpxz_status->text(), QStringLiteral("和值的信号图"));
    // Each value is the sum of the five first numbers of a draw, for example 3+9+15+21+30 = 78 and
    // 5+10+15+25+35 = 90.
    QCOMPARE(w.f_zbpxz->series().values, (std::vector<std::int32_t>{78, 87, 15, 80, 90}));
    QCOMPARE(field10(f), (std::vector<std::int32_t>{78, 87, 15, 80, 90}));
    QVERIFY(f.prompter.messages().isEmpty());

    // The page's exports reach the combination window's lists.
    const ExportOutcome exported = export_entry("z_hz", {80, 90}, 78);
    // export_entry returns an outcome whose entry must be present before it is passed on by
    // dereference.
    QVERIFY(exported.entry);
    QVERIFY(w.f_zbpxz->export_to_filter(ExportList::main, *exported.entry));
    QCOMPARE(w.f_zh->conditions().custom.size(), 1);
    QCOMPARE(w.f_zh->conditions().custom.entries()[0].values.size(), std::size_t{11});
    // The success message is the last one so far and is matched by its start.
    QVERIFY(f.prompter.messages().last().startsWith(QStringLiteral("过滤设置成功。")));
    // The window is shown and exposed before the grab, and the blue page is opened again so the
    // picture shows it.
    w.resize(900, 500);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.n_bluefxd->trigger();
    save_shot(w, "blue_number_page.png");
}

// Saves two custom lines beforehand so the saved tab has content for the pictures. An empty return
// from save_custom_indicators marks a successful write.
void IndicatorManagementTest::screenshots() {
    AppFixture f;
    small_history(f);
    const std::vector<std::string> lines = {custom_indicator_line("z_hz%7", "和值除7余数"),
                                            custom_indicator_line("z_num1+z_num2", "前两码和")};
    QVERIFY(save_custom_indicators(f.dir() / kCustomIndicatorFile, lines).empty());
    Tf_zbpx w(f.ctx);
    w.resize(1000, 600);
    w.show();
    w.catalogue[2]->setCurrentRow(20);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Every tab title shows at once.
    const QTabBar* bar = w.pc_lists->tabBar();
    // Compares the tab bar's real width with its size hint, so all ten titles fit at the window's
    // size.
    QVERIFY(bar->width() >= bar->sizeHint().width());
    save_shot(w, "indicator_management.png");
    // Shows the saved list with its second row selected for the second picture.
    w.pc_lists->setCurrentIndex(9);
    w.lb_save->setCurrentRow(1);
    save_shot(w, "indicator_management_saved.png");

    // The dialog is built and shown directly rather than through the modal path, so it can be
    // grabbed while open.
    Tf_addselfzb d(f.ctx);
    d.setWindowTitle(QStringLiteral("修改自定义指标"));
    d.Edit1->setText(QStringLiteral("z_num1+z_num2"));
    d.Edit2->setText(QStringLiteral("前两码和"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Checks that each label is at least as wide as its text's advance. A failure reports the
    // label's text.
    for (const QLabel* l : d.findChildren<QLabel*>())
        QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()),
                 qPrintable(l->text()));
    save_shot(d, "custom_indicator_dialog.png");
}

// QTEST_MAIN supplies main with a QApplication. The moc include is needed because this Q_OBJECT
// class is declared in the .cpp file.
QTEST_MAIN(IndicatorManagementTest)
#include "test_indicator_management_window.moc"
