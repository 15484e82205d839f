#pragma once

#include <QStyledItemDelegate>

#include "gui/schemes/scheme_grid_model.h"

class QTableView;

namespace duzuvad::gui {

// Paints a scheme grid's cells in the colours of its model; the list column item by item, an
// item in red when the draw holds it.
class SchemeCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit SchemeCellDelegate(const SchemeGridModel& model, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const SchemeGridModel& model_;
};

// What the scheme and synthesis grids share: the model paints its own header rows, every row
// one height, one cell chosen at a time, nothing edited.
void set_up_scheme_grid(QTableView* sg);

}  // namespace duzuvad::gui
