#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/trends/indicator_trend.h"
#include "gui/views/trend_page.h"
#include "gui/widgets/trend_chart.h"

class QComboBox;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTreeWidget;
class QMenu;
class QAction;

namespace duzuvad::gui {

class ImageCanvas;

// What "图表属性设置" edits.
struct ZsdSettings {
    bool grid = true;
    bool mouse_tracking = true;
    bool value_labels = true;
    ZsdStatisticsMode stat_mode = ZsdStatisticsMode::all;
    std::int32_t from_issue = 0;
    std::int32_t to_issue = 0;
    TrendYMode y_mode = TrendYMode::regular;
    int y_limit = 100;
};

// "图表属性设置" (Tf_zsdset).
class Tf_zsdset : public QDialog {
    Q_OBJECT
public:
    // `issues` are every issue of the store in order.
    Tf_zsdset(const ZsdSettings& current, const std::vector<std::int32_t>& issues,
              QWidget* parent = nullptr);
    ZsdSettings settings() const;

    QCheckBox* cb_web;
    QCheckBox* cb_mousecatch;
    QCheckBox* cb_signal;
    QRadioButton* rb_all;
    QRadioButton* rb_show;
    QRadioButton* rb_setfw;
    QComboBox* cb_fxtj_from;
    QComboBox* cb_fxtj_to;
    QRadioButton* rb_cgxs;
    QRadioButton* rb_jcxs;
    QRadioButton* rb_y_max;
    QComboBox* cb_y_max;
};

// "设置": how many records one page shows (Tf_largerset).
class Tf_largerset : public QDialog {
    Q_OBJECT
public:
    explicit Tf_largerset(QWidget* parent = nullptr);
    int value() const;

    QComboBox* cb_count;
};

// "指标走势" (ts_zbzs): an indicator and one of its features charted one above the other.
class IndicatorTrendPage : public TrendPage {
    Q_OBJECT
public:
    explicit IndicatorTrendPage(Tf_fxd& window);

    void refresh() override;
    void scroll_step(bool down) override;
    void reset() override;

    // The tree's selected indicator: its expression and name; empty without one.
    QString expression() const;
    QString indicator_name() const;
    // Selects the first tree entry with this expression.
    bool select_expression(const QString& expression);
    // What the dialogs' OK does.
    void apply_settings(const ZsdSettings& s);
    void extend_to(int a);
    ZsdSettings settings() const;
    const t_s_zsd& indicator_chart() const { return zb_; }
    const t_s_zsd& feature_chart() const { return tz_; }
    int series_builds() const { return builds_; }

    QTreeWidget* tv_zbzs;
    QRadioButton* rb_zbzs_tz;
    QComboBox* cb_zbzs_tz;
    QRadioButton* rb_zbzs_ys;
    QComboBox* cb_zbzs_ys;
    QRadioButton* rb_zbzs_dx;
    QComboBox* cb_zbzs_zjz;
    QComboBox* cb_zbzs_showzbtz;
    QPushButton* b_zbzs_set;
    QMenu* pm_zbzs_set;
    QAction* n_zbzs_update;
    QAction* n_zbzs_analyse;
    QAction* n_zbzs_property;
    QPushButton* b_zbzs_sx;  // "缩小"
    QPushButton* b_zbzs_fd;  // "放大"
    QPushButton* b_zbzs_kz;  // "扩至"
    QPushButton* b_zbzs_px;  // "剖析"
    QScrollBar* sb_zbzs_h;
    ImageCanvas* i_zbzs;
    QPlainTextEdit* m_zbzs_tj;

public Q_SLOTS:
    void b_zbzs_sxClick();
    void b_zbzs_fdClick();
    void b_zbzs_kzClick();
    void b_zbzs_pxClick();
    void n_zbzs_updateClick();
    void n_zbzs_propertyClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build_tree();
    std::optional<TrendFeature> feature() const;
    // Rebuilds the series when the indicator, the feature or the history changed; false when
    // there is nothing to chart.
    bool ensure_series();
    void repaint_page();
    void set_first_shown(int first);
    void take_history_stamp();

    t_s_zsd zb_;  // the indicator
    t_s_zsd tz_;  // its feature
    TrendView view_;
    ZsdSettings settings_;
    // What the charted series were built from.
    std::string built_expression_;
    std::optional<TrendFeature> built_feature_;
    // The history the series were built from, taken when the shell says it may have changed:
    // the draw count and a checksum of the draws.
    std::pair<std::uint64_t, std::uint64_t> history_stamp_;
    std::pair<std::uint64_t, std::uint64_t> built_history_;
    bool series_ok_ = false;
    int builds_ = 0;
    bool quiet_ = false;
    bool building_ = false;
};

}  // namespace duzuvad::gui
