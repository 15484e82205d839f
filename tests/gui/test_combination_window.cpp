// The combination window through its controls: choosing numbers and condition values, running the
// plain filter, paging through the results, stopping a run, condition files and the restore ring.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/filter/condition_file.h"
#include "engine/filter/result_list.h"
#include "gui/filter/batch_filter_dialog.h"
#include "gui/filter/check_mode_dialog.h"
#include "gui/filter/combination_editor.h"
#include "gui/filter/combination_window.h"
#include "gui/filter/group_dialogs.h"
#include "gui/filter/issue_dialog.h"
#include "gui/filter/list_condition_page.h"
#include "gui/filter/removal_dialog.h"
#include "gui/filter/special_area_page.h"
#include "gui/filter/value_choice_dialog.h"
#include "gui/filter/value_list_dialog.h"
#include "tests/gui/support/app_fixture.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using duzuvad::gui::test::AppFixture;

namespace {

// 超级大乐透 (5 of 1-35 + 2 of 1-12) with three draws.
void prepare(AppFixture& f) {
    f.write_types(AppFixture::shipped_types());
    f.write_history(0, {AppFixture::draw(2009001, {1, 5, 12, 23, 35, 2, 11}),
                        AppFixture::draw(2009002, {3, 8, 15, 22, 30, 1, 12}),
                        AppFixture::draw(2009003, {2, 9, 16, 27, 33, 4, 6})});
    QVERIFY(f.ws.open());
}

// Answers the next value dialog: `pick` works its controls, then it is accepted or cancelled.
void answer_choice(const std::function<void(Tf_getchoiceextend&)>& pick, bool accept = true) {
    QTimer::singleShot(0, [pick, accept] {
        auto* d = qobject_cast<Tf_getchoiceextend*>(QApplication::activeModalWidget());
        QVERIFY(d);
        pick(*d);
        if (accept)
            d->accept();
        else
            d->reject();
    });
}

void pick_values(const std::vector<int>& values) {
    answer_choice([values](Tf_getchoiceextend& d) {
        d.select_none();
        for (int v : values)
            d.cell(v)->click();
    });
}

void choose_candidates(Tf_zh& w, const std::vector<int>& numbers) {
    pick_values(numbers);
    w.b_zqkxhm->click();
}

void choose_bankers(Tf_zh& w, const std::vector<int>& numbers) {
    pick_values(numbers);
    w.b_zqdm->click();
}

template <typename T>
T* control(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromUtf8(name));
    if (!c) qFatal("missing control %s", name);
    return c;
}

// The conditions as a condition file holds them.
std::string file_bytes(const Tf_zh& w) {
    return encode_main_conditions(w.conditions(), NumberSpan{1, 35});
}

QString cell(const Tf_zh& w, int row, int col) {
    return w.sg_zqresult->model()->index(row, col).data().toString();
}

QString result_line(const Tf_zh& w, int i) {
    return QString::fromStdString(combination_line(w.results().at(i))).trimmed();
}

}  // namespace

class CombinationWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesFollowTheType();
    void plainRunOverCandidatesAndBankers_data();
    void plainRunOverCandidatesAndBankers();
    void valueConditionThroughItsRow();
    void fullRunPagesByTenThousand();
    void stoppedRunKeepsThePreviousResults();
    void refusalsLeaveTheResults_data();
    void refusalsLeaveTheResults();
    void continueFilterKeepsTheBankersResults();
    void filterIssueSetsTheLaterDrawsAside();
    void saveLoadAndRestoreConditions();
    void resultMenuEditsSavesAndChecksPrizes();
    void listConditionsThroughTheirDialogs();
    void backAreaResultsPairWithTheMainResults();
    void batchFilterRunsTheListedFiles();
    void conditionCheckReportsOnAPastDraw();
    void longRangesUseTheCheckList();
    void cellDialogChoosesByCriteria();
    void screenshots();
};

