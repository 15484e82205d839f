// "过滤助手" of every value dialog and group dialog of the combination window on the real
// history: each asks for its own indicator over its own range, in a window over the dialog.
#include <QStatusBar>

#include "engine/analysis/helper_series.h"
#include "engine/filter/condition_slots.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/filter/group_dialogs.h"
#include "gui/filter/list_condition_page.h"
#include "gui/filter/value_list_dialog.h"
#include "gui/main/main_window.h"
#include "tests/gui/support/combination_steps.h"
#include "tests/gui/support/recording_opener.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// The shipped database is copied into the fixture's directory; with one_special the first style
// gets a single special number (fhgs 1) labelled 蓝号, which the blue-row test needs.
void open_real_history(AppFixture& f, bool one_special = false) {
    std::filesystem::copy(DUZUVAD_SHIPPED_DIR "/database", f.dir() / "database",
                          std::filesystem::copy_options::recursive);
    if (one_special) {
        TypeTable t = AppFixture::shipped_types();
        t.cpstyles[0].fhgs = 1;
        t.cpstyles[0].spec_label = "蓝号";
        f.write_types(t);
    }
    QVERIFY(f.ws.open());
}

// The helper button is found by its caption among all descendants; qFatal ends the whole test run
// rather than failing one test.
QPushButton* helper_button(QWidget& d) {
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("过滤助手")) return b;
    qFatal("no filter helper");
}

// The dialog press_helper last worked on, while it was open.
const QWidget* g_dialog = nullptr;

// On the next modal dialog D: `prepare`, then "过滤助手", then `check`; then cancels the dialog.
template <typename D>
void press_helper(const std::function<void(D&)>& prepare = {},
                  const std::function<void(D&)>& check = {}) {
    // The timer has no context object and fires on the next turn of the event loop, which is the
    // loop of the modal dialog opened by the click that follows, so press_helper must be called
    // before that click; prepare and check are copied in because press_helper returns long before
    // the timer fires.
    QTimer::singleShot(0, [prepare, check] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        QVERIFY(d);
        if (prepare) prepare(*d);
        QVERIFY(d->isModal());
        // g_dialog is set before the helper is pressed, so expect can compare it with the parent
        // the helper window was given.
        g_dialog = d;
        helper_button(*d)->click();
        if (check) check(*d);
        // Rejecting the dialog ends its modal loop, so the click that opened it returns to the
        // test.
        d->reject();
    });
}

// A string_view need not end in a zero byte, so its size is passed explicitly; the full-width
// suffix "（过滤助手）" marks every helper caption.
QString caption_of(std::string_view caption) {
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())) +
           QStringLiteral("（过滤助手）");
}

using Analysed = RecordingOpener::Analysed;

// Only the newest request is checked, so each expect must follow exactly one helper press.
void expect(const RecordingOpener& opener, const QString& expression, const QString& caption,
            int from, int to) {
    QVERIFY(!opener.analysed.isEmpty());
    const Analysed& a = opener.analysed.back();
    QCOMPARE(a.expression, expression);
    QCOMPARE(a.caption, caption);
    QCOMPARE(a.range, std::optional<AnalysisOpener::Range>({from, to}));
    QCOMPARE(a.over, g_dialog);
}

}  // namespace

class FilterHelpersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valueDialogsAskForTheirIndicator();
    void groupDialogsShowTheirCounts();
    void blueRowsAskForTheSpecialNumber();
    void helperWindowStandsOverTheDialog();
};

