// The formula search, scheme optimisation and collection windows through their controls and
// through the buttons of the scheme pages that open them.
#include <QDir>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "engine/data/number_text.h"
#include "engine/schemes/formula_search.h"
#include "engine/schemes/scheme_files.h"
#include "engine/schemes/scheme_run.h"
#include "engine/schemes/scheme_synthesis.h"
#include "gui/schemes/banker_kill_window.h"
#include "gui/schemes/formula_collection_window.h"
#include "gui/schemes/formula_search_window.h"
#include "gui/schemes/scheme_optimise_window.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/scheme_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// Lets each test build its fixture with a bare `Window t;`; the 1400 is passed straight to the
// SchemeWindow constructor, and the tests reach the fixture through `t.f` and the main window
// through `t.w`.
struct Window : SchemeWindow {
    Window() : SchemeWindow(1400) {}
};

// Whether the window's worker threads have all ended.
bool idle_threads(const QWidget& w) {
    // findChildren searches all descendants, not just direct children, so this holds only once no
    // SearchWorker object is left anywhere under `w`. The stop tests poll it after `running()` has
    // already turned false, because the worker may outlive the stop.
    return w.findChildren<SearchWorker*>().isEmpty();
}

// A banker band no formula reaches over 50 draws: right in every one of them.
void impossible_band(Tf_searchgs& w) {
    // Lower and upper bound both 100, so the search has no early finish and keeps trying until the
    // test stops it.
    w.e_mbzql->setText(QStringLiteral("100"));
    w.e_mbzqlto->setText(QStringLiteral("100"));
}

// The accuracy a scheme run gives one formula over the draws from `from` to the last.
std::string run_accuracy(const AppFixture& f, SchemeKind kind, const std::string& formula,
                         std::int32_t from) {
    // Builds an independent run of the engine over the same history, so the test can check the
    // window's reported accuracy against it rather than against the window itself.
    SchemeRunInput input;
    input.kind = kind;
    set_scheme_history(input, f.ws.s_dm.view());
    input.formulas = {formula};
    // Turns an issue number into an offset counted from the first issue, `scheme_issue(0)`, which
    // is what `start` takes.
    input.start = from - scheme_issue(0);
    const std::optional<SchemeRun> run = run_scheme(input, f.ws.indicator_context());
    // An empty string on a failed run makes the caller's QCOMPARE fail instead of dereferencing an
    // empty optional.
    if (!run) return {};
    // Index 0 because exactly one formula was passed in.
    return search_accuracy_text(run->right_counts[0], run->draws);
}

}  // namespace

// Each slot builds its own fixture and windows, so no state carries from one test to the next.
class FormulaSearchWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void searchWindowControls();
    void searchAnswersWhileRunningAndStopsAtOnce();
    void badSettingsStartNothing();
    void foundFormulaGoesIntoTheEdit();
    void singleSearchHidesTheSchemeLimits();
    void optimiseWritesTheSchemeFile();
    void optimiseWritesTheCustomKillFile();
    void failedWriteKeepsTheFormulas();
    void optimiseStopKeepsWhatWasGenerated();
    void customPageNeedsADefinition();
    void collectionSavesAndLoads();
    void screenshots();
};

