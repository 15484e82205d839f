#pragma once

#include "gui/analysis/chart_page_base.h"

class QLabel;

namespace duzuvad::gui {

// "变化量及尾数图": the value, its absolute change and its tail over the shown window, a band each.
class ChangeTailPage : public ChartPageBase {
    Q_OBJECT
public:
    explicit ChangeTailPage(Tf_zbpxz& window);

    void redraw() override;

    QLabel* l_change_legend;
    ChartAxesView* i_change;       // "常规图"
    ChartAxesView* i_change_amp;   // "绝对振幅图"
    ChartAxesView* i_change_tail;  // "尾数图"
};

}  // namespace duzuvad::gui
