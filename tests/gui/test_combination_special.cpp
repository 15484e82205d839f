// The combination window's special-number pages driven through their controls on the real
// history: the back-area and blue conditions, their runs, lists and menus.
#include <QLabel>
#include <QTableWidget>

#include "engine/filter/special_filter.h"
#include "gui/filter/special_condition_panel.h"
#include "tests/gui/support/combination_steps.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// The shipped data: 超级大乐透 and its real history (the newest draw 2026095 has the specials
// 04 05). With `one_special` the type keeps only the first special number, for the blue page.
void open_real_history(AppFixture& f, bool one_special) {
    std::filesystem::copy(DUZUVAD_SHIPPED_DIR "/database", f.dir() / "database",
                          std::filesystem::copy_options::recursive);
    if (one_special) {
        TypeTable t = AppFixture::shipped_types();
        t.cpstyles[0].fhgs = 1;
        t.cpstyles[0].spec_label = "蓝号";
        f.write_types(t);
    }
    QVERIFY(f.ws.open());
    QCOMPARE(f.ws.s_dm.record(f.ws.s_dm.record_count())[0], 2026095);
}

void pick_cells(QWidget& page, const char* button, const std::vector<int>& values) {
    pick_values(values);
    control<QPushButton>(page, button)->click();
}

QString grid_cell(const QTableWidget* grid, int row, int col) {
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}

}  // namespace

class CombinationSpecialTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void backAreaConditionsThroughTheirControls();
    void backAreaMenuEditsAndPredictArea();
    void blueConditionsThroughTheirControls();
    void screenshots();
};

void CombinationSpecialTest::backAreaConditionsThroughTheirControls() {
    AppFixture f;
    open_real_history(f, false);
    Tf_zh w(f.ctx);
    w.resize(1024, 680);
    w.show();
    SpecialAreaPage& s = *w.special_area;
    QWidget& page = *w.ts_fq;
    QCOMPARE(control<QComboBox>(page, "combo_fqgl_rcnum_from")->currentText(), QStringLiteral("0"));
    QCOMPARE(control<QComboBox>(page, "combo_fqgl_rcnum_to")->currentText(), QStringLiteral("3"));
    QCOMPARE(s.back_panel->m_fqkxhm->text(),
             QStringLiteral("01  02  03  04  05  06  07  08  09  10  11  12"));

    // 副区和值 13: six pairs, shown in the grid under its header row.
    auto* sum = control<QCheckBox>(page, "cb_f_hz");
    QVERIFY(!control<QPushButton>(page, "b_f_hz")->isEnabled());
    sum->click();
    QVERIFY(control<QPushButton>(page, "b_f_hz")->isEnabled());
    pick_cells(page, "b_f_hz", {13});
    QCOMPARE(control<QLineEdit>(page, "e_f_hz")->text(), QStringLiteral("13  "));
    s.b_fqgl_start->click();
    QCOMPARE(s.special_results().count(), 6);
    QCOMPARE(s.sg_fqresult->rowCount(), 7);
    QCOMPARE(grid_cell(s.sg_fqresult, 0, 1), QStringLiteral("副号一"));
    QCOMPARE(grid_cell(s.sg_fqresult, 1, 0), QStringLiteral("第1条"));
    QCOMPARE(grid_cell(s.sg_fqresult, 1, 1) + grid_cell(s.sg_fqresult, 1, 2),
             QStringLiteral("0112"));
    QCOMPARE(s.l_fqgl_tzresult->text(), QStringLiteral("投注结果：共6注"));
    QCOMPARE(w.status_text(), QStringLiteral("超强组号  已得到符合条件的副号组有6个"));

    // Tolerated, the failure counts against the total tolerance: exactly one failure keeps the
    // other 60 pairs.
    control<QCheckBox>(page, "cb_f_hzrc")->click();
    control<QCheckBox>(page, "cb_fqgl_rcnum")->click();
    control<QComboBox>(page, "combo_fqgl_rcnum_from")->setCurrentText(QStringLiteral("1"));
    control<QComboBox>(page, "combo_fqgl_rcnum_to")->setCurrentText(QStringLiteral("1"));
    s.b_fqgl_start->click();
    QCOMPARE(s.special_results().count(), 60);
    control<QCheckBox>(page, "cb_fqgl_rcnum")->click();

    // A banker keeps the pair that holds it; three bankers are refused and cleared.
    pick_cells(page, "b_fqdm", {5});
    QCOMPARE(s.back_panel->m_fqdm->text(), QStringLiteral("05"));
    control<QCheckBox>(page, "cb_f_hzrc")->click();
    s.b_fqgl_start->click();
    QCOMPARE(s.special_results().count(), 1);
    QCOMPARE(grid_cell(s.sg_fqresult, 1, 1) + grid_cell(s.sg_fqresult, 1, 2),
             QStringLiteral("0508"));
    pick_cells(page, "b_fqdm", {1, 2, 3});
    QCOMPARE(f.prompter.messages().last(), QStringLiteral("选择副区胆码不能大于2个"));
    QCOMPARE(s.back_panel->m_fqdm->text(), QString());

    // Unchecking forgets the values and the tolerance.
    sum->click();
    QCOMPARE(control<QLineEdit>(page, "e_f_hz")->text(), QString());
    QVERIFY(!control<QCheckBox>(page, "cb_f_hzrc")->isEnabled());
    QVERIFY(!s.back_conditions().condition(5).enabled);

    // 副区偏度 has no slot in the file but still filters: 0 keeps only the newest draw's 04 05.
    control<QCheckBox>(page, "cb_f_pd")->click();
    pick_cells(page, "b_f_pd", {0});
    s.b_fqgl_start->click();
    QCOMPARE(s.special_results().count(), 1);
    QCOMPARE(grid_cell(s.sg_fqresult, 1, 1) + grid_cell(s.sg_fqresult, 1, 2),
             QStringLiteral("0405"));

    // "重置" empties the conditions and the result.
    s.b_fqgl_reset->click();
    QCOMPARE(s.special_results().count(), 0);
    QCOMPARE(s.sg_fqresult->rowCount(), 1);
    QVERIFY(!control<QCheckBox>(page, "cb_f_pd")->isChecked());
    QCOMPARE(control<QLineEdit>(page, "e_f_pd")->text(), QString());
}

