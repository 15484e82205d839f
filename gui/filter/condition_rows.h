#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/filter/filter_conditions.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace duzuvad::gui {

// What a "..." button asks for: the offered range, the dialog kind and the values chosen so far.
struct ValueRequest {
    const ConditionSlot* slot = nullptr;
    int from = 0;
    int to = 0;
    ValueList chosen;
};
// Opens the value dialog; nothing when it was cancelled.
using ValueChooser = std::function<std::optional<ValueList>(const ValueRequest&)>;

// The value-set and range conditions of the main area, one row per slot of the engine's table:
// enable box cb_<stem>, value edit e_<stem>, "..." b_<stem> and tolerance box cb_<stem>rc (range
// rows have the bound edits me_<stem>from and me_<stem>to instead of the edit and button).
class ConditionRows : public QWidget {
    Q_OBJECT
public:
    ConditionRows(FilterConditions& conditions, QWidget* parent = nullptr);

    // The offered ranges follow the type's count of main numbers and largest number.
    void set_numbers(int count, int top) {
        count_ = count;
        top_ = top;
    }
    ValueChooser chooser;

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
        QCheckBox* tolerant;
    };
    void enable_clicked(Row& row);
    void choose_clicked(Row& row);
    void show_row(Row& row);

    FilterConditions& conditions_;
    std::map<int, Row> rows_;
    int count_ = 5;
    int top_ = 35;
};

}  // namespace duzuvad::gui
