#pragma once

#include <QPainter>
#include <QString>

#include <memory>

#include "gui/widgets/chart_axes.h"
#include "gui/widgets/image_canvas.h"

namespace duzuvad::gui {

// An image chart with axes: the caller fills axes(), calls begin() to clear the image and draw the
// axes, then draws its own points and bars on the painter it returns and calls finish(). Resize
// the image only between finish() and the next begin().
class ChartAxesView : public ImageCanvas {
    Q_OBJECT

public:
    explicit ChartAxesView(QWidget* parent = nullptr);

    tcoordinate& axes() { return axes_; }
    QPainter& begin(const QString& title);
    void finish();

private:
    tcoordinate axes_;
    std::unique_ptr<QPainter> painter_;
};

}  // namespace duzuvad::gui
