/*
 * Creates the combination table page for the window's ts_zhxtdb or ts_zbzhdb sheet, and null for
 * any other sheet.
 */
#include "gui/views/combination_table_pages.h"

#include "gui/views/trend_analysis_window.h"

namespace duzuvad::gui {

TrendPage* make_combination_table_page(Tf_fxd& window, QWidget* sheet) {
    if (sheet == window.ts_zhxtdb) return new PatternTablePage(window);
    if (sheet == window.ts_zbzhdb) return new IndicatorSetPage(window);
    return nullptr;
}

}  // namespace duzuvad::gui