void CombinationWindowTest::pagesFollowTheType() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    // Two special numbers: the back-area and pairing pages, no blue page.
    QVERIFY(!w.pc_zh->isTabVisible(w.pc_zh->indexOf(w.ts_blue)));
    QVERIFY(w.pc_zh->isTabVisible(w.pc_zh->indexOf(w.ts_fq)));
    QVERIFY(w.pc_zh->isTabVisible(w.pc_zh->indexOf(w.ts_sqpp)));
    w.show_special_pages(special_pages_for(1, "蓝号"));
    QVERIFY(w.pc_zh->isTabVisible(w.pc_zh->indexOf(w.ts_blue)));
    QVERIFY(!w.pc_zh->isTabVisible(w.pc_zh->indexOf(w.ts_fq)));
    w.show_special_pages(special_pages_for(0, "特别号"));
    for (QWidget* page : {w.ts_blue, w.ts_fq, w.ts_sqpp})
        QVERIFY(!w.pc_zh->isTabVisible(w.pc_zh->indexOf(page)));

    w.set_area_captions(QStringLiteral("前区过滤"), QStringLiteral("后区过滤"));
    QCOMPARE(w.pc_zh->tabText(w.pc_zh->indexOf(w.ts_main)), QStringLiteral("前区过滤"));

    // Every slot of the engine's table has its row of controls.
    for (const ConditionSlot& s : main_condition_slots()) {
        const QString stem =
            QString::fromUtf8(s.stem.data(), static_cast<qsizetype>(s.stem.size()));
        QVERIFY(w.findChild<QCheckBox*>(QStringLiteral("cb_") + stem));
        QVERIFY(w.findChild<QCheckBox*>(QStringLiteral("cb_") + stem + QStringLiteral("rc")));
        if (s.dialog != ChoiceDialog::typed_bounds)
            QVERIFY(w.findChild<QPushButton*>(QStringLiteral("b_") + stem));
    }
    QCOMPARE(w.cb_glqh->currentText(), QStringLiteral("未开奖期"));
    QCOMPARE(w.cb_glqh->count(), 4);
    QCOMPARE(w.combo_rcnum_from->currentText(), QStringLiteral("0"));
    QCOMPARE(w.combo_rcnum_to->currentText(), QStringLiteral("3"));
    QCOMPARE(w.combo_rcnum_to->count(), 101);
    QCOMPARE(w.m_zqdm->text(), QString());
    QVERIFY(w.m_zqkxhm->text().startsWith(QStringLiteral("01  02  03")));
    QVERIFY(!w.b_xzsgl->isEnabled());
    w.rb_jxzh->click();
    QCOMPARE(w.b_filter->text(), QStringLiteral("机选组号"));
    QCOMPARE(w.b_xzsgl->text(), QStringLiteral("过滤后机选"));
    QCOMPARE(w.me_jxzh->text(), QStringLiteral("10"));
    w.rb_xzjz->click();
    QCOMPARE(w.b_filter->text(), QStringLiteral("旋转缩水"));
    QVERIFY(w.b_xzsgl->isEnabled() && w.cb_xzjz->isEnabled());
}

void CombinationWindowTest::plainRunOverCandidatesAndBankers_data() {
    QTest::addColumn<QList<int>>("bankers");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("no bankers") << QList<int>{} << 21 << QStringLiteral("03 04 05 06 07")
                                << QStringLiteral("01 02 03 04 05");
    QTest::newRow("banker 7") << QList<int>{7} << 15 << QStringLiteral("03 04 05 06 07")
                              << QStringLiteral("01 02 03 04 07");
}

void CombinationWindowTest::plainRunOverCandidatesAndBankers() {
    QFETCH(QList<int>, bankers);
    QFETCH(int, count);
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    choose_candidates(w, {1, 2, 3, 4, 5, 6, 7});
    QCOMPARE(w.m_zqkxhm->text(), QStringLiteral("01  02  03  04  05  06  07"));
    if (!bankers.isEmpty()) choose_bankers(w, {bankers.begin(), bankers.end()});
    w.b_filter->click();
    QCOMPARE(w.results().count(), count);
    QTEST(result_line(w, 1), "first");
    QTEST(result_line(w, count), "last");
    QCOMPARE(w.l_zhgl_tzresult->text(), QStringLiteral("投注结果：共%1注").arg(count));
    QCOMPARE(w.l_zh_pageinfo->text(), QStringLiteral("第1页/ 1页"));
    QVERIFY(w.status_text().startsWith(QStringLiteral("超强组号  筛选耗时")));
    QVERIFY(
        w.status_text().endsWith(QStringLiteral("微秒  已得到符合条件的红号组有%1个").arg(count)));
    // Grid: a header row, "第i条", two-digit numbers; no hit column before a prize check.
    QCOMPARE(w.sg_zqresult->model()->rowCount(), count + 1);
    QCOMPARE(w.sg_zqresult->model()->columnCount(), 6);
    QCOMPARE(cell(w, 0, 0), QStringLiteral("序号"));
    QCOMPARE(cell(w, 0, 1), QStringLiteral("主号1"));
    QCOMPARE(cell(w, 1, 0), QStringLiteral("第1条"));
    QCOMPARE(cell(w, 1, 1), QStringLiteral("03"));
}

