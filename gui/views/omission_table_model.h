#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <vector>

#include "engine/trends/omission_table.h"

namespace duzuvad::gui {

// An omission table as grid rows: the draws, then "选号区" and the five statistics rows; columns
// "期号", the numbers in display order, the draw text. Keeps the picks of the selection row.
class OmissionTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kFooterRows = 6;
    enum class RowKind { draw, selection, statistic };

    // What a cell shows; the delegate draws it in the window's display mode.
    struct Look {
        QColor background;
        QString text;
        QColor text_colour;
        int ball = -1;  // sprite of a ball under the text, -1 for none
    };

    explicit OmissionTableModel(OmissionArea area, QObject* parent = nullptr);

    void set_table(OmissionTable table, DrawTextShow show, int filter);
    const OmissionTable& table() const { return table_; }
    OmissionArea area() const { return area_; }
    int filter() const { return filter_; }

    RowKind row_kind(int row) const;
    int selection_row() const { return table_.rows(); }
    // The number of a number column, -1 for the issue and text columns.
    int number_of(int column) const;
    QString number_text(int number) const;

    // The special table has no selection.
    bool has_selection() const { return area_ != OmissionArea::special; }
    // Toggles the pick of a number column; false for any other column.
    bool toggle_pick(int column);
    void clear_picks();
    bool picked(int number) const;
    // Picked numbers, ascending.
    std::vector<int> picks() const;

    Look look(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Display, background and foreground roles follow look().
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    Look draw_look(int row, int column) const;
    Look footer_look(int row, int column) const;

    OmissionArea area_;
    OmissionTable table_;
    DrawTextShow show_ = DrawTextShow::main;
    int filter_ = 0;
    std::vector<bool> picks_;  // by number
    std::vector<std::string> footer_names_;
};

// A cell's look as the display, background and foreground roles; nothing for the others.
QVariant look_data(const OmissionTableModel::Look& look, int role);

}  // namespace duzuvad::gui
