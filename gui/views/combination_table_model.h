#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <vector>

#include "gui/maintenance/draw_grid_style.h"

namespace duzuvad::gui {

// The grid of "形态图表" or "指标拼图": headings and cell texts, and the colours the delegate
// and the header paint. Header RGB(255,203,179) in black everywhere; column 0 in blue (on
// RGB(172,253,186) in the set grid), column 1 in red, the value columns in black.
class CombinationTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Look { patterns, set };

    CombinationTableModel(Look look, QObject* parent = nullptr);

    // pattern_column: the first column of pattern names (the delegate draws those), or -1.
    void set_table(QStringList headings, std::vector<QStringList> rows, int pattern_column = -1);
    void clear();

    int pattern_column() const { return pattern_column_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    Look look_;
    QStringList headings_;
    std::vector<QStringList> rows_;
    int pattern_column_ = -1;
};

// Cells as the other draw grids paint them, except pattern names: their first three characters
// one by one from where the whole name would start centred, each advanced by the width of "邻"
// and coloured by what it stands for (green, blue or red).
class PatternCellDelegate : public DrawCellDelegate {
    Q_OBJECT
public:
    using DrawCellDelegate::DrawCellDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace duzuvad::gui
