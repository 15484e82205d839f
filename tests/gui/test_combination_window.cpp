// The combination window through its controls: choosing numbers and condition values, running the
// filter, paging through the results and stopping a run.
#include <QHeaderView>
#include <numeric>

#include "gui/filter/special_condition_panel.h"
#include "gui/formula/formula_assistant.h"
#include "tests/gui/support/combination_steps.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

// Qt Test driver for the combination window: each private slot runs as one test, and a slot ending
// in _data feeds rows to the slot of the same name without it, read there through QFETCH and
// QTEST.
class CombinationWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesFollowTheType();
    void plainRunOverCandidatesAndBankers_data();
    void plainRunOverCandidatesAndBankers();
    void valueConditionThroughItsRow();
    void dialogsOpenAroundTheCurrentValue();
    void assistantAndNumberMemosOpenTheirDialogs();
    void specialPageCaptionFollowsTheSpecialLabel();
    void fullRunPagesByTenThousand();
    void stoppedRunKeepsThePreviousResults();
    void refusalsLeaveTheResults_data();
    void refusalsLeaveTheResults();
    void continueFilterKeepsTheBankersResults();
    void gridMenuAndColours();
    void showingRefillsTheIssueList();
    void cancelledRotationSaysNothing();
    void filterIssueSetsTheLaterDrawsAside();
    void longRangesUseTheCheckList();
    void cellDialogChoosesByCriteria();
    void rowsFollowTheTypesNumbers();
    void valueDialogsOfferEveryValue_data();
    void valueDialogsOfferEveryValue();
    void faultyFormulaIsNotAdded_data();
    void faultyFormulaIsNotAdded();
    void rowNumbersFitTheirColumn_data();
    void rowNumbersFitTheirColumn();
    void screenshots();
};

// Each test builds its own AppFixture and window locally, so nothing carries over from one test to
// the next.
void CombinationWindowTest::pagesFollowTheType() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    // Two special numbers: the back-area and pairing pages, no blue page.
    QVERIFY(!w.pc_zh->isTabVisible(w.pc_zh->indexOf(w.ts_blue)));
    QVERIFY(w.pc_zh->isTabVisible(w.pc_zh->indexOf(w.ts_fq)));
    QVERIFY(w.pc_zh->isTabVisible(w.pc_zh->indexOf(w.ts_sqpp)));
    // special_pages_for(1, ...) switches to one special number: the blue page comes into view and
    // the back-area page goes out of it.
    w.show_special_pages(special_pages_for(1, "蓝号"));
    QVERIFY(w.pc_zh->isTabVisible(w.pc_zh->indexOf(w.ts_blue)));
    QVERIFY(!w.pc_zh->isTabVisible(w.pc_zh->indexOf(w.ts_fq)));
    // With no special number the blue, back-area and pairing pages are all hidden.
    w.show_special_pages(special_pages_for(0, "特别号"));
    for (QWidget* page : {w.ts_blue, w.ts_fq, w.ts_sqpp})
        QVERIFY(!w.pc_zh->isTabVisible(w.pc_zh->indexOf(page)));

    // Only the main tab's caption is compared; the second caption is passed but not checked here.
    w.set_area_captions(QStringLiteral("前区过滤"), QStringLiteral("后区过滤"));
    QCOMPARE(w.pc_zh->tabText(w.pc_zh->indexOf(w.ts_main)), QStringLiteral("前区过滤"));

    // Every slot of the engine's table has its row of controls.
    for (const ConditionSlot& s : main_condition_slots()) {
        // The stem is converted with its explicit size rather than read up to a terminator.
        const QString stem =
            QString::fromUtf8(s.stem.data(), static_cast<qsizetype>(s.stem.size()));
        QVERIFY(w.findChild<QCheckBox*>(QStringLiteral("cb_") + stem));
        QVERIFY(w.findChild<QCheckBox*>(QStringLiteral("cb_") + stem + QStringLiteral("rc")));
        if (s.dialog != ChoiceDialog::typed_bounds)
            QVERIFY(w.findChild<QPushButton*>(QStringLiteral("b_") + stem));
    }
    // Defaults of a fresh window: four entries in the issue list with 未开奖期 chosen, tolerance
    // bounds 0 and 3, and an empty banker memo.
    QCOMPARE(w.cb_glqh->currentText(), QStringLiteral("未开奖期"));
    QCOMPARE(w.cb_glqh->count(), 4);
    QCOMPARE(w.combo_rcnum_from->currentText(), QStringLiteral("0"));
    QCOMPARE(w.combo_rcnum_to->currentText(), QStringLiteral("3"));
    // The upper tolerance bound offers 101 entries.
    QCOMPARE(w.combo_rcnum_to->count(), 101);
    QCOMPARE(w.m_zqdm->text(), QString());
    QVERIFY(w.m_zqkxhm->text().startsWith(QStringLiteral("01  02  03")));
    // b_xzsgl is disabled in the default mode.
    QVERIFY(!w.b_xzsgl->isEnabled());
    // Each mode radio renames the run button; the 机选组号 mode also relabels b_xzsgl and puts 10 in
    // me_jxzh.
    w.rb_jxzh->click();
    QCOMPARE(w.b_filter->text(), QStringLiteral("机选组号"));
    QCOMPARE(w.b_xzsgl->text(), QStringLiteral("过滤后机选"));
    QCOMPARE(w.me_jxzh->text(), QStringLiteral("10"));
    // In the 旋转缩水 mode both b_xzsgl and cb_xzjz are enabled.
    w.rb_xzjz->click();
    QCOMPARE(w.b_filter->text(), QStringLiteral("旋转缩水"));
    QVERIFY(w.b_xzsgl->isEnabled() && w.cb_xzjz->isEnabled());
}

