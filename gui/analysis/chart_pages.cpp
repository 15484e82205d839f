#include "gui/analysis/analysis_page.h"

namespace duzuvad::gui {

// "均值走势图" (2), "数据分布图" (4), "田野走势图" (5), "特征图" (13), "变化量及尾数图" (14): not
// built yet, the window shows its placeholder.
AnalysisPage* make_chart_page(Tf_zbpxz& /*window*/, int /*index*/) {
    return nullptr;
}

}  // namespace duzuvad::gui
