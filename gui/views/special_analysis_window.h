#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>

#include <array>
#include <vector>

#include "engine/data/draw_view.h"
#include "engine/trends/matrix_order.h"
#include "engine/trends/special_series.h"
#include "gui/services/app_context.h"
#include "gui/views/cross_hair.h"
#include "gui/widgets/chart_axes_view.h"

namespace duzuvad::gui {

class Tf_bluefxd;

// One chart page: its options, its own number-of-draws list and navigation, the legend and the
// image with the cross-hair.
class SpecialChartPage : public QWidget {
    Q_OBJECT
public:
    enum class Kind { averages, remainders, bars, changes, jitter, distances, field };

    SpecialChartPage(Tf_bluefxd& window, Kind kind, const QString& image_name,
                     const QString& legend);

    Kind kind() const { return kind_; }
    ChartAxesView* image() const { return image_; }
    int shown() const;
    void redraw();

    QComboBox* cb_count;  // "显示36期" … "显示66期"
    QLineEdit* e_issue;
    QPushButton* b_go;        // "跳转"
    QPushButton* b_prevpage;  // "上一页"
    QPushButton* b_nextpage;  // "下一页"
    QPushButton* b_prev;      // "上一条"
    QPushButton* b_next;      // "下一条"
    QLabel* legend;           // null on "抖动率"
    QHBoxLayout* options;

    // "均值走势图": "常规线" and the five averages.
    std::array<QCheckBox*, 6> averages{};
    // "分布图": "间隔一分布" … "间隔三分布".
    std::array<QRadioButton*, 3> intervals{};
    // "田野走势图": "田野走势图一" … "田野走势图五".
    QComboBox* cb_style = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void go();
    void draw(QPainter& p);
    void draw_averages(QPainter& p);
    void draw_remainders(QPainter& p);
    void draw_bars(QPainter& p);
    void draw_changes(QPainter& p);
    void draw_jitter(QPainter& p);
    void draw_distances(QPainter& p);
    void draw_field(QPainter& p);
    // The x axis over the shown draws, issue labels only when `labelled`, starting `lead` slots
    // before the first draw.
    void set_x_axis(tcoordinate& a, bool labelled, int lead = 0) const;
    // A band of `bands` with its y axis from 0 to `top` and its axes drawn.
    void draw_band(QPainter& p, int band, int bands, int top, const QString& title, bool labelled);
    // A chart's axes with y from 0 to `top`, drawn.
    void draw_chart_axes(QPainter& p, int top, int label_step, const QString& title, int lead = 0);
    // Joins the shown draws' values in the current band with points, lines and labels.
    void draw_series(QPainter& p, const std::vector<int>& values);

    Tf_bluefxd& w_;
    Kind kind_;
    ChartAxesView* image_;
};

// "蓝球分析": charts of the special number of one position over the shown draws, one page each.
// The pages share one position in the history (the last draw shown), which their navigation
// moves.
class Tf_bluefxd : public QWidget {
    Q_OBJECT
public:
    explicit Tf_bluefxd(AppContext& ctx, QWidget* parent = nullptr);

    AppContext& ctx;

    QComboBox* cb_position;  // the special number's position, shown when there are several
    QTabWidget* pc_bluefxd;
    SpecialChartPage* ts_zhzs;        // "均值走势图"
    SpecialChartPage* ts_yszsd;       // "余数走势图"
    SpecialChartPage* ts_jzd;         // "柱状图"
    SpecialChartPage* ts_bluechange;  // "变化量及尾数图"
    SpecialChartPage* ts_ddl;         // "抖动率"
    SpecialChartPage* ts_fbd;         // "分布图"
    SpecialChartPage* ts_tyzsd;       // "田野走势图"
    std::vector<SpecialChartPage*> pages;
    CrossHair cross_hair;

    DrawView history() const;
    int position() const;
    // The last draw shown, kept within the history for a page showing `shown` draws.
    int last_shown(int shown) const;
    void set_last_shown(int last, int shown);
    // Reads the special positions of the type and starts again at the last draw.
    void type_changed();
    // The chosen field-trend style, loaded (or created) when chosen.
    const MatrixOrder& style() const { return style_; }
    void load_style(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw_current();

    int last_ = 0;
    int loaded_style_ = -1;
    MatrixOrder style_;
};

}  // namespace duzuvad::gui
