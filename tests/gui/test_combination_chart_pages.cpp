// The indicator chart pages of the trend analysis window: "扩展系列一", "扩展系列二", "指标组合"
// and "形态走势" — their codes, charts, common combinations, the hand-over to the analysis and to
// the combination filter, and the code edits mirrored with "形态图表".
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <filesystem>

#include "engine/trends/indicator_combos.h"
#include "gui/filter/combination_window.h"
#include "gui/filter/list_condition_page.h"
#include "gui/formula/formula_assistant.h"
#include "gui/views/combination_chart_pages.h"
#include "gui/views/combination_dialogs.h"
#include "gui/views/trend_analysis_window.h"
#include "gui/widgets/chart_axes_view.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/recording_opener.h"
#include "tests/gui/support/trend_fixtures.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using namespace duzuvad::gui::test;

namespace {

// The trend window wired to a combination filter as the main window wires them.
struct Setup {
    // Members are built in declaration order: opener, then zh, then w. The context's analysis is
    // pointed at the recording opener, so analysis requests are recorded in opener.analysed
    // instead of opening a window.
    explicit Setup(AppFixture& f) : zh(f.ctx), w(f.ctx) {
        f.ctx.analysis = &opener;
        // Every argument is forwarded unchanged to zh.add_matrix_lines, and its result is
        // returned. This is how exported patterns reach the combination filter's custom
        // conditions.
        w.export_custom = [this](const std::string& code, const ValueList& v, bool t,
                                 const std::string& typed, const MatrixOrder& order,
                                 const std::string& done) {
            return zh.add_matrix_lines(code, v, t, typed, order, done);
        };
        // The code and matrix order are handed to zh.open_custom_formula, whose result is
        // returned.
        w.open_custom = [this](const QString& code, const MatrixOrder& order) {
            return zh.open_custom_formula(code, order);
        };
        show_trend(w);
    }

    // This switches the trend window's tab to the sheet first, then casts the sheet's content. The
    // result is null when the content is not a Page, which the callers check.
    template <typename Page>
    Page* open(QWidget* sheet) {
        w.pc_redfxd->setCurrentWidget(sheet);
        return qobject_cast<Page*>(w.content_of(sheet));
    }

    RecordingOpener opener;
    Tf_zh zh;
    Tf_fxd w;
};

// The screenshot directory is created before saving. A failed QVERIFY here returns only from this
// helper.
void screenshot(QWidget& w, const QString& name) {
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/") + name));
}

// Runs `step` on the modal dialog of this class once it is open.
template <typename Dialog>
void on_dialog(std::function<void(Dialog&)> step) {
    // A zero-delay timer fires once the event loop runs inside the modal dialog's exec. So
    // on_dialog must be called before the click that opens the dialog. If no matching modal dialog
    // is active, the QVERIFY ends the lambda without running step.
    QTimer::singleShot(0, [step] {
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        step(*d);
    });
}

std::string code_of(const CombinationChartPage& page) {
    return page.code().code;
}

// The extend chart is expected to show this colour, and the pattern chart is expected not to.
const QColor kPurple(128, 0, 128);

// The same order as far as the matrix reaches (storing it drops the cells beyond C × R).
bool same_order(const MatrixOrder& a, const MatrixOrder& b) {
    // Only the first cell_count() cells are compared, because cells past the matrix size are not
    // kept.
    return a.cols == b.cols && a.rows == b.rows && a.name == b.name &&
           std::equal(a.cells.begin(), a.cells.begin() + a.cell_count(), b.cells.begin());
}

}  // namespace

// Each slot builds its own AppFixture and Setup, so no state carries over between tests.
class CombinationChartPagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void extendPagesBuildTheirCodesAndChart();
    void extendPagesRefuseBadParameters();
    void analysisAndFilterGetTheCode();
    void featurePageCodesAndErrors();
    void commonCombinationsFillTheEditsAndAreWritten();
    void patternPageTypesAndMemo();
    void patternEditsMirrorWithoutFeedback();
    void patternsExportThroughTheirDialog();
    void screenshots();
};

