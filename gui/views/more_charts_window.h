#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/trends/more_charts.h"
#include "gui/services/app_context.h"
#include "gui/widgets/ball_drawer.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTimer;

namespace duzuvad::gui {

class FixedColumnsView;
class GridView;
class FeatureTableModel;
class AssociationTableModel;
class PairCountModel;
struct MoreChartsState;

// "更多图表": three tables ("综合形态", "关联分析", "相生相克") and three distribution charts on
// the owner-drawn grid ("特性分布", "扩展图表", "田野走势图"), each chart with its scroll bars,
// scroll timer and a selection row whose picks live in the grid's spare row.
class Tf_moredb : public QWidget {
    Q_OBJECT
public:
    // The three chart pages, in page order.
    enum Chart { whfb = 0, extend = 1, tyzsd = 2 };

    explicit Tf_moredb(AppContext& ctx, QWidget* parent = nullptr);
    ~Tf_moredb() override;

    // Showing the window rebuilds the active page.
    void setVisible(bool visible) override;

    // The chart page's grid view, scroll bars and timer.
    GridView* chart(Chart c) const;
    QScrollBar* chart_vbar(Chart c) const;
    QScrollBar* chart_hbar(Chart c) const;
    QTimer* chart_timer(Chart c) const;
    // The grid row of the selection row on a chart page, -1 when it is not in view.
    int selection_row(Chart c) const;
    // One draw further (down) or back on a chart page.
    void scroll_chart(Chart c, bool down);

    QTabWidget* pc_moredb;
    QWidget* ts_zhxt;
    QWidget* ts_glfx;
    QWidget* ts_xsxk;
    QWidget* ts_whfb;
    QWidget* ts_extend;
    QWidget* ts_tyzsd;

    // "综合形态"
    FixedColumnsView* sg_zhxt;
    std::vector<QRadioButton*> rb_zhxt;  // "大小" … "除五余数", "除"
    QComboBox* cb_zhxt_cnys;             // "6" … "10"
    QCheckBox* cb_zhxt_whfx;             // "尾号分析"
    QCheckBox* cb_zhxt_hide;             // "隐掉间隔数"
    QPushButton* b_zhxt_refresh;

    // "关联分析"
    FixedColumnsView* sg_glfx;
    std::array<QComboBox*, 7> cb_glfx{};  // cb_glfx_1 … cb_glfx_7
    QComboBox* cb_glfx_qhw;
    QCheckBox* cb_glfx_bdw;
    std::array<QCheckBox*, 3> cb_glfx_zb{};
    std::array<QLineEdit*, 3> e_glfx_zb{};    // the formulas
    std::array<QPushButton*, 3> b_glfx_zb{};  // "选择"
    std::array<QLineEdit*, 3> e_glfx_qz{};    // the value sets
    std::array<QPushButton*, 3> b_glfx_qz{};  // "取值"
    QPushButton* b_glfx_ok;
    QLabel* l_glfx;
    QPushButton* b_glfx_export;  // "导出下期系列开奖数据"
    QPushButton* b_glfx_xqsel;   // "选择"
    QPushButton* b_glfx_xqpx;    // "剖析"
    QLabel* l_glfx_xq;           // the right half's column "剖析" opens

    // "相生相克"
    FixedColumnsView* sg_xsxk;
    QRadioButton* rb_xsxk_near;
    QComboBox* combo_xsxk_nearqs;
    QRadioButton* rb_xsxk_range;
    QComboBox* cb_xsxk_from;
    QComboBox* cb_xsxk_to;
    QComboBox* cb_xsxk_xs;
    QComboBox* cb_xsxk_xk;
    QListWidget* lb_xsxk_xs;
    QListWidget* lb_xsxk_xk;
    QLabel* l_xsxk_xs;
    QLabel* l_xsxk_xk;
    QPushButton* b_xsxk_refresh;
    QPushButton* b_xsxk_filter;  // "过滤条件"

