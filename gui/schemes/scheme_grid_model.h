#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <string>
#include <vector>

#include "engine/schemes/scheme_kinds.h"

namespace duzuvad::gui {

// How a scheme grid is painted, which depends on its kind only.
struct SchemeGridStyle {
    enum class Items { two_digit, one_digit, three_char };

    bool banker = false;      // green marks right cells, not rows whose wrong count is 0
    int list_from_right = 5;  // the list column counted from the right, 1 being the last
    Items items = Items::two_digit;
    bool value_column = false;  // list items are checked against column 3, not column 2

    static SchemeGridStyle of(SchemeKind kind);
};

// What one cell of a scheme grid looks like.
struct SchemeCellLook {
    QColor background;
    QColor text_colour;
    bool list = false;  // drawn item by item
};

// The text of a scheme run's grid: both header rows, the draws, the predict row and "正确率".
class SchemeGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SchemeGridModel(SchemeGridStyle style, QObject* parent = nullptr);

    void set_cells(const std::vector<std::vector<std::string>>& rows);
    void clear();
    const SchemeGridStyle& style() const { return style_; }
    QString text(int row, int column) const;
    int list_column() const;
    // Rows 1 .. rowCount-3 are the draws and the predict row.
    bool is_draw_row(int row) const { return row >= 1 && row <= rowCount() - 3; }

    SchemeCellLook look(int row, int column) const;
    // The list items of a row and, for each, whether the draw holds it.
    std::vector<std::pair<QString, bool>> list_items(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    SchemeGridStyle style_;
    std::vector<std::vector<QString>> cells_;
    int columns_ = 0;
};

}  // namespace duzuvad::gui
