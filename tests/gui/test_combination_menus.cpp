// The combination window's menus and lists: condition files and the restore ring, the result menu,
// the list conditions, the special area and pairing, batch filtering and the condition check.
#include "engine/filter/condition_listing.h"
#include "engine/filter/restore_files.h"
#include "gui/filter/reward_dialog.h"
#include "gui/main/main_window.h"
#include "gui/services/text_window.h"
#include "tests/gui/support/combination_steps.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// The program's own text window that owner opened under title, or null.
TextWindow* text_window(QWidget& owner, const QString& title) {
    for (TextWindow* t : owner.findChildren<TextWindow*>())
        if (t->windowTitle() == title && t->isVisible()) return t;
    return nullptr;
}

// A written report as the text window shows it.
QString file_text(const QString& file) {
    return QString::fromStdString(
               gbk_to_utf8(read_file_bytes(file.toStdString()).value_or(std::string())))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

class CombinationMenusTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveLoadAndRestoreConditions();
    void resultMenuEditsSavesAndChecksPrizes();
    void listConditionsThroughTheirDialogs();
    void backAreaResultsPairWithTheMainResults();
    void pairedPageChecksPrizesAndPrints();
    void batchFilterRunsTheListedFiles();
    void resultsMapBackToRealNumbers();
    void conditionCheckReportsOnAPastDraw();
    void closingTheProgramKeepsTheConditions();
};

void CombinationMenusTest::saveLoadAndRestoreConditions() {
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

void CombinationMenusTest::resultMenuEditsSavesAndChecksPrizes() {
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
        d.b_hint->click();
        d.m_lczh->setPlainText(QStringLiteral("10 11 12 23 35\n01 02 04 05"));
        QTimer::singleShot(0, &d, &QDialog::accept);
    };
    w.remove_listed_results();
    const auto hint = std::find_if(f.prompter.shown.begin(), f.prompter.shown.end(),
                                   [](const auto& s) { return s.kind == QStringLiteral("ask"); });
    QVERIFY(hint != f.prompter.shown.end());
    QCOMPARE(hint->title, QStringLiteral("滤除组号输入提示"));
    QCOMPARE(hint->text,
             QStringLiteral("号码组格式如：01 03 06 07 09，当输完一条组号，可按回车键换行"
                            "输入下一条组号（不能留空行,号码间只能一个空格）"));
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
    // The print file is written and shown in the program's own window, not handed to the desktop.
    QVERIFY(f.shell.opened.isEmpty());
    const TextWindow* printed = text_window(w, QStringLiteral("打印"));
    QVERIFY(printed);
    QCOMPARE(printed->text(),
             file_text(QString::fromStdString((f.ws.app_dir / "temppadnote.txt").string())));

    // The next run hides the hit column again.
    w.b_filter->click();
    QCOMPARE(w.sg_zqresult->model()->columnCount(), 6);
}

void CombinationMenusTest::listConditionsThroughTheirDialogs() {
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
    // A faulty formula says so and opens nothing; a sound one opens around its newest value.
    custom.e_formula->setText(QStringLiteral("z_hz/0"));
    custom.b_values->click();
    QCOMPARE(f.prompter.messages().last(), QStringLiteral("公式有误:除数不能为0"));
    custom.e_formula->setText(QStringLiteral("  z_hz  "));
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<Tf_getchoiceextend_plus*>(QApplication::activeModalWidget());
        QVERIFY(d);
        QCOMPARE(d->criteria_box->l_current->text(), QStringLiteral("当前值：87"));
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
        QCOMPARE(d->criteria_box->l_current->text(), QStringLiteral("当前值：3"));
        d->set_checked(4, true);
        d->accept();
    });
    f.prompter.answers = {Prompter::Answer::yes};
    QVERIFY(w.addforselfzb(QStringLiteral("z_jsgs"), 3, 5));
    QCOMPARE(custom.list->count(), 2);
    QVERIFY(w.conditions().custom.entries()[1].tolerant);
    QVERIFY(custom.group->isChecked());
    QVERIFY(f.prompter.messages().last().startsWith(QStringLiteral("过滤条件设置结果是：z_jsgs")));
    QCOMPARE(custom.e_formula->text(), QString());
    QCOMPARE(custom.e_values->text(), QString());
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