void FormulaSearchWindowsTest::searchWindowControls() {
    Window t;
    Tf_searchgs w(t.f.ctx, SchemeKind::hmsh, {});
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("公式搜索"));
    // The indicator list holds 78 entries, from z_num1 first to xc51 last, and starts on z_hw.
    // Only the text before the first space is compared, so the rest of each item may change
    // freely.
    QCOMPARE(w.cb_gszb->count(), 78);
    QCOMPARE(w.cb_gszb->currentText().section(QLatin1Char(' '), 0, 0), QStringLiteral("z_hw"));
    QCOMPARE(w.cb_gszb->itemText(0).section(QLatin1Char(' '), 0, 0), QStringLiteral("z_num1"));
    QCOMPARE(w.cb_gszb->itemText(77).section(QLatin1Char(' '), 0, 0), QStringLiteral("xc51"));
    const QList<std::pair<QLineEdit*, const char*>> defaults = {{w.e_hsqs, "6"},
                                                                {w.e_qzfrom, "1"},
                                                                {w.e_qzto, "10"},
                                                                {w.e_mbzql, "80"},
                                                                {w.e_mbzqlto, "100"}};
    for (const auto& [edit, text] : defaults)
        QCOMPARE(edit->text(), QString::fromLatin1(text));
    // The default range covers the last 50 issues: from `scheme_issue(kSchemeDraws - 49)` to
    // `scheme_issue(kSchemeDraws)` inclusive.
    QCOMPARE(w.cb_ssfw_from->count(), kSchemeDraws);
    QCOMPARE(w.cb_ssfw_from->currentText(), QString::number(scheme_issue(kSchemeDraws - 49)));
    QCOMPARE(w.cb_ssfw_to->currentText(), QString::number(scheme_issue(kSchemeDraws)));
    // The run-length limit is off by default, and its combo stays disabled until the check box is
    // ticked. The combo offers 20 values and starts on "3".
    QVERIFY(!w.cb_contwrong->isChecked() && !w.combo_contwrong->isEnabled());
    QCOMPARE(w.combo_contwrong->count(), 20);
    QCOMPARE(w.combo_contwrong->currentText(), QStringLiteral("3"));
    w.cb_contwrong->click();
    QVERIFY(w.combo_contwrong->isEnabled());
    QVERIFY(w.cb_quick->isChecked());
    QCOMPARE(w.b_beginss->text(), QStringLiteral("开始搜索"));
    // The accuracy and run-length result fields are output only.
    QVERIFY(w.e_xdzql->isReadOnly() && w.e_contwrong->isReadOnly());

    // The opener's start issue is offered when it is stored.
    Tf_searchgs from(t.f.ctx, SchemeKind::hmsh, {}, scheme_issue(12));
    from.show();
    QCOMPARE(from.cb_ssfw_from->currentText(), QString::number(scheme_issue(12)));
}

void FormulaSearchWindowsTest::searchAnswersWhileRunningAndStopsAtOnce() {
    Window t;
    Tf_searchgs w(t.f.ctx, SchemeKind::hmtd, {});
    w.show();
    impossible_band(w);
    w.cb_quick->setChecked(false);  // slow trials: a stop must not wait for a batch of them
    w.b_beginss->click();
    // The running state, title and button text must change synchronously inside the click, before
    // any worker result arrives.
    QVERIFY(w.running());
    QCOMPARE(w.windowTitle(), QStringLiteral("正在搜索中，请稍候"));
    QCOMPARE(w.b_beginss->text(), QStringLiteral("停止搜索"));
    // Settings that define the search are locked while it runs. The trial range and the quick box
    // below stay editable, so those may change mid-search.
    for (QWidget* off : std::initializer_list<QWidget*>{w.cb_gszb, w.e_hsqs, w.e_mbzql, w.e_mbzqlto,
                                                        w.cb_ssfw_from, w.cb_ssfw_to,
                                                        w.cb_contwrong, w.b_ok, w.b_cancel})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    for (QWidget* on : std::initializer_list<QWidget*>{w.e_qzfrom, w.e_qzto, w.cb_quick})
        QVERIFY2(on->isEnabled(), qPrintable(on->objectName()));

    // The window's own events come through while the worker tries formulas.
    bool answered = false;
    // A 20 ms timer on the window fires only if its event loop is not blocked by the search;
    // QTRY_VERIFY spins the loop while it waits.
    QTimer::singleShot(20, &w, [&answered] { answered = true; });
    QTRY_VERIFY(answered);
    // Waits up to 20 s for the trial counter to move off zero, which proves progress reports reach
    // the GUI thread.
    QTRY_VERIFY_WITH_TIMEOUT(w.l_trials->text() != QStringLiteral("已试公式0个"), 20000);
    QVERIFY(w.l_trials->text().startsWith(QStringLiteral("已试公式")));

    // The second click on the same button stops the search. The checks that follow run
    // immediately, so the stop may not wait for the worker.
    w.b_beginss->click();
    QVERIFY(!w.running());
    QCOMPARE(w.windowTitle(), QStringLiteral("公式搜索"));
    QCOMPARE(w.b_beginss->text(), QStringLiteral("开始搜索"));
    QVERIFY(w.cb_gszb->isEnabled() && w.b_ok->isEnabled() && w.b_cancel->isEnabled());
    // The impossible band means no formula was found, so the result edit stays empty after the
    // stop.
    QVERIFY(w.e_ssgs->text().isEmpty());
    // The worker object must disappear within 3 s of the stop.
    QTRY_VERIFY_WITH_TIMEOUT(idle_threads(w), 3000);
    QVERIFY(t.f.prompter.shown.isEmpty());
}

