/*
 * Drives the combination window in tests. Each answer helper queues a zero-delay timer that finds
 * the active modal dialog of the expected type, works it and closes it, so the helper must be
 * called before the click that opens the dialog. The other helpers read the window's grid, results
 * and conditions, and prepare writes a three-draw history and opens the workspace.
 */
#pragma once
// Steps shared by the combination window tests: answering its modal dialogs and reading its grid.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>
#include "engine/data/file_io.h"
#include "engine/data/gbk.h"
#include "engine/filter/condition_file.h"
#include "engine/filter/result_list.h"
#include "gui/filter/batch_filter_dialog.h"
#include "gui/filter/check_mode_dialog.h"
#include "gui/filter/choice_criteria_box.h"
#include "gui/filter/combination_editor.h"
#include "gui/filter/combination_window.h"
#include "gui/filter/group_dialogs.h"
#include "gui/filter/issue_dialog.h"
#include "gui/filter/list_condition_page.h"
#include "gui/filter/removal_dialog.h"
#include "gui/filter/special_area_page.h"
#include "gui/filter/value_choice_dialog.h"
#include "gui/filter/value_list_dialog.h"
#include "tests/gui/support/app_fixture.h"

namespace duzuvad::gui::test {

// 超级大乐透 (5 of 1-35 + 2 of 1-12) with three draws.
inline void prepare(AppFixture& f) {
    f.write_types(AppFixture::shipped_types());
    f.write_history(0, {AppFixture::draw(2009001, {1, 5, 12, 23, 35, 2, 11}),
                        AppFixture::draw(2009002, {3, 8, 15, 22, 30, 1, 12}),
                        AppFixture::draw(2009003, {2, 9, 16, 27, 33, 4, 6})});
    // QVERIFY returns from this helper on failure, not from the calling test, so callers go on
    // after a failed open.
    QVERIFY(f.ws.open());
}

// Answers the next value dialog: `pick` works its controls, then it is accepted or cancelled.
inline void answer_choice(const std::function<void(Tf_getchoiceextend&)>& pick,
                          bool accept = true) {
    // The zero-delay timer fires once the event loop runs, which is inside the modal dialog's own
    // loop started by the next click.
    QTimer::singleShot(0, [pick, accept] {
        auto* d = qobject_cast<Tf_getchoiceextend*>(QApplication::activeModalWidget());
        QVERIFY(d);
        pick(*d);
        if (accept)
            d->accept();
        else
            d->reject();
    });
}

inline void pick_values(const std::vector<int>& values) {
    answer_choice([values](Tf_getchoiceextend& d) {
        // Clearing first makes the chosen values exactly those listed, whatever the dialog had
        // preselected.
        d.select_none();
        for (int v : values)
            d.cell(v)->click();
    });
}

inline void choose_candidates(Tf_zh& w, const std::vector<int>& numbers) {
    // The answer is queued before the click so it is waiting when the button opens the dialog.
    pick_values(numbers);
    w.b_zqkxhm->click();
}

inline void choose_bankers(Tf_zh& w, const std::vector<int>& numbers) {
    pick_values(numbers);
    w.b_zqdm->click();
}

template <typename T>
T* control(QWidget& w, const char* name) {
    // findChild searches all descendants by object name; qFatal ends the whole test run, not just
    // the current test.
    T* c = w.findChild<T*>(QString::fromUtf8(name));
    if (!c) qFatal("missing control %s", name);
    return c;
}

// The conditions as a condition file holds them.
inline std::string file_bytes(const Tf_zh& w) {
    // The span 1 to 35 matches the front area of the type that prepare writes.
    return encode_main_conditions(w.conditions(), NumberSpan{1, 35});
}

inline QString cell(const Tf_zh& w, int row, int col) {
    return w.sg_zqresult->model()->index(row, col).data().toString();
}

inline QString result_line(const Tf_zh& w, int i) {
    return QString::fromStdString(combination_line(w.results().at(i))).trimmed();
}

// Answers the next group dialog: checks the members, sets the counts, then presses "确定".
template <typename Dialog>
void answer_group(const std::vector<int>& members, const ValueList& counts, bool tolerant,
                  const std::function<void(Dialog&)>& more = {}) {
    QTimer::singleShot(0, [=] {
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        // The members, counts and tolerant flag go straight into the dialog instead of being
        // clicked in.
        d->set_group(members, counts, tolerant);
        if (more) more(*d);
        d->b_ok->click();
        if (d->isVisible()) d->reject();  // refused: the message was shown
    });
}

}  // namespace duzuvad::gui::test