void CombinationMenusTest::backAreaResultsPairWithTheMainResults() {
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
    QCOMPARE(s.sg_sqzh->rowCount(), 1);  // the header row only

    s.b_fqgl_start->click();  // no back-area conditions: every pair of 1..12
    QCOMPARE(s.special_results().count(), 66);
    QCOMPARE(s.sg_fqresult->item(1, 1)->text() + s.sg_fqresult->item(1, 2)->text(),
             QStringLiteral("1112"));
    s.b_kszh->click();
    QCOMPARE(s.sg_sqzh->rowCount(), 22);
    QStringList row;
    for (int c = 0; c < s.sg_sqzh->columnCount(); ++c)
        row << s.sg_sqzh->item(2, c)->text();
    QCOMPARE(row.join(QLatin1Char(' ')), QStringLiteral("第2条 02 04 05 06 07 10 12 "));
    QCOMPARE(s.sg_sqzh->item(0, 8)->text(), QStringLiteral("中奖情况"));
    QCOMPARE(s.l_sqzh_zs->text(), QStringLiteral("投注结果：共21注"));
    s.cb_sqzh_style->setCurrentText(QStringLiteral("全组合匹配"));
    s.b_kszh->click();
    QCOMPARE(s.paired_results().count(), 21 * 66);
    s.me_zh_jxzh->setText(QStringLiteral("7"));
    s.b_zh_jxhm->click();
    QCOMPARE(s.paired_results().count(), 7);
}

// The newest draw is 02 09 16 27 33 + 04 06.
void CombinationMenusTest::pairedPageChecksPrizesAndPrints() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    SpecialAreaPage& s = *w.special_area;
    for (const auto& [main, special] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("01-02-03-05-09"), QStringLiteral("01-03")},     // 2 + 0
             {QStringLiteral("01-03-05-07-08"), QStringLiteral("04-06")},     // 0 + 2
             {QStringLiteral("02-09-16-27-33"), QStringLiteral("01-03")},     // 5 + 0
             {QStringLiteral("02-09-16-27-33"), QStringLiteral("06-04")}}) {  // 5 + 2
        s.editor_hook = [main, special](Tf_xgzh& editor) {
            editor.e_zh->setText(main);
            editor.e_spec->setText(special);
            QTimer::singleShot(0, &editor, &QDialog::accept);
        };
        s.edit_paired_result(false);
    }
    QCOMPARE(s.paired_results().count(), 4);

    // The dialog starts on the newest draw; a typed stored issue brings its numbers.
    s.reward_hook = [](Tf_checkreward& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("对奖"));
        QCOMPARE(d.issue(), QStringLiteral("2009003"));
        QCOMPARE(d.main_numbers(), QStringLiteral("02-09-16-27-33"));
        QCOMPARE(d.special_numbers(), QStringLiteral("04-06"));
        d.e_qs->setText(QStringLiteral("2009001"));
        QCOMPARE(d.main_numbers(), QStringLiteral("01-05-12-23-35"));
        QCOMPARE(d.special_numbers(), QStringLiteral("02-11"));
        d.e_qs->setText(QStringLiteral("2009003"));
        QTimer::singleShot(0, &d, &QDialog::accept);
    };
    s.Button14->click();
    QStringList levels;
    for (int r = 1; r <= 4; ++r)
        levels << s.sg_sqzh->item(r, 1)->text() + s.sg_sqzh->item(r, 6)->text() +
                      s.sg_sqzh->item(r, 8)->text();
    QCOMPARE(levels, (QStringList{QStringLiteral("0204一等奖"), QStringLiteral("0201三等奖"),
                                  QStringLiteral("0104八等奖"), QStringLiteral("0101未中奖")}));
    QCOMPARE(s.m_reward->toPlainText(),
             QStringLiteral("一等奖:1个;二等奖:0个;三等奖:1个;四等奖:0个;五等奖:0个;六等奖:0个;"
                            "七等奖:0个;八等奖:1个;未中奖:1个"));

    // Malformed numbers are refused and change nothing.
    s.reward_hook = [](Tf_checkreward& d) {
        d.e_zh->setText(QStringLiteral("02-09-16-27-99"));
        QTimer::singleShot(0, &d, &QDialog::accept);
    };
    s.Button14->click();
    QVERIFY(!f.prompter.messages().isEmpty());
    QCOMPARE(s.sg_sqzh->item(1, 8)->text(), QStringLiteral("一等奖"));
    // A new entry clears the levels.
    s.edit_paired_result(false);
    QCOMPARE(s.m_reward->toPlainText(), QString());
    QVERIFY(!s.sg_sqzh->item(1, 8) || s.sg_sqzh->item(1, 8)->text().isEmpty());

    // "打印": no header line, the label cut to 12 bytes, then every number.
    s.b_zh_print->click();
    QVERIFY(f.shell.opened.isEmpty());
    const TextWindow* printed = text_window(w, QStringLiteral("打印"));
    QVERIFY(printed);
    const QStringList lines = printed->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0],
             QStringLiteral("第1条") + QString(7, QLatin1Char(' ')) +
                 QStringLiteral("      02      09      16      27      33      04      06"));
}

