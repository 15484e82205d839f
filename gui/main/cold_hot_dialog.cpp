/*
 * Edits one area's three cold/hot values. edit() fills the boxes from the workspace fields that
 * cold_hot_fields gives for the area and runs the dialog modally. On acceptance it writes the
 * parsed numbers back into ctx_.ws.coldhot and saves them through the settings store. b_okClick
 * accepts only when every box parses, so edit() can parse them again without checking.
 */
#include "gui/main/cold_hot_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "engine/data/number_text.h"

namespace duzuvad::gui {

Tf_coldhotset::Tf_coldhotset(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("冷热号设置"));
    auto* grid = new QGridLayout;
    // Each row is a label, a 60-pixel box holding `initial`, and a trailing label. The box is
    // returned so the caller can keep it.
    auto add_line = [&](int row, const QString& before, const QString& initial,
                        const QString& after) {
        auto* box = new QLineEdit(initial);
        box->setFixedWidth(60);
        grid->addWidget(new QLabel(before), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(new QLabel(after), row, 2);
        return box;
    };
    // These initial texts show only until edit() replaces them with the stored values.
    e_qsfield = add_line(0, QStringLiteral("设定期数范围 :   最近"), QStringLiteral("20"),
                         QStringLiteral("期以内"));
    e_cold = add_line(1, QStringLiteral("冷号的定义:   在规定期数内出现次数"), QStringLiteral("1"),
                      QStringLiteral("次以下"));
    e_hot = add_line(2, QStringLiteral("热号的定义:   在规定期数内出现次数"), QStringLiteral("5"),
                     QStringLiteral("次以上"));
    grid->addWidget(new QLabel(QStringLiteral("温号介于冷号与热号之间")), 3, 0, 1, 3);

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
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(b_ok, &QPushButton::clicked, this, &Tf_coldhotset::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_coldhotset::b_okClick() {
    // Every box must hold a whole number before anything is stored.
    for (QLineEdit* box : {e_qsfield, e_cold, e_hot}) {
        if (!parse_whole_number(box->text().toStdString())) {
            ctx_.prompter.message(
                QString::fromStdString(not_a_number_message(box->text().toStdString())));
            // Checking stops at the first bad box in the order qsfield, cold, hot. That box gets
            // the focus with its text selected, so typing replaces it.
            box->setFocus();
            box->selectAll();
            return;
        }
    }
    accept();
}

bool Tf_coldhotset::edit(ColdHotArea area) {
    const auto fields = cold_hot_fields(area);
    QLineEdit* boxes[] = {e_qsfield, e_cold, e_hot};
    // Boxes and fields are paired by index, so this box order must match the order of the fields
    // that cold_hot_fields returns.
    for (int i = 0; i < 3; ++i)
        boxes[i]->setText(QString::number(ctx_.ws.coldhot.*fields[i].value));
    if (exec() != QDialog::Accepted) return false;
    for (int i = 0; i < 3; ++i)
        ctx_.ws.coldhot.*fields[i].value = *parse_whole_number(boxes[i]->text().toStdString());
    const QString error = ctx_.settings.save_cold_hot(area, ctx_.ws.coldhot);
    // A failed save is only reported. The new values stay in the workspace and true is still
    // returned.
    if (!error.isEmpty()) ctx_.prompter.message(error);
    return true;
}

}  // namespace duzuvad::gui
