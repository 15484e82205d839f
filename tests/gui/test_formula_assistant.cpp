// The formula input assistant, driven through its lists, its box and its buttons.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTabBar>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "engine/formula/custom_indicator_store.h"
#include "engine/indicators/series_lists.h"
#include "gui/formula/formula_assistant.h"
#include "tests/gui/support/app_fixture.h"

using namespace duzuvad;
using namespace duzuvad::gui;
using duzuvad::gui::test::AppFixture;

namespace {

// Double-clicks the entry of a list that starts with the expression, as the user does.
void double_click(Tf_fzsr& d, QListWidget* list, const QString& expression) {
    d.PageControl1->setCurrentWidget(list);
    for (int row = 0; row < list->count(); ++row) {
        if (Tf_fzsr::entry_expression(list->item(row)->text()) != expression) continue;
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no entry ") + expression));
}

// Runs the dialog modally and takes the steps once it is up; a failed step still closes it.
std::optional<QString> run_with(Tf_fzsr& d, const std::function<void()>& steps) {
    // The timer uses d as its context, so it fires inside the dialog's modal loop; when steps
    // leave the dialog open, for example after a failed check, reject still lets run return.
    QTimer::singleShot(0, &d, [&d, steps] {
        steps();
        if (d.isVisible()) d.reject();
    });
    return d.run();
}

void write_store(const AppFixture& f, const std::vector<std::string>& lines) {
    // save_custom_indicators returns an error text, empty on success.
    QCOMPARE(QString::fromStdString(save_custom_indicators(f.dir() / kCustomIndicatorFile, lines)),
             QString());
}

QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        out << list->item(row)->text();
    return out;
}

}  // namespace

class FormulaAssistantTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabsHoldTheCatalogueLists();
    void doubleClicksAppendExpressions();
    void doubleClickWithoutSelectionAsksForOne();
    void enterOnAnEntryInsertsIt();
    void okChecksTheFormula();
    void cancelGivesNothing();
    void savedIndicatorsComeFromTheStore();
    void missingStoreKeepsTheList();
    void unreadableStoreIsReported();
    void askFollowsTheCallingConvention();
    void screenshot();
};

void FormulaAssistantTest::tabsHoldTheCatalogueLists() {
    AppFixture f;
    Tf_fzsr d(f.ctx);
    QCOMPARE(d.windowTitle(), QStringLiteral("辅助输入"));
    struct Tab {
        const char* title;
        QListWidget* list;
        const char* object_name;
        int count;
    };
    // Tab order, list widget, object name and entry count for each tab; lb_save has no entries
    // because no store was written.
    const Tab tabs[] = {
        {"常规", d.lb_cg, "lb_cg", 58},
        {"和值系列", d.lb_hzxl, "lb_hzxl", 27},
        {"振幅系列", d.lb_zfxl, "lb_zfxl", 91},
        {"遗漏系列", d.ListBox1, "ListBox1", 97},
        {"线和线差", d.ListBox6, "ListBox6", 20},
        {"运算符及函数", d.ListBox7, "ListBox7", 19},
        {"保存的自定义指标", d.lb_save, "lb_save", 0},
        {"遗漏振幅", d.lb_ylzf, "lb_ylzf", 97},
        {"振幅遗漏", d.ListBox2, "ListBox2", 91},
        {"副区系列", d.lb_lhxl, "lb_lhxl", 47},
        {"尾数系列", d.ListBox3, "ListBox3", 68},
    };
    const std::vector<SeriesList>& catalogue = series_lists();
    QCOMPARE(d.PageControl1->count(), 11);
    QCOMPARE(catalogue.size(), std::size_t{11});
    for (int i = 0; i < 11; ++i) {
        const Tab& tab = tabs[i];
        QCOMPARE(d.PageControl1->tabText(i), QString::fromUtf8(tab.title));
        QCOMPARE(d.PageControl1->widget(i), tab.list);
        QCOMPARE(tab.list->objectName(), QString::fromLatin1(tab.object_name));
        QCOMPARE(tab.list->count(), tab.count);
        // Every entry is the catalogue's expression, blanks, and its name.
        for (int row = 0; row < tab.list->count(); ++row) {
            // Tab i is compared with catalogue list i, so the tab order must match the order of
            // series_lists.
            const SeriesItem& item = catalogue[static_cast<std::size_t>(i)].items[row];
            const QString text = tab.list->item(row)->text();
            QCOMPARE(Tf_fzsr::entry_expression(text), QString::fromUtf8(item.expression));
            // The name is whatever follows the last space, so this check holds only for names
            // without spaces.
            QCOMPARE(text.mid(text.lastIndexOf(QLatin1Char(' ')) + 1),
                     QString::fromUtf8(item.name));
        }
    }
    // simplified collapses the padding blanks between the expression and its name.
    QCOMPARE(d.ListBox7->item(13)->text().simplified(), QStringLiteral("max 取最大值"));

    QStringList labels;
    for (const QLabel* l : d.findChildren<QLabel*>())
        labels << l->text();
    for (const char* text : {"公式输入：", "辅助列表（双击可自动将指标代码填入上面的文本框）：",
                             "运算符及指标名", "中文解释"})
        QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
    QCOMPARE(d.b_ok->text(), QStringLiteral("确定"));
    QCOMPARE(d.b_cancel->text(), QStringLiteral("取消"));
}

