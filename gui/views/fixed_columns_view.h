#pragma once

#include <QTableView>

namespace duzuvad::gui {

// A grid whose first columns stay in place when it scrolls sideways, like the fixed columns of
// a string grid: a second view over the same model and selection lies over the left edge and
// shows only those columns. Cells of the fixed columns cannot be selected.
class FixedColumnsView : public QTableView {
    Q_OBJECT
public:
    explicit FixedColumnsView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // The number of fixed columns (0: none); call it again after the model's columns or the
    // widths change.
    void set_fixed_columns(int count);
    int fixed_columns() const { return count_; }
    QTableView* fixed_part() const { return fixed_; }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void place_fixed_part();
    int fixed_width() const;

    QTableView* fixed_;
    int count_ = 0;
};

}  // namespace duzuvad::gui
