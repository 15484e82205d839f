/*
 * Dialog for one combination: masked boxes for the issue, the main numbers and the special numbers
 * in a grid, above OK and Cancel. Callers set the main and special labels and masks with
 * set_areas, choose which boxes show with show_boxes, and fill them with set_values. After exec
 * they read the boxes back through typed_text.
 */
#include "gui/filter/combination_editor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "gui/maintenance/edit_mask.h"

namespace duzuvad::gui {

Tf_xgzh::Tf_xgzh(QWidget* parent) : QDialog(parent) {
    l_qs = new QLabel(QStringLiteral("期数:"));
    e_qs = new QLineEdit;
    // The issue mask is fixed here. The main and special masks come from set_areas.
    e_qs->setInputMask(qt_input_mask("!9999999;1;_"));
    l_zh = new QLabel;
    e_zh = new QLineEdit;
    l_spec = new QLabel;
    e_spec = new QLineEdit;
    // Room for seven two-digit numbers, the most a type has.
    const int box_width =
        e_zh->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00-00-00-00-00")) + 24;
    // All three boxes get the same width so the grid's column lines up.
    for (QLineEdit* box : {e_qs, e_zh, e_spec})
        box->setMinimumWidth(box_width);

    auto* grid = new QGridLayout;
    grid->addWidget(l_qs, 0, 0);
    grid->addWidget(e_qs, 0, 1);
    grid->addWidget(l_zh, 1, 0);
    grid->addWidget(e_zh, 1, 1);
    grid->addWidget(l_spec, 2, 0);
    grid->addWidget(e_spec, 2, 1);

    b_ok = new QPushButton(QStringLiteral("确定"));
    b_cancel = new QPushButton(QStringLiteral("取消"));
    b_ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // With a fixed size constraint the dialog always takes its layout's size, so boxes hidden by
    // show_boxes shrink it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_xgzh::set_areas(const QString& zh_label, std::string_view zh_mask,
                        const QString& spec_label, std::string_view spec_mask) {
    l_zh->setText(zh_label);
    l_spec->setText(spec_label);
    e_zh->setInputMask(qt_input_mask(zh_mask));
    e_spec->setInputMask(qt_input_mask(spec_mask));
}

// The main-number box and its label are never hidden.
void Tf_xgzh::show_boxes(bool issue, bool special) {
    l_qs->setVisible(issue);
    e_qs->setVisible(issue);
    l_spec->setVisible(special);
    e_spec->setVisible(special);
}

void Tf_xgzh::set_values(const QString& issue, const QString& main_numbers,
                         const QString& special_numbers) {
    e_qs->setText(issue);
    e_zh->setText(main_numbers);
    e_spec->setText(special_numbers);
}

void Tf_xgzh::clear_boxes() {
    for (QLineEdit* box : {e_qs, e_zh, e_spec})
        box->clear();
}

QString Tf_xgzh::issue() const {
    return typed_text(*e_qs);
}
QString Tf_xgzh::main_numbers() const {
    return typed_text(*e_zh);
}
QString Tf_xgzh::special_numbers() const {
    return typed_text(*e_spec);
}

}  // namespace duzuvad::gui