    // "特性分布"
    GridView* i_whfb;
    std::vector<QRadioButton*> rb_txfb;  // "尾号", "奇偶", "质合", "除三余数" … "除九余数"
    QPushButton* b_whfb_refresh;
    // "扩展图表"
    GridView* i_extend;
    QRadioButton* rb_extend_gs;  // "个数图"
    QRadioButton* rb_extend_fq;  // "分区出号个数"
    QRadioButton* rb_extend_hz;  // "和值分布"
    QComboBox* cb_extend_fq;
    QPushButton* b_extend_refresh;
    // "田野走势图"
    GridView* i_tyzsd;
    QComboBox* cb_tyzsd_style;
    QLineEdit* e_tyzsd_qm;
    QComboBox* cb_tyzsd_jz_c;
    QComboBox* cb_tyzsd_jz_r;
    QCheckBox* cb_tyzsd_wh;
    QPushButton* b_tyzsd_modify;
    QPushButton* b_tyzsd_saveas;
    QPushButton* b_tyzsd_load;

    QMenu* pm_zsd;
    QAction* n_startscroll;
    QAction* n_stopscroll;
    std::vector<QAction*> n_directions;  // "向下滚动", "向上滚动"
    std::vector<QAction*> n_speeds;      // "慢速" … "特快"
    QAction* n_clearselect;              // "清除选号区"

public Q_SLOTS:
    void FormShow();
    void refresh_active();
    void build_zhxt();
    void build_glfx();
    void build_xsxk();
    void draw_chart(Chart c);
    void b_glfx_okClick();
    void b_glfx_zbClick(int index);
    void b_glfx_qzClick(int index);
    void sg_glfxDblClick(int column);
    void b_glfx_exportClick();
    void b_glfx_xqselClick();
    void b_glfx_xqpxClick();
    void chart_click(Chart c, int col, int row, Qt::MouseButton button);
    void clear_picks(Chart c);
    void tyzsd_style_chosen(int index);
    void b_tyzsd_modifyClick();
    void b_tyzsd_saveasClick();
    void b_tyzsd_loadClick();

Q_SIGNALS:
    // "过滤条件": the main window opens the combination filter.
    void filter_conditions_requested();

protected:
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* make_zhxt_page();
    QWidget* make_glfx_page();
    QWidget* make_xsxk_page();
    QWidget* make_chart_page(Chart c, QWidget* options);
    QWidget* make_whfb_options();
    QWidget* make_extend_options();
    QWidget* make_tyzsd_options();
    void build_menu();
    void glfx_tick_changed(int index);
    // The lists' conditions as they stand, with the recorded indicators.
    GlfxConditions glfx_conditions() const;
    void show_glfx(GlfxTable table);
    void fill_issue_lists();
    int active_chart() const;  // -1 when a table page is active
    void set_chart_bars(Chart c);
    QWidget* chart_page(Chart c) const;
    bool page_shown(QWidget* page) const;
    ChartRequest chart_request(Chart c) const;
    void set_up_columns(Chart c, const ChartLayout& layout, bool sum);
    void load_styles();
    void show_style();
    void show_style_size();
    // Writes the chosen style's file and takes the matrix; empty on success, else the reason.
    std::string save_style(const MatrixOrder& order);

    AppContext& ctx_;
    BallStrips balls_;
    std::unique_ptr<MoreChartsState> state_;
    FeatureTableModel* zhxt_model_;
    AssociationTableModel* glfx_model_;
    PairCountModel* xsxk_model_;
    std::array<GridView*, 3> charts_{};
    std::array<QScrollBar*, 3> vbars_{};
    std::array<QScrollBar*, 3> hbars_{};
    std::array<QTimer*, 3> timers_{};
    bool scroll_down_ = true;
    int updating_ = 0;
    int wheel_rest_ = 0;  // angle not yet a whole notch; touchpads send small steps
};

}  // namespace duzuvad::gui