void FormulaSearchWindowsTest::badSettingsStartNothing() {
    Window t;
    struct Case {
        const char* edit;
        const char* text;
        QString message;
    };
    // Each case breaks one setting. Whitespace-only input is reported as the empty string, so
    // input is trimmed before parsing. A start of 11 is past the default end of 10, and -1 is out
    // of range too. A lower band of 90 lies above the 85 that every case sets as the upper bound.
    const QList<Case> cases = {
        {"e_hsqs", "abc", QString::fromStdString(not_a_number_message("abc"))},
        {"e_qzto", "1.5", QString::fromStdString(not_a_number_message("1.5"))},
        {"e_mbzql", "  ", QString::fromStdString(not_a_number_message(""))},
        {"e_qzfrom", "11", QString::fromUtf8(kSearchRangeMessage)},
        {"e_qzfrom", "-1", QString::fromUtf8(kSearchRangeMessage)},
        {"e_mbzql", "90", QString::fromUtf8(kSearchBandMessage)},
    };
    for (const Case& c : cases) {
        Tf_searchgs w(t.f.ctx, SchemeKind::hmsh, {});
        w.show();
        // Setting the upper band to 85 for every case keeps the default lower bound of 80 valid,
        // so only the "90" case trips the band check.
        w.e_mbzqlto->setText(QStringLiteral("85"));
        // The lookup is by object name, so each edit's objectName must equal its member name.
        w.findChild<QLineEdit*>(QString::fromLatin1(c.edit))->setText(QString::fromUtf8(c.text));
        // Clearing first means exactly one message counts per click, and no more.
        t.f.prompter.shown.clear();
        w.b_beginss->click();
        QCOMPARE(t.f.prompter.messages(), QStringList{c.message});
        QVERIFY(!w.running());
        QCOMPARE(w.windowTitle(), QStringLiteral("公式搜索"));
        QVERIFY(idle_threads(w));
    }
    // A custom indicator that cannot be evaluated stops the search before it starts.
    Tf_searchgs broken(t.f.ctx, SchemeKind::selfsh, "z_num1+");
    broken.show();
    t.f.prompter.shown.clear();
    broken.b_beginss->click();
    QCOMPARE(t.f.prompter.messages().size(), 1);
    QVERIFY(t.f.prompter.messages()[0].startsWith(QStringLiteral("公式有误:")));
    QVERIFY(!broken.running());

    // The optimise window validates the same way; a non-numeric entry blocks the start and leaves
    // its idle title.
    Tf_scfa o(t.f.ctx, Tf_scfa::Mode::optimise, SchemeKind::hmsh, {}, 5);
    o.show();
    o.e_hsqs->setText(QStringLiteral("six"));
    t.f.prompter.shown.clear();
    o.b_beginsc->click();
    QCOMPARE(t.f.prompter.messages(),
             QStringList{QString::fromStdString(not_a_number_message("six"))});
    QVERIFY(!o.running());
    QCOMPARE(o.windowTitle(), QStringLiteral("优化方案"));
}

