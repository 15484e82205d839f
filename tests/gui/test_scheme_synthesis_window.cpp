// "方案综合" through its controls: the combination grid and its painting, the scheme choice of
// "方案组合设置", the kind selectors, the comparison page, stopped builds and the hand-over of
// conditions to "超强组号" from the scheme pages' pop-up menu.
#include <QProgressDialog>
#include <QTimer>
#include <QtTest>

#include "engine/schemes/scheme_files.h"
#include "engine/schemes/scheme_synthesis.h"
#include "gui/filter/combination_window.h"
#include "gui/filter/group_dialogs.h"
#include "gui/filter/value_list_dialog.h"
#include "gui/main/main_window.h"
#include "gui/schemes/banker_kill_window.h"
#include "gui/schemes/synthesis_set_dialog.h"
#include "gui/schemes/synthesis_window.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/combination_steps.h"
#include "tests/gui/support/scheme_fixtures.h"
#include "tests/gui/support/trend_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// The fill colour expected in header cells, sampled at the bottom-left corner of the "方案3" heading
// cell.
const QColor kHeader(251, 183, 166);

// The expected cells are Chinese UTF-8 literals, so each one is decoded with fromUtf8 into a
// QStringList that can be compared directly with row_of.
QStringList texts(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

// Scheme 3 kills the first number and the sum of the first two, scheme 10 the fifth less 30;
// every other slot holds a formula too, as the shipped files do.
SchemeSets two_schemes() {
    // First fills every scheme and slot of the three kinds with one formula. It then overwrites
    // the first two slots of indexes 2 and 9, which the window shows as "方案3" and "方案10" (index
    // plus one).
    SchemeSets sets;
    for (int scheme = 0; scheme < kSchemesPerKind; ++scheme)
        for (const auto& [kind, formula] : {std::pair{SchemeKind::hmsh, "z_num1"},
                                            {SchemeKind::lmsh, "f_num1"},
                                            {SchemeKind::hmtd, "z_num2"}})
            for (int slot = 0; slot < sets.of(kind).slots(); ++slot)
                sets.of(kind).set_formula(scheme, slot, formula);
    // Each call sets one slot only, so the order of these four calls does not matter. Slots 0 and
    // 1 are the two formulas each scheme uses once cb_fazh_gsgs picks "2".
    sets.hmsh.set_formula(9, 1, "z_num5-30");
    sets.hmsh.set_formula(2, 0, "z_num1");
    sets.hmsh.set_formula(2, 1, "z_num1+z_num2");
    sets.hmsh.set_formula(9, 0, "z_num5-30");
    return sets;
}

// Keeps "方案3" only (">>" never empties the list), then adds "方案10" after it.
void use_schemes_3_and_10(Tf_fazh_set& d) {
    // Each click moves the selected row to lb_usable. Row 1 is chosen whenever "方案3" sits at row
    // 0, so "方案3" is never removed. Nine clicks leave it alone in the list.
    while (d.lb_using->count() > 1) {
        d.lb_using->setCurrentRow(d.lb_using->item(0)->text() == QStringLiteral("方案3") ? 1 : 0);
        d.b_unuse->click();
    }
    // This click has only "方案3" left to remove and must leave it in place. The checks below prove
    // that ">>" never empties the list.
    d.b_unuse->click();
    QCOMPARE(d.lb_using->count(), 1);
    // The nine removed schemes return in scheme order, so "方案10" lands last, at row 8. Moving it
    // back gives the selection {3, 10} in that order.
    QCOMPARE(d.lb_usable->count(), 9);
    QCOMPARE(d.lb_usable->item(8)->text(), QStringLiteral("方案10"));
    d.lb_usable->setCurrentRow(8);
    d.b_use->click();
}

// The members are declared in this order so that f and sets are built before w and destroyed after
// it. The window is given f.ctx and sets, and it reads sets again on later builds (see the
// division by zero below).
struct Window {
    AppFixture f;
    SchemeSets sets = two_schemes();
    std::unique_ptr<Tf_fazh> w;

    // By default the window opens for the red kill kind, starting at issue 2009001, with no custom
    // kill definition.
    explicit Window(SynthesisOpening opening = {SchemeKind::hmsh, 2009001, {}}) {
        // The draws are stored before the window is built, so its issue lists and grid have six
        // draws to fill from.
        six_draws(f);
        w = std::make_unique<Tf_fazh>(f.ctx, sets, std::move(opening));
        w->resize(1100, 560);
        w->show();
        w->FormShow();
    }
    // "方案3" and "方案10" with two formulas each.
    void choose_schemes() {
        // Index 1 of the count list is "2", as the comparison page's shared count confirms. So
        // each chosen scheme contributes its first two formulas.
        choose(w->cb_fazh_gsgs, 1);
        // The handler is registered before the click because b_fazh_set opens a modal dialog,
        // which would block the test until it closes.
        when_modal<Tf_fazh_set>([](Tf_fazh_set& d) {
            use_schemes_3_and_10(d);
            d.b_close->click();
        });
        w->b_fazh_set->click();
    }
};

// Reads one row through the model's text(), column by column, so cells can be compared as plain
// strings.
QStringList row_of(const SynthesisGridModel& model, int row) {
    QStringList out;
    for (int c = 0; c < model.columnCount(); ++c)
        out << model.text(row, c);
    return out;
}

// Grabs the whole viewport and crops it to the cell's visual rectangle, so the cell must be
// scrolled into view for its pixels to be there.
QImage painted(const QTableView& sg, int row, int column) {
    const QModelIndex at = sg.model()->index(row, column);
    return sg.viewport()->grab().toImage().copy(sg.visualRect(at));
}

}  // namespace

class SchemeSynthesisWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void combinationGridOfTwoSchemes();
    void setDialogKeepsOneSchemeAndClosesWithOk();
    void kindSelectorsRefillTheCounts();
    void comparisonOfOneIssue_data();
    void comparisonOfOneIssue();
    void stoppedBuildKeepsTheGridAndFailuresAreSaid();
    void popUpMenuOpensItAndHandsConditionsOver();
    void withoutTheFilterWindowTheButtonsSaySo();
};

void SchemeSynthesisWindowTest::combinationGridOfTwoSchemes() {
    Window t;
    QCOMPARE(t.w->cb_fazh_qsq->currentText(), QStringLiteral("2009001"));
    QCOMPARE(t.w->cb_fazh_gsgs->currentText(), QStringLiteral("5"));
    t.choose_schemes();
    QCOMPARE(t.w->selection().schemes, (std::vector<int>{3, 10}));
    QCOMPARE(t.w->cb_fabj_gsgs->currentText(), QStringLiteral("2"));  // shared with this page

    const SynthesisGridModel& m = *t.w->fazh_model;
    QCOMPARE(m.rowCount(), 8);  // header, six draws, the predict row
    QCOMPARE(row_of(m, 0), (texts({"序号", "期号", "红号", "方案3", "方案10", "方案组合"})));
    // For draw 01 05 12 23 35, scheme 3 kills z_num1 = 01 and 1+5 = 06. Scheme 10 gives 35-30 = 05
    // from both formulas, listed once. The combination is the sorted union: 01 05 06.
    QCOMPARE(row_of(m, 1),
             (texts({"1", "2009001", "01 05 12 23 35 ", "01 06 ", "05 ", "01 05 06 "})));
    // z_num5-30 gives 0: outside 01..35, so scheme 10 names nothing.
    QCOMPARE(row_of(m, 2), (texts({"2", "2009002", "03 05 15 22 30 ", "03 08 ", "", "03 08 "})));
    // The predict row has no serial number and no draw.
    QCOMPARE(row_of(m, 7).mid(0, 3), (texts({"", "预测期", ""})));
    // After a build, the current cell is placed on the predict row, in the issue column.
    QCOMPARE(t.w->sg_fazh->currentIndex(), m.index(7, 1));

    // Listed values in red when they came, in black otherwise; the draw column blue.
    const QImage header = painted(*t.w->sg_fazh, 0, 3);
    // The sample point sits three pixels inside the bottom-left corner, away from the grid lines
    // and the centred text.
    QCOMPARE(header.pixelColor(3, header.height() - 3), kHeader);
    QVERIFY(has_colour(painted(*t.w->sg_fazh, 1, 2), Qt::blue));
    const QImage kill = painted(*t.w->sg_fazh, 1, 3);  // 01 came, 06 did not
    QVERIFY(has_colour(kill, Qt::red));
    // The right half of the cell holds 06, which did not come, so it must show black text.
    QVERIFY(
        has_colour(kill.copy(kill.width() / 2, 0, kill.width() / 2, kill.height()), Qt::black, 60));
    const QImage came = painted(*t.w->sg_fazh, 2, 3);  // 03 came, 08 did not
    // The leftmost eighth holds 03, which came in 2009002, so it is painted red and shows no
    // black.
    QVERIFY(!has_colour(came.copy(0, 0, came.width() / 8, came.height()), Qt::black, 60));
    // Row 3 is 2009003, drawn 07 09 12 28 33. Scheme 10 gives 33-30 = 03 there.
    QVERIFY(!has_colour(painted(*t.w->sg_fazh, 3, 4), Qt::red));  // 03 is not in 07 09 12 28 33
    // Only the draw column is blue; the serial and issue columns of the same row are not.
    for (int c : {0, 1})
        QVERIFY(!has_colour(painted(*t.w->sg_fazh, 1, c), Qt::blue, 60));
    QVERIFY(t.f.prompter.messages().isEmpty());
    screenshot(*t.w, QStringLiteral("scheme_synthesis_combination.png"));

    // A later start issue numbers its rows from 1 again.
    choose(t.w->cb_fazh_qsq, 3);
    // Index 3 is 2009004, leaving draws 2009004 to 2009006. With the header and the predict row
    // that makes 1+3+1 = 5 rows.
    QCOMPARE(t.w->fazh_model->rowCount(), 5);
    QCOMPARE(row_of(m, 1).mid(0, 2), (texts({"1", "2009004"})));
    // The widths the user picks.
    choose(t.w->cb_fazh_width, 2);
    choose(t.w->cb_fazh_lastwidth, 4);
    // Column 3 is a scheme column and column 5 the "方案组合" column. Each follows its own width
    // selector.
    QCOMPARE(t.w->sg_fazh->columnWidth(3), 100);
    QCOMPARE(t.w->sg_fazh->columnWidth(5), 200);
}

