/*
 * Builds the "指标走势" page for the trend window, but only for its ts_zbzs sheet; any other sheet
 * gets nullptr.
 */
#include "gui/views/indicator_trend_page.h"
#include "gui/views/trend_analysis_window.h"
#include "gui/views/trend_page.h"

namespace duzuvad::gui {

// "指标走势" (ts_zbzs).
TrendPage* make_indicator_trend_page(Tf_fxd& window, QWidget* sheet) {
    if (sheet != window.ts_zbzs) return nullptr;
    return new IndicatorTrendPage(window);
}

}  // namespace duzuvad::gui
