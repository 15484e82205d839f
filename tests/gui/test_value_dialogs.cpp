// The value dialogs on the real history: criteria, current value, number choice, quick choice.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "engine/filter/choice_criteria.h"
#include "gui/filter/choice_criteria_box.h"
#include "gui/filter/condition_rows.h"
#include "gui/filter/group_dialogs.h"
#include "gui/filter/value_choice_dialog.h"
#include "gui/filter/value_list_dialog.h"
#include "tests/gui/support/app_fixture.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// Condition numbers used with FilterConditions::condition, set_values and current_value_for. The
// note after each one names its indicator and the dialog it gets: 和值 gets cells with criteria,
// 奇数个数 gets bare cells, and 和值遗漏 gets the check list.
constexpr int kSum = 25;           // 和值, 15..165 for five of 1..35, cells with criteria
constexpr int kFirst = 88;         // 红号一
constexpr int kOddCount = 2;       // 奇数个数, bare cells
constexpr int kSumOmission = 131;  // 和值遗漏, 0..700 in the check list

// The shipped history: 2913 draws, the newest 2026095 being 04 06 08 10 14 (sum 42).
void open_real_history(AppFixture& f) {
    // The fixture folder starts empty, so the shipped database is copied in before the workspace
    // opens. The record count pins the history, because the expected values in these tests follow
    // from its newest draw.
    std::filesystem::copy(DUZUVAD_SHIPPED_DIR "/database", f.dir() / "database",
                          std::filesystem::copy_options::recursive);
    QVERIFY(f.ws.open());
    QCOMPARE(f.ws.s_dm.record_count(), 2913);
}

using Setup = std::function<void(ChoiceCriteriaBox&)>;

void tick(QCheckBox* box, bool on = true) {
    box->setChecked(on);
}

// remainders is keyed by the modulus (3 upward), not by position, so at() throws for a modulus the
// box has no row for. Each rest box is indexed by the remainder it stands for.
void remainders(ChoiceCriteriaBox& c, int m, std::initializer_list<int> rests) {
    tick(c.remainders.at(m).box);
    for (int r : rests)
        tick(c.remainders.at(m).rests[static_cast<std::size_t>(r)]);
}

// keyClicks types after any existing text, so these bounds rely on empty fields. An empty string
// types nothing, which is how the rows without a bound leave a field blank.
void bounds(QCheckBox* box, QLineEdit* from, QLineEdit* to, const char* low, const char* high) {
    tick(box);
    QTest::keyClicks(from, QString::fromLatin1(low));
    QTest::keyClicks(to, QString::fromLatin1(high));
}

// Runs `work` on the next modal dialog of type D, then accepts it.
template <typename D>
void answer(const std::function<void(D&)>& work) {
    // The zero-delay timer runs only once the event loop turns again, that is, inside the modal
    // exec started by the caller's next click. So answer must be called before that click. work is
    // captured by value because the timer outlives this call.
    QTimer::singleShot(0, [work] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        QVERIFY(d);
        work(*d);
        // Accepting ends exec with success, so the caller then reads the dialog's selection as the
        // chosen values.
        d->accept();
    });
}

// The screenshot folder is created if absent. grab renders the widget off screen, and save picks
// the format from the file name's suffix.
void save_shot(QWidget& w, const char* name) {
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/") + QString::fromLatin1(name)));
}

// Nothing of the dialog is cut: every visible control lies inside it and gets its full width.
void nothing_clipped(QWidget& d) {
    // Only buttons, labels and line edits visible relative to d are checked. Each one's rectangle,
    // mapped into d's coordinates, must lie inside d. Widgets whose object name starts with "cell"
    // skip the width check, so only the other controls must be at least as wide as their minimum
    // size hint.
    for (QWidget* w : d.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&d) || !(qobject_cast<QAbstractButton*>(w) ||
                                     qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w)))
            continue;
        const QRect r(w->mapTo(&d, QPoint(0, 0)), w->size());
        QVERIFY2(d.rect().contains(r),
                 qPrintable(w->objectName() + QLatin1Char(' ') + w->property("text").toString()));
        if (!w->objectName().startsWith(QLatin1String("cell")))
            QVERIFY2(w->width() >= w->minimumSizeHint().width(),
                     qPrintable(w->property("text").toString()));
    }
}

}  // namespace

