// The pages "遗漏分布图表", "出现次数统计图" and "遗漏次数统计图" of the indicator analysis window,
// through their controls on a small history.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include "engine/data/number_text.h"
#include "gui/analysis/indicator_analysis_window.h"
#include "gui/analysis/occurrence_count_page.h"
#include "gui/analysis/omission_count_page.h"
#include "gui/analysis/omission_distribution_page.h"
#include "gui/widgets/chart_axes_view.h"
#include "tests/gui/support/analysis_fixtures.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/trend_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

constexpr int kDistributionPage = 3;
constexpr int kCountPage = 7;
constexpr int kOmissionCountPage = 8;

QStringList row_texts(const QAbstractItemModel* model, int row, int from = 0) {
    QStringList out;
    for (int c = from; c < model->columnCount(); ++c)
        out << cell(model, row, c);
    return out;
}

QStringList numbers(std::initializer_list<int> values) {
    QStringList out;
    for (int v : values)
        out << QString::number(v);
    return out;
}

// How many pixels of the image are within a small distance of the colour.
int pixels_of(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                     std::abs(c.blue() - colour.blue()) <
                 24;
        }
    return n;
}

}  // namespace

class AnalysisPagesOmissionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void distribution_grid();
    void distribution_orders_filters_and_flags();
    void distribution_too_wide();
    void occurrence_counts();
    void omission_counts();
    void screenshots();
};