void CombinationWindowTest::valueConditionThroughItsRow() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    auto* enable = control<QCheckBox>(w, "cb_jsgs");
    auto* values = control<QLineEdit>(w, "e_jsgs");
    auto* choose = control<QPushButton>(w, "b_jsgs");
    auto* tolerant = control<QCheckBox>(w, "cb_jsgsrc");
    QVERIFY(!choose->isEnabled() && !tolerant->isEnabled());
    enable->click();
    QVERIFY(choose->isEnabled() && tolerant->isEnabled());
    // The cell dialog offers 0..K for 奇数个数; a cancel changes nothing.
    answer_choice([](Tf_getchoiceextend& d) { d.cell(3)->click(); }, false);
    choose->click();
    QCOMPARE(values->text(), QString());
    answer_choice([](Tf_getchoiceextend& d) {
        QVERIFY(d.cell(5)->isVisible());
        QVERIFY(!d.cell(6)->isVisible());
        d.cell(5)->click();
    });
    choose->click();
    QCOMPARE(values->text(), QStringLiteral("5  "));

    // Five odd numbers of 1..35: C(18, 5).
    w.b_filter->click();
    QCOMPARE(w.results().count(), 8568);
    for (int i = 1; i <= w.results().count(); ++i)
        for (int n : w.results().at(i).numbers())
            QVERIFY(n % 2 == 1);

    tolerant->click();
    QVERIFY(w.conditions().condition(2).tolerant);
    enable->click();  // unchecking clears the values and the tolerance
    QCOMPARE(values->text(), QString());
    QVERIFY(!choose->isEnabled() && !tolerant->isEnabled() && !tolerant->isChecked());
    enable->click();
    QVERIFY(w.conditions().condition(2).values.empty());
}

void CombinationWindowTest::fullRunPagesByTenThousand() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    w.b_filter->click();
    QCOMPARE(w.results().count(), 324632);
    QCOMPARE(w.l_zh_pageinfo->text(), QStringLiteral("第1页/ 33页"));
    QCOMPARE(cell(w, 1, 0), QStringLiteral("第1条"));
    QCOMPARE(w.sg_zqresult->model()->rowCount(), 10001);
    w.b_zh_priorpage->click();  // stays on page 1
    QCOMPARE(w.l_zh_pageinfo->text(), QStringLiteral("第1页/ 33页"));
    w.b_zh_lastpage->click();
    QCOMPARE(w.l_zh_pageinfo->text(), QStringLiteral("第33页/ 33页"));
    QCOMPARE(w.sg_zqresult->model()->rowCount(), 4633);
    QCOMPARE(cell(w, 4632, 0), QStringLiteral("第324632条"));
    QCOMPARE(cell(w, 4632, 1), QStringLiteral("01"));
    w.b_zh_nextpage->click();  // stays on the last page
    QCOMPARE(w.l_zh_pageinfo->text(), QStringLiteral("第33页/ 33页"));
    w.b_zh_priorpage->click();
    QCOMPARE(w.l_zh_pageinfo->text(), QStringLiteral("第32页/ 33页"));
    QCOMPARE(cell(w, 1, 0), QStringLiteral("第310001条"));
    w.b_zh_firstpage->click();
    QCOMPARE(w.l_zh_pageinfo->text(), QStringLiteral("第1页/ 33页"));
}

void CombinationWindowTest::stoppedRunKeepsThePreviousResults() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    choose_candidates(w, {1, 2, 3, 4, 5, 6, 7});
    w.b_filter->click();
    QCOMPARE(w.results().count(), 21);
    const int draws = f.ws.s_dm.record_count();

    answer_choice([](Tf_getchoiceextend& d) { d.select_all(); });
    w.b_zqkxhm->click();
    w.cb_glqh->setCurrentIndex(1);  // the run sets the last two draws aside
    int calls = 0;
    w.progress_observer = [&calls](QProgressDialog& p) {
        ++calls;
        QCOMPARE(p.labelText(), QStringLiteral("正在过滤中，请稍候..."));
        p.cancel();
    };
    w.b_filter->click();
    QCOMPARE(calls, 1);
    QCOMPARE(w.results().count(), 21);
    QCOMPARE(result_line(w, 1), QStringLiteral("03 04 05 06 07"));
    QCOMPARE(f.ws.s_dm.record_count(), draws);
    QCOMPARE(w.status_text(), QStringLiteral("超强组号  过滤已停止，保留原有结果"));
    // The stopped run took no place in the restore ring: one step back reaches the first run.
    w.restore_conditions();
    QCOMPARE(f.prompter.messages().size(), 1);
}