void FilterHelpersTest::valueDialogsAskForTheirIndicator() {
    AppFixture f;
    open_real_history(f);
    RecordingOpener opener;
    f.ctx.analysis = &opener;
    Tf_zh w(f.ctx);
    const CurrentType& cur = f.ws.cur;

    // Condition rows: the cells (和值 15..165) and the check list (和值遗漏 0..700).
    const ConditionSlot* sum = main_condition_slot(25);
    control<QCheckBox>(w, "cb_hmhz")->click();
    press_helper<Tf_getchoiceextend>();
    control<QPushButton>(w, "b_hmhz")->click();
    expect(opener, QStringLiteral("z_hz"), caption_of(sum->caption), 15, 165);
    const ConditionSlot* omission = main_condition_slot(131);
    control<QCheckBox>(w, "cb_hzyl")->click();
    press_helper<Tf_getchoiceextend_plus>();
    control<QPushButton>(w, "b_hzyl")->click();
    expect(opener, QString::fromUtf8(omission->code), caption_of(omission->caption), 0, 700);

    // The back page: 副区和值 over its own offered range.
    const BackSlot* back = back_slot(5);
    control<QCheckBox>(*w.ts_fq, "cb_f_hz")->click();
    press_helper<Tf_getchoiceextend>();
    control<QPushButton>(*w.ts_fq, "b_f_hz")->click();
    // The back range comes from the slot's from/to tables for the current main count, special top
    // and special bottom, so the expectation follows the type table instead of fixed numbers.
    expect(opener, QStringLiteral("f_hz"), caption_of(back->label),
           back->from.at(cur.cur_zhgs, cur.cur_spec_to, cur.cur_spec_from),
           back->to.at(cur.cur_zhgs, cur.cur_spec_to, cur.cur_spec_from));

    // Custom lists: the typed formula over 0..1000, and the hand-over from the analysis windows
    // over the range it brings.
    w.page_selfzb->e_formula->setText(QStringLiteral("z_hz%7"));
    press_helper<Tf_getchoiceextend_plus>();
    w.page_selfzb->b_values->click();
    expect(opener, QStringLiteral("z_hz%7"), QStringLiteral("z_hz%7（过滤助手）"), 0, 1000);
    press_helper<Tf_getchoiceextend_plus>();
    // The hand-over brings its own range, 3..69, in place of the 0..1000 used for a typed formula.
    QVERIFY(!w.addforselfzb(QStringLiteral("z_num1+z_num2"), 3, 69));
    expect(opener, QStringLiteral("z_num1+z_num2"), QStringLiteral("z_num1+z_num2（过滤助手）"), 3,
           69);

    // Five value requests: sum, omission, back sum, typed formula and hand-over; value dialogs
    // only ask for an expression to be analysed, so nothing lands in shown.
    QCOMPARE(opener.analysed.size(), 5);
    QVERIFY(opener.shown.isEmpty());
    QVERIFY(f.prompter.messages().isEmpty());
}

void FilterHelpersTest::groupDialogsShowTheirCounts() {
    AppFixture f;
    open_real_history(f);
    RecordingOpener opener;
    f.ctx.analysis = &opener;
    Tf_zh w(f.ctx);
    const DrawView history = f.ws.s_dm.view();

    // Nothing checked: said, nothing shown.
    press_helper<Tf_selfcond>();
    w.page_selfcond->b_add->click();
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("请先选择号码组")});
    QVERIFY(opener.shown.isEmpty());

    press_helper<Tf_selfcond>([](Tf_selfcond& d) {
        d.check(1, true);
        d.check(12, true);
    });
    w.page_selfcond->b_add->click();
    QCOMPARE(opener.shown.size(), 1);
    const AnalysisSeries& group = opener.shown[0].series;
    QCOMPARE(group.caption, std::string("号码组：01 12 的出现奖号个数走势图（过滤助手）"));
    // Group dialogs hand over a finished series, one value per stored record and with no
    // expression, equal to the engine's own group count over the history.
    QCOMPARE(group.values, group_count_series(history, 5, {1, 12}).values);
    QCOMPARE(group.count(), f.ws.s_dm.record_count());
    QVERIFY(group.expression.empty());
    QCOMPARE(opener.shown[0].over, g_dialog);

    // The tails, every number counted, then each digit once.
    for (const bool once : {false, true}) {
        press_helper<Tf_wsset>([once](Tf_wsset& d) {
            d.check(0, true);
            d.check(5, true);
            d.cb_onlyone->setChecked(once);
        });
        w.page_wsset->b_add->click();
        const AnalysisSeries& tails = opener.shown.back().series;
        QCOMPARE(tails.caption, std::string("尾号组：0 5 的出现尾号个数走势图（过滤助手）"));
        QCOMPARE(tails.values, tail_count_series(history, 5, {0, 5}, once).values);
        QCOMPARE(tails.high, once ? 2 : 5);
    }
    // The two passes must give different values, which shows that cb_onlyone changes the counting.
    QVERIFY(opener.shown[1].series.values != opener.shown[2].series.values);

    // The hand-over of a self-set group asks the same dialog.
    press_helper<Tf_selfcond>([](Tf_selfcond& d) { d.check(35, true); });
    QVERIFY(!w.addforselfcond());
    QCOMPARE(opener.shown.back().series.values, group_count_series(history, 5, {35}).values);
    QCOMPARE(opener.shown.size(), 4);
    QCOMPARE(f.prompter.messages().size(), 1);

    // The counts dialog of a group shows the same counts, over itself.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<Tf_selfcond*>(QApplication::activeModalWidget());
        QVERIFY(d);
        d->check(7, true);
        press_helper<Tf_getchoiceextend>();
        d->b_choosegs->click();
        d->reject();
    });
    w.page_selfcond->b_add->click();
    QCOMPARE(opener.shown.size(), 5);
    QCOMPARE(opener.shown.back().over, g_dialog);
    QCOMPARE(opener.shown.back().series.values, group_count_series(history, 5, {7}).values);

    // No history: said, nothing shown.
    QVERIFY(f.ws.s_dm.clear(false));
    press_helper<Tf_wsset>([](Tf_wsset& d) { d.check(3, true); });
    w.page_wsset->b_add->click();
    QCOMPARE(f.prompter.messages().back(), QStringLiteral("历史数据为空，不能剖析"));
    QCOMPARE(opener.shown.size(), 5);
}

