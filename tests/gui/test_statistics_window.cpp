// The statistics window: range controls, figures, remainder rows, cold/hot settings and the bar
// chart.
#include <QDir>
#include <QTimer>
#include <QtTest>

#include "engine/indicators/cold_hot.h"
#include "gui/main/cold_hot_dialog.h"
#include "gui/views/statistics_bar_chart.h"
#include "gui/views/statistics_window.h"
#include "tests/gui/support/app_fixture.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// The history holds 150 draws, so the from list has 150 entries and the spin box's maximum is 150;
// with the preset of 100 draws the range starts at draw 150 − 100 + 1 = 51.
constexpr int kDraws = 150;

// Draw n, counted from 1, gets issue 2020000 + n, so the whole history runs from 2020001 to
// 2020150 and issue_of(51) is the preset start.
std::int32_t issue_of(int n) {
    return 2020000 + n;
}

// 150 draws of the home game, spread over every number.
void write_history(AppFixture& f) {
    // Each draw has five main numbers a, a+1, a+2, a+4, a+5+n%4 and two specials s, s+1. Since a
    // is 1..27 and s is 1..11, main numbers stay within 1..35 and specials within 1..12. For n =
    // 1: a = 8, s = 6, giving {8, 9, 10, 12, 14, 6, 7}.
    std::vector<DrawRecord> draws;
    for (int n = 1; n <= kDraws; ++n) {
        const int a = (n * 7) % 27 + 1;
        const int s = (n * 5) % 11 + 1;
        draws.push_back(
            AppFixture::draw(issue_of(n), {a, a + 1, a + 2, a + 4, a + 5 + n % 4, s, s + 1}));
    }
    f.write_history(0, draws);
}

// setCurrentIndex alone does not emit activated, which Qt reserves for user choices, so the signal
// is emitted by hand to reach the window's handler. If the text is not in the list, findText gives
// -1 and the box is left with no selection.
void choose(QComboBox* box, const QString& text) {
    box->setCurrentIndex(box->findText(text));
    Q_EMIT box->activated(box->currentIndex());
}

// Simulates typing into an editable box and leaving it. lineEdit() is null for a box that is not
// editable, so only editable boxes may be passed.
void type_into(QComboBox* box, const QString& text) {
    box->setCurrentText(text);
    Q_EMIT box->lineEdit()->editingFinished();
}

// Loose thresholds, so slightly shaded pixels of a bar or legend still count as red or blue.
bool is_red(QColor c) {
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}
bool is_blue(QColor c) {
    return c.blue() > 200 && c.red() < 60 && c.green() < 60;
}

// Each bool result adds 0 or 1, so the sum is the number of pixels that pass the test; every pixel
// of the image is visited.
int coloured_pixels(const QImage& image, bool (*test)(QColor)) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixelColor(x, y));
    return n;
}

// Types and history are written before the workspace opens, and the window is built only after
// that, so its presets see all 150 draws. A failed open aborts the whole run through qFatal rather
// than failing a single test.
struct Window {
    AppFixture f;
    std::unique_ptr<Tf_tjq> w;

    Window() {
        f.write_types(AppFixture::shipped_types());
        write_history(f);
        if (!f.ws.open()) qFatal("workspace");
        w = std::make_unique<Tf_tjq>(f.ctx);
        w->resize(1024, 700);
        w->show();
    }
};

}  // namespace

class StatisticsWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showPresetsTheRange();
    void rangeControlsAreCoupled();
    void notANumberKeepsTheRange();
    void remainderRowsFollowTheDivisor_data();
    void remainderRowsFollowTheDivisor();
    void figuresAndBarsComeFromTheEngine();
    void coldHotDialogRoundTrip();
    void barsHaveKnownGeometry();
    void chartFollowsItsControls();
    void emptyStoreShowsZeros();
    void screenshots();
};