// Seven candidates taken five at a time give C(7, 5) = 21 results; banker 7 fixes one number and
// leaves C(6, 4) = 15.
void CombinationWindowTest::plainRunOverCandidatesAndBankers_data() {
    QTest::addColumn<QList<int>>("bankers");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // Without bankers the run lists 03 04 05 06 07 first and 01 02 03 04 05 last.
    QTest::newRow("no bankers") << QList<int>{} << 21 << QStringLiteral("03 04 05 06 07")
                                << QStringLiteral("01 02 03 04 05");
    // With banker 7 every result holds 07, so the last line becomes 01 02 03 04 07 while the first
    // stays the same.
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
    // The candidate memo shows two-digit numbers separated by two blanks.
    choose_candidates(w, {1, 2, 3, 4, 5, 6, 7});
    QCOMPARE(w.m_zqkxhm->text(), QStringLiteral("01  02  03  04  05  06  07"));
    // Bankers are chosen only for the row that has some, passed as the list's iterator range.
    if (!bankers.isEmpty()) choose_bankers(w, {bankers.begin(), bankers.end()});
    w.b_filter->click();
    // results() is read from index 1 up to count, so result_line(w, count) is the last result.
    QCOMPARE(w.results().count(), count);
    QTEST(result_line(w, 1), "first");
    QTEST(result_line(w, count), "last");
    QCOMPARE(w.l_zhgl_tzresult->text(), QStringLiteral("投注结果：共%1注").arg(count));
    // 21 results fit on one page, so the page line reads page 1 of 1.
    QCOMPARE(w.l_zh_pageinfo->text(), QStringLiteral("第1页/ 1页"));
    // The elapsed milliseconds, named so.
    const QRegularExpression timing(
        QStringLiteral("^超强组号  筛选耗时\\d+毫秒  已得到符合条件的红号组有%1个$").arg(count));
    // QVERIFY2 prints the actual status text when the pattern fails to match.
    QVERIFY2(timing.match(w.status_text()).hasMatch(), qPrintable(w.status_text()));
    // Grid: a header row, "第i条", two-digit numbers; no hit column before a prize check.
    QCOMPARE(w.sg_zqresult->model()->rowCount(), count + 1);
    QCOMPARE(w.sg_zqresult->model()->columnCount(), 6);
    QCOMPARE(cell(w, 0, 0), QStringLiteral("序号"));
    QCOMPARE(cell(w, 0, 1), QStringLiteral("主号1"));
    // Data rows start at model row 1 with the label 第1条 and numbers written with a leading zero.
    QCOMPARE(cell(w, 1, 0), QStringLiteral("第1条"));
    QCOMPARE(cell(w, 1, 1), QStringLiteral("03"));
}

// The 奇数个数 condition row, driven through its checkbox, value memo, chooser button and tolerance
// box, all found by object name.
void CombinationWindowTest::valueConditionThroughItsRow() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    auto* enable = control<QCheckBox>(w, "cb_jsgs");
    auto* values = control<QLineEdit>(w, "e_jsgs");
    auto* choose = control<QPushButton>(w, "b_jsgs");
    auto* tolerant = control<QCheckBox>(w, "cb_jsgsrc");
    // Before the row is enabled, its button and tolerance box are disabled.
    QVERIFY(!choose->isEnabled() && !tolerant->isEnabled());
    enable->click();
    QVERIFY(choose->isEnabled() && tolerant->isEnabled());
    // The cell dialog offers 0..K for 奇数个数; a cancel changes nothing.
    answer_choice([](Tf_getchoiceextend& d) { d.cell(3)->click(); }, false);
    choose->click();
    QCOMPARE(values->text(), QString());
    // With five numbers per result the odd count runs 0..5: cell 5 is the last one shown and cell
    // 6 is hidden.
    answer_choice([](Tf_getchoiceextend& d) {
        QVERIFY(d.cell(5)->isVisible());
        QVERIFY(!d.cell(6)->isVisible());
        d.cell(5)->click();
    });
    choose->click();
    // Each chosen value is written followed by two blanks, hence "5  ".
    QCOMPARE(values->text(), QStringLiteral("5  "));

    // Five odd numbers of 1..35: C(18, 5).
    w.b_filter->click();
    QCOMPARE(w.results().count(), 8568);
    for (int i = 1; i <= w.results().count(); ++i)
        for (int n : w.results().at(i).numbers())
            QVERIFY(n % 2 == 1);

    // After the click the condition at index 2, the one this row drives, is marked tolerant.
    tolerant->click();
    QVERIFY(w.conditions().condition(2).tolerant);
    enable->click();  // unchecking clears the values and the tolerance
    QCOMPARE(values->text(), QString());
    QVERIFY(!choose->isEnabled() && !tolerant->isEnabled() && !tolerant->isChecked());
    // Enabling the row again starts from an empty value list; the earlier 5 is not brought back.
    enable->click();
    QVERIFY(w.conditions().condition(2).values.empty());
}

