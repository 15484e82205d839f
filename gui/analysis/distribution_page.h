#pragma once

#include "engine/analysis/chart_series.h"
#include "gui/analysis/chart_page_base.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace duzuvad::gui {

// "数据分布图": the values min … max laid out in groups on the vertical axis, each shown draw a
// point at its value's position.
class DistributionPage : public ChartPageBase {
    Q_OBJECT
public:
    explicit DistributionPage(Tf_zbpxz& window);

    void redraw() override;
    const DistributionLayout& layout() const { return layout_; }

    QLineEdit* e_fbd_min;
    QLineEdit* e_fbd_max;
    QComboBox* cb_fbd_style;    // "图一" … "图十五"
    QPushButton* b_fbd_update;  // "更新"
    ChartAxesView* i_mlsjfbd;

public Q_SLOTS:
    void b_fbd_updateClick();

private:
    DistributionLayout layout_;
};

}  // namespace duzuvad::gui
