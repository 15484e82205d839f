#pragma once

#include <QWidget>

namespace duzuvad::gui {

class Tf_fxd;

// A chart or table page of "走势分析" beyond the omission tables: what the window's shared
// services ask of it.
class TrendPage : public QWidget {
    Q_OBJECT
public:
    explicit TrendPage(Tf_fxd& window) : w_(window) {}

    // The history, the issue range or the display mode changed while the page is active.
    virtual void refresh() = 0;
    // One step of the window's scroll timer.
    virtual void scroll_step(bool down) { (void)down; }
    // What showing the window resets.
    virtual void reset() {}

protected:
    Tf_fxd& w_;
};

// The pages by family; null for a sheet of another family.
TrendPage* make_indicator_trend_page(Tf_fxd& window, QWidget* sheet);
TrendPage* make_distribution_chart_page(Tf_fxd& window, QWidget* sheet);
TrendPage* make_number_chart_page(Tf_fxd& window, QWidget* sheet);
TrendPage* make_matrix_page(Tf_fxd& window, QWidget* sheet);      // "行列式"
TrendPage* make_conversion_page(Tf_fxd& window, QWidget* sheet);  // "转换法杀号"
// "扩展系列一", "扩展系列二", "指标组合", "形态走势"
TrendPage* make_combination_chart_page(Tf_fxd& window, QWidget* sheet);
// "形态图表", "指标拼图"
TrendPage* make_combination_table_page(Tf_fxd& window, QWidget* sheet);

}  // namespace duzuvad::gui