void FormulaSearchWindowsTest::foundFormulaGoesIntoTheEdit() {
    Window t;
    SchemePage& p = t.show_page(SchemeKind::hmsh);
    // Index 40 on the page's start combo makes the search window open at `scheme_issue(41)`, as
    // checked on the first line of the callback.
    choose(p.cb_qsq, 40);
    const std::int32_t from = scheme_issue(41);
    QString found;
    QString accuracy;
    // The callback is set up before the page button is clicked, because the window is modal and
    // the click returns only after it closes. `found` and `accuracy` are read after that click.
    when_modal<Tf_searchgs>([&](Tf_searchgs& w) {
        QCOMPARE(w.cb_ssfw_from->currentText(), QString::number(from));
        w.e_mbzql->setText(QStringLiteral("60"));
        w.cb_contwrong->click();
        // The accepted results of 0 to 2 below show this choice caps the worst losing run at 2.
        choose(w.combo_contwrong, 1);
        w.b_beginss->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.running(), 20000);
        QCOMPARE(w.windowTitle(), QStringLiteral("公式搜索"));
        found = w.e_ssgs->text();
        accuracy = w.e_xdzql->text();
        // Found formulas share a fixed outer shape ending in ")%10+1" and contain a "*[-6]z_hw)"
        // term.
        QVERIFY(found.endsWith(QStringLiteral(")%10+1")));
        QVERIFY(found.contains(QStringLiteral("*[-6]z_hw)")));
        const QString run = w.e_contwrong->text();
        QVERIFY(run == QStringLiteral("实际最大连错：0") ||
                run == QStringLiteral("实际最大连错：1") ||
                run == QStringLiteral("实际最大连错：2"));
        w.b_ok->click();
    });
    p.b_ygsss->click();
    QVERIFY(!found.isEmpty());
    QCOMPARE(p.e_formula->text(), found);
    // The scheme run of the page agrees with what the search reported.
    QCOMPARE(accuracy.toStdString(),
             run_accuracy(t.f, SchemeKind::hmsh, found.toStdString(), from));
    QVERIFY(accuracy.toDouble() >= 60.0);
    // Nothing is stored before "确认修改".
    QCOMPARE(t.w->sets().hmsh.formula(0, 0), std::string(kDefaultSchemeFormula));
    QVERIFY(t.f.prompter.shown.isEmpty());
}

void FormulaSearchWindowsTest::singleSearchHidesTheSchemeLimits() {
    Window t;
    SchemePage& p = t.show_page(SchemeKind::hmtd);
    QString taken;
    when_modal<Tf_scfa>([&](Tf_scfa& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("单个公式搜索"));
        QCOMPARE(w.formula_count(), 1);
        // In single mode the scheme-limit group and progress bar are hidden but the run-length box
        // stays. OK stays disabled until a result exists.
        QVERIFY(!w.scheme_limits->isVisible() && !w.pb->isVisible());
        QVERIFY(w.cb_contwrong->isVisible());
        QVERIFY(!w.b_ok->isEnabled());
        QVERIFY(w.rb_sssc->isChecked());
        // Random generation disables the band edits, so they cannot block this run.
        w.rb_randsc->click();
        QVERIFY(!w.e_mbzqlfrom->isEnabled() && !w.e_mbzqlto->isEnabled());
        w.b_beginsc->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.running(), 20000);
        QCOMPARE(w.windowTitle(), QStringLiteral("搜索完毕"));
        QCOMPARE(w.sg_gs->rowCount(), 1);
        QVERIFY(w.b_ok->isEnabled());
        // Column 1 of the result table holds the formula text.
        taken = w.sg_gs->item(0, 1)->text();
        w.b_ok->click();
    });
    p.b_gsss->click();
    QVERIFY(taken.endsWith(QStringLiteral(")%10+1")));
    QCOMPARE(p.e_formula->text(), taken);
}

void FormulaSearchWindowsTest::optimiseWritesTheSchemeFile() {
    Window t;
    SchemePage& p = t.show_page(SchemeKind::hmsh);
    // Slot index 1 and a count index of 2 give an optimise window for three formulas (index plus
    // one), with a progress maximum of 3.
    choose(p.cb_fa, 1);  // "方案二"
    choose(p.cb_gsgs, 2);
    std::vector<std::string> generated;
    when_modal<Tf_scfa>([&](Tf_scfa& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("优化方案"));
        QCOMPARE(w.formula_count(), 3);
        QVERIFY(w.scheme_limits->isVisible() && w.pb->isVisible());
        QCOMPARE(w.pb->maximum(), 3);
        w.e_mbzqlfrom->setText(QStringLiteral("70"));
        w.cb_wronggs_per_qs->click();
        choose(w.combo_wronggs_per_qs, 1);
        w.b_beginsc->click();
        // The busy title and the stop label appear within the click itself.
        QCOMPARE(w.windowTitle(), QStringLiteral("正在生成中，请稍候"));
        QCOMPARE(w.b_beginsc->text(), QStringLiteral("停止生成"));
        QVERIFY(!w.cb_gszb->isEnabled() && !w.b_ok->isEnabled() && !w.b_cancel->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!w.running(), 30000);
        QCOMPARE(w.windowTitle(), QStringLiteral("搜索完毕"));
        QCOMPARE(w.b_beginsc->text(), QStringLiteral("开始生成"));
        QCOMPARE(w.pb->value(), 3);
        QCOMPARE(w.sg_gs->rowCount(), 3);
        generated = w.formulas();
        for (int r = 0; r < 3; ++r)
            QVERIFY(w.sg_gs->item(r, 2)->text().chopped(1).toDouble() >= 70.0);
        QVERIFY(w.b_ok->isEnabled());
        w.b_ok->click();
    });
    p.b_yhfa->click();
    QCOMPARE(generated.size(), std::size_t{3});
    const std::vector<std::string> lines =
        file_lines(t.f.dir() / scheme_file_name(SchemeKind::hmsh, 0));
    QCOMPARE(lines.size(), std::size_t{600});
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(lines[static_cast<std::size_t>(60 + i)], generated[static_cast<std::size_t>(i)]);
        QCOMPARE(t.w->sets().hmsh.formula(1, i), generated[static_cast<std::size_t>(i)]);
    }
    QCOMPARE(lines[63], std::string(kDefaultSchemeFormula));
    QCOMPARE(lines[0], std::string(kDefaultSchemeFormula));
    // The page shows slot 1 and its analysis ran over the new formulas.
    QCOMPARE(p.e_formula->text().toStdString(), generated[0]);
    // OK both stores the formulas and reruns the page's analysis with exactly the generated list.
    QVERIFY(p.run().has_value());
    QCOMPARE(p.run()->formulas, generated);
    QVERIFY(t.f.prompter.shown.isEmpty());
}