void CombinationWindowTest::refusalsLeaveTheResults_data() {
    QTest::addColumn<QString>("range");  // the range condition left without bounds, or none
    QTest::addColumn<bool>("predict");
    QTest::addColumn<QString>("message");
    QTest::newRow("standard deviation")
        << QStringLiteral("bzc") << false << QStringLiteral("标准差还未确定范围");
    QTest::newRow("variation") << QStringLiteral("lsxs") << false
                               << QStringLiteral("离散系数还未确定范围");
    QTest::newRow("predict draw")
        << QString() << true
        << QStringLiteral(
               "在过滤前，如果预测区存在，必须先清除预测区，否则条件设置可能存在错误。"
               "预测区已清除，请你重新设置条件。");
}

void CombinationWindowTest::refusalsLeaveTheResults() {
    QFETCH(QString, range);
    QFETCH(bool, predict);
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    choose_candidates(w, {1, 2, 3, 4, 5, 6});
    w.b_filter->click();
    QCOMPARE(w.results().count(), 6);
    if (!range.isEmpty()) w.findChild<QCheckBox*>(QStringLiteral("cb_") + range)->click();
    if (predict) {
        f.ws.s_dm.append();
        f.ws.s_dm.set_field(0, kPredictIssue);
    }
    w.b_filter->click();
    QTEST(f.prompter.messages().value(0), "message");
    QCOMPARE(w.results().count(), 6);
    if (predict) QCOMPARE(f.ws.s_dm.record_count(), 3);  // the predict draw is gone
}

void CombinationWindowTest::continueFilterKeepsTheBankersResults() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    choose_candidates(w, {1, 2, 3, 4, 5, 6, 7});
    w.b_filter->click();
    w.b_contfilter->click();  // unchanged conditions keep every result
    QCOMPARE(w.results().count(), 21);
    choose_bankers(w, {7});
    w.b_contfilter->click();
    QCOMPARE(w.results().count(), 15);
    for (int i = 1; i <= 15; ++i)
        QVERIFY(w.results().at(i).contains(7));

    // More bankers than a draw has numbers: refused, every banker cleared.
    choose_bankers(w, {1, 2, 3, 4, 5, 6});
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("选择主号胆码不能大于6个")});
    QCOMPARE(w.m_zqdm->text(), QString());
}

void CombinationWindowTest::filterIssueSetsTheLaterDrawsAside() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    // 不允许所有主号与历史完全相同 over 1 5 12 23 35 and its neighbours: with the history up to
    // 2009001 excluded, that draw is a possible result again.
    choose_candidates(w, {1, 5, 12, 23, 35, 3});
    w.cb_nothistory->click();
    w.b_filter->click();
    QCOMPARE(w.results().count(), 5);
    w.cb_glqh->setCurrentText(QStringLiteral("2009001"));
    w.b_filter->click();
    QCOMPARE(w.results().count(), 6);
    QCOMPARE(f.ws.s_dm.record_count(), 3);
}

void CombinationWindowTest::saveLoadAndRestoreConditions() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    control<QCheckBox>(w, "cb_jsgs")->click();
    pick_values({4, 5});
    control<QPushButton>(w, "b_jsgs")->click();
    w.cb_rcnumlimit->click();
    w.combo_rcnum_to->setCurrentText(QStringLiteral("7"));
    control<QCheckBox>(w, "cb_bzc")->click();
    control<QLineEdit>(w, "me_bzcfrom")->setText(QStringLiteral("5"));
    control<QLineEdit>(w, "me_bzcto")->setText(QStringLiteral("12"));
    const QString file = QString::fromStdString((f.temp.path() / "mine").string());
    f.prompter.files = {file};
    w.save_conditions_file();
    const std::string saved = file_bytes(w);

    w.reset_conditions();
    QCOMPARE(control<QLineEdit>(w, "e_jsgs")->text(), QString());
    QVERIFY(!control<QCheckBox>(w, "cb_bzc")->isChecked());
    f.prompter.files = {file + QStringLiteral(".zh")};
    w.load_conditions_file();
    QCOMPARE(file_bytes(w), saved);
    QCOMPARE(control<QLineEdit>(w, "e_jsgs")->text(), QStringLiteral("4  5  "));
    QCOMPARE(control<QLineEdit>(w, "me_bzcto")->text(), QStringLiteral("12"));
    QVERIFY(w.cb_rcnumlimit->isChecked());
    QCOMPARE(w.combo_rcnum_to->currentText(), QStringLiteral("7"));

    // Two runs, then one step back brings the first run's conditions.
    w.b_filter->click();
    w.reset_conditions();
    w.b_filter->click();
    w.restore_conditions();
    QCOMPARE(file_bytes(w), saved);
    QCOMPARE(control<QLineEdit>(w, "e_jsgs")->text(), QStringLiteral("4  5  "));
    // The exit file goes through the same writer.
    const QString exitset = QString::fromStdString((f.temp.path() / "exitset.zh").string());
    QCOMPARE(w.save_conditions(exitset), QString());
    QVERIFY(QFile::exists(exitset));
}

