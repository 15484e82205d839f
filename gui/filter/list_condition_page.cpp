/*
 * Builds and drives one list-condition page, which edits the custom-formula list, the self-set
 * entries or the tail entries, as Kind selects. build lays out the controls and wires the add,
 * delete and modify buttons to the model's add, remove and modify calls. report shows any message
 * in their EditOutcome and then rebuilds the list through show_entries. Custom pages hold the
 * values picked in the value dialog in work_values_ until an add succeeds. Self-set and tail
 * dialogs take count_ and top_ from set_numbers. Every Kind::custom path uses only custom_ and
 * custom_enabled_, so the null conditions_ left by the second constructor is never read.
 */
#include "gui/filter/list_condition_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/filter/filter_helper.h"
#include "gui/filter/formula_value.h"
#include "gui/filter/group_dialogs.h"
#include "gui/filter/value_list_dialog.h"
#include "gui/formula/formula_assistant.h"

namespace duzuvad::gui {
namespace {

// Each value is followed by two spaces, the last one too; an empty list gives an empty text.
QString values_text(const ValueList& values) {
    QString text;
    for (int v : values)
        text += QString::number(v) + QStringLiteral("  ");
    return text;
}

}  // namespace

ListConditionPage::ListConditionPage(Kind kind, FilterConditions& conditions, AppContext& ctx,
                                     QWidget* parent)
    : QWidget(parent),
      kind_(kind),
      conditions_(&conditions),
      custom_(&conditions.custom),
      custom_enabled_(&conditions.custom_enabled),
      ctx_(ctx),
      prompter_(ctx.prompter) {
    // Both arrays are indexed by the Kind value, so their order must follow the enumerators:
    // custom, self_set, tail.
    const char* stems[] = {"selfzb", "selfcond", "wsset"};
    const char* captions[] = {"自定义指标", "自设条件", "尾数设置"};
    const int k = static_cast<int>(kind);
    const std::string hint = kind == Kind::custom     ? custom_capacity_hint()
                             : kind == Kind::self_set ? self_set_capacity_hint()
                                                      : tail_capacity_hint();
    // The formula, value and tolerance names are only applied when build creates the custom row.
    build(QString::fromUtf8(stems[k]), QString::fromUtf8(captions[k]), QStringLiteral("e_selfzb"),
          QStringLiteral("e_selfzbqz"), QStringLiteral("cb_selfzbrc"), hint);
}

// A special-number page's custom list. kind_ is fixed to custom and conditions_ stays null.
ListConditionPage::ListConditionPage(CustomList& custom, bool& enabled, const QString& stem,
                                     AppContext& ctx, QWidget* parent)
    : QWidget(parent),
      kind_(Kind::custom),
      custom_(&custom),
      custom_enabled_(&enabled),
      ctx_(ctx),
      prompter_(ctx.prompter) {
    // The names come from the stem; for stem "x" they are e_x_gs, e_x_qz and cb_x_rc. The hint
    // uses this list's own capacity.
    build(stem, QStringLiteral("自定义指标"), QStringLiteral("e_") + stem + QStringLiteral("_gs"),
          QStringLiteral("e_") + stem + QStringLiteral("_qz"),
          QStringLiteral("cb_") + stem + QStringLiteral("_rc"),
          custom_capacity_hint(custom.capacity()));
}

void ListConditionPage::build(const QString& stem, const QString& caption,
                              const QString& formula_name, const QString& values_name,
                              const QString& rc_name, const std::string& hint) {
    auto* l = new QVBoxLayout(this);
    group = new QCheckBox(caption);
    group->setObjectName(QStringLiteral("cb_") + stem);
    l->addWidget(group);
    if (kind_ == Kind::custom) {
        auto* row = new QGridLayout;
        e_formula = new QLineEdit;
        e_formula->setObjectName(formula_name);
        e_values = new QLineEdit;
        e_values->setReadOnly(true);
        e_values->setObjectName(values_name);
        b_fzsr = new QPushButton(QStringLiteral("辅助输入"));
        b_values = new QPushButton(QStringLiteral("取值"));
        b_values->setObjectName(QStringLiteral("b_") + stem);
        cb_rc = new QCheckBox(QStringLiteral("容错"));
        cb_rc->setObjectName(rc_name);
        row->addWidget(new QLabel(QStringLiteral("公式")), 0, 0);
        row->addWidget(e_formula, 0, 1, 1, 2);
        row->addWidget(b_fzsr, 0, 3);
        row->addWidget(b_values, 1, 0);
        row->addWidget(e_values, 1, 1);
        row->addWidget(cb_rc, 1, 2);
        l->addLayout(row);
        // A cancelled assistant returns nothing and leaves the formula edit as it was.
        connect(b_fzsr, &QPushButton::clicked, this, [this] {
            if (std::optional<QString> formula = Tf_fzsr::ask(ctx_, this))
                e_formula->setText(*formula);
        });
        // The dialog starts from the current work_values_. Only an accepted dialog replaces them
        // and the text shown.
        connect(b_values, &QPushButton::clicked, this, [this] {
            if (std::optional<ValueList> v = ask_values(e_formula->text(), work_values_)) {
                work_values_ = *v;
                e_values->setText(values_text(work_values_));
            }
        });
    }
    list = new QListWidget;
    list->setObjectName(QStringLiteral("lb_") + stem);
    l->addWidget(list, 1);
    auto* buttons = new QHBoxLayout;
    b_add =
        new QPushButton(kind_ == Kind::custom ? QStringLiteral("添加") : QStringLiteral("增加"));
    b_delete = new QPushButton(QStringLiteral("删除"));
    b_modify = new QPushButton(QStringLiteral("修改"));
    for (QPushButton* b : {b_add, b_delete, b_modify})
        buttons->addWidget(b);
    if (kind_ == Kind::custom) {
        b_add->setObjectName(QStringLiteral("b_add") + stem);
        b_delete->setObjectName(QStringLiteral("b_") + stem + QStringLiteral("_delete"));
        b_modify->setObjectName(QStringLiteral("b_") + stem + QStringLiteral("_modify"));
    } else if (kind_ == Kind::self_set) {
        b_add->setObjectName(QStringLiteral("b_addanyzh"));
        b_delete->setObjectName(QStringLiteral("b_selfcondsub"));
        b_modify->setObjectName(QStringLiteral("b_selfcond_modify"));
        cb_default_rc = new QCheckBox(QStringLiteral("容错"));
        cb_default_rc->setObjectName(QStringLiteral("cb_selfcondrc"));
        buttons->addWidget(cb_default_rc);
    } else {
        b_add->setObjectName(QStringLiteral("b_addws"));
        b_delete->setObjectName(QStringLiteral("b_wssub"));
        b_modify->setObjectName(QStringLiteral("b_ws_modify"));
    }
    buttons->addStretch();
    l->addLayout(buttons);
    b_add->setToolTip(QString::fromStdString(hint));
    // The conditional picks which enabled flag to write. The flag changes at once, without going
    // through the model's add or modify calls.
    connect(group, &QCheckBox::clicked, this, [this](bool on) {
        (kind_ == Kind::custom     ? *custom_enabled_
         : kind_ == Kind::self_set ? conditions_->self_enabled
                                   : conditions_->tail_enabled) = on;
    });
    connect(b_add, &QPushButton::clicked, this, &ListConditionPage::add);
    connect(b_delete, &QPushButton::clicked, this, &ListConditionPage::remove);
    connect(b_modify, &QPushButton::clicked, this, &ListConditionPage::modify);
}

// QListWidget rows count from 0 and give -1 with no selection. The result counts from 1 and is 0
// with none, so the third row gives 3.
int ListConditionPage::selected() const {
    return list->currentRow() + 1;
}

// Only reached for self-set and tail pages. Any kind other than self_set is measured against the
// tail list and kMaxTailEntries.
bool ListConditionPage::full() {
    const bool self_set = kind_ == Kind::self_set;
    const std::size_t size =
        self_set ? conditions_->self_sets().size() : conditions_->tails().size();
    if (size < static_cast<std::size_t>(self_set ? kMaxSelfEntries : kMaxTailEntries)) return false;
    // At the limit the capacity hint is shown and the caller stops before opening its dialog.
    prompter_.message(
        QString::fromStdString(self_set ? self_set_capacity_hint() : tail_capacity_hint()));
    return true;
}

void ListConditionPage::report(const EditOutcome& outcome) {
    if (!outcome.message.empty()) prompter_.message(QString::fromStdString(outcome.message));
    show_entries();
}

std::optional<ValueList> ListConditionPage::ask_values(const QString& formula,
                                                       const ValueList& chosen) {
    // The formula is evaluated at the newest draw first. A faulty formula shows its error, and no
    // dialog opens.
    const FormulaValue current = formula_value_at_newest(ctx_.ws, formula);
    if (!current.error.isEmpty()) {
        prompter_.message(current.error);
        return std::nullopt;
    }
    Tf_getchoiceextend_plus dialog(prompter_, this);
    // The dialog offers 0..kMaxCustomValue, ticks the values already chosen and marks the
    // formula's current value.
    dialog.prepare(0, kMaxCustomValue, chosen, current.value);
    // The trimmed formula is passed for both text arguments of the helper.
    dialog.filter_helper = value_helper(ctx_.analysis, &dialog, formula.trimmed(),
                                        formula.trimmed(), 0, kMaxCustomValue);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selected();
}

void ListConditionPage::show_entries() {
    // The row is read before clear(), which drops the selection.
    const int row = list->currentRow();
    list->clear();
    if (kind_ == Kind::custom) {
        group->setChecked(*custom_enabled_);
        for (const CustomEntry& e : custom_->entries())
            list->addItem(QString::fromStdString(e.line));
    } else if (kind_ == Kind::self_set) {
        group->setChecked(conditions_->self_enabled);
        for (const SelfSetEntry& e : conditions_->self_sets())
            list->addItem(QString::fromStdString(e.line));
    } else {
        group->setChecked(conditions_->tail_enabled);
        for (const TailEntry& e : conditions_->tails())
            list->addItem(QString::fromStdString(e.line));
    }
    // A modified entry stays selected.
    if (row >= 0 && row < list->count()) list->setCurrentRow(row);
}

// Unlike add, this neither checks the formula nor shows the outcome's message. The caller gets the
// outcome back, and the list is redrawn either way.
EditOutcome ListConditionPage::add_entry(const CustomEntry& entry) {
    const EditOutcome r = custom_->add(entry.formula, entry.values, entry.tolerant);
    if (r.done) {
        e_formula->clear();
        e_values->clear();
        work_values_.clear();
        cb_rc->setChecked(false);
    }
    show_entries();
    return r;
}

// Clearing work_values_ matters as well as the edit, because add sends work_values_, not the
// edit's text.
void ListConditionPage::start_formula(const QString& code) {
    e_formula->setText(code);
    e_values->clear();
    work_values_.clear();
    cb_rc->setChecked(false);
}

void ListConditionPage::add() {
    if (kind_ == Kind::custom) {
        // A formula that cannot be evaluated would end the custom checks of every combination.
        const FormulaValue checked = formula_value_at_newest(ctx_.ws, e_formula->text());
        if (!checked.error.isEmpty()) {
            prompter_.message(checked.error);
            return;
        }
        // The list stores the formula text with work_values_, not the contents of e_values.
        const EditOutcome r =
            custom_->add(e_formula->text().toStdString(), work_values_, cb_rc->isChecked());
        // A refused entry keeps its input so it can be corrected; only a success clears it.
        if (r.done) {
            e_formula->clear();
            e_values->clear();
            work_values_.clear();
            cb_rc->setChecked(false);
        }
        report(r);
        return;
    }
    if (full()) return;
    if (kind_ == Kind::self_set) {
        // top_ and count_ come from set_numbers and default to 35 and 5.
        Tf_selfcond dialog(prompter_, top_, count_, this);
        dialog.use_filter_helper(ctx_);
        // The dialog's tolerance starts from the page's default box.
        dialog.cb_rc->setChecked(cb_default_rc->isChecked());
        if (dialog.exec() != QDialog::Accepted) return;
        report(conditions_->add_self_set(dialog.group(), dialog.counts(), dialog.tolerant()));
        return;
    }
    Tf_wsset dialog(prompter_, count_, this);
    dialog.use_filter_helper(ctx_);
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog's "cb_onlyone" box becomes the entry's count-once flag.
    report(conditions_->add_tail(dialog.group(), dialog.counts(), dialog.tolerant(),
                                 dialog.cb_onlyone->isChecked()));
}

void ListConditionPage::remove() {
    // i is 0 when nothing is selected and is passed on unchanged. report shows whatever message
    // the outcome carries.
    const int i = selected();
    if (kind_ == Kind::custom)
        report(custom_->remove(i));
    else if (kind_ == Kind::self_set)
        report(conditions_->remove_self_set(i));
    else
        report(conditions_->remove_tail(i));
}

void ListConditionPage::modify() {
    const int i = selected();
    if (kind_ == Kind::custom) {
        if (i < 1) {
            prompter_.message(QStringLiteral("请先在自定义指标列表框中选择一项要修改的条件"));
            return;
        }
        // Entries are stored from 0 while i counts from 1.
        const CustomEntry& e = custom_->entries()[static_cast<std::size_t>(i - 1)];
        const std::optional<ValueList> values =
            ask_values(QString::fromStdString(e.formula), e.values);
        if (!values) return;
        // Only the values and the tolerance can change here, not the formula. Any answer but yes
        // makes the entry not tolerant.
        const bool tolerant =
            prompter_.ask(QStringLiteral("提示"),
                          QStringLiteral("是否容错？如果容错，请选yes;如果不容错，请选no"),
                          Prompter::Buttons::yes_no) == Prompter::Answer::yes;
        report(custom_->modify(i, *values, tolerant));
        return;
    }
    if (i < 1) {
        prompter_.message(QStringLiteral("请先在中间的列表框中选择一项要修改的数据"));
        return;
    }
    if (kind_ == Kind::self_set) {
        const SelfSetEntry& e = conditions_->self_sets()[static_cast<std::size_t>(i - 1)];
        Tf_selfcond dialog(prompter_, top_, count_, this);
        dialog.use_filter_helper(ctx_);
        // The dialog starts from the stored entry, so an unchanged accept writes the same group
        // back.
        dialog.set_group(e.numbers, e.counts, e.tolerant);
        if (dialog.exec() != QDialog::Accepted) return;
        report(conditions_->modify_self_set(i, dialog.group(), dialog.counts(), dialog.tolerant()));
        return;
    }
    const TailEntry& e = conditions_->tails()[static_cast<std::size_t>(i - 1)];
    Tf_wsset dialog(prompter_, count_, this);
    dialog.use_filter_helper(ctx_);
    dialog.set_group(e.digits, e.counts, e.tolerant);
    // The stored count-once flag is loaded into the box that add_tail and modify_tail read back.
    dialog.cb_onlyone->setChecked(e.count_once);
    if (dialog.exec() != QDialog::Accepted) return;
    report(conditions_->modify_tail(i, dialog.group(), dialog.counts(), dialog.tolerant(),
                                    dialog.cb_onlyone->isChecked()));
}

}  // namespace duzuvad::gui