void CombinationChartPagesTest::extendPagesBuildTheirCodesAndChart() {
    AppFixture f;
    many_draws(f, 100);
    Setup s(f);
    auto* page = s.open<ExtendPage>(s.w.ts_extend);
    QVERIFY(page);
    // The first extend page starts with this code. Its chart data is built for the same code.
    QCOMPARE(code_of(*page), std::string("c_lwr_30_1_2"));
    QVERIFY(page->data());
    QCOMPARE(page->data()->code, std::string("c_lwr_30_1_2"));
    // With 100 draws, the first shown draw is 100 − 36 + 1 = 65, so the default view covers the
    // latest 36 draws.
    QCOMPARE(page->first(), 100 - 36 + 1);
    const QImage& image = page->image()->image();
    QVERIFY(has_colour(image, Qt::blue));
    QVERIFY(has_colour(image, kPurple));

    // Picking the fq option, style index 1 and 5 parts rebuilds both the code and the chart data
    // as c_fq_1_5_1.
    page->option_button(ComboOption::fq)->click();
    page->param(QStringLiteral("cb_c_fq_style"))->setCurrentIndex(1);
    QComboBox* parts = page->param(QStringLiteral("cb_c_fq_1"));
    parts->setCurrentIndex(parts->findText(QStringLiteral("5")));
    QCOMPARE(code_of(*page), std::string("c_fq_1_5_1"));
    QCOMPARE(page->data()->code, std::string("c_fq_1_5_1"));
    // A parameter of another option changes nothing charted.
    const int builds = page->builds();
    // cb_c_cz belongs to another option, so the build counter must not move.
    page->param(QStringLiteral("cb_c_cz"))->setCurrentIndex(7);
    QCOMPARE(page->builds(), builds);

    page->shown_list()->setCurrentIndex(4);  // "显示66期"
    // 66 shown draws move the first shown draw to 100 − 66 + 1 = 35.
    QCOMPARE(page->first(), 100 - 66 + 1);
    page->scroll_step(false);
    // One step back moves the first shown draw from 35 to 34.
    QCOMPARE(page->first(), 100 - 66);
    QCOMPARE(page->builds(), builds);  // scrolling only repaints

    // The second extend page has its own default code and its own shown-draws list. Its parameter
    // index 4 lands in the code's middle field.
    auto* two = s.open<ExtendPage>(s.w.ts_extend2);
    QVERIFY(two);
    QCOMPARE(code_of(*two), std::string("c_twyc_0_0_0"));
    two->param(QStringLiteral("cb_c_twyc_1"))->setCurrentIndex(4);
    QCOMPARE(code_of(*two), std::string("c_twyc_0_4_0"));
    QCOMPARE(two->data()->code, std::string("c_twyc_0_4_0"));
    QCOMPARE(two->shown_list()->objectName(), QStringLiteral("cb_extend2_qs"));
}

void CombinationChartPagesTest::extendPagesRefuseBadParameters() {
    AppFixture f;
    six_draws(f);
    Setup s(f);
    auto* page = s.open<ExtendPage>(s.w.ts_extend);
    QVERIFY(page && page->data());
    QComboBox* periods = page->param(QStringLiteral("cb_c_lwr_1"));
    // "3x" is not a number. editingFinished is emitted by hand because setEditText alone does not
    // emit it.
    periods->setEditText(QStringLiteral("3x"));
    Q_EMIT periods->lineEdit()->editingFinished();
    QVERIFY(f.prompter.messages().back().contains(QStringLiteral("3x")));
    // Nothing half-built: no chart, nothing handed on.
    QVERIFY(!page->data());
    QVERIFY(!has_colour(page->image()->image(), Qt::blue));
    // Analysing with no chart data records nothing and adds exactly one more message.
    const int said = static_cast<int>(f.prompter.messages().size());
    page->b_analyse->click();
    QVERIFY(s.opener.analysed.isEmpty());
    QCOMPARE(f.prompter.messages().size(), said + 1);
}

