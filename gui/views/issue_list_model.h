#pragma once

#include <QAbstractListModel>
#include <cstdint>
#include <vector>

#include "engine/data/draw_store.h"

namespace duzuvad::gui {

// The issues of the store in store order, shared by every issue list of the trend window; the
// predict draw shows as "预测区". Qt::UserRole gives the issue number.
class IssueListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void fill(const t_s_dm& store);
    // Appends an issue unless it is already the last one; its row.
    int append_unless_last(std::int32_t issue);
    // Removes every row of this issue; true when there was one.
    bool remove_issue(std::int32_t issue);

    std::int32_t issue_at(int row) const;
    int last_row() const { return static_cast<int>(issues_.size()) - 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::int32_t> issues_;
};

}  // namespace duzuvad::gui