void FormulaSearchWindowsTest::optimiseWritesTheCustomKillFile() {
    Window t;
    CustomKillDefinition d;
    d.indicator = "z_num1+z_num2";
    d.lower = 0;
    d.upper = 80;
    const std::filesystem::path file = t.f.dir() / "save" / "mine.scs";
    // An empty return means the write succeeded. The file is then loaded through the prompter's
    // queued file name at the load click.
    QVERIFY(write_custom_kill_file(file, d).empty());
    SchemePage& p = t.show_page(SchemeKind::selfsh);
    t.f.prompter.files << QString::fromStdString(file.string());
    p.b_load->click();
    // Count index 3 gives four formulas, following the same index-plus-one rule as the built-in
    // pages.
    choose(p.cb_gsgs, 3);
    std::vector<std::string> generated;
    when_modal<Tf_scfa>([&](Tf_scfa& w) {
        QCOMPARE(w.formula_count(), 4);
        w.rb_randsc->click();
        w.b_beginsc->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.running(), 20000);
        generated = w.formulas();
        w.b_ok->click();
    });
    p.b_yhfa->click();
    QCOMPARE(generated.size(), std::size_t{4});
    const CustomKillRead read = read_custom_kill_file(file);
    QVERIFY(read.definition.has_value());
    QCOMPARE(read.definition->indicator, d.indicator);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(read.definition->schemes.formula(0, i), generated[static_cast<std::size_t>(i)]);
    // Only four formulas are written into slot 0 of the custom file; the fifth position reads back
    // empty.
    QCOMPARE(read.definition->schemes.formula(0, 4), std::string());
    QCOMPARE(p.definition().schemes.formula(0, 3), generated[3]);
    QVERIFY(p.run().has_value());
}

void FormulaSearchWindowsTest::failedWriteKeepsTheFormulas() {
    Window t;
    // A folder where the scheme file should be: the write fails.
    const std::filesystem::path file = t.f.dir() / scheme_file_name(SchemeKind::hmtd, 0);
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "in-the-way");
    SchemePage& p = t.show_page(SchemeKind::hmtd);
    std::vector<std::string> generated;
    when_modal<Tf_scfa>([&](Tf_scfa& w) {
        w.rb_randsc->click();
        w.b_beginsc->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.running(), 20000);
        generated = w.formulas();
        w.b_ok->click();
    });
    p.b_yhfa->click();
    // With no choice made on the page, the hmtd optimise run makes five formulas.
    QCOMPARE(generated.size(), std::size_t{5});
    QCOMPARE(t.f.prompter.messages().size(), 1);
    QVERIFY(t.f.prompter.messages()[0].startsWith(QStringLiteral("无法保存方案文件")));
    // After the single "无法保存方案文件" message, the in-memory sets still hold the new formulas and the
    // directory is left in place.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(t.w->sets().hmtd.formula(0, i), generated[static_cast<std::size_t>(i)]);
    QVERIFY(std::filesystem::is_directory(file));
}

