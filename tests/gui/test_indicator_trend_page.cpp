// "指标走势" in the trend analysis window: the tree, the charts, zoom, settings, the formula
// error and the analysis opener.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/trends/predict_draw.h"
#include "gui/views/indicator_trend_page.h"
#include "gui/views/trend_analysis_window.h"
#include "gui/widgets/image_canvas.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/recording_opener.h"
#include "tests/gui/support/trend_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// Returns nullptr when the window is never exposed, so the callers' QVERIFY(page) fails cleanly
// instead of dereferencing. The tab is made current before the lookup, and qobject_cast also
// yields nullptr if that tab's content is not an IndicatorTrendPage.
IndicatorTrendPage* open_page(Tf_fxd& w) {
    w.resize(1200, 700);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return nullptr;
    w.pc_redfxd->setCurrentWidget(w.ts_zbzs);
    return qobject_cast<IndicatorTrendPage*>(w.content_of(w.ts_zbzs));
}

// The sum, the indicator most of these tests chart.
bool charts_sum(IndicatorTrendPage* page) {
    // The null check comes first, so a page that failed to open makes QVERIFY(charts_sum(page))
    // fail instead of crashing.
    return page && page->select_expression(QStringLiteral("z_hz"));
}

// mkpath also creates missing parent folders and succeeds when the folder exists. A failing
// QVERIFY here returns only from this helper, and the calling test goes on after recording the
// failure.
void screenshot(QWidget& w, const QString& name) {
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/") + name));
}

}  // namespace

// QTEST_MAIN runs each private slot as one test, in the order declared. Each test builds its own
// AppFixture and window, so no state carries from one test to the next.
class IndicatorTrendPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void treeFollowsTheListsInThePagesOrder();
    void chartsTheIndicatorAndItsFeature();
    void zoomAndExtendFollowTheViewRules();
    void seriesIsBuiltOnlyWhenItsSourceChanges();
    void formulaErrorKeepsTheImage();
    void analyseHandsTheIndicatorToTheOpener();
    void dialogsSetTheViewAndTheCharts();
    void mouseTrackingGatesTheCrossHair();
    void screenshots();
};

// Only fixed positions among the ten groups are pinned: the first, the eighth (index 7), the ninth
// by its suffix and the last. The final check shows that the sum is reachable from the tree.
void IndicatorTrendPageTest::treeFollowsTheListsInThePagesOrder() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    IndicatorTrendPage* page = open_page(w);
    QVERIFY(page);
    QStringList tops;
    for (int i = 0; i < page->tv_zbzs->topLevelItemCount(); ++i)
        tops << page->tv_zbzs->topLevelItem(i)->text(0);
    // Ten top-level groups. Adding or removing a group moves the indexed checks below.
    QCOMPARE(tops.size(), 10);
    QCOMPARE(tops.first(), QStringLiteral("常规系列"));
    QCOMPARE(tops.at(7), QStringLiteral("尾数系列"));
    QVERIFY(tops.at(8).endsWith(QStringLiteral("系列")));
    QCOMPARE(tops.last(), QStringLiteral("保存的自定义指标"));
    QVERIFY(page->select_expression(QStringLiteral("z_hz")));
}

