#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <vector>

#include "gui/views/trend_page.h"
#include "gui/widgets/grid_view.h"

namespace duzuvad::gui {

class Tf_coldhotset;

// "主号分布图": the main numbers of the draws in view on the owner-drawn grid, balls coloured by
// their links or by cold/warm/hot, and a selection row whose picks live in the grid's spare row.
class DistributionChartPage : public TrendPage {
    Q_OBJECT
public:
    explicit DistributionChartPage(Tf_fxd& window);

    void refresh() override;
    void scroll_step(bool down) override;

    // The picks of the selection row, ascending.
    std::vector<int> picks() const;
    void clear_picks();

    GridView* i_fbd;
    QScrollBar* sb_fbd_v;
    QScrollBar* sb_fbd_h;
    QRadioButton* rb_fbd_gl;
    QRadioButton* rb_fbd_lwr;
    QComboBox* cb_fbd;
    QPushButton* b_coldhot;
    QPushButton* b_fbd_refresh;
    Tf_coldhotset* f_coldhotset;

public Q_SLOTS:
    void i_fbdClick(int col, int row, Qt::MouseButton button);
    void b_coldhotClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void set_up_grid();
    void fill_rows();
    void set_scroll_bars();
    int selection_row() const;  // the grid row of the selection row, -1 when not in view

    int updating_ = 0;  // the page moves its scroll bars itself
};

}  // namespace duzuvad::gui
