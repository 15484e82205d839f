/*
 * Keeps the issue list model's vector of issue numbers in step with the store and tells attached
 * views about each change. fill replaces everything with one reset, while append_unless_last and
 * remove_issue send row-level insert and remove signals so selections in other views survive.
 * Reads by row go through issue_at and data. Both return a neutral value for rows outside the
 * vector.
 */
#include "gui/views/issue_list_model.h"

#include "engine/trends/omission_table.h"

namespace duzuvad::gui {

void IssueListModel::fill(const t_s_dm& store) {
    // The store view is 1-based, so record i lands in row i - 1. Element 0 of each record is taken
    // as its issue number.
    beginResetModel();
    const DrawView v = store.view();
    issues_.resize(static_cast<std::size_t>(v.count));
    for (int i = 1; i <= v.count; ++i)
        issues_[static_cast<std::size_t>(i - 1)] = v.record_at(i)[0];
    endResetModel();
}

int IssueListModel::append_unless_last(std::int32_t issue) {
    // Appending the issue that is already last only returns its row, so repeated calls never
    // duplicate the tail.
    if (!issues_.empty() && issues_.back() == issue) return last_row();
    const int row = static_cast<int>(issues_.size());
    beginInsertRows({}, row, row);
    issues_.push_back(issue);
    endInsertRows();
    return row;
}

bool IssueListModel::remove_issue(std::int32_t issue) {
    bool removed = false;
    // Walks from the last row downward so erasing a row never shifts the rows still to be checked.
    for (int row = last_row(); row >= 0; --row) {
        if (issues_[static_cast<std::size_t>(row)] != issue) continue;
        beginRemoveRows({}, row, row);
        issues_.erase(issues_.begin() + row);
        endRemoveRows();
        removed = true;
    }
    return removed;
}

std::int32_t IssueListModel::issue_at(int row) const {
    // Out-of-range rows, including any row of an empty model, yield 0 instead of indexing past the
    // vector.
    if (row < 0 || row > last_row()) return 0;
    return issues_[static_cast<std::size_t>(row)];
}

int IssueListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(issues_.size());
}

QVariant IssueListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() > last_row()) return {};
    const std::int32_t issue = issues_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) return QString::fromStdString(issue_text(issue));
    if (role == Qt::UserRole) return issue;
    return {};
}

}  // namespace duzuvad::gui