void IndicatorTrendPageTest::chartsTheIndicatorAndItsFeature() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    IndicatorTrendPage* page = open_page(w);
    QVERIFY(charts_sum(page));
    // Sums 76, 75, 89, 15, 93, 90: the parity chart is labelled and runs from 0 to 3.
    QCOMPARE(page->indicator_chart().last, 6);
    QCOMPARE(page->indicator_chart().points[4].value, 15);
    QCOMPARE(page->feature_chart().y_min, 0);
    QCOMPARE(page->feature_chart().y_max, 3);
    QCOMPARE(page->feature_chart().labels[2], QStringLiteral("奇"));
    // The image must hold both pure red and pure blue pixels after charting.
    QVERIFY(has_colour(page->i_zbzs->image(), QColor(255, 0, 0)));
    QVERIFY(has_colour(page->i_zbzs->image(), QColor(0, 0, 255)));
    // The statistics text quotes the lowest and highest of the six sums, 15 and 93.
    QVERIFY(page->m_zbzs_tj->toPlainText().contains(QStringLiteral("（最小值：15；最大值：93；")));
    QVERIFY(page->m_zbzs_tj->toPlainText().contains(
        QStringLiteral("（统计范围：从2009001至2009006）")));

    page->rb_zbzs_dx->setChecked(true);  // 大小, middle value 17
    // With 大小 chosen, the fourth draw (sum 15) charts as 1 and the first draw (sum 76) charts as
    // 2.
    QCOMPARE(page->feature_chart().points[4].value, 1);
    QCOMPARE(page->feature_chart().points[1].value, 2);

    // A chosen range given reversed is ordered.
    ZsdSettings s = page->settings();
    s.stat_mode = ZsdStatisticsMode::chosen;
    s.from_issue = 2009005;
    s.to_issue = 2009002;
    page->apply_settings(s);
    QVERIFY(page->m_zbzs_tj->toPlainText().contains(
        QStringLiteral("（统计范围：从2009002至2009005）")));
}

