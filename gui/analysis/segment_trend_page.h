#pragma once

#include <vector>

#include "engine/analysis/count_statistics.h"
#include "gui/analysis/analysis_page.h"

class QComboBox;
class QScrollBar;

namespace duzuvad::gui {

class ChartAxesView;

// "按期数分段走势": the history cut into segments from the last draw back, one figure per
// segment, twenty segments at a time.
class SegmentTrendPage : public AnalysisPage {
    Q_OBJECT
public:
    static constexpr int kShownSegments = 20;

    explicit SegmentTrendPage(Tf_zbpxz& window);

    void series_changed() override;
    void page_shown(bool fresh) override;

    // The segments oldest first, and the figure of each.
    const std::vector<Segment>& segments() const { return segments_; }
    const std::vector<std::int64_t>& figures() const { return figures_; }
    void rebuild();

    QComboBox* cb_qdcd;  // "区段长度："
    QComboBox* cb_wztj;  // "位置调节："
    QComboBox* cb_xslr;  // "显示内容："
    ChartAxesView* i_sjzfdzs;
    QScrollBar* sb_sjzfdzs;  // the first shown segment

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();

    std::vector<Segment> segments_;
    std::vector<std::int64_t> figures_;
};

}  // namespace duzuvad::gui
