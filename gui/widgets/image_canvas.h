#pragma once

#include <QImage>
#include <QWidget>

namespace duzuvad::gui {

// A widget that shows an image the program paints into: painters draw off-screen and the widget
// only copies the image when the window system asks.
class ImageCanvas : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxSide = 4096;

    explicit ImageCanvas(QWidget* parent = nullptr);

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    // Sides are clamped to 1..4096; the image is cleared to white.
    void set_image_size(const QSize& size);
    void clear();

    QSize sizeHint() const override { return image_.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace duzuvad::gui