// Each private slot is one test. The _data slot supplies the rows for the test slot of the same
// name.
class ValueDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void criteriaPickCellsAroundTheCurrentValue_data();
    void criteriaPickCellsAroundTheCurrentValue();
    void rowsPassTheCurrentValueOnlyWhereTheDialogUsesIt();
    void numberChoiceHasNoCurrentValue();
    void checkListHasTheLongerCriteria();
    void checkListWithoutPrompterSaysItInside();
    void showingAgainClearsTheCriteria();
    void quickChoiceChecksTheRemainderClasses();
    void layoutsAndScreenshots();
};

// Each row gives a setup applied to the criteria box, the values expected in the 和值 condition
// after OK, and the one prompter message expected, or an empty string for none.
void ValueDialogsTest::criteriaPickCellsAroundTheCurrentValue_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<ValueList>("values");
    QTest::addColumn<QString>("message");
    // The current 和值 is 42; five of 1..35 offer the sums 15..165.
    QTest::newRow("振幅 0..3") << Setup([](ChoiceCriteriaBox& c) {
        // Within 3 of the current 42: 39..45.
        bounds(c.cb_zf, c.e_zffrom, c.e_zfto, "0", "3");
    }) << ValueList{39, 40, 41, 42, 43, 44, 45}
                               << QString();
    // Within 10..20 of 42 gives 22..32 and 52..62; of those only the primes remain: 23, 29, 31,
    // 53, 59, 61.
    QTest::newRow("振幅 10..20, 质数") << Setup([](ChoiceCriteriaBox& c) {
        bounds(c.cb_zf, c.e_zffrom, c.e_zfto, "10", "20");
        tick(c.cb_zh);
    }) << ValueList{23, 29, 31, 53, 59, 61}
                                       << QString();
    // The mean of 42 and v lies in 50..51 only for v in 58..60.
    QTest::newRow("二期均值 50..51") << Setup([](ChoiceCriteriaBox& c) {
        bounds(c.cb_ejjz, c.e_ejjzfrom, c.e_ejjzto, "50", "51");
    }) << ValueList{58, 59, 60} << QString();
    // The mean of 42 and v lies in 45.5..46 for v = 49 and 50, so a fractional bound is accepted.
    QTest::newRow("二期均值 45.5..46") << Setup([](ChoiceCriteriaBox& c) {
        bounds(c.cb_ejjz, c.e_ejjzfrom, c.e_ejjzto, "45.5", "46");
    }) << ValueList{49, 50} << QString();
    // In 40..80, divisible by 3 and leaving 1 when divided by 4: 45, 57, 69.
    QTest::newRow("除3余0, 除4余1, 40..80") << Setup([](ChoiceCriteriaBox& c) {
        remainders(c, 3, {0});
        remainders(c, 4, {1});
        bounds(c.cb_range, c.e_rangefrom, c.e_rangeto, "40", "80");
    }) << ValueList{45, 57, 69} << QString();
    // In 40..60 with a remainder of 2 or 3 by 5: 42, 43, 47, 48, 52, 53, 57, 58. Keeping the odd
    // ones leaves 43, 47, 53, 57.
    QTest::newRow("除5余2或3, 奇数, 40..60") << Setup([](ChoiceCriteriaBox& c) {
        remainders(c, 5, {2, 3});
        tick(c.cb_jo);
        bounds(c.cb_range, c.e_rangefrom, c.e_rangeto, "40", "60");
    }) << ValueList{43, 47, 53, 57} << QString();
    // Index 1 of each combo selects 偶数 and 合数. Every even number in 150..160 is composite, so all
    // six remain.
    QTest::newRow("偶数, 合数, 150..160") << Setup([](ChoiceCriteriaBox& c) {
        tick(c.cb_jo);
        c.combo_jo->setCurrentIndex(1);
        tick(c.cb_zh);
        c.combo_zh->setCurrentIndex(1);
        bounds(c.cb_range, c.e_rangefrom, c.e_rangeto, "150", "160");
    }) << ValueList{150, 152, 154, 156, 158, 160}
                                          << QString();
    // A ticked modulus with no remainder ticked ends with no values and no message.
    QTest::newRow("除3余数 with no remainder")
        << Setup([](ChoiceCriteriaBox& c) { tick(c.remainders.at(3).box); }) << ValueList{}
        << QString();
    // A rest box counts only under its ticked modulus box, so the range alone decides: 40..42.
    QTest::newRow("a remainder box alone is no criterion") << Setup([](ChoiceCriteriaBox& c) {
        tick(c.remainders.at(3).rests[0]);
        bounds(c.cb_range, c.e_rangefrom, c.e_rangeto, "40", "42");
    }) << ValueList{40, 41, 42} << QString();
    // 振幅 with an empty upper bound fails with the message. The expected list is empty, not the
    // preset {100, 101}.
    QTest::newRow("振幅 without its upper bound") << Setup([](ChoiceCriteriaBox& c) {
        tick(c.cb_jo);
        bounds(c.cb_zf, c.e_zffrom, c.e_zfto, "1", "");
    }) << ValueList{} << QStringLiteral("变化量未输入数据");
    QTest::newRow("取值范围 without bounds")
        << Setup([](ChoiceCriteriaBox& c) { tick(c.cb_range); }) << ValueList{}
        << QStringLiteral("取值范围未输入数据");
    // A sign with no digits counts as no input.
    QTest::newRow("二期均值 with a bare sign") << Setup([](ChoiceCriteriaBox& c) {
        bounds(c.cb_ejjz, c.e_ejjzfrom, c.e_ejjzto, "-", "50");
    }) << ValueList{} << QStringLiteral("二期均值未输入数据");
}