void SchemeSynthesisWindowTest::setDialogKeepsOneSchemeAndClosesWithOk() {
    // Built from an empty selection, the dialog starts with all ten schemes in use and none left
    // over.
    Tf_fazh_set d(SchemeSelection{});
    QCOMPARE(d.lb_using->count(), 10);
    QCOMPARE(d.lb_usable->count(), 0);
    d.show();
    use_schemes_3_and_10(d);
    QCOMPARE(d.selection().schemes, (std::vector<int>{3, 10}));
    screenshot(d, QStringLiteral("scheme_synthesis_set.png"));
    // Escape or the title bar's close keep the lists too.
    d.reject();
    // After reject(), result() still reads Accepted, so the caller takes the edited lists however
    // the dialog is closed.
    QCOMPARE(d.result(), static_cast<int>(QDialog::Accepted));
    // Taken out again, a scheme goes back in scheme order.
    d.lb_using->setCurrentRow(1);
    d.b_unuse->click();
    QCOMPARE(d.lb_usable->count(), 9);
    QCOMPARE(d.lb_usable->item(8)->text(), QStringLiteral("方案10"));
    QCOMPARE(d.selection().schemes, (std::vector<int>{3}));
}

void SchemeSynthesisWindowTest::kindSelectorsRefillTheCounts() {
    Window t;
    struct Case {
        int style;
        int counts;
        const char* heading;
    };
    // Each case switches the kind, then checks three things: how many counts the count list
    // offers, that the chosen count stays "5", and the heading of the draw column. The last case
    // returns to the first kind.
    for (const Case& c : {Case{1, 60, "蓝号"}, Case{2, 15, "红号"}, Case{0, 60, "红号"}}) {
        choose(t.w->cb_fazh_style, c.style);
        QCOMPARE(t.w->cb_fazh_gsgs->count(), c.counts);
        QCOMPARE(t.w->cb_fazh_gsgs->currentText(), QStringLiteral("5"));
        QCOMPARE(t.w->fazh_model->text(0, 2), QString::fromUtf8(c.heading));
    }
    // Returning to index 0 also brings the combination back to the red kill kind.
    QCOMPARE(t.w->combination()->kind, SchemeKind::hmsh);
    // No custom kill loaded: said, and back to "红码杀号"; "自定义指标过滤" wants that kind.
    choose(t.w->cb_fazh_style, 3);
    QCOMPARE(t.w->cb_fazh_style->currentText(), QStringLiteral("红码杀号"));
    t.w->b_fazh_selfzb->click();
    QCOMPARE(t.f.prompter.messages(), (QStringList{QString::fromUtf8(kSelfshNotLoadedMessage),
                                                   QString::fromUtf8(kChooseSelfshFirstMessage)}));

    // Opened from the custom page without a definition: the same message.
    Window custom({SchemeKind::selfsh, 0, {}});
    QCOMPARE(custom.f.prompter.messages(), QStringList{QString::fromUtf8(kSelfshNotLoadedMessage)});
    QCOMPARE(custom.w->cb_fazh_style->currentIndex(), 0);
    QCOMPARE(custom.w->cb_fabj_style->currentIndex(), 0);
    QCOMPARE(custom.w->cb_fazh_qsq->currentText(), QStringLiteral("2009001"));  // 50 back
}

