#pragma once

#include "gui/analysis/chart_page_base.h"

class QLabel;

namespace duzuvad::gui {

// "特征图": parity, prime and size of the shown draws, each a point on one of two levels.
class FeaturePage : public ChartPageBase {
    Q_OBJECT
public:
    explicit FeaturePage(Tf_zbpxz& window);

    void redraw() override;

    QLabel* l_tzd_legend;
    ChartAxesView* i_tzd;
};

}  // namespace duzuvad::gui
