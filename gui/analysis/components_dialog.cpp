/*
 * Shows the components in use in the left list in their order and every other known component in
 * the right; "<<" and ">>" move the selected name across, and components builds the layout again
 * from the left list's final order.
 */
#include "gui/analysis/components_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/analysis/indicator_analysis.h"

namespace duzuvad::gui {

Tf_zj1::Tf_zj1(const tzbpxz_zj1& current, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("组件"));
    lb_using = new QListWidget;
    lb_using->setObjectName(QStringLiteral("lb_using"));
    lb_usable = new QListWidget;
    lb_usable->setObjectName(QStringLiteral("lb_usable"));
    b_add = new QPushButton(QStringLiteral("<<"));
    b_remove = new QPushButton(QStringLiteral(">>"));
    b_close = new QPushButton(QStringLiteral("关闭"));
    for (const AnalysisComponent& c : current.rows)
        lb_using->addItem(QString::fromStdString(c.name));
    for (const AnalysisComponent& c : all_analysis_components()) {
        // Components are matched by name, so one already in use is left out of the usable list.
        const bool used =
            std::any_of(current.rows.begin(), current.rows.end(),
                        [&c](const AnalysisComponent& u) { return u.name == c.name; });
        if (!used) lb_usable->addItem(QString::fromStdString(c.name));
    }

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(b_add);
    moves->addWidget(b_remove);
    moves->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("当前使用组件:")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("可使用组件:")), 0, 2);
    grid->addWidget(lb_using, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(lb_usable, 1, 2);
    grid->addWidget(b_close, 2, 2, Qt::AlignRight);
    connect(b_add, &QPushButton::clicked, this, [this] { move_selected(lb_usable, lb_using); });
    connect(b_remove, &QPushButton::clicked, this, [this] { move_selected(lb_using, lb_usable); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
}

void Tf_zj1::move_selected(QListWidget* from, QListWidget* to) {
    const int row = from->currentRow();
    // With nothing selected, the click does nothing.
    if (row < 0) return;
    QListWidgetItem* item = from->takeItem(row);
    // The moved item always goes to the end of the target list, so a newly used component comes
    // last.
    to->addItem(item);
    // The selection stays on the same row, or falls back to the new last row; an emptied list gets
    // -1 and has no selection.
    from->setCurrentRow(std::min(row, from->count() - 1));
}

tzbpxz_zj1 Tf_zj1::components() const {
    std::vector<std::string> names;
    for (int i = 0; i < lb_using->count(); ++i)
        names.push_back(lb_using->item(i)->text().toStdString());
    // Only names travel back, and layout_components builds the components again from them in list
    // order.
    return layout_components(names);
}

}  // namespace duzuvad::gui