void CombinationChartPagesTest::analysisAndFilterGetTheCode() {
    AppFixture f;
    six_draws(f);
    Setup s(f);
    // The filter matrix is kept to prove that handing a code to the filter leaves the matrix order
    // untouched.
    const MatrixOrder order = f.ws.filter_matrix();
    auto* page = s.open<ExtendPage>(s.w.ts_extend);
    page->option_button(ComboOption::xw_hz)->click();
    page->b_analyse->click();
    QCOMPARE(s.opener.analysed.size(), 1);
    // For the extend page, both the expression and the caption are the bare code, and no range is
    // passed.
    QCOMPARE(s.opener.analysed[0].expression, QStringLiteral("c_xw_hz_34"));
    QCOMPARE(s.opener.analysed[0].caption, QStringLiteral("c_xw_hz_34"));
    QVERIFY(!s.opener.analysed[0].range);

    // The code lands in page_selfzb's formula edit, and the filter switches to that page.
    page->b_tofilter->click();
    QCOMPARE(s.zh.page_selfzb->e_formula->text(), QStringLiteral("c_xw_hz_34"));
    QCOMPARE(s.zh.pc_main->currentWidget(), static_cast<QWidget*>(s.zh.page_selfzb));
    QVERIFY(same_order(f.ws.filter_matrix(), order));

    // "指标组合": its code is a getzb formula already.
    auto* feature = s.open<CombinationFeaturePage>(s.w.ts_zbzhfx);
    feature->b_zbzhfx_analyse->click();
    QCOMPARE(s.opener.analysed.back().expression,
             QStringLiteral("getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w:0)"));
    // Here the caption is a text of its own, not the code.
    QCOMPARE(s.opener.analysed.back().caption, QStringLiteral("当前指标组合的奇数个数"));
    feature->b_zbzhfx_filter->click();
    QCOMPARE(s.zh.page_selfzb->e_formula->text(),
             QStringLiteral("getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w:0)"));

    // "形态走势": the pattern code goes to the analysis inside getzb.
    auto* pattern = s.open<PatternTrendPage>(s.w.ts_zbzhxt);
    pattern->b_zbzhxt_analyse->click();
    QCOMPARE(s.opener.analysed.back().expression,
             QStringLiteral("getzb(c_2zbzh:z_num1_w|z_num2_w:0)"));
}

void CombinationChartPagesTest::featurePageCodesAndErrors() {
    AppFixture f;
    many_draws(f, 60);
    Setup s(f);
    auto* page = s.open<CombinationFeaturePage>(s.w.ts_zbzhfx);
    QVERIFY(page);
    // The list holds 30 entries. The row number selected in it becomes the number after the colon
    // in the code.
    QCOMPARE(page->lb_zbzhfx->count(), 30);
    QCOMPARE(page->lb_zbzhfx->item(17)->text(), QStringLiteral("除3除2个数"));
    // The default code joins the three edits' codes with "|" inside getzb, followed by the
    // selected row.
    QCOMPARE(code_of(*page), std::string("getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w:0)"));
    QVERIFY(page->data());

    page->lb_zbzhfx->setCurrentRow(27);  // "和值"
    QCOMPARE(page->data()->code, std::string("getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w:27)"));
    // Codes after the first empty edit are left out.
    page->e_zbzhfx[3]->setText(QStringLiteral("z_num4"));
    page->e_zbzhfx[5]->setText(QStringLiteral("z_num5"));
    page->b_zbzhfx_refresh->click();
    QCOMPARE(page->data()->code, std::string("getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w|z_num4:27)"));

    // Each entry pairs a first code with the message prefix expected for it: an empty edit, and a
    // formula ending on an operator.
    const struct {
        const char* first;
        const char* message;
    } bad[] = {{"", "指标输入有误:"}, {"z_num1+", "公式有误:"}};
    for (const auto& b : bad) {
        page->e_zbzhfx[0]->setText(QString::fromUtf8(b.first));
        page->b_zbzhfx_refresh->click();
        QVERIFY2(f.prompter.messages().back().startsWith(QString::fromUtf8(b.message)),
                 qPrintable(f.prompter.messages().back()));
        // After an error the chart data is cleared and no blue trace remains.
        QVERIFY(!page->data());
        QVERIFY(!has_colour(page->image()->image(), Qt::blue));
    }

    // A click on a code edit asks the formula assistant, whose answer replaces the text.
    on_dialog<Tf_fzsr>([](Tf_fzsr& d) {
        d.e_fzsr->setText(QStringLiteral("z_hz"));
        d.b_ok->click();
    });
    QTest::mouseClick(page->e_zbzhfx[0], Qt::LeftButton);
    QCOMPARE(page->e_zbzhfx[0]->text(), QStringLiteral("z_hz"));
}

