/*
 * Dialog that picks either a catalogue indicator or a formula the user types or builds with the
 * formula assistant. choice_changed switches which of the two inputs is enabled and calls
 * show_range. show_range fills the read-only range fields through describe, but only for a
 * catalogue pick. On "确定", b_okClick requires a non-empty catalogue choice, or a custom formula
 * for which check_formula returns no error, before it accepts. run returns chosen() only after the
 * dialog is accepted.
 */
#include "gui/views/indicator_choice_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/formula/tgs.h"
#include "engine/indicators/indicator_catalogue.h"
#include "gui/formula/formula_assistant.h"

namespace duzuvad::gui {

Tf_selfsh_set::Tf_selfsh_set(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("Tf_selfsh_set"));
    setWindowTitle(QStringLiteral("选择指标"));
    rb_xtzb = new QRadioButton(QStringLiteral("系统已有指标"));
    rb_xtzb->setObjectName(QStringLiteral("rb_xtzb"));
    rb_xtzb->setChecked(true);
    rb_zdyzb = new QRadioButton(QStringLiteral("用户自定义指标"));
    rb_zdyzb->setObjectName(QStringLiteral("rb_zdyzb"));
    lb_xtzb = new QListWidget;
    lb_xtzb->setObjectName(QStringLiteral("lb_xtzb"));
    // Each row's text is built by entry_text. chosen() later takes the expression back out of that
    // text with entry_expression.
    for (const CatalogueEntry& e : indicator_catalogue())
        lb_xtzb->addItem(Tf_fzsr::entry_text(e.code, e.name));
    // Selecting the first row lets the dialog open with a choice and, through show_range, with
    // that entry's range.
    lb_xtzb->setCurrentRow(0);
    e_zdyzb = new QLineEdit;
    e_zdyzb->setObjectName(QStringLiteral("e_zdyzb"));
    b_fzsr = new QPushButton(QStringLiteral("辅助输入"));
    b_fzsr->setObjectName(QStringLiteral("b_fzsr"));
    e_qzfrom = new QLineEdit;
    e_qzfrom->setObjectName(QStringLiteral("e_qzfrom"));
    e_qzto = new QLineEdit;
    e_qzto->setObjectName(QStringLiteral("e_qzto"));
    // Only show_range writes these two fields, so the user cannot type into them.
    for (QLineEdit* e : {e_qzfrom, e_qzto}) {
        e->setFixedWidth(70);
        e->setReadOnly(true);
    }
    b_ok = new QPushButton(QStringLiteral("确定"));
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_cancel = new QPushButton(QStringLiteral("取消"));
    b_cancel->setObjectName(QStringLiteral("b_cancel"));

    auto* own = new QHBoxLayout;
    own->addWidget(rb_zdyzb);
    own->addWidget(e_zdyzb, 1);
    own->addWidget(b_fzsr);
    auto* range = new QHBoxLayout;
    range->addWidget(e_qzfrom);
    range->addWidget(new QLabel(QStringLiteral("<=指标取值范围<=")));
    range->addWidget(e_qzto);
    range->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rb_xtzb);
    layout->addWidget(lb_xtzb, 1);
    layout->addLayout(own);
    layout->addLayout(range);
    layout->addLayout(buttons);
    resize(460, 420);

    // Only rb_xtzb is connected. The two radio buttons share a parent and are auto-exclusive, so
    // checking either one toggles rb_xtzb and reaches choice_changed.
    connect(rb_xtzb, &QRadioButton::toggled, this, [this] { choice_changed(); });
    connect(lb_xtzb, &QListWidget::currentRowChanged, this, [this] { show_range(); });
    connect(b_fzsr, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> formula = Tf_fzsr::ask(ctx_, this))
            e_zdyzb->setText(*formula);
    });
    connect(b_ok, &QPushButton::clicked, this, &Tf_selfsh_set::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The initial check was set before the connect above, so this call applies the enabled states
    // and the range once by hand.
    choice_changed();
}

void Tf_selfsh_set::choice_changed() {
    const bool system = rb_xtzb->isChecked();
    lb_xtzb->setEnabled(system);
    e_zdyzb->setEnabled(!system);
    b_fzsr->setEnabled(!system);
    show_range();
}

void Tf_selfsh_set::show_range() {
    e_qzfrom->clear();
    e_qzto->clear();
    // A custom formula has no range to show, so its fields stay empty.
    if (!rb_xtzb->isChecked()) return;
    const QString code = chosen();
    // A local descriptor: showing a range must not change the workspace's current indicator.
    IndicatorDescriptor shown;
    // When describe fails, the fields stay cleared rather than showing stale values.
    if (code.isEmpty() || !duzuvad::describe(ctx_.ws.cur, code.toStdString(), shown)) return;
    e_qzfrom->setText(QString::number(shown.low));
    e_qzto->setText(QString::number(shown.high));
}

QString Tf_selfsh_set::chosen() const {
    if (rb_zdyzb->isChecked()) return e_zdyzb->text().trimmed();
    const QListWidgetItem* item = lb_xtzb->currentItem();
    // With no current row, the result is an empty string, which b_okClick refuses.
    return item ? Tf_fzsr::entry_expression(item->text()) : QString();
}

void Tf_selfsh_set::b_okClick() {
    if (rb_xtzb->isChecked()) {
        if (chosen().isEmpty()) {
            ctx_.prompter.message(QStringLiteral("请在列表框中选择指标"));
            return;
        }
        accept();
        return;
    }
    // A custom formula is accepted only when check_formula returns an empty error string. Any
    // other text is shown to the user, and the dialog stays open.
    const std::string error = check_formula(chosen().toStdString());
    if (!error.empty()) {
        ctx_.prompter.message(QStringLiteral("公式有误:") + QString::fromStdString(error));
        return;
    }
    accept();
}

std::optional<QString> Tf_selfsh_set::run() {
    // chosen() is read after exec returns. The widgets still exist at that point, so it sees the
    // final state of the radio buttons, list and edit.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return chosen();
}

}  // namespace duzuvad::gui
