#include "gui/views/trend_analysis_window.h"
#include "gui/views/trend_page.h"

namespace duzuvad::gui {

TrendPage* make_matrix_page(Tf_fxd&, QWidget*) {
    return nullptr;
}

}  // namespace duzuvad::gui
