/*
 * Keeps a frozen-column overlay in step with the main table view. The constructor builds a child
 * view that takes no focus, lays it above the viewport, and ties its vertical scrolling and row
 * heights to the main view. setModel shares the model and the selection model. set_fixed_columns
 * shows only the first count columns in the overlay, and place_fixed_part lays it over the left
 * edge after every resize. scrollTo and moveCursor keep the current cell in view and out of the
 * fixed columns.
 */
#include "gui/views/fixed_columns_view.h"

#include <QHeaderView>
#include <QScrollBar>

namespace duzuvad::gui {

FixedColumnsView::FixedColumnsView(QWidget* parent)
    : QTableView(parent), fixed_(new QTableView(this)) {
    // Clicks in the overlay select nothing and it never takes focus; it only shows the shared
    // selection.
    fixed_->setFocusPolicy(Qt::NoFocus);
    fixed_->setSelectionMode(QAbstractItemView::NoSelection);
    fixed_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fixed_->verticalHeader()->hide();
    fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setFrameShape(QFrame::NoFrame);
    fixed_->setWordWrap(false);
    // Scrolling sideways moves the other columns under the fixed ones pixel by pixel.
    setHorizontalScrollMode(ScrollPerPixel);
    fixed_->setHorizontalScrollMode(ScrollPerPixel);
    // Up and down a whole row at a time, as a string grid scrolls.
    setVerticalScrollMode(ScrollPerItem);
    fixed_->setVerticalScrollMode(ScrollPerItem);
    // The viewport is stacked below the overlay, so the overlay paints on top of the scrolled
    // columns.
    viewport()->stackUnder(fixed_);
    fixed_->hide();

    // The two bars follow each other; setValue with an unchanged value emits nothing, so this does
    // not loop.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fixed_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(fixed_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { fixed_->setRowHeight(row, size); });
}

void FixedColumnsView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    fixed_->setModel(model);
    // This must come after QTableView::setModel, which gives the main view a new selection model.
    fixed_->setSelectionModel(selectionModel());
}

void FixedColumnsView::set_fixed_columns(int count) {
    count_ = std::max(count, 0);
    // The copied header height and row size keep the overlay's rows level with the main view's.
    fixed_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    fixed_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    const int columns = model() ? model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c) {
        fixed_->setColumnHidden(c, c >= count_);
        if (c < count_) fixed_->setColumnWidth(c, columnWidth(c));
    }
    // A zero count or a model with no columns hides the overlay.
    fixed_->setVisible(count_ > 0 && columns > 0);
    place_fixed_part();
}

int FixedColumnsView::fixed_width() const {
    int w = 0;
    for (int c = 0; c < count_; ++c)
        w += columnWidth(c);
    return w;
}

void FixedColumnsView::place_fixed_part() {
    // The width is capped at the viewport's width; the height includes the header because the
    // overlay draws its own header.
    fixed_->setGeometry(viewport()->x(), frameWidth(), std::min(fixed_width(), viewport()->width()),
                        viewport()->height() + horizontalHeader()->height());
}

void FixedColumnsView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    place_fixed_part();
}

void FixedColumnsView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.column() < count_) {
        // The fixed columns are always in view: only scroll up or down.
        const int sideways = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        // The base scrollTo may scroll sideways, so the old horizontal value is put back.
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    QTableView::scrollTo(index, hint);
    // A cell under the fixed columns is brought out from under them.
    const int hidden = fixed_width() - columnViewportPosition(index.column());
    if (hidden > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

QModelIndex FixedColumnsView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QModelIndex next = QTableView::moveCursor(action, modifiers);
    // The cursor stays out of the fixed columns.
    if (next.isValid() && next.column() < count_ && count_ < model()->columnCount())
        next = model()->index(next.row(), count_);
    return next;
}

}  // namespace duzuvad::gui