// With the default candidates the run covers every five of 1..35, C(35, 5) = 324632, at 10000 to a
// page, so ceil(324632 / 10000) = 33 pages.
void CombinationWindowTest::fullRunPagesByTenThousand() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    w.b_filter->click();
    QCOMPARE(w.results().count(), 324632);
    QCOMPARE(w.l_zh_pageinfo->text(), QStringLiteral("第1页/ 33页"));
    QCOMPARE(cell(w, 1, 0), QStringLiteral("第1条"));
    // A full page holds 10000 results plus the caption row, 10001 rows in all.
    QCOMPARE(w.sg_zqresult->model()->rowCount(), 10001);
    // Paging stops at the ends instead of wrapping: prior on page 1 and next on page 33 leave the
    // page as it was.
    w.b_zh_priorpage->click();  // stays on page 1
    QCOMPARE(w.l_zh_pageinfo->text(), QStringLiteral("第1页/ 33页"));
    w.b_zh_lastpage->click();
    QCOMPARE(w.l_zh_pageinfo->text(), QStringLiteral("第33页/ 33页"));
    // The last page holds 324632 − 32 × 10000 = 4632 results, 4633 rows with the caption; its last
    // label is 第324632条 and that result starts with 01.
    QCOMPARE(w.sg_zqresult->model()->rowCount(), 4633);
    QCOMPARE(cell(w, 4632, 0), QStringLiteral("第324632条"));
    QCOMPARE(cell(w, 4632, 1), QStringLiteral("01"));
    w.b_zh_nextpage->click();  // stays on the last page
    QCOMPARE(w.l_zh_pageinfo->text(), QStringLiteral("第33页/ 33页"));
    w.b_zh_priorpage->click();
    // Page 32 begins at result 31 × 10000 + 1 = 310001.
    QCOMPARE(w.l_zh_pageinfo->text(), QStringLiteral("第32页/ 33页"));
    QCOMPARE(cell(w, 1, 0), QStringLiteral("第310001条"));
    w.b_zh_firstpage->click();
    QCOMPARE(w.l_zh_pageinfo->text(), QStringLiteral("第1页/ 33页"));

    // Row 5 of page 2 is result 10005; deleting it keeps the page.
    w.b_zh_nextpage->click();
    const QString next = result_line(w, 10006);
    // delete_result removes the result at the grid's current index.
    w.sg_zqresult->setCurrentIndex(w.sg_zqresult->model()->index(5, 1));
    w.delete_result();
    // The count drops by one and the window stays on page 2 instead of going back to page 1.
    QCOMPARE(w.results().count(), 324631);
    QCOMPARE(result_line(w, 10005), next);
    QCOMPARE(w.l_zh_pageinfo->text(), QStringLiteral("第2页/ 33页"));
}

void CombinationWindowTest::stoppedRunKeepsThePreviousResults() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    choose_candidates(w, {1, 2, 3, 4, 5, 6, 7});
    w.b_filter->click();
    QCOMPARE(w.results().count(), 21);
    // The record count is kept to show that the cancelled run leaves the number of draw records as
    // it was.
    const int draws = f.ws.s_dm.record_count();

    // Every value is chosen as a candidate, and issue index 1 is set so that the run sets draws
    // aside.
    answer_choice([](Tf_getchoiceextend& d) { d.select_all(); });
    w.b_zqkxhm->click();
    w.cb_glqh->setCurrentIndex(1);  // the run sets the last two draws aside
    int calls = 0;
    // progress_observer is handed the progress dialog; cancelling it on the first call stops the
    // run, and the counter shows the dialog appeared once.
    w.progress_observer = [&calls](QProgressDialog& p) {
        ++calls;
        QCOMPARE(p.labelText(), QStringLiteral("正在过滤中，请稍候..."));
        p.cancel();
    };
    w.b_filter->click();
    QCOMPARE(calls, 1);
    // The 21 results of the earlier run stay, in the same order.
    QCOMPARE(w.results().count(), 21);
    QCOMPARE(result_line(w, 1), QStringLiteral("03 04 05 06 07"));
    // The draws set aside for the run are all back.
    QCOMPARE(f.ws.s_dm.record_count(), draws);
    QCOMPARE(w.status_text(), QStringLiteral("超强组号  过滤已停止，保留原有结果"));
    // The stopped run took no place in the restore ring: one step back reaches the first run.
    w.restore_conditions();
    // Exactly one message comes from the restore here.
    QCOMPARE(f.prompter.messages().size(), 1);
}

// Each row names a range condition switched on without bounds, or none with a predict record
// added, and the message shown instead of a run.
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

// Six candidates give C(6, 5) = 6 results as the baseline each refusal must leave untouched.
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
    // Clicking cb_<range> switches the range condition on without any bounds entered.
    if (!range.isEmpty()) w.findChild<QCheckBox*>(QStringLiteral("cb_") + range)->click();
    if (predict) {
        // A record numbered kPredictIssue is appended after the stored draws.
        f.ws.s_dm.append();
        f.ws.s_dm.set_field(0, kPredictIssue);
    }
    w.b_filter->click();
    // Only the first message is compared; QList::value gives an empty string when none was shown,
    // so the comparison fails instead of reading out of range.
    QTEST(f.prompter.messages().value(0), "message");
    QCOMPARE(w.results().count(), 6);
    // Three records remain: the refused run removed the predict record.
    if (predict) QCOMPARE(f.ws.s_dm.record_count(), 3);  // the predict draw is gone
}

void CombinationWindowTest::continueFilterKeepsTheBankersResults() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    choose_candidates(w, {1, 2, 3, 4, 5, 6, 7});
    w.b_filter->click();
    // b_contfilter filters the current results again; with no condition changed, all 21 stay.
    w.b_contfilter->click();  // unchanged conditions keep every result
    QCOMPARE(w.results().count(), 21);
    // The timing line gives way to the list's own count line.
    QCOMPARE(w.status_text(), QStringLiteral("超强组号  已得到符合条件的主号组有21个"));
    // Banker 7 on a second pass keeps only the results holding 7: C(6, 4) = 15, each checked.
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

