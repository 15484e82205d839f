#pragma once

#include <QStyledItemDelegate>

#include "gui/schemes/scheme_grid_model.h"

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

}  // namespace duzuvad::gui