void SchemeSynthesisWindowTest::comparisonOfOneIssue_data() {
    // issue is the index in cb_fabj_ycq: 0 to 5 are the six draws and 6 is "预测期". drawn is the
    // text expected in e_fabj_ycq. came holds the counts of listed values that came, per row, and
    // lists holds the kill lists.
    QTest::addColumn<int>("issue");
    QTest::addColumn<QString>("drawn");
    QTest::addColumn<QStringList>("came");
    QTest::addColumn<QStringList>("lists");
    QTest::newRow("predict") << 6 << QStringLiteral("尚未开奖") << texts({"未知", "未知", "未知"})
                             << texts({"", "", ""});
    QTest::newRow("2009001") << 0 << QStringLiteral("01 05 12 23 35 -02 11 ")
                             << texts({"1", "1", "2"}) << texts({"01 06 ", "05 ", "01 05 06 "});
    // Draw 10 11 20 21 31: scheme 3 lists 10 and 10+11 = 21, and both came (2). Scheme 10 lists
    // 31-30 = 01, which did not come (0). The union 01 10 21 has 2 that came.
    QTest::newRow("2009005") << 4 << QStringLiteral("10 11 20 21 31 -05 06 ")
                             << texts({"2", "0", "2"}) << texts({"10 21 ", "01 ", "01 10 21 "});
}

void SchemeSynthesisWindowTest::comparisonOfOneIssue() {
    QFETCH(int, issue);
    QFETCH(QString, drawn);
    QFETCH(QStringList, came);
    QFETCH(QStringList, lists);
    Window t;
    t.choose_schemes();
    // The issue list holds the six draws plus "预测期" (7 entries) and starts on "预测期", so that row
    // needs no choose.
    t.w->pc_fazh->setCurrentIndex(1);  // built on showing, for "预测期"
    QCOMPARE(t.w->cb_fabj_ycq->currentText(), QStringLiteral("预测期"));
    QCOMPARE(t.w->cb_fabj_ycq->count(), 7);
    if (issue != 6) choose(t.w->cb_fabj_ycq, issue);
    const SynthesisGridModel& m = *t.w->fabj_model;
    // One header row, the two schemes and "方案组合". The fifth column has an empty heading.
    QCOMPARE(m.rowCount(), 4);
    QCOMPARE(m.columnCount(), 5);
    QCOMPARE(row_of(m, 0), (texts({"方案", "杀号列表", "杀号个数", "杀错个数", ""})));
    const QStringList names = texts({"方案3", "方案10", "方案组合"});
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(m.text(r + 1, 0), names[r]);
        QCOMPARE(m.text(r + 1, 1), lists[r]);
        // Column 3 ("杀错个数") holds the count of listed values that came; column 2 is not checked.
        QCOMPARE(m.text(r + 1, 3), came[r]);
    }
    QCOMPARE(t.w->e_fabj_ycq->text(), drawn);
    // The indicator value stays empty for the red kill kind; the custom kind fills it (16 in the
    // pop-up test).
    QVERIFY(t.w->e_fabj_zbz->text().isEmpty());
    if (issue == 0) {
        // The combination list 01 05 06 of 2009001 holds 01 and 05, which came, so some of its
        // text is red.
        QVERIFY(has_colour(painted(*t.w->sg_fabj, 3, 1), Qt::red));
        screenshot(*t.w, QStringLiteral("scheme_synthesis_comparison.png"));
    }
    // The store keeps its six draws: no predict draw was added or left.
    QCOMPARE(t.f.ws.s_dm.record_count(), 6);
    QVERIFY(t.f.prompter.messages().isEmpty());
}