void CombinationChartPagesTest::commonCombinationsFillTheEditsAndAreWritten() {
    AppFixture f;
    six_draws(f);
    const std::filesystem::path file = f.dir() / kZhfxCombinationsFile;
    // An empty string returned from save_common_combinations means the file was written.
    QCOMPARE(save_common_combinations(
                 file, {{"前三", {"z_num1", "z_num2", "z_num3"}}, {"和尾", {"z_hz", "z_num5"}}}),
             std::string());
    Setup s(f);
    auto* page = s.open<CombinationFeaturePage>(s.w.ts_zbzhfx);
    QCOMPARE(page->cb_zbzhfx_style->count(), 2);
    // activated is emitted as a user selection would. The second combination's two codes fill the
    // first two edits, edit 3 is cleared, and the code is rebuilt.
    Q_EMIT page->cb_zbzhfx_style->activated(1);
    QCOMPARE(page->e_zbzhfx[0]->text(), QStringLiteral("z_hz"));
    QCOMPARE(page->e_zbzhfx[1]->text(), QStringLiteral("z_num5"));
    QCOMPARE(page->e_zbzhfx[2]->text(), QString());
    QCOMPARE(page->data()->code, std::string("getzb(c_zhfx:z_hz|z_num5:0)"));

    // "设置": one added, the first changed, all written back on OK.
    on_dialog<Tf_regularzbzhset>([&](Tf_regularzbzhset& d) {
        screenshot(d, QStringLiteral("combination_common_set.png"));
        d.editor_hook = [](Tf_regularzbzh& e) {
            QTimer::singleShot(0, &e, [&e] {
                screenshot(e, QStringLiteral("combination_common_edit.png"));
                e.e_name->setText(QStringLiteral("跨度"));
                e.e_codes->setText(QStringLiteral("z_num5 z_num1"));
                e.b_ok->click();
            });
        };
        // Adding goes through the hook, which takes the list from 2 to 3 entries.
        d.b_add->click();
        QCOMPARE(d.lb_regular->count(), 3);
        // The hook is swapped before Modify is clicked. The editor must open with the first
        // combination's codes joined by spaces. An empty code list is refused with a message and
        // the editor stays open until two codes are given.
        d.editor_hook = [](Tf_regularzbzh& e) {
            QTimer::singleShot(0, &e, [&e] {
                QCOMPARE(e.e_codes->text(), QStringLiteral("z_num1 z_num2 z_num3"));
                e.e_codes->clear();
                e.b_ok->click();  // refused: no codes
                e.e_codes->setText(QStringLiteral("z_num1 z_num2"));
                e.b_ok->click();
            });
        };
        d.lb_regular->setCurrentRow(0);
        d.b_modify->click();
        // OK on the set dialog writes every entry to the file.
        d.b_ok->click();
    });
    page->b_zbzhfx_setClick();
    QVERIFY(f.prompter.showed(QStringLiteral("请输入指标组合的代码")));
    const CommonCombinationsRead read = load_common_combinations(file);
    QVERIFY(read.ok());
    // The file now holds three entries: the first one changed, and the added one last. The style
    // list follows.
    QCOMPARE(read.combinations.size(), std::size_t{3});
    QCOMPARE(read.combinations[0].codes, (std::vector<std::string>{"z_num1", "z_num2"}));
    QCOMPARE(read.combinations[2].name, std::string("跨度"));
    QCOMPARE(page->cb_zbzhfx_style->count(), 3);
    QCOMPARE(page->cb_zbzhfx_style->itemText(2), QStringLiteral("跨度"));

    // An unreadable file is said and not replaced by the dialog.
    std::filesystem::remove(file);
    // A directory in the file's place makes it unreadable. No dialog step is queued here, so the
    // set dialog must not open, and the directory must be left as it is.
    std::filesystem::create_directories(file);
    page->b_zbzhfx_setClick();
    QVERIFY(f.prompter.messages().back().contains(QStringLiteral("zbzhfx.txt")));
    QVERIFY(std::filesystem::is_directory(file));
}

