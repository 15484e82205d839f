#include "gui/analysis/analysis_page.h"

namespace duzuvad::gui {

// "分项统计" (6), "按期数分段走势" (9), "遗漏值走势" (10), "单个取值遗漏走势" (11), "余数走势图"
// (12): not built yet, the window shows its placeholder.
AnalysisPage* make_count_page(Tf_zbpxz& /*window*/, int /*index*/) {
    return nullptr;
}

}  // namespace duzuvad::gui