// By default the window counts the nearest 100 draws: the near-range controls are enabled, the
// from/to lists are disabled, and the count label stays empty.
void StatisticsWindowTest::showPresetsTheRange() {
    Window t;
    Tf_tjq& w = *t.w;
    QCOMPARE(w.windowTitle(), QStringLiteral("统计区"));
    QCOMPARE(w.cb_fxtj_from->count(), kDraws);
    QCOMPARE(w.cb_fxtj_from->currentText(), QString::number(issue_of(51)));
    QCOMPARE(w.cb_fxtj_to->currentText(), QString::number(issue_of(kDraws)));
    QCOMPARE(w.combo_fxtj_nearqs->currentText(), QStringLiteral("100"));
    QCOMPARE(w.combo_fxtj_nearqs->count(), 18);
    QCOMPARE(w.combo_fxtj_nearqs->itemText(17), QStringLiteral("所有"));
    QCOMPARE(w.sb_fxtj->maximum(), kDraws);
    QCOMPARE(w.sb_fxtj->value(), 100);
    QCOMPARE(w.pc_tjq->currentWidget(), w.ts_hmtjjzd);
    QVERIFY(w.rb_near->isChecked());
    QVERIFY(w.combo_fxtj_nearqs->isEnabled() && w.sb_fxtj->isEnabled());
    QVERIFY(!w.cb_fxtj_from->isEnabled() && !w.cb_fxtj_to->isEnabled());
    QCOMPARE(w.statistics().span.draws, 100);
    QVERIFY(w.l_tjq->text().isEmpty());
}

// Custom mode shows the draw count in the label. With from 140 and to 150 the count is 150 − 140 +
// 1 = 11. Setting to 120 before from covers 120..140, which is 21 draws, and the later end, 140,
// becomes last_issue.
void StatisticsWindowTest::rangeControlsAreCoupled() {
    Window t;
    Tf_tjq& w = *t.w;
    w.rb_zdy->click();
    QVERIFY(!w.combo_fxtj_nearqs->isEnabled() && !w.sb_fxtj->isEnabled());
    QVERIFY(w.cb_fxtj_from->isEnabled() && w.cb_fxtj_to->isEnabled());
    QCOMPARE(w.l_tjq->text(), QStringLiteral("共100期"));

    choose(w.cb_fxtj_from, QString::number(issue_of(140)));
    QCOMPARE(w.l_tjq->text(), QStringLiteral("共11期"));
    QCOMPARE(w.statistics().first_issue, issue_of(140));
    choose(w.cb_fxtj_to, QString::number(issue_of(120)));  // before "from": the draws between
    QCOMPARE(w.l_tjq->text(), QStringLiteral("共21期"));
    QCOMPARE(w.statistics().last_issue, issue_of(140));

    // Back in near mode, the spin box and the combo box follow each other, and "所有" stands for
    // every draw, here 150.
    w.rb_near->click();
    QVERIFY(w.l_tjq->text().isEmpty());
    QCOMPARE(w.statistics().span.draws, 100);
    w.sb_fxtj->setValue(30);
    QCOMPARE(w.combo_fxtj_nearqs->currentText(), QStringLiteral("30"));
    QCOMPARE(w.statistics().span.draws, 30);
    choose(w.combo_fxtj_nearqs, QStringLiteral("所有"));
    QCOMPARE(w.sb_fxtj->value(), kDraws);
    QCOMPARE(w.statistics().span.draws, kDraws);
    choose(w.combo_fxtj_nearqs, QStringLiteral("15"));
    QCOMPARE(w.sb_fxtj->value(), 15);
    QCOMPARE(w.statistics().draws_text, "共15期");
    QVERIFY(t.f.prompter.messages().isEmpty());
}

// Text that is not a number raises one message and puts the previous value back, so the statistics
// keep their range. The prompter keeps every message, so the second refusal sits at index 1.
void StatisticsWindowTest::notANumberKeepsTheRange() {
    Window t;
    Tf_tjq& w = *t.w;
    type_into(w.combo_fxtj_nearqs, QStringLiteral("4x"));
    QCOMPARE(t.f.prompter.messages(), QStringList{QStringLiteral("'4x' 不是有效的整数")});
    QCOMPARE(w.combo_fxtj_nearqs->currentText(), QStringLiteral("100"));
    QCOMPARE(w.statistics().span.draws, 100);

    w.rb_zdy->click();
    type_into(w.cb_fxtj_to, QStringLiteral("末期"));
    QCOMPARE(t.f.prompter.messages().size(), 2);
    QCOMPARE(t.f.prompter.messages()[1], QStringLiteral("'末期' 不是有效的整数"));
    QCOMPARE(w.cb_fxtj_to->currentText(), QString::number(issue_of(kDraws)));
    QCOMPARE(w.l_tjq->text(), QStringLiteral("共100期"));
}