void CombinationMenusTest::batchFilterRunsTheListedFiles() {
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
    QStringList labels;  // the first file filters, the later ones continue
    w.progress_observer = [&labels](QProgressDialog& p) {
        if (!labels.contains(p.labelText())) labels << p.labelText();
    };
    w.batch_filter();
    QCOMPARE(labels, (QStringList{QStringLiteral("正在过滤中，请稍候..."),
                                  QStringLiteral("正在过滤中，请稍候.")}));
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("批量过滤完毕")});
    QCOMPARE(w.results().count(), 15);
    QCOMPARE(w.m_zqdm->text(), QStringLiteral("07"));  // the last file's conditions stay
    // Each file's run is a step of the restore ring: one step back gives the first file's.
    w.restore_conditions();
    QCOMPARE(w.m_zqdm->text(), QString());
}

void CombinationMenusTest::conditionCheckReportsOnAPastDraw() {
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
    QVERIFY(f.shell.opened.isEmpty());
    const QString file = QString::fromStdString(condition_summary_path(f.ws.app_dir).string());
    TextWindow* shown = text_window(w, QStringLiteral("条件对错"));
    QVERIFY(shown);
    const QString report = shown->text();
    QCOMPARE(report, file_text(file));
    QVERIFY2(report.contains(QStringLiteral("正确 和值：78，80，")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("错误 胆码：1，")), qPrintable(report));

    // Only the wrong lines: the sum line goes.
    w.mode_hook = [](Tf_condchoice& d) {
        d.rb_wrong->setChecked(true);
        QTimer::singleShot(0, &d, &QDialog::accept);
    };
    w.check_conditions();
    // The same window shows the new report.
    QCOMPARE(text_window(w, QStringLiteral("条件对错")), shown);
    const QString wrong = shown->text();
    QVERIFY(!wrong.contains(QStringLiteral("和值")));
    QVERIFY(wrong.contains(QStringLiteral("错误 胆码：1，")));
}

