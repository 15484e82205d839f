#pragma once

#include <QWidget>

namespace duzuvad::gui {

// The borderless start-up picture, centred on the screen until the main window is ready; a click
// closes it earlier.
class Tf_runpic : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 295;

    explicit Tf_runpic(QWidget* parent = nullptr);

    // Shows the picture centred on the primary screen and paints it at once.
    void show_now();
    // The picture, painted in code.
    static void paint_picture(QPainter& painter, const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace duzuvad::gui
