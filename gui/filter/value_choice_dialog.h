#pragma once

#include <QDialog>
#include <QPushButton>
#include <array>
#include <functional>

#include "engine/filter/filter_conditions.h"
#include "gui/services/prompter.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace duzuvad::gui {

class ChoiceCriteriaBox;

// How the cell dialog is laid out: bare cells, cells with the criteria box around the
// condition's current value, or number choice (criteria box without a current value).
enum class ChoiceLayout { plain, criteria, numbers };

// "取值选择": 181 value cells 0..180 of which the caller shows start..end; a click toggles one.
class Tf_getchoiceextend : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCells = 181;
    static constexpr int kPerRow = 20;

    Tf_getchoiceextend(Prompter& prompter, QWidget* parent = nullptr);

    // Lays the cells out for start..end (clipped to 0..180), clears the criteria and selects
    // `chosen`. `current` is the condition's value at the newest draw.
    void prepare(int start, int end, ChoiceLayout layout, const ValueList& chosen, int current = 0);
    void prepare(int start, int end, bool with_criteria, const ValueList& chosen, int current = 0) {
        prepare(start, end, with_criteria ? ChoiceLayout::criteria : ChoiceLayout::plain, chosen,
                current);
    }
    ValueList selected() const;

    QPushButton* cell(int v) { return cells_[static_cast<std::size_t>(v)]; }
    bool is_selected(int v) const { return chosen_[static_cast<std::size_t>(v)]; }
    void toggle(int v);

    // "过滤助手": shows the condition's indicator over the history; unset, it says it is missing.
    std::function<void()> filter_helper;

    ChoiceCriteriaBox* criteria_box;
    // The criteria box's controls most callers use.
    QCheckBox* cb_jo;
    QComboBox* combo_jo;
    QCheckBox* cb_zh;
    QComboBox* combo_zh;
    QCheckBox* cb_range;
    QLineEdit* e_rangefrom;
    QLineEdit* e_rangeto;
    QPushButton* b_bytj;
    QPushButton* b_glzs;  // "过滤助手"

public Q_SLOTS:
    void select_all();
    void select_none();
    void invert();
    void reset();
    void choose_by_criteria();

private:
    void paint(int v);
    void set_selected(int v, bool on);

    Prompter& prompter_;

    std::array<QPushButton*, kCells> cells_{};
    std::array<bool, kCells> chosen_{};
    QWidget* buttons_;
    int start_ = 0;
    int end_ = 0;
    int current_ = 0;
};

}  // namespace duzuvad::gui