// Index 0..2 picks divisor 3..5; each divisor shows as many rows as its value, and the last row
// names remainder divisor − 1.
void StatisticsWindowTest::remainderRowsFollowTheDivisor_data() {
    QTest::addColumn<bool>("special");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("last");
    QTest::newRow("main by 3") << false << 0 << 3 << QStringLiteral("除三余二数:");
    QTest::newRow("main by 4") << false << 1 << 4 << QStringLiteral("除四余三数:");
    QTest::newRow("main by 5") << false << 2 << 5 << QStringLiteral("除五余四数:");
    QTest::newRow("special by 4") << true << 1 << 4 << QStringLiteral("除四余三数:");
}

void StatisticsWindowTest::remainderRowsFollowTheDivisor() {
    QFETCH(bool, special);
    QFETCH(int, index);
    QFETCH(int, rows);
    QFETCH(QString, last);
    Window t;
    Tf_tjq& w = *t.w;
    w.pc_tjq->setCurrentIndex(0);
    QComboBox* choice = special ? w.cb_blueys : w.cb_ys;
    const auto& figures = special ? w.blueys_rows : w.ys_rows;
    // Passing through index 2 first makes the final choice a change for indexes 0 and 1, whatever
    // index the box started at.
    choice->setCurrentIndex(2);
    choice->setCurrentIndex(index);
    // Five row slots exist; only the first `rows` are visible within the window.
    for (int r = 0; r < 5; ++r)
        QCOMPARE(figures[static_cast<std::size_t>(r)].label->isVisibleTo(&w), r < rows);
    QVERIFY(figures[static_cast<std::size_t>(rows - 1)].label->text().startsWith(last));
    QVERIFY(figures[0].percent->text().endsWith(QLatin1Char('%')));
}

// Every figure is compared with the engine's StatisticsArea for the same range, not with fixed
// numbers.
void StatisticsWindowTest::figuresAndBarsComeFromTheEngine() {
    Window t;
    Tf_tjq& w = *t.w;
    const StatisticsArea& a = w.statistics();
    QCOMPARE(w.l_jsgs->text(), QString::fromStdString(a.main.odd.text));
    QCOMPARE(w.bar_of(w.l_jsgs)->width(), a.main.odd.bar);
    // The odd and even bars divide a width of 70 between them.
    QCOMPARE(w.bar_of(w.l_jsgs)->width() + w.bar_of(w.l_osgs)->width(), 70);
    QVERIFY(!w.bar_of(w.l_jogsc));  // a difference has no bar
    QCOMPARE(w.l_bluezsgs->text(), QString::fromStdString(a.special.prime.text));
    QCOMPARE(w.ws_rows[0].label->text(), QString::fromStdString(a.main.tails[0].text));
    QCOMPARE(w.lh_rows.size(), std::size_t(6));
    QCOMPARE(w.l_pjhz->text(), QString::fromStdString(a.main.sum_average.text));
    QCOMPARE(w.e_31to35->text(), QString::number(a.main.seven_zones[6]));
    QCOMPARE(w.seven_zone_captions[6]->text(), QStringLiteral("31-35:"));
    int balls = 0;
    for (QLineEdit* e :
         {w.e_1to5, w.e_6to10, w.e_11to15, w.e_16to20, w.e_21to25, w.e_26to30, w.e_31to35})
        balls += e->text().toInt();
    // 100 draws with five main numbers each put 500 balls into the seven zones.
    QCOMPARE(balls, 500);
}

