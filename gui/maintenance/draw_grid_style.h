#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace duzuvad::gui {

class FixedColumnsView;

// Where a cell's text goes: centred across the cell, its top 4 pixels below the cell's top.
QRect cell_text_rect(const QRect& cell);

// Paints a table cell in the colours its model gives (background and text roles), the text
// placed by cell_text_rect; a selected cell takes the palette's highlight.
class DrawCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// The header row of a string grid: each section in the model's header colours, text placed
// like the cells'.
class DrawGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit DrawGridHeader(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical_index) const override;
};

// A read-only grid over model drawn like a string grid: these cells and headers, one cell
// selected at a time, fixed column widths, rows as high as the text plus its margins.
FixedColumnsView* make_draw_grid(QAbstractItemModel* model);

}  // namespace duzuvad::gui
