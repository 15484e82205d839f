/*
 * Builds a frozen heading over a scrolling grid. Two table views share one model and are painted
 * by delegates made from the same balls, mode and look. set_up_heading_grid configures both views
 * and makes the grid's sideways scrolling move the heading. heading_grid_layout stacks the heading
 * above the grid and pads the heading row by a scroll-bar width, so the heading and the grid show
 * the same columns.
 */
#include "gui/analysis/heading_grid.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace duzuvad::gui {

void set_up_heading_grid(QTableView* head, QTableView* grid, QAbstractItemModel* model,
                         const BallStrips& balls, const DisplayMode& mode,
                         const OmissionCellDelegate::LookOf& look, int row_height, int head_height,
                         QObject* owner) {
    // Each view gets its own delegate, built from the same balls, mode and look, so heading and
    // draws paint alike.
    for (QTableView* view : {head, grid}) {
        view->setModel(model);
        view->setItemDelegate(new OmissionCellDelegate(balls, mode, look, owner));
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->verticalHeader()->setDefaultSectionSize(row_height);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::NoSelection);
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->setFrameShape(QFrame::NoFrame);
    }
    // The grid's vertical bar is always on, so its viewport width never changes.
    // heading_grid_layout reserves exactly that width beside the heading.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    head->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    head->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    head->setFixedHeight(head_height);
    // Scrolling flows one way only: the grid drives the heading, which has no scroll bars of its
    // own to drive back.
    QObject::connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged,
                     head->horizontalScrollBar(), &QScrollBar::setValue);
}

QLayout* heading_grid_layout(QTableView* head, QTableView* grid) {
    auto* grids = new QVBoxLayout;
    grids->setSpacing(0);
    // The heading keeps the width of the draws' viewport, so both scroll to the same columns.
    auto* head_row = new QHBoxLayout;
    head_row->addWidget(head, 1);
    // The spacing is the style's scroll-bar extent, the width taken by the grid's always-on
    // vertical bar.
    head_row->addSpacing(grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    grids->addLayout(head_row);
    grids->addWidget(grid, 1);
    return grids;
}

}  // namespace duzuvad::gui
