#pragma once

#include <array>

#include "gui/analysis/chart_page_base.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace duzuvad::gui {

// "均值走势图": the value and its 2, 3, 4, 5 and 10 draw averages over the shown window.
class AverageTrendPage : public ChartPageBase {
    Q_OBJECT
public:
    explicit AverageTrendPage(Tf_zbpxz& window);

    void redraw() override;

    // "常规线", "二期均值", "三期均值", "四期均值", "五期均值", "十期均值".
    std::array<QCheckBox*, 6> cb_lines{};
    QLabel* l_legend;
    QPushButton* b_export;  // "导出指标值"
    ChartAxesView* i_zhzs;

public Q_SLOTS:
    void b_exportClick();
};

}  // namespace duzuvad::gui
