#pragma once

#include <QWidget>

#include <vector>

namespace duzuvad::gui {

// The board of "设计行列式": the palette of the numbers 1 … 40 above the pad they are laid into,
// position by position in row order.
class MatrixPad : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPalette = 40;
    static constexpr int kCell = 30;
    static constexpr int kPitch = 35;
    static constexpr int kMargin = 5;

    explicit MatrixPad(QWidget* parent = nullptr);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    const std::vector<int>& placed() const { return placed_; }
    bool full() const { return static_cast<int>(placed_.size()) >= cols_ * rows_; }
    // A new size empties the pad.
    void set_size(int cols, int rows);
    // Puts n into the next position unless it is used, out of 1 … 40 or the pad is full.
    void place(int n);
    // Where palette number n sits, and pad position i (from 0).
    static QRect palette_rect(int n);
    QRect pad_rect(int i) const;

    QSize sizeHint() const override;

public Q_SLOTS:
    void undo();
    void clear();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int palette_at(const QPoint& at) const;
    bool used(int n) const;

    int cols_ = 6;
    int rows_ = 6;
    std::vector<int> placed_;
    int hover_ = 0;
};

}  // namespace duzuvad::gui
