/*
 * Adapts three engine results to Qt item views: a feature table, an association table and a
 * pair-count matrix, each held by value in its model. Each setter swaps in the whole result
 * between beginResetModel and endResetModel, so attached views drop their old indexes and ask for
 * counts again. Each count method returns zero for a valid parent, which keeps every model a flat
 * table. data answers only the display, background and foreground roles, and takes colours from a
 * cell's position or value. headerData serves only horizontal headings, passing their text through
 * grid_heading_data.
 */
#include "gui/views/more_charts_models.h"

#include <QColor>

#include "engine/trends/omission_table.h"
#include "gui/widgets/paint_style.h"

namespace duzuvad::gui {
namespace {

// Unpacks a 0xRRGGBB value into bits 16–23 for red, 8–15 for green and 0–7 for blue, and masks off
// anything above bit 23; 0x1280FF gives red 18, green 128 and blue 255.
QColor colour_of(std::uint32_t rgb) {
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Gives a two-digit, zero-padded decimal: 7 becomes "07" and 12 stays "12"; a number with three or
// more digits is not cut.
QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

void FeatureTableModel::set_table(ZhxtTable table) {
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

int FeatureTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int FeatureTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.headings.size());
}

QVariant FeatureTableModel::data(const QModelIndex& index, int role) const {
    // A reset can change the shape of the table, so any index beyond the current rows or columns
    // gets an empty value.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const ZhxtRow& row = table_.rows[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    // Maps a view column onto row.codes: with feature_first 3, column 3 reads codes[0], while
    // column 2 gives -1 and is not a feature cell.
    const int code_at = column - table_.feature_first;
    const bool feature = code_at >= 0 && code_at < static_cast<int>(row.codes.size());
    switch (role) {
        case Qt::DisplayRole:
            if (column == 0) return text(issue_text(row.issue));
            if (column == 1) return text(row.draw);
            // Column 2 shows the gap text only when the feature columns start after it; when
            // feature_first is 2, column 2 is a feature column and shows its code instead.
            if (column == 2 && table_.feature_first > 2) return text(row.gaps);
            if (feature) return QString::number(row.codes[static_cast<std::size_t>(code_at)]);
            return {};
        case Qt::BackgroundRole:
            // A feature cell takes the colour that zhxt_feature_colour gives its code; every other
            // cell, including issue, draw and gaps, stays white.
            if (feature)
                return colour_of(zhxt_feature_colour(row.codes[static_cast<std::size_t>(code_at)]));
            return QColor(Qt::white);
        case Qt::ForegroundRole:
            // Issue numbers in the first column are blue, and every other column is black.
            return column == 0 ? QColor(Qt::blue) : QColor(Qt::black);
        default:
            return {};
    }
}

QVariant FeatureTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    return grid_heading_data(text(table_.headings[static_cast<std::size_t>(section)]), role);
}

void AssociationTableModel::set_table(GlfxTable table) {
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

int AssociationTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int AssociationTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.headings.size());
}

QVariant AssociationTableModel::data(const QModelIndex& index, int role) const {
    // The stripe below divides by half_columns, so a table without halves shows nothing instead of
    // dividing by zero.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount() ||
        table_.half_columns <= 0)
        return {};
    const int column = index.column();
    const bool issue = table_.is_issue_column(column);
    switch (role) {
        case Qt::DisplayRole:
            return text(table_.cell(index.row(), column));
        case Qt::BackgroundRole:
            if (issue) return QColor(210, 250, 186);
            // Columns other than issue columns alternate by their place within their half, where
            // odd places get the deeper green; with half_columns 8, column 9 is place 1 (green)
            // and column 10 is place 2 (blue-green).
            return column % table_.half_columns % 2 == 1 ? QColor(138, 237, 156)
                                                         : QColor(162, 222, 223);
        case Qt::ForegroundRole:
            return issue ? QColor(Qt::red) : QColor(Qt::black);
        default:
            return {};
    }
}

QVariant AssociationTableModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    return grid_heading_data(text(table_.headings[static_cast<std::size_t>(section)]), role);
}

void PairCountModel::set_counts(PairCounts counts, int xs, int xk) {
    beginResetModel();
    counts_ = std::move(counts);
    xs_ = xs;
    xk_ = xk;
    endResetModel();
}

int PairCountModel::rowCount(const QModelIndex& parent) const {
    // There is one row per number, clamped at zero so that an empty range never reports a negative
    // count.
    return parent.isValid() ? 0 : std::max(counts_.numbers(), 0);
}

int PairCountModel::columnCount(const QModelIndex& parent) const {
    // One extra leading column holds each row's number as its heading.
    return parent.isValid() ? 0 : std::max(counts_.numbers(), 0) + 1;
}

QVariant PairCountModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    // Rows and columns both count from counts_.lo, and column c (c ≥ 1) stands for lo + c − 1;
    // with lo 1, row 0 and column 1 both mean number 1.
    const int a = counts_.lo + index.row();
    // Column 0 takes the heading styling in every role, so it looks like a vertical header.
    if (index.column() == 0) return grid_heading_data(two(a), role);
    const int b = counts_.lo + index.column() - 1;
    // Only cells with a < b, above the diagonal, carry a count, so each unordered pair appears
    // once; the diagonal and the cells below it stay blank.
    const bool shown = a < b;
    switch (role) {
        case Qt::DisplayRole:
            return shown ? QVariant(QString::number(counts_.at(a, b))) : QVariant();
        case Qt::BackgroundRole:
            if (shown) {
                // Compares the count with the thresholds stored by set_counts: sheng paints red,
                // ke paints dark green, and any other kind falls to the plain colour.
                const PairKind kind = pair_kind(counts_.at(a, b), xs_, xk_);
                if (kind == PairKind::sheng) return QColor(Qt::red);
                if (kind == PairKind::ke) return QColor(0, 128, 0);
            }
            return colour_of(kPairPlainColour);
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        default:
            return {};
    }
}

QVariant PairCountModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    // The corner above the number column stays empty; section s ≥ 1 shows number lo + s − 1,
    // matching the data column under it.
    return grid_heading_data(section == 0 ? QString() : two(counts_.lo + section - 1), role);
}

}  // namespace duzuvad::gui
