#pragma once

// What the indicator analysis window's tests share: a series to show, the window on screen, its
// pages, the dialogs it opens and screenshots of it.

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <initializer_list>

#include "gui/analysis/indicator_analysis_window.h"
#include "tests/gui/support/app_fixture.h"
#include "tests/gui/support/trend_fixtures.h"
#include "tests/support/analysis_series.h"

namespace duzuvad::gui::test {

using test_data::series_of;

// z_num1 over the six draws of six_draws().
inline AnalysisSeries first_numbers() {
    return series_of({1, 3, 7, 1, 10, 6}, 1, 10);
}

inline void show(Tf_zbpxz& w) {
    w.resize(1100, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// The fixture holding six_draws().
struct SixDrawsFixture : AppFixture {
    SixDrawsFixture() { six_draws(*this); }
};

// The window over six_draws() showing a series, on screen; `auto& [f, w] = shown;` names both.
struct ShownAnalysisWindow {
    SixDrawsFixture f;
    Tf_zbpxz w;

    explicit ShownAnalysisWindow(const AnalysisSeries& series) : w(f.ctx) {
        w.show_series(series);
        show(w);
    }
};

// Turns to the page and returns its content.
template <typename P>
P& page_of(Tf_zbpxz& w, int index) {
    w.pc_zbpxz->setCurrentIndex(index);
    auto* p = qobject_cast<P*>(w.content_of(index));
    if (!p) qFatal("page %d is not built", index);
    return *p;
}

// Works the next modal dialog of type D, then closes it if it is still open.
template <typename D>
void answer(std::function<void(D&)> work, bool* seen = nullptr) {
    QTimer::singleShot(0, [work, seen] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        QVERIFY(d);
        if (seen) *seen = true;
        work(*d);
        if (d->isVisible()) d->reject();
    });
}

inline void screenshot(QWidget& w, const QString& name) {
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/") + name));
}

inline QStringList texts(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

inline QString cell(const QAbstractItemModel* model, int row, int column) {
    return model->index(row, column).data().toString();
}

}  // namespace duzuvad::gui::test