void CombinationChartPagesTest::patternPageTypesAndMemo() {
    AppFixture f;
    many_draws(f, 60);
    Setup s(f);
    auto* page = s.open<PatternTrendPage>(s.w.ts_zbzhxt);
    QVERIFY(page);
    // The pattern page starts with two indicators and type 0.
    QCOMPARE(code_of(*page), std::string("c_2zbzh:z_num1_w|z_num2_w:0"));
    QVERIFY(page->data() && page->data()->pattern());
    // Pattern levels are set apart by dotted lines, not split by a dashed middle.
    QVERIFY(has_colour(page->image()->image(), Qt::blue));
    QVERIFY(!has_colour(page->image()->image(), kPurple));
    // Empty lines are dropped before comparing. Type 0 with two indicators lists four patterns, 0
    // to 3.
    const QStringList memo =
        page->m_zbzhxt->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(memo,
             (QStringList{QStringLiteral("      0=  偶偶"), QStringLiteral("      1=  偶奇"),
                          QStringLiteral("      2=  奇偶"), QStringLiteral("      3=  奇奇")}));
    // With two indicators, the third edit and the option for more types are disabled.
    QVERIFY(!page->e_zbzhxt_zb[2]->isEnabled());
    QVERIFY(!page->rb_morezhzb->isEnabled());

    page->rb_zbzhxt_types[7]->click();
    QCOMPARE(page->data()->code, std::string("c_2zbzh:z_num1_w|z_num2_w:7"));
    // Type 7 fills the memo with six line breaks.
    QCOMPARE(page->m_zbzhxt->toPlainText().count(QLatin1Char('\n')), 6);

    // Switching to three indicators enables the third edit, keeps type 7 and adds the third code.
    page->rb_zbzhxt_3zb->click();
    QVERIFY(page->e_zbzhxt_zb[2]->isEnabled());
    QCOMPARE(page->data()->code, std::string("c_3zbzh:z_num1_w|z_num2_w|z_num3_w:7"));
    page->rb_morezhzb->click();
    page->cb_morezhzb->setCurrentIndex(2);  // "AC值"
    // The more-types list counts from 14, so index 2 gives type 16. This matches the type-14 code
    // produced at the end of patternsExportThroughTheirDialog.
    QCOMPARE(page->type(), 16);
    QCOMPARE(page->data()->code, std::string("c_3zbzh:z_num1_w|z_num2_w|z_num3_w:16"));
    // The numeric types are not patterns, so the memo stays empty.
    QVERIFY(!page->data()->pattern());
    QVERIFY(page->m_zbzhxt->toPlainText().isEmpty());
    // The numeric types need three indicators.
    page->rb_zbzhxt_2zb->click();
    // Going back to two indicators resets the type to 0.
    QCOMPARE(page->type(), 0);
    QCOMPARE(page->data()->code, std::string("c_2zbzh:z_num1_w|z_num2_w:0"));

    page->e_zbzhxt_zb[1]->setText(QStringLiteral("z_num2+("));
    page->b_zbzhxt_refresh->click();
    QVERIFY(f.prompter.messages().back().startsWith(QStringLiteral("公式有误:")));
    QVERIFY(!page->data());
}