void CombinationWindowTest::resultMenuEditsSavesAndChecksPrizes() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    choose_candidates(w, {1, 2, 3, 4, 5, 6, 7});
    w.b_filter->click();
    const auto select = [&w](int row) {
        w.sg_zqresult->setCurrentIndex(w.sg_zqresult->model()->index(row, 1));
    };
    const auto type_numbers = [&w](const QString& numbers) {
        w.editor_hook = [numbers](Tf_xgzh& editor) {
            editor.e_zh->setText(numbers);
            QTimer::singleShot(0, &editor, &QDialog::accept);
        };
    };

    w.sg_zqresult->setCurrentIndex({});
    w.delete_result();
    w.edit_result(true);
    QCOMPARE(f.prompter.messages(),
             (QStringList{QStringLiteral("请先在上边的列表中选择一组需要删除的号码"),
                          QStringLiteral("请先在上边的列表中选择一组需要修改的号码")}));
    select(1);
    w.delete_result();
    QCOMPARE(w.results().count(), 20);
    QCOMPARE(result_line(w, 1), QStringLiteral("02 04 05 06 07"));

    // Typed numbers are checked and stored ascending.
    type_numbers(QStringLiteral("05-01-33-02-04"));
    w.edit_result(false);
    QCOMPARE(w.results().count(), 21);
    QCOMPARE(result_line(w, 21), QStringLiteral("01 02 04 05 33"));
    type_numbers(QStringLiteral("05-05-33-02-04"));
    w.edit_result(false);
    QCOMPARE(w.results().count(), 21);
    QCOMPARE(f.prompter.messages().size(), 3);
    select(2);
    type_numbers(QStringLiteral("23-12-35-10-11"));
    w.edit_result(true);
    QCOMPARE(result_line(w, 2), QStringLiteral("10 11 12 23 35"));

    // Saved and loaded back unchanged.
    const QString file = QString::fromStdString((f.temp.path() / "results").string());
    f.prompter.files = {file, file + QStringLiteral(".txt")};
    w.save_results();
    std::vector<QString> before;
    for (int i = 1; i <= w.results().count(); ++i)
        before.push_back(result_line(w, i));
    w.load_results();
    QCOMPARE(w.results().count(), 21);
    for (int i = 1; i <= w.results().count(); ++i)
        QCOMPARE(result_line(w, i), before[static_cast<std::size_t>(i - 1)]);

    // Against 2009001 (01 05 12 23 35): most hits first, the hit column shown.
    w.issue_hook = [](Tf_qh& dialog) {
        QCOMPARE(dialog.cb_qh->currentText(), QStringLiteral("2009003"));
        dialog.cb_qh->setCurrentText(QStringLiteral("2009001"));
        QTimer::singleShot(0, &dialog, &QDialog::accept);
    };
    w.check_prize();
    QCOMPARE(result_line(w, 1), QStringLiteral("10 11 12 23 35"));
    QCOMPARE(w.results().hits(1), 3);
    QCOMPARE(w.sg_zqresult->model()->columnCount(), 7);
    QCOMPARE(cell(w, 0, 6), QStringLiteral("中奖号个数"));
    QCOMPARE(cell(w, 1, 6), QStringLiteral("3"));
    // Removal of listed combinations: a bad line removes nothing.
    w.removal_hook = [](Tf_zq_lczh& d) {
        d.m_lczh->setPlainText(QStringLiteral("10 11 12 23 35\n01 02 04 05"));
        QTimer::singleShot(0, &d, &QDialog::accept);
    };
    w.remove_listed_results();
    QCOMPARE(f.prompter.messages().last(), QStringLiteral("第2行号码组有误，请正确填入"));
    QCOMPARE(w.results().count(), 21);
    w.removal_hook = [](Tf_zq_lczh& d) {
        d.m_lczh->setPlainText(QStringLiteral("10 11 12 23 35\n01 02 04 05 33"));
        QTimer::singleShot(0, &d, &QDialog::accept);
    };
    w.remove_listed_results();
    QCOMPARE(w.results().count(), 19);
    QVERIFY(!w.results().prize_checked);
    w.print_results();
    QCOMPARE(f.shell.opened.size(), 1);
    QVERIFY(f.shell.opened.value(0).endsWith(QStringLiteral("temppadnote.txt")));

    // The next run hides the hit column again.
    w.b_filter->click();
    QCOMPARE(w.sg_zqresult->model()->columnCount(), 6);
}