// A right click on a row selects it and opens the result menu; the grid paints the header row,
// the first column and the number cells in their own colours.
void CombinationWindowTest::gridMenuAndColours() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    // The fixed size keeps the row rectangles used below on screen.
    w.resize(1024, 680);
    w.show();
    // Waiting for the window to be exposed lets the later grabs return painted content.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!w.b_contfilter->isEnabled());  // nothing to filter again yet
    choose_candidates(w, {1, 2, 3, 4, 5, 6, 7});
    w.b_filter->click();
    QVERIFY(w.b_contfilter->isEnabled());

    QTableView* grid = w.sg_zqresult;
    QWidget* area = grid->viewport();
    const QRect row2 = grid->visualRect(grid->model()->index(2, 1));
    // The right click selects row 2; the context menu event is then sent by hand, since a
    // synthetic mouse click does not raise one.
    QTest::mouseClick(area, Qt::RightButton, {}, row2.center());
    QContextMenuEvent menu_event(QContextMenuEvent::Mouse, row2.center(),
                                 area->mapToGlobal(row2.center()));
    QApplication::sendEvent(area, &menu_event);
    // QTRY_VERIFY polls, as the menu may appear after the event has returned.
    QTRY_VERIFY(w.pm_result->isVisible());
    const QList<QAction*> items = w.pm_result->actions();
    // The delete action is found by its text, so the order of the menu's items does not matter.
    const auto remove = std::find_if(items.begin(), items.end(), [](QAction* a) {
        return a->text() == QStringLiteral("删除组号");
    });
    QVERIFY(remove != items.end());
    // The menu is closed before its action is triggered; the action acts on the selected row 2,
    // result 2.
    w.pm_result->close();
    (*remove)->trigger();
    QCOMPARE(w.results().count(), 20);
    QCOMPARE(result_line(w, 1), QStringLiteral("03 04 05 06 07"));
    QCOMPARE(result_line(w, 2), QStringLiteral("01 04 05 06 07"));

    // Colours, with no row selected.
    grid->clearSelection();
    grid->setCurrentIndex({});
    const QImage image = area->grab().toImage();
    // corner samples two pixels inside a cell's top-left corner, clear of the grid line.
    const auto corner = [&](int row, int col) {
        return image.pixelColor(grid->visualRect(grid->model()->index(row, col)).topLeft() +
                                QPoint(2, 2));
    };
    // The captions stay in view above the rows, in the header colour.
    QHeaderView* header = grid->horizontalHeader();
    QVERIFY(header->isVisible());
    // Model row 0 with the captions is hidden; the horizontal header shows the captions instead.
    QVERIFY(grid->isRowHidden(0));
    QCOMPARE(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("主号1"));
    const QImage heads = header->grab().toImage();
    // Header sections 0 and 3 are sampled three pixels in from their left edge and three down.
    for (int col : {0, 3})
        QCOMPARE(heads.pixelColor(header->sectionViewportPosition(col) + 3, 3),
                 QColor(255, 203, 179));
    // On data row 3 the label column and the number columns have different backgrounds.
    QCOMPARE(corner(3, 0), QColor(251, 232, 210));
    QCOMPARE(corner(3, 2), QColor(206, 255, 255));
    // The row label is written in blue, the numbers in black.
    const auto has_ink = [&](int row, int col, auto is_ink) {
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (is_ink(image.pixelColor(x, y))) return true;
        return false;
    };
    const auto blue = [](const QColor& c) {
        return c.blue() > 150 && c.red() < 120 && c.green() < 120;
    };
    const auto dark = [](const QColor& c) { return c.lightness() < 80; };
    // The label of row 3 has blue ink; its number cell has dark ink and no blue.
    QVERIFY(has_ink(3, 0, blue));
    QVERIFY(!has_ink(3, 2, blue));
    QVERIFY(has_ink(3, 2, dark));
    bool caption_ink = false;
    // Section 1 is scanned up to one pixel short of section 2, leaving out the divider, and must
    // contain some dark ink.
    for (int y = 0; y < heads.height(); ++y)
        for (int x = header->sectionViewportPosition(1); x < header->sectionViewportPosition(2) - 1;
             ++x)
            caption_ink = caption_ink || dark(heads.pixelColor(x, y));
    QVERIFY(caption_ink);
}

// A draw stored while the window was hidden joins "过滤期号" at the next show; the chosen
// issue stays chosen.
void CombinationWindowTest::showingRefillsTheIssueList() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    // 2009002 is chosen before hiding to show that the choice survives the refill.
    w.cb_glqh->setCurrentText(QStringLiteral("2009002"));
    w.hide();
    f.ws.s_dm.append();
    f.ws.s_dm.set_field(0, 2009004);
    w.show();
    // The list grows to five: the new draw follows the three stored draws and 未开奖期 stays last.
    QCOMPARE(w.cb_glqh->count(), 5);
    QCOMPARE(w.cb_glqh->itemText(3), QStringLiteral("2009004"));
    QCOMPARE(w.cb_glqh->itemText(4), QStringLiteral("未开奖期"));
    QCOMPARE(w.cb_glqh->currentText(), QStringLiteral("2009002"));
}

