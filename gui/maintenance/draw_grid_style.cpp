#include "gui/maintenance/draw_grid_style.h"

#include <QPainter>

namespace duzuvad::gui {

QRect cell_text_rect(const QRect& cell) {
    return cell.adjusted(0, 4, 0, 0);
}

void DrawCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    const QVariant background = index.data(Qt::BackgroundRole);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    painter->save();
    painter->fillRect(option.rect,
                      selected ? option.palette.highlight() : QBrush(background.value<QColor>()));
    painter->setPen(selected ? option.palette.highlightedText().color()
                             : foreground.value<QColor>());
    painter->setFont(option.font);
    painter->drawText(cell_text_rect(option.rect), Qt::AlignHCenter | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

DrawGridHeader::DrawGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
}

void DrawGridHeader::paintSection(QPainter* painter, const QRect& rect, int logical_index) const {
    if (!rect.isValid() || !model()) return;
    const QVariant background =
        model()->headerData(logical_index, orientation(), Qt::BackgroundRole);
    const QVariant foreground =
        model()->headerData(logical_index, orientation(), Qt::ForegroundRole);
    painter->save();
    painter->fillRect(rect, background.value<QColor>());
    painter->setPen(QColor(160, 160, 160));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(foreground.value<QColor>());
    painter->setFont(font());
    painter->drawText(cell_text_rect(rect), Qt::AlignHCenter | Qt::AlignTop,
                      model()->headerData(logical_index, orientation()).toString());
    painter->restore();
}

}  // namespace duzuvad::gui