// Answers the next group dialog: checks the members, sets the counts, then presses "确定".
template <typename Dialog>
void answer_group(const std::vector<int>& members, const ValueList& counts, bool tolerant,
                  const std::function<void(Dialog&)>& more = {}) {
    QTimer::singleShot(0, [=] {
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        d->set_group(members, counts, tolerant);
        if (more) more(*d);
        d->b_ok->click();
        if (d->isVisible()) d->reject();  // refused: the message was shown
    });
}

void CombinationWindowTest::listConditionsThroughTheirDialogs() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    ListConditionPage& self = *w.page_selfcond;
    // Refusals of the dialog and of the page.
    answer_group<Tf_selfcond>({1, 2}, {}, false);
    self.b_add->click();
    self.b_delete->click();
    self.b_modify->click();
    QCOMPARE(f.prompter.messages(),
             (QStringList{QStringLiteral("未选择号码组应出现的次数"),
                          QStringLiteral("请先在中间的列表框中选择一项要删除的数据"),
                          QStringLiteral("请先在中间的列表框中选择一项要修改的数据")}));
    QCOMPARE(self.list->count(), 0);

    // None of 01 02 03 among the candidates 1..8: only 04 05 06 07 08.
    answer_group<Tf_selfcond>({1, 2, 3}, {0}, false);
    self.b_add->click();
    QCOMPARE(self.list->item(0)->text(), QStringLiteral("号码组: 1  2  3  ;出现个数: 0  "));
    self.group->click();
    choose_candidates(w, {1, 2, 3, 4, 5, 6, 7, 8});
    w.b_filter->click();
    QCOMPARE(w.results().count(), 1);
    QCOMPARE(result_line(w, 1), QStringLiteral("04 05 06 07 08"));

    // Modified to "exactly one of them", tolerated: the list line follows.
    self.list->setCurrentRow(0);
    answer_group<Tf_selfcond>({1, 2, 3}, {1}, true);
    self.b_modify->click();
    QVERIFY(self.list->item(0)->text().endsWith(QStringLiteral("容错")));
    QCOMPARE(w.conditions().self_sets()[0].counts, (ValueList{1}));
    self.b_delete->click();
    QCOMPARE(self.list->count(), 0);

    // Tail 3 counted once: 03 13 23 hold one such digit.
    ListConditionPage& tail = *w.page_wsset;
    answer_group<Tf_wsset>({3}, {1}, false,
                           [](Tf_wsset& d) { QVERIFY(d.cb_onlyone->isChecked()); });
    tail.b_add->click();
    QVERIFY(tail.list->item(0)->text().endsWith(QStringLiteral("(相同尾数仅计算一次)")));
    QCOMPARE(w.conditions().tails()[0].digits, (std::vector<int>{3}));

    // Custom indicators: a blank formula adds nothing; a formula with its values is listed.
    ListConditionPage& custom = *w.page_selfzb;
    custom.b_add->click();
    QCOMPARE(custom.list->count(), 0);
    custom.e_formula->setText(QStringLiteral("  z_hz  "));
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<Tf_getchoiceextend_plus*>(QApplication::activeModalWidget());
        QVERIFY(d);
        d->set_checked(90, true);
        d->set_checked(100, true);
        d->accept();
    });
    custom.b_values->click();
    custom.b_add->click();
    QCOMPARE(custom.list->count(), 1);
    QCOMPARE(w.conditions().custom.entries()[0].formula, std::string("z_hz"));
    QCOMPARE(w.conditions().custom.entries()[0].values, (ValueList{90, 100}));
    QCOMPARE(custom.e_formula->text(), QString());

    // Handed over from another window, with the tolerance asked.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<Tf_getchoiceextend_plus*>(QApplication::activeModalWidget());
        QVERIFY(d);
        QVERIFY(d->clb_values->item(2)->isHidden());
        d->set_checked(4, true);
        d->accept();
    });
    f.prompter.answers = {Prompter::Answer::yes};
    QVERIFY(w.addforselfzb(QStringLiteral("z_jsgs"), 3, 5));
    QCOMPARE(custom.list->count(), 2);
    QVERIFY(w.conditions().custom.entries()[1].tolerant);
    QVERIFY(custom.group->isChecked());
    QVERIFY(f.prompter.messages().last().startsWith(QStringLiteral("过滤条件设置结果是：z_jsgs")));
    QVERIFY(!w.addforselfzb(QStringLiteral("  "), 0, 5));
    answer_group<Tf_selfcond>({7, 8}, {2}, false);
    QVERIFY(w.addforselfcond());
    QVERIFY(f.prompter.messages().last().endsWith(
        QStringLiteral("。现已成功导出到超强组号的自设条件中")));
    QVERIFY(self.group->isChecked());

    // The reset empties the self-set and tail lists and keeps the formulas without values.
    w.reset_conditions();
    QCOMPARE(tail.list->count(), 0);
    QCOMPARE(custom.list->count(), 2);
    QVERIFY(w.conditions().custom.entries()[0].values.empty());
}

