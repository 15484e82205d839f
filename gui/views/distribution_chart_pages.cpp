/*
 * Returns a DistributionChartPage for the ts_fbd sheet and nullptr for any other sheet.
 */
#include "gui/views/distribution_chart_page.h"
#include "gui/views/trend_analysis_window.h"

namespace duzuvad::gui {

TrendPage* make_distribution_chart_page(Tf_fxd& window, QWidget* sheet) {
    if (sheet == window.ts_fbd) return new DistributionChartPage(window);
    return nullptr;
}

}  // namespace duzuvad::gui
