#pragma once

#include <QWidget>
#include <array>

#include "engine/analysis/indicator_analysis.h"
#include "gui/views/omission_cell_delegate.h"

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;

namespace duzuvad::gui {

class CharacteristicTableModel;
class Tf_zbpxz;

// The page "特性图表": every draw's value sorted into the categories of the components.
class CharacteristicPage : public QWidget {
    Q_OBJECT
public:
    explicit CharacteristicPage(Tf_zbpxz& window);

    // What showing a new series resets: the issue range, the selection flags.
    void series_changed();
    void page_shown(bool fresh);
    void stop_scrolling();
    void rebuild();
    void scroll_step(bool down);

    CharacteristicTableModel* model() const { return model_; }
    DisplayMode display_mode() const { return mode_; }
    bool scrolling() const;

    QComboBox* cb_txd_startfrom;
    QComboBox* cb_txd_to;
    QComboBox* cb_txd_cell_width;
    QPushButton* b_txd_refresh;  // "刷新"
    QPushButton* b_txd_zj;       // "组件设置"
    QPushButton* b_txd_fqfw;     // "分区及范围"
    QTableView* sg_txd;
    // The two heading rows, kept in view above the draws.
    QTableView* sg_txd_head;
    // The pop-up menu.
    QMenu* pm_txd;
    std::vector<QAction*> n_display_modes;  // "球+数字", "球", "方块+数字", "方块"
    QAction* n_startscroll;
    QAction* n_stopscroll;
    QAction* n_scrolldown;
    QAction* n_scrollup;
    std::vector<QAction*> n_speeds;  // "慢速", "中速", "快速", "特快"
    QTimer* timer;

public Q_SLOTS:
    void b_txd_zjClick();
    void b_txd_fqfwClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_menu();
    void set_display_mode(DisplayMode mode);
    void apply_widths();

    Tf_zbpxz& w_;
    CharacteristicTableModel* model_;
    DisplayMode mode_ = DisplayMode::ball_number;
    bool scroll_down_ = true;
    int quiet_ = 0;
};

}  // namespace duzuvad::gui