// Calling off a wide rotation is the user's own choice: no message, the results stay.
void CombinationWindowTest::cancelledRotationSaysNothing() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    // Six candidates give 6 results, the results that must be kept.
    choose_candidates(w, {1, 2, 3, 4, 5, 6});
    w.b_filter->click();
    QCOMPARE(w.results().count(), 6);
    // All values as candidates plus the rotation mode make the run ask before it starts.
    answer_choice([](Tf_getchoiceextend& d) { d.select_all(); });
    w.b_zqkxhm->click();
    w.rb_xzjz->click();
    // The prompter answers that first question with cancel.
    f.prompter.answers = {Prompter::Answer::cancel};
    w.b_filter->click();
    // Exactly one prompt is shown, the question itself, and no message follows it.
    QCOMPARE(f.prompter.shown.size(), 1);
    QCOMPARE(f.prompter.shown[0].kind, QStringLiteral("ask"));
    QCOMPARE(f.prompter.shown[0].title, QStringLiteral("提示"));
    QVERIFY(f.prompter.shown[0].text.startsWith(QStringLiteral("旋转矩阵用到的可选红码范围太宽")));
    QCOMPARE(w.results().count(), 6);
    // The status line keeps the count line of the 6 standing results.
    QCOMPARE(w.status_text(), QStringLiteral("超强组号  已得到符合条件的主号组有6个"));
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
    // Five remain: 6 combinations less the one equal to the stored draw.
    w.b_filter->click();
    QCOMPARE(w.results().count(), 5);
    w.cb_glqh->setCurrentText(QStringLiteral("2009001"));
    w.b_filter->click();
    QCOMPARE(w.results().count(), 6);
    // After the run the draws it set aside are back, three records as before.
    QCOMPARE(f.ws.s_dm.record_count(), 3);
}

// The newest draw 02 09 16 27 33 has the sum 87; number choice has no current value, so its
// criteria measured from one are off, and the conditions that follow K alone show no criteria.
void CombinationWindowTest::dialogsOpenAroundTheCurrentValue() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    // A predict draw left at the end is passed over.
    put_predict_draw(f.ws.s_dm, {1, 2, 3, 4, 5}, {1, 2}, 5);
    // Seen records what a chooser showed: criteria box visible, amplitude box enabled, helper
    // button enabled, and the current-value text.
    struct Seen {
        bool criteria = false;
        bool amplitude = false;
        bool helper = false;
        QString current;
    };
    // look arms answer_choice to fill a Seen when the next chooser opens, so it must be called
    // before the click that opens it.
    const auto look = [](Seen& seen) {
        answer_choice([&seen](Tf_getchoiceextend& d) {
            seen = {d.criteria_box->isVisibleTo(&d), d.criteria_box->cb_zf->isEnabled(),
                    d.b_glzs->isEnabled(), d.criteria_box->l_current->text()};
        });
    };
    Seen numbers, sum, odd;
    // The candidate chooser shows criteria but no amplitude, no helper and no current value.
    look(numbers);
    w.b_zqkxhm->click();
    QVERIFY(numbers.criteria && !numbers.amplitude && !numbers.helper);
    QCOMPARE(numbers.current, QString());
    // The banker chooser reuses the same Seen and also shows criteria without amplitude.
    look(numbers);
    w.b_zqdm->click();
    QVERIFY(numbers.criteria && !numbers.amplitude);

    // The row has to be enabled before its button opens the chooser.
    control<QCheckBox>(w, "cb_hmhz")->click();
    look(sum);
    control<QPushButton>(w, "b_hmhz")->click();
    QVERIFY(sum.criteria && sum.amplitude && sum.helper);
    // 87 is 2 + 9 + 16 + 27 + 33, the sum of the newest draw.
    QCOMPARE(sum.current, QStringLiteral("当前值：87"));
    control<QCheckBox>(w, "cb_jsgs")->click();
    look(odd);
    control<QPushButton>(w, "b_jsgs")->click();
    QVERIFY(!odd.criteria);
}

// "辅助输入" puts the assistant's formula into the page's formula box on "确定" only; a click on
// a number memo opens the chooser its "..." button opens.
void CombinationWindowTest::assistantAndNumberMemosOpenTheirDialogs() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    // The zero timer fires inside the assistant's modal loop; the lambda checks the box starts
    // empty, types the text and closes with ok or cancel.
    const auto answer_assistant = [](const QString& typed, bool ok) {
        QTimer::singleShot(0, [typed, ok] {
            auto* d = qobject_cast<Tf_fzsr*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCOMPARE(d->e_fzsr->text(), QString());
            d->e_fzsr->setText(typed);
            (ok ? d->b_ok : d->b_cancel)->click();
        });
    };
    answer_assistant(QStringLiteral("z_hz+z_wh"), true);
    w.page_selfzb->b_fzsr->click();
    // On ok the typed formula replaces the page's formula box.
    QCOMPARE(w.page_selfzb->e_formula->text(), QStringLiteral("z_hz+z_wh"));
    ListConditionPage& back = *w.special_area->back_panel->page_selfzb;
    back.e_formula->setText(QStringLiteral("f_hz"));
    answer_assistant(QStringLiteral("f_cz"), false);
    back.b_fzsr->click();
    // On cancel the back panel keeps f_hz, which was set before the dialog opened.
    QCOMPARE(back.e_formula->text(), QStringLiteral("f_hz"));
    QVERIFY(w.special_area->blue_panel->page_selfzb->b_fzsr);

    // pick_values supplies the values for the chooser that a memo click opens; each memo then
    // shows them as two-digit numbers.
    pick_values({7});
    QTest::mouseClick(w.m_zqdm, Qt::LeftButton);
    QCOMPARE(w.m_zqdm->text(), QStringLiteral("07"));
    pick_values({1, 2, 3});
    QTest::mouseClick(w.m_zqkxhm, Qt::LeftButton);
    QCOMPARE(w.m_zqkxhm->text(), QStringLiteral("01  02  03"));
    pick_values({4});
    QTest::mouseClick(w.special_area->back_panel->m_fqdm, Qt::LeftButton);
    QCOMPARE(w.special_area->back_panel->m_fqdm->text(), QStringLiteral("04"));
}

