/*
 * Provides the edit dialog for one field-trend layout's rows. set_rows shows one labelled edit per
 * row, up to ten, and hides the rest; rows reads back only the shown count. "确认修改" hands those
 * rows to submit and closes only if submit is unset or returns true, so a failed store keeps the
 * dialog open with the typed text.
 */
#include "gui/analysis/field_trend_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace duzuvad::gui {
namespace {

const char* const kRowNames[] = {"第一行：", "第二行：", "第三行：", "第四行：", "第五行：",
                                 "第六行：", "第七行：", "第八行：", "第九行：", "第十行："};

}  // namespace

Tf_tyzsd_modify::Tf_tyzsd_modify(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Tf_tyzsd_modify"));
    setWindowTitle(QStringLiteral("田野走势图修改"));
    auto* grid = new QGridLayout;
    // All ten edits and labels are created here. set_rows only fills and toggles them, so none of
    // them is null after construction.
    for (std::size_t i = 0; i < e_rows.size(); ++i) {
        l_rows[i] = new QLabel(QString::fromUtf8(kRowNames[i]));
        e_rows[i] = new QLineEdit;
        e_rows[i]->setObjectName(QStringLiteral("e_row%1").arg(i + 1));
        e_rows[i]->setMinimumWidth(320);
        grid->addWidget(l_rows[i], static_cast<int>(i), 0);
        grid->addWidget(e_rows[i], static_cast<int>(i), 1);
    }
    b_ok = new QPushButton(QStringLiteral("确认修改"));
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_cancel = new QPushButton(QStringLiteral("取消"));
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    connect(b_ok, &QPushButton::clicked, this, &Tf_tyzsd_modify::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void Tf_tyzsd_modify::set_rows(const FieldLayout& rows) {
    // Counts above ten are cut to ten. A 12-row layout shows its first ten rows, and rows() then
    // returns ten.
    count_ = std::clamp(static_cast<int>(rows.size()), 0, static_cast<int>(e_rows.size()));
    for (std::size_t i = 0; i < e_rows.size(); ++i) {
        const bool used = static_cast<int>(i) < count_;
        // Unused edits are cleared as well, so a shorter layout set later keeps no stale text in
        // hidden rows.
        e_rows[i]->setText(used ? QString::fromStdString(rows[i]) : QString());
        e_rows[i]->setVisible(used);
        l_rows[i]->setVisible(used);
    }
    // The dialog is refitted to the rows now visible.
    adjustSize();
}

FieldLayout Tf_tyzsd_modify::rows() const {
    FieldLayout rows;
    // Texts are returned as typed: untrimmed, with empty rows included.
    for (int i = 0; i < count_; ++i)
        rows.push_back(e_rows[static_cast<std::size_t>(i)]->text().toStdString());
    return rows;
}

void Tf_tyzsd_modify::b_okClick() {
    // Without a submit callback the dialog accepts at once.
    if (!submit || submit(rows())) accept();
}

}  // namespace duzuvad::gui
