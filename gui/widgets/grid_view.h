#pragma once

#include "gui/widgets/ball_drawer.h"
#include "gui/widgets/image_canvas.h"
#include "gui/widgets/owner_drawn_grid.h"

namespace duzuvad::gui {

// An owner-drawn grid on its own image: the window fills grid(), then calls render().
class GridView : public ImageCanvas {
    Q_OBJECT

public:
    GridView(int cols, int rows, QWidget* parent = nullptr);

    t_s_grid& grid() { return grid_; }
    // The program-wide ball pictures; without them ball cells draw nothing.
    void set_ball_strips(const BallStrips* strips) { strips_ = strips; }
    // Paints the grid onto the image and schedules the copy to the screen.
    void render();

Q_SIGNALS:
    // A click on a cell; column or row is -1 where there is none.
    void cellClicked(int col, int row, Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    t_s_grid grid_;
    const BallStrips* strips_ = nullptr;
};

}  // namespace duzuvad::gui
