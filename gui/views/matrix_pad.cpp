/*
 * Draws a palette of the numbers 1 … 40 in four rows of ten, and below it (from kPadTop) a pad of
 * cols × rows cells filled in row order. placed_ holds the clicked numbers in click order, so
 * position i of the pad shows placed_[i]; a number already in placed_ cannot be placed twice, and
 * undo drops the last one. Mouse moves keep hover_ on the palette number under the pointer, and a
 * left press hands that number to place.
 */
#include "gui/views/matrix_pad.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace duzuvad::gui {
namespace {

const QColor kPaletteColour(53, 191, 202);
const QColor kUsedColour(227, 28, 199);
const QColor kHoverColour(2, 253, 108);
const QColor kPadColour(252, 165, 3);

// The pad starts under the palette's four rows with a gap.
constexpr int kPadTop = MatrixPad::kMargin + 4 * MatrixPad::kPitch + 20;

void paint_cell(QPainter& p, const QRect& r, const QColor& colour, const QString& text) {
    p.fillRect(r, colour);
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.drawText(r, Qt::AlignCenter, text);
}

QString two_digits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

MatrixPad::MatrixPad(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setMinimumSize(sizeHint());
}

QSize MatrixPad::sizeHint() const {
    // Room for the largest pads (9 rows, 9 columns).
    return {2 * kMargin + 10 * kPitch, kPadTop + 9 * kPitch + kMargin};
}

// Both sides are kept at least 1, so pad_rect never divides by zero and full() always has a
// positive bound.
void MatrixPad::set_size(int cols, int rows) {
    cols_ = std::max(1, cols);
    rows_ = std::max(1, rows);
    placed_.clear();
    update();
}

bool MatrixPad::used(int n) const {
    return std::find(placed_.begin(), placed_.end(), n) != placed_.end();
}

void MatrixPad::place(int n) {
    // palette_at returns 0 between or outside palette cells, so such a click is dropped by the n <
    // 1 test.
    if (n < 1 || n > kPalette || used(n) || full()) return;
    placed_.push_back(n);
    update();
}

void MatrixPad::undo() {
    if (!placed_.empty()) placed_.pop_back();
    update();
}

void MatrixPad::clear() {
    placed_.clear();
    update();
}

// Ten numbers to a row: n = 23 gives i = 22, column 2, row 2, so the cell starts at x = 5 + 2 * 35
// = 75, y = 75.
QRect MatrixPad::palette_rect(int n) {
    const int i = n - 1;
    return {kMargin + (i % 10) * kPitch, kMargin + (i / 10) * kPitch, kCell, kCell};
}

QRect MatrixPad::pad_rect(int i) const {
    return {kMargin + (i % cols_) * kPitch, kPadTop + (i / cols_) * kPitch, kCell, kCell};
}

int MatrixPad::palette_at(const QPoint& at) const {
    for (int n = 1; n <= kPalette; ++n)
        if (palette_rect(n).contains(at)) return n;
    return 0;
}

void MatrixPad::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    for (int n = 1; n <= kPalette; ++n) {
        // The used colour wins over hover, so a placed number stays marked while the pointer is on
        // it.
        const QColor colour = used(n) ? kUsedColour : n == hover_ ? kHoverColour : kPaletteColour;
        paint_cell(p, palette_rect(n), colour, two_digits(n));
    }
    for (int i = 0; i < cols_ * rows_; ++i) {
        // Positions past the end of placed_ paint white with no text.
        const bool filled = i < static_cast<int>(placed_.size());
        paint_cell(p, pad_rect(i), filled ? kPadColour : Qt::white,
                   filled ? two_digits(placed_[static_cast<std::size_t>(i)]) : QString());
    }
}

void MatrixPad::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) place(palette_at(event->position().toPoint()));
}

void MatrixPad::mouseMoveEvent(QMouseEvent* event) {
    const int n = palette_at(event->position().toPoint());
    // Only a change of hovered number repaints, so plain movement over one cell costs nothing.
    if (n == hover_) return;
    hover_ = n;
    update();
}

void MatrixPad::leaveEvent(QEvent*) {
    hover_ = 0;
    update();
}

}  // namespace duzuvad::gui