// Through the 和值 row: "..." opens the cell dialog around the newest draw's sum; the criteria
// replace whatever was selected before, and OK writes the chosen values into the row.
void ValueDialogsTest::criteriaPickCellsAroundTheCurrentValue() {
    QFETCH(Setup, setup);
    QFETCH(ValueList, values);
    QFETCH(QString, message);
    AppFixture f;
    open_real_history(f);
    FilterConditions conditions;
    ConditionRows rows(conditions);
    rows.use_dialogs(f.prompter, f.ws);
    // The row is switched on first. The preset {100, 101} then shows that the dialog opens with
    // the row's values selected and that the criteria replace them.
    rows.findChild<QCheckBox*>(QStringLiteral("cb_hmhz"))->click();
    conditions.set_values(kSum, {100, 101});
    // Scheduled before the click at 185, because that click opens the dialog modally and blocks.
    answer<Tf_getchoiceextend>([&](Tf_getchoiceextend& d) {
        QVERIFY(d.criteria_box->isVisible());
        QCOMPARE(d.criteria_box->l_current->text(), QStringLiteral("当前值：42"));
        QVERIFY(d.is_selected(100) && d.is_selected(101));
        setup(*d.criteria_box);
        d.b_bytj->click();
    });
    rows.findChild<QPushButton*>(QStringLiteral("b_hmhz"))->click();
    QCOMPARE(conditions.condition(kSum).values, values);
    // A row with an empty message expects no prompter message at all.
    QCOMPARE(f.prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
}

void ValueDialogsTest::rowsPassTheCurrentValueOnlyWhereTheDialogUsesIt() {
    AppFixture f;
    open_real_history(f);
    FilterConditions conditions;
    ConditionRows rows(conditions);
    rows.use_dialogs(f.prompter, f.ws);
    std::vector<ValueRequest> asked;
    const ValueChooser open = rows.chooser;
    // The original chooser is copied out first, so the wrapper can record each ValueRequest and
    // still open the real dialog. Calling rows.chooser from inside the wrapper would call the
    // wrapper again.
    rows.chooser = [&](const ValueRequest& r) {
        asked.push_back(r);
        return open(r);
    };
    // 红号一 (1..31) is 4 at the newest draw: 振幅 0..2 keeps 2..6.
    rows.findChild<QCheckBox*>(QStringLiteral("cb_red1"))->click();
    answer<Tf_getchoiceextend>([](Tf_getchoiceextend& d) {
        // 红号一 runs 1..31, so cell 31 is shown and cell 32 is hidden.
        QVERIFY(d.cell(31)->isVisible() && !d.cell(32)->isVisible());
        bounds(d.criteria_box->cb_zf, d.criteria_box->e_zffrom, d.criteria_box->e_zfto, "0", "2");
        d.b_bytj->click();
    });
    rows.findChild<QPushButton*>(QStringLiteral("b_red1"))->click();
    // Within 2 of the current 4: 2..6.
    QCOMPARE(conditions.condition(kFirst).values, (ValueList{2, 3, 4, 5, 6}));
    QCOMPARE(asked.back().current, 4);

    // 奇数个数 follows K alone: bare cells, no current value asked for.
    rows.findChild<QCheckBox*>(QStringLiteral("cb_jsgs"))->click();
    answer<Tf_getchoiceextend>([](Tf_getchoiceextend& d) {
        // No criteria box is shown, and the request carries current 0.
        QVERIFY(!d.criteria_box->isVisible());
        d.cell(2)->click();
    });
    rows.findChild<QPushButton*>(QStringLiteral("b_jsgs"))->click();
    QCOMPARE(asked.back().current, 0);
    QCOMPARE(conditions.condition(kOddCount).values, (ValueList{2}));

    // 和值遗漏 goes to the check list, around its own current value.
    const int omission = current_value_for(f.ws, kSumOmission);
    rows.findChild<QCheckBox*>(QStringLiteral("cb_hzyl"))->click();
    answer<Tf_getchoiceextend_plus>([](Tf_getchoiceextend_plus& d) {
        // The check list runs to item 700 and hides 701 and beyond.
        QVERIFY(!d.clb_values->item(700)->isHidden() && d.clb_values->item(701)->isHidden());
        // 振幅 0..0 keeps the current value alone, hence the single-value list checked at 233.
        bounds(d.criteria_box->cb_zf, d.criteria_box->e_zffrom, d.criteria_box->e_zfto, "0", "0");
        d.b_bytj->click();
    });
    rows.findChild<QPushButton*>(QStringLiteral("b_hzyl"))->click();
    QCOMPARE(asked.back().current, omission);
    QCOMPARE(conditions.condition(kSumOmission).values, (ValueList{omission}));
    QVERIFY(f.prompter.messages().isEmpty());
}

// Number choice lays the criteria out without 振幅, 二期均值 and 过滤助手: there is no current
// value.
void ValueDialogsTest::numberChoiceHasNoCurrentValue() {
    AppFixture f;
    // No history is opened and no workspace is passed: a 1..35 number choice preselecting {7, 9}.
    answer<Tf_getchoiceextend>([](Tf_getchoiceextend& d) {
        ChoiceCriteriaBox& c = *d.criteria_box;
        QVERIFY(c.isVisible());
        QVERIFY(!c.cb_zf->isEnabled() && !c.e_zfto->isEnabled());
        QVERIFY(!c.cb_ejjz->isEnabled() && !c.e_ejjzfrom->isEnabled());
        QVERIFY(!d.b_glzs->isEnabled());
        QCOMPARE(c.l_current->text(), QString());
        QVERIFY(d.is_selected(7));
        // Remainder 3 by 4 over 1..35 selects 3, 7, ..., 35. The earlier 9 drops out because the
        // criteria replace the selection.
        remainders(c, 4, {3});
        d.b_bytj->click();
    });
    const std::optional<ValueList> picked =
        open_value_dialog(f.prompter, nullptr, ValueRequest{nullptr, 1, 35, {7, 9}});
    QVERIFY(picked);
    QCOMPARE(*picked, (ValueList{3, 7, 11, 15, 19, 23, 27, 31, 35}));
}

void ValueDialogsTest::checkListHasTheLongerCriteria() {
    AppFixture f;
    Tf_getchoiceextend_plus d(f.prompter);
    // 250 lies outside 0..200 and is dropped, leaving {3}. 120 is the current value.
    d.prepare(0, 200, {3, 250}, 120);
    QCOMPARE(d.selected(), (ValueList{3}));
    ChoiceCriteriaBox& c = *d.criteria_box;
    QCOMPARE(c.remainders.size(), std::size_t{7});  // 除3余数 to 除9余数
    QCOMPARE(c.e_ws->text(), QStringLiteral("0 1 2 3 4 5 6 7 8 9"));
    QCOMPARE(c.l_current->text(), QStringLiteral("当前值：120"));
    // A remainder of 3 by 7 with 尾数 0 or 5 in 0..200 gives 10, 45, 80, 115, 150, 185.
    remainders(c, 7, {3});
    tick(c.cb_ws);
    c.e_ws->setText(QStringLiteral("0 5"));
    d.b_bytj->click();
    QCOMPARE(d.selected(), (ValueList{10, 45, 80, 115, 150, 185}));
    // 除9余0 and within 5 of 120; 二期均值 of 118 and 120 is 119.
    c.uncheck();
    remainders(c, 9, {0});
    bounds(c.cb_zf, c.e_zffrom, c.e_zfto, "0", "5");
    // Within 5 of 120 is 115..125; of those, only 117 is divisible by 9.
    d.b_bytj->click();
    QCOMPARE(d.selected(), (ValueList{117}));
    c.uncheck();
    // A mean of 120 and v in 119..119.5 holds for v = 118 and 119.
    bounds(c.cb_ejjz, c.e_ejjzfrom, c.e_ejjzto, "119", "119.5");
    d.b_bytj->click();
    QCOMPARE(d.selected(), (ValueList{118, 119}));
    d.reset();
    QVERIFY(d.selected().empty() && !c.cb_ejjz->isChecked());
    c.cb_range->setChecked(true);
    d.b_bytj->click();
    // Messages go to the prompter when the dialog is given one.
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("取值范围未输入数据")});
}

