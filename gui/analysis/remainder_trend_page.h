#pragma once

#include "engine/analysis/count_statistics.h"
#include "gui/analysis/analysis_page.h"

class QComboBox;

namespace duzuvad::gui {

class ChartAxesView;

// "余数走势图": the shown draws' remainders, one band per divisor of the chosen style. Its
// window moves by the scroll bar only: the scroll menu belongs to the other trend charts.
class RemainderTrendPage : public AnalysisPage {
    Q_OBJECT
public:
    explicit RemainderTrendPage(Tf_zbpxz& window);

    void series_changed() override;
    void page_shown(bool fresh) override;
    void stop_scrolling() override;

    std::vector<int> divisors() const;
    void redraw();

    ShownWindow* shown;
    QComboBox* cb_ysstyle;
    ChartAxesView* i_yszsd;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace duzuvad::gui
