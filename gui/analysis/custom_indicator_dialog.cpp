/*
 * Provides a modal dialog for entering a custom indicator's formula and its name. ask builds the
 * dialog on the stack, fills both edits from the given indicator and returns the trimmed texts
 * only when the dialog is accepted. b_okClick accepts only when check_formula returns an empty
 * string; otherwise it shows the returned text through the context's prompter and keeps the dialog
 * open. "辅助输入" opens the formula assistant and replaces the formula text with its trimmed result.
 */
#include "gui/analysis/custom_indicator_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/formula/tgs.h"
#include "gui/formula/formula_assistant.h"

namespace duzuvad::gui {

Tf_addselfzb::Tf_addselfzb(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("添加自定义指标"));
    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(320);
    Edit2 = new QLineEdit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    b_fzsr = new QPushButton(QStringLiteral("辅助输入"));
    b_ok = new QPushButton(QStringLiteral("确定"));
    b_ok->setDefault(true);
    b_cancel = new QPushButton(QStringLiteral("取消"));

    auto* formula_row = new QHBoxLayout;
    formula_row->addWidget(Edit1, 1);
    formula_row->addWidget(b_fzsr);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("自定义指标公式："), formula_row);
    form->addRow(QStringLiteral("自定义指标命名："), Edit2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // "取消" goes straight to reject, so ask returns nullopt without the formula being checked.
    connect(b_fzsr, &QPushButton::clicked, this, &Tf_addselfzb::b_fzsrClick);
    connect(b_ok, &QPushButton::clicked, this, &Tf_addselfzb::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<CustomIndicator> Tf_addselfzb::ask(AppContext& ctx, const QString& title,
                                                 const CustomIndicator& shown, QWidget* parent) {
    Tf_addselfzb dialog(ctx, parent);
    dialog.setWindowTitle(title);
    dialog.Edit1->setText(QString::fromStdString(shown.formula));
    dialog.Edit2->setText(QString::fromStdString(shown.name));
    // Any close other than accept, including the window's close button, yields nullopt. The texts
    // are read after exec returns, while the dialog object is still alive.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return CustomIndicator{dialog.Edit1->text().trimmed().toStdString(),
                           dialog.Edit2->text().trimmed().toStdString()};
}

void Tf_addselfzb::b_fzsrClick() {
    // A cancelled assistant returns nullopt and leaves the typed formula untouched.
    if (const std::optional<QString> formula = Tf_fzsr::ask(ctx_, this))
        Edit1->setText(formula->trimmed());
}

void Tf_addselfzb::b_okClick() {
    // The same trimmed text that ask returns is checked, so surrounding blanks never decide
    // acceptance. An empty result means the formula passed.
    const std::string why = check_formula(Edit1->text().trimmed().toStdString());
    if (!why.empty()) {
        ctx_.prompter.message(QString::fromStdString(why));
        return;
    }
    accept();
}

}  // namespace duzuvad::gui