// The cold/hot lines use a custom range ending at issue 120, so the engine can be asked for the
// same classification afterwards.
void StatisticsWindowTest::coldHotDialogRoundTrip() {
    Window t;
    Tf_tjq& w = *t.w;
    w.rb_zdy->click();
    choose(w.cb_fxtj_to, QString::number(issue_of(120)));
    const QString before = w.l_coldhot->text();
    QVERIFY(before.startsWith(QStringLiteral("主区冷号:")));

    // The zero timer's lambda runs from the event loop once the click below has raised the dialog;
    // it fills the boxes and confirms.
    QTimer::singleShot(0, w.f_coldhotset, [&] {
        QCOMPARE(w.f_coldhotset->e_qsfield->text(), QStringLiteral("20"));
        w.f_coldhotset->e_qsfield->setText(QStringLiteral("6"));
        w.f_coldhotset->e_cold->setText(QStringLiteral("0"));
        w.f_coldhotset->e_hot->setText(QStringLiteral("2"));
        w.f_coldhotset->b_ok->click();
    });
    w.b_coldhot->click();
    QCOMPARE(t.f.ws.coldhot.qs, 6);
    ColdHotLists lists;
    // The expected line is recomputed with the stored settings and the same last issue, 120.
    QVERIFY(
        classify_cold_hot(t.f.ws.cur, t.f.ws.coldhot, t.f.ws.s_dm.view(), issue_of(120), lists));
    QCOMPARE(w.l_coldhot->text(), QString::fromStdString(cold_hot_line(lists)));
    QVERIFY(w.l_coldhot->text() != before);

    // The special area's limits; a wrong box is refused and changes nothing.
    QTimer::singleShot(0, w.f_coldhotset, [&] {
        // A non-numeric hot value is refused with a message on OK; Cancel then closes the dialog,
        // so f_hotcs keeps its value of 5.
        w.f_coldhotset->e_hot->setText(QStringLiteral("x"));
        w.f_coldhotset->b_ok->click();
        w.f_coldhotset->b_cancel->click();
    });
    w.b_f_coldhot->click();
    QCOMPARE(t.f.prompter.messages(), QStringList{QStringLiteral("'x' 不是有效的整数")});
    QCOMPARE(t.f.ws.coldhot.f_hotcs, 5);
    QTimer::singleShot(0, w.f_coldhotset, [&] {
        w.f_coldhotset->e_qsfield->setText(QStringLiteral("3"));
        w.f_coldhotset->b_ok->click();
    });
    w.b_f_coldhot->click();
    QCOMPARE(t.f.ws.coldhot.f_qs, 3);
    QVERIFY(
        classify_cold_hot(t.f.ws.cur, t.f.ws.coldhot, t.f.ws.s_dm.view(), issue_of(120), lists));
    QCOMPARE(w.l_f_coldhot->text(), QString::fromStdString(f_cold_hot_line(lists)));
}

void StatisticsWindowTest::barsHaveKnownGeometry() {
    // Three slots over 600 px (200 each), u = 1: 24 px per unit over a y length of 240.
    ChartAxesView view;
    // A 660 × 300 image: bars rest on y 260 and x is offset by 30, as the pixel checks below work
    // out.
    view.set_image_size(QSize(660, 300));
    // In each entry, the second value sets the red bar's height and the third sets the blue bar's;
    // slot 1 therefore has no red bar.
    const std::vector<NumberStatistic> bars = {{1, 3, 0}, {2, 0, 2}, {3, 5, 1}};
    paint_number_bars(view, QStringLiteral("主号统计"), bars, true, true);
    const QImage& img = view.image();
    const int y0 = 260;
    // Slot 0's red bar: x round(133.3) + 30 = 163 up to round(200) + 30 = 230, 3 × 24 = 72 high.
    QVERIFY(is_red(img.pixelColor(163, y0 - 1)));
    QVERIFY(is_red(img.pixelColor(229, y0 - 72)));
    QVERIFY(!is_red(img.pixelColor(162, y0 - 1)));
    // One pixel above the 72-px top of slot 0's red bar.
    QVERIFY(!is_red(img.pixelColor(200, y0 - 73)));
    QVERIFY(!is_red(img.pixelColor(400, y0 - 1)));  // slot 1 has count 0
    // Slot 1's blue bar: from round(400) + 30 = 430, round(200 / 3) = 67 wide, 2 × 24 = 48 high.
    QVERIFY(is_blue(img.pixelColor(430, y0 - 1)));
    QVERIFY(is_blue(img.pixelColor(496, y0 - 48)));
    QVERIFY(!is_blue(img.pixelColor(497, y0 - 1)));
    QVERIFY(!is_blue(img.pixelColor(460, y0 - 49 - 20)));
    // Slot 2's red bar is 5 × 24 = 120 high and meets its blue bar at x 630.
    QVERIFY(is_red(img.pixelColor(629, y0 - 120)));
    QVERIFY(is_blue(img.pixelColor(630, y0 - 24)));
    // The legend boxes, 20 px above the bottom.
    QVERIFY(coloured_pixels(img.copy(20, 280, 10, 20), is_red) > 0);
    QVERIFY(coloured_pixels(img.copy(80, 280, 10, 20), is_blue) > 0);

    // With the first flag false, the red bars are gone and the blue bars stay.
    paint_number_bars(view, QStringLiteral("主号统计"), bars, false, true);
    QVERIFY(!is_red(view.image().pixelColor(200, y0 - 10)));
    QVERIFY(is_blue(view.image().pixelColor(630, y0 - 10)));
}

