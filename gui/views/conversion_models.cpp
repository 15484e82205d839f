/*
 * Two table models for the conversion grids, both colouring text by column through text_colour and
 * building headings through grid_heading_data. ConversionTableModel lays out the issue, the drawn
 * numbers, the specials text in any column between 1 and value_column(), then one column per
 * column of its ConversionTable, whose cells are shown as numbers. The row texts arrive alongside
 * the table in set_table. ConversionKillModel shows kColumns prepared cell texts per row and tints
 * a whole row when it is marked right.
 */
#include "gui/views/conversion_models.h"

#include <QColor>

#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {
namespace {

QColor text_colour(int column) {
    if (column == 0) return QColor(Qt::blue);
    if (column == 1) return QColor(Qt::red);
    // Column 2 gets this colour whatever it holds, specials or values.
    if (column == 2) return QColor(223, 95, 245);
    return QColor(Qt::black);
}

}  // namespace

ConversionTableModel::ConversionTableModel(bool special_column, QObject* parent)
    : QAbstractTableModel(parent), special_column_(special_column) {}

void ConversionTableModel::set_table(ConversionTable table, std::vector<ConversionRowTexts> rows,
                                     QString value_heading, QString special_heading) {
    beginResetModel();
    table_ = std::move(table);
    rows_ = std::move(rows);
    // The resize keeps one text entry per table row: missing entries are default-constructed,
    // extra ones dropped.
    rows_.resize(static_cast<std::size_t>(table_.rows()));
    value_heading_ = std::move(value_heading);
    special_heading_ = std::move(special_heading);
    endResetModel();
}

void ConversionTableModel::clear() {
    set_table({}, {}, {}, {});
}

int ConversionTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.rows();
}

int ConversionTableModel::columnCount(const QModelIndex& parent) const {
    // A table with no levels shows no columns at all, so the grid stays empty even when it has
    // rows.
    if (parent.isValid() || table_.levels() == 0) return 0;
    return value_column() + table_.columns();
}

QVariant ConversionTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole: {
            const ConversionRowTexts& texts = row_texts(index.row());
            if (column == 0) return texts.issue;
            if (column == 1) return texts.numbers;
            if (column < value_column()) return texts.specials;
            // Value cells index the table from value_column(): with value_column() 3, column 5
            // shows table_.at(row, 2).
            return QString::number(table_.at(index.row(), column - value_column()));
        }
        case Qt::BackgroundRole:
            return column == 0 ? QColor(172, 253, 186) : QColor(Qt::white);
        case Qt::ForegroundRole:
            return text_colour(column);
        default:
            return {};
    }
}

QVariant ConversionTableModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    QString text;
    if (section == 0)
        text = QStringLiteral("期数");
    else if (section == 1)
        text = QStringLiteral("开奖号");
    else if (section < value_column())
        text = special_heading_;
    else if (section == value_column())
        text = value_heading_;
    else
        text = QStringLiteral("转换") + QString::number(section - value_column());
    return grid_heading_data(text, role);
}

void ConversionKillModel::set_rows(std::vector<Row> rows, QString value_heading,
                                   QString special_heading) {
    beginResetModel();
    rows_ = std::move(rows);
    value_heading_ = std::move(value_heading);
    special_heading_ = std::move(special_heading);
    endResetModel();
}

void ConversionKillModel::clear() {
    // Unlike ConversionTableModel::clear, the headings are kept; only the rows go.
    set_rows({}, value_heading_, special_heading_);
}

int ConversionKillModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ConversionKillModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant ConversionKillModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const Row& r = row(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return r.cells[static_cast<std::size_t>(index.column())];
        case Qt::BackgroundRole:
            // A right row is tinted RGB(139,248,145) across every column.
            return r.right ? QColor(139, 248, 145) : QColor(Qt::white);
        case Qt::ForegroundRole:
            return text_colour(index.column());
        default:
            return {};
    }
}

QVariant ConversionKillModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return {};
    // The two empty entries are placeholders; the sections named specials and value take the
    // headings passed to set_rows instead.
    static const char* const fixed[] = {"期数", "开奖号", "", "", "杀号", "是否正确", "杀号位置"};
    QString text = QString::fromUtf8(fixed[section]);
    if (section == specials) text = special_heading_;
    if (section == value) text = value_heading_;
    return grid_heading_data(text, role);
}

}  // namespace duzuvad::gui
