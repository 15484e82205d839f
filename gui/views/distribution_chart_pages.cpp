#include "gui/views/trend_page.h"

namespace duzuvad::gui {

// "主号分布图" (ts_fbd): not built yet, the window shows its placeholder.
TrendPage* make_distribution_chart_page(Tf_fxd& /*window*/, QWidget* /*sheet*/) {
    return nullptr;
}

}  // namespace duzuvad::gui
