#pragma once

#include <QColor>
#include <QImage>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "gui/views/trend_analysis_window.h"
#include "tests/gui/support/app_fixture.h"

namespace duzuvad::gui::test {

// The shipped ball pictures in the fixture's data folder, for windows that paint balls.
inline void copy_pictures(const AppFixture& f) {
    std::filesystem::copy(DUZUVAD_SHIPPED_DIR "/pic", f.dir() / "pic",
                          std::filesystem::copy_options::recursive);
}

// 超级大乐透 (5 of 1-35 + 2 of 1-12) with six draws; the first numbers are 1, 3, 7, 1, 10, 6.
inline void six_draws(AppFixture& f) {
    f.write_types(AppFixture::shipped_types());
    f.write_history(0, {AppFixture::draw(2009001, {1, 5, 12, 23, 35, 2, 11}),
                        AppFixture::draw(2009002, {3, 5, 15, 22, 30, 1, 12}),
                        AppFixture::draw(2009003, {7, 9, 12, 28, 33, 2, 7}),
                        AppFixture::draw(2009004, {1, 2, 3, 4, 5, 3, 4}),
                        AppFixture::draw(2009005, {10, 11, 20, 21, 31, 5, 6}),
                        AppFixture::draw(2009006, {6, 12, 18, 24, 30, 7, 8})});
    copy_pictures(f);
    QVERIFY(f.ws.open());
}

// The shipped draw database, with the pictures.
inline void shipped_draws(AppFixture& f) {
    std::filesystem::copy(DUZUVAD_SHIPPED_DIR "/database", f.dir() / "database",
                          std::filesystem::copy_options::recursive);
    copy_pictures(f);
    QVERIFY(f.ws.open());
}

// 超级大乐透 with n draws of five neighbouring numbers whose first climbs 1 .. 31 and starts
// again (number 1 is drawn in every 31st draw); issues from 2009001.
inline void many_draws(AppFixture& f, int n) {
    f.write_types(AppFixture::shipped_types());
    std::vector<DrawRecord> draws;
    for (int i = 0; i < n; ++i) {
        const int b = i % 31;
        draws.push_back(AppFixture::draw(
            2009001 + i, {b + 1, b + 2, b + 3, b + 4, b + 5, i % 11 + 1, i % 11 + 2}));
    }
    f.write_history(0, draws);
    copy_pictures(f);
    QVERIFY(f.ws.open());
}

// The trend analysis window shown at a size its pages lay out in.
inline void show_trend(Tf_fxd& w) {
    w.resize(1200, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// Whether some pixel of the image is within a small distance of the colour (text is smoothed).
inline bool has_colour(const QImage& image, QColor colour, int tolerance = 24) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) +
                    std::abs(p.blue() - colour.blue()) <=
                tolerance)
                return true;
        }
    return false;
}

}  // namespace duzuvad::gui::test
