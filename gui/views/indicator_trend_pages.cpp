#include "gui/views/trend_page.h"

namespace duzuvad::gui {

// "指标走势" (ts_zbzs): not built yet, the window shows its placeholder.
TrendPage* make_indicator_trend_page(Tf_fxd& /*window*/, QWidget* /*sheet*/) {
    return nullptr;
}

}  // namespace duzuvad::gui
