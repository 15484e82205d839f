#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "gui/analysis/analysis_page.h"

class QBoxLayout;

namespace duzuvad::gui {

class ChartAxesView;

// What the chart pages of "指标剖析" share: one or more image charts over the shown window, its
// list, scroll bar and scroll menu, redrawn on every move and resize.
class ChartPageBase : public AnalysisPage {
    Q_OBJECT
public:
    explicit ChartPageBase(Tf_zbpxz& window);

    void series_changed() override;
    void page_shown(bool fresh) override;
    void stop_scrolling() override;
    // Paints the charts from the series and the page's controls.
    virtual void redraw() = 0;

    ShownWindow* sw;  // the shown window

protected:
    // The page's controls on top (the shown-window list added at their end), the charts below
    // sharing the height, the scroll bar at the bottom.
    void lay_out(QBoxLayout* controls, const std::vector<ChartAxesView*>& charts,
                 QWidget* below = nullptr);
    ChartAxesView* make_chart(const QString& name);
    // The first shown draw and how many (fewer at the end of the series).
    int first() const;
    int shown_draws() const;
    // The draw at 0-based n is the stored predict draw.
    bool predict_at(int n) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::vector<ChartAxesView*> charts_;
};

// Axes over the shown window: x from 0 to the list's count + 1, labels every third draw; y from
// y_low to y_high with labelled ticks every y_step and the given label width.
void frame_axes(ChartAxesView& view, const std::vector<std::int32_t>& issues, int first, int shown,
                int slots, std::int64_t y_low, std::int64_t y_high, std::int32_t y_step,
                int y_label_width);

// A band of one series over the shown window: points joined by black lines, each labelled with
// its value, y from the band's smallest to its largest value.
void paint_band(ChartAxesView& view, const QString& title, const std::vector<std::int32_t>& issues,
                int first, int slots, const std::vector<std::int64_t>& values, bool predict_last);

}  // namespace duzuvad::gui
