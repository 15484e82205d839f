/*
 * Implements the list variant of the value dialog: one checkable item per value 0..kLastValue in a
 * wrapping icon-mode list that scrolls, so large ranges fit. It mirrors the cell dialog's prepare,
 * selection buttons and criteria choice over from_..to_. Messages go to the prompter when one was
 * given and otherwise to a red label inside the dialog.
 */
#include "gui/filter/value_list_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/filter/choice_criteria.h"
#include "gui/filter/choice_criteria_box.h"

namespace duzuvad::gui {

Tf_getchoiceextend_plus::Tf_getchoiceextend_plus(Prompter& prompter, QWidget* parent)
    : Tf_getchoiceextend_plus(parent) {
    prompter_ = &prompter;
}

Tf_getchoiceextend_plus::Tf_getchoiceextend_plus(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("取值选择"));
    auto* l = new QVBoxLayout(this);
    clb_values = new QListWidget;
    clb_values->setViewMode(QListView::IconMode);
    clb_values->setFlow(QListView::LeftToRight);
    clb_values->setWrapping(true);
    clb_values->setResizeMode(QListView::Adjust);
    clb_values->setGridSize(QSize(60, 24));
    clb_values->setMovement(QListView::Static);
    // Items are created in value order, so item(v) is value v, which set_checked and is_checked
    // rely on.
    for (int v = 0; v <= kLastValue; ++v) {
        auto* item = new QListWidgetItem(QString::number(v), clb_values);
        // Setting a check state is what gives each item its check box.
        item->setCheckState(Qt::Unchecked);
    }
    l->addWidget(clb_values, 1);

    criteria_box = new ChoiceCriteriaBox(true);
    b_bytj = criteria_box->b_bytj;
    connect(b_bytj, &QPushButton::clicked, this, &Tf_getchoiceextend_plus::choose_by_criteria);
    l->addWidget(criteria_box);
    l_message = new QLabel;
    l_message->setStyleSheet(QStringLiteral("color: #c00000;"));
    l_message->hide();
    l->addWidget(l_message);

    auto* buttons = new QHBoxLayout;
    auto add = [&](const char* caption, auto slot) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    add("全选", &Tf_getchoiceextend_plus::select_all);
    add("全不选", &Tf_getchoiceextend_plus::select_none);
    add("反选", &Tf_getchoiceextend_plus::invert);
    add("重置", &Tf_getchoiceextend_plus::reset);
    b_glzs = add("过滤助手", [this] {
        if (filter_helper)
            filter_helper();
        else
            say(QStringLiteral("过滤助手暂未提供"));
    });
    add("确定", &QDialog::accept)->setDefault(true);
    add("取消", &QDialog::reject);
    l->addLayout(buttons);
    // At least 660 pixels wide, and wider when the criteria box needs it.
    resize(std::max(660, criteria_box->sizeHint().width() + 24), 680);
}

void Tf_getchoiceextend_plus::say(const QString& text) {
    // The prompter is used when set; otherwise the text goes to the in-dialog label.
    if (prompter_) {
        prompter_->message(text);
        return;
    }
    l_message->setText(text);
    l_message->show();
}

void Tf_getchoiceextend_plus::prepare(int from, int to, const ValueList& chosen, int current) {
    // Clamped as in the cell dialog: an end below from becomes from.
    from_ = std::clamp(from, 0, kLastValue);
    to_ = std::clamp(to, from_, kLastValue);
    current_ = current;
    for (int v = 0; v <= kLastValue; ++v) {
        QListWidgetItem* item = clb_values->item(v);
        const bool offered = v >= from_ && v <= to_;
        // Values outside the range are hidden and not checkable, so they cannot be ticked.
        item->setFlags(offered ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::NoItemFlags);
        item->setHidden(!offered);
        item->setCheckState(Qt::Unchecked);
    }
    for (int v : chosen)
        if (v >= from_ && v <= to_) set_checked(v, true);
    criteria_box->clear();
    // Unlike the cell dialog, the current value is always offered to the criteria box.
    criteria_box->set_current(current_, true);
    l_message->hide();
    // Scrolls so that the first offered value is at the top.
    clb_values->scrollToItem(clb_values->item(from_), QAbstractItemView::PositionAtTop);
}

void Tf_getchoiceextend_plus::set_checked(int v, bool on) {
    clb_values->item(v)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

bool Tf_getchoiceextend_plus::is_checked(int v) const {
    return clb_values->item(v)->checkState() == Qt::Checked;
}

ValueList Tf_getchoiceextend_plus::selected() const {
    ValueList out;
    // Values come out in ascending order.
    for (int v = from_; v <= to_; ++v)
        if (is_checked(v)) out.push_back(v);
    return out;
}

void Tf_getchoiceextend_plus::select_all() {
    for (int v = from_; v <= to_; ++v)
        set_checked(v, true);
}

void Tf_getchoiceextend_plus::select_none() {
    for (int v = from_; v <= to_; ++v)
        set_checked(v, false);
}

void Tf_getchoiceextend_plus::invert() {
    for (int v = from_; v <= to_; ++v)
        set_checked(v, !is_checked(v));
}

void Tf_getchoiceextend_plus::reset() {
    select_none();
    criteria_box->uncheck();
}

void Tf_getchoiceextend_plus::choose_by_criteria() {
    select_none();
    // Any earlier message is hidden before the criteria run again.
    l_message->hide();
    const ChoiceSelection s = select_by_criteria(from_, to_, current_, criteria_box->criteria());
    if (!s.message.empty()) {
        say(QString::fromStdString(s.message));
        return;
    }
    for (int v : s.values)
        set_checked(v, true);
}

}  // namespace duzuvad::gui
