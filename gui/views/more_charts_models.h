#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "engine/trends/more_charts.h"

namespace duzuvad::gui {

// "综合形态": the engine's rows, each feature cell in the colour of its value.
class FeatureTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_table(ZhxtTable table);
    const ZhxtTable& table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    ZhxtTable table_;
};

// "关联分析": the matched draws beside their next draws; issue columns green with red text, the
// other columns alternating by their place within their half.
class AssociationTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_table(GlfxTable table);
    const GlfxTable& table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    GlfxTable table_;
};

// "相生相克": the numbers as row and column heads, each pair's count above the diagonal,
// red above the 相生 threshold and green below the 相克 one.
class PairCountModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_counts(PairCounts counts, int xs, int xk);
    const PairCounts& counts() const { return counts_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    PairCounts counts_;
    int xs_ = 8;
    int xk_ = 1;
};

// What the window keeps of its pages between events.
struct MoreChartsState {
    GlfxConditions glfx;  // the recorded indicators and the lists' conditions
    std::array<std::vector<int>, kGlfxIndicators> glfx_values;  // "取值" per indicator
    std::array<ChartLayout, 3> layouts;
    std::vector<std::string> style_names;
    MatrixOrder style = default_field_style("田野走势图1");
    int style_index = 0;
    int glfx_pick = -1;  // the right half's column "剖析" opens; -1 none
};

}  // namespace duzuvad::gui