// 双色球's areas are labelled "红号" and "蓝号": its one-number page reads "蓝号过滤".
void CombinationWindowTest::specialPageCaptionFollowsTheSpecialLabel() {
    AppFixture f;
    // The first type of a copy of the shipped table is altered and written, with one draw, before
    // the workspace is opened.
    TypeTable t = AppFixture::shipped_types();
    t.cpstyles[0].name = "双色球";
    t.cpstyles[0].fhgs = 1;
    f.write_types(t);
    f.write_history(0, {AppFixture::draw(2009001, {1, 5, 12, 23, 35, 2})});
    // open must succeed on the written files before the window is built.
    QVERIFY(f.ws.open());
    Tf_zh w(f.ctx);
    w.show();
    QCOMPARE(w.pc_zh->tabText(w.pc_zh->indexOf(w.ts_main)), QStringLiteral("红号过滤"));
    QCOMPARE(w.pc_zh->tabText(w.pc_zh->indexOf(w.ts_blue)), QStringLiteral("蓝号过滤"));
    QVERIFY(w.pc_zh->isTabVisible(w.pc_zh->indexOf(w.ts_blue)));
}

void CombinationWindowTest::longRangesUseTheCheckList() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    // 和值遗漏 offers 0..700, beyond the 181 cells.
    control<QCheckBox>(w, "cb_hzyl")->click();
    // The zero timer runs once the list dialog is modal; items are indexed by value, so item 700
    // is the last one offered and 701 is hidden.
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
    // The checked values are written in ascending order, each followed by two blanks.
    QCOMPARE(control<QLineEdit>(w, "e_hzyl")->text(), QStringLiteral("0  650  "));
}

void CombinationWindowTest::cellDialogChoosesByCriteria() {
    AppFixture f;
    // The chooser is tested alone, built on the fixture's prompter.
    Tf_getchoiceextend d(f.prompter);
    // Range 0..33 with {2, 40} preselected: 40 lies outside the range and is dropped, leaving {2}.
    d.prepare(0, 33, true, {2, 40});
    QCOMPARE(d.selected(), (ValueList{2}));
    // Cell v sits at ((v - start) mod 20 × 30 + 5, (v - start) div 20 × 30 + 5).
    QCOMPARE(d.cell(21)->pos(), QPoint(35, 35));
    // Cell 34 lies past the top of the range and is hidden.
    QVERIFY(!d.cell(34)->isVisible());
    // Odd within the range 10..20 selects 11, 13, 15, 17, 19, replacing the earlier selection of
    // 2.
    d.cb_jo->setChecked(true);
    d.cb_range->setChecked(true);
    d.e_rangefrom->setText(QStringLiteral("10"));
    d.e_rangeto->setText(QStringLiteral("20"));
    d.b_bytj->click();
    QCOMPARE(d.selected(), (ValueList{11, 13, 15, 17, 19}));
    // Even and composite over 0..33 with no range gives 16 values: 0 is kept and 2 is left out as
    // prime.
    d.combo_jo->setCurrentIndex(1);
    d.cb_range->setChecked(false);
    d.cb_zh->setChecked(true);
    d.combo_zh->setCurrentIndex(1);  // even and composite
    d.b_bytj->click();
    QCOMPARE(d.selected(), (ValueList{0, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32}));
    // Inverting over the 34 values 0..33 leaves 34 − 16 = 18.
    d.invert();
    QCOMPARE(d.selected().size(), std::size_t{18});
    // A range switched on with an empty upper bound is refused with a message, and the selection
    // is cleared.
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

// A five-number type shows no condition on a sixth or seventh number. A file that switched one on
// keeps its row in view until it is switched off, and the run names it instead of finding nothing.
void CombinationWindowTest::rowsFollowTheTypesNumbers() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    // shown uses isVisibleTo the window, so it tests the row's own visibility rather than whether
    // the window is on screen.
    const auto shown = [&w](const char* name) {
        return control<QCheckBox>(w, name)->isVisibleTo(&w);
    };
    const char* beyond_five[] = {"cb_red6",   "cb_red7",   "cb_jgfive", "cb_jgsix",
                                 "cb_cz64",   "cb_cz71",   "cb_hz65",   "cb_hz71",
                                 "cb_red6zf", "cb_red7zf", "cb_red6yl", "cb_red7yl"};
    const char* within_five[] = {"cb_red5",   "cb_jgfour", "cb_cz51", "cb_hz51",
                                 "cb_red5yl", "cb_hmhz",   "cb_bzc"};
    for (const char* name : beyond_five)
        QVERIFY2(!shown(name), name);
    for (const char* name : within_five)
        QVERIFY2(shown(name), name);

    // Raising cur_zhgs to 7 and rebuilding brings every beyond-five row into view.
    f.ws.cur.cur_zhgs = 7;
    w.rebuild_number_controls();
    for (const char* name : beyond_five)
        QVERIFY2(shown(name), name);
    // cb_red6 is switched on with the value 30 and the conditions are saved; an empty return means
    // no error.
    control<QCheckBox>(w, "cb_red6")->click();
    pick_values({30});
    control<QPushButton>(w, "b_red6")->click();
    const QString seven = QString::fromStdString((f.dir() / "seven.zh").string());
    QCOMPARE(w.save_conditions(seven), QString());

    // Back on five numbers the reset hides cb_red6, and 7 candidates give 21 results to keep.
    f.ws.cur.cur_zhgs = 5;
    w.rebuild_number_controls();
    w.reset_conditions();
    QVERIFY(!shown("cb_red6"));
    choose_candidates(w, {1, 2, 3, 4, 5, 6, 7});
    w.b_filter->click();
    QCOMPARE(w.results().count(), 21);
    // The prompter hands the saved file to the load dialog.
    f.prompter.files = {seven};
    w.load_conditions_file();
    // Once loaded, cb_red6 is shown and checked even though the type has five numbers.
    QVERIFY(shown("cb_red6"));
    QVERIFY(control<QCheckBox>(w, "cb_red6")->isChecked());
    choose_candidates(w, {1, 2, 3, 4, 5, 6});
    w.b_filter->click();
    // The run is refused with a message naming the condition, and the 21 results stay.
    QCOMPARE(f.prompter.messages(),
             QStringList{QStringLiteral("条件“主号六”不适用于当前彩种（每注只有5个主号），"
                                        "请先取消该条件再过滤")});
    QCOMPARE(w.results().count(), 21);
    // Switching cb_red6 off hides it again, and the next run gives C(6, 5) = 6.
    control<QCheckBox>(w, "cb_red6")->click();
    QVERIFY(!shown("cb_red6"));
    w.b_filter->click();
    QCOMPARE(w.results().count(), 6);
}

