/*
 * Builds the count-analysis page that belongs to a page index of the indicator window. Each known
 * index gets a new page bound to that window; any other index gets nullptr.
 */
#include "gui/analysis/analysis_page.h"
#include "gui/analysis/item_count_page.h"
#include "gui/analysis/omission_trend_page.h"
#include "gui/analysis/remainder_trend_page.h"
#include "gui/analysis/segment_trend_page.h"
#include "gui/analysis/value_omission_page.h"

namespace duzuvad::gui {

// "分项统计" (6), "按期数分段走势" (9), "遗漏值走势" (10), "单个取值遗漏走势" (11), "余数走势图"
// (12).
AnalysisPage* make_count_page(Tf_zbpxz& window, int index) {
    // Only 6, 9, 10, 11 and 12 build a page. Every other index, including 7 and 8, falls to the
    // default and yields nullptr, so callers must check the result.
    switch (index) {
        case 6:
            return new ItemCountPage(window);
        case 9:
            return new SegmentTrendPage(window);
        case 10:
            return new OmissionTrendPage(window);
        case 11:
            return new ValueOmissionPage(window);
        case 12:
            return new RemainderTrendPage(window);
        default:
            return nullptr;
    }
}

}  // namespace duzuvad::gui
