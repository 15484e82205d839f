#pragma once

#include <QWidget>
#include <optional>

#include "engine/filter/filter_conditions.h"
#include "gui/services/app_context.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace duzuvad::gui {

// One of the list conditions of the main area: a group box enabling the list, the list box and
// its add, delete and modify buttons. Custom indicators also have the formula and value edits.
class ListConditionPage : public QWidget {
    Q_OBJECT
public:
    enum class Kind { custom, self_set, tail };

    ListConditionPage(Kind kind, FilterConditions& conditions, AppContext& ctx,
                      QWidget* parent = nullptr);
    // The custom formulas of a special-number page; `stem` names the controls (cb_<stem>,
    // e_<stem>_gs, e_<stem>_qz, cb_<stem>_rc, lb_<stem>).
    ListConditionPage(CustomList& custom, bool& enabled, const QString& stem, AppContext& ctx,
                      QWidget* parent = nullptr);
    void set_numbers(int count, int top) {
        count_ = count;
        top_ = top;
    }
    // Writes the model's entries and group box into the controls.
    void show_entries();
    // A custom entry handed over by another window, added as it is, the formula and value edits
    // and the tolerance box cleared; the list's refusal otherwise.
    EditOutcome add_entry(const CustomEntry& entry);
    // Starts a new custom entry with `code`: values picked and tolerance ticked for an earlier
    // formula must not go with it.
    void start_formula(const QString& code);

    QCheckBox* group;
    QListWidget* list;
    QPushButton* b_add;
    QPushButton* b_delete;
    QPushButton* b_modify;
    // Custom indicators only.
    QLineEdit* e_formula = nullptr;
    QLineEdit* e_values = nullptr;
    QPushButton* b_values = nullptr;
    QPushButton* b_fzsr = nullptr;  // "辅助输入"
    QCheckBox* cb_rc = nullptr;
    // Self-set conditions only: the "容错" the dialog of "增加" starts with (cb_selfcondrc).
    QCheckBox* cb_default_rc = nullptr;

private:
    void build(const QString& stem, const QString& caption, const QString& formula_name,
               const QString& values_name, const QString& rc_name, const std::string& hint);
    void add();
    void remove();
    void modify();
    int selected() const;
    // A full list says so before its dialog asks for a new entry.
    bool full();
    void report(const EditOutcome& outcome);
    // The list dialog over 0..1000 around the formula's value at the newest draw; nothing when
    // it was cancelled or the formula is faulty (its message was shown).
    std::optional<ValueList> ask_values(const QString& formula, const ValueList& chosen);

    Kind kind_;
    FilterConditions* conditions_ = nullptr;  // none on a special-number page
    CustomList* custom_;
    bool* custom_enabled_;
    AppContext& ctx_;
    Prompter& prompter_;
    ValueList work_values_;
    int count_ = 5;
    int top_ = 35;
};

}  // namespace duzuvad::gui