void FilterHelpersTest::blueRowsAskForTheSpecialNumber() {
    AppFixture f;
    open_real_history(f, true);
    RecordingOpener opener;
    f.ctx.analysis = &opener;
    Tf_zh w(f.ctx);
    control<QCheckBox>(*w.ts_blue, "cb_bluec3ys")->click();
    press_helper<Tf_getchoiceextend>();
    control<QPushButton>(*w.ts_blue, "b_bluec3ys")->click();
    // A remainder after division by 3 ranges over 0..2, and the blue omission over 0..150.
    expect(opener, QStringLiteral("f_num1%3"), QStringLiteral("除三余数（过滤助手）"), 0, 2);
    control<QCheckBox>(*w.ts_blue, "cb_blueyl")->click();
    press_helper<Tf_getchoiceextend_plus>();
    control<QPushButton>(*w.ts_blue, "b_blueyl")->click();
    expect(opener, QStringLiteral("f_num1yl"), QStringLiteral("遗漏值（过滤助手）"), 0, 150);
}

// With the main window's opener: a window of its own, modal over the dialog, while the analysis
// page keeps its series.
void FilterHelpersTest::helperWindowStandsOverTheDialog() {
    AppFixture f;
    open_real_history(f);
    Tf_main w(f.ctx);
    // The main analysis page is loaded with the blue series first; seeing 蓝号 both before and after
    // the helper shows that the helper drew into a window of its own.
    w.n_bluefxd->trigger();
    QCOMPARE(w.f_zbpxz->series().caption, std::string("蓝号"));

    bool looked = false;
    control<QCheckBox>(*w.f_zh, "cb_dsgs")->click();
    // The check runs while the helper window is open; it closes that window itself, and
    // press_helper then rejects the dialog.
    press_helper<Tf_getchoiceextend>({}, [&looked](Tf_getchoiceextend& d) {
        const QList<Tf_zbpxz*> windows = d.findChildren<Tf_zbpxz*>();
        QCOMPARE(windows.size(), 1);
        Tf_zbpxz* analysis = windows[0];
        QWidget* window = analysis->window();
        QVERIFY(window != &d && window->isVisible());
        QCOMPARE(window->parentWidget(), &d);
        QCOMPARE(window->windowModality(), Qt::WindowModal);
        QCOMPARE(window->windowTitle(), QStringLiteral("大数个数（过滤助手）"));
        const AnalysisSeries& s = analysis->series();
        QCOMPARE(s.expression, std::string("z_dsgs"));
        QCOMPARE(s.low, 0);
        // The helper window takes its range 0..5 from the 大数个数 row.
        QCOMPARE(s.high, 5);
        const QStatusBar* bar = window->findChild<QStatusBar*>();
        QVERIFY(bar && bar->findChild<QLabel*>());
        QCOMPARE(bar->findChild<QLabel*>()->text(), QStringLiteral("大数个数（过滤助手）的信号图"));
        QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
        QVERIFY(window->grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/filter_helper.png")));
        window->close();
        looked = true;
    });
    control<QPushButton>(*w.f_zh, "b_dsgs")->click();
    QVERIFY(looked);
    QCOMPARE(w.f_zbpxz->series().caption, std::string("蓝号"));
    QCOMPARE(w.zbpxz_status->text(), QStringLiteral("蓝号的信号图"));
    QVERIFY(f.prompter.messages().isEmpty());
}

QTEST_MAIN(FilterHelpersTest)
#include "test_filter_helpers.moc"
