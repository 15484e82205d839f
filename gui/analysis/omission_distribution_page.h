#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <vector>

#include "engine/analysis/omission_statistics.h"
#include "gui/analysis/analysis_page.h"
#include "gui/views/omission_cell_delegate.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace duzuvad::gui {

// "遗漏分布图表" as grid rows: the heading, the draws, then "选号区" and the five figures;
// columns "期号", "开奖号", "指标值" and the values in the chosen order. Reads the compact table:
// no item per cell.
class OmissionDistributionModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kFixedColumns = 3;
    static constexpr int kFooterRows = 6;

    using QAbstractTableModel::QAbstractTableModel;

    // `texts` gives the draw text of a series index.
    void set_table(OmissionDistribution table, std::function<QString(int)> texts, int first,
                   int filter);
    const OmissionDistribution& table() const { return table_; }
    int selection_row() const { return table_.rows() + 1; }
    // The value of a grid column, or nothing for the fixed columns.
    std::optional<std::int32_t> value_of(int column) const;
    // The grid row of the draw rows' hits (the hit column per draw row, -1 where the draw's value
    // is outside the range or hidden by the filter).
    int hit_column(int draw_row) const;
    bool toggle_flag(int column);
    void clear_flags();
    bool flagged(std::int32_t value) const;

    OmissionTableModel::Look look(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    OmissionDistribution table_;
    std::function<QString(int)> texts_;
    int first_ = 0;
    int filter_ = 0;
    std::vector<std::int32_t> flags_;  // flagged values, ascending
    std::vector<int> hits_;            // per draw row
};

// The grid, with the hits of consecutive draws joined when "显示折线图" is ticked.
class DistributionGrid : public QTableView {
    Q_OBJECT
public:
    explicit DistributionGrid(OmissionDistributionModel& model, QWidget* parent = nullptr);
    bool lines = false;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OmissionDistributionModel& model_;
};

class OmissionDistributionPage : public AnalysisPage {
    Q_OBJECT
public:
    explicit OmissionDistributionPage(Tf_zbpxz& window);

    void series_changed() override;
    void page_shown(bool fresh) override;
    void rebuild();

    OmissionDistributionModel* model() const { return model_; }

    QComboBox* cb_ylfbd_startfrom;
    QComboBox* cb_ylfbd_to;
    QPushButton* b_ylfbd_refresh;  // "刷新"
    QComboBox* cb_sortaccofq;      // "按类型排序"
    QComboBox* cb_ylfbd_cell_width;
    QComboBox* cb_fq;        // "常规顺序分区"
    QComboBox* cb_specshow;  // "按类型显示"
    QCheckBox* cb_zxt;       // "显示折线图"
    DistributionGrid* sg_ylfbd;
    // The heading row, kept in view above the draws.
    QTableView* sg_ylfbd_head;
    QMenu* pm_ylfbd;
    std::vector<QAction*> n_display_modes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply_widths();

    OmissionDistributionModel* model_;
    DisplayMode mode_ = DisplayMode::ball_number;
    int quiet_ = 0;
    bool refused_ = false;  // the range message was shown for this series
};

}  // namespace duzuvad::gui
