/*
 * Holds a scheme run's grid as strings and decides each cell's colours from its row position and
 * text. Row 0 and the second-to-last row are headers, the last is "正确率", and the rows between are
 * draws. set_cells resets the whole model at once, and look, text and list_items all read that one
 * table.
 */
#include "gui/schemes/scheme_grid_model.h"

#include <algorithm>

namespace duzuvad::gui {
namespace {

const QColor kHeaderBack(251, 183, 166);
const QColor kRateBack(255, 162, 255);
const QColor kRightBack(139, 248, 145);
const QColor kRightText(13, 4, 172);
const QColor kOtherText(194, 75, 24);
const QColor kIssueText(204, 102, 219);

const QString& right_mark() {
    static const QString mark = QStringLiteral("正确");
    return mark;
}

}  // namespace

// Example: lmsh and selfsh put the list column third from the right and every other kind fifth.
// hmsw items are one digit, and selfsh items are up to three characters checked against column 3.
SchemeGridStyle SchemeGridStyle::of(SchemeKind kind) {
    SchemeGridStyle s;
    s.banker = scheme_kind_info(kind).banker;
    s.list_from_right = kind == SchemeKind::lmsh || kind == SchemeKind::selfsh ? 3 : 5;
    if (kind == SchemeKind::hmsw) s.items = Items::one_digit;
    if (kind == SchemeKind::selfsh) {
        s.items = Items::three_char;
        s.value_column = true;
    }
    return s;
}

SchemeGridModel::SchemeGridModel(SchemeGridStyle style, QObject* parent)
    : QAbstractTableModel(parent), style_(style) {}

void SchemeGridModel::set_cells(const std::vector<std::vector<std::string>>& rows) {
    beginResetModel();
    cells_.clear();
    columns_ = 0;
    for (const std::vector<std::string>& row : rows) {
        std::vector<QString> out;
        out.reserve(row.size());
        for (const std::string& cell : row)
            out.push_back(QString::fromStdString(cell));
        // Rows may differ in length. The column count is the longest row, and text returns an
        // empty string for cells a shorter row lacks.
        columns_ = std::max(columns_, static_cast<int>(out.size()));
        cells_.push_back(std::move(out));
    }
    endResetModel();
}

void SchemeGridModel::clear() {
    set_cells({});
}

QString SchemeGridModel::text(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0) return {};
    const std::vector<QString>& r = cells_[static_cast<std::size_t>(row)];
    return column < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(column)] : QString();
}

int SchemeGridModel::list_column() const {
    // With 10 columns and list_from_right 5, the list is column 5. The column after it holds the
    // count that decides a green row for non-banker kinds.
    return columns_ - style_.list_from_right;
}

SchemeCellLook SchemeGridModel::look(int row, int column) const {
    SchemeCellLook l{Qt::white, kOtherText, false};
    const int rows = rowCount();
    if (row == 0 || row == rows - 2) return {kHeaderBack, Qt::black, false};
    if (row == rows - 1) {
        l.background = kRateBack;
        l.text_colour = text(row, column).contains(right_mark()) ? kRightText : kOtherText;
        return l;
    }
    const QString t = text(row, column);
    if (style_.banker) {
        if (t.contains(right_mark())) l.background = kRightBack;
    } else if (text(row, list_column() + 1) == QStringLiteral("0")) {
        l.background = kRightBack;
    }
    // The first three columns get their text colour by position whatever they hold; only later
    // columns turn on the 正确 mark.
    if (column == 0)
        l.text_colour = Qt::blue;
    else if (column == 1)
        l.text_colour = kIssueText;
    else if (column == 2)
        l.text_colour = Qt::red;
    else if (t.contains(right_mark()))
        l.text_colour = kRightText;
    l.list = column == list_column();
    return l;
}

std::vector<std::pair<QString, bool>> SchemeGridModel::list_items(int row) const {
    std::vector<std::pair<QString, bool>> out;
    // Held values are split on spaces and matched as whole strings. With a value column, the whole
    // trimmed value must equal the item, so an empty value marks nothing.
    const QString held = text(row, style_.value_column ? 3 : 2);
    const QStringList came = held.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& item :
         text(row, list_column()).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The indicator value is plain decimal; list items are compared as numbers there.
        const bool hit = style_.value_column ? !held.trimmed().isEmpty() && held.trimmed() == item
                                             : came.contains(item);
        out.emplace_back(item, hit);
    }
    return out;
}

int SchemeGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(cells_.size());
}

int SchemeGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant SchemeGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return text(index.row(), index.column());
        case Qt::BackgroundRole:
            return look(index.row(), index.column()).background;
        case Qt::ForegroundRole:
            return look(index.row(), index.column()).text_colour;
        default:
            return {};
    }
}

}  // namespace duzuvad::gui
