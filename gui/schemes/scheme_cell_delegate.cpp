/*
 * Paints scheme-grid cells from what SchemeGridModel::look and list_items report, and sets up the
 * table views those grids share. The delegate reads the model through a reference it keeps, so the
 * model must outlive it. Each paint asks the model afresh, so a model reset needs no call here.
 */
#include "gui/schemes/scheme_cell_delegate.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>

#include "gui/maintenance/draw_grid_style.h"

namespace duzuvad::gui {

SchemeCellDelegate::SchemeCellDelegate(const SchemeGridModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

void SchemeCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    if (!index.isValid()) return;
    const SchemeCellLook look = model_.look(index.row(), index.column());
    painter->save();
    painter->fillRect(option.rect, look.background);
    painter->setFont(option.font);
    const QRect text_rect = cell_text_rect(option.rect);
    if (look.list) {
        using Items = SchemeGridStyle::Items;
        const Items kind = model_.style().items;
        const QFontMetrics fm(option.font);
        // The pitch is the width of a sample one character wider than each item kind shows, so
        // neighbouring items keep a gap: two characters for one-digit items, three for two-digit
        // and four for three-character.
        const QString pitch_text = kind == Items::one_digit    ? QStringLiteral("01")
                                   : kind == Items::three_char ? QStringLiteral("0123")
                                                               : QStringLiteral("012");
        const int pitch = fm.horizontalAdvance(pitch_text);
        int x = option.rect.left() + (kind == Items::one_digit ? 1 : 2);
        // Items go left to right one pitch apart, and each one's colour comes from whether the
        // draw holds it.
        for (const auto& [item, came] : model_.list_items(index.row())) {
            painter->setPen(came ? QColor(Qt::red) : QColor(Qt::black));
            // Three-character items are right-aligned to width three, so shorter values line up
            // under each other.
            const QString shown =
                kind == Items::three_char ? item.rightJustified(3, QLatin1Char(' ')) : item;
            painter->drawText(QRect(x, text_rect.top(), pitch, text_rect.height()),
                              Qt::AlignLeft | Qt::AlignTop, shown);
            x += pitch;
        }
    } else {
        painter->setPen(look.text_colour);
        painter->drawText(text_rect, Qt::AlignHCenter | Qt::AlignTop,
                          model_.text(index.row(), index.column()));
    }
    // The current cell keeps a thin frame, so the row 交集统计 counts can be seen.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

// Row height is the font height plus 8 pixels, and the Fixed mode stops rows being resized by
// dragging.
void set_up_scheme_grid(QTableView* sg) {
    sg->horizontalHeader()->hide();
    sg->verticalHeader()->hide();
    sg->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sg->verticalHeader()->setDefaultSectionSize(QFontMetrics(sg->font()).height() + 8);
    sg->setSelectionMode(QAbstractItemView::SingleSelection);
    sg->setSelectionBehavior(QAbstractItemView::SelectItems);
    sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

}  // namespace duzuvad::gui
