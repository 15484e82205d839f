/*
 * Builds a read-only two-pane dialog for the 交集统计 counts. The opener calls show_counts to set the
 * caption and both texts, and 返回 closes the dialog through accept.
 */
#include "gui/schemes/intersection_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

namespace duzuvad::gui {

Tf_resultjq::Tf_resultjq(QWidget* parent) : QDialog(parent) {
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo2 = new QPlainTextEdit;
    Memo2->setObjectName(QStringLiteral("Memo2"));
    // Both panes only show text handed in by show_counts, and nothing typed in them is read back.
    for (QPlainTextEdit* m : {Memo1, Memo2})
        m->setReadOnly(true);
    b_return = new QPushButton(QStringLiteral("返回"));
    b_return->setObjectName(QStringLiteral("b_return"));
    connect(b_return, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("按数字序：")));
    layout->addWidget(Memo1, 1);
    layout->addWidget(new QLabel(QStringLiteral("按公式序：")));
    layout->addWidget(Memo2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_return);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    resize(640, 360);
}

// Each call replaces the whole text of both panes, so a reused dialog shows no earlier counts.
void Tf_resultjq::show_counts(const QString& caption, const QString& by_value,
                              const QString& by_count) {
    setWindowTitle(caption);
    Memo1->setPlainText(by_value);
    Memo2->setPlainText(by_count);
}

}  // namespace duzuvad::gui
