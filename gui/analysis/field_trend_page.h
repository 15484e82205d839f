#pragma once

#include <vector>

#include "engine/analysis/chart_series.h"
#include "gui/analysis/chart_page_base.h"

class QComboBox;
class QPushButton;

namespace duzuvad::gui {

// "田野走势图": each shown draw a ball in the first row of the chosen layout that lists its value,
// or in the row below them all.
class FieldTrendPage : public ChartPageBase {
    Q_OBJECT
public:
    explicit FieldTrendPage(Tf_zbpxz& window);

    void redraw() override;
    int rows() const;
    const std::vector<FieldLayout>& layouts() const { return layouts_; }

    QComboBox* cb_tyd_style;    // "田野走势图一" … "田野走势图十"
    QComboBox* cb_tyd_zhs;      // "总行数：" 2 … 10
    QPushButton* b_tyd_modify;  // "修改田野图"
    ChartAxesView* i_mlsjtyzsd;

public Q_SLOTS:
    void b_tyd_modifyClick();

private:
    // The layouts of the chosen row count, the file written with the default when missing.
    void load_layouts();

    std::vector<FieldLayout> layouts_;
};

}  // namespace duzuvad::gui