// Throughout, first_shown + points_shown - 1 stays at 200, the newest draw, whenever the view is
// at the end.
void IndicatorTrendPageTest::zoomAndExtendFollowTheViewRules() {
    AppFixture f;
    many_draws(f, 200);
    Tf_fxd w(f.ctx);
    IndicatorTrendPage* page = open_page(w);
    QVERIFY(charts_sum(page));
    QCOMPARE(page->indicator_chart().first_shown, 140);  // the newest 61 draws
    QCOMPARE(page->sb_zbzs_h->value(), 140);
    // One click shows 5 fewer draws (56) and moves the start 5 later, to 145, so 145 + 56 - 1 =
    // 200.
    page->b_zbzs_fd->click();
    QCOMPARE(page->indicator_chart().first_shown, 145);
    QCOMPARE(page->indicator_chart().points_shown, 56);
    // Two clicks take 61 back to 66 draws: 135 + 66 - 1 = 200. The feature chart follows to the
    // same start.
    page->b_zbzs_sx->click();
    page->b_zbzs_sx->click();
    QCOMPARE(page->indicator_chart().first_shown, 135);
    QCOMPARE(page->feature_chart().first_shown, 135);
    // Setting the scroll bar moves the start of the shown window to draw 50.
    page->sb_zbzs_h->setValue(50);
    page->extend_to(190);  // 50 + 66 - 190 would start before the first draw
    QCOMPARE(page->indicator_chart().first_shown, 1);
    QCOMPARE(page->indicator_chart().points_shown, 190);
    page->extend_to(201);  // more than the draws: ignored
    QCOMPARE(page->indicator_chart().points_shown, 190);
    // The wheel turned down and the scroll timer move one draw later.
    page->sb_zbzs_h->setValue(50);
    page->scroll_step(true);
    QCOMPARE(page->indicator_chart().first_shown, 51);
    // A wheel event at local point (50, 50) with an empty pixel delta and an angle delta of -120,
    // which is one notch turned towards the user.
    QWheelEvent wheel(QPointF(50, 50), page->i_zbzs->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(page->i_zbzs, &wheel);
    QCOMPARE(page->indicator_chart().first_shown, 52);
}

void IndicatorTrendPageTest::seriesIsBuiltOnlyWhenItsSourceChanges() {
    AppFixture f;
    many_draws(f, 100);
    Tf_fxd w(f.ctx);
    IndicatorTrendPage* page = open_page(w);
    QVERIFY(charts_sum(page));
    // The baseline count after the first chart. Later checks are relative to it.
    const int builds = page->series_builds();
    // Scrolling, choosing another feature and zooming all work on the series already built.
    for (int i = 0; i < 5; ++i)
        page->scroll_step(false);
    page->rb_zbzs_ys->setChecked(true);
    page->b_zbzs_fd->click();
    QCOMPARE(page->series_builds(), builds);
    // Switching pages refreshes the page; the history is the same.
    w.pc_redfxd->setCurrentWidget(w.ts_cgd);
    w.pc_redfxd->setCurrentWidget(w.ts_zbzs);
    QCOMPARE(page->series_builds(), builds);
    // A new expression is a new source, so the series is built once more.
    QVERIFY(page->select_expression(QStringLiteral("z_num1")));
    QCOMPARE(page->series_builds(), builds + 1);
    // A predict draw changes the history: the next refresh charts it.
    QVERIFY(import_predict_draw(f.ws.s_dm, f.ws.cur, {1, 2, 3, 4, 5}).empty());
    page->refresh();
    QCOMPARE(page->series_builds(), builds + 2);
    // 100 draws plus the predicted one give last == 101, and the added point carries the issue
    // 9999999.
    QCOMPARE(page->indicator_chart().last, 101);
    QCOMPARE(page->indicator_chart().points[101].issue, 9999999);
}

void IndicatorTrendPageTest::formulaErrorKeepsTheImage() {
    AppFixture f;
    six_draws(f);
    {
        // A saved custom indicator whose formula does not read.
        std::filesystem::create_directories(f.dir() / "save");
        // The file is written before the window is built, so the bad formula is in the
        // saved-indicator list when the page opens.
        std::ofstream(f.dir() / "save" / "selfzb.txt") << "z_hz+(   坏公式\n";
    }
    Tf_fxd w(f.ctx);
    IndicatorTrendPage* page = open_page(w);
    QVERIFY(charts_sum(page));
    // A detached copy of the charted sum, to compare with after the failed selection.
    const QImage before = page->i_zbzs->image().copy();
    // Selecting still reports true. The failure shows up only in the prompter, through two
    // messages in this order.
    QVERIFY(page->select_expression(QStringLiteral("z_hz+(")));
    const QStringList messages = f.prompter.messages();
    QCOMPARE(messages.size(), 2);
    QVERIFY(messages[0].startsWith(QStringLiteral("公式有误:")));
    QCOMPARE(messages[1], QString::fromUtf8(kTrendUnsupportedMessage));
    QCOMPARE(page->i_zbzs->image(), before);
}

void IndicatorTrendPageTest::analyseHandsTheIndicatorToTheOpener() {
    AppFixture f;
    six_draws(f);
    RecordingOpener opener;
    // The recording opener is put into the context before the window is built from it.
    f.ctx.analysis = &opener;
    Tf_fxd w(f.ctx);
    IndicatorTrendPage* page = open_page(w);
    QVERIFY(page);
    // With nothing selected, the button only prompts, and the opener records nothing.
    page->b_zbzs_px->click();
    QVERIFY(f.prompter.showed(QStringLiteral("请先选择一个指标。")));
    QVERIFY(opener.analysed.isEmpty());
    QVERIFY(page->select_expression(QStringLiteral("z_hz")));
    // The button and the menu action each hand one request, so two are recorded. The first carries
    // the expression, the page's indicator name as its caption, and no range.
    page->b_zbzs_px->click();
    page->n_zbzs_analyse->trigger();
    QCOMPARE(opener.analysed.size(), 2);
    QCOMPARE(opener.analysed[0].expression, QStringLiteral("z_hz"));
    QCOMPARE(opener.analysed[0].caption, page->indicator_name());
    QVERIFY(!opener.analysed[0].range);
}

// Works the next modal dialog of type D, then closes it if it is still open.
template <typename D>
void answer(std::function<void(D&)> work) {
    QTimer::singleShot(0, [work] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        QVERIFY(d);
        work(*d);
        if (d->isVisible()) d->reject();
    });
}

