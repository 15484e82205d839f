/*
 * Turns a CharacteristicTable into grid cells: set_table fixes the column count, the rows are two
 * headings, the draws and a last "选号区" row, and look picks each cell's text, background and ball,
 * which data hands to look_data per role. The selection flags live apart from the table, so
 * set_table leaves them as they are.
 */
#include "gui/analysis/characteristic_table_model.h"

#include <algorithm>

#include "engine/data/draw_record.h"
#include "gui/analysis/heading_grid.h"

namespace duzuvad::gui {

using namespace table_palette;

void CharacteristicTableModel::set_table(CharacteristicTable table) {
    beginResetModel();
    table_ = std::move(table);
    // Columns 0 and 1 always exist, and each component reaches column first_column + classes: one
    // with first_column 3 and 4 classes fills columns 4 to 7, giving 8 columns.
    columns_ = 2;
    for (const AnalysisComponent& c : table_.components.rows)
        columns_ = std::max(columns_, 1 + c.first_column + c.classes);
    endResetModel();
}

int CharacteristicTableModel::rowCount(const QModelIndex& parent) const {
    // Ten draws give 13 rows: headings 0 and 1, draws 2 to 11, and the selection row 12.
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size()) + kHeaderRows + 1;
}

int CharacteristicTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

int CharacteristicTableModel::component_of(int column) const {
    const auto& rows = table_.components.rows;
    // A linear scan where the first component whose category columns hold the column wins; columns
    // 0 and 1 and any gap between components give -1.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int first = rows[k].first_column + 1;
        if (column >= first && column < first + rows[k].classes) return static_cast<int>(k);
    }
    return -1;
}

bool CharacteristicTableModel::toggle_flag(int column) {
    // Columns past the flag store, and columns outside every component, are refused, so flags only
    // mark category cells.
    if (column < 2 || column >= kMaxFlags || component_of(column) < 0) return false;
    const auto c = static_cast<std::size_t>(column);
    flags_[c] = !flags_[c];
    const int row = selection_row();
    Q_EMIT dataChanged(index(row, column), index(row, column));
    return true;
}

void CharacteristicTableModel::clear_flags() {
    std::fill(flags_.begin(), flags_.end(), false);
    const int row = selection_row();
    Q_EMIT dataChanged(index(row, 0), index(row, columns_ - 1));
}

bool CharacteristicTableModel::flagged(int column) const {
    return column >= 0 && column < kMaxFlags && flags_[static_cast<std::size_t>(column)];
}

OmissionTableModel::Look CharacteristicTableModel::look(int row, int column) const {
    OmissionTableModel::Look out;
    out.text_colour = Qt::black;
    const int k = component_of(column);
    const AnalysisComponent* component =
        k < 0 ? nullptr : &table_.components.rows[static_cast<std::size_t>(k)];
    // Category is the 0-based offset within the component: column 5 of a component with
    // first_column 3 is category 1.
    const int category = component ? column - component->first_column - 1 : -1;
    auto header = [&] {
        // Headers are indexed by component position k, and a category beyond the names given shows
        // empty; the lambda is only called once component is non-null.
        const auto& names = table_.headers[static_cast<std::size_t>(k)];
        return category < static_cast<int>(names.size())
                   ? QString::fromStdString(names[static_cast<std::size_t>(category)])
                   : QString();
    };
    if (row == 0) {
        out.background = kNameRow;
        if (column == 0) out.text = QStringLiteral("期号");
        if (column == 1) out.text = QStringLiteral("指标值");
        if (component) out.text = QString::fromStdString(component->name);
        return out;
    }
    if (row == 1) {
        out.background = kSecondRow;
        if (component) out.text = header();
        return out;
    }
    // Components alternate between the two palette backgrounds by index parity, while the issue
    // and value columns stay white.
    out.background = component ? kAlternating[k % 2] : QColor(Qt::white);
    if (row == selection_row()) {
        if (column == 0) out.text = QStringLiteral("选号区");
        if (!component) return out;
        out.text = header();
        if (flagged(column)) {
            out.ball = k % kBallColours;
            out.text_colour = kBallText;
        }
        return out;
    }
    const CharacteristicRow& r = table_.rows[static_cast<std::size_t>(row - kHeaderRows)];
    if (column == 0) {
        out.text = r.issue == kPredictIssue ? QStringLiteral("预测区") : QString::number(r.issue);
        out.text_colour = kIssueText;
    } else if (column == 1) {
        out.text = QString::number(r.value);
        out.text_colour = kValueText;
    } else if (component && table_.category(static_cast<std::size_t>(row - kHeaderRows),
                                            static_cast<std::size_t>(k)) == category) {
        out.text = header();
        out.ball = k % kBallColours;
        out.text_colour = kBallText;
    }
    return out;
}

QVariant CharacteristicTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    return look_data(look(index.row(), index.column()), role);
}

}  // namespace duzuvad::gui