void CombinationChartPagesTest::patternEditsMirrorWithoutFeedback() {
    AppFixture f;
    six_draws(f);
    Setup s(f);
    // pattern_codes are held by the trend window and read by the page when it opens.
    s.w.pattern_codes[2] = QStringLiteral("z_hz");
    auto* page = s.open<PatternTrendPage>(s.w.ts_zbzhxt);
    QCOMPARE(page->e_zbzhxt_zb[2]->text(), QStringLiteral("z_hz"));
    // Each signal carries the code's index and the widget that made the change.
    QSignalSpy changed(&s.w, &Tf_fxd::pattern_code_changed);

    // This page's edit reaches the shared text once, as its own change.
    page->e_zbzhxt_zb[0]->setText(QStringLiteral("z_num4"));
    QCOMPARE(s.w.pattern_codes[0], QStringLiteral("z_num4"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toInt(), 0);
    QCOMPARE(changed[0][1].value<QWidget*>(), static_cast<QWidget*>(page));

    // The other page's change is taken without a report back.
    QWidget other;
    // A change from another widget updates this page's edit. The spy sees only that one emission,
    // with the other widget as its source.
    s.w.set_pattern_code(1, QStringLiteral("z_num5"), &other);
    QCOMPARE(page->e_zbzhxt_zb[1]->text(), QStringLiteral("z_num5"));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed[1][1].value<QWidget*>(), &other);

    // A common combination fills the edits, and through them the other page's.
    QCOMPARE(save_common_combinations(f.dir() / kPatternCombinationsFile,
                                      {{"一二", {"z_num1", "z_num2"}}}),
             std::string());
    // A second pattern page on the same window applies the first common combination. Codes 0 and 1
    // are set and code 2 is cleared, and the first page's edits follow through pattern_codes.
    auto* again = new PatternTrendPage(s.w);
    again->cb_zbzhxt_styleChange(0);
    QCOMPARE(s.w.pattern_codes[0], QStringLiteral("z_num1"));
    QCOMPARE(s.w.pattern_codes[2], QString());
    QCOMPARE(page->e_zbzhxt_zb[0]->text(), QStringLiteral("z_num1"));
    QCOMPARE(page->e_zbzhxt_zb[2]->text(), QString());
    delete again;
}

