#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFontMetrics>
#include <QString>
#include <QStyledItemDelegate>
#include <utility>
#include <vector>

#include "engine/schemes/scheme_synthesis.h"

namespace duzuvad::gui {

// One cell of a synthesis grid: its text, or for a value list each value with whether it came.
struct SynthesisCell {
    QString text;
    QColor background = Qt::white;
    QColor colour = Qt::black;
    bool list = false;
    std::vector<std::pair<QString, bool>> items;
};

using SynthesisCells = std::vector<std::vector<SynthesisCell>>;

// "方案组合": header, one row per draw and the predict row; the lists value by value.
SynthesisCells combination_cells(const Synthesis& s);
// "方案比较" of one row of the synthesis: header, one row per scheme and "方案组合".
SynthesisCells comparison_cells(const Synthesis& s, const SynthesisRow& row);

// The width a cell's text takes as the delegate paints it, without the cell's margins.
int synthesis_text_width(const SynthesisCell& cell, const QFontMetrics& fm);

class SynthesisGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_cells(SynthesisCells cells);
    const SynthesisCell& cell(int row, int column) const;
    QString text(int row, int column) const { return cell(row, column).text; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    SynthesisCells cells_;
    int columns_ = 0;
};

// Paints a synthesis grid: plain cells centred in their colour, lists value by value.
class SynthesisCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit SynthesisCellDelegate(const SynthesisGridModel& model, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const SynthesisGridModel& model_;
};

}  // namespace duzuvad::gui