void ValueDialogsTest::checkListWithoutPrompterSaysItInside() {
    // Without a prompter the message appears in l_message, and the next prepare hides it again.
    Tf_getchoiceextend_plus d;
    d.prepare(0, 1000, {});
    d.criteria_box->cb_zf->setChecked(true);
    d.b_bytj->click();
    QCOMPARE(d.l_message->text(), QStringLiteral("变化量未输入数据"));
    QVERIFY(d.l_message->isVisibleTo(&d));
    d.prepare(0, 1000, {});
    QVERIFY(!d.l_message->isVisibleTo(&d));
}

// Each showing starts from the caller's values with no criterion checked and no bound typed.
void ValueDialogsTest::showingAgainClearsTheCriteria() {
    AppFixture f;
    Tf_getchoiceextend d(f.prompter);
    d.prepare(40, 160, ChoiceLayout::criteria, {}, 42);
    ChoiceCriteriaBox& c = *d.criteria_box;
    remainders(c, 3, {1});
    bounds(c.cb_zf, c.e_zffrom, c.e_zfto, "1", "2");
    d.b_bytj->click();
    // Around 42 within 1..2 the candidates are 40, 41, 43 and 44; a remainder of 1 by 3 keeps 40
    // and 43.
    QCOMPARE(d.selected(), (ValueList{40, 43}));
    d.reset();  // "重置": nothing selected, no criterion checked; the typed bounds stay
    QVERIFY(d.selected().empty() && !c.cb_zf->isChecked() && !c.remainders.at(3).box->isChecked());
    QCOMPARE(c.e_zfto->text(), QStringLiteral("2"));
    // prepare, unlike reset, also empties the bound fields and unticks the rest boxes.
    d.prepare(40, 160, ChoiceLayout::criteria, {50}, 42);
    QCOMPARE(d.selected(), (ValueList{50}));
    QVERIFY(c.e_zffrom->text().isEmpty() && !c.remainders.at(3).rests[1]->isChecked());
}

