#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "engine/analysis/indicator_analysis.h"
#include "gui/views/omission_cell_delegate.h"

namespace duzuvad::gui {

// The characteristic table as grid rows: the component names, their category headers, the draws,
// then "选号区"; columns "期号", "指标值" and the components' categories. Keeps the selection
// flags of the last row.
class CharacteristicTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kMaxFlags = 500;
    static constexpr int kHeaderRows = 2;

    using QAbstractTableModel::QAbstractTableModel;

    void set_table(CharacteristicTable table);
    const CharacteristicTable& table() const { return table_; }

    int selection_row() const { return rowCount() - 1; }
    // The component of a grid column (-1 for the issue and value columns) and its category.
    int component_of(int column) const;
    // Toggles the flag of a category column; false for any other column.
    bool toggle_flag(int column);
    void clear_flags();
    bool flagged(int column) const;

    OmissionTableModel::Look look(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    CharacteristicTable table_;
    std::vector<bool> flags_ = std::vector<bool>(kMaxFlags, false);
    int columns_ = 2;
};

}  // namespace duzuvad::gui