void CombinationWindowTest::valueDialogsOfferEveryValue_data() {
    // Columns: numbers per result, highest number, row stem, and the least and largest value the
    // dialog must offer.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // 5 of 35: the sum runs from 1 + 2 + 3 + 4 + 5 = 15 to 31 + 32 + 33 + 34 + 35 = 165.
    QTest::newRow("和值 of 5 of 35") << 5 << 35 << QStringLiteral("hmhz") << 15 << 165;
    // The gap between the first two numbers reaches 31, as in 1 32 33 34 35.
    QTest::newRow("差值2_1 of 5 of 35") << 5 << 35 << QStringLiteral("jgone") << 1 << 31;
    // The smallest gap is at most 8, as in 1 9 17 25 33.
    QTest::newRow("最小间距 of 5 of 35") << 5 << 35 << QStringLiteral("zxjj") << 1 << 8;
    QTest::newRow("热号个数 of 7 of 49") << 7 << 49 << QStringLiteral("hotgs") << 0 << 7;
    // Beyond the 181 cells: the check list.
    QTest::newRow("和值 of 7 of 49") << 7 << 49 << QStringLiteral("hmhz") << 28 << 322;
    // The largest odd sum is 37 + 39 + … + 49 = 7 × 43 = 301.
    QTest::newRow("奇数和 of 7 of 49") << 7 << 49 << QStringLiteral("jshe") << 0 << 301;
}

// The dialog of a condition offers every value the type's combinations can give it: the ends
// are offered, their neighbours outside are not, and the largest can be chosen.
void CombinationWindowTest::valueDialogsOfferEveryValue() {
    QFETCH(int, count);
    QFETCH(int, top);
    QFETCH(QString, stem);
    QFETCH(int, from);
    QFETCH(int, to);
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    // Setting the count and top number, then rebuilding, adapts the rows to that type.
    f.ws.cur.cur_zhgs = count;
    f.ws.cur.cur_zh_to = top;
    w.rebuild_number_controls();
    // The stem gives the object names cb_, b_ and e_ of one row.
    const QByteArray name = stem.toUtf8();
    control<QCheckBox>(w, ("cb_" + name).constData())->click();
    bool seen = false;
    QTimer::singleShot(0, [&seen, from, to] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* list = qobject_cast<Tf_getchoiceextend_plus*>(modal)) {
            // The check list is only expected when the largest value reaches kCells.
            QVERIFY(to >= Tf_getchoiceextend::kCells);
            QVERIFY(!list->clb_values->item(from)->isHidden());
            // The outside neighbour below is checked only when from is above 0.
            if (from > 0) QVERIFY(list->clb_values->item(from - 1)->isHidden());
            QVERIFY(!list->clb_values->item(to)->isHidden());
            QVERIFY(list->clb_values->item(to + 1)->isHidden());
            list->set_checked(to, true);
            seen = true;
            list->accept();
            return;
        }
        auto* cells = qobject_cast<Tf_getchoiceextend*>(modal);
        QVERIFY(cells);
        // The first data row also saves a picture of the cell chooser.
        if (QTest::currentDataTag() == QByteArray("和值 of 5 of 35")) {
            QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
            QVERIFY(cells->grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/sum_dialog.png")));
        }
        QVERIFY(cells->cell(from)->isVisible());
        QVERIFY(cells->cell(to)->isVisible());
        if (from > 0) QVERIFY(!cells->cell(from - 1)->isVisible());
        QVERIFY(!cells->cell(to + 1)->isVisible());
        cells->cell(to)->click();
        seen = true;
        cells->accept();
    });
    control<QPushButton>(w, ("b_" + name).constData())->click();
    // seen shows that the dialog opened and one of the two branches ran.
    QVERIFY(seen);
    // Choosing the largest value writes it followed by two blanks.
    QCOMPARE(control<QLineEdit>(w, ("e_" + name).constData())->text(),
             QString::number(to) + QStringLiteral("  "));
}