void CombinationChartPagesTest::patternsExportThroughTheirDialog() {
    AppFixture f;
    six_draws(f);
    Setup s(f);
    const MatrixOrder order = f.ws.filter_matrix();
    auto* page = s.open<PatternTrendPage>(s.w.ts_zbzhxt);

    // Nothing chosen: said, and the dialog stays until it is left.
    on_dialog<Tf_xtqz>([&](Tf_xtqz& d) {
        QCOMPARE(d.items().size(), std::size_t{4});
        d.b_ok->click();
        QVERIFY(d.isVisible());
        d.b_return->click();
    });
    // The slot is called directly. The refusal adds no custom condition.
    page->b_zbzhxt_filterClick();
    QVERIFY(f.prompter.showed(QStringLiteral("请至少选择一种形态")));
    QVERIFY(s.zh.conditions().custom.entries().empty());

    on_dialog<Tf_xtqz>([&](Tf_xtqz& d) {
        // All, then None, then ticking 1 and 2 and inverting, leaves 0 and 3 chosen.
        d.b_all->click();
        QCOMPARE(d.chosen(), (ValueList{0, 1, 2, 3}));
        d.b_none->click();
        QVERIFY(d.chosen().empty());
        d.items()[1]->setCheckState(Qt::Checked);
        d.items()[2]->setCheckState(Qt::Checked);
        d.b_invert->click();
        QCOMPARE(d.chosen(), (ValueList{0, 3}));
        // The cb_rc tick makes the exported entry tolerant. The helper button asks the analysis
        // for the same getzb code, shown over the dialog.
        d.cb_rc->setChecked(true);
        d.b_helper->click();
        QCOMPARE(s.opener.analysed.back().expression,
                 QStringLiteral("getzb(c_2zbzh:z_num1_w|z_num2_w:0)"));
        QCOMPARE(s.opener.analysed.back().over, static_cast<QWidget*>(&d));
        d.b_ok->click();
    });
    page->b_zbzhxt_filter->click();
    const auto& custom = s.zh.conditions().custom.entries();
    QCOMPARE(custom.size(), std::size_t{1});
    QCOMPARE(custom[0].formula, std::string("getzb(c_2zbzh:z_num1_w|z_num2_w:0)"));
    QCOMPARE(custom[0].values, (ValueList{0, 3}));
    QVERIFY(custom[0].tolerant);
    // The stored line lists the formula, the tolerance text, and each value followed by two
    // spaces.
    QCOMPARE(custom[0].line, std::string("getzb(c_2zbzh:z_num1_w|z_num2_w:0)  容错  取值: 0  3  "));
    QVERIFY(s.zh.conditions().custom_enabled);
    QCOMPARE(f.prompter.messages().back(), QString::fromUtf8(kPatternExportedMessage));
    QVERIFY(same_order(f.ws.filter_matrix(), order));

    // A numeric type has no patterns to tick: the filter's own page takes the code.
    page->rb_zbzhxt_3zb->click();
    page->rb_morezhzb->click();
    page->b_zbzhxt_filter->click();
    QCOMPARE(s.zh.page_selfzb->e_formula->text(),
             QStringLiteral("getzb(c_3zbzh:z_num1_w|z_num2_w|z_num3_w:14)"));
}

void CombinationChartPagesTest::screenshots() {
    AppFixture f;
    shipped_draws(f);
    Setup s(f);
    const std::pair<QWidget*, const char*> sheets[] = {{s.w.ts_extend, "combination_extend.png"},
                                                       {s.w.ts_extend2, "combination_extend2.png"},
                                                       {s.w.ts_zbzhfx, "combination_feature.png"},
                                                       {s.w.ts_zbzhxt, "combination_pattern.png"}};
    // Each sheet is made current before its grab, so the window shows that page.
    for (const auto& [sheet, name] : sheets) {
        s.w.pc_redfxd->setCurrentWidget(sheet);
        QVERIFY(qobject_cast<CombinationChartPage*>(s.w.content_of(sheet)));
        screenshot(s.w, QString::fromLatin1(name));
    }
    auto* pattern = qobject_cast<PatternTrendPage*>(s.w.content_of(s.w.ts_zbzhxt));
    // With three indicators and type 6, the chart's three-indicator patterns are captured.
    pattern->rb_zbzhxt_3zb->click();
    pattern->rb_zbzhxt_types[6]->click();
    screenshot(s.w, QStringLiteral("combination_pattern_three.png"));
    // The value dialog is captured and closed with Return. The filter click below is what opens
    // it.
    on_dialog<Tf_xtqz>([](Tf_xtqz& d) {
        screenshot(d, QStringLiteral("combination_pattern_values.png"));
        d.b_return->click();
    });
    pattern->b_zbzhxt_filter->click();
}

QTEST_MAIN(CombinationChartPagesTest)
#include "test_combination_chart_pages.moc"