// Double-clicks append with no separator, so "max" followed by "z_num1" gives "maxz_num1"; focus
// returns to the box with the cursor at its end.
void FormulaAssistantTest::doubleClicksAppendExpressions() {
    AppFixture f;
    Tf_fzsr d(f.ctx);
    QString after_max;
    const auto text = run_with(d, [&] {
        double_click(d, d.ListBox7, QStringLiteral("max"));
        after_max = d.e_fzsr->text();
        double_click(d, d.lb_cg, QStringLiteral("z_num1"));
        QCOMPARE(d.focusWidget(), d.e_fzsr);
        QCOMPARE(d.e_fzsr->cursorPosition(), d.e_fzsr->text().size());
        // A catalogue entry that is itself a formula goes in whole.
        double_click(d, d.ListBox7, QStringLiteral("+"));
        double_click(d, d.lb_lhxl, QStringLiteral("min(f_num1,[-1]f_num1,[-2]f_num1)"));
        d.b_ok->click();
    });
    QCOMPARE(after_max, QStringLiteral("max"));
    QCOMPARE(text, QStringLiteral("maxz_num1+min(f_num1,[-1]f_num1,[-2]f_num1)"));
}

void FormulaAssistantTest::doubleClickWithoutSelectionAsksForOne() {
    AppFixture f;
    Tf_fzsr d(f.ctx);
    run_with(d, [&] {
        d.e_fzsr->setText(QStringLiteral("z_hz"));
        d.PageControl1->setCurrentWidget(d.lb_save);  // no saved indicators: nothing to pick
        // With no saved indicators, a double-click on the empty list area finds no entry: it
        // prompts once and leaves the box as typed.
        QTest::mouseDClick(d.lb_save->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        d.b_cancel->click();
    });
    QCOMPARE(f.prompter.messages(), QStringList{QStringLiteral("请在列表框中双击你要输入的内容")});
    QCOMPARE(d.e_fzsr->text(), QStringLiteral("z_hz"));
}

void FormulaAssistantTest::enterOnAnEntryInsertsIt() {
    AppFixture f;
    Tf_fzsr d(f.ctx);
    bool still_open = false;
    const auto text = run_with(d, [&] {
        d.PageControl1->setCurrentWidget(d.ListBox6);
        d.ListBox6->setFocus();
        d.ListBox6->setCurrentRow(0);
        // Down moves from row 0 to row 1 of 线和线差, whose expression is xh32; Return in the list
        // inserts it and keeps the dialog open.
        QTest::keyClick(d.ListBox6, Qt::Key_Down);
        QTest::keyClick(d.ListBox6, Qt::Key_Return);
        still_open = d.isVisible();
        QTest::keyClick(d.e_fzsr, Qt::Key_Return);  // Enter in the box is "确定"
    });
    QVERIFY(still_open);
    QCOMPARE(text, QStringLiteral("xh32"));
}

void FormulaAssistantTest::okChecksTheFormula() {
    AppFixture f;
    Tf_fzsr d(f.ctx);
    struct Try {
        QString typed;
        QString message;
    };
    // Each refused formula prompts exactly once and leaves the dialog open, in this order; blanks
    // at either end are trimmed, blanks inside are refused.
    const Try refused[] = {
        {QString(), QStringLiteral("自定义公式不能为空")},
        {QStringLiteral("   "), QStringLiteral("自定义公式不能为空")},
        {QStringLiteral("z_num1 +z_num2"), QStringLiteral("不能有空格")},
        {QStringLiteral("max(z_num1,z_num2"), QStringLiteral("\"(\"与\")\"不匹配")},
        {QStringLiteral("(z_num1+[-1z_num1"), QStringLiteral("\"[\"与\"]\"不匹配")},
    };
    QStringList stayed_open;
    const auto text = run_with(d, [&] {
        for (const Try& t : refused) {
            d.e_fzsr->setText(t.typed);
            d.b_ok->click();
            if (d.isVisible()) stayed_open << t.typed;
        }
        d.e_fzsr->setText(QStringLiteral("  max(z_num1,[-1]z_num1)  "));
        d.b_ok->click();
    });
    // Every refused attempt must have kept the dialog open.
    QCOMPARE(stayed_open.size(), qsizetype{std::size(refused)});
    QStringList expected;
    for (const Try& t : refused)
        expected << t.message;
    QCOMPARE(f.prompter.messages(), expected);
    QCOMPARE(text, QStringLiteral("max(z_num1,[-1]z_num1)"));
    // The trimmed formula is written back into the box as well as returned.
    QCOMPARE(d.e_fzsr->text(), QStringLiteral("max(z_num1,[-1]z_num1)"));
}

void FormulaAssistantTest::cancelGivesNothing() {
    AppFixture f;
    Tf_fzsr d(f.ctx);
    const auto text = run_with(d, [&] {
        d.e_fzsr->setText(QStringLiteral("z_hz"));
        d.b_cancel->click();
    });
    // Cancel yields std::nullopt even with text typed into the box.
    QCOMPARE(text, std::nullopt);
    // The next showing starts with an empty box.
    QString shown;
    run_with(d, [&] {
        shown = d.e_fzsr->text();
        d.b_cancel->click();
    });
    QCOMPARE(shown, QString());
}

// A line with a name shows as the expression, padded blanks, then the name; a line without one
// shows the bare expression.
void FormulaAssistantTest::savedIndicatorsComeFromTheStore() {
    AppFixture f;
    write_store(f, {custom_indicator_line("z_num1+z_num2", "前两码和"), "z_hz%7"});
    Tf_fzsr d(f.ctx);
    QWidget* tab_on_show = nullptr;
    QWidget* focus_on_show = nullptr;
    const auto text = run_with(d, [&] {
        tab_on_show = d.PageControl1->currentWidget();
        focus_on_show = d.focusWidget();
        double_click(d, d.lb_save, QStringLiteral("z_num1+z_num2"));
        double_click(d, d.ListBox7, QStringLiteral("-"));
        double_click(d, d.lb_save, QStringLiteral("z_hz%7"));
        d.b_ok->click();
    });
    QCOMPARE(texts(d.lb_save), (QStringList{QStringLiteral("z_num1+z_num2        前两码和"),
                                            QStringLiteral("z_hz%7")}));
    // With saved indicators present the dialog opens on the operator tab, while without a store it
    // opens on the first tab (see missingStoreKeepsTheList); focus is on the formula box either
    // way.
    QCOMPARE(tab_on_show, d.ListBox7);
    QCOMPARE(focus_on_show, d.e_fzsr);
    QCOMPARE(text, QStringLiteral("z_num1+z_num2-z_hz%7"));
}

void FormulaAssistantTest::missingStoreKeepsTheList() {
    AppFixture f;
    {
        // Never a store: the saved list is empty and the first tab stays.
        Tf_fzsr fresh(f.ctx);
        QWidget* tab = nullptr;
        run_with(fresh, [&] {
            tab = fresh.PageControl1->currentWidget();
            fresh.b_cancel->click();
        });
        QCOMPARE(tab, fresh.lb_cg);
        QCOMPARE(fresh.lb_save->count(), 0);
    }
    write_store(f, {custom_indicator_line("z_hz-z_wh", "和差")});
    Tf_fzsr d(f.ctx);
    run_with(d, [&] {
        d.PageControl1->setCurrentWidget(d.lb_zfxl);
        d.b_cancel->click();
    });
    // Once the file is gone, the next showing keeps the list loaded before and the tab last left
    // open, lb_zfxl, without prompting.
    std::filesystem::remove(f.dir() / kCustomIndicatorFile);
    QWidget* tab = nullptr;
    run_with(d, [&] {
        tab = d.PageControl1->currentWidget();
        d.b_cancel->click();
    });
    QCOMPARE(tab, d.lb_zfxl);
    QCOMPARE(texts(d.lb_save), QStringList{QStringLiteral("z_hz-z_wh        和差")});
    QVERIFY(f.prompter.messages().isEmpty());
}

void FormulaAssistantTest::unreadableStoreIsReported() {
    AppFixture f;
    write_store(f, {"z_hz"});
    Tf_fzsr d(f.ctx);
    run_with(d, [&] { d.b_cancel->click(); });
    // Something that is not a file where the store belongs: said once, the list stays.
    std::filesystem::remove(f.dir() / kCustomIndicatorFile);
    // A directory put where the store file belongs makes the read fail: one prompt, and the list
    // loaded earlier stays.
    std::filesystem::create_directories(f.dir() / kCustomIndicatorFile);
    run_with(d, [&] { d.b_cancel->click(); });
    QCOMPARE(f.prompter.messages().size(), 1);
    QVERIFY(f.prompter.messages()[0].startsWith(QStringLiteral("无法读取自定义指标文件")));
    QCOMPARE(texts(d.lb_save), QStringList{QStringLiteral("z_hz")});
}

void FormulaAssistantTest::askFollowsTheCallingConvention() {
    AppFixture f;
    // Each answer checks that the box starts empty and then confirms or cancels; ask trims the
    // confirmed text and gives std::nullopt on cancel.
    const auto answer = [](const QString& typed, bool ok) {
        QTimer::singleShot(0, [typed, ok] {
            auto* d = qobject_cast<Tf_fzsr*>(QApplication::activeModalWidget());
            QVERIFY(d != nullptr);
            QVERIFY(d->e_fzsr->text().isEmpty());
            d->e_fzsr->setText(typed);
            (ok ? d->b_ok : d->b_cancel)->click();
        });
    };
    answer(QStringLiteral(" z_num5-z_num1 "), true);
    QCOMPARE(Tf_fzsr::ask(f.ctx), QStringLiteral("z_num5-z_num1"));
    answer(QStringLiteral("z_num5"), false);
    QCOMPARE(Tf_fzsr::ask(f.ctx), std::nullopt);
}

void FormulaAssistantTest::screenshot() {
    AppFixture f;
    write_store(f, {custom_indicator_line("z_num1+z_num2", "前两码和")});
    Tf_fzsr d(f.ctx);
    run_with(d, [&] {
        d.PageControl1->setCurrentWidget(d.lb_lhxl);
        d.lb_lhxl->setCurrentRow(27);
        d.e_fzsr->setText(QStringLiteral("max(z_num1,"));
        // Pending events are processed so the new tab and text are laid out before any size is
        // measured.
        QApplication::processEvents();
        // Every tab title shows at once, and no label is cut off.
        const QTabBar* bar = d.PageControl1->tabBar();
        QVERIFY(bar->width() >= bar->sizeHint().width());
        for (const QLabel* l : d.findChildren<QLabel*>()) {
            // A negative indent counts as zero, so a label must fit its text advance plus any
            // positive indent.
            const int needed =
                l->fontMetrics().horizontalAdvance(l->text()) + std::max(0, l->indent());
            QVERIFY2(l->width() >= needed, qPrintable(l->text()));
            QVERIFY(d.rect().contains(l->geometry()));
        }
        QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
        const QImage image = d.grab().toImage();
        QVERIFY(!image.isNull());
        QVERIFY(image.save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/formula_assistant.png")));
        d.b_cancel->click();
    });
}

QTEST_MAIN(FormulaAssistantTest)
#include "test_formula_assistant.moc"