void CombinationSpecialTest::backAreaMenuEditsAndPredictArea() {
    AppFixture f;
    open_real_history(f, false);
    Tf_zh w(f.ctx);
    w.show();
    SpecialAreaPage& s = *w.special_area;
    QWidget& page = *w.ts_fq;
    control<QCheckBox>(page, "cb_f_num1")->click();
    pick_cells(page, "b_f_num1", {2, 3});
    control<QCheckBox>(page, "cb_f_cz")->click();
    pick_cells(page, "b_f_cz", {1});
    s.b_fqgl_start->click();
    QCOMPARE(s.special_results().count(), 2);  // 03 04, 02 03

    // Saved conditions come back after a reset.
    const QString file = QString::fromStdString((f.temp.path() / "back").string());
    f.prompter.files = {file, file + QStringLiteral(".fzh")};
    control<QPushButton>(page, "b_fqgl_savecond")->click();
    QVERIFY(f.prompter.shown.last().title.startsWith(QStringLiteral("保存")));
    QVERIFY(f.prompter.shown.last().text.endsWith(QStringLiteral("|*.fzh")));
    s.reset_back();
    control<QPushButton>(page, "b_fqgl_loadcond")->click();
    QCOMPARE(control<QLineEdit>(page, "e_f_num1")->text(), QStringLiteral("2  3  "));
    QVERIFY(control<QCheckBox>(page, "cb_f_cz")->isChecked());
    s.b_fqgl_start->click();
    QCOMPARE(s.special_results().count(), 2);

    // Edits: typed pairs are checked and kept ascending.
    s.editor_hook = [](Tf_xgzh& editor) {
        editor.e_zh->setText(QStringLiteral("11-07"));
        QTimer::singleShot(0, &editor, &QDialog::accept);
    };
    s.edit_back_result(false);
    QCOMPARE(s.special_results().count(), 3);
    QCOMPARE(grid_cell(s.sg_fqresult, 3, 1) + grid_cell(s.sg_fqresult, 3, 2),
             QStringLiteral("0711"));
    s.sg_fqresult->setCurrentCell(0, 0);  // the header row is no selection
    s.delete_back_result();
    QCOMPARE(f.prompter.messages().last(),
             QStringLiteral("请先在上边的列表中选择一组需要删除的号码"));
    s.sg_fqresult->setCurrentCell(1, 1);
    s.delete_back_result();
    QCOMPARE(s.special_results().count(), 2);

    // Without a selection the first pair goes into the predict draw, after the main fields 1..K.
    s.sg_fqresult->setCurrentCell(-1, -1);
    s.add_back_to_predict();
    const t_s_dm& dm = f.ws.s_dm;
    const DrawRecord& predict = dm.record(dm.record_count());
    QCOMPARE(predict[0], 9999999);
    QCOMPARE(predict[1] * 10 + predict[5], 15);
    QCOMPARE(predict[6] * 100 + predict[7], 203);
    // A run with the predict draw present clears it and asks for the conditions again.
    s.b_fqgl_start->click();
    QVERIFY(f.prompter.messages().last().startsWith(QStringLiteral("在过滤前")));
    QCOMPARE(dm.record(dm.record_count())[0], 2026095);
}

