/*
 * Holds the text of a combination grid, replaced whole by set_table, and colours it by column and
 * by Look. PatternCellDelegate paints the cells from the model's pattern_column onward itself,
 * character by character, coloured through pattern_colour; every other cell, and every cell of any
 * other model, goes to DrawCellDelegate.
 */
#include "gui/views/combination_table_model.h"

#include <QColor>
#include <QPainter>

#include "engine/trends/indicator_combos.h"
#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {
namespace {

// Green maps to RGB(0,128,0) and red to Qt red; blue and any value outside the switch fall through
// to Qt blue.
QColor character_colour(const QString& c) {
    switch (pattern_colour(c.toStdString())) {
        case PatternColour::green:
            return QColor(0, 128, 0);
        case PatternColour::red:
            return QColor(Qt::red);
        case PatternColour::blue:
            break;
    }
    return QColor(Qt::blue);
}

}  // namespace

CombinationTableModel::CombinationTableModel(Look look, QObject* parent)
    : QAbstractTableModel(parent), look_(look) {}

void CombinationTableModel::set_table(QStringList headings, std::vector<QStringList> rows,
                                      int pattern_column) {
    // The reset brackets the swap so attached views drop every index and reread the counts;
    // clear() also puts pattern_column back to -1 through the default.
    beginResetModel();
    headings_ = std::move(headings);
    rows_ = std::move(rows);
    pattern_column_ = pattern_column;
    endResetModel();
}

void CombinationTableModel::clear() {
    set_table({}, {});
}

int CombinationTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CombinationTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headings_.size());
}

QVariant CombinationTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole: {
            const QStringList& row = rows_[static_cast<std::size_t>(index.row())];
            // A row may be shorter than the headings; its missing cells show as empty text.
            return column < row.size() ? row[column] : QString();
        }
        case Qt::BackgroundRole:
            // Only the set look tints column 0; every other cell is white.
            return look_ == Look::set && column == 0 ? QColor(172, 253, 186) : QColor(Qt::white);
        case Qt::ForegroundRole:
            if (column == 0) return QColor(Qt::blue);
            if (column == 1) return QColor(Qt::red);
            return QColor(Qt::black);
        default:
            return {};
    }
}

QVariant CombinationTableModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    // Only horizontal headings exist; vertical sections return nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    return grid_heading_data(headings_[section], role);
}

void PatternCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const auto* model = qobject_cast<const CombinationTableModel*>(index.model());
    if (!model || model->pattern_column() < 0 || index.column() < model->pattern_column()) {
        DrawCellDelegate::paint(painter, option, index);
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->save();
    // The background is filled here because the base painting is skipped for these cells.
    painter->fillRect(option.rect, selected ? option.palette.highlight() : QBrush(Qt::white));
    painter->setFont(option.font);
    const QFontMetrics fm(option.font);
    const QRect area = cell_text_rect(option.rect);
    // x starts where the whole text would start centred: text 36 wide in an area 60 wide puts it
    // at area.left() + 12; each character then advances by the width of "邻", not its own.
    int x = area.left() + (area.width() - fm.horizontalAdvance(text)) / 2;
    const int step = fm.horizontalAdvance(QStringLiteral("邻"));
    // toUcs4 counts a surrogate pair as one character, so at most three code points are drawn.
    const QList<uint> characters = text.toUcs4();
    for (qsizetype i = 0; i < std::min<qsizetype>(characters.size(), 3); ++i) {
        const char32_t code_point = characters[i];
        const QString c = QString::fromUcs4(&code_point, 1);
        // A selected cell draws every character in the palette's highlighted text colour instead.
        painter->setPen(selected ? option.palette.highlightedText().color() : character_colour(c));
        painter->drawText(QRect(x, area.top(), step, area.height()), Qt::AlignLeft | Qt::AlignTop,
                          c);
        x += step;
    }
    painter->restore();
}

}  // namespace duzuvad::gui
