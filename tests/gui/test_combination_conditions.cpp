// The condition side of the combination window through its controls: typed range bounds, the
// self-set page's default tolerance and full condition lists.
#include "tests/gui/support/combination_steps.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

class CombinationConditionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedBoundsSurviveRedraws();
    void selfSetDialogStartsWithThePageTolerance_data();
    void selfSetDialogStartsWithThePageTolerance();
    void fullListsRefuseBeforeTheirDialog_data();
    void fullListsRefuseBeforeTheirDialog();
    void controlsCarryTheirNames();
};

// Bounds typed before the box is checked, then a number choice that redraws every row: the
// bounds stay on screen and in the conditions a run or a file takes.
void CombinationConditionsTest::typedBoundsSurviveRedraws() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    auto* from = control<QLineEdit>(w, "me_lsxsfrom");
    auto* to = control<QLineEdit>(w, "me_lsxsto");
    from->setText(QStringLiteral("20"));
    to->setText(QStringLiteral("30"));
    control<QCheckBox>(w, "cb_lsxs")->click();
    choose_candidates(w, {1, 2, 3, 4, 5, 6, 7});
    QCOMPARE(from->text(), QStringLiteral("20"));
    QCOMPARE(to->text(), QStringLiteral("30"));
    const ValueCondition& c = w.conditions().condition(35);
    QVERIFY(c.enabled);
    QCOMPARE(c.from, std::optional<int>(20));
    QCOMPARE(c.to, std::optional<int>(30));

    // Cleared bounds are cleared in the conditions too; the reset empties the edits.
    to->clear();
    QCOMPARE(w.conditions().condition(35).to, std::nullopt);
    w.reset_conditions();
    QCOMPARE(from->text(), QString());
    QVERIFY(!control<QCheckBox>(w, "cb_lsxs")->isChecked());
}

void CombinationConditionsTest::selfSetDialogStartsWithThePageTolerance_data() {
    QTest::addColumn<bool>("page_tolerant");
    QTest::newRow("tolerant") << true;
    QTest::newRow("strict") << false;
}

// "增加" opens the dialog with cb_selfcondrc's state; the entry takes what the dialog ends with.
void CombinationConditionsTest::selfSetDialogStartsWithThePageTolerance() {
    QFETCH(bool, page_tolerant);
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    w.show();
    ListConditionPage& page = *w.page_selfcond;
    QVERIFY(page.cb_default_rc);
    QCOMPARE(page.cb_default_rc->objectName(), QStringLiteral("cb_selfcondrc"));
    if (page_tolerant) page.cb_default_rc->click();
    bool seen = !page_tolerant;
    QTimer::singleShot(0, [&seen] {
        auto* d = qobject_cast<Tf_selfcond*>(QApplication::activeModalWidget());
        QVERIFY(d);
        seen = d->cb_rc->isChecked();
        d->check(4, true);
        d->check(9, true);
        d->set_counts({1});
        d->b_ok->click();
    });
    page.b_add->click();
    QCOMPARE(seen, page_tolerant);
    QCOMPARE(w.conditions().self_sets().size(), std::size_t{1});
    QCOMPARE(w.conditions().self_sets()[0].tolerant, page_tolerant);
    QCOMPARE(page.list->item(0)->text().endsWith(QStringLiteral("容错")), page_tolerant);
}

void CombinationConditionsTest::fullListsRefuseBeforeTheirDialog_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("self-set") << static_cast<int>(ListConditionPage::Kind::self_set)
                              << QStringLiteral("最多可添加400注自设条件");
    QTest::newRow("tail") << static_cast<int>(ListConditionPage::Kind::tail)
                          << QStringLiteral("最多可添加50注尾数条件");
}

// A full list says so at once instead of after the user filled in its dialog.
void CombinationConditionsTest::fullListsRefuseBeforeTheirDialog() {
    QFETCH(int, kind);
    QFETCH(QString, message);
    AppFixture f;
    prepare(f);
    FilterConditions conditions;
    const auto k = static_cast<ListConditionPage::Kind>(kind);
    if (k == ListConditionPage::Kind::self_set) {
        for (int i = 0; i < kMaxSelfEntries; ++i)
            QVERIFY(conditions.add_self_set({1 + i % 35}, {1}, false).done);
    } else {
        for (int i = 0; i < kMaxTailEntries; ++i)
            QVERIFY(conditions.add_tail({i % 10}, {1}, false, true).done);
    }
    ListConditionPage page(k, conditions, f.ctx);
    page.show();
    bool dialog_opened = false;
    QTimer::singleShot(0, [&dialog_opened] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog_opened = true;
            d->reject();
        }
    });
    page.b_add->click();
    QVERIFY(!dialog_opened);
    QCOMPARE(f.prompter.messages(), QStringList{message});
    QApplication::processEvents();  // lets the guard above run before the page goes
}

// The buttons and dialog controls carry the names the handlers are named after.
void CombinationConditionsTest::controlsCarryTheirNames() {
    AppFixture f;
    prepare(f);
    Tf_zh w(f.ctx);
    for (const char* name : {"b_selfzb", "b_addselfzb", "b_selfzb_modify", "b_addanyzh",
                             "b_selfcondsub", "b_selfcond_modify"})
        QVERIFY2(w.findChild<QPushButton*>(QString::fromUtf8(name)), name);
    Tf_selfcond self(f.prompter, 35, 5);
    QVERIFY(self.findChild<QListWidget*>(QStringLiteral("clb_selfcond")));
    QVERIFY(self.findChild<QLineEdit*>(QStringLiteral("e_choosegs")));
    Tf_wsset tail(f.prompter, 5);
    QVERIFY(tail.findChild<QListWidget*>(QStringLiteral("cb1")));
    QVERIFY(tail.findChild<QCheckBox*>(QStringLiteral("cb_selfcond_ws_rc")));
    QVERIFY(tail.cb_onlyone->isChecked());
}

QTEST_MAIN(CombinationConditionsTest)
#include "test_combination_conditions.moc"
