/*
 * Makes the draw grid look like a string grid. The delegate paints each cell in the model's
 * background and text colours, and the header paints each section in the model's header colours
 * with a grey right and bottom edge; both place their text by cell_text_rect. make_draw_grid puts
 * the header and delegate on both the FixedColumnsView and its fixed part, so the two parts look
 * the same. It also sets the row height to the font height plus 8, so the 4 px top offset leaves
 * an equal margin below the text.
 */
#include "gui/maintenance/draw_grid_style.h"

#include <QPainter>

#include "gui/views/fixed_columns_view.h"

namespace duzuvad::gui {

// Only the top edge moves: a cell at (0, 0) sized 60×20 gives a text box at (0, 4) sized 60×16.
QRect cell_text_rect(const QRect& cell) {
    return cell.adjusted(0, 4, 0, 0);
}

void DrawCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // Selection overrides the model's colours, so the selected cell stays visible whatever the
    // model returns.
    const bool selected = option.state & QStyle::State_Selected;
    const QVariant background = index.data(Qt::BackgroundRole);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    // save and restore keep this cell's pen and font from carrying over to the next cell painted
    // with the same painter.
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
    // A section with an empty rect, or a header with no model yet, draws nothing.
    if (!rect.isValid() || !model()) return;
    const QVariant background =
        model()->headerData(logical_index, orientation(), Qt::BackgroundRole);
    const QVariant foreground =
        model()->headerData(logical_index, orientation(), Qt::ForegroundRole);
    painter->save();
    painter->fillRect(rect, background.value<QColor>());
    // The grey right and bottom lines draw the grid between sections, because each section paints
    // only its own rect.
    painter->setPen(QColor(160, 160, 160));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(foreground.value<QColor>());
    painter->setFont(font());
    painter->drawText(cell_text_rect(rect), Qt::AlignHCenter | Qt::AlignTop,
                      model()->headerData(logical_index, orientation()).toString());
    painter->restore();
}

FixedColumnsView* make_draw_grid(QAbstractItemModel* model) {
    auto* view = new FixedColumnsView;
    // The fixed part is a separate view, so it needs its own header and delegate to match the main
    // part.
    view->setHorizontalHeader(new DrawGridHeader(view));
    view->fixed_part()->setHorizontalHeader(new DrawGridHeader(view->fixed_part()));
    view->setModel(model);
    view->setItemDelegate(new DrawCellDelegate(view));
    view->fixed_part()->setItemDelegate(new DrawCellDelegate(view->fixed_part()));
    view->verticalHeader()->hide();
    // One cell is selected at a time and no cell is editable.
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->fixed_part()->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The text sits 4 px below the cell's top.
    const int row_height = view->fontMetrics().height() + 8;
    // For example, a 12 px font gives rows of 20 px, with the text from 4 to 16 and 4 px free
    // below it; the header uses the same height.
    view->verticalHeader()->setDefaultSectionSize(row_height);
    view->horizontalHeader()->setFixedHeight(row_height);
    return view;
}

}  // namespace duzuvad::gui
