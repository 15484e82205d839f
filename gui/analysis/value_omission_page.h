#pragma once

#include "engine/analysis/count_statistics.h"
#include "gui/analysis/analysis_page.h"

class QComboBox;
class QScrollBar;

namespace duzuvad::gui {

class ChartAxesView;

// "单个取值遗漏走势": every draw where one value came with the omission before it, and the
// current omission, as a line and as its changes.
class ValueOmissionPage : public AnalysisPage {
    Q_OBJECT
public:
    static constexpr int kShownPoints = 36;

    explicit ValueOmissionPage(Tf_zbpxz& window);

    void series_changed() override;
    void page_shown(bool fresh) override;

    // The points: each occurrence's omission, then the current omission at the last draw.
    const std::vector<std::int64_t>& points() const { return points_; }
    std::int32_t value() const { return value_; }
    void rebuild();

    QComboBox* cb_dgqzylzs;
    ChartAxesView* i_dgqzylzs;     // caption + "的遗漏走势"
    ChartAxesView* i_dgqzylzs_zf;  // caption + "的遗漏振幅走势"
    QScrollBar* sb_dgqzylzs;       // the first shown point

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill_values();
    void read_value();
    void redraw();

    std::int32_t value_ = 0;
    std::vector<std::int64_t> points_;
    std::vector<QString> labels_;
    int quiet_ = 0;
};

}  // namespace duzuvad::gui