void SchemeSynthesisWindowTest::stoppedBuildKeepsTheGridAndFailuresAreSaid() {
    Window t;
    t.choose_schemes();
    const QStringList before = row_of(*t.w->fazh_model, 1);
    // Cancels each progress dialog as it appears, so the rebuild started by the list-order
    // selector stops before it replaces anything.
    t.w->progress_observer = [](QProgressDialog& p) { p.cancel(); };
    choose(t.w->cb_fazh_lbxs, 2);
    QCOMPARE(row_of(*t.w->fazh_model, 1), before);
    QCOMPARE(t.w->combination()->order, SchemeListOrder::regular);
    // The comparison page's list-order selector follows the change even though the build was
    // stopped.
    QCOMPARE(t.w->cb_fabj_lbxs->currentIndex(), 2);  // shared all the same

    // With the observer cleared, builds run to the end again.
    t.w->progress_observer = {};
    // The window reads this same SchemeSets, so the next build picks up the changed formula. Index
    // 9, slot 1 is named "方案10第2条".
    t.sets.hmsh.set_formula(9, 1, "z_num1/0");
    // The update builds with the order still held in the selector (index 2), so the stopped change
    // takes effect now.
    t.w->b_fazh_update->click();
    QCOMPARE(t.w->combination()->order, SchemeListOrder::commonest_first);
    QCOMPARE(t.f.prompter.messages(),
             QStringList{QStringLiteral("方案10第2条公式有误：除数不能为0")});
    // The sound formulas still fill the grid.
    QCOMPARE(t.w->fazh_model->text(1, 3), QStringLiteral("01 06 "));
}

