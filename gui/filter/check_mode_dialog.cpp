/*
 * Modal choice between three radio buttons, with show all checked at the start. After exec, mode()
 * turns the checked button into a CheckDisplay. Any ending other than OK yields closed, whichever
 * button is checked.
 */
#include "gui/filter/check_mode_dialog.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace duzuvad::gui {

Tf_condchoice::Tf_condchoice(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("选择"));
    auto* l = new QVBoxLayout(this);
    rb_all = new QRadioButton(QStringLiteral("全部显示"));
    rb_right = new QRadioButton(QStringLiteral("只显示对"));
    rb_wrong = new QRadioButton(QStringLiteral("只显示错"));
    rb_all->setChecked(true);
    for (QRadioButton* b : {rb_all, rb_right, rb_wrong})
        l->addWidget(b);
    auto* ok = new QPushButton(QStringLiteral("确定"));
    l->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

CheckDisplay Tf_condchoice::mode() const {
    // result() holds the outcome of the last exec. Closing the window without OK counts as not
    // accepted.
    if (result() != QDialog::Accepted) return CheckDisplay::closed;
    if (rb_right->isChecked()) return CheckDisplay::only_right;
    if (rb_wrong->isChecked()) return CheckDisplay::only_wrong;
    return CheckDisplay::all;
}

}  // namespace duzuvad::gui
