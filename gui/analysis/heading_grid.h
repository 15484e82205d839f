#pragma once

#include "gui/views/omission_cell_delegate.h"

class QAbstractItemModel;
class QLayout;
class QTableView;

namespace duzuvad::gui {

// The table pages' draws under a frozen heading: two views on one model, painted as `look` says,
// with rows `row_height` high and no headers, edits or selection of their own. The heading is
// `head_height` high and follows the grid's sideways scrolling.
void set_up_heading_grid(QTableView* head, QTableView* grid, QAbstractItemModel* model,
                         const BallStrips& balls, const DisplayMode& mode,
                         const OmissionCellDelegate::LookOf& look, int row_height, int head_height,
                         QObject* owner);

// The heading over the grid, the heading as wide as the grid's viewport.
QLayout* heading_grid_layout(QTableView* head, QTableView* grid);

}  // namespace duzuvad::gui
