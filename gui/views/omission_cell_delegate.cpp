/*
 * Paints omission table cells. A free function paints one cell's background, optional ball and
 * text from a Look. For each index the delegate calls it on an off-screen RGB32 image sized by the
 * device pixel ratio, then copies that image onto the view. The delegate holds references to the
 * ball strips and the display mode, so it reads their current values at every paint and they must
 * outlive it.
 */
#include "gui/views/omission_cell_delegate.h"

#include <QPainter>

#include "gui/maintenance/draw_grid_style.h"

namespace duzuvad::gui {

void paint_omission_cell(QPainter& p, const QRect& rect, const OmissionTableModel::Look& look,
                         DisplayMode mode, const BallStrips& balls) {
    p.fillRect(rect, look.background);
    const bool with_number = mode == DisplayMode::ball_number || mode == DisplayMode::block_number;
    if (look.ball >= 0) {
        const bool masked = mode == DisplayMode::ball_number || mode == DisplayMode::ball;
        // Ball modes pass 2 to draw_ball and block modes pass 1. A ball cell in a mode without
        // "+数字" stops here, so its text is not drawn.
        draw_ball(p, rect, masked ? 2 : 1, look.ball, balls);
        if (!with_number) return;
    }
    if (look.text.isEmpty()) return;
    p.setPen(look.text_colour);
    p.drawText(cell_text_rect(rect), Qt::AlignHCenter | Qt::AlignTop, look.text);
}

OmissionCellDelegate::OmissionCellDelegate(const BallStrips& balls, const DisplayMode& mode,
                                           LookOf look, QObject* parent)
    : QStyledItemDelegate(parent), balls_(balls), mode_(mode), look_(std::move(look)) {}

void OmissionCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    if (!index.isValid() || option.rect.isEmpty()) return;
    // A painter without a device falls back to ratio 1.0. The image is scaled by the ratio while p
    // keeps drawing in logical coordinates, so the cell stays sharp on high-density screens.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QImage cell(option.rect.size() * ratio, QImage::Format_RGB32);
    cell.setDevicePixelRatio(ratio);
    {
        // The inner painter ends at the closing brace, before the image is copied onto the view.
        QPainter p(&cell);
        p.setFont(option.font);
        paint_omission_cell(p, QRect(QPoint(0, 0), option.rect.size()),
                            look_(index.row(), index.column()), mode_, balls_);
    }
    painter->drawImage(option.rect.topLeft(), cell);
}

}  // namespace duzuvad::gui