void AnalysisPagesOmissionTest::distribution_grid() {
    ShownAnalysisWindow shown(first_numbers());
    auto& [f, w] = shown;
    auto& page = page_of<OmissionDistributionPage>(w, kDistributionPage);
    const auto* m = page.model();
    QCOMPARE(m->rowCount(), 1 + 6 + 6);
    QCOMPARE(row_texts(m, 0), QStringList({QStringLiteral("期号"), QStringLiteral("开奖号"),
                                           QStringLiteral("指标值")}) +
                                  numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(row_texts(m, 1, 0).mid(0, 3),
             QStringList({QStringLiteral("2009001"), QStringLiteral("01 05 12 23 35 | 02 11 "),
                          QStringLiteral("1")}));
    // Values 1, 3, 7, 1, 10, 6: hits show the value, misses the running omission.
    QCOMPARE(row_texts(m, 1, 3), numbers({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    QCOMPARE(row_texts(m, 4, 3), numbers({1, 4, 2, 4, 4, 4, 1, 4, 4, 4}));
    QCOMPARE(row_texts(m, 6, 3), numbers({2, 6, 4, 6, 6, 6, 3, 6, 6, 1}));
    QCOMPARE(cell(m, 7, 0), QStringLiteral("选号区"));
    QCOMPARE(row_texts(m, 8, 3), numbers({2, 0, 1, 0, 0, 1, 1, 0, 0, 1}));  // 出现次数
    QCOMPARE(row_texts(m, 9, 3), numbers({2, 9999, 1, 9999, 9999, 5, 2, 9999, 9999, 4}));
    // 本次遗漏: 0 for 6, the last draw's value.
    QCOMPARE(row_texts(m, 12, 3), numbers({2, 6, 4, 6, 6, 0, 3, 6, 6, 1}));
    // A range ending earlier: 1 came at its end draw, so its current omission is 0.
    page.cb_ylfbd_to->setCurrentIndex(3);
    QCOMPARE(m->rowCount(), 1 + 4 + 6);
    QCOMPARE(cell(m, 10, 3), QStringLiteral("0"));
    QCOMPARE(cell(m, 10, 3 + 7), QStringLiteral("4"));  // 8 never came: the whole range
    QVERIFY(f.prompter.messages().isEmpty());
}

void AnalysisPagesOmissionTest::distribution_orders_filters_and_flags() {
    ShownAnalysisWindow shown(first_numbers());
    auto& [f, w] = shown;
    auto& page = page_of<OmissionDistributionPage>(w, kDistributionPage);
    const auto* m = page.model();
    page.cb_sortaccofq->setCurrentText(QStringLiteral("按除3余数"));
    QCOMPARE(row_texts(m, 0, 3), numbers({3, 6, 9, 1, 4, 7, 10, 2, 5, 8}));
    page.cb_sortaccofq->setCurrentText(QStringLiteral("按质合"));
    QCOMPARE(row_texts(m, 0, 3), numbers({1, 2, 3, 5, 7, 4, 6, 8, 9, 10}));
    // "显示偶数号": the hit of 7 (row 3) is plain text, that of 10 (row 5) a ball.
    page.cb_specshow->setCurrentText(QStringLiteral("显示偶数号"));
    QCOMPARE(m->look(3, 3 + 4).text, QStringLiteral("7"));
    QCOMPARE(m->look(3, 3 + 4).ball, -1);
    QVERIFY(m->look(5, 3 + 9).ball >= 0);
    // "选号区" flags by the left button, cleared by the right one.
    const int row = m->selection_row();
    const QRect at = page.sg_ylfbd->visualRect(m->index(row, 3));
    page.sg_ylfbd->scrollTo(m->index(row, 3));
    const QRect seen = page.sg_ylfbd->visualRect(m->index(row, 3));
    QTest::mouseClick(page.sg_ylfbd->viewport(), Qt::LeftButton, {}, seen.center());
    QVERIFY(m->flagged(1));
    QVERIFY(m->look(row, 3).ball >= 0);
    QTest::mouseClick(page.sg_ylfbd->viewport(), Qt::RightButton, {}, seen.center());
    QVERIFY(!m->flagged(1));
    Q_UNUSED(at);
    // "显示折线图" joins the hits: blue lines appear over the grid.
    page.cb_specshow->setCurrentIndex(0);
    page.sg_ylfbd->scrollToTop();
    const int before = pixels_of(page.sg_ylfbd->viewport()->grab().toImage(), Qt::blue);
    page.cb_zxt->click();
    const int after = pixels_of(page.sg_ylfbd->viewport()->grab().toImage(), Qt::blue);
    QVERIFY2(after > before + 50, qPrintable(QStringLiteral("%1 %2").arg(before).arg(after)));
    // The cell width.
    page.cb_ylfbd_cell_width->setCurrentText(QStringLiteral("30"));
    QCOMPARE(page.sg_ylfbd->columnWidth(5), 30);
}

void AnalysisPagesOmissionTest::distribution_too_wide() {
    ShownAnalysisWindow shown(series_of({1, 300, 7, 1, 10, 6}, 1, 300));
    auto& [f, w] = shown;
    auto& page = page_of<OmissionDistributionPage>(w, kDistributionPage);
    QCOMPARE(f.prompter.messages(),
             QStringList{
                 QStringLiteral("该指标取值范围太宽,不宜用图表显示，请选择取值范围小于200的指标")});
    QCOMPARE(page.model()->rowCount(), 0);
}

void AnalysisPagesOmissionTest::occurrence_counts() {
    ShownAnalysisWindow shown(first_numbers());
    auto& [f, w] = shown;
    auto& page = page_of<OccurrenceCountPage>(w, kCountPage);
    // The default 100 draws take all six.
    QCOMPARE(page.draws_counted(), 6);
    QCOMPARE(page.bars().size(), std::size_t{10});
    QCOMPARE(page.bars()[0].count, 2);
    // The scroll bar sets N: the last 5 draws drop the first 1.
    page.sb_tjt->setValue(0);
    QCOMPARE(page.combo_tjt_nearqs->currentText(), QStringLiteral("5"));
    QCOMPARE(page.draws_counted(), 5);
    QCOMPARE(page.bars()[0].count, 1);
    // Descending keeps equal counts in value order.
    page.rb_desc->click();
    QCOMPARE(page.bars()[0].value, 1);
    QCOMPARE(page.bars()[1].value, 3);
    QCOMPARE(page.bars().back().value, 9);
    // Paging stops at the last bar and never goes before the first.
    page.b_nextpage->click();
    QCOMPARE(page.first_bar(), std::int64_t{9});
    page.b_prev->click();
    QCOMPARE(page.first_bar(), std::int64_t{8});
    page.b_prevpage->click();
    QCOMPARE(page.first_bar(), std::int64_t{0});
    page.rb_regular->click();
    QCOMPARE(page.bars()[1].value, 2);
    // A typed range; non-numbers are refused and change nothing.
    page.me_from->setText(QStringLiteral("2009002"));
    page.me_to->setText(QStringLiteral("2009004"));
    page.b_tjt_count->click();
    QCOMPARE(page.draws_counted(), 3);
    QCOMPARE(page.bars()[2].count, 1);  // 3
    page.me_to->setText(QStringLiteral("x"));
    page.b_tjt_count->click();
    QCOMPARE(f.prompter.messages(), QStringList{QString::fromStdString(not_a_number_message("x"))});
    QCOMPARE(page.draws_counted(), 3);
    // Bars are blue on the chart; the percent texts do not change them.
    const QImage image = page.i_tjt->image();
    QVERIFY(pixels_of(image, Qt::blue) > 100);
    page.rb_percent->click();
    QVERIFY(pixels_of(page.i_tjt->image(), Qt::blue) > 100);
}

void AnalysisPagesOmissionTest::omission_counts() {
    AppFixture f;
    six_draws(f);
    Tf_zbpxz w(f.ctx);
    // 1 … 40 so that paging has more than a view.
    w.show_series(series_of({1, 3, 1, 7, 1, 10, 6}, 1, 40));
    show(w);
    auto& page = page_of<OmissionCountPage>(w, kOmissionCountPage);
    const auto* m = page.model();
    QCOMPARE(m->rowCount(), 6);
    QCOMPARE(m->columnCount(), 1 + 30);
    QCOMPARE(cell(m, 0, 0), QStringLiteral("指标取值"));
    // 1: omissions 1, 1, current 2; 2 never came; 3 once after one draw, current 5.
    QCOMPARE(row_texts(m, 1, 1).mid(0, 3), numbers({1, 9999, 1}));
    QCOMPARE(row_texts(m, 5, 1).mid(0, 3), numbers({2, 7, 5}));
    // 1 and 3 are overdue: current above the maximum; never coming is not.
    QVERIFY(m->highlighted(1));
    QVERIFY(m->highlighted(3));
    QVERIFY(!m->highlighted(2));
    QVERIFY(pixels_of(page.i_ylcstjt->image(), Qt::red) > 20);
    page.rb_asc->click();
    QCOMPARE(page.shown_values().front(), 6);
    QCOMPARE(page.shown_values()[1], 10);
    page.rb_desc->click();
    QCOMPARE(page.shown_values().front(), 2);  // never came, the longest current omission
    page.b_nextpage->click();
    QCOMPARE(page.shown_values().size(), std::size_t{10});
    page.b_nextpage->click();
    QCOMPARE(page.shown_values().size(), std::size_t{1});
    QCOMPARE(page.shown_values().front(), 6);
    // "重新统计" over the first three draws.
    page.rb_regular->click();
    page.b_prevpage->click();
    page.b_prevpage->click();
    page.me_ylcsto->setText(QStringLiteral("2009003"));
    page.b_ylcs_recount->click();
    QCOMPARE(row_texts(m, 5, 1).mid(0, 3), numbers({0, 3, 1}));
    page.me_ylcsfrom->setText(QStringLiteral("1.5"));
    page.b_ylcs_recount->click();
    QCOMPARE(f.prompter.messages(),
             QStringList{QString::fromStdString(not_a_number_message("1.5"))});
    QCOMPARE(row_texts(m, 5, 1).mid(0, 3), numbers({0, 3, 1}));
}

void AnalysisPagesOmissionTest::screenshots() {
    AppFixture f;
    six_draws(f);
    Tf_zbpxz w(f.ctx);
    std::vector<std::int32_t> values;
    for (int i = 0; i < 60; ++i)
        values.push_back((i * 7 + 3) % 23 + 1);
    AnalysisSeries s = series_of(values, 1, 23);
    w.show_series(s);
    show(w);
    auto& dist = page_of<OmissionDistributionPage>(w, kDistributionPage);
    dist.cb_zxt->click();
    dist.model()->toggle_flag(5);
    screenshot(w, QStringLiteral("analysis_omission_distribution.png"));
    dist.cb_sortaccofq->setCurrentText(QStringLiteral("按奇偶"));
    dist.n_display_modes[3]->trigger();
    dist.sg_ylfbd->scrollToBottom();
    screenshot(w, QStringLiteral("analysis_omission_distribution_parity.png"));
    auto& counts = page_of<OccurrenceCountPage>(w, kCountPage);
    screenshot(w, QStringLiteral("analysis_occurrence_counts.png"));
    counts.rb_percent->click();
    counts.rb_desc->click();
    screenshot(w, QStringLiteral("analysis_occurrence_percent.png"));
    page_of<OmissionCountPage>(w, kOmissionCountPage);
    screenshot(w, QStringLiteral("analysis_omission_counts.png"));
}

QTEST_MAIN(AnalysisPagesOmissionTest)
#include "test_analysis_pages_omission.moc"
