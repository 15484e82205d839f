#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "engine/analysis/indicator_analysis.h"
#include "gui/analysis/signal_chart.h"

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableView;
class QTimer;

namespace duzuvad::gui {

class SignalGridModel;
class Tf_zbpxz;

// The page "信号图": the line chart of a derived series and its X/O signal chart.
class SignalPage : public QWidget {
    Q_OBJECT
public:
    explicit SignalPage(Tf_zbpxz& window);

    // What showing a new series resets: "常规图", "升降图", the threshold, the chart at the end.
    void series_changed();
    void page_shown(bool fresh);
    void stop_scrolling();
    void redraw();

    const DerivedSeries& derived() const { return derived_; }
    KLine kline() const;
    SignalKind signal_kind() const;
    std::int32_t threshold() const { return threshold_; }
    bool scrolling() const;

    // "K线图类型".
    QRadioButton* rb_ftc_cgt;    // "常规图"
    QRadioButton* rb_ftc_zft;    // "振幅图"
    QRadioButton* rb_ftc_ylt;    // "遗漏图"
    QRadioButton* rb_ftc_ylzft;  // "遗漏振幅图"
    QRadioButton* rb_ftc_wst;    // "尾数图"
    QRadioButton* rb_ftc_ys;     // "除" N "余数"
    QComboBox* cb_ftc_ysd;
    QCheckBox* cb_ftc_ymax;  // "限制y轴最大值"
    QComboBox* cb_ftc_ymaxz;
    ChartAxesView* i_ftc;
    QScrollBar* sb_ftc;
    // The signal chart.
    QRadioButton* rb_ftc_sjt;  // "升降图"
    QRadioButton* rb_ftc_jot;  // "奇偶图"
    QRadioButton* rb_ftc_zht;  // "质合图"
    QRadioButton* rb_ftc_dxt;  // "大小图"
    QComboBox* cb_ftc_dxd;
    QRadioButton* rb_ftc_fhbs;  // "符号表示"
    QRadioButton* rb_ftc_wzbs;  // "文字表示"
    QTableView* sg_ftc_signal;
    QPlainTextEdit* m_ftc_legend;
    QPushButton* b_ftc_filter;  // "过滤设置"
    // The chart's pop-up menu.
    QMenu* pm_ftc;
    QAction* n_startscroll;
    QAction* n_stopscroll;
    QAction* n_scrollright;
    QAction* n_scrollleft;
    std::vector<QAction*> n_speeds;  // "慢速", "中速", "快速", "特快"
    QTimer* timer;

public Q_SLOTS:
    void b_ftc_filterClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* build_chart_controls();
    QWidget* build_signal_controls();
    void build_menu();
    void kline_changed();
    void set_default_threshold();
    // Reads an editable number box; a faulty text is refused and the box shows `kept` again.
    bool read_box(QComboBox* box, std::int32_t& kept);
    void redraw_chart();
    void redraw_signals();
    void scroll_tick();

    Tf_zbpxz& w_;
    SignalGridModel* model_;
    DerivedSeries derived_;
    std::int32_t threshold_ = 1;
    std::int32_t y_limit_ = 100;
    bool scroll_right_ = true;
};

}  // namespace duzuvad::gui