void CombinationWindowTest::backAreaResultsPairWithTheMainResults() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    SpecialAreaPage& s = *w.special_area;
    s.b_kszh->click();  // nothing to pair yet
    QCOMPARE(f.prompter.messages(),
             QStringList{QStringLiteral("主区没有过滤结果，请先在主区号码中得出过滤结果")});
    choose_candidates(w, {1, 2, 3, 4, 5, 6, 7});
    w.b_filter->click();
    s.b_kszh->click();
    QVERIFY(f.prompter.messages().last().endsWith(QStringLiteral("过滤结果")));
    QCOMPARE(s.sg_sqzh->count(), 0);

    s.b_fqgl_start->click();  // no back-area conditions: every pair of 1..12
    QCOMPARE(s.special_results().count(), 66);
    QCOMPARE(s.sg_fqresult->item(0)->text(), QStringLiteral("11 12"));
    s.b_kszh->click();
    QCOMPARE(s.sg_sqzh->count(), 21);
    QCOMPARE(s.sg_sqzh->item(1)->text(), QStringLiteral("02 04 05 06 07 + 10 12"));
    s.cb_sqzh_style->setCurrentText(QStringLiteral("全组合匹配"));
    s.b_kszh->click();
    QCOMPARE(s.sg_sqzh->count(), 21 * 66);
    s.me_zh_jxzh->setText(QStringLiteral("7"));
    s.b_zh_jxhm->click();
    QCOMPARE(s.paired_results().count(), 7);
}

void CombinationWindowTest::batchFilterRunsTheListedFiles() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    const auto path = [&f](const char* name) {
        return QString::fromStdString((f.temp.path() / name).string());
    };
    choose_candidates(w, {1, 2, 3, 4, 5, 6, 7});
    QCOMPARE(w.save_conditions(path("first.zh")), QString());
    choose_bankers(w, {7});
    QCOMPARE(w.save_conditions(path("second.zh")), QString());
    w.reset_conditions();

    // The first file runs the plain filter, later ones filter its result; missing files are
    // skipped.
    f.prompter.files = {path("first.zh"), path("missing.zh"), path("second.zh")};
    w.batch_hook = [](Tf_groupfilter& d) {
        for (int i = 0; i < 3; ++i)
            d.b_add->click();
        QCOMPARE(d.lb_files->count(), 3);
        QTimer::singleShot(0, d.b_start, &QPushButton::click);
    };
    w.batch_filter();
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("批量过滤完毕")});
    QCOMPARE(w.results().count(), 15);
    QCOMPARE(w.m_zqdm->text(), QStringLiteral("07"));  // the last file's conditions stay
}