void SchemeSynthesisWindowTest::popUpMenuOpensItAndHandsConditionsOver() {
    AppFixture f;
    six_draws(f);
    CustomKillDefinition d;
    d.indicator = "z_num1+z_num2";
    d.lower = 0;
    d.upper = 80;
    // Each custom formula is the (slot mod 5 + 1)th number plus the scheme index. Scheme index 0
    // adds 0, so its slots simply read the numbers.
    for (int scheme = 0; scheme < kSchemesPerKind; ++scheme)
        for (int slot = 0; slot < 10; ++slot)
            d.schemes.set_formula(
                scheme, slot,
                "z_num" + std::to_string(slot % 5 + 1) + "+" + std::to_string(scheme));
    d.schemes.set_formula(0, 0, "z_num1+z_num3");
    const std::filesystem::path file = f.dir() / "save" / "mine.scs";
    // The write must return no error text, or the load below would have nothing to read.
    QVERIFY(write_custom_kill_file(file, d).empty());
    Tf_main main(f.ctx);
    Tf_tdsh& w = *main.f_tdsh;
    w.FormShow();
    SchemePage& custom = *w.page(SchemeKind::selfsh);
    // Queues the file name for the prompter's file request, so b_load loads mine.scs.
    f.prompter.files << QString::fromStdString(file.string());
    custom.b_load->click();
    // Index 2 is 2009003, which the synthesis window then takes as its start issue.
    choose(custom.cb_qsq, 2);
    QCOMPARE(custom.pm->actions(), QList<QAction*>{custom.n_fazh});
    QCOMPARE(custom.n_fazh->text(), QStringLiteral("方案综合"));
    custom.n_fazh->trigger();

    Tf_fazh* s = w.synthesis_window();
    QVERIFY(s && s->isVisible());
    QCOMPARE(s->cb_fazh_style->currentText(), QStringLiteral("自定义杀号"));
    // The custom kind offers 100 counts, where the red kill kind offers 60.
    QCOMPARE(s->cb_fazh_gsgs->count(), 100);
    QCOMPARE(s->cb_fazh_qsq->currentText(), QStringLiteral("2009003"));
    QCOMPARE(s->e_fazh_zbm->text(), QStringLiteral("z_num1+z_num2"));
    QCOMPARE(s->e_fabj_zbm->text(), QStringLiteral("z_num1+z_num2"));
    // 2009003: the indicator 7+9 = 16.
    QCOMPARE(s->fazh_model->text(0, 2), QStringLiteral("指标"));
    QCOMPARE(s->fazh_model->text(1, 2), QStringLiteral("16"));
    // Scheme 1 on 07 09 12 28 33: 7+12, then 9, 12, 28, 33.
    QCOMPARE(s->fazh_model->text(1, 3), QStringLiteral("  9  12  19  28  33 "));
    QVERIFY(f.prompter.messages().isEmpty());
    screenshot(*s, QStringLiteral("scheme_synthesis_custom.png"));
    s->pc_fazh->setCurrentIndex(1);
    // Index 2 of the comparison issues is 2009003, so the indicator reads 7+9 = 16.
    choose(s->cb_fabj_ycq, 2);
    QCOMPARE(s->e_fabj_zbz->text(), QStringLiteral("16"));

    // "自定义指标过滤": the custom indicator's condition over 0..999, in "超强组号".
    when_modal<Tf_getchoiceextend_plus>([](Tf_getchoiceextend_plus& c) {
        // Ticks value 20 in the value dialog and accepts it, so 20 becomes the condition's only
        // value.
        c.set_checked(20, true);
        c.accept();
    });
    // Queues a "no" for the question that b_fabj_selfzb asks before it hands the condition over.
    f.prompter.answers = {Prompter::Answer::no};
    s->b_fabj_selfzb->click();
    QCOMPARE(main.f_zh->conditions().custom.entries().size(), std::size_t{1});
    QCOMPARE(main.f_zh->conditions().custom.entries()[0].formula, std::string("z_num1+z_num2"));
    // The condition handed over to "超强组号" is the custom indicator's formula with value 20.
    QCOMPARE(main.f_zh->conditions().custom.entries()[0].values, (ValueList{20}));
    // "自设条件过滤": the self-set condition dialog of "超强组号".
    answer_group<Tf_selfcond>({1, 2}, {1}, false);
    s->b_fazh_selfcond->click();
    QCOMPARE(main.f_zh->conditions().self_sets().size(), std::size_t{1});
    QVERIFY(f.prompter.messages().last().startsWith(QStringLiteral("过滤条件设置结果是：")));

    // From a page of another kind: "红码杀号" for the kinds it does not combine.
    s->close();
    // The window goes away only once events are processed after close, so QTRY_VERIFY polls for
    // it.
    QTRY_VERIFY(!w.synthesis_window());
    // Triggered from the hmsw page, the window opens with "红码杀号"; from the lmsh page it opens with
    // "蓝码杀号".
    w.page(SchemeKind::hmsw)->n_fazh->trigger();
    QCOMPARE(w.synthesis_window()->cb_fazh_style->currentText(), QStringLiteral("红码杀号"));
    w.synthesis_window()->close();
    w.page(SchemeKind::lmsh)->n_fazh->trigger();
    QCOMPARE(w.synthesis_window()->cb_fazh_style->currentText(), QStringLiteral("蓝码杀号"));
    w.synthesis_window()->close();
}

void SchemeSynthesisWindowTest::withoutTheFilterWindowTheButtonsSaySo() {
    CustomKillDefinition d;
    d.indicator = "z_num1";
    d.file = "mine.scs";
    for (int scheme = 0; scheme < kSchemesPerKind; ++scheme)
        for (int slot = 0; slot < 5; ++slot)
            d.schemes.set_formula(scheme, slot, "z_num2");
    // Built with a loaded definition but outside Tf_main, the window has no "超强组号" window to hand
    // conditions to.
    Window t({SchemeKind::selfsh, 0, d});
    t.w->b_fazh_selfcond->click();
    t.w->b_fazh_selfzb->click();
    QCOMPARE(t.f.prompter.messages().size(), 2);
    // Both buttons report the same message, and that message names "超强组号".
    QCOMPARE(t.f.prompter.messages()[0], t.f.prompter.messages()[1]);
    QVERIFY(t.f.prompter.messages()[0].contains(QStringLiteral("超强组号")));
}

QTEST_MAIN(SchemeSynthesisWindowTest)
#include "test_scheme_synthesis_window.moc"
