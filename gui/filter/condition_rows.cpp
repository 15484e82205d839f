#include "gui/filter/condition_rows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "engine/filter/choice_criteria.h"
#include "gui/filter/value_choice_dialog.h"
#include "gui/filter/value_list_dialog.h"

namespace duzuvad::gui {
namespace {

QString name_of(std::string_view prefix, std::string_view stem, std::string_view suffix = {}) {
    return QString::fromUtf8(std::string(prefix) + std::string(stem) + std::string(suffix));
}

std::optional<int> bound_of(const QLineEdit* e) {
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace

std::optional<ValueList> open_value_dialog(Prompter& prompter, QWidget* parent,
                                           const ValueRequest& r) {
    if ((r.slot && r.slot->dialog == ChoiceDialog::check_list) ||
        r.to >= Tf_getchoiceextend::kCells) {
        Tf_getchoiceextend_plus list(prompter, parent);
        list.prepare(r.from, r.to, r.chosen, r.current);
        if (list.exec() != QDialog::Accepted) return std::nullopt;
        return list.selected();
    }
    const ChoiceLayout layout = !r.slot                                 ? ChoiceLayout::numbers
                                : r.slot->dialog == ChoiceDialog::cells ? ChoiceLayout::plain
                                                                        : ChoiceLayout::criteria;
    Tf_getchoiceextend dialog(prompter, parent);
    dialog.prepare(r.from, r.to, layout, r.chosen, r.current);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selected();
}

void ConditionRows::use_dialogs(Prompter& prompter, const Workspace& ws) {
    chooser = [this, &prompter](const ValueRequest& r) {
        return open_value_dialog(prompter, this, r);
    };
    current_of = [&ws](const ConditionSlot& s) { return current_value_for(ws, s.slot); };
}

ConditionRows::ConditionRows(FilterConditions& conditions, QWidget* parent)
    : QWidget(parent), conditions_(conditions) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // Two conditions side by side still fit beside the result grid in a 1024-pixel-wide window.
    constexpr int kColumns = 2;
    constexpr int kWidth = 4;
    int at = 0;
    for (const ConditionSlot& s : main_condition_slots()) {
        Row row{&s,
                new QCheckBox(
                    QString::fromUtf8(s.caption.data(), static_cast<qsizetype>(s.caption.size()))),
                nullptr,
                nullptr,
                nullptr,
                nullptr,
                new QCheckBox(QStringLiteral("容错"))};
        row.enable->setObjectName(name_of("cb_", s.stem));
        row.tolerant->setObjectName(name_of("cb_", s.stem, "rc"));
        const int r = at / kColumns;
        const int c = at % kColumns * kWidth;
        grid->addWidget(row.enable, r, c);
        if (s.dialog == ChoiceDialog::typed_bounds) {
            row.from = new QLineEdit;
            row.to = new QLineEdit;
            for (QLineEdit* e : {row.from, row.to}) {
                e->setInputMask(QStringLiteral("99;_"));
                e->setMaximumWidth(40);
            }
            row.from->setObjectName(name_of("me_", s.stem, "from"));
            row.to->setObjectName(name_of("me_", s.stem, "to"));
            auto* bounds = new QWidget;
            auto* bl = new QHBoxLayout(bounds);
            bl->setContentsMargins(0, 0, 0, 0);
            bl->addWidget(row.from);
            bl->addWidget(new QLabel(QStringLiteral("至")));
            bl->addWidget(row.to);
            grid->addWidget(bounds, r, c + 1, 1, 2);
        } else {
            row.values = new QLineEdit;
            row.values->setReadOnly(true);
            row.values->setObjectName(name_of("e_", s.stem));
            row.choose = new QPushButton(QStringLiteral("..."));
            row.choose->setObjectName(name_of("b_", s.stem));
            row.choose->setFixedWidth(26);
            grid->addWidget(row.values, r, c + 1);
            grid->addWidget(row.choose, r, c + 2);
        }
        grid->addWidget(row.tolerant, r, c + 3);
        auto [it, added] = rows_.emplace(s.slot, row);
        Row& kept = it->second;
        connect(kept.enable, &QCheckBox::clicked, this, [this, &kept] { enable_clicked(kept); });
        connect(kept.tolerant, &QCheckBox::clicked, this, [this, &kept] {
            conditions_.set_tolerant(kept.slot->slot, kept.tolerant->isChecked());
        });
        if (kept.choose)
            connect(kept.choose, &QPushButton::clicked, this,
                    [this, &kept] { choose_clicked(kept); });
        // Typed bounds go to the model at once: a later redraw of the rows (a checked box, a
        // number choice) must not wipe what was typed.
        for (QLineEdit* e : {kept.from, kept.to})
            if (e)
                connect(e, &QLineEdit::textChanged, this, [this, &kept] {
                    conditions_.set_bounds(kept.slot->slot, bound_of(kept.from), bound_of(kept.to));
                });
        ++at;
    }
    grid->setRowStretch(at / kColumns + 1, 1);
    show_conditions();
}

void ConditionRows::enable_clicked(Row& row) {
    conditions_.set_enabled(row.slot->slot, row.enable->isChecked());
    show_row(row);
}

void ConditionRows::choose_clicked(Row& row) {
    if (!chooser || !row.enable->isChecked()) return;
    ValueRequest request{row.slot, row.slot->from.at(count_, top_), row.slot->to.at(count_, top_),
                         conditions_.condition(row.slot->slot).values};
    // Ranges that follow K alone need no current value: their dialog has no criteria.
    if (current_of && row.slot->dialog != ChoiceDialog::cells)
        request.current = current_of(*row.slot);
    if (std::optional<ValueList> values = chooser(request)) {
        conditions_.set_values(row.slot->slot, *values);
        show_row(row);
    }
}

void ConditionRows::show_row(Row& row) {
    const ValueCondition& c = conditions_.condition(row.slot->slot);
    row.enable->setChecked(c.enabled);
    row.tolerant->setEnabled(c.enabled);
    row.tolerant->setChecked(c.tolerant);
    if (row.values) {
        row.values->setText(QString::fromStdString(conditions_.values_text(row.slot->slot)));
        row.choose->setEnabled(c.enabled);
    } else {
        const std::optional<int> from = c.from;
        const std::optional<int> to = c.to;
        const QSignalBlocker keep_from(row.from);
        const QSignalBlocker keep_to(row.to);
        row.from->setText(from ? QString::number(*from) : QString());
        row.to->setText(to ? QString::number(*to) : QString());
    }
}

void ConditionRows::show_conditions() {
    for (auto& [slot, row] : rows_)
        show_row(row);
}

void ConditionRows::take_bounds() {
    for (auto& [slot, row] : rows_)
        if (row.from) conditions_.set_bounds(slot, bound_of(row.from), bound_of(row.to));
}

}  // namespace duzuvad::gui