void CombinationMenusTest::resultsMapBackToRealNumbers() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    choose_candidates(w, {1, 2, 3, 4, 5, 6});
    w.b_filter->click();
    QCOMPARE(result_line(w, 1), QStringLiteral("02 03 04 05 06"));
    // The number columns are as wide as " 红号一 "; every caption fits its column.
    const QFontMetrics m = w.sg_zqresult->fontMetrics();
    for (int c = 1; c <= 5; ++c)
        QCOMPARE(w.sg_zqresult->columnWidth(c), m.horizontalAdvance(QStringLiteral(" 红号一 ")));
    for (int c = 0; c < w.sg_zqresult->model()->columnCount(); ++c)
        QVERIFY(w.sg_zqresult->columnWidth(c) > m.horizontalAdvance(cell(w, 0, c)));
    // Real draws are left alone.
    w.n_returntoysjgClick();
    QCOMPARE(f.prompter.messages(),
             QStringList{QStringLiteral("当前是原始开奖数据，投注结果无需恢复")});
    // Recoded draws without their lists: nothing changes.
    f.ws.transform_style = 1;
    w.n_returntoysjgClick();
    QCOMPARE(f.prompter.messages().last(), QStringLiteral("没有可用的数据变换表"));
    QCOMPARE(result_line(w, 1), QStringLiteral("02 03 04 05 06"));

    // The last recency list names the real number at every rank: rank n is 36 - n here.
    f.ws.s_dm3.append();
    DrawRecord& list = f.ws.s_dm3.record_for_write(1);
    for (int n = 1; n <= 35; ++n)
        list[static_cast<std::size_t>(n)] = 36 - n;
    w.n_returntoysjgClick();
    QCOMPARE(w.results().count(), 6);
    QCOMPARE(result_line(w, 1), QStringLiteral("30 31 32 33 34"));
    QCOMPARE(cell(w, 1, 1), QStringLiteral("30"));
    // Mapping twice would scramble them.
    w.n_returntoysjgClick();
    QCOMPARE(f.prompter.messages().last(),
             QStringLiteral("投注结果已经恢复到原始号码，不能重复恢复"));
    QCOMPARE(result_line(w, 1), QStringLiteral("30 31 32 33 34"));
    // A new run brings recoded results again, which map back once more.
    w.b_filter->click();
    w.n_returntoysjgClick();
    QCOMPARE(result_line(w, 6), QStringLiteral("31 32 33 34 35"));
}

// Closing the program writes the window's conditions as they stand, a switch ticked after the last
// run included, to "exitset.zh" and takes the runs' restore files away; the next start reads them
// back with "载入上次退出前的过滤条件".
void CombinationMenusTest::closingTheProgramKeepsTheConditions() {
    AppFixture f;
    f.write_types(AppFixture::shipped_types());
    f.write_history(0, {AppFixture::draw(2009001, {1, 5, 12, 23, 35, 2, 11}),
                        AppFixture::draw(2009002, {3, 8, 15, 22, 30, 1, 12})});
    {
        Tf_main w(f.ctx);
        w.show();
        Tf_zh& zh = *w.f_zh;
        choose_candidates(zh, {1, 2, 3, 4, 5, 6, 7, 8});
        zh.b_filter->click();
        QVERIFY(std::filesystem::exists(restore_file_path(f.dir(), 0)));
        zh.cb_notequaldist->click();
        f.prompter.answers = {Prompter::Answer::yes};
        w.n_exit->trigger();
        QVERIFY(!w.isVisible());
    }
    QVERIFY(!std::filesystem::exists(restore_file_path(f.dir(), 0)));
    Tf_zh next(f.ctx);
    QVERIFY(!next.cb_notequaldist->isChecked());
    next.load_exit_conditions_file();
    QVERIFY(next.cb_notequaldist->isChecked());
    QCOMPARE(next.m_zqkxhm->text(), QStringLiteral("01  02  03  04  05  06  07  08"));
    QVERIFY(!f.prompter.showed(QString::fromUtf8(kNoExitConditionsMessage)));
}

QTEST_MAIN(CombinationMenusTest)
#include "test_combination_menus.moc"