void CombinationWindowTest::faultyFormulaIsNotAdded_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");  // empty: the formula is added
    QTest::newRow("division by zero")
        << QStringLiteral("z_hz/0") << QStringLiteral("公式有误:除数不能为0");
    QTest::newRow("unmatched bracket")
        << QStringLiteral("(z_hz+1") << QStringLiteral("公式有误:\"(\"与\")\"不匹配");
    QTest::newRow("blank inside") << QStringLiteral("z_hz +1")
                                  << QStringLiteral("公式有误:不能有空格");
    QTest::newRow("unknown function")
        << QStringLiteral("foo(z_hz)") << QStringLiteral("公式有误:foo函数不存在");
    // Blanks at the ends are allowed; only a blank inside the formula is refused.
    QTest::newRow("sound") << QStringLiteral(" z_hz%7 ") << QString();
}

// "添加" checks the formula as "取值" does: a faulty one is refused with its message and nothing
// is listed, so that no run loses its custom conditions unseen.
void CombinationWindowTest::faultyFormulaIsNotAdded() {
    QFETCH(QString, formula);
    QFETCH(QString, message);
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    ListConditionPage& custom = *w.page_selfzb;
    custom.e_formula->setText(formula);
    // b_add checks the formula before listing it.
    custom.b_add->click();
    if (!message.isEmpty()) {
        QCOMPARE(f.prompter.messages(), QStringList{message});
        QCOMPARE(custom.list->count(), 0);
        QVERIFY(w.conditions().custom.entries().empty());
        QCOMPARE(custom.e_formula->text(), formula);  // left to be mended
        return;
    }
    QCOMPARE(f.prompter.messages(), QStringList{});
    QCOMPARE(custom.list->count(), 1);
    // The stored formula is the trimmed text, without its outer blanks.
    QCOMPARE(w.conditions().custom.entries()[0].formula, formula.trimmed().toStdString());
}

void CombinationWindowTest::rowNumbersFitTheirColumn_data() {
    QTest::addColumn<int>("points");  // the window's font size; 0 keeps the default
    QTest::newRow("default font") << 0;
    // Blanks shrink with the font, the style's margins around a cell's text do not.
    QTest::newRow("small font") << 6;
}

// Each result grid gives its row labels the width the grid needs to paint the largest of them,
// page by page.
void CombinationWindowTest::rowNumbersFitTheirColumn() {
    QFETCH(int, points);
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    if (points > 0) {
        QFont font = w.font();
        font.setPointSize(points);
        w.setFont(font);
    }
    w.resize(1024, 680);
    w.show();
    // fits checks the label, that the column is wider than the label's text, and that it is at
    // least the cell's size hint plus one pixel when grid lines are drawn.
    const auto fits = [](QTableView* grid, int row, const QString& label) {
        const QModelIndex at = grid->model()->index(row, 0);
        QCOMPARE(at.data().toString(), label);
        QVERIFY(grid->columnWidth(0) > grid->fontMetrics().horizontalAdvance(label));
        const int needed = grid->sizeHintForIndex(at).width() + (grid->showGrid() ? 1 : 0);
        QVERIFY2(grid->columnWidth(0) >= needed, qPrintable(label));
    };
    // Candidates 1..20 give C(20, 5) = 15504 results on two pages of 10000 and 5504.
    std::vector<int> twenty(20);
    std::iota(twenty.begin(), twenty.end(), 1);
    choose_candidates(w, twenty);
    w.b_filter->click();
    QCOMPARE(w.results().count(), 15504);
    // Labels where the digit count changes, then the widest on page 1.
    fits(w.sg_zqresult, 9, QStringLiteral("第9条"));
    fits(w.sg_zqresult, 10, QStringLiteral("第10条"));
    fits(w.sg_zqresult, 10000, QStringLiteral("第10000条"));
    w.b_zh_nextpage->click();
    // Row 5504 of page 2 is result 15504, the widest label of the run.
    fits(w.sg_zqresult, 5504, QStringLiteral("第15504条"));

    SpecialAreaPage& s = *w.special_area;
    // Twelve numbers taken two at a time give C(12, 2) = 66 rows.
    s.b_fqgl_start->click();  // every pair of 1..12
    fits(s.sg_fqresult, 66, QStringLiteral("第66条"));
    s.b_kszh->click();
    // sg_sqzh has its own label column, checked at its row 15504.
    fits(s.sg_sqzh, 15504, QStringLiteral("第15504条"));
}

void CombinationWindowTest::screenshots() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.resize(1024, 680);  // the page inside a 1024×768 main window
    w.show();
    choose_candidates(w, {1, 2, 3, 4, 5, 6, 7});
    w.b_filter->click();
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/combination_window.png")));
    // The chooser over 1..35 with 1, 5 and 9 preselected is shown and saved as a second picture.
    Tf_getchoiceextend d(f.prompter);
    d.prepare(1, 35, true, {1, 5, 9});
    d.show();
    QVERIFY(d.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/value_choice_dialog.png")));
}

// QTEST_MAIN builds the application object and runs every test slot; the included moc file
// supplies the meta-object code Q_OBJECT needs, since the class is declared in this source file.
QTEST_MAIN(CombinationWindowTest)
#include "test_combination_window.moc"
