#pragma once

#include <QImage>
#include <QPoint>

namespace duzuvad::gui {

// The cross-hair of the trend window's image pages: a dotted vertical and horizontal line through
// the pointer, drawn by inverting every other pixel (XOR), so drawing a pair twice erases it. One
// position is remembered for all images of the window.
class CrossHair {
public:
    static constexpr QPoint kNone{-1, -1};

    // Draws the pair at `at`, then the remembered pair again (erasing it), and remembers `at`.
    void move(QImage& image, QPoint at);
    // After a repaint nothing of the old pair is left on the image.
    void reset() { last_ = kNone; }
    QPoint last() const { return last_; }

    // One XOR pair; used by move and by tests.
    static void draw_pair(QImage& image, QPoint at);

private:
    QPoint last_ = kNone;
};

}  // namespace duzuvad::gui
