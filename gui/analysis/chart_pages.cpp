/*
 * Picks the chart page class for a page index, making a new page for indices 2, 4, 5, 13 and 14.
 */
#include "gui/analysis/analysis_page.h"
#include "gui/analysis/average_trend_page.h"
#include "gui/analysis/change_tail_page.h"
#include "gui/analysis/distribution_page.h"
#include "gui/analysis/feature_page.h"
#include "gui/analysis/field_trend_page.h"

namespace duzuvad::gui {

// "均值走势图" (2), "数据分布图" (4), "田野走势图" (5), "特征图" (13), "变化量及尾数图" (14).
AnalysisPage* make_chart_page(Tf_zbpxz& window, int index) {
    switch (index) {
        case 2:
            return new AverageTrendPage(window);
        case 4:
            return new DistributionPage(window);
        case 5:
            return new FieldTrendPage(window);
        case 13:
            return new FeaturePage(window);
        case 14:
            return new ChangeTailPage(window);
        default:
            // Any other index is not a chart page and gives nullptr, which the caller has to test
            // for.
            return nullptr;
    }
}

}  // namespace duzuvad::gui
