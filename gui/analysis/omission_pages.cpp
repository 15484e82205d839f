#include "gui/analysis/analysis_page.h"

namespace duzuvad::gui {

// "遗漏分布图表" (3), "出现次数统计图" (7), "遗漏次数统计图" (8): not built yet, the window shows
// its placeholder.
AnalysisPage* make_omission_page(Tf_zbpxz& /*window*/, int /*index*/) {
    return nullptr;
}

}  // namespace duzuvad::gui
