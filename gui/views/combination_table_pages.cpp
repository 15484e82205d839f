#include "gui/views/trend_page.h"

namespace duzuvad::gui {

TrendPage* make_combination_table_page(Tf_fxd& window, QWidget* sheet) {
    (void)window;
    (void)sheet;
    return nullptr;
}

}  // namespace duzuvad::gui