void FormulaSearchWindowsTest::optimiseStopKeepsWhatWasGenerated() {
    Window t;
    Tf_scfa w(t.f.ctx, Tf_scfa::Mode::optimise, SchemeKind::hmtd, {}, 5);
    w.show();
    // A lower band of 100 with slow trials keeps the run going until the stop below.
    w.e_mbzqlfrom->setText(QStringLiteral("100"));
    w.cb_quick->setChecked(false);
    w.b_beginsc->click();
    QVERIFY(w.running());
    QTRY_VERIFY_WITH_TIMEOUT(w.l_trials->text() != QStringLiteral("已试公式0个"), 20000);
    w.b_beginsc->click();
    QVERIFY(!w.running());
    // A stopped optimise run shows the same finished title as a completed one. OK stays disabled
    // because no row met the band.
    QCOMPARE(w.windowTitle(), QStringLiteral("搜索完毕"));
    QCOMPARE(w.b_beginsc->text(), QStringLiteral("开始生成"));
    QVERIFY(w.cb_gszb->isEnabled() && w.b_cancel->isEnabled());
    QVERIFY(!w.b_ok->isEnabled());
    QCOMPARE(w.sg_gs->rowCount(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(idle_threads(w), 3000);
}

void FormulaSearchWindowsTest::customPageNeedsADefinition() {
    Window t;
    SchemePage& p = t.show_page(SchemeKind::selfsh);
    // A window that opened anyway is closed again, so the test ends and fails.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    guard.start(50);
    // Each of the three buttons must refuse with the not-loaded message alone while no custom
    // definition is loaded.
    for (QPushButton* b : {p.b_gsss, p.b_ygsss, p.b_yhfa}) {
        t.f.prompter.shown.clear();
        b->click();
        QCOMPARE(t.f.prompter.messages(), QStringList{QString::fromUtf8(kSelfshNotLoadedMessage)});
    }
}

void FormulaSearchWindowsTest::collectionSavesAndLoads() {
    Window t;
    SchemePage& p = t.show_page(SchemeKind::hmsh);
    p.e_formula->setText(QStringLiteral("  z_num1+3 "));
    // The collect buttons of two pages feed one shared, non-modal collection window. The text is
    // trimmed, so "  z_num1+3 " becomes "z_num1+3", and the hmtd page contributes its shown
    // "[-1]z_hw".
    p.b_sjgs->click();
    t.show_page(SchemeKind::hmtd).b_sjgs->click();
    auto* c = t.w->findChild<Tf_collectgs*>();
    QVERIFY(c != nullptr);
    QCOMPARE(t.w->findChildren<Tf_collectgs*>().size(), 1);
    QVERIFY(c->isVisible() && !c->isModal());
    QCOMPARE(c->formulas(), (QStringList{QStringLiteral("z_num1+3"), QStringLiteral("[-1]z_hw")}));
    QCOMPARE(c->windowTitle(), QStringLiteral("已收集公式2条"));

    c->e_add->setText(QStringLiteral(" z_hw%10 "));
    // Adding trims the entry, clears the edit and updates the count in the title.
    c->b_add->click();
    QVERIFY(c->e_add->text().isEmpty());
    QCOMPARE(c->windowTitle(), QStringLiteral("已收集公式3条"));
    c->l_gs->clearSelection();
    c->l_gs->setCurrentItem(nullptr);
    // With no current item, modify only prompts.
    c->b_modify->click();
    QCOMPARE(t.f.prompter.messages(),
             QStringList{QStringLiteral("请先选中上面列表要修改的公式项")});
    // Clicking an item copies its text into the edit, ready for modify to replace that row.
    QTest::mouseClick(c->l_gs->viewport(), Qt::LeftButton, {},
                      c->l_gs->visualItemRect(c->l_gs->item(1)).center());
    QCOMPARE(c->e_add->text(), QStringLiteral("[-1]z_hw"));
    c->e_add->setText(QStringLiteral("[-2]z_hw"));
    c->b_modify->click();
    QCOMPARE(c->formulas()[1], QStringLiteral("[-2]z_hw"));
    c->e_add->clear();
    // The list is now {"z_num1+3", "[-2]z_hw", "z_hw%10", ""}.
    c->b_add->click();  // an empty line is an item too, as the file keeps it

    const QStringList kept = c->formulas();
    const QString chosen = QString::fromStdString((t.f.dir() / "save" / "mine").string());
    t.f.prompter.files << chosen;
    t.f.prompter.shown.clear();
    // Save asks through the prompter with this title and filter, and appends ".txt" to the chosen
    // "mine".
    c->b_save->click();
    QCOMPARE(t.f.prompter.shown.size(), 1);
    QCOMPARE(t.f.prompter.shown[0].kind, QStringLiteral("save"));
    QCOMPARE(t.f.prompter.shown[0].title, QStringLiteral("保存公式集"));
    QCOMPARE(t.f.prompter.shown[0].text, QStringLiteral("公式集文件(*.txt)|*.txt"));
    QVERIFY(std::filesystem::exists(t.f.dir() / "save" / "mine.txt"));

    c->b_clear->click();
    QCOMPARE(c->windowTitle(), QStringLiteral("已收集公式0条"));
    // Loading the saved file restores all four items, the empty one included.
    t.f.prompter.files << chosen + QStringLiteral(".txt");
    t.f.prompter.shown.clear();
    c->b_load->click();
    QCOMPARE(t.f.prompter.shown[0].title, QStringLiteral(" 打开公式集文件"));
    QCOMPARE(c->formulas(), kept);
    QCOMPARE(c->windowTitle(), QStringLiteral("已收集公式4条"));

    // A file that cannot be read is said and loses nothing.
    t.f.prompter.files << chosen + QStringLiteral("-gone.txt");
    t.f.prompter.shown.clear();
    c->b_load->click();
    QCOMPARE(t.f.prompter.messages().size(), 1);
    QCOMPARE(c->formulas(), kept);

    c->l_gs->clearSelection();
    c->l_gs->item(0)->setSelected(true);
    c->l_gs->item(2)->setSelected(true);
    // Deleting selected rows 0 and 2 of the four leaves rows 1 and 3: "[-2]z_hw" and the empty
    // item.
    c->b_delete->click();
    QCOMPARE(c->formulas(), (QStringList{QStringLiteral("[-2]z_hw"), QString()}));
    QCOMPARE(c->windowTitle(), QStringLiteral("已收集公式2条"));
}

void FormulaSearchWindowsTest::screenshots() {
    Window t;
    SchemePage& p = t.show_page(SchemeKind::hmsh);
    // Runs the page's analysis so the screenshot shows results; processEvents lets pending paints
    // finish first.
    p.b_start->click();
    QApplication::processEvents();
    screenshot(*t.w, QStringLiteral("formula_search_scheme_page.png"));

    Tf_searchgs s(t.f.ctx, SchemeKind::hmsh, {});
    s.show();
    s.e_mbzql->setText(QStringLiteral("70"));
    s.cb_contwrong->click();
    s.b_beginss->click();
    QTRY_VERIFY_WITH_TIMEOUT(!s.running(), 20000);
    QApplication::processEvents();
    screenshot(s, QStringLiteral("formula_search_searchgs.png"));

    Tf_scfa o(t.f.ctx, Tf_scfa::Mode::optimise, SchemeKind::hmsh, {}, 5);
    o.show();
    o.e_mbzqlfrom->setText(QStringLiteral("70"));
    o.cb_contwrong->click();
    o.b_beginsc->click();
    QTRY_VERIFY_WITH_TIMEOUT(!o.running(), 30000);
    QApplication::processEvents();
    screenshot(o, QStringLiteral("formula_search_scfa_optimise.png"));

    Tf_scfa one(t.f.ctx, Tf_scfa::Mode::single, SchemeKind::hmsh, {}, 1);
    one.show();
    QApplication::processEvents();
    screenshot(one, QStringLiteral("formula_search_scfa_single.png"));

    // Fills the collection window through the page's collect button with the optimise results, so
    // its screenshot shows real formulas.
    for (const std::string& f : o.formulas()) {
        p.e_formula->setText(QString::fromStdString(f));
        p.b_sjgs->click();
    }
    auto* c = t.w->findChild<Tf_collectgs*>();
    QVERIFY(c != nullptr);
    QApplication::processEvents();
    screenshot(*c, QStringLiteral("formula_search_collectgs.png"));
    QVERIFY(t.f.prompter.shown.isEmpty());
}

// QTEST_MAIN creates the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FormulaSearchWindowsTest)
#include "test_formula_search_windows.moc"
