#pragma once

#include "gui/widgets/image_canvas.h"
#include "gui/widgets/trend_chart.h"

namespace duzuvad::gui {

// A trend chart on its own image: the client fills chart(), then calls render().
class TrendChartView : public ImageCanvas {
    Q_OBJECT

public:
    explicit TrendChartView(QWidget* parent = nullptr);

    t_s_zsd& chart() { return chart_; }
    // Clears the image and paints the chart onto it.
    void render();

private:
    t_s_zsd chart_;
};

}  // namespace duzuvad::gui