void StatisticsWindowTest::chartFollowsItsControls() {
    Window t;
    Tf_tjq& w = *t.w;
    StatisticsBarChart& chart = *w.ts_hmtjjzd;
    // Processing events lets the resize reach the image before its size is compared.
    QCoreApplication::processEvents();
    QCOMPARE(chart.i_hmtjjzd->image().size(), chart.i_hmtjjzd->size());
    QCOMPARE(chart.i_hmtjjzd->axes().x_max, 35);
    QCOMPARE(chart.i_hmtjjzd->axes().x_label(1), QStringLiteral("01"));
    // Ordering by count puts the number with the highest count first on the axis.
    chart.rb_cxcs->setChecked(true);
    const auto& by_count = w.statistics().main_numbers.by_count;
    QCOMPARE(chart.i_hmtjjzd->axes().x_label(1),
             QString::fromStdString(two_digit(by_count.front().number)));
    // The special-number chart has 12 slots instead of 35.
    chart.rb_fhtj->setChecked(true);
    QCOMPARE(chart.i_hmtjjzd->axes().x_max, 12);
    chart.cb_cxcs->setChecked(false);
    chart.cb_ylcs->setChecked(false);
    const QImage& img = chart.i_hmtjjzd->image();
    // Only the legend is coloured when both bars are off.
    QVERIFY(coloured_pixels(img.copy(0, 0, img.width(), img.height() - 30), is_red) == 0);
    chart.cb_ylcs->setChecked(true);
    QVERIFY(coloured_pixels(img.copy(0, 0, img.width(), img.height() - 30), is_blue) > 0);
}

// An emptied store still gives zero figures and zero-width bars without raising any message.
void StatisticsWindowTest::emptyStoreShowsZeros() {
    AppFixture f;
    f.write_types(AppFixture::shipped_types());
    f.write_history(0, {});
    QVERIFY(f.ws.open());
    f.ws.s_dm.clear(false);
    Tf_tjq w(f.ctx);
    w.show();
    w.rb_zdy->click();
    w.b_kstj->click();
    QCOMPARE(w.l_tjq->text(), QStringLiteral("共0期"));
    QCOMPARE(w.l_jsgs->text(), QStringLiteral("奇数个数:0"));
    QCOMPARE(w.l_pjjj->text(), QStringLiteral("间距平均值:0"));
    QCOMPARE(w.bar_of(w.l_osgs)->width(), 0);
    QVERIFY(f.prompter.messages().isEmpty());
}

// Two grabs: the bar chart page as shown first, then the figures page with divisor 5.
void StatisticsWindowTest::screenshots() {
    Window t;
    Tf_tjq& w = *t.w;
    w.resize(1024, 690);
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QCoreApplication::processEvents();
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/statistics_chart.png")));
    w.cb_ys->setCurrentIndex(2);
    w.pc_tjq->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/statistics_figures.png")));
}

QTEST_MAIN(StatisticsWindowTest)
#include "test_statistics_window.moc"
