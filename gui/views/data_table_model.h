#pragma once

#include <QAbstractTableModel>

#include "engine/trends/data_tables.h"

namespace duzuvad::gui {

// One general data table as a grid: the engine's cells, and the colours the cell delegate and
// the header paint (header RGB(255,203,179), column 0 RGB(172,253,186) in blue, main-number
// columns red, special-number columns RGB(223,95,245), everything else black on white).
class DataTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_table(DataTable table);
    const DataTable& table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    DataTable table_;
};

}  // namespace duzuvad::gui
