/*
 * Picks the chart page for a trend window sheet by comparing its pointer with five known sheets.
 * Both omission sheets share one page class, told apart by its special flag, and any other sheet
 * gets nullptr.
 */
#include "gui/views/number_chart_page.h"
#include "gui/views/trend_analysis_window.h"

namespace duzuvad::gui {

TrendPage* make_number_chart_page(Tf_fxd& window, QWidget* sheet) {
    if (sheet == window.ts_ysd) return new RemainderChartPage(window);
    if (sheet == window.ts_jgd) return new GapChartPage(window);
    if (sheet == window.ts_dgqzylzs) return new OmissionChartPage(window, false);
    if (sheet == window.ts_fhylzs) return new OmissionChartPage(window, true);
    if (sheet == window.ts_average) return new SpreadChartPage(window);
    return nullptr;
}

}  // namespace duzuvad::gui
