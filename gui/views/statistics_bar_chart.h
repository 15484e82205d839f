#pragma once

#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

#include <vector>

#include "engine/trends/statistics_area.h"
#include "gui/widgets/chart_axes_view.h"

namespace duzuvad::gui {

// Paints one area's numbers as pairs of bars on the view's image, sized to the image: red for
// the count, blue for the omission, each pair meeting at the number's tick; axes and legend.
void paint_number_bars(ChartAxesView& view, const QString& title,
                       const std::vector<NumberStatistic>& bars, bool counts, bool omissions);

// The page "号码统计柱状图" of the statistics window: which area, in which order, which bars.
class StatisticsBarChart : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsBarChart(QWidget* parent = nullptr);

    // The numbers of both areas from the last recount; redraws.
    void set_statistics(const NumberStatistics& main, const NumberStatistics& special);
    void redraw();

    QRadioButton* rb_zhtj;
    QRadioButton* rb_fhtj;
    QRadioButton* rb_hmxs;
    QRadioButton* rb_cxcs;
    QRadioButton* rb_ylcs;
    QCheckBox* cb_cxcs;
    QCheckBox* cb_ylcs;
    ChartAxesView* i_hmtjjzd;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NumberStatistics main_;
    NumberStatistics special_;
};

}  // namespace duzuvad::gui
