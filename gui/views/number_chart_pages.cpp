#include "gui/views/trend_page.h"

namespace duzuvad::gui {

// "主号余数图", "间隔分析", "主号遗漏走势", "副号遗漏走势", "离中量": not built yet, the window
// shows its placeholder.
TrendPage* make_number_chart_page(Tf_fxd& /*window*/, QWidget* /*sheet*/) {
    return nullptr;
}

}  // namespace duzuvad::gui
