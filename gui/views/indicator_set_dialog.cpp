/*
 * Edits the lines of an indicator set, shown one per list row. Choosing a row splits it into the
 * code and name fields through split_zbz_line. Add, insert and modify build a line from those
 * fields through typed_entry, which checks a non-empty code with check_formula and joins code and
 * name with a blank. Add and insert also go through room_for_one_more, which caps the list at
 * kMaxZbzEntries. The caller reads entries() after an accepted exec.
 */
#include "gui/views/indicator_set_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/formula/tgs.h"
#include "engine/trends/indicator_combos.h"
#include "gui/formula/formula_assistant.h"

namespace duzuvad::gui {
namespace {

// autoDefault is off so that Enter typed in an edit does not click whichever push button Qt would
// otherwise treat as the default.
QPushButton* make_button(const char* caption, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(caption));
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

Tf_zbzh_set::Tf_zbzh_set(AppContext& ctx, const std::vector<std::string>& entries, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("指标组合设置"));
    e_zbdm = new QLineEdit;
    e_zbdm->setObjectName(QStringLiteral("e_zbdm"));
    e_zbmc = new QLineEdit;
    e_zbmc->setObjectName(QStringLiteral("e_zbmc"));
    b_fzsr = make_button("辅助输入", "b_fzsr");
    lb_zbzh = new QListWidget;
    lb_zbzh->setObjectName(QStringLiteral("lb_zbzh"));
    // Modify and delete act on the single current row.
    lb_zbzh->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const std::string& entry : entries)
        lb_zbzh->addItem(QString::fromStdString(entry));
    b_add = make_button("添加", "b_add");
    b_insert = make_button("插入", "b_insert");
    b_modify = make_button("修改", "b_modify");
    b_delete = make_button("删除", "b_delete");
    b_clear = make_button("清空", "b_clear");
    b_ok = make_button("确定", "b_ok");
    b_cancel = make_button("取消", "b_cancel");

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("指标代码：")), 0, 0);
    fields->addWidget(e_zbdm, 0, 1);
    fields->addWidget(b_fzsr, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("指标命名：")), 1, 0);
    fields->addWidget(e_zbmc, 1, 1);
    auto* edits = new QVBoxLayout;
    for (QPushButton* b : {b_add, b_insert, b_modify, b_delete, b_clear})
        edits->addWidget(b);
    edits->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(lb_zbzh, 1);
    middle->addLayout(edits);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(b_ok);
    bottom->addWidget(b_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    resize(460, 420);

    connect(b_fzsr, &QPushButton::clicked, this, &Tf_zbzh_set::b_fzsrClick);
    connect(b_add, &QPushButton::clicked, this, &Tf_zbzh_set::b_addClick);
    connect(b_insert, &QPushButton::clicked, this, &Tf_zbzh_set::b_insertClick);
    connect(b_modify, &QPushButton::clicked, this, &Tf_zbzh_set::b_modifyClick);
    connect(b_delete, &QPushButton::clicked, this, &Tf_zbzh_set::b_deleteClick);
    connect(b_clear, &QPushButton::clicked, this, &Tf_zbzh_set::b_clearClick);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lb_zbzh, &QListWidget::currentRowChanged, this, [this] { entry_chosen(); });
}

// Returns the rows in list order, including any edits made since the dialog opened.
std::vector<std::string> Tf_zbzh_set::entries() const {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(lb_zbzh->count()));
    for (int row = 0; row < lb_zbzh->count(); ++row)
        out.push_back(lb_zbzh->item(row)->text().toStdString());
    return out;
}

void Tf_zbzh_set::entry_chosen() {
    const QListWidgetItem* item = lb_zbzh->currentItem();
    // There is no current item after clear, or after the last row is deleted. The fields then keep
    // what they held.
    if (!item) return;
    const ZbzEntry entry = split_zbz_line(item->text().toStdString());
    e_zbdm->setText(QString::fromStdString(entry.code));
    e_zbmc->setText(QString::fromStdString(entry.name));
}

void Tf_zbzh_set::b_fzsrClick() {
    if (const std::optional<QString> formula = Tf_fzsr::ask(ctx_, this)) e_zbdm->setText(*formula);
}

QString Tf_zbzh_set::typed_entry() {
    const QString code = e_zbdm->text().trimmed();
    const QString name = e_zbmc->text().trimmed();
    // Both fields empty is refused with a message, and the empty return tells the callers to do
    // nothing.
    if (code.isEmpty() && name.isEmpty()) {
        ctx_.prompter.message(QStringLiteral("请输入指标代码或指标命名。"));
        return {};
    }
    if (!code.isEmpty()) {
        // The check also refuses blanks, which would cut the entry at its first blank.
        const std::string error = check_formula(code.toStdString());
        if (!error.empty()) {
            ctx_.prompter.message(QString::fromStdString(error));
            return {};
        }
    }
    // A code with no name stays as the code alone, with no trailing blank. For example, "ZH" stays
    // "ZH".
    if (name.isEmpty()) return code;
    return code + QLatin1Char(' ') + name;
}

bool Tf_zbzh_set::room_for_one_more() {
    // The cap is tested before typed_entry, so a full list refuses without checking the fields.
    if (lb_zbzh->count() < kMaxZbzEntries) return true;
    ctx_.prompter.message(QStringLiteral("指标组合最多只能有%1个指标。").arg(kMaxZbzEntries));
    return false;
}

void Tf_zbzh_set::b_addClick() {
    if (!room_for_one_more()) return;
    const QString entry = typed_entry();
    if (entry.isEmpty()) return;
    lb_zbzh->addItem(entry);
    lb_zbzh->setCurrentRow(lb_zbzh->count() - 1);
}

void Tf_zbzh_set::b_insertClick() {
    if (!room_for_one_more()) return;
    const QString entry = typed_entry();
    if (entry.isEmpty()) return;
    // The new line goes before the current row. With no current row (-1), it goes to the top.
    const int row = std::max(lb_zbzh->currentRow(), 0);
    lb_zbzh->insertItem(row, entry);
    lb_zbzh->setCurrentRow(row);
}

// Modify replaces a row in place, so it needs no room check.
void Tf_zbzh_set::b_modifyClick() {
    QListWidgetItem* item = lb_zbzh->currentItem();
    if (!item) {
        ctx_.prompter.message(QStringLiteral("请先在列表中选择要修改的指标。"));
        return;
    }
    const QString entry = typed_entry();
    if (entry.isEmpty()) return;
    item->setText(entry);
}

void Tf_zbzh_set::b_deleteClick() {
    const int row = lb_zbzh->currentRow();
    if (row < 0) {
        ctx_.prompter.message(QStringLiteral("请先在列表中选择要删除的指标。"));
        return;
    }
    // takeItem hands the item over to the caller, so it is deleted here.
    delete lb_zbzh->takeItem(row);
}

void Tf_zbzh_set::b_clearClick() {
    // Clears the fields too, so a following add does not reuse the old row's text.
    lb_zbzh->clear();
    e_zbdm->clear();
    e_zbmc->clear();
}

}  // namespace duzuvad::gui
