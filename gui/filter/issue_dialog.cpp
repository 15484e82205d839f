/*
 * Builds the issue chooser, a combo box with one item per history record whose item data is that
 * record's number, with the last item preselected. chosen_record reads that data back after the
 * dialog closes.
 */
#include "gui/filter/issue_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/data/draw_record.h"

namespace duzuvad::gui {

Tf_qh::Tf_qh(const t_s_dm& history, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("选择期号"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("期号")));
    cb_qh = new QComboBox;
    // Records are numbered from 1 and their element 0 is the issue. Records whose issue equals
    // kPredictIssue get no item, so an item's index need not match its record number.
    for (int n = 1; n <= history.record_count(); ++n)
        if (history.record(n)[0] != kPredictIssue)
            cb_qh->addItem(QString::number(history.record(n)[0]), n);
    // With no items this sets index -1, and chosen_record then returns 0.
    cb_qh->setCurrentIndex(cb_qh->count() - 1);
    l->addWidget(cb_qh);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(buttons);
}

int Tf_qh::chosen_record() const {
    return cb_qh->currentIndex() >= 0 ? cb_qh->currentData().toInt() : 0;
}

}  // namespace duzuvad::gui
