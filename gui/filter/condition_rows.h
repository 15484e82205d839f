#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/filter/condition_ranges.h"
#include "engine/filter/filter_conditions.h"
#include "engine/workspace.h"
#include "gui/services/analysis_opener.h"
#include "gui/services/prompter.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace duzuvad::gui {

// What a "..." button asks for: the offered range, the dialog kind and the values chosen so far.
// Without a slot it is the number choice of the candidate and banker numbers.
struct ValueRequest {
    const ConditionSlot* slot = nullptr;
    int from = 0;
    int to = 0;
    ValueList chosen;
    std::int32_t current = 0;  // the condition's value at the newest draw
};
// Opens the value dialog; nothing when it was cancelled.
using ValueChooser = std::function<std::optional<ValueList>(const ValueRequest&)>;

// The dialog a request asks for: the check list for its slots and for ranges beyond the 181
// cells, else the cells, bare, with the criteria or as number choice. With an opener, the
// dialog's "过滤助手" analyses the slot's indicator.
std::optional<ValueList> open_value_dialog(Prompter& prompter, QWidget* parent,
                                           const ValueRequest& request,
                                           AnalysisOpener* analysis = nullptr);

// The value-set and range conditions of the main area, one row per slot of the engine's table:
// enable box cb_<stem>, value edit e_<stem>, "..." b_<stem> and tolerance box cb_<stem>rc (range
// rows have the bound edits me_<stem>from and me_<stem>to instead of the edit and button). Rows on
// numbers the type's draws do not have are hidden, unless a loaded file switched them on: then
// they stay until they are switched off, so that the run's refusal can be answered.
class ConditionRows : public QWidget {
    Q_OBJECT
public:
    ConditionRows(FilterConditions& conditions, QWidget* parent = nullptr);

    // The rows shown and the offered ranges follow the type's numbers.
    void set_type(const TypeNumbers& type);
    ValueChooser chooser;
    // The value a condition's dialog is laid out around; unset, 0.
    std::function<std::int32_t(const ConditionSlot&)> current_of;
    // Opens the program's value dialogs around each condition's value at the newest draw; with
    // `analysis` (read when a dialog opens) their "过滤助手" shows the condition's indicator.
    void use_dialogs(Prompter& prompter, const Workspace& ws,
                     AnalysisOpener* const* analysis = nullptr);

    // Writes the model's state into every row (after a reset or a load).
    void show_conditions();
    // Takes the typed range bounds into the model.
    void take_bounds();

private:
    struct Row {
        const ConditionSlot* slot;
        QCheckBox* enable;
        QLineEdit* values = nullptr;
        QPushButton* choose = nullptr;
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
        QWidget* bounds = nullptr;  // holds from and to
        QCheckBox* tolerant;
    };
    void enable_clicked(Row& row);
    void choose_clicked(Row& row);
    void show_row(Row& row);
    // Places the rows to be shown one after another, two to a line.
    void arrange();

    FilterConditions& conditions_;
    std::map<int, Row> rows_;
    QGridLayout* grid_;
    int stretch_line_ = 0;
    TypeNumbers type_;
};

}  // namespace duzuvad::gui