void CombinationSpecialTest::blueConditionsThroughTheirControls() {
    AppFixture f;
    open_real_history(f, true);
    Tf_zh w(f.ctx);
    w.show();
    SpecialAreaPage& s = *w.special_area;
    QWidget& page = *w.ts_blue;
    QVERIFY(w.pc_zh->isTabVisible(w.pc_zh->indexOf(w.ts_blue)));

    // Even numbers with remainder 0 by 3.
    control<QCheckBox>(page, "cb_bluejo")->click();
    control<QComboBox>(page, "combo_bluejo")->setCurrentIndex(1);
    control<QCheckBox>(page, "cb_bluec3ys")->click();
    pick_cells(page, "b_bluec3ys", {0});
    s.b_bluefilter->click();
    QCOMPARE(s.lb_bluefilter->count(), 2);
    QCOMPARE(s.lb_bluefilter->item(1)->text(), QStringLiteral("12"));
    QCOMPARE(s.l_bluefilter->text(), QStringLiteral("过滤结果：共2个"));

    // A mean with a missing bound stops the run; (v + 04) / 2 within 4..5 keeps 6 of the two.
    control<QCheckBox>(page, "cb_bluetwojz")->click();
    s.b_bluefilter->click();
    QCOMPARE(f.prompter.messages().last(), QStringLiteral("二期均值还未确定范围"));
    control<QLineEdit>(page, "e_bluetwojzfrom")->setText(QStringLiteral("4"));
    control<QLineEdit>(page, "e_bluetwojzto")->setText(QStringLiteral("5"));
    s.b_bluefilter->click();
    QCOMPARE(s.lb_bluefilter->count(), 1);
    QCOMPARE(s.lb_bluefilter->item(0)->text(), QStringLiteral("06"));

    // The list's add and delete.
    s.cb_spec_add->setCurrentText(QStringLiteral("09"));
    s.b_spec_add->click();
    QCOMPARE(s.lb_bluefilter->item(1)->text(), QStringLiteral("09"));
    s.lb_bluefilter->setCurrentRow(-1);
    s.b_spec_delete->click();
    s.add_blue_to_predict();
    QCOMPARE(f.prompter.messages().mid(f.prompter.messages().size() - 2),
             (QStringList{QStringLiteral("请先在上边的列表中选择一组需要删除的号码"),
                          QStringLiteral("请先在上边的列表中选择一组号码")}));
    s.lb_bluefilter->setCurrentRow(0);
    s.b_spec_delete->click();
    QCOMPARE(s.special_results().count(), 1);

    // "加到预测区" puts 09 after 1..K; the next run clears it with the blue page's message.
    s.lb_bluefilter->setCurrentRow(0);
    s.add_blue_to_predict();
    const t_s_dm& dm = f.ws.s_dm;
    QCOMPARE(dm.record(dm.record_count())[0], 9999999);
    QCOMPARE(dm.record(dm.record_count())[6], 9);
    s.b_bluefilter->click();
    QCOMPARE(f.prompter.messages().last(), QString::fromUtf8(kBluePredictMessage));
    QCOMPARE(dm.record(dm.record_count())[0], 2026095);

    // "重置" clears the page.
    s.b_bluereset->click();
    QCOMPARE(s.lb_bluefilter->count(), 0);
    QVERIFY(!control<QCheckBox>(page, "cb_bluejo")->isChecked());
    QCOMPARE(control<QLineEdit>(page, "e_bluetwojzfrom")->text(), QString());
    s.b_bluefilter->click();
    QCOMPARE(s.lb_bluefilter->count(), 12);
}

// The special pages at the size the main window gives them; every caption shows whole.
void CombinationSpecialTest::screenshots() {
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    for (bool blue : {false, true}) {
        AppFixture f;
        open_real_history(f, blue);
        Tf_zh w(f.ctx);
        w.resize(1024, 680);
        w.show();
        SpecialAreaPage& s = *w.special_area;
        w.pc_zh->setCurrentWidget(blue ? w.ts_blue : w.ts_fq);
        (blue ? s.b_bluefilter : s.b_fqgl_start)->click();
        QApplication::processEvents();
        const char* name = blue ? "/combination_blue_page.png" : "/combination_back_page.png";
        QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR) + QString::fromLatin1(name)));
        QWidget* page = blue ? w.ts_blue : w.ts_fq;
        // Captions show whole (the "..." buttons are narrow on purpose, like the main page's).
        const auto fits = [](const QWidget* c, const QString& text) {
            QVERIFY2(c->width() >= c->sizeHint().width(), qPrintable(text));
        };
        for (const QPushButton* b : page->findChildren<QPushButton*>())
            if (b->isVisible() && b->text() != QStringLiteral("...")) fits(b, b->text());
        for (const QCheckBox* c : page->findChildren<QCheckBox*>())
            if (c->isVisible()) fits(c, c->text());
        if (blue) continue;
        // The paired page with its prize check and print buttons.
        w.pc_zh->setCurrentWidget(w.ts_sqpp);
        QApplication::processEvents();
        QVERIFY(
            w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/combination_paired_page.png")));
        for (const QPushButton* b : w.ts_sqpp->findChildren<QPushButton*>())
            if (b->isVisible()) fits(b, b->text());
    }
}

QTEST_MAIN(CombinationSpecialTest)
#include "test_combination_special.moc"
