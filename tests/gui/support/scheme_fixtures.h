#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTimer>
#include <QtTest>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/schemes/scheme_files.h"
#include "gui/schemes/banker_kill_window.h"
#include "tests/gui/support/app_fixture.h"

namespace duzuvad::gui::test {

// The scheme windows' tests share one history long enough for the default 50-draw stretch.
constexpr int kSchemeDraws = 80;

inline std::int32_t scheme_issue(int n) {
    return 2020000 + n;
}

// 超级大乐透 (5 of 1-35 + 2 of 1-12) with 80 draws spread over every number.
inline void write_scheme_history(AppFixture& f) {
    f.write_types(AppFixture::shipped_types());
    std::vector<DrawRecord> draws;
    for (int n = 1; n <= kSchemeDraws; ++n) {
        const int a = (n * 7) % 27 + 1;
        const int s = (n * 5) % 11 + 1;
        draws.push_back(
            AppFixture::draw(scheme_issue(n), {a, a + 2, a + 3, a + 5, a + 6 + n % 3, s, s + 1}));
    }
    f.write_history(0, draws);
}

// The banker and kill window over that history, shown at the given width.
struct SchemeWindow {
    AppFixture f;
    std::unique_ptr<Tf_tdsh> w;

    explicit SchemeWindow(int width) {
        write_scheme_history(f);
        if (!f.ws.open()) qFatal("workspace");
        w = std::make_unique<Tf_tdsh>(f.ctx);
        w->resize(width, 760);
        w->show();
    }
    SchemePage& page(SchemeKind kind) const { return *w->page(kind); }
    // The page brought to the front, for steps that need it visible.
    SchemePage& show_page(SchemeKind kind) const {
        w->pc_tdsh->setCurrentWidget(w->page(kind));
        return *w->page(kind);
    }
};

// Picks an entry as the user does: the windows act on `activated`, not on the index change.
inline void choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

inline std::vector<std::string> file_lines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return split_scheme_lines(all);
}

inline void screenshot(QWidget& w, const QString& name) {
    QDir().mkpath(QStringLiteral(DUZUVAD_SCREENSHOT_DIR));
    QVERIFY(w.grab().save(QStringLiteral(DUZUVAD_SCREENSHOT_DIR "/") + name));
}

// Runs `step` on the next modal dialog once it is up; a failed step closes it so the test ends.
template <typename Dialog>
void when_modal(std::function<void(Dialog&)> step) {
    QTimer::singleShot(0, [step] {
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(d != nullptr);
        step(*d);
        if (QTest::currentTestFailed() && d->isVisible()) d->reject();
    });
}

}  // namespace duzuvad::gui::test