void CombinationWindowTest::conditionCheckReportsOnAPastDraw() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    // 2009002 is 03 08 15 22 30: sum 78, and banker 01 is not among its numbers.
    control<QCheckBox>(w, "cb_hmhz")->click();
    pick_values({78, 80});
    control<QPushButton>(w, "b_hmhz")->click();
    choose_bankers(w, {1});
    w.issue_hook = [](Tf_qh& d) {
        d.cb_qh->setCurrentText(QStringLiteral("2009002"));
        QTimer::singleShot(0, &d, &QDialog::accept);
    };
    w.mode_hook = [](Tf_condchoice& d) { QTimer::singleShot(0, &d, &QDialog::accept); };
    w.check_conditions();
    QCOMPARE(f.shell.opened.size(), 1);
    const QString file = f.shell.opened.value(0).mid(QStringLiteral("document:").size());
    const QString report = QString::fromStdString(
        gbk_to_utf8(read_file_bytes(file.toStdString()).value_or(std::string())));
    QVERIFY2(report.contains(QStringLiteral("正确 和值：78，80，")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("错误 胆码：1，")), qPrintable(report));

    // Only the wrong lines: the sum line goes.
    w.mode_hook = [](Tf_condchoice& d) {
        d.rb_wrong->setChecked(true);
        QTimer::singleShot(0, &d, &QDialog::accept);
    };
    w.check_conditions();
    const QString wrong = QString::fromStdString(
        gbk_to_utf8(read_file_bytes(file.toStdString()).value_or(std::string())));
    QVERIFY(!wrong.contains(QStringLiteral("和值")));
    QVERIFY(wrong.contains(QStringLiteral("错误 胆码：1，")));
}

void CombinationWindowTest::longRangesUseTheCheckList() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    // 和值遗漏 offers 0..700, beyond the 181 cells.
    control<QCheckBox>(w, "cb_hzyl")->click();
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<Tf_getchoiceextend_plus*>(QApplication::activeModalWidget());
        QVERIFY(d);
        QVERIFY(!d->clb_values->item(700)->isHidden());
        QVERIFY(d->clb_values->item(701)->isHidden());
        d->set_checked(0, true);
        d->set_checked(650, true);
        d->accept();
    });
    control<QPushButton>(w, "b_hzyl")->click();
    QCOMPARE(control<QLineEdit>(w, "e_hzyl")->text(), QStringLiteral("0  650  "));
}

void CombinationWindowTest::cellDialogChoosesByCriteria() {
    AppFixture f;
    Tf_getchoiceextend d(f.prompter);
    d.prepare(0, 33, true, {2, 40});
    QCOMPARE(d.selected(), (ValueList{2}));
    // Cell v sits at ((v - start) mod 20 × 30 + 5, (v - start) div 20 × 30 + 5).
    QCOMPARE(d.cell(21)->pos(), QPoint(35, 35));
    QVERIFY(!d.cell(34)->isVisible());
    d.cb_jo->setChecked(true);
    d.cb_range->setChecked(true);
    d.e_rangefrom->setText(QStringLiteral("10"));
    d.e_rangeto->setText(QStringLiteral("20"));
    d.b_bytj->click();
    QCOMPARE(d.selected(), (ValueList{11, 13, 15, 17, 19}));
    d.combo_jo->setCurrentIndex(1);
    d.cb_range->setChecked(false);
    d.cb_zh->setChecked(true);
    d.combo_zh->setCurrentIndex(1);  // even and composite
    d.b_bytj->click();
    QCOMPARE(d.selected(), (ValueList{0, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32}));
    d.invert();
    QCOMPARE(d.selected().size(), std::size_t{18});
    d.cb_range->setChecked(true);
    d.e_rangeto->clear();
    d.b_bytj->click();
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("取值范围未输入数据")});
    QVERIFY(d.selected().empty());
    // Colours: chosen cells stand out from the others.
    d.toggle(3);
    QCOMPARE(d.cell(3)->grab().toImage().pixelColor(2, 2), QColor(227, 28, 199));
    QCOMPARE(d.cell(5)->grab().toImage().pixelColor(2, 2), QColor(53, 191, 202));
}

void CombinationWindowTest::screenshots() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.resize(1280, 760);
    w.show();
    choose_candidates(w, {1, 2, 3, 4, 5, 6, 7});
    w.b_filter->click();
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/combination_window.png")));
    Tf_getchoiceextend d(f.prompter);
    d.prepare(1, 35, true, {1, 5, 9});
    d.show();
    QVERIFY(d.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/value_choice_dialog.png")));
}

QTEST_MAIN(CombinationWindowTest)
#include "test_combination_window.moc"
