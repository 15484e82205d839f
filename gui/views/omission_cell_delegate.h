#pragma once

#include <QStyledItemDelegate>
#include <functional>

#include "gui/views/omission_table_model.h"
#include "gui/widgets/ball_drawer.h"

namespace duzuvad::gui {

// The display modes of the trend window's ball pages: "球+数字", "球", "方块+数字", "方块".
enum class DisplayMode { ball_number = 0, ball = 1, block_number = 2, block = 3 };

// Paints one cell as the model's look says: the background, a ball in the display mode ("球"
// modes a masked ball, "方块" modes the sprite stretched over the cell) and the text centred
// 4 px below the top, which a ball cell shows only in the "+数字" modes. The ball's raster
// operations need a painter on a QImage.
void paint_omission_cell(QPainter& p, const QRect& rect, const OmissionTableModel::Look& look,
                         DisplayMode mode, const BallStrips& balls);

// Paints the cells of a ball table, each through an off-screen image, as `look` describes them.
class OmissionCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using LookOf = std::function<OmissionTableModel::Look(int row, int column)>;

    OmissionCellDelegate(const BallStrips& balls, const DisplayMode& mode, LookOf look,
                         QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const BallStrips& balls_;
    const DisplayMode& mode_;
    LookOf look_;
};

}  // namespace duzuvad::gui
