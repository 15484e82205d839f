/*
 * Maps a page index of the indicator analysis window to a new page for that window: 3, 7 and 8
 * each build their own page, and any other index returns null, which callers must check.
 */
#include "gui/analysis/analysis_page.h"
#include "gui/analysis/occurrence_count_page.h"
#include "gui/analysis/omission_count_page.h"
#include "gui/analysis/omission_distribution_page.h"

namespace duzuvad::gui {

// "遗漏分布图表" (3), "出现次数统计图" (7), "遗漏次数统计图" (8).
AnalysisPage* make_omission_page(Tf_zbpxz& window, int index) {
    switch (index) {
        case 3:
            return new OmissionDistributionPage(window);
        case 7:
            return new OccurrenceCountPage(window);
        case 8:
            return new OmissionCountPage(window);
        default:
            return nullptr;
    }
}

}  // namespace duzuvad::gui
