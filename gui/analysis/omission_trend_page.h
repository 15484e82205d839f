#pragma once

#include "engine/analysis/count_statistics.h"
#include "gui/analysis/analysis_page.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace duzuvad::gui {

class ChartAxesView;

// "遗漏值走势": the omission of each shown draw's value and its change from the draw before.
class OmissionTrendPage : public AnalysisPage {
    Q_OBJECT
public:
    explicit OmissionTrendPage(Tf_zbpxz& window);

    void series_changed() override;
    void page_shown(bool fresh) override;
    void stop_scrolling() override;

    const OmissionTrend& trend() const { return trend_; }
    // The y axis' top: the limit, or the largest shown figure with "动态坐标".
    std::int64_t y_top() const { return top_; }
    void redraw();

    ShownWindow* shown;
    QCheckBox* cb_ylz;               // "遗漏值"
    QCheckBox* cb_ylzzf;             // "遗漏值振幅"
    QRadioButton* rb_ylzzs_dynamic;  // "动态坐标"
    QRadioButton* rb_ylzzs_limit;    // "限制y轴最大值"
    QComboBox* cb_ylzzs_y_max;
    ChartAxesView* i_ylzzs;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void read_limit();

    OmissionTrend trend_;
    std::int32_t limit_ = 100;
    std::int64_t top_ = 0;
};

}  // namespace duzuvad::gui
