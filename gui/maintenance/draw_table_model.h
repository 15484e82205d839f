#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "engine/data/draw_store.h"
#include "engine/data/lottery_type.h"

namespace duzuvad::gui {

// The draws of a store as rows (row r shows record r + 1), the issue in column 0 and the numbers
// after it, two digits each. Reads the store directly; reset() after the store changes.
class DrawTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DrawTableModel(const t_s_dm& store, QObject* parent = nullptr);

    // The columns follow the type, headed as draw_headings says.
    void reset(const CurrentType& type);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const t_s_dm& store_;
    QStringList headings_;
};

}  // namespace duzuvad::gui
