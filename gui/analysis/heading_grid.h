#pragma once

#include <QColor>

#include "gui/views/omission_cell_delegate.h"

class QAbstractItemModel;
class QLayout;
class QTableView;

namespace duzuvad::gui {

// The colours of both analysis tables, the characteristic table and "遗漏分布图表".
namespace table_palette {
inline const QColor kNameRow(255, 169, 128);
inline const QColor kSecondRow(255, 203, 179);  // the category headers, the figures' rows
inline const QColor kIssueText(Qt::blue);
inline const QColor kValueText(223, 95, 245);
inline const QColor kAlternating[] = {QColor(231, 239, 255), QColor(255, 219, 247)};
inline const QColor kBallText(252, 254, 216);
inline constexpr int kBallColours = 9;
}  // namespace table_palette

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