void IndicatorTrendPageTest::dialogsSetTheViewAndTheCharts() {
    AppFixture f;
    many_draws(f, 100);
    Tf_fxd w(f.ctx);
    IndicatorTrendPage* page = open_page(w);
    QVERIFY(charts_sum(page));
    // The count dialog offers 60 at first. Choosing 30 and accepting shows the newest 30 draws.
    answer<Tf_largerset>([](Tf_largerset& d) {
        QCOMPARE(d.cb_count->currentText(), QStringLiteral("60"));
        d.cb_count->setCurrentText(QStringLiteral("30"));
        d.accept();
    });
    page->b_zbzs_kz->click();
    QCOMPARE(page->indicator_chart().points_shown, 30);
    // 100 - 30 + 1 = 71: the shown window ends at the newest draw.
    QCOMPARE(page->indicator_chart().first_shown, 71);

    answer<Tf_zsdset>([](Tf_zsdset& d) {
        // The "all" mode is preselected, and the y-maximum box stays disabled until its own radio
        // button is checked.
        QVERIFY(d.rb_all->isChecked());
        QVERIFY(!d.cb_y_max->isEnabled());
        // Preselected: the 100th issue from the end and the last.
        QCOMPARE(d.cb_fxtj_from->currentText(), QStringLiteral("2009001"));
        QCOMPARE(d.cb_fxtj_to->currentText(), QStringLiteral("2009100"));
        // Unchecking cb_web turns grid_on off on both charts.
        d.cb_web->setChecked(false);
        d.rb_y_max->setChecked(true);
        QVERIFY(d.cb_y_max->isEnabled());
        d.cb_y_max->setCurrentText(QStringLiteral("200"));
        // rb_show makes the statistics cover the shown draws 71…100, that is issues 2009071 to
        // 2009100.
        d.rb_show->setChecked(true);
        d.accept();
    });
    page->n_zbzs_property->trigger();
    QVERIFY(!page->indicator_chart().grid_on);
    QVERIFY(!page->feature_chart().grid_on);
    QCOMPARE(page->indicator_chart().y_max, 200);
    QVERIFY(page->m_zbzs_tj->toPlainText().contains(
        QStringLiteral("（统计范围：从2009071至2009100）")));
}

void IndicatorTrendPageTest::mouseTrackingGatesTheCrossHair() {
    AppFixture f;
    six_draws(f);
    Tf_fxd w(f.ctx);
    IndicatorTrendPage* page = open_page(w);
    QVERIFY(charts_sum(page));
    ZsdSettings s = page->settings();
    // With tracking off, a mouse move must leave the image pixel for pixel unchanged.
    s.mouse_tracking = false;
    page->apply_settings(s);
    const QImage before = page->i_zbzs->image().copy();
    QTest::mouseMove(page->i_zbzs, QPoint(200, 100));
    QCOMPARE(page->i_zbzs->image(), before);
    s.mouse_tracking = true;
    page->apply_settings(s);
    // With tracking on, a move redraws the image, and the window records the point (210, 110) as
    // the last cross-hair position.
    QTest::mouseMove(page->i_zbzs, QPoint(210, 110));
    QVERIFY(page->i_zbzs->image() != before);
    QCOMPARE(w.cross_hair.last(), QPoint(210, 110));
}

void IndicatorTrendPageTest::screenshots() {
    AppFixture f;
    many_draws(f, 120);
    Tf_fxd w(f.ctx);
    IndicatorTrendPage* page = open_page(w);
    QVERIFY(charts_sum(page));
    screenshot(w, QStringLiteral("indicator_trend_both.png"));
    // The feature switches to 遗漏 and the display combo to its third entry, so the second
    // screenshot differs from the first.
    page->cb_zbzs_tz->setCurrentText(QStringLiteral("遗漏"));
    page->cb_zbzs_showzbtz->setCurrentIndex(2);
    screenshot(w, QStringLiteral("indicator_trend_feature.png"));
    // The settings dialog is built from the page's settings with three issues to choose from, and
    // it is shown on its own rather than as a modal dialog.
    Tf_zsdset settings(page->settings(), {2009001, 2009002, 2009003});
    settings.show();
    screenshot(settings, QStringLiteral("indicator_trend_settings.png"));
}

// Creates the application object needed by the widgets and runs every private slot of the class.
QTEST_MAIN(IndicatorTrendPageTest)
#include "test_indicator_trend_page.moc"