// "快速选号" of the self-set dialog: each item checks exactly its remainder class of 1..35.
void ValueDialogsTest::quickChoiceChecksTheRemainderClasses() {
    AppFixture f;
    Tf_selfcond d(f.prompter, 35, 5);
    const std::vector<std::string>& items = quick_choice_items();
    // The combo holds one leading entry before the quick choice items, so item i sits at index i +
    // 1.
    QCOMPARE(d.cb_quickchoose->count(), static_cast<int>(items.size()) + 1);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        QCOMPARE(d.cb_quickchoose->itemText(i + 1),
                 QString::fromStdString(items[static_cast<std::size_t>(i)]));
        // A number is checked first so each pick must replace the group rather than add to it.
        d.check(1, true);
        d.cb_quickchoose->setCurrentIndex(i + 1);
        // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
        // signal is emitted by hand.
        Q_EMIT d.cb_quickchoose->activated(i + 1);
        QCOMPARE(d.group(), quick_choice_numbers(i, 35));
    }
}

void ValueDialogsTest::layoutsAndScreenshots() {
    AppFixture f;
    open_real_history(f);
    Tf_getchoiceextend d(f.prompter);
    // Bare: the buttons sit 40 pixels under the last cell row.
    d.prepare(0, 5, ChoiceLayout::plain, {1, 3});
    d.show();
    // Falls back to the first button's parent, then takes the parent of the 确定 button.
    const QWidget* buttons = d.findChild<QPushButton*>()->parentWidget();
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("确定")) buttons = b->parentWidget();
    // geometry().bottom() + 1 is the first pixel row under the cell, so the button row starts 40
    // pixels below it.
    QCOMPARE(buttons->y(), d.cell(0)->geometry().bottom() + 1 + 40);
    nothing_clipped(d);
    save_shot(d, "value_choice_plain.png");
    // With criteria: 10 pixels under the box.
    d.prepare(40, 160, ChoiceLayout::criteria, {40, 42, 44}, current_value_for(f.ws, kSum));
    QCOMPARE(buttons->y(), d.criteria_box->geometry().bottom() + 1 + 10);
    // The criteria box sits below the last cell, 160.
    QVERIFY(d.criteria_box->y() > d.cell(160)->geometry().bottom());
    nothing_clipped(d);
    save_shot(d, "value_choice_criteria.png");
    d.prepare(1, 35, ChoiceLayout::numbers, {1, 5, 9});
    nothing_clipped(d);
    save_shot(d, "value_choice_numbers.png");
    // 0..180 with criteria is checked for clipping only; no screenshot is saved.
    d.prepare(0, 180, ChoiceLayout::criteria, {}, 7);
    nothing_clipped(d);

    Tf_getchoiceextend_plus list(f.prompter);
    // The check list covers 0..700 around the current 和值遗漏.
    list.prepare(0, 700, {0, 12}, current_value_for(f.ws, kSumOmission));
    list.show();
    nothing_clipped(list);
    save_shot(list, "value_list_dialog.png");
}

QTEST_MAIN(ValueDialogsTest)
#include "test_value_dialogs.moc"
