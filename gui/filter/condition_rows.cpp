/*
 * Builds the grid of value-set and range condition rows, one per slot from main_condition_slots,
 * and writes every edit straight into the shared FilterConditions model. The constructor creates
 * each row's widgets once and keeps them in rows_, keyed by slot number. show_row copies the model
 * back into one row, and arrange decides which rows are visible and where they sit. The "..."
 * button passes a ValueRequest to chooser, which use_dialogs sets to open_value_dialog, and only
 * an accepted dialog writes values back. set_type supplies the type that both the visible rows and
 * the offered ranges follow.
 */
#include "gui/filter/condition_rows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "engine/filter/choice_criteria.h"
#include "gui/filter/filter_helper.h"
#include "gui/filter/value_choice_dialog.h"
#include "gui/filter/value_list_dialog.h"

namespace duzuvad::gui {
namespace {

// Two conditions side by side still fit beside the result grid in a 1024-pixel-wide window.
constexpr int kColumns = 2;
constexpr int kWidth = 4;  // grid columns a condition takes

// Joins the parts into an object name, e.g. "cb_" + stem + "rc" for a tolerance box.
QString name_of(std::string_view prefix, std::string_view stem, std::string_view suffix = {}) {
    return QString::fromUtf8(std::string(prefix) + std::string(stem) + std::string(suffix));
}

// Anything that does not parse as an integer, such as an empty edit, gives nullopt rather than 0,
// so a blank bound stays unset in the model.
std::optional<int> bound_of(const QLineEdit* e) {
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace

std::optional<ValueList> open_value_dialog(Prompter& prompter, QWidget* parent,
                                           const ValueRequest& r, AnalysisOpener* analysis) {
    // A request without a slot (the number choice) gets an empty helper, and value_helper itself
    // returns empty when there is no opener or the slot has no code.
    const auto helper = [&](QWidget* dialog) {
        if (r.slot == nullptr) return std::function<void()>{};
        return value_helper(analysis, dialog, QString::fromUtf8(r.slot->code),
                            QString::fromUtf8(r.slot->caption), r.from, r.to);
    };
    // Check-list slots and any range reaching Tf_getchoiceextend::kCells go to the list dialog; a
    // cancel returns nullopt so the caller keeps its old values.
    if ((r.slot && r.slot->dialog == ChoiceDialog::check_list) ||
        r.to >= Tf_getchoiceextend::kCells) {
        Tf_getchoiceextend_plus list(prompter, parent);
        list.prepare(r.from, r.to, r.chosen, r.current);
        list.filter_helper = helper(&list);
        if (list.exec() != QDialog::Accepted) return std::nullopt;
        return list.selected();
    }
    // No slot means the number-choice layout, cells slots show bare cells, and every other slot
    // gets the criteria layout, which is why choose_clicked supplies a current value for those.
    const ChoiceLayout layout = !r.slot                                 ? ChoiceLayout::numbers
                                : r.slot->dialog == ChoiceDialog::cells ? ChoiceLayout::plain
                                                                        : ChoiceLayout::criteria;
    Tf_getchoiceextend dialog(prompter, parent);
    dialog.prepare(r.from, r.to, layout, r.chosen, r.current);
    dialog.filter_helper = helper(&dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selected();
}

void ConditionRows::use_dialogs(Prompter& prompter, const Workspace& ws,
                                AnalysisOpener* const* analysis) {
    // Prompter and workspace are captured by reference and must outlive this widget; analysis is a
    // pointer to the opener pointer and is read at each click, so an opener set after this call is
    // still used.
    chooser = [this, &prompter, analysis](const ValueRequest& r) {
        return open_value_dialog(prompter, this, r, analysis ? *analysis : nullptr);
    };
    current_of = [&ws](const ConditionSlot& s) { return current_value_for(ws, s.slot); };
}

ConditionRows::ConditionRows(FilterConditions& conditions, QWidget* parent)
    : QWidget(parent), conditions_(conditions) {
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(4, 4, 4, 4);
    grid_->setHorizontalSpacing(4);
    grid_->setVerticalSpacing(2);
    // Every row gets enable and tolerance boxes; typed_bounds slots get two bound edits, and all
    // other slots get a read-only value edit plus a "..." button.
    for (const ConditionSlot& s : main_condition_slots()) {
        Row row{&s,
                new QCheckBox(
                    QString::fromUtf8(s.caption.data(), static_cast<qsizetype>(s.caption.size()))),
                nullptr,
                nullptr,
                nullptr,
                nullptr,
                nullptr,
                new QCheckBox(QStringLiteral("容错"))};
        row.enable->setObjectName(name_of("cb_", s.stem));
        row.tolerant->setObjectName(name_of("cb_", s.stem, "rc"));
        if (s.dialog == ChoiceDialog::typed_bounds) {
            row.from = new QLineEdit;
            row.to = new QLineEdit;
            for (QLineEdit* e : {row.from, row.to}) {
                // Up to two optional digits, with '_' shown as the blank.
                e->setInputMask(QStringLiteral("99;_"));
                e->setMaximumWidth(40);
            }
            row.from->setObjectName(name_of("me_", s.stem, "from"));
            row.to->setObjectName(name_of("me_", s.stem, "to"));
            row.bounds = new QWidget;
            auto* bl = new QHBoxLayout(row.bounds);
            bl->setContentsMargins(0, 0, 0, 0);
            bl->addWidget(row.from);
            bl->addWidget(new QLabel(QStringLiteral("至")));
            bl->addWidget(row.to);
        } else {
            row.values = new QLineEdit;
            row.values->setReadOnly(true);
            row.values->setObjectName(name_of("e_", s.stem));
            row.choose = new QPushButton(QStringLiteral("..."));
            row.choose->setObjectName(name_of("b_", s.stem));
            row.choose->setFixedWidth(26);
        }
        // Owned here whether or not the type shows the row.
        for (QWidget* w : std::initializer_list<QWidget*>{row.enable, row.values, row.choose,
                                                          row.bounds, row.tolerant})
            if (w) w->setParent(this);
        // The lambdas below capture a reference to the map's copy of the row; std::map never moves
        // its nodes on later inserts, so those references stay valid.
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
    }
    // Fills every row from the model and lays them out once all rows exist.
    show_conditions();
}

// Only the layout is redone here; offered ranges are read from type_ when a "..." button is
// clicked.
void ConditionRows::set_type(const TypeNumbers& type) {
    type_ = type;
    arrange();
}

void ConditionRows::arrange() {
    int at = 0;
    for (auto& [slot, row] : rows_) {
        // A row shows when its slot applies to the type's number count, or when the model has it
        // enabled even though it does not apply.
        const bool shown =
            slot_applies(*row.slot, type_.count) || conditions_.condition(slot).enabled;
        const std::initializer_list<QWidget*> widgets = {row.enable, row.values, row.choose,
                                                         row.bounds, row.tolerant};
        for (QWidget* w : widgets)
            if (w) {
                // Every widget leaves the grid first, so a row can move to a new cell when rows
                // before it appear or disappear.
                grid_->removeWidget(w);
                w->setVisible(shown);
            }
        if (!shown) continue;
        // The fourth shown row (at = 3) lands on grid row 1 at column 4, with its edit at 5,
        // button at 6 and tolerance box at 7; a bounds widget spans columns 5 and 6 instead.
        const int r = at / kColumns;
        const int c = at % kColumns * kWidth;
        grid_->addWidget(row.enable, r, c);
        if (row.bounds) {
            grid_->addWidget(row.bounds, r, c + 1, 1, 2);
        } else {
            grid_->addWidget(row.values, r, c + 1);
            grid_->addWidget(row.choose, r, c + 2);
        }
        grid_->addWidget(row.tolerant, r, c + 3);
        ++at;
    }
    // The old stretch line is reset so only the line below the last row stretches: with 5 shown
    // rows that is (5 + 1) / 2 = 3, pushing rows 0..2 to the top.
    grid_->setRowStretch(stretch_line_, 0);
    stretch_line_ = (at + kColumns - 1) / kColumns;
    grid_->setRowStretch(stretch_line_, 1);
}

void ConditionRows::enable_clicked(Row& row) {
    // The model is written first and show_row then redraws from it, which also enables or disables
    // the tolerance box and the "..." button.
    conditions_.set_enabled(row.slot->slot, row.enable->isChecked());
    show_row(row);
    // A row the type cannot evaluate goes once it is switched off.
    if (!row.enable->isChecked() && !slot_applies(*row.slot, type_.count)) arrange();
}

void ConditionRows::choose_clicked(Row& row) {
    // Nothing happens without a chooser or while the row is switched off.
    if (!chooser || !row.enable->isChecked()) return;
    const ValueRange offered = offered_range(*row.slot, type_);
    ValueRequest request{row.slot, offered.from, offered.to,
                         conditions_.condition(row.slot->slot).values};
    // Ranges that follow K alone need no current value: their dialog has no criteria.
    if (current_of && row.slot->dialog != ChoiceDialog::cells)
        request.current = current_of(*row.slot);
    // Only an accepted dialog replaces the values; a cancel leaves the model and the row
    // untouched.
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
        // The blockers stop these setText calls from firing textChanged, which would otherwise
        // write the half-redrawn bounds back through set_bounds.
        const QSignalBlocker keep_from(row.from);
        const QSignalBlocker keep_to(row.to);
        row.from->setText(from ? QString::number(*from) : QString());
        row.to->setText(to ? QString::number(*to) : QString());
    }
}

void ConditionRows::show_conditions() {
    for (auto& [slot, row] : rows_)
        show_row(row);
    arrange();
}

// Only range rows have bound edits; all other rows are skipped.
void ConditionRows::take_bounds() {
    for (auto& [slot, row] : rows_)
        if (row.from) conditions_.set_bounds(slot, bound_of(row.from), bound_of(row.to));
}

}  // namespace duzuvad::gui
